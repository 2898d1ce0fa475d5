/*
 * Moves the menu from screen to screen: NextMenu slides the old panel out and the new one in while
 * the camera glides to the new view and background colour. One static table ties each state to its
 * name, panel, view, colour and back target, and the lookups go through it. m_state says which row
 * applies, so the helpers act on a different panel before and after it changes. Created has to
 * measure the canvas before it places the panels. The panel slides share a counter that keeps
 * input off until the last of them has arrived.
 */
#include "game/menu/InterfaceMainMenu.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ExecutionOrder.h"
#include "game/menu/MenuPlane.h"
#include "game/outside/BannerAdScript.h"
#include "game/state/Constants.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"
#include "game/state/Level.h"
#include "game/state/Modes.h"

namespace game {

// One row of the screen table: the panel, camera view, background colour and back target of
// a screen.
struct InterfaceMainMenu::Screen {
    State state;
    std::string_view name;
    // The name under which DeclareFields reports the panel.
    std::string_view panelField;
    // Pointers to members let one static table serve any instance; the object is supplied at the
    // point of use, as in this->*(screen->panel).
    engine::Ref<engine::Object> InterfaceMainMenu::*panel;
    glm::vec3 InterfaceMainMenu::*camera;
    glm::vec4 InterfaceMainMenu::*colour;
    // Empty where BackButton has nowhere to go and only logs.
    std::optional<State> back;
};

namespace {

using S = InterfaceMainMenu::State;
using M = InterfaceMainMenu;

// Positions and colours compare equal when the squared distance is below 1e-10.
template <class V>
bool Same(const V& a, const V& b) {
    // The squared limit of 1e-10 is a distance of 1e-5. Comparing squares avoids a square root,
    // and the same code serves positions and colours.
    V d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// The back targets make the screens a tree rooted at the main menu. The steering choice
// goes back to the time of day, or to the hangar after a test-flight choice (BackTarget).
const std::array<M::Screen, 15>& Screens() {
    // Built on the first call and kept until the program ends, so the row pointers handed out by
    // Find stay valid.
    static const std::array<M::Screen, 15> screens{{
        {S::MainMenu, "MainMenu", "m_goMainMenu", &M::m_goMainMenu, &M::m_cameraMainPositionView,
         &M::m_backgroundColorMainMenu, std::nullopt},
        {S::HangarMenu, "HangarMenu", "m_goHangar", &M::m_goHangar, &M::m_cameraHangarPositionView,
         &M::m_backgroundColorHangar, std::nullopt},
        {S::CustomPainter, "CustomPainter", "m_goCustomPainter", &M::m_goCustomPainter,
         &M::m_cameraPositionPainter, &M::m_backgroundColorCustom, std::nullopt},
        {S::CustomAircraft, "CustomAircraft", "m_goCustomAircraft", &M::m_goCustomAircraft,
         &M::m_cameraPositionHide, &M::m_backgroundColorCustom, S::HangarMenu},
        {S::Scores, "Scores", "m_goScores", &M::m_goScores, &M::m_cameraPositionHide,
         &M::m_backgroundColorScores, std::nullopt},
        {S::PlayGame, "PlayGame", "m_goPlayGame", &M::m_goPlayGame, &M::m_cameraPositionHide,
         &M::m_backgroundColorPlayGame, S::MainMenu},
        {S::PlayGameDistance, "PlayGameDistance", "m_goPlayGameDistance", &M::m_goPlayGameDistance,
         &M::m_cameraPositionPlayGame, &M::m_backgroundColorPlayGameDistance, S::PlayGame},
        {S::PlayGameChrono, "PlayGameChrono", "m_goPlayGameChrono", &M::m_goPlayGameChrono,
         &M::m_cameraPositionPlayGame, &M::m_backgroundColorPlayGameChrono, S::PlayGame},
        {S::Shop, "Shop", "m_goShop", &M::m_goShop, &M::m_cameraPositionHide,
         &M::m_backgroundColorShop, S::MainMenu},
        {S::ShopRewardVideo, "ShopRewardVideo", "m_goShopRewardVideo", &M::m_goShopRewardVideo,
         &M::m_cameraPositionHide, &M::m_backgroundColorShopRewardVideo, S::Shop},
        {S::Radio, "Radio", "m_goRadio", &M::m_goRadio, &M::m_cameraPositionHide,
         &M::m_backgroundColorRadio, S::MainMenu},
        {S::Controls, "Controls", "m_goControls", &M::m_goControls, &M::m_cameraPositionHide,
         &M::m_backgroundColorControls, S::SelectDaytime},
        {S::SelectDifficulty, "SelectDifficulty", "m_goDifficultyLevel", &M::m_goDifficultyLevel,
         &M::m_cameraPositionHide, &M::m_backgroundColorDifficulty, S::PlayGame},
        {S::SelectEnvironment, "SelectEnvironment", "m_goEnvironment", &M::m_goEnvironment,
         &M::m_cameraPositionHide, &M::m_backgroundColorEnvironment, S::SelectDifficulty},
        {S::SelectDaytime, "SelectDaytime", "m_goDaytime", &M::m_goDaytime,
         &M::m_cameraPositionHide, &M::m_backgroundColorDaytime, S::SelectEnvironment},
    }};
    return screens;
}

}  // namespace

// Returns null for a state without a row, which callers must check before using the result.
const InterfaceMainMenu::Screen* InterfaceMainMenu::Find(State state) {
    const auto& screens = Screens();
    auto it = std::find_if(screens.begin(), screens.end(),
                           [state](const Screen& s) { return s.state == state; });
    return it == screens.end() ? nullptr : &*it;
}

// The name must match the table exactly, including upper and lower case; anything else gives an
// empty result.
std::optional<InterfaceMainMenu::State> InterfaceMainMenu::StateNamed(std::string_view name) {
    const auto& screens = Screens();
    auto it = std::find_if(screens.begin(), screens.end(),
                           [name](const Screen& s) { return s.name == name; });
    if (it == screens.end()) return std::nullopt;
    return it->state;
}

// A state without a row gives an empty name, which matches no row in StateNamed.
std::string_view InterfaceMainMenu::StateName(State state) {
    const Screen* screen = Find(state);
    return screen ? screen->name : std::string_view{};
}

int InterfaceMainMenu::ExecutionOrder() const {
    return kOrderMenu;
}

void InterfaceMainMenu::DeclareFields(engine::FieldVisitor& f) {
    // The panels are declared from the table, so a new row brings its panel's check with it.
    for (const Screen& screen : Screens())
        f.Required(screen.panelField, this->*screen.panel);
    f.Required("m_eventSystem", m_eventSystem);
    f.Required("m_audioChangeMenu", m_audioChangeMenu);
    f.Required("m_soundWrong", m_soundWrong);
    f.Required("m_backgroundImg", m_backgroundImg);
    f.Required("m_menuPlane", m_menuPlane);
    f.Optional("m_banner", m_banner);

    f.Required("m_bucks", m_bucks);
    f.Required("m_coins", m_coins);
    f.Required("m_totalCoins", m_totalCoins);
    f.Required("m_bestHighscore", m_bestHighscore);
    f.Required("m_bestChrono", m_bestChrono);
    f.Required("m_speedMaxTxt", m_speedMaxTxt);
    f.Required("m_chronoLevelTxt", m_chronoLevelTxt);
    f.Required("m_distanceLevelTxt", m_distanceLevelTxt);

    f.Required("m_timerObjective", m_timerObjective);
    f.Required("m_timerXpReward", m_timerXpReward);
    f.Required("m_timerCoinsReward", m_timerCoinsReward);
    f.Required("m_timerLevelRequiered", m_timerLevelRequiered);
    f.Required("m_timerPlayGame", m_timerPlayGame);
    f.Required("m_notificationTimerValue", m_notificationTimerValue);
    f.Required("m_distanceObjective", m_distanceObjective);
    f.Required("m_distanceXpReward", m_distanceXpReward);
    f.Required("m_distanceCoinsReward", m_distanceCoinsReward);
    f.Required("m_distanceLevelRequiered", m_distanceLevelRequiered);
    f.Required("m_distancePlayGame", m_distancePlayGame);
    f.Required("m_notificationDistanceValue", m_notificationDistanceValue);

    f.Required("m_reactivityBarMainMenu", m_reactivityBarMainMenu);
    f.Required("m_speedBarMainMenu", m_speedBarMainMenu);
    f.Required("m_reactivityBarHangarMenu", m_reactivityBarHangarMenu);
    f.Required("m_speedBarHangarMenu", m_speedBarHangarMenu);
    f.Required("m_reactivityBarCustomMenu", m_reactivityBarCustomMenu);
    f.Required("m_speedBarCustomMenu", m_speedBarCustomMenu);
    f.Required("m_reactivityBarRaiseCustomMenu", m_reactivityBarRaiseCustomMenu);
    f.Required("m_speedBarRaiseCustomMenu", m_speedBarRaiseCustomMenu);

    f.Optional("m_hangarPlaneName", m_hangarPlaneName);
    f.Optional("m_backControls", m_backControls);
    f.Required("m_hangarBuyPanel", m_hangarBuyPanel);
    f.Required("m_hangarBuyCoinsBtn", m_hangarBuyCoinsBtn);
    f.Required("m_hangarBuyBucksBtn", m_hangarBuyBucksBtn);
    f.Required("m_hangarImpossibleBuyCoinsBtn", m_hangarImpossibleBuyCoinsBtn);
    f.Required("m_hangarImpossibleBuyBucksBtn", m_hangarImpossibleBuyBucksBtn);
    f.Required("m_hangarCoinsPrice", m_hangarCoinsPrice);
    f.Required("m_hangarBucksPrice", m_hangarBucksPrice);
    f.Required("m_hangarSelectBtn", m_hangarSelectBtn);
    f.Required("m_increasePlaneBtn", m_increasePlaneBtn);
    f.Required("m_colorPlaneBtn", m_colorPlaneBtn);
    f.Required("m_hangarLevelRequired", m_hangarLevelRequired);
    f.Required("m_hangarBonusBullets", m_hangarBonusBullets);
    f.Required("m_hangarBonusHomingMissile", m_hangarBonusHomingMissile);
    f.Required("m_hangarBonusLaser", m_hangarBonusLaser);
    f.Required("m_hangarBonusBoost", m_hangarBonusBoost);
    f.Required("m_hangarNbBonus", m_hangarNbBonus);

    f.Required("m_colorPlaneSelectBtn", m_colorPlaneSelectBtn);
    f.Required("m_colorPlaneBuyPanel", m_colorPlaneBuyPanel);
    f.Required("m_colorPlaneBuyBucksBtn", m_colorPlaneBuyBucksBtn);
    f.Required("m_colorPlaneImpossibleBuyBucksBtn", m_colorPlaneImpossibleBuyBucksBtn);

    f.Required("m_improvePlaneSpeedBuyBucksBtn", m_improvePlaneSpeedBuyBucksBtn);
    f.Required("m_improvePlaneSpeedBuyCoinsBtn", m_improvePlaneSpeedBuyCoinsBtn);
    f.Required("m_improvePlaneReactivityBuyBucksBtn", m_improvePlaneReactivityBuyBucksBtn);
    f.Required("m_improvePlaneReactivityBuyCoinsBtn", m_improvePlaneReactivityBuyCoinsBtn);
    f.Required("m_improvePlaneSpeedImpossibleBuyBucksBtn",
               m_improvePlaneSpeedImpossibleBuyBucksBtn);
    f.Required("m_improvePlaneSpeedImpossibleBuyCoinsBtn",
               m_improvePlaneSpeedImpossibleBuyCoinsBtn);
    f.Required("m_improvePlaneReactivityImpossibleBuyBucksBtn",
               m_improvePlaneReactivityImpossibleBuyBucksBtn);
    f.Required("m_improvePlaneReactivityImpossibleBuyCoinsBtn",
               m_improvePlaneReactivityImpossibleBuyCoinsBtn);
    f.Required("m_customSpeedBucksPrice", m_customSpeedBucksPrice);
    f.Required("m_customSpeedCoinsPrice", m_customSpeedCoinsPrice);
    f.Required("m_customReactivityBucksPrice", m_customReactivityBucksPrice);
    f.Required("m_customReactivityCoinsPrice", m_customReactivityCoinsPrice);
    f.Required("m_customSpeedLevel", m_customSpeedLevel);
    f.Required("m_customReactivityLevel", m_customReactivityLevel);
    f.Required("m_customBonusBullets", m_customBonusBullets);
    f.Required("m_customBonusHomingMissile", m_customBonusHomingMissile);
    f.Required("m_customBonusLaser", m_customBonusLaser);
    f.Required("m_customBonusBoost", m_customBonusBoost);
    f.Required("m_customNbBonus", m_customNbBonus);
    f.Required("m_customBonusBuyBtn", m_customBonusBuyBtn);
    f.Required("m_customBonusImpossibleBuyBtn", m_customBonusImpossibleBuyBtn);

    f.Required("m_bucksRewards", m_bucksRewards);
    f.Required("m_bucksNextRewards", m_bucksNextRewards);
    f.Required("m_cantGyroLogo", m_cantGyroLogo);
    f.Required("m_buyExtraMapsBtn", m_buyExtraMapsBtn);
}

void InterfaceMainMenu::Created() {
    engine::Engine& engine = GetEngine();
    engine::Store& store = engine.GetStore();
    engine.Device().KeepScreenAwake(true);
    // Once the extra maps are owned, the purchase button is taken out of the scene altogether.
    // Code that touches m_buyExtraMapsBtn later has to allow for it being gone.
    if (store.GetInt(keys::AllMapsUnlock) == 1 && m_buyExtraMapsBtn) {
        GetScene().Remove(m_buyExtraMapsBtn->GetObject());
    }
    // Both rewards go back to 0 whenever the menu is created, so whatever needs the old values
    // must read them before this point.
    store.SetInt(keys::XpReward, 0);
    store.SetInt(keys::CoinsReward, 0);
    m_audioSource = GetObject().GetComponent<engine::AudioSource>();

    // Panels slide by the width of the canvas they sit on, in its own units.
    const engine::Canvas* canvas = nullptr;
    // The search starts at this object and climbs its parents, stopping at the nearest canvas.
    for (const engine::Object* o = &GetObject(); o && !canvas; o = o->Parent())
        canvas = o->GetComponent<engine::Canvas>();
    // Without a canvas there is no width to slide by and the panels could not be placed, so
    // creation fails loudly.
    if (!canvas) {
        throw std::logic_error("InterfaceMainMenu on \"" + GetObject().Path() +
                               "\" is not on or under a canvas");
    }
    // On a canvas 1920 units wide, panels wait at -1920, rest at 0 when shown and leave towards
    // 1920.
    const float width = canvas->Size(glm::vec2(engine.Device().ScreenSize())).x;
    m_startAnimPos = -width;
    m_endAnimPos = width;

    // This needs m_startAnimPos, so it has to come after the canvas has been measured.
    InitAllPositions();
    SetInputEnabled(true);
    // The first screen is set directly instead of through NextMenu, so the menu opens without a
    // sound or a slide.
    m_state = State::MainMenu;
    m_backgroundImg->GetObject().GetTransform().SetLocalPosition(m_cameraMainPositionView);
    m_inventory = GetObject().GetComponent<Inventory>();
    m_level = GetObject().GetComponent<Level>();
    FillRecordTexts();
    m_backgroundImg->clearColour = m_backgroundColorMainMenu;
    RefreshScreen();
}

void InterfaceMainMenu::FrameTick() {
    // The back key waits for the panels like every control does.
    if (GetEngine().GetInput().KeyPressed("Escape") && !InputLocked()) PressShownBackControl();
}

// Finds the back button that sits on or under the current screen's panel by climbing from each
// button through its parents. Pressing the button itself runs whatever is bound to it, so the key
// and the button act alike. A screen with no such button ignores the key.
void InterfaceMainMenu::PressShownBackControl() {
    const engine::Object* panel = PanelOf(m_state);
    for (const engine::Ref<engine::Button>& ref : m_backControls) {
        engine::Button* back = ref.Get();
        if (!back || !panel) continue;
        for (const engine::Object* o = &back->GetObject(); o; o = o->Parent()) {
            if (o == panel) {
                back->Press();
                // One press is enough: a second matching button would go back twice.
                return;
            }
        }
    }
}

// Null either when the state has no row or when the panel itself is gone.
engine::Object* InterfaceMainMenu::PanelOf(State state) const {
    const Screen* screen = Find(state);
    return screen ? (this->*(screen->panel)).Get() : nullptr;
}

std::optional<InterfaceMainMenu::State> InterfaceMainMenu::BackTarget() const {
    // The steering choice is reached by two routes. With a trial mode stored, back leads to the
    // hangar; otherwise the table's SelectDaytime applies.
    if (m_state == State::Controls && StoredMode(GetEngine().GetStore()).trial) {
        return State::HangarMenu;
    }
    const Screen* screen = Find(m_state);
    return screen ? screen->back : std::nullopt;
}

void InterfaceMainMenu::NextMenu(std::string_view _menuName) {
    std::optional<State> next = StateNamed(_menuName);
    if (!next) {
        GetEngine().GetLog().Print("NextMenu: no menu screen is named \"" + std::string(_menuName) +
                                   "\"");
        return;
    }
    // Asking for the current screen does nothing. Otherwise the same panel would be sliding out
    // and in at once.
    if (*next == m_state) return;
    PlaySoundOneShot(m_audioChangeMenu);
    // StartAnimScreen works on the panel of m_state, so the old panel must be sent off before the
    // state changes, and the camera and the new panel started after it. With the assignment moved
    // up, the new panel would be sent away and the old one would stay in view.
    StartAnimScreen(true);
    m_state = *next;
    StartAnimCamera();
    StartAnimScreen(false);
    RefreshScreen();
}

// Goes back through NextMenu, so the sound, the slides and the state change are those of any other
// move.
void InterfaceMainMenu::BackButton() {
    if (std::optional<State> target = BackTarget()) {
        NextMenu(StateName(*target));
    } else {
        GetEngine().GetLog().Print("Back button Error!");
    }
    RefreshScreen();
}

void InterfaceMainMenu::PlaySoundOneShot(const engine::AudioClip* _sound) {
    // The switch is read from the store on each call, so a change on the sound screen takes effect
    // with the next sound.
    if (GetEngine().GetStore().GetInt(keys::AllGameSounds) != 1) return;
    engine::AudioSource* source = m_audioSource.Get();
    if (source && _sound) source->PlayOneShot(*_sound);
}

// Jumps straight to the hiding position without a slide; ExitCameraTuto jumps back to the main
// view.
void InterfaceMainMenu::SetCameraTuto() {
    m_backgroundImg->GetObject().GetTransform().SetLocalPosition(m_cameraPositionHide);
}

void InterfaceMainMenu::ExitCameraTuto() {
    m_backgroundImg->GetObject().GetTransform().SetLocalPosition(m_cameraMainPositionView);
}

// With _toReset the current panel leaves the screen, without it the panel comes in.
void InterfaceMainMenu::StartAnimScreen(bool _toReset) {
    engine::Object* panel = PanelOf(m_state);
    if (!panel) {
        GetEngine().GetLog().Print("StartAnimScreen Error!");
        return;
    }
    // The sequence is not kept, unlike the camera's, because the leaving and the arriving panel
    // slide at the same time.
    SlideScreen(*panel, _toReset);
}

void InterfaceMainMenu::StartAnimCamera() {
    const Screen* screen = Find(m_state);
    if (!screen) {
        GetEngine().GetLog().Print("StartAnimScreen Error!");
        return;
    }
    // One camera slide at a time: the new one starts from wherever the last one got to.
    m_cameraSlide.Stop();
    m_cameraSlide = SlideCamera(this->*(screen->camera), this->*(screen->colour));
}

// Makes the panels active and parks them one canvas width to the left, except the main menu's at
// 0. From here on it is position, not the active flag, that brings a screen into view or hides it.
void InterfaceMainMenu::InitAllPositions() {
    for (const Screen& screen : Screens()) {
        engine::Object* panel = (this->*screen.panel).Get();
        if (!panel) continue;
        panel->SetActive(true);
        const float x = screen.state == State::MainMenu ? 0.0f : m_startAnimPos;
        panel->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    }
}

void InterfaceMainMenu::SetInputEnabled(bool enabled) {
    if (engine::EventSystem* events = m_eventSystem.Get()) events->SetEnabled(enabled);
}

// Slides a panel to the right: an arriving one from -W to 0, a leaving one from 0 to W, where W is
// the canvas width. Both cover W at 3W a second, so they take about a third of a second and move
// side by side. A leaving panel is then put back at -W, ready to come in from the left next time.
engine::Sequence InterfaceMainMenu::SlideScreen(engine::Ref<engine::Object> _obj, bool _reset) {
    if (!_obj) co_return;
    // Counted, so the input comes back only once every panel of the move has arrived.
    ++m_slidingPanels;
    SetInputEnabled(false);
    const float end = _reset ? m_endAnimPos : 0.0f;
    const float speed = m_endAnimPos * 3.0f;  // three screen widths a second
    // Starts from where the panel stands, so the first pass leaves it in place and the movement
    // shows from the next frame.
    float running = _obj->GetTransform().LocalPosition().x;
    // The reference is tested again after each wait, because the panel may have been removed
    // between frames.
    while (_obj && _obj->GetTransform().LocalPosition().x < end) {
        _obj->GetTransform().SetLocalPosition({running, 0.0f, 0.0f});
        running += GetEngine().GetTime().FrameTime() * speed;
        co_await engine::NextFrame{};
    }
    // The last step usually overshoots. With W = 1920 and frames of 0.1 s the panel goes -1920,
    // -1344, -768, -192, 384, which ends the loop, and is then set to exactly 0.
    if (_obj) _obj->GetTransform().SetLocalPosition({_reset ? m_startAnimPos : end, 0.0f, 0.0f});
    // The count goes down even if the panel vanished on the way; otherwise it would never reach 0
    // and input would stay off.
    if (--m_slidingPanels == 0) SetInputEnabled(true);
}

// Blends the camera's position and background colour together from their values at the start to
// the new ones over CameraAnimationTime. It runs as a sequence that StartAnimCamera can stop
// halfway, and the next one then starts from the values reached.
engine::Sequence InterfaceMainMenu::SlideCamera(glm::vec3 _newPos, glm::vec4 _newColor) {
    engine::Camera* camera = m_backgroundImg.Get();
    if (!camera) co_return;
    engine::Transform& transform = camera->GetObject().GetTransform();
    // The start values are taken once. Blending from the current values on each frame would bend
    // the steady movement into one whose speed depends on the frame rate.
    const glm::vec3 startPos = transform.LocalPosition();
    const glm::vec4 startColour = camera->clearColour;
    float elapsed = 0.0f;
    // The camera pointer and transform reference taken above are used only while m_backgroundImg
    // still refers to a live camera, hence the test after each wait.
    while (m_backgroundImg) {
        // Both must have arrived: two screens may share a view but differ in colour, or the
        // reverse. If both already match, the sequence ends at once without waiting a frame.
        if (Same(camera->clearColour, _newColor) && Same(transform.LocalPosition(), _newPos)) {
            // Same allows a tiny difference, so the exact targets are written before ending.
            camera->clearColour = _newColor;
            transform.SetLocalPosition(_newPos);
            co_return;
        }
        // Half the animation time gives 0.5, the midpoint. The clamp holds t at 1 after a long
        // frame; without it the blend would run past the target and the test above might never be
        // met.
        const float t = std::clamp(elapsed / Constants::CameraAnimationTime, 0.0f, 1.0f);
        transform.SetLocalPosition(glm::mix(startPos, _newPos, t));
        camera->clearColour = glm::mix(startColour, _newColor, t);
        // Time is added after the blend, so the first frame is drawn with t = 0, at the start
        // values.
        elapsed += GetEngine().GetTime().FrameTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace game
