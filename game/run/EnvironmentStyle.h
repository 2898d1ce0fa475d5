#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class Light;
class RenderSettings;
struct Material;
struct Texture;
}  // namespace engine

namespace game {

// Dresses the run's scenery once at run start: the map style chosen in the menu swaps the
// textures of the shared ground, wall and surroundings materials (two styles animate their
// ground: a pulsing glow and scrolling water), and the time of day sets the sun's height
// and brightness. Either choice may be left to chance. Where the scene wires a sky, the sky,
// the fog and the ambient light follow both choices.
class EnvironmentStyle : public engine::Behaviour {
public:
    // One texture per map style.
    using StyleTextures = std::vector<std::shared_ptr<const engine::Texture>>;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "EnvironmentStyle"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;

    void SetHour();
    // Scrolls the ground's texture every frame until the scene ends; the glowing style also
    // pulses the ground's glow, the water scrolls twice as fast.
    engine::Sequence TextureAnimation(int _num);

    // Scene data. The number of map styles is the length of m_groundAlbedo; every list has
    // one entry per style. The maps (normal, occlusion, emission) of a style may be absent.
    std::shared_ptr<engine::Material> m_ground;
    std::shared_ptr<engine::Material> m_wall;
    std::shared_ptr<engine::Material> m_environment;
    StyleTextures m_groundAlbedo;
    StyleTextures m_groundNormal;
    StyleTextures m_groundOcclusion;
    StyleTextures m_groundEmissive;
    StyleTextures m_wallAlbedo;
    StyleTextures m_wallNormal;
    StyleTextures m_wallOcclusion;
    StyleTextures m_environmentAlbedo;
    StyleTextures m_environmentNormal;
    StyleTextures m_environmentOcclusion;
    std::optional<glm::vec4> m_waterColor;  // needed once the scene has the water style
    engine::Ref<engine::Light> m_sun;

    // Optional scene data: the sky. Each map style has a sky colour and an ambient light,
    // each time of day ("Daytime" 0, 1, 2) a tint over both that also colours the sun. The
    // fog wears the sky's colour, so the far end of the track melts into the sky.
    std::vector<glm::vec3> m_skyColour;      // one per map style
    std::vector<glm::vec3> m_ambientColour;  // one per map style
    std::array<glm::vec3, 3> m_daytimeSkyTint{glm::vec3(1.0f), glm::vec3(1.0f), glm::vec3(1.0f)};
    engine::Ref<engine::Camera> m_sky;  // its clear colour is the sky
    engine::Ref<engine::RenderSettings> m_fog;

private:
    struct StyleList {
        std::string_view name;
        const StyleTextures* textures;
        bool colour;  // a colour texture every style needs; the maps may be absent
    };
    std::array<StyleList, 10> StyleLists() const;
    // Throws std::logic_error naming the first list whose length is not the number of styles.
    void CheckStyleLists() const;
    int ChooseStyle();
    void DressSky(int daytime);

    int m_style = 0;
    glm::vec3 m_daylight{1.0f};  // the sun's own colour, before the hour tints it
};

}  // namespace game
