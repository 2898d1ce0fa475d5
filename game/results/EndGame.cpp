/*
 * Runs the panel that closes a run: it credits the reward, fills in texts and controls, and leads
 * the player through the pages and out. Started does the crediting in an order that later steps
 * depend on, because XP can raise the pilot level which the mode controls and the win message read
 * back from the store. After a delay, FrameTick turns presses into page steps until the last page
 * is up. The handlers that leave the scene go through PlaySpecificSound, whose m_leaving flag
 * shuts out further presses and choices.
 */
#include "game/results/EndGame.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MainCamera.h"
#include "engine/store/Store.h"
#include "game/flow/SoundSwitches.h"
#include "game/results/Chronos.h"
#include "game/results/EndScene.h"
#include "game/results/Score.h"
#include "game/state/Inventory.h"
#include "game/state/Level.h"
#include "game/state/Modes.h"
#include "game/state/RunSetup.h"
#include "game/state/RunState.h"

namespace game {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// ShowModeControl finds the lock by its position among the control's children, so their order in
// the scene matters.
constexpr size_t kLockMarker = 1;
// The pages the player taps through, page 0 shown first.
constexpr size_t kLeastPages = 3;

// True for modes that store a current level. It must hold before a mode's levelKey is used to read
// or write the store.
bool IsLevelMode(GameMode mode) {
    return !ModeOf(mode).levelKey.empty();
}

// An unset reference is skipped, which lets optional scene objects be passed without a check.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

// The pilot level and the wallet credited by the panel sit on its own object.
template <class T>
T& OnPanel(engine::Behaviour& panel, std::string_view what) {
    T* found = panel.GetObject().GetComponent<T>();
    // A missing component throws with the object's path, so callers can use the returned reference
    // directly.
    if (!found) {
        throw std::logic_error(fmt::format("EndGame on \"{}\" needs a {} on its own object",
                                           panel.GetObject().Path(), what));
    }
    return *found;
}

}  // namespace

// Both amounts are capped while still floats and converted afterwards: converting a float beyond
// the range of int is undefined. The conversion drops any fraction.
EndGame::Reward EndGame::UnlimitedReward(int score) {
    const float points = static_cast<float>(score);
    const float xp = std::min(points * MULTIPLIER_UNLIMITED_XP, static_cast<float>(XP_WIN_MAX));
    const float coins =
        std::min(points * MULTIPLIER_UNLIMITED_COINS, static_cast<float>(COINS_WIN_MAX));
    return {static_cast<int>(xp), static_cast<int>(coins)};
}

EndGame::Reward EndGame::LevelReward(int xpReward, int coinsReward, bool hard) {
    Reward reward{xpReward, coinsReward};
    if (hard) {
        constexpr float kHardBonus = 0.1f;
        // The bonus is a tenth, rounded down: 275 coins give 27.5, so 27 are added for 302, while
        // 9 coins gain nothing.
        reward.coins += static_cast<int>(static_cast<float>(reward.coins) * kHardBonus);
        reward.xp += static_cast<int>(static_cast<float>(reward.xp) * kHardBonus);
    }
    return reward;
}

void EndGame::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_childs", m_childs);
    // A list with entries but fewer than three is reported as a missing required field; an empty
    // one is left to the line above.
    if (!m_childs.empty() && m_childs.size() < kLeastPages) {
        fields.Value("m_childs", false, engine::Need::Required);
    }
    fields.Required("m_score", m_score);
    fields.Required("m_highscore", m_highscore);
    fields.Required("m_chrono", m_chrono);
    fields.Required("m_bestChrono", m_bestChrono);
    fields.Required("m_coins", m_coins);
    fields.Required("m_bucks", m_bucks);
    fields.Required("m_difficultyTxt", m_difficultyTxt);
    fields.Required("m_notificationTimerValue", m_notificationTimerValue);
    fields.Required("m_notificationDistanceValue", m_notificationDistanceValue);
    fields.Required("m_nextLevelTxt", m_nextLevelTxt);
    fields.Required("m_endWinMusic", m_endWinMusic);
    fields.Required("m_endLooseMusic", m_endLooseMusic);
    fields.Required("m_win", m_win);
    fields.Required("m_loose", m_loose);
    fields.Required("m_restartBtn", m_restartBtn);
    fields.Required("m_nextLevelBtn", m_nextLevelBtn);
    fields.Required("m_btnDistance", m_btnDistance);
    fields.Required("m_btnChrono", m_btnChrono);
    fields.Required("m_continueTxt", m_continueTxt);
    DeclareEndSceneFields(fields);
}

