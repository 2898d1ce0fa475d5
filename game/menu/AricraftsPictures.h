#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
struct Material;
struct Texture;
}  // namespace engine

namespace game {

// A showcase on a slowly turning stand: every aircraft in every paint scheme in turn, a
// quarter of a second each, so that pictures of all of them can be taken in one pass.
class AricraftsPictures : public engine::Behaviour {
public:
    static constexpr int kSchemesPerPlane = 4;
    static constexpr float kShowTime = 0.25f;  // seconds per scheme
    static constexpr float kTurnSpeed = 2.5f;  // degrees per second about the stand's own up

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "AricraftsPictures"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void FrameTick() override;

    int PlaneNum() const { return m_planeNum; }
    int TextureNum() const { return m_textureNum; }

    // --- scene data ---
    std::vector<engine::Ref<engine::Object>> m_planes;  // inactive, in hangar order
    // Four per aircraft in aircraft order: entries 4i to 4i + 3 belong to aircraft i.
    std::vector<std::shared_ptr<const engine::Texture>> m_textures;
    std::vector<std::shared_ptr<engine::Material>> materials;  // the painted one of each

private:
    int m_planeNum = 0;
    int m_textureNum = 0;
    float m_timer = 0.0f;
    float m_timerObjective = 0.0f;
};

}  // namespace game
