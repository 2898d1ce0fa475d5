#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

// The music player and the owner of the three sound switches. The menu's player plays the
// menu music and serves the menu's sound screen; a run's player plays the run music. Both
// play their tracks in random order, never the same track twice in a row, each track once
// per cycle through the list, and start the next track within a second of the last one
// ending.
class Radio : public engine::Behaviour {
public:
    // Which button label to refresh.
    enum class EditText { Menu = 0, Game = 1, All = 2, GameSounds = 3 };

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Radio"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;
    void Started() override;
    void Destroyed() override;

    // Bound to the menu's sound screen.
    void ActivateMenu();
    void ActivateGame();
    void ActivateAllSounds();
    void Next();

    void SetTextBtn(EditText _whichOne);
    void LaunchMusic();

    bool MenuMusic() const { return m_menuMusic; }
    bool GameMusic() const { return m_gameMusic; }
    bool GameSounds() const { return m_gameSounds; }
    int32_t NumPlayed() const { return m_numPlayed; }

    // Scene data.
    std::vector<const engine::AudioClip*> m_musics;
    glm::vec4 m_on{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 m_off{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Text> m_menuTxtBtn;
    engine::Ref<engine::Text> m_gameTxtBtn;
    engine::Ref<engine::Text> m_allSoundsTxtBtn;
    bool m_inMenu = false;
    engine::Ref<engine::Image> m_icon;

private:
    engine::Sequence PlayForever();
    // This player's switch, read from the store each time: "MenuMusic" in the menu,
    // "GameMusic" in a run.
    bool SwitchOn() const;
    void Label(const engine::Ref<engine::Text>& label, std::string_view base, bool on) const;

    std::vector<bool> m_used;
    bool m_menuMusic = true;
    bool m_gameMusic = true;
    bool m_gameSounds = true;
    engine::Ref<engine::AudioSource> m_audioSource;
    int32_t m_numPlayed = -1;
};

}  // namespace game
