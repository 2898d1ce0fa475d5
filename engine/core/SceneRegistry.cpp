/*
 * Appends scenes in call order and finds them by a linear name search, so an index is the scene's
 * place in that order.
 */
#include "engine/core/SceneRegistry.h"

#include <stdexcept>

namespace engine {

void SceneRegistry::Add(std::string name, SceneBuilder builder) {
    // A duplicate throws before the push, leaving the list as it was.
    if (IndexOf(name)) throw std::invalid_argument("scene \"" + name + "\" is registered twice");
    m_scenes.push_back({std::move(name), std::move(builder)});
}

std::optional<int> SceneRegistry::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_scenes.size(); ++i) {
        if (m_scenes[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& s : m_scenes)
        names.push_back(s.name);
    return names;
}

}  // namespace engine
