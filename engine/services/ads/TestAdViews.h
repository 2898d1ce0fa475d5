#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Text;

enum class BannerPosition { TopCenter, BottomCenter };

// The full-screen test advertisement: a canvas over the scene with a dark cover that
// swallows presses, a "TEST ADVERTISEMENT" label, a countdown and, when a skip action is
// given, a "Skip" button that runs it.
struct TestAdView {
    Ref<Object> root;
    Ref<Text> countdown;
};
TestAdView BuildTestAd(Scene& scene, std::function<void()> skip);
// "Closes in 3": whole seconds left, rounded up.
void ShowSecondsLeft(Text& countdown, float secondsLeft);

// The test banner: a labelled strip at the top or bottom centre that leaves presses to
// what lies under it.
Ref<Object> BuildTestBanner(Scene& scene, BannerPosition position);

}  // namespace engine
