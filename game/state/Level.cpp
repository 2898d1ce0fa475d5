/*
 * Tracks the pilot's level and shows it with the XP gathered inside that level, which restarts
 * from 0 at each level-up. Created loads both values or starts at level 1, then fills the texts
 * and the bar. AddXp uses up a gain level by level through LevelUp, then shows and stores what is
 * left.
 */
#include "game/state/Level.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ExecutionOrder.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"

namespace game {

namespace {

void SetTextIfPresent(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

int Level::ExecutionOrder() const {
    return kOrderSavedState;
}

void Level::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_levelTxt", m_levelTxt);
    fields.Optional("m_xpTxt", m_xpTxt);
    fields.Optional("m_levelInfo", m_levelInfo);
    fields.Optional("m_xpInfo", m_xpInfo);
    fields.Required("m_xpBar", m_xpBar);
}

int32_t Level::Need() const {
    return m_playerLevel * Constants::XpMultiplierByLevel;
}

void Level::ShowLevel() {
    SetTextIfPresent(m_levelTxt, "Level " + std::to_string(m_playerLevel));
}

void Level::ShowXp() {
    SetTextIfPresent(m_xpTxt, fmt::format("{}/{}", m_xp, Need()));
    if (engine::UiRect* bar = m_xpBar.Get()) {
        // The bar fills by its x scale: 150 XP at level 2 gives 150/600 = 0.25. Created keeps the
        // level at 1 or more, so Need is not 0 here.
        bar->GetObject().GetTransform().SetLocalScale(
            {m_xp / static_cast<float>(Need()), 1.0f, 1.0f});
    }
}

void Level::Created() {
    engine::Store& store = GetEngine().GetStore();
    if (store.GetInt(keys::AlreadyPlay) == 1) {
        // A level that was never written, or a row that reads as 0, is the first level: the
        // header would read "Level 0 0/0".
        m_playerLevel = std::max(1, store.GetInt(keys::Level));
        m_xp = store.GetFloat(keys::Xp);
    } else {
        m_playerLevel = 1;
        store.SetInt(keys::Level, 1);
        m_xp = 0.0f;
        store.SetFloat(keys::Xp, 0.0f);
    }
    ShowLevel();
    ShowXp();
    SetTextIfPresent(m_levelInfo, "");
    SetTextIfPresent(m_xpInfo, "");
}

void Level::AddXp(int _val) {
    // Each level-up and the XP left over are kept together, once per key.
    engine::Store::Batch credit(GetEngine().GetStore());
    SetTextIfPresent(m_xpInfo, _val >= 1 ? "+" + std::to_string(_val) + "xp!" : "");
    float v = static_cast<float>(_val);
    // One gain can cross several levels, and reaching Need exactly counts. At level 1 with 200 XP,
    // a gain of 1000 uses 100 to reach level 2 and 600 to reach level 3, and the remaining 300 is
    // below the 900 needed next.
    while (v + m_xp >= static_cast<float>(Need())) {
        // Must come before m_xp is cleared and the level raised, because both feed the amount
        // still missing.
        v = v - (static_cast<float>(Need()) - m_xp);
        m_xp = 0.0f;
        LevelUp();
    }
    m_xp = m_xp + v;
    // Drawn after the loop, when the level, its need and the leftover XP agree.
    ShowXp();
    GetEngine().GetStore().SetFloat(keys::Xp, m_xp);
}

void Level::LevelUp() {
    // Leaves m_xp and the bar untouched; AddXp settles them once its loop ends.
    m_playerLevel = m_playerLevel + 1;
    SetTextIfPresent(m_levelInfo, "Level up!");
    GetEngine().GetStore().SetInt(keys::Level, m_playerLevel);
    ShowLevel();
}

}  // namespace game
