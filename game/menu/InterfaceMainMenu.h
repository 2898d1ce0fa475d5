#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "game/state/Keys.h"
#include "game/state/MenuScreen.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Camera;
class EventSystem;
class Image;
class Object;
class Text;
class UiRect;
}  // namespace engine

namespace game {

class BannerAdScript;
class Inventory;
class Level;
class MenuPlane;

// The controller of the main menu's overlay: which screen is current, the moves between
// screens with their panel and camera slides, what every screen shows, and the run set-up.
class InterfaceMainMenu : public engine::Behaviour, public MenuScreen {
public:
    // The menu screens; the numbers are fixed (9 to 11 are not assigned).
    enum class State : int32_t {
        MainMenu = 0,
        HangarMenu = 1,
        CustomPainter = 2,
        CustomAircraft = 3,
        Scores = 4,
        PlayGame = 5,
        PlayGameDistance = 6,
        PlayGameChrono = 7,
        Shop = 8,
        ShopRewardVideo = 12,
        Radio = 13,
        Controls = 14,
        SelectDifficulty = 15,
        SelectEnvironment = 16,
        SelectDaytime = 17,
    };

    // A row of the screen table: panel, camera view, background colour and back target.
    struct Screen;
    // The named fields of the level screen of a mode with levels: the refresh, the level
    // choice and the menu's builder reach them through one row per such mode.
    struct LevelScreen {
        GameMode mode;
        engine::Ref<engine::Object> InterfaceMainMenu::*panel;
        engine::Ref<engine::Text> InterfaceMainMenu::*objective;
        engine::Ref<engine::Text> InterfaceMainMenu::*xpReward;
        engine::Ref<engine::Text> InterfaceMainMenu::*coinsReward;
        engine::Ref<engine::Text> InterfaceMainMenu::*levelRequired;
        engine::Ref<engine::Text> InterfaceMainMenu::*badge;
        engine::Ref<engine::Button> InterfaceMainMenu::*play;
        int32_t InterfaceMainMenu::*level;  // the refresh's working copy of the level key
    };
    static const std::vector<LevelScreen>& LevelScreens();
    // The level screen of a mode; nullptr for a mode without levels.
    static const LevelScreen* LevelScreenOf(GameMode mode);

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "InterfaceMainMenu"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;
    // The platform's back action (Escape, or a phone's back key) goes back one screen.
    void FrameTick() override;

    // Navigation.
    void NextMenu(std::string_view _menuName);
    void BackButton();
    void PlaySoundOneShot(const engine::AudioClip* _sound);
    void SetCameraTuto();
    void ExitCameraTuto();
    void StartAnimScreen(bool _toReset);
    void StartAnimCamera();
    void InitAllPositions();
    engine::Sequence SlideCamera(glm::vec3 _newPos, glm::vec4 _newColor);
    engine::Sequence SlideScreen(engine::Ref<engine::Object> _obj, bool _reset);

    // What the screens show.
    void RefreshScreen() override;

    // Run set-up.
    void ChooseLevel(std::string_view _levelName);
    void SetGameDifficulty(std::string_view _level);
    void ChooseMap(int _map);
    void ChooseDaytime(int _daytime);
    void ChooseControls(int _num);
    void Buy3ExtraMaps();
    void BuyFalse();

    static std::optional<State> StateNamed(std::string_view name);
    static std::string_view StateName(State state);

    State CurrentState() const { return m_state; }
    // True while panels slide: no control of the menu reacts.
    bool InputLocked() const { return m_slidingPanels > 0; }
    int DistanceLevel() const { return m_distanceLevel; }
    int TimerLevel() const { return m_timerLevel; }

    // --- scene data ---
    // Screen panels.
    engine::Ref<engine::Object> m_goMainMenu, m_goHangar, m_goCustomPainter, m_goCustomAircraft,
        m_goScores, m_goPlayGame, m_goPlayGameDistance, m_goPlayGameChrono, m_goShop,
        m_goShopRewardVideo, m_goRadio, m_goControls, m_goDifficultyLevel, m_goEnvironment,
        m_goDaytime;
    engine::Ref<engine::EventSystem> m_eventSystem;
    const engine::AudioClip* m_audioChangeMenu = nullptr;
    const engine::AudioClip* m_soundWrong = nullptr;
    glm::vec3 m_cameraMainPositionView{0.0f}, m_cameraHangarPositionView{0.0f},
        m_cameraPositionHide{0.0f}, m_cameraPositionPlayGame{0.0f}, m_cameraPositionPainter{0.0f};
    glm::vec4 m_backgroundColorMainMenu{0.0f}, m_backgroundColorHangar{0.0f},
        m_backgroundColorCustom{0.0f}, m_backgroundColorScores{0.0f},
        m_backgroundColorPlayGame{0.0f}, m_backgroundColorPlayGameDistance{0.0f},
        m_backgroundColorPlayGameChrono{0.0f}, m_backgroundColorShop{0.0f},
        m_backgroundColorShopRewardVideo{0.0f}, m_backgroundColorRadio{0.0f},
        m_backgroundColorControls{0.0f}, m_backgroundColorDifficulty{0.0f},
        m_backgroundColorEnvironment{0.0f}, m_backgroundColorDaytime{0.0f};
    // The camera that glides between the screens' views. The colour behind the screens is
    // its clear colour: the overlay has no image of its own there, so the hangar shows.
    engine::Ref<engine::Camera> m_backgroundImg;
    // The hangar whose aircraft the screens describe.
    engine::Ref<MenuPlane> m_menuPlane;
    // The banner to release when a run is launched (none until the menu shows ads).
    engine::Ref<BannerAdScript> m_banner;

