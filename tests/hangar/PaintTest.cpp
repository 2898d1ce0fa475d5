/*
 * Drives the hangar's painter inside a whole menu world and checks the result in the store, on the
 * aircraft's material, in the controls shown and in the sounds played. OpenPainter() brings each
 * test to the same starting point, after which the steps go through Hangar() or, in the last test,
 * through taps on controls. For aircraft n the store keeps the scheme previewed under
 * "TempTexturePlane(n)", the one in use under "TexturePlane(n)" and ownership under a key of its
 * own for each scheme. Previewing, buying and selecting are separate steps, and Revisit() shows
 * which of them outlast a restart of the menu.
 */
#include <gtest/gtest.h>

#include "tests/menu/MenuWorld.h"

using menu_test::MenuWorld;
using menu_test::State;

namespace {

// The scheme the painted material of aircraft n wears, as "Textures/n/m".
std::string Worn(MenuWorld& w, int n) {
    // at() throws for an aircraft that has no material, so a wrong number fails the test; the
    // material must already wear a texture.
    return w.Hangar().m_materials.at(static_cast<size_t>(n))->mainTexture->path;
}

std::string Scheme(int n, int m) {
    return "Textures/" + std::to_string(n) + "/" + std::to_string(m);
}

// A first launch with aircraft `selected` owned and selected, the painter open on it.
void OpenPainter(MenuWorld& w, int selected, int bucks) {
    w.Start();
    game::MenuPlane& h = w.Hangar();
    // The loop ends only when Next() arrives at the number, so `selected` must be one of the
    // hangar's aircraft.
    while (h.PlaneNumVisu != selected)
        h.Next();
    // Ownership goes straight into the store, keyed by the aircraft's name and not its number, so
    // no money is spent on it. It comes before Select() so that the aircraft is already owned when
    // it is selected.
    w.store.SetInt("PlaneBuyed(" + h.PlaneName(selected) + ")", 1);
    h.Select();
    w.Wallet().AddBucks(bucks);
    w.GoTo(State::CustomPainter);
    // Drops the sounds made on the way here, so the tests count from zero.
    w.played.clear();
}

}  // namespace

TEST(HangarPaint, PreviewsWrapAroundTheFourSchemesOnTheSelectedAircraftOnly) {
    struct Step {
        bool next;
        int previewed;
    };
    MenuWorld w;
    OpenPainter(w, 3, 0);
    // Starts from scheme 0: one step back wraps to 3, and a step forward from 3 wraps to 0.
    const Step steps[] = {{false, 3}, {false, 2}, {true, 3}, {true, 0},
                          {true, 1},  {true, 2},  {true, 3}, {true, 0}};
    int sounds = 0;
    for (const Step& s : steps) {
        s.next ? w.Hangar().NextTexture() : w.Hangar().PreviousTexture();
        SCOPED_TRACE(s.previewed);
        EXPECT_EQ(w.store.GetInt("TempTexturePlane(3)"), s.previewed);
        EXPECT_EQ(Worn(w, 3), Scheme(3, s.previewed));
        EXPECT_EQ(w.Played("paint"), ++sounds);
    }
    EXPECT_EQ(w.store.GetInt("TexturePlane(3)"), 0) << "a preview is not a choice";
    // The neighbour keeps its own scheme, which shows that the preview is kept per aircraft.
    EXPECT_EQ(Worn(w, 2), Scheme(2, 0));
    EXPECT_EQ(w.store.GetInt("TempTexturePlane(2)"), 0);
}

TEST(HangarPaint, AStoredPreviewOutsideTheSchemesStartsFromTheSchemeInUse) {
    MenuWorld w;
    OpenPainter(w, 0, 0);
    w.store.SetInt("TexturePlane(0)", 2);
    // Schemes run from 0 to 3, so 9 is no valid start. Going on from the scheme in use gives 2 + 1
    // = 3, whereas starting from 0 would give 1 and wrapping 9 + 1 would give 2.
    w.store.SetInt("TempTexturePlane(0)", 9);
    w.Hangar().NextTexture();
    EXPECT_EQ(w.store.GetInt("TempTexturePlane(0)"), 3);
    EXPECT_EQ(Worn(w, 0), Scheme(0, 3));
}

