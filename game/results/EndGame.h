#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/results/EndScene.h"
#include "game/state/Keys.h"

namespace engine {
class AudioClip;
class Object;
class Store;
}  // namespace engine

namespace game {

// The end-of-run panel of the Unlimited, Distance and Timer runs. When the run display shows
// it, it turns the run into progress at once: the XP and coins of the run go to the pilot
// level and the wallet on its own object, a won level advances, and the outcome, records,
// balances and the controls of the next run are shown. The player taps through its result
// pages; its controls leave through a fade to black and the loading screen for the same run,
// the next level, another mode or the menu.
class EndGame : public engine::Behaviour, public EndSceneData {
public:
    static constexpr float TIME_ANIMATION_CAMERA = 0.1f;
    static constexpr float MULTIPLIER_UNLIMITED_XP = 0.05f;
    static constexpr float MULTIPLIER_UNLIMITED_COINS = 0.02f;
    static constexpr float TIME_BEFORE_CLICK = 1.0f;
    static constexpr int XP_WIN_MAX = 1500;
    static constexpr int COINS_WIN_MAX = 5000;

    // What a run earns, worked out in 32-bit floats and truncated toward zero.
    struct Reward {
        int xp = 0;
        int coins = 0;
        bool operator==(const Reward&) const = default;
    };
    // An Unlimited run: a twentieth of the score in XP, up to 1500, and a fiftieth in coins,
    // up to 5000.
    static Reward UnlimitedReward(int score);
    // A won Distance or Timer level: its stored rewards, and a tenth more of each on Hard.
    static Reward LevelReward(int xpReward, int coinsReward, bool hard);

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "EndGame"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void FrameTick() override;

    // Bound to the panel's controls. Once one of them has started leaving, the others do
    // nothing: the first choice stands.
    void ChangeDifficulty();
    void ChangeMode(std::string_view _mode);
    void Restart();
    void NextLevel();
    void Menu();

    engine::Sequence OkToClick();
    engine::Sequence NewCameraPosition();
    engine::Sequence PlaySpecificSound(bool _restart);

    bool IsOkToClick() const { return m_okToClick; }

    // The named fields of the control of a mode with levels: its button and its badge's
    // value. One row per such mode, in the order the panel shows them.
    struct ModeControlFields {
        GameMode mode;
        engine::Ref<engine::Button> EndGame::*control;
        engine::Ref<engine::Text> EndGame::*badgeValue;
    };
    static const std::vector<ModeControlFields>& LevelModeControls();
    // The fields of a mode's control; nullptr for a mode without levels.
    static const ModeControlFields* LevelModeControlOf(GameMode mode);

    // Scene data.
    std::vector<engine::Ref<engine::Object>> m_childs;
    engine::Ref<engine::Text> m_score;
    engine::Ref<engine::Text> m_highscore;
    engine::Ref<engine::Text> m_chrono;
    engine::Ref<engine::Text> m_bestChrono;
    engine::Ref<engine::Text> m_coins;
    engine::Ref<engine::Text> m_bucks;
    engine::Ref<engine::Text> m_difficultyTxt;
    engine::Ref<engine::Text> m_notificationTimerValue;
    engine::Ref<engine::Text> m_notificationDistanceValue;
    engine::Ref<engine::Text> m_nextLevelTxt;
    const engine::AudioClip* m_endWinMusic = nullptr;
    const engine::AudioClip* m_endLooseMusic = nullptr;
    engine::Ref<engine::Text> m_win;
    engine::Ref<engine::Text> m_loose;
    engine::Ref<engine::Object> m_restartBtn;
    engine::Ref<engine::Object> m_nextLevelBtn;
    // Mode controls: the lock marker is the button object's second child, the badge the
    // parent of the notification text.
    engine::Ref<engine::Button> m_btnDistance;
    engine::Ref<engine::Button> m_btnChrono;
    engine::Ref<engine::Object> m_continueTxt;

private:
    static constexpr size_t kLastPage = 2;

    Reward RunReward(const engine::Store& store, GameMode mode) const;
    void ShowDifficulty(std::string_view difficulty);
    void ShowRecords(const engine::Store& store);
    // Locks or unlocks a mode control for the mode level next to play.
    static void ShowModeControl(engine::Button& control, engine::Text& badgeValue, int pilotLevel,
                                int modeLevel);
    void ShowModeControls(const engine::Store& store, GameMode mode);
    void ShowLoss(const engine::Store& store, GameMode mode);
    void ShowWin(engine::Store& store, GameMode mode);
    void StepPage();

    engine::Ref<engine::AudioSource> m_audioSource;
    bool m_okToClick = false;
    bool m_leaving = false;
};

}  // namespace game
