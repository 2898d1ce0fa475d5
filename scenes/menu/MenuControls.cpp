/*
 * Builds the controls that several menu screens have in common, on top of the general widgets. The
 * buttons' handlers hold a reference to the menu and never the MenuBuild, which is gone once the
 * scene stands. Back controls all pass through ScreenBackButton, which also enters them in the
 * menu's list.
 */
#include "scenes/menu/MenuControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/menu/InterfaceMainMenu.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

// The screen name serves twice: "Shop" gives the description "InterfaceMainMenu.NextMenu(Shop)"
// and the argument of the call. The handler copies the string, since the parameter may refer to a
// temporary.
engine::Button& NextMenuButton(MenuBuild& b, const std::string& name, engine::Object& panel,
                               glm::vec2 centre, glm::vec2 size, const std::string& label,
                               glm::vec4 colour, const std::string& screen) {
    engine::Ref<game::InterfaceMainMenu> menu(b.menu);
    return PushButton(b.scene, name, panel, Design(centre), size, label, colour,
                      "InterfaceMainMenu.NextMenu(" + screen + ")",
                      [menu, screen] { menu->NextMenu(screen); });
}

engine::Button& ScreenBackButton(MenuBuild& b, const std::string& name, engine::Object& panel,
                                 const std::string& description, std::function<void()> action) {
    engine::Button& back = BackButton(b.scene, name, panel, description, std::move(action));
    // A Back control made with BackButton alone would work when pressed but be missing from this
    // list, and so be out of reach of the back key.
    b.menu.m_backControls.emplace_back(back);
    return back;
}

engine::Button& MenuBackButton(MenuBuild& b, const std::string& name, engine::Object& panel) {
    engine::Ref<game::InterfaceMainMenu> menu(b.menu);
    return ScreenBackButton(b, name, panel, "InterfaceMainMenu.BackButton()",
                            [menu] { menu->BackButton(); });
}

// Sets the caller's two references to the new bars. The prefix keeps object names apart when
// several panels carry such a card. The rows lie 45 above and below y: with 830 from the main menu
// they are at 875 and 785, inside a card from 725 to 935.
void AbilityBars(MenuBuild& b, engine::Object& panel, const std::string& prefix, float y,
                 engine::Ref<engine::UiRect>& speed, engine::Ref<engine::UiRect>& reactivity) {
    using Align = engine::TextAlignment;
    Card(b.scene, prefix + "StatsCard", panel, Design({540.0f, y}), {984.0f, 210.0f});
    Label(b.scene, prefix + "SpeedCaption", panel, Design({230.0f, y + 45.0f}), {300.0f, 60.0f},
          look::kBody, "Speed", Align::MiddleLeft);
    speed = Bar(b.scene, prefix + "SpeedBar", panel, Design({700.0f, y + 45.0f}), {560.0f, 36.0f},
                kSpeedColour);
    Label(b.scene, prefix + "ReactivityCaption", panel, Design({230.0f, y - 45.0f}),
          {300.0f, 60.0f}, look::kBody, "Reactivity", Align::MiddleLeft);
    reactivity = Bar(b.scene, prefix + "ReactivityBar", panel, Design({700.0f, y - 45.0f}),
                     {560.0f, 36.0f}, kReactivityColour);
}

}  // namespace scenes::menu