void EndGame::Started() {
    engine::Store& store = GetEngine().GetStore();
    // The run's whole credit (XP, levels, coins, the level advance) is kept together.
    engine::Store::Batch credit(store);
    const GameMode mode = StoredMode(store).id;

    m_continueTxt->SetActive(false);
    m_okToClick = false;
    ShowDifficulty(store.GetString(keys::Difficulty));
    m_blackScreen->GetObject().SetActive(false);
    SetShown(m_joystick, false);
    m_audioSource = ParentAudioSource(*this);
    // Starts at 1, leaving page 0 as the scene has it. StepPage relies on finding one active page
    // to move on from.
    for (size_t page = 1; page < m_childs.size(); ++page)
        SetShown(m_childs[page], false);
    if (ModeOf(mode).rewards == Rewards::ByPoints) ShowRecords(store);
    m_bucks->SetText(std::to_string(store.GetInt(keys::Bucks)));

    const Reward reward = RunReward(store, mode);
    // The pilot level may rise here, before the mode controls read it.
    OnPanel<Level>(*this, "Level").AddXp(reward.xp);
    // Called even for an empty reward, since its result fills the coins text.
    m_coins->SetText(std::to_string(OnPanel<Inventory>(*this, "Inventory").AddCoins(reward.coins)));
    ShowModeControls(store, mode);

    if (engine::AudioSource* radio = m_radio.Get()) RemoveIfPresent(*this, &radio->GetObject());
    RemoveIfPresent(*this, m_weapons.Get());

    // Comes after the XP is credited, because ShowWin compares the pilot level with the next
    // level. A run survived in a mode without levels shows neither result.
    if (RunState::Dead()) {
        ShowLoss(store, mode);
    } else if (IsLevelMode(mode)) {
        ShowWin(store, mode);
    }
    HideAircraft(*m_plane);

    if (engine::Camera* camera = engine::MainCamera(GetScene())) {
        // Must precede NewCameraPosition, which moves to this value. Without a main camera the
        // configured position stays unchanged.
        m_cameraPosition =
            EndCameraTarget(camera->GetObject().GetTransform().Position().x, m_cameraPosition);
    }
    OkToClick();
    NewCameraPosition();
}

// Points are paid whether or not the player died, whereas a level pays only when survived. The
// level amounts come from the store, where they must still be those of the run just ended.
EndGame::Reward EndGame::RunReward(const engine::Store& store, GameMode mode) const {
    switch (ModeOf(mode).rewards) {
        case Rewards::ByPoints:
            return UnlimitedReward(Score::GetScore());
        case Rewards::ByLevel:
            if (RunState::Dead()) return {};
            return LevelReward(store.GetInt(keys::XpReward), store.GetInt(keys::CoinsReward),
                               store.GetString(keys::Difficulty) == "Hard");
        case Rewards::None:
            break;
    }
    return {};
}

// Any other value leaves the text and colour untouched.
void EndGame::ShowDifficulty(std::string_view difficulty) {
    if (difficulty == "Hard") {
        m_difficultyTxt->SetColour(kRed);
        m_difficultyTxt->SetText("DIFFICULTY\nHARD");
    } else if (difficulty == "Normal") {
        m_difficultyTxt->SetColour(kWhite);
        m_difficultyTxt->SetText("DIFFICULTY\nNORMAL");
    }
}

void EndGame::ShowRecords(const engine::Store& store) {
    m_score->SetText(fmt::format("Score : {}", Score::GetScore()));
    m_highscore->SetText(fmt::format("Highscore : {}", store.GetInt(keys::Highscore)));
    // The cast drops the fraction, so 83.9 seconds show as 83.
    m_chrono->SetText(fmt::format("Chrono : {}", static_cast<int>(Chronos::TimerValue)));
    m_bestChrono->SetText(
        fmt::format("Best Chrono : {}", static_cast<int>(store.GetFloat(keys::UnlimitedBestTime))));
}

