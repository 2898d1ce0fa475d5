#include "scenes/ui/StoreNotice.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/StoreNotice.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

namespace {

constexpr glm::vec4 kWarning{0.45f, 0.08f, 0.06f, 0.92f};
// Below the advertising banner, which the ads draw over everything.
constexpr float kBelowBanner = -170.0f;

}  // namespace

void AddStoreNotice(engine::Scene& scene) {
    // Made last, so it draws over the scene's own interface; it has no button, so presses
    // pass through it.
    engine::Object& canvas = scene.CreateObject("StoreNotice");
    ScreenCanvas(canvas);
    engine::Object& band =
        Element(scene, "StoreNoticePanel", canvas, {0.5f, 1.0f}, {1080, 250}, {0.5f, 1.0f});
    band.GetTransform().SetLocalPosition({0.0f, kBelowBanner, 0.0f});
    band.AddComponent<engine::Image>().SetColour(kWarning);
    engine::Text& text = Label(scene, "StoreNoticeText", band, {0.5f, 0.5f}, {960, 230}, 32.0f);

    auto& notice = canvas.AddComponent<game::StoreNotice>();
    notice.m_panel = band;
    notice.m_text = text;
    band.SetActive(false);
}

}  // namespace scenes
