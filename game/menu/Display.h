#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace game::display {

// What the menu's refresh does to its elements. An element that is gone (a purchase
// control removed once bought) is skipped.

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

inline void SetShown(const engine::RefBase& element, bool shown) {
    if (engine::Object* o = element.TargetObject()) o->SetActive(shown);
}

// A purchase control and its disabled-looking twin: exactly one of them is shown.
inline void ShowWorkingOrTwin(const engine::RefBase& working, const engine::RefBase& twin,
                              bool workingShown) {
    SetShown(working, workingShown);
    SetShown(twin, !workingShown);
}

// A bar's horizontal scale is its value, 1 being full.
inline void SetBar(const engine::Ref<engine::UiRect>& bar, float scale) {
    if (engine::UiRect* b = bar.Get()) b->GetObject().GetTransform().SetLocalScale({scale, 1, 1});
}

}  // namespace game::display
