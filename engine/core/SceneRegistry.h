#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene& scene)>;

// The scenes of the build, in build order; a scene is loaded by name or by position.
class SceneRegistry {
public:
    void Add(std::string name, SceneBuilder builder);
    std::optional<int> IndexOf(std::string_view name) const;
    const std::string& NameAt(int index) const { return m_scenes.at(index).name; }
    const SceneBuilder& BuilderAt(int index) const { return m_scenes.at(index).builder; }
    int Count() const { return static_cast<int>(m_scenes.size()); }
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> m_scenes;
};

}  // namespace engine