// A mode is open once the pilot level reaches its current level, and the badge counts the levels
// playable from there. Pilot level 5 with mode level 3 shows 3, for levels 3, 4 and 5; equal
// levels show 1. Pilot level 2 would lock the control and hide the badge.
void EndGame::ShowModeControl(engine::Button& control, engine::Text& badgeValue, int pilotLevel,
                              int modeLevel) {
    const bool locked = pilotLevel < modeLevel;
    control.SetInteractable(!locked);
    if (engine::Object* lock = control.GetObject().Child(kLockMarker)) lock->SetActive(locked);
    if (engine::Object* badge = badgeValue.GetObject().Parent()) badge->SetActive(!locked);
    if (!locked) badgeValue.SetText(std::to_string(pilotLevel - modeLevel + 1));
}

// Pairs each level mode with its button and badge through pointers to members, so one static table
// serves every panel. A further level mode needs an entry here to get a control.
const std::vector<EndGame::ModeControlFields>& EndGame::LevelModeControls() {
    static const std::vector<ModeControlFields> controls{
        {GameMode::Timer, &EndGame::m_btnChrono, &EndGame::m_notificationTimerValue},
        {GameMode::Distance, &EndGame::m_btnDistance, &EndGame::m_notificationDistanceValue},
    };
    return controls;
}

// Null means the mode has no control in the table.
const EndGame::ModeControlFields* EndGame::LevelModeControlOf(GameMode mode) {
    for (const ModeControlFields& fields : LevelModeControls()) {
        if (fields.mode == mode) return &fields;
    }
    return nullptr;
}

void EndGame::ShowModeControls(const engine::Store& store, GameMode mode) {
    // The other modes' controls; the run's own is not offered.
    const int pilotLevel = store.GetInt(keys::Level);
    for (const ModeControlFields& fields : LevelModeControls()) {
        if (fields.mode == mode) continue;
        ShowModeControl(*(this->*fields.control), *(this->*fields.badgeValue), pilotLevel,
                        store.GetInt(ModeOf(fields.mode).levelKey));
    }
}

void EndGame::ShowLoss(const engine::Store& store, GameMode mode) {
    m_explosion->SetActive(true);
    // Only a level mode has a failed level to name. Other modes leave the win and loss texts alone
    // and play the end music used for wins.
    if (IsLevelMode(mode)) {
        m_nextLevelBtn->SetActive(false);
        m_loose->GetObject().SetActive(true);
        m_win->GetObject().SetActive(false);
        m_loose->SetText(fmt::format("OH NO!\nYou have failed the level {}",
                                     store.GetInt(ModeOf(mode).levelKey)));
        PlayEffect(*this, m_audioSource.Get(), m_endLooseMusic);
    } else {
        PlayEffect(*this, m_audioSource.Get(), m_endWinMusic);
    }
}

// Advances the mode's stored level, so it must run once per win; a second call would skip a level.
// Callers must pass a level mode.
void EndGame::ShowWin(engine::Store& store, GameMode mode) {
    m_loose->GetObject().SetActive(false);
    m_win->GetObject().SetActive(true);
    const int completed = store.GetInt(ModeOf(mode).levelKey);
    const int next = completed + 1;
    store.SetInt(ModeOf(mode).levelKey, next);
    m_win->SetText(fmt::format("CONGRATULATIONS!\nLevel {} complete!", completed));
    m_restartBtn->SetActive(false);
    // After completing level 4, next is 5: pilot level 5 offers "PLAY LEVEL 5", while at pilot
    // level 4 the button is not switched on.
    if (store.GetInt(keys::Level) >= next) {
        m_nextLevelTxt->SetText(fmt::format("PLAY LEVEL {}", next));
        m_nextLevelBtn->SetActive(true);
    }
    // The won run's music follows the run-music switch, not the sound effects'.
    engine::AudioSource* source = m_audioSource.Get();
    if (source && m_endWinMusic && GameMusicOn(store)) source->PlayOneShot(*m_endWinMusic);
}

