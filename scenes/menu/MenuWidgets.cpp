/*
 * Composes a screen's title, its leave control and the disabled look of a purchase control from
 * the shared interface widgets, each built under the parent it is given and returned for the
 * caller to adjust.
 */
#include "scenes/menu/MenuWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/InterfaceMainMenu.h"

namespace scenes::menu {

namespace {

// The look of a disabled control, as a button that is not interactable tints itself.
constexpr glm::vec4 kGreyed{0.5f, 0.5f, 0.5f, 0.5f};
constexpr glm::vec2 kBackSize{300.0f, 140.0f};

}  // namespace

engine::Button& Twin(engine::Scene& scene, const std::string& name, engine::Object& parent,
                     glm::vec2 anchor, glm::vec2 size, const std::string& label, glm::vec4 colour,
                     game::InterfaceMainMenu& menu) {
    // Every channel is halved, alpha included: kGood, {0.2, 0.78, 0.36, 1}, becomes {0.1, 0.39,
    // 0.18, 0.5}. The ink is taken from the ungreyed colour, then halved alike.
    engine::Image& face = Picture(scene, name, parent, anchor, size, "ui/button", colour * kGreyed);
    engine::Button& twin = MakeButton(face, label, InkOn(colour) * kGreyed);
    engine::Ref<game::InterfaceMainMenu> ref(menu);
    twin.SetAction("InterfaceMainMenu.BuyFalse()", [ref] { ref->BuyFalse(); });
    return twin;
}

engine::Text& Title(engine::Scene& scene, engine::Object& panel, const std::string& text) {
    // Named after its panel: "PlayGame" gets "PlayGameTitle".
    engine::Text& title = Label(scene, panel.Name() + "Title", panel, Design({540.0f, 1530.0f}),
                                {984.0f, 130.0f}, look::kTitle, text);
    title.SetBold(true);
    return title;
}

engine::Button& BackButton(engine::Scene& scene, const std::string& name, engine::Object& panel,
                           const std::string& description, std::function<void()> action) {
    // Margin plus half the size gives {198, 118}, which leaves 48 points free on both sides of the
    // corner.
    const glm::vec2 centre{kMargin + kBackSize.x / 2.0f, kMargin + kBackSize.y / 2.0f};
    return PushButton(scene, name, panel, Design(centre), kBackSize, "Back", look::kSecondary,
                      description, std::move(action));
}

}  // namespace scenes::menu
