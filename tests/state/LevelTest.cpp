/*
 * Drives the Level component inside a one-scene engine and checks its outputs together: the store
 * entries, the texts and the horizontal scale of the bar. Pilot seeds the store, builds the scene,
 * wires the component and runs one frame; the tests then credit XP through AddXp. The expected
 * values rest on a need of 300 times the current level, with whatever is left over carried into
 * the next one.
 */
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"
#include "game/state/Level.h"

using game::Level;

namespace {

// The pointers are borrowed from the scene, which the engine in StateWorld owns, so they are valid
// only while the Pilot lives.
struct Pilot : StateWorld {
    Level* level = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* xpTxt = nullptr;
    engine::Text* levelInfo = nullptr;
    engine::Text* xpInfo = nullptr;
    engine::UiRect* bar = nullptr;
    std::vector<std::string> writes;

    // A returning pilot at `startLevel` with `startXp`, or a first launch when level is 0;
    // with no level row, a returning pilot whose "Level" reads 0.
    explicit Pilot(int startLevel = 0, float startXp = 0.0f, bool levelRow = true) {
        if (startLevel > 0 || !levelRow) Returning();
        // Seeding comes before the listener and before Build, so that it is not recorded and the
        // values are there when the first frame runs.
        if (startLevel > 0) {
            store.SetInt("Level", startLevel);
            store.SetFloat("Xp", startXp);
        }
        store.SetWriteListener([this](const engine::StoreEntry& e) { writes.push_back(e.key); });
        Build([&](engine::Scene& s) {
            engine::Object& ui = s.CreateObject("UI");
            auto text = [&](const char* name) {
                return &s.CreateObject(name, &ui).AddComponent<engine::Text>();
            };
            levelTxt = text("LevelTxt");
            xpTxt = text("XpTxt");
            levelInfo = text("LevelInfo");
            xpInfo = text("XpInfo");
            // Start-up has to clear this text; the first-launch test expects it to be empty.
            levelInfo->SetText("stale");
            bar = &s.CreateObject("XpBar", &ui).AddComponent<engine::UiRect>();
            level = &ui.AddComponent<Level>();
            level->m_levelTxt = levelTxt;
            level->m_xpTxt = xpTxt;
            level->m_levelInfo = levelInfo;
            level->m_xpInfo = xpInfo;
            level->m_xpBar = bar;
        });
        // Drops what start-up wrote, so that a test sees only the writes of its own credits.
        writes.clear();
    }

    float BarScale() const { return bar->GetObject().GetTransform().LocalScale().x; }
};

TEST(Level, FirstLaunchStartsAtLevelOneWithAnEmptyBar) {
    Pilot p;
    EXPECT_EQ(p.store.GetInt("Level"), 1);
    EXPECT_EQ(p.store.GetFloat("Xp"), 0.0f);
    EXPECT_EQ(p.levelTxt->GetText(), "Level 1");
    EXPECT_EQ(p.xpTxt->GetText(), "0/300");
    EXPECT_EQ(p.BarScale(), 0.0f);
    EXPECT_EQ(p.levelInfo->GetText(), "");
    EXPECT_EQ(p.xpInfo->GetText(), "");
}

TEST(Level, ReturningPilotShowsTheStoredLevelAndXp) {
    // Level 2 needs 2 * 300 = 600, so 150 fills a quarter of the bar.
    Pilot p(2, 150.0f);
    EXPECT_EQ(p.level->PlayerLevel(), 2);
    EXPECT_EQ(p.levelTxt->GetText(), "Level 2");
    EXPECT_EQ(p.xpTxt->GetText(), "150/600");
    EXPECT_FLOAT_EQ(p.BarScale(), 0.25f);
}

// "Level 0 0/0" and a bar scaled by 0/0 would show; a pilot starts at level 1.
TEST(Level, AReturningPilotWithoutALevelShowsLevelOne) {
    Pilot p(0, 0.0f, false);
    EXPECT_EQ(p.level->PlayerLevel(), 1);
    EXPECT_EQ(p.levelTxt->GetText(), "Level 1");
    EXPECT_EQ(p.xpTxt->GetText(), "0/300");
    EXPECT_EQ(p.BarScale(), 0.0f);
    // Counted from level 1: 400 pays the need of 300 and leaves 100 of the 600 for level 2.
    p.level->AddXp(400);
    EXPECT_EQ(p.store.GetInt("Level"), 2);
    EXPECT_EQ(p.xpTxt->GetText(), "100/600");
}

TEST(Level, CreditsFillLevelsAndCarryTheRestOver) {
    struct Case {
        int level;
        float xp;
        int credit;
        int endLevel;
        const char* progress;
        const char* gain;
        bool levelledUp;
    };
    // In the first case 250 + 400 = 650 pays 300 and leaves 350 at level 2; in the third, 1000
    // pays 300 and 600 and leaves 100 at level 3. The credit of 0 shows no gain text but still
    // writes "Xp".
    for (Case c : {
             Case{1, 250, 400, 2, "350/600", "+400xp!", true},  // the worked example
             Case{1, 100, 200, 2, "0/600", "+200xp!", true},    // exactly the need
             Case{1, 0, 1000, 3, "100/900", "+1000xp!", true},  // two levels at once
             Case{1, 0, 299, 1, "299/300", "+299xp!", false},
             Case{3, 12.5f, 0, 3, "12.5/900", "", false},
             Case{4, 0, 3000, 6, "300/1800", "+3000xp!", true},  // 1200 + 1500, 300 left
         }) {
        Pilot p(c.level, c.xp);
        p.level->AddXp(c.credit);
        EXPECT_EQ(p.level->PlayerLevel(), c.endLevel) << c.progress;
        EXPECT_EQ(p.xpTxt->GetText(), c.progress);
        EXPECT_EQ(p.xpInfo->GetText(), c.gain);
        EXPECT_EQ(p.levelTxt->GetText(), "Level " + std::to_string(c.endLevel));
        EXPECT_EQ(p.store.GetInt("Level"), c.endLevel);
        EXPECT_EQ(p.levelInfo->GetText(), c.levelledUp ? "Level up!" : "");
        // A credit is one change: "Level" kept once however many levels it gains, then "Xp".
        std::vector<std::string> expected;
        if (c.levelledUp) expected.push_back("Level");
        expected.push_back("Xp");
        EXPECT_EQ(p.writes, expected) << c.progress;
        EXPECT_FLOAT_EQ(p.BarScale(), p.level->Xp() / (c.endLevel * 300.0f));
    }
}

TEST(Level, LevelUpNoticeStaysUntilTheNextScene) {
    Pilot p(1, 0);
    p.level->AddXp(300);
    // This credit gains no level, so it replaces the XP text and leaves the level text as it was.
    p.level->AddXp(10);
    EXPECT_EQ(p.levelInfo->GetText(), "Level up!");
    EXPECT_EQ(p.xpInfo->GetText(), "+10xp!");
    EXPECT_EQ(p.store.GetFloat("Xp"), 10.0f);
}

}  // namespace
