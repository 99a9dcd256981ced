/*
 * Checks the team table's lookups by id and by name, the logo slots, the kit materials on disk and
 * the kit setup made for the two sides of a match. Colours take an extra step: KitColorIndex turns
 * an id into an index, and that index, not the id, is the place in ColorList. The material cases
 * need Resources pointed at the source tree first, and the logos live in state that a registry
 * reset clears.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "game/TeamData.h"
#include "resources/Resources.h"

namespace {
// Text that does not parse is reported as a failure but does not stop the case, so c comes back in
// whatever state the parser left it.
Color Hex(const char* text) {
    Color c;
    EXPECT_TRUE(ParseHtmlColor(text, c)) << text;
    return c;
}

struct KitCase {
    TeamData::_TEAM_IDS team;
    const char* colour;
};
// The kit colour column of the team table, by id.
const KitCase kKits[] = {
    {TeamData::KKR, "#747693"},        {TeamData::MI, "#BEB3B1"},        {TeamData::CSK, "#CCC2C0"},
    {TeamData::RCB, "#C8B2AE"},        {TeamData::DD, "#649C56"},        {TeamData::KXIP, "#784DAA"},
    {TeamData::RR, "#5B254E"},         {TeamData::SRH, "#0C0D54"},       {TeamData::INDIA, "#747693"},
    {TeamData::AUSTRALIA, "#BEB3B1"},  {TeamData::PAKISTAN, "#CCC2C0"},  {TeamData::SOUTHAFRICA, "#C8B2AE"},
    {TeamData::SRILANKA, "#649C56"},   {TeamData::ENGLAND, "#784DAA"},   {TeamData::BANGLADESH, "#5B254E"},
    {TeamData::NEWZEALAND, "#0C0D54"}, {TeamData::NEPAL, "#649C56"}};
}  // namespace

class TeamDataTest : public ModelTest {};

TEST_F(TeamDataTest, KitColourOfEveryTeamGoesThroughTheColourOrder) {
    for (const auto& k : kKits) {
        SCOPED_TRACE(TeamData::EnumName(k.team));
        EXPECT_EQ(TeamData::GetKitColor(k.team), Hex(k.colour));
        EXPECT_EQ(TeamData::GetKitColor(k.team).a, 1.0f);
    }
    // Reading ColorList by id would give these two teams another team's colour.
    EXPECT_EQ(TeamData::KitColorIndex(TeamData::SOUTHAFRICA), 3);
    EXPECT_EQ(TeamData::KitColorIndex(TeamData::INDIA), 0);
    // Ids and indexes run in different orders: Nepal has id 16 and index 8, while SRH has id 7 and
    // index 16.
    EXPECT_EQ(TeamData::KitColorIndex(TeamData::NEPAL), 8);
    EXPECT_EQ(TeamData::KitColorIndex(TeamData::SRH), 16);
    EXPECT_NE(TeamData::GetKitColor(TeamData::INDIA), Hex(TeamData::ColorList[TeamData::INDIA].c_str()));
    EXPECT_NE(TeamData::GetKitColor(TeamData::NEPAL), Hex(TeamData::ColorList[TeamData::NEPAL].c_str()));
}

TEST_F(TeamDataTest, NamesFindTheirIdsAndNothingElseDoes) {
    EXPECT_EQ(TeamData::GetIdFromName("Srilanka"), TeamData::SRILANKA);
    EXPECT_EQ(TeamData::GetIdFromName("Qetta Gladiators"), TeamData::KKR);
    // Each full name must lead back to its own id, so no two teams can share a full name.
    for (int i = 0; i < TeamData::TOTAL; i++) EXPECT_EQ(TeamData::GetIdFromName(TeamData::TeamFullNameList[i]), i);
    // The match is exact: a change of letter case, a trailing space or newline, and the short name
    // all miss.
    for (const char* name : {"", "srilanka", "KKR", "Qetta Gladiators ", "Nepal\n"})
        EXPECT_EQ(TeamData::GetIdFromName(name), TeamData::NONE) << '"' << name << '"';
}

TEST_F(TeamDataTest, IdsOutsideTheCatalogueGiveEmptyResults) {
    auto logo = std::make_shared<Sprite>();
    // 17 is the first id past the table, just after Nepal at 16; the far values would reach well
    // outside it if an id were used as an index unchecked.
    for (int id : {-1, 17, 18, -1000, 1 << 30}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TeamData::EnumName(id), "");
        EXPECT_EQ(TeamData::FullName(id), "");
        EXPECT_EQ(TeamData::ShortName(id), "");
        EXPECT_EQ(TeamData::KitColorIndex(id), -1);
        EXPECT_EQ(TeamData::GetKitColor(id), Color{});
        EXPECT_EQ(TeamData::LoadKitMaterial(id), nullptr);
        TeamData::SetLogoRef(id, logo);
        EXPECT_EQ(TeamData::GetLogo(id), nullptr);
    }
    // None of the refused logos landed in a real team's slot.
    for (int i = 0; i < TeamData::TOTAL; i++) EXPECT_EQ(TeamData::GetLogo(i), nullptr);
}

TEST_F(TeamDataTest, LogosAreKeptPerTeamAndReplaced) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    EXPECT_EQ(TeamData::GetLogo(TeamData::RR), nullptr);
    TeamData::SetLogoRef(TeamData::RR, a);
    EXPECT_EQ(TeamData::GetLogo(TeamData::RR), a);
    EXPECT_EQ(TeamData::GetLogo(TeamData::RCB), nullptr);
    TeamData::SetLogoRef(TeamData::RR, b);
    EXPECT_EQ(TeamData::GetLogo(TeamData::RR), b);
    // The logo slots go with the registry, so a logo has to be set again after a reset.
    Registry::ResetAll();
    EXPECT_EQ(TeamData::GetLogo(TeamData::RR), nullptr);
}

TEST_F(TeamDataTest, EveryKitMaterialLoadsFromItsPath) {
    Resources::SetRoot(RC_SOURCE_RESOURCES);
    for (int i = 0; i < TeamData::TOTAL; i++) {
        SCOPED_TRACE(TeamData::TeamMaterialPathList[i]);
        auto m = TeamData::LoadKitMaterial(i);
        // Stops the case when a material is missing, since the lines below read through the
        // pointer.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->path, TeamData::TeamMaterialPathList[i]);
        EXPECT_EQ(m->shading, "kit");
        EXPECT_GT(m->shadow, 0.0f);
        EXPECT_LT(m->shadow, 1.0f);
        // Our files give every kit a trim of its own rather than the plain white default.
        EXPECT_NE(m->trim, Color::White());
    }
    EXPECT_EQ(TeamData::TeamMaterialPathList[TeamData::KXIP], "ShaderAndMaterials/TeamMaterials/KXIP");
    EXPECT_EQ(TeamData::TeamMaterialPathList[TeamData::SOUTHAFRICA], "ShaderAndMaterials/TeamMaterials/SouthAfrica");
}

TEST_F(TeamDataTest, EnteringAMatchFillsTheFourKitSlots) {
    Resources::SetRoot(RC_SOURCE_RESOURCES);
    EXPECT_EQ(TeamData::BattingTeamMaterial(), nullptr);
    EXPECT_EQ(TeamData::BattingTeamColor(), Color{});
    TeamData::LoadMatchKits(TeamData::KKR, TeamData::INDIA);
    ASSERT_NE(TeamData::BattingTeamMaterial(), nullptr);
    ASSERT_NE(TeamData::BowlingTeamMaterial(), nullptr);
    EXPECT_EQ(TeamData::BattingTeamMaterial()->path, "ShaderAndMaterials/TeamMaterials/KKR");
    EXPECT_EQ(TeamData::BowlingTeamMaterial()->path, "ShaderAndMaterials/TeamMaterials/India");
    EXPECT_EQ(TeamData::BattingTeamColor(), Hex("#747693"));
    // KKR and India share one kit colour, so the colours cannot show a swapped pair; the material
    // paths above do.
    EXPECT_EQ(TeamData::BowlingTeamColor(), Hex("#747693"));
    // The next match overwrites both; an unknown team leaves its slots empty.
    TeamData::LoadMatchKits(TeamData::NEPAL, TeamData::NONE);
    EXPECT_EQ(TeamData::BattingTeamMaterial()->path, "ShaderAndMaterials/TeamMaterials/Nepal");
    EXPECT_EQ(TeamData::BattingTeamColor(), Hex("#649C56"));
    EXPECT_EQ(TeamData::BowlingTeamMaterial(), nullptr);
    EXPECT_EQ(TeamData::BowlingTeamColor(), Color{});
}
