#pragma once
// The catalogue of the seventeen teams: names, kit colours and materials, strengths and logos,
// plus the kits of the two teams of the match about to be played.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"

struct Material;
struct Sprite;

class TeamData {
public:
    enum _TEAM_IDS : int32_t {
        NONE = -1,
        KKR = 0,
        MI,
        CSK,
        RCB,
        DD,
        KXIP,
        RR,
        SRH,
        INDIA,
        AUSTRALIA,
        PAKISTAN,
        SOUTHAFRICA,
        SRILANKA,
        ENGLAND,
        BANGLADESH,
        NEWZEALAND,
        NEPAL,
        TOTAL
    };

    TeamData() = delete;

    static inline const std::array<std::string, TOTAL> TeamFullNameList = {
        "Qetta Gladiators", "Muttan Sultans", "Chennai Rockers", "Lal Qalandars", "Deadly Delhi", "Pethawar Zalmi",
        "Iamabad United",   "Kalachi Kings",  "India",           "Australia",     "Pakistan",     "SouthAfrica",
        "Srilanka",         "England",        "Bangladesh",      "Newzealand",    "Nepal"};

    // Also the team part of the tournament's stored keys: never change them.
    static inline const std::array<std::string, TOTAL> TeamShortNameList = {
        "KKR", "MI", "CSK", "RCB", "DD", "KXIP", "RR", "SRH", "IND", "AUS", "PAK", "SA", "SL", "ENG", "BAN", "NZ", "NEPAL"};

    // Kit colours in the colour order of TeamFullNameListColor, not in id order.
    static inline const std::vector<std::string> ColorList = {
        "#747693", "#BEB3B1", "#CCC2C0", "#C8B2AE", "#649C56", "#784DAA", "#5B254E", "#0C0D54", "#649C56",
        "#747693", "#BEB3B1", "#CCC2C0", "#C8B2AE", "#649C56", "#784DAA", "#5B254E", "#0C0D54"};

    static inline const std::array<std::string, TOTAL> TeamFullNameListColor = {
        "India", "Australia", "Pakistan", "SouthAfrica", "Srilanka", "England", "Bangladesh", "Newzealand", "Nepal",
        "KKR",   "MI",        "CSK",      "RCB",         "DD",       "KXIP",    "RR",         "SRH"};

    // Row = team id; column 0 batting, column 1 bowling, 0 to 100. Shown as bars only.
    static constexpr float TeamStrengthList[TOTAL][2] = {
        {81, 91}, {85, 83}, {92, 84}, {96, 86}, {84, 85}, {78, 82}, {82, 80}, {84, 88}, {20, 20},
        {90, 80}, {88, 84}, {80, 82}, {86, 90}, {85, 85}, {86, 82}, {78, 80}, {82, 92}};

    static inline const std::array<std::string, TOTAL> TeamMaterialPathList = {
        "ShaderAndMaterials/TeamMaterials/KKR",        "ShaderAndMaterials/TeamMaterials/MI",
        "ShaderAndMaterials/TeamMaterials/CSK",        "ShaderAndMaterials/TeamMaterials/RCB",
        "ShaderAndMaterials/TeamMaterials/DD",         "ShaderAndMaterials/TeamMaterials/KXIP",
        "ShaderAndMaterials/TeamMaterials/RR",         "ShaderAndMaterials/TeamMaterials/SRH",
        "ShaderAndMaterials/TeamMaterials/India",      "ShaderAndMaterials/TeamMaterials/Australia",
        "ShaderAndMaterials/TeamMaterials/Pakistan",   "ShaderAndMaterials/TeamMaterials/SouthAfrica",
        "ShaderAndMaterials/TeamMaterials/Srilanka",   "ShaderAndMaterials/TeamMaterials/England",
        "ShaderAndMaterials/TeamMaterials/Bangladesh", "ShaderAndMaterials/TeamMaterials/Newzealand",
        "ShaderAndMaterials/TeamMaterials/Nepal"};

    // The kits of the match being entered. They live in the registry (reset with it) and keep the
    // last match's values until the next match is entered; empty / all zero before the first.
    static std::shared_ptr<const Material>& BattingTeamMaterial();
    static std::shared_ptr<const Material>& BowlingTeamMaterial();
    static Color& BattingTeamColor();
    static Color& BowlingTeamColor();

    static bool IsValidTeam(int team) { return team >= 0 && team < TOTAL; }
    // The enumerator's name as written ("SOUTHAFRICA"), or "" for an id outside 0..16.
    static std::string_view EnumName(int team);
    // Safe table reads: "" for an id outside 0..16 (with a debug line).
    static const std::string& FullName(int team);
    static const std::string& ShortName(int team);

    // The id whose full name is `name`; NONE (and a debug line) when no team has it.
    static _TEAM_IDS GetIdFromName(std::string_view name);

    // Index into TeamFullNameListColor / ColorList of the team's kit colour, or -1.
    static int KitColorIndex(int team);
    // The team's kit colour through the colour-order lists; all zero for an unknown team.
    static Color GetKitColor(int team);
    // The team's kit material from its TeamMaterialPathList path; empty if missing or unknown.
    static std::shared_ptr<const Material> LoadKitMaterial(int team);
    // Fills the four match slots for the two teams (what entering a match needs).
    static void LoadMatchKits(int battingTeam, int bowlingTeam);

    static void SetLogoRef(int team, std::shared_ptr<const Sprite> logo);
    // The registered logo, or empty when no selection panel has registered one.
    static std::shared_ptr<const Sprite> GetLogo(int team);
};
