#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
class UiRect;
}  // namespace engine

namespace game {

// The pilot level and the XP gathered towards the next one; level L needs L x 300 XP.
class Level : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Level"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;

    void AddXp(int _val);
    void LevelUp();

    int32_t PlayerLevel() const { return m_playerLevel; }
    float Xp() const { return m_xp; }

    // Scene data.
    engine::Ref<engine::Text> m_levelTxt;
    engine::Ref<engine::Text> m_xpTxt;
    engine::Ref<engine::Text> m_levelInfo;
    engine::Ref<engine::Text> m_xpInfo;
    engine::Ref<engine::UiRect> m_xpBar;

private:
    int32_t Need() const;
    void ShowLevel();
    void ShowXp();

    int32_t m_playerLevel = 1;
    float m_xp = 0.0f;
};

}  // namespace game