// Presses are ignored until the delay has passed, so one still meant for the run does not turn a
// page. The prompt appears together with the permission.
engine::Sequence EndGame::OkToClick() {
    co_await engine::Seconds{TIME_BEFORE_CLICK};
    m_okToClick = true;
    m_continueTxt->SetActive(true);
}

engine::Sequence EndGame::NewCameraPosition() {
    return MoveCamera(*this, engine::MainCamera(GetScene()), m_cameraPosition,
                      TIME_ANIMATION_CAMERA);
}

void EndGame::FrameTick() {
    if (!m_okToClick || m_leaving || !GetEngine().GetInput().PressedAnywhere()) return;
    // Once the last page is active, a press no longer steps, and leaving is up to the handlers
    // below.
    const engine::Object* last = m_childs.size() > kLastPage ? m_childs[kLastPage].Get() : nullptr;
    if (last && last->ActiveSelf()) return;
    StepPage();
}

void EndGame::StepPage() {
    PlayEffect(*this, m_audioSource.Get(), m_clicSound);
    // Stops one short of the end, as the final page has no successor.
    for (size_t page = 0; page + 1 < m_childs.size(); ++page) {
        engine::Object* shown = m_childs[page].Get();
        if (!shown || !shown->ActiveSelf()) continue;
        shown->SetActive(false);
        SetShown(m_childs[page + 1], true);
        // Returning here limits a press to one step: with page 0 active, page 1 is shown, and a
        // loop that went on would find it active and move to page 2.
        return;
    }
}

void EndGame::ChangeDifficulty() {
    if (m_leaving) return;
    engine::Store& store = GetEngine().GetStore();
    const std::string difficulty = store.GetString(keys::Difficulty);
    // A stored value that is neither of the two is kept rather than replaced by a guess.
    if (difficulty != "Hard" && difficulty != "Normal") return;
    const std::string_view toggled = difficulty == "Hard" ? "Normal" : "Hard";
    store.SetString(keys::Difficulty, toggled);
    ShowDifficulty(toggled);
}

// Stores the chosen scene and its run setup as one batch, then leaves for the loading screen. The
// scene name is what identifies the mode.
void EndGame::ChangeMode(std::string_view _mode) {
    if (m_leaving) return;
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch setup(store);
    store.SetString(keys::LoadLevel, _mode);
    // Only the modes the panel offers; a run goes on at its mode's current level.
    const Mode* run = ModeOfScene(_mode);
    if (run && !run->label.empty()) {
        // A mode without levels has no key to read, so its setup is written with level 0.
        WriteRunSetup(store, run->id, run->levelKey.empty() ? 0 : store.GetInt(run->levelKey));
    } else {
        GetEngine().GetLog().Print("Wrong level name");
    }
    PlaySpecificSound(true);
}

void EndGame::NextLevel() {
    if (m_leaving) return;
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch setup(store);
    // The win already advanced the level key: this sets up the level after the one done.
    const GameMode mode = StoredMode(store).id;
    // A mode without levels skips this and plays again with the setup already stored.
    if (IsLevelMode(mode)) WriteRunSetup(store, mode, store.GetInt(ModeOf(mode).levelKey));
    PlaySpecificSound(true);
}

// Writes nothing, so the next run uses the setup and difficulty the store holds at that moment.
void EndGame::Restart() {
    if (m_leaving) return;
    PlaySpecificSound(true);
}

void EndGame::Menu() {
    if (m_leaving) return;
    PlaySpecificSound(false);
}

// Not a coroutine itself: it hands back the fade's sequence, so m_leaving is already set when the
// call returns and a second handler in the same frame is refused. The last argument is inverted
// because the fade expects true for the menu, while _restart means another run.
engine::Sequence EndGame::PlaySpecificSound(bool _restart) {
    m_leaving = true;
    PlayEffect(*this, m_audioSource.Get(), m_musicBtnQuitGame);
    return FadeToLoadingScreen(*this, m_blackScreen, m_musicBtnQuitGame->Length(), !_restart);
}

}  // namespace game