TEST(HangarPaint, BuyingTakesTenBucksAndLeavesTheSchemeOwnedButNotInUse) {
    struct Case {
        int bucks;
        bool bought;
    };
    // Ten is exactly the price and still buys, leaving 0; nine is one short and stays 9. Each case
    // gets a new world, so no purchase carries over.
    for (const Case c : {Case{25, true}, Case{10, true}, Case{5, false}, Case{9, false}}) {
        SCOPED_TRACE(c.bucks);
        MenuWorld w;
        OpenPainter(w, 0, c.bucks);
        w.Hangar().NextTexture();
        EXPECT_EQ(w.Shown("PaintBuyBucks"), c.bought) << "the working control or its twin";
        EXPECT_EQ(w.Shown("PaintImpossibleBuyBucks"), !c.bought);
        w.Hangar().BuyTexture();
        EXPECT_EQ(w.store.GetInt("Bucks"), c.bought ? c.bucks - 10 : c.bucks);
        EXPECT_EQ(w.store.GetInt("TextureBuyed_Plane(0)Texture(1)"), c.bought ? 1 : 0);
        EXPECT_EQ(w.store.GetInt("TexturePlane(0)"), 0);
        EXPECT_EQ(w.Played("buy"), c.bought ? 1 : 0);
        // Once owned the painter offers to use it instead of buying it.
        EXPECT_EQ(w.Shown("PaintSelect"), c.bought);
        EXPECT_EQ(w.Shown("PaintBuyPanel"), !c.bought);
    }
}

TEST(HangarPaint, ASchemeAlreadyOwnedIsNeverPaidForAgain) {
    MenuWorld w;
    // With 30 bucks every further purchase could be paid for, so the 20 left at the end show that
    // ownership, not lack of money, stopped the other two.
    OpenPainter(w, 0, 30);
    w.Hangar().NextTexture();
    w.Hangar().BuyTexture();
    w.Hangar().BuyTexture();
    w.Hangar().PreviousTexture();
    w.Hangar().BuyTexture();  // scheme 0, owned from the start
    EXPECT_EQ(w.store.GetInt("Bucks"), 20);
    EXPECT_EQ(w.Played("buy"), 1);
}

TEST(HangarPaint, OnlyAnOwnedSchemeGoesIntoUseAndStaysOnTheNextVisit) {
    MenuWorld w;
    OpenPainter(w, 4, 10);
    // One step back from scheme 0 wraps to scheme 3, which has not been bought yet.
    w.Hangar().PreviousTexture();
    w.Hangar().SelectTexture();
    EXPECT_EQ(w.store.GetInt("TexturePlane(4)"), 0) << "scheme 3 is not owned";
    w.Hangar().BuyTexture();
    w.Hangar().SelectTexture();
    EXPECT_EQ(w.store.GetInt("TexturePlane(4)"), 3);
    w.Revisit();
    // After the restart both the material and the preview follow the stored choice.
    EXPECT_EQ(Worn(w, 4), Scheme(4, 3));
    EXPECT_EQ(w.store.GetInt("TempTexturePlane(4)"), 3);
}

TEST(HangarPaint, RevertingShowsTheSchemeInUseAgainWithASoundOnlyWhenItChangedSomething) {
    MenuWorld w;
    OpenPainter(w, 0, 0);
    w.Hangar().RevertTexture();
    EXPECT_EQ(w.Played("paint"), 0) << "nothing to put back";
    EXPECT_EQ(w.store.GetInt("TempTexturePlane(0)"), 0);

    w.Hangar().NextTexture();
    w.Hangar().NextTexture();
    // The two previews made "paint" sounds of their own; clearing them leaves only the revert to
    // be counted.
    w.played.clear();
    w.Hangar().RevertTexture();
    EXPECT_EQ(w.Played("paint"), 1);
    EXPECT_EQ(Worn(w, 0), Scheme(0, 0));
    EXPECT_EQ(w.store.GetInt("TempTexturePlane(0)"), 0);
    EXPECT_EQ(w.Shown("PaintSelect"), true) << "the painter shows the scheme in use again";
}

TEST(HangarPaint, AnUnconfirmedPreviewIsSetBackAtTheNextMenuStart) {
    MenuWorld w;
    OpenPainter(w, 0, 0);
    w.Hangar().NextTexture();
    w.Revisit();
    EXPECT_EQ(w.store.GetInt("TempTexturePlane(0)"), 0);
    EXPECT_EQ(Worn(w, 0), Scheme(0, 0));
}

TEST(HangarPaint, ThePaintersControlsPreviewBuyUseAndRevert) {
    MenuWorld w;
    OpenPainter(w, 0, 10);
    // The 10 bucks pay for scheme 1 and PaintSelect puts it in use. PreviousPaint then previews
    // scheme 0, and PaintBack must return to 1, not keep that 0.
    ASSERT_TRUE(w.Tap("NextPaint"));
    ASSERT_TRUE(w.Tap("PaintBuyBucks"));
    ASSERT_TRUE(w.Tap("PaintSelect"));
    EXPECT_EQ(w.store.GetInt("TexturePlane(0)"), 1);
    ASSERT_TRUE(w.Tap("PreviousPaint"));
    ASSERT_TRUE(w.Tap("PaintBack"));
    EXPECT_EQ(w.Menu().CurrentState(), State::HangarMenu);
    EXPECT_EQ(w.store.GetInt("TempTexturePlane(0)"), 1) << "leaving drops the preview";
    EXPECT_EQ(Worn(w, 0), Scheme(0, 1));
}
