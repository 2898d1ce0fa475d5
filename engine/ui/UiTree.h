#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectFrame.h"

namespace engine {

namespace detail {

template <class F>
void VisitInterface(Object& object, const RectFrame* parent, glm::vec2 screen, F& visit) {
    if (!object.ActiveSelf()) return;
    std::optional<RectFrame> frame;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->Enabled()) return;
        frame = canvas->RootFrame(screen);
    } else if (parent) {
        frame = ChildFrame(*parent, object);
    }
    if (frame) visit(object, *frame);
    for (Object* child : object.Children())
        VisitInterface(*child, frame ? &*frame : nullptr, screen, visit);
}

}  // namespace detail

// Calls visit(Object&, const RectFrame&) for every active object under an enabled canvas,
// canvases included, in drawing order: depth first in tree order, so what comes later is
// drawn on top. A canvas inside another starts a layout of its own. visit must leave the
// tree as it is.
template <class F>
void ForEachInterfaceObject(const Scene& scene, glm::vec2 screen, F&& visit) {
    for (Object* root : scene.Roots())
        detail::VisitInterface(*root, nullptr, screen, visit);
}

}  // namespace engine
