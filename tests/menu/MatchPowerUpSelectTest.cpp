// The match's power-up picks: the tile rules, spending at match start, the HUD slots and CheckActive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include "MenuFixture.h"
#include "automation/EventLog.h"
#include "core/Log.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpData.h"
#include "powerups/PowerUpSelectElement.h"
#include "powerups/StoredKeys.h"
#include "prefs/PlayerPrefs.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

namespace {
// Name and number; formatted, as g++ 12 warns falsely (-Wrestrict) on "x" + std::to_string.
std::string Named(const char* name, int n) {
    // Sixty-four bytes hold the short prefixes used here plus the longest int; a longer name would
    // be cut by snprintf, not written past the end.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d", name, n);
    return buf;
}

using PW = PowerUpData::PW_ID;
// A row holds one grade and a column one kind, so GS, SS and IS exclude one another while GS and
// SA can be picked together. The ids also serve as indices into defaultPwCount and PW_Icons.
constexpr PW GS = PowerUpData::GOLD_STRENGTH, GA = PowerUpData::GOLD_ACCURACY, GT = PowerUpData::GOLD_TIMING;
constexpr PW SS = PowerUpData::SILVER_STRENGTH, SA = PowerUpData::SILVER_ACCURACY, ST = PowerUpData::SILVER_TIMING;
constexpr PW IS = PowerUpData::IRON_STRENGTH, IA = PowerUpData::IRON_ACCURACY, IT = PowerUpData::IRON_TIMING;
constexpr PW SUPER = PowerUpData::SUPER_SHOT, REV = PowerUpData::REVERSE_BALL;

// A test calls Build first, as select is null until then. The objects belong to the scene, so
// select and the tiles found through it must not be used after Fresh until Build has run again.
class PowerUpSelectTest : public MenuTest {
protected:
    // A list holding a tile of every power-up (the reverse ball's hidden, as a tile that is not
    // offered), SLOTS HUD slots, and icons of distinct sizes so a slot shows whose icon it has.
    void Build(int slots = 4) {
        // The tiles and slots are complete before Bind hands them to the selector.
        GameObject* root = scene().CreateObject("Hud");
        GameObject* content = root->CreateChild("PwScrollContent");
        for (int id = 0; id < PowerUpData::TOTAL_PW; id++) {
            GameObject* t = content->CreateChild(Named("Tile", id));
            auto* count = t->CreateChild("Count")->AddComponent<Text>();
            auto* tick = t->CreateChild("Tick")->AddComponent<Image>();
            // The loop number becomes the tile's id, so the ids are taken to run from 0 to
            // TOTAL_PW - 1 without a gap.
            t->AddComponent<PowerUpSelectElement>()->Bind(count, tick, static_cast<PW>(id));
            if (id == REV) t->SetShown(false);
        }
        std::vector<Image*> hud;
        for (int i = 0; i < slots; i++) hud.push_back(root->CreateChild(Named("Slot", i))->AddComponent<Image>());
        select = root->AddComponent<MatchPowerUpSelect>();
        select->Bind(content, hud);
        for (int id = 0; id < PowerUpData::TOTAL_PW; id++) {
            auto s = std::make_shared<Sprite>();
            // SlotIcon undoes this sum: id 3 gives a width of 13, and 13 - 10 is 3 again. The
            // height starts from another base, so mixing up the two sides would show.
            s->width = 10 + id;
            s->height = 20 + id;
            select->PW_Icons[id] = s;
        }
    }
    PowerUpSelectElement* Tile(PW id) const {
        // Gives null for an id without a tile. The tests use the result unchecked, which holds
        // because Build makes a tile for every id below TOTAL_PW.
        for (auto* e : select->PwElementList)
            if (e->PowerUpID == id) return e;
        return nullptr;
    }
    // Which icon slot I shows, or NONE while it is hidden.
    int SlotIcon(size_t i) const {
        Image* slot = select->PwHudSlots[i];
        if (!slot->gameObject()->IsShownSelf()) return PowerUpData::NONE;
        // The inverse of the width set in Build. A slot whose width was set to 8 by hand reads as
        // -2, which no icon from Build can give.
        return static_cast<int>(slot->size.x) - 10;
    }
    // Lets one test run a whole table of cases, with the inventory, the picks and the event log
    // starting anew for each row. Build has to follow.
    void Fresh() {
        TearDown();
        SetUp();
    }
    MatchPowerUpSelect* select = nullptr;
};

TEST_F(PowerUpSelectTest, CreationCollectsHiddenTilesHidesSlotsAndReadsCounts) {
    Build();
    // The sizes agree only if the hidden reverse ball tile is collected too; a search of shown
    // objects would come out one short.
    EXPECT_EQ(select->PwElementList.size(), static_cast<size_t>(PowerUpData::TOTAL_PW));
    EXPECT_TRUE(select->SelectedList.empty());
    for (size_t i = 0; i < select->PwHudSlots.size(); i++) EXPECT_EQ(SlotIcon(i), PowerUpData::NONE);
    for (int id = 0; id < PowerUpData::TOTAL_PW; id++) {
        auto* tile = Tile(static_cast<PW>(id));
        EXPECT_FALSE(tile->Selected());
        EXPECT_FALSE(tile->Tick->gameObject()->IsShownSelf());
        EXPECT_EQ(tile->CountText->text, Named("x", PowerUpData::defaultPwCount[id]));
    }
}

TEST_F(PowerUpSelectTest, ToggleShowsTickAndColoursCount) {
    Build();
    auto* tile = Tile(GA);
    // Called on the tile itself and not through OnPowerUpClick, so this looks at the tile's
    // display apart from the picking rules.
    tile->ToggleSelecton();
    EXPECT_TRUE(tile->Selected());
    EXPECT_TRUE(tile->Tick->gameObject()->IsShownSelf());
    // The channels are compared with each other, so the exact shade of green may change without
    // breaking the test.
    EXPECT_GT(tile->CountText->color.g, tile->CountText->color.r);
    EXPECT_GT(tile->CountText->color.g, tile->CountText->color.b);
    tile->ToggleSelecton();
    EXPECT_FALSE(tile->Tick->gameObject()->IsShownSelf());
    EXPECT_EQ(tile->CountText->color, Color::White());
    tile->SetElementData(12);
    EXPECT_EQ(tile->CountText->text, "x12");
}

TEST(PowerUpKinds, SameKindGradesFollowTheTable) {
    struct Row {
        PW picked;
        std::vector<PW> removed;
    };
    // Read a row as picked, then dropped: picking SS drops GS and IS but leaves SA alone. The
    // super shot, the reverse ball, NONE and the bare 11 must drop nothing.
    const Row rows[] = {{GS, {SS, IS}}, {GA, {SA, IA}}, {GT, {ST, IT}}, {SS, {GS, IS}}, {SA, {GA, IA}},
                        {ST, {GT, IT}}, {IS, {GS, SS}}, {IA, {GA, SA}}, {IT, {GT, ST}}, {SUPER, {}},
                        {REV, {}},      {PowerUpData::NONE, {}},        {static_cast<PW>(11), {}}};
    for (const Row& r : rows) {
        std::vector<PW> got;
        // NONE entries are filler in the result and are skipped. Both lists are then sorted, since
        // the order of the dropped grades is not part of the rule.
        for (PW id : MatchPowerUpSelect::SameKindGrades(r.picked))
            if (id != PowerUpData::NONE) got.push_back(id);
        std::sort(got.begin(), got.end());
        std::vector<PW> want = r.removed;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "picked " << static_cast<int>(r.picked);
    }
}

TEST_F(PowerUpSelectTest, PickingFollowsTheTileRules) {
    struct Case {
        const char* what;
        std::vector<PW> taps;
        std::vector<PW> active;  // in order
    };
    // A new pick goes to the end, and the grade it replaces leaves its place. For GS, ST, SS, GS
    // the list runs {GS}, {GS, ST}, {ST, SS}, {ST, GS}; the return to GS does not restore its
    // first position.
    const Case cases[] = {
        {"a later grade replaces the earlier one", {GS, IS}, {IS}},
        {"different kinds keep each other", {GT, SA}, {GT, SA}},
        {"a second tap unpicks", {GS, GS}, {}},
        {"replacing keeps the order of the rest", {SA, GT, IA}, {GT, IA}},
        {"back to a replaced grade", {GS, ST, SS, GS}, {ST, GS}},
        {"three kinds at once", {IT, GA, SS}, {IT, GA, SS}},
        {"super shot and reverse ball exclude nothing", {SUPER, GS, REV, IS}, {SUPER, REV, IS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Picks and the scene would otherwise carry over from the row before, and a repeated tap
        // would then unpick instead of pick.
        Fresh();
        Build();
        for (PW id : c.taps) select->OnPowerUpClick(id);
        EXPECT_EQ(select->SelectedList, c.active);
        for (int id = 0; id < PowerUpData::TOTAL_PW; id++) {
            // The list, the tile's flag and its tick are separate records of one pick. Checking
            // every tile also catches a replaced grade that left the list but kept its tick.
            bool want = std::find(c.active.begin(), c.active.end(), id) != c.active.end();
            auto* tile = Tile(static_cast<PW>(id));
            EXPECT_EQ(tile->Selected(), want) << "tile " << id;
            EXPECT_EQ(tile->Tick->gameObject()->IsShownSelf(), want) << "tick " << id;
        }
        // Picking spends nothing.
        for (int id = 0; id < PowerUpData::TOTAL_PW; id++)
            EXPECT_EQ(PowerUpData::GetInstance().GetPowerUpCount(static_cast<PW>(id)), PowerUpData::defaultPwCount[id]);
    }
}

TEST_F(PowerUpSelectTest, NoCountLeftCannotBePicked) {
    Build();
    PowerUpData::GetInstance().UsedPowerUp(GS);  // the one gold strength is gone
    // The rest proves something only while the default count is one. Should the table give more,
    // the test stops here.
    ASSERT_EQ(PowerUpData::GetInstance().GetPowerUpCount(GS), 0);
    select->OnPowerUpClick(SS);
    // The count must be checked before the other grades are dropped. In the other order SS would
    // be lost with nothing put in its place.
    select->OnPowerUpClick(GS);  // would have replaced the silver grade
    EXPECT_EQ(select->SelectedList, std::vector<PW>{SS});
    EXPECT_FALSE(Tile(GS)->Selected());
    EXPECT_TRUE(Tile(SS)->Selected());
    // Ids outside the table and ids without a tile change nothing either.
    select->OnPowerUpClick(PowerUpData::NONE);
    select->OnPowerUpClick(static_cast<PW>(42));
    EXPECT_EQ(select->SelectedList, std::vector<PW>{SS});
    // Of the four clicks just the one on SS was accepted, so refused clicks must not be logged as
    // picks.
    EXPECT_EQ(EventLog::GetInstance().Count("powerup_picked"), 1);
}

TEST_F(PowerUpSelectTest, MatchStartSpendsEachPickOnceAndFillsSlotsInPickOrder) {
    Build();
    // The two GT taps cancel out, and ST, GS and IA are of three different kinds, so none of them
    // replaces another.
    for (PW id : {GT, GT, ST, GS, IA}) select->OnPowerUpClick(id);  // GT picked and unpicked
    ASSERT_EQ(select->SelectedList, (std::vector<PW>{ST, GS, IA}));
    select->UpdatePowerUpUsed();
    auto& inv = PowerUpData::GetInstance();
    auto& prefs = PlayerPrefs::GetInstance();
    for (PW id : {ST, GS, IA}) {
        EXPECT_EQ(inv.GetPowerUpCount(id), PowerUpData::defaultPwCount[id] - 1);
        // The fallback of -1 tells a missing key from a stored zero. That matters for GS, whose
        // count goes from 1 to 0.
        EXPECT_EQ(prefs.GetInt(StoredKeys::PowerUpCountKey(id), -1), PowerUpData::defaultPwCount[id] - 1);
    }
    // GT was picked for a moment, but what counts is the set at match start, so its count is
    // untouched.
    EXPECT_EQ(inv.GetPowerUpCount(GT), PowerUpData::defaultPwCount[GT]);
    EXPECT_EQ(SlotIcon(0), ST);
    EXPECT_EQ(SlotIcon(1), GS);
    EXPECT_EQ(SlotIcon(2), IA);
    EXPECT_EQ(SlotIcon(3), PowerUpData::NONE);
    EXPECT_EQ(select->PwHudSlots[1]->size.y, 20 + GS);  // sized to its sprite
    EXPECT_EQ(EventLog::GetInstance().Count("powerup_spent"), 3);

    // A second start (a double tap) spends nothing more and shows no second row of icons.
    select->UpdatePowerUpUsed();
    for (PW id : {ST, GS, IA}) EXPECT_EQ(inv.GetPowerUpCount(id), PowerUpData::defaultPwCount[id] - 1);
    EXPECT_EQ(SlotIcon(3), PowerUpData::NONE);
    EXPECT_EQ(EventLog::GetInstance().Count("powerup_spent"), 3);
    // The set is fixed from the start of the match.
    select->OnPowerUpClick(GA);
    // GA is of the same kind as IA, so a click that still worked would have replaced IA; the list
    // below shows that it did not.
    EXPECT_FALSE(select->CheckActive(GA));
    EXPECT_EQ(select->SelectedList, (std::vector<PW>{ST, GS, IA}));
}

TEST_F(PowerUpSelectTest, EnableHudShowFillsFreeSlotsInArrayOrder) {
    struct Case {
        int slots;
        std::vector<int> preShown;  // slots already in use before the calls
        std::vector<PW> shown;
        std::vector<int> icons;  // per slot afterwards (-1 hidden, -2 in use from before)
    };
    // In the second row slots 0 and 2 are taken, so IA goes to slot 1 and GT to slot 3. In the
    // third the super shot finds both slots full: it gets no icon but still has to be active.
    const Case cases[] = {
        {4, {}, {GS, SUPER}, {GS, SUPER, -1, -1}},
        {4, {0, 2}, {IA, GT}, {-2, IA, -2, GT}},
        {2, {}, {GS, ST, SUPER}, {GS, ST}},
        {0, {}, {GS}, {}},
        {3, {}, {SUPER, SUPER}, {SUPER, -1, -1}},  // on twice: one icon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        Fresh();
        Build(c.slots);
        for (int s : c.preShown) {
            // A width below 10 marks the slot as used before the calls; an icon wrongly put over
            // it would change the width and be noticed.
            select->PwHudSlots[s]->size = {8, 8};
            select->PwHudSlots[s]->gameObject()->SetShown(true);
        }
        for (PW id : c.shown) select->EnableHudShow(id);
        for (size_t i = 0; i < c.icons.size(); i++) {
            int icon = SlotIcon(i);
            if (icon == 8 - 10) icon = -2;
            EXPECT_EQ(icon, c.icons[i]) << "slot " << i;
        }
        // Shown or not, every id is in the set once.
        for (PW id : c.shown) EXPECT_TRUE(select->CheckActive(id));
        std::vector<PW> unique = c.shown;
        // std::unique drops neighbouring repeats only, which is enough for {SUPER, SUPER}. A row
        // with a repeat further apart would need another way to build the expected list.
        unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
        EXPECT_EQ(select->SelectedList, unique);
    }
}

TEST_F(PowerUpSelectTest, SuperShotOffRemovesOnlyItsIcon) {
    Build(4);
    for (PW id : {GS, SA, IT}) select->OnPowerUpClick(id);
    select->UpdatePowerUpUsed();
    select->EnableHudShow(SUPER);
    EXPECT_EQ(SlotIcon(3), SUPER);
    EXPECT_TRUE(select->CheckActive(SUPER));
    // Slots 0 to 2 hold the match picks and slot 3 the super shot, so slot 3 must be the one that
    // empties.
    select->HudShowDisableLast();
    EXPECT_EQ(SlotIcon(3), PowerUpData::NONE);
    EXPECT_FALSE(select->CheckActive(SUPER));
    for (size_t i = 0; i < 3; i++) EXPECT_NE(SlotIcon(i), PowerUpData::NONE);
    // On again takes the freed slot; the match picks stay active throughout.
    select->EnableHudShow(SUPER);
    EXPECT_EQ(SlotIcon(3), SUPER);
    for (PW id : {GS, SA, IT}) EXPECT_TRUE(select->CheckActive(id));
}

TEST_F(PowerUpSelectTest, SuperShotWithoutAFreeSlotLeavesThePicksIconsAlone) {
    Build(3);
    for (PW id : {GS, SA, IT}) select->OnPowerUpClick(id);
    select->UpdatePowerUpUsed();
    select->EnableHudShow(SUPER);  // no slot left: no icon, still active
    EXPECT_TRUE(select->CheckActive(SUPER));
    // The super shot has no icon here. Hiding simply the last shown slot would take away IT's icon
    // although IT is still active.
    select->HudShowDisableLast();
    EXPECT_FALSE(select->CheckActive(SUPER));
    EXPECT_EQ(SlotIcon(0), GS);
    EXPECT_EQ(SlotIcon(1), SA);
    EXPECT_EQ(SlotIcon(2), IT);
    // Switched off when it was never on: nothing changes.
    select->HudShowDisableLast();
    EXPECT_EQ(SlotIcon(2), IT);
    EXPECT_EQ(select->SelectedList, (std::vector<PW>{GS, SA, IT}));
}

TEST_F(PowerUpSelectTest, CheckActiveAnswersForEveryId) {
    Build();
    select->OnPowerUpClick(GT);
    select->OnPowerUpClick(IS);
    select->OnPowerUpClick(ST);  // replaces GT
    select->UpdatePowerUpUsed();
    // The range goes one past the table at both ends, so NONE and TOTAL_PW must be answered with
    // false as well. GT is also false, since ST replaced it.
    for (int id = -1; id <= PowerUpData::TOTAL_PW; id++) {
        bool want = id == IS || id == ST;
        EXPECT_EQ(select->CheckActive(static_cast<PW>(id)), want) << id;
    }
}
}  // namespace
