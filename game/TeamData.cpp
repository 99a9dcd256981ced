/*
 * Looks up the names, kit colour, kit material and logo of a team by its id. The id is checked
 * before it indexes a table, and an unknown one gives an empty, null, default or -1 result.
 * LoadMatchKits fills the batting and bowling state that the four accessors expose, so it has to
 * run before they are read for a match. Logos are held per team and come from SetLogoRef.
 */
#include "game/TeamData.h"

#include <cctype>

#include "core/Log.h"
#include "core/Registry.h"
#include "resources/Resources.h"

namespace {
// Indexed by team id, so the order matters; KitColorIndex also compares against these upper-case
// spellings.
constexpr std::array<std::string_view, TeamData::TOTAL> kEnumNames = {
    "KKR",   "MI",        "CSK",      "RCB",         "DD",       "KXIP",    "RR",         "SRH",       "INDIA",
    "AUSTRALIA", "PAKISTAN", "SOUTHAFRICA", "SRILANKA", "ENGLAND", "BANGLADESH", "NEWZEALAND", "NEPAL"};

// What changes at run time sits in the registry, so a test reset clears it like any instance.
struct TeamDataState {
    std::shared_ptr<const Material> battingMaterial;
    std::shared_ptr<const Material> bowlingMaterial;
    Color battingColor;
    Color bowlingColor;
    std::array<std::shared_ptr<const Sprite>, TeamData::TOTAL> LogoRefList;
};
TeamDataState& State() { return Registry::Get<TeamDataState>(); }

bool CheckTeam(int team, const char* what) {
    if (TeamData::IsValidTeam(team)) return true;
    Log::Debug(std::string("teams: ") + what + " asked for unknown team id " + std::to_string(team));
    return false;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    // The cast matters because std::toupper is undefined for a negative char other than EOF.
    for (auto& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}
}  // namespace

std::shared_ptr<const Material>& TeamData::BattingTeamMaterial() { return State().battingMaterial; }
std::shared_ptr<const Material>& TeamData::BowlingTeamMaterial() { return State().bowlingMaterial; }
Color& TeamData::BattingTeamColor() { return State().battingColor; }
Color& TeamData::BowlingTeamColor() { return State().bowlingColor; }

// Unlike the other name lookups, this one does not log an unknown id.
std::string_view TeamData::EnumName(int team) { return IsValidTeam(team) ? kEnumNames[team] : std::string_view(); }

const std::string& TeamData::FullName(int team) {
    // The function returns a reference, so the empty string must outlive the call.
    static const std::string empty;
    return CheckTeam(team, "FullName") ? TeamFullNameList[team] : empty;
}

const std::string& TeamData::ShortName(int team) {
    static const std::string empty;
    return CheckTeam(team, "ShortName") ? TeamShortNameList[team] : empty;
}

// The match is exact, including case, and the first equal full name wins.
TeamData::_TEAM_IDS TeamData::GetIdFromName(std::string_view name) {
    for (int i = 0; i < TOTAL; i++)
        if (TeamFullNameList[i] == name) return static_cast<_TEAM_IDS>(i);
    Log::Debug("teams: no team is named '" + std::string(name) + "'");
    return NONE;
}

// Finds the colour by name, so the colour list need not follow the order of the ids: an entry "Mi"
// becomes "MI" and matches team 1. The result indexes ColorList and is not a team id.
int TeamData::KitColorIndex(int team) {
    if (!CheckTeam(team, "KitColorIndex")) return -1;
    for (size_t i = 0; i < TeamFullNameListColor.size() && i < ColorList.size(); i++)
        if (Upper(TeamFullNameListColor[i]) == kEnumNames[team]) return static_cast<int>(i);
    Log::Debug("teams: no kit colour for " + std::string(kEnumNames[team]));
    return -1;
}

Color TeamData::GetKitColor(int team) {
    Color c;
    int i = KitColorIndex(team);
    // A team with no colour entry gets a default-constructed Color, which the caller cannot tell
    // from a real one.
    if (i < 0) return c;
    if (!ParseHtmlColor(ColorList[i], c)) Log::Debug("teams: kit colour '" + ColorList[i] + "' is not a colour");
    return c;
}

std::shared_ptr<const Material> TeamData::LoadKitMaterial(int team) {
    if (!CheckTeam(team, "LoadKitMaterial")) return nullptr;
    return Resources::LoadMaterial(TeamMaterialPathList[team]);
}

// Replaces all four values, so nothing of the previous match remains: an unknown id leaves a null
// material and a default colour.
void TeamData::LoadMatchKits(int battingTeam, int bowlingTeam) {
    auto& s = State();
    s.battingMaterial = LoadKitMaterial(battingTeam);
    s.bowlingMaterial = LoadKitMaterial(bowlingTeam);
    s.battingColor = GetKitColor(battingTeam);
    s.bowlingColor = GetKitColor(bowlingTeam);
}

void TeamData::SetLogoRef(int team, std::shared_ptr<const Sprite> logo) {
    if (CheckTeam(team, "SetLogoRef")) State().LogoRefList[team] = std::move(logo);
}

// Null means an unknown id or a logo not set yet; only the first is logged.
std::shared_ptr<const Sprite> TeamData::GetLogo(int team) {
    return CheckTeam(team, "GetLogo") ? State().LogoRefList[team] : nullptr;
}
