/*
 * Builds the test advertisement and the test banner out of ordinary interface objects. Each gets
 * its own root canvas, so the caller can take down the whole view by removing one object.
 * BuildTestAd also returns its countdown label, which ShowSecondsLeft rewrites as time passes.
 */
#include "engine/services/ads/TestAdViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

constexpr glm::vec4 kCover{0.05f, 0.05f, 0.08f, 0.96f};
constexpr glm::vec4 kLabel{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec4 kBannerStrip{0.1f, 0.1f, 0.14f, 0.9f};

// AddRect gives both ends of the anchor range this one anchor, so the size is a fixed width and
// height and does not stretch with the parent.
struct Place {
    glm::vec2 anchor;
    glm::vec2 pivot;
    glm::vec2 size;
    glm::vec2 position{0.0f};
};

Object& AddRect(Scene& scene, Object& parent, std::string name, const Place& place) {
    Object& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<UiRect>();
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    object.GetTransform().SetLocalPosition({place.position, 0.0f});
    return object;
}

Text& AddLabel(Object& object, std::string text, float size, glm::vec4 colour) {
    auto& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColour(colour);
    label.SetAlignment(TextAlignment::MiddleCenter);
    label.SetBold(true);
    return label;
}

// A root canvas: created last, it draws over everything the scene has so far.
Object& AddCanvas(Scene& scene, std::string name) {
    Object& root = scene.CreateObject(std::move(name));
    root.AddComponent<Canvas>();
    return root;
}

}  // namespace

TestAdView BuildTestAd(Scene& scene, std::function<void()> skip) {
    Object& root = AddCanvas(scene, "TestAdvertisement");
    // A scene without an event system still lets the player skip.
    if (skip && !EventSystem::Current(scene)) root.AddComponent<EventSystem>();

    Object& cover = scene.CreateObject("Cover", &root);
    cover.AddComponent<UiRect>();
    cover.AddComponent<Image>().SetColour(kCover);

    const glm::vec2 centre{0.5f};
    Object& title = AddRect(scene, cover, "Title", {centre, centre, {1000, 240}, {0, 200}});
    AddLabel(title, "TEST ADVERTISEMENT", 96, kLabel);
    Object& note = AddRect(scene, cover, "Note", {centre, centre, {1000, 120}, {0, 60}});
    AddLabel(note, "No ad network: this is the game's own test ad", 40, glm::vec4(1.0f));
    Object& seconds = AddRect(scene, cover, "Countdown", {centre, centre, {1000, 140}, {0, -120}});
    // Starts empty; the caller fills it through ShowSecondsLeft.
    Text& countdown = AddLabel(seconds, "", 64, glm::vec4(1.0f));

    if (skip) {
        Object& button =
            AddRect(scene, cover, "Skip", {{0.5f, 0.0f}, {0.5f, 0.0f}, {480, 160}, {0, 240}});
        button.AddComponent<Image>().SetColour(glm::vec4(1.0f));
        // The move comes after both tests of skip, because a moved-from std::function may no
        // longer tell whether an action was given.
        button.AddComponent<Button>().SetAction("AdsClient.Skip()", std::move(skip));
        Object& text = scene.CreateObject("SkipLabel", &button);
        text.AddComponent<UiRect>();
        AddLabel(text, "Skip", 64, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    return {root, countdown};
}

void ShowSecondsLeft(Text& countdown, float secondsLeft) {
    // Rounding up keeps 0 for the very end: 4.2 gives 5, 3.0 gives 3 and 0.1 still gives 1. The
    // clamp turns an overshoot such as -1.5 into 0 instead of -1.
    int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    countdown.SetText("Closes in " + std::to_string(whole));
}

Ref<Object> BuildTestBanner(Scene& scene, BannerPosition position) {
    Object& root = AddCanvas(scene, "TestBanner");
    bool top = position == BannerPosition::TopCenter;
    // The same point serves as anchor and pivot, so the strip lies inside the edge: at the top,
    // its own upper edge (y 1) meets the canvas's upper edge.
    glm::vec2 edge{0.5f, top ? 1.0f : 0.0f};
    Object& strip = AddRect(scene, root, "BannerStrip", {edge, edge, {960, 150}});
    auto& image = strip.AddComponent<Image>();
    image.SetColour(kBannerStrip);
    // The full-screen cover leaves this setting at its default because it has to catch presses;
    // the strip must let them through.
    image.SetRaycastTarget(false);
    Object& text = scene.CreateObject("BannerLabel", &strip);
    text.AddComponent<UiRect>();
    AddLabel(text, "TEST BANNER", 56, kLabel);
    return root;
}

}  // namespace engine