    // Wallet and records.
    engine::Ref<engine::Text> m_bucks, m_coins, m_totalCoins;
    engine::Ref<engine::Text> m_bestHighscore, m_bestChrono, m_speedMaxTxt, m_chronoLevelTxt,
        m_distanceLevelTxt;
    // Timer and Distance level screens.
    engine::Ref<engine::Text> m_timerObjective, m_timerXpReward, m_timerCoinsReward,
        m_timerLevelRequiered, m_notificationTimerValue;
    engine::Ref<engine::Button> m_timerPlayGame;
    engine::Ref<engine::Text> m_distanceObjective, m_distanceXpReward, m_distanceCoinsReward,
        m_distanceLevelRequiered, m_notificationDistanceValue;
    engine::Ref<engine::Button> m_distancePlayGame;
    // Ability bars: their horizontal scale is the value, 1 = full.
    engine::Ref<engine::UiRect> m_reactivityBarMainMenu, m_speedBarMainMenu,
        m_reactivityBarHangarMenu, m_speedBarHangarMenu, m_reactivityBarCustomMenu,
        m_speedBarCustomMenu, m_reactivityBarRaiseCustomMenu, m_speedBarRaiseCustomMenu;
    // Every screen's Back control; the back key presses the one of the screen shown.
    std::vector<engine::Ref<engine::Button>> m_backControls;
    // Hangar.
    engine::Ref<engine::Text> m_hangarPlaneName;
    engine::Ref<engine::Object> m_hangarBuyPanel;
    engine::Ref<engine::Button> m_hangarBuyCoinsBtn, m_hangarBuyBucksBtn,
        m_hangarImpossibleBuyCoinsBtn, m_hangarImpossibleBuyBucksBtn;
    engine::Ref<engine::Text> m_hangarCoinsPrice, m_hangarBucksPrice;
    engine::Ref<engine::Button> m_hangarSelectBtn, m_increasePlaneBtn, m_colorPlaneBtn;
    engine::Ref<engine::Object> m_hangarLevelRequired;
    engine::Ref<engine::Image> m_hangarBonusBullets, m_hangarBonusHomingMissile, m_hangarBonusLaser,
        m_hangarBonusBoost;
    engine::Ref<engine::Text> m_hangarNbBonus;
    // Painter.
    engine::Ref<engine::Button> m_colorPlaneSelectBtn;
    engine::Ref<engine::Object> m_colorPlaneBuyPanel;
    engine::Ref<engine::Button> m_colorPlaneBuyBucksBtn, m_colorPlaneImpossibleBuyBucksBtn;
    // Upgrades and bonus uses.
    engine::Ref<engine::Button> m_improvePlaneSpeedBuyBucksBtn, m_improvePlaneSpeedBuyCoinsBtn,
        m_improvePlaneReactivityBuyBucksBtn, m_improvePlaneReactivityBuyCoinsBtn,
        m_improvePlaneSpeedImpossibleBuyBucksBtn, m_improvePlaneSpeedImpossibleBuyCoinsBtn,
        m_improvePlaneReactivityImpossibleBuyBucksBtn,
        m_improvePlaneReactivityImpossibleBuyCoinsBtn;
    engine::Ref<engine::Text> m_customSpeedBucksPrice, m_customSpeedCoinsPrice,
        m_customReactivityBucksPrice, m_customReactivityCoinsPrice, m_customSpeedLevel,
        m_customReactivityLevel;
    engine::Ref<engine::Image> m_customBonusBullets, m_customBonusHomingMissile, m_customBonusLaser,
        m_customBonusBoost;
    engine::Ref<engine::Text> m_customNbBonus;
    engine::Ref<engine::Button> m_customBonusBuyBtn, m_customBonusImpossibleBuyBtn;
    // Reward video, steering choice, extra maps.
    engine::Ref<engine::Object> m_bucksRewards, m_bucksNextRewards;
    engine::Ref<engine::Image> m_cantGyroLogo;
    engine::Ref<engine::Button> m_buyExtraMapsBtn;

private:
    static const Screen* Find(State state);
    engine::Object* PanelOf(State state) const;
    std::optional<State> BackTarget() const;
    // The back key: what the shown screen's Back control does; nothing without one.
    void PressShownBackControl();
    void SetInputEnabled(bool enabled);
    void FillRecordTexts();
    void RefreshLevelScreens();
    void RefreshHangar(const std::string& bonusName, int bonusCount);
    void RefreshPainter();
    void RefreshCustomAircraft(const std::string& bonusName, int bonusCount);
    void RefreshControls();

    // Set at run time.
    float m_startAnimPos = 0.0f;
    float m_endAnimPos = 0.0f;
    engine::Ref<engine::AudioSource> m_audioSource;
    engine::Ref<Inventory> m_inventory;
    engine::Ref<Level> m_level;
    State m_state = State::MainMenu;
    int32_t m_distanceLevel = 1;
    int32_t m_timerLevel = 1;
    int m_slidingPanels = 0;
    engine::Sequence m_cameraSlide;
};

}  // namespace game
