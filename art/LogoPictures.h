#pragma once
// The seventeen team logos: a badge in the team's own colours, with a shape and initials of its
// own, 160 x 160 on a clear ground. artgen writes them as Sprites/Logos/<short name>. The same
// table gives each team's kit trim, the colour its kit material carries.
#include <array>
#include <cstdint>
#include <string>

#include "art/Painter.h"

namespace LogoPictures {
inline constexpr int kSize = 160;

// The badge outlines; every team has a different one.
enum class Shape {
    Shield,         // a heater shield, flat top and a point below
    Dome,           // an arch with an onion-dome top
    Hexagon,
    Diamond,
    Triangle,       // pointing down
    Starburst,      // a twelve-pointed seal
    Roundel,
    Crown,          // a shield under a three-pointed crown
    Wheel,          // a roundel with a scalloped edge
    Star,           // a five-pointed star
    Oval,           // an upright oval crest
    Pennant,        // a flag pointing right
    Keystone,       // wider at the top, arched above
    Swallowtail,    // a banner with a notched foot
    Square,         // a rounded square
    Octagon,
    DoublePennant,  // two stacked triangles
};

struct TeamLook {
    const char* shortName;  // TeamData::TeamShortNameList, in team id order
    const char* initials;   // the letters on the badge
    Rgba face;              // the team's main colour
    Rgba accent;            // its second colour: the rim and the letters
    Rgba letters;           // the initials' colour
    Rgba kitTrim;           // what its kit material's "trim" is
    Shape shape;
    bool disc;              // a disc of the accent colour behind the initials
};

// In team id order (KKR ... NEPAL).
inline constexpr std::array<TeamLook, 17> kTeams = {{
    {"KKR", "QG", {81, 45, 134, 255}, {240, 196, 25, 255}, {240, 196, 25, 255}, {81, 45, 134, 255}, Shape::Shield, false},
    {"MI", "MS", {0, 150, 160, 255}, {245, 245, 240, 255}, {245, 245, 240, 255}, {0, 150, 160, 255}, Shape::Dome, false},
    {"CSK", "CR", {249, 205, 5, 255}, {27, 63, 139, 255}, {27, 63, 139, 255}, {27, 63, 139, 255}, Shape::Hexagon, false},
    {"RCB", "LQ", {200, 16, 46, 255}, {26, 26, 30, 255}, {26, 26, 30, 255}, {200, 16, 46, 255}, Shape::Diamond, false},
    {"DD", "DD", {22, 24, 30, 255}, {141, 198, 63, 255}, {141, 198, 63, 255}, {22, 24, 30, 255}, Shape::Triangle, false},
    {"KXIP", "PZ", {47, 164, 220, 255}, {255, 210, 63, 255}, {255, 210, 63, 255}, {47, 164, 220, 255}, Shape::Starburst, false},
    {"RR", "IU", {230, 0, 126, 255}, {22, 36, 92, 255}, {22, 36, 92, 255}, {230, 0, 126, 255}, Shape::Roundel, false},
    {"SRH", "KK", {242, 107, 29, 255}, {24, 24, 28, 255}, {24, 24, 28, 255}, {242, 107, 29, 255}, Shape::Crown, false},
    {"IND", "IND", {29, 95, 191, 255}, {255, 153, 51, 255}, {250, 250, 245, 255}, {255, 153, 51, 255}, Shape::Wheel, false},
    {"AUS", "AUS", {255, 205, 0, 255}, {0, 132, 61, 255}, {0, 132, 61, 255}, {255, 205, 0, 255}, Shape::Star, false},
    {"PAK", "PAK", {17, 154, 62, 255}, {250, 250, 245, 255}, {250, 250, 245, 255}, {17, 154, 62, 255}, Shape::Oval, false},
    {"SA", "SA", {0, 86, 63, 255}, {255, 184, 28, 255}, {255, 184, 28, 255}, {0, 86, 63, 255}, Shape::Pennant, false},
    {"SL", "SL", {13, 43, 107, 255}, {255, 190, 41, 255}, {255, 190, 41, 255}, {255, 190, 41, 255}, Shape::Keystone, false},
    {"ENG", "ENG", {244, 244, 244, 255}, {206, 17, 36, 255}, {206, 17, 36, 255}, {206, 17, 36, 255}, Shape::Swallowtail, false},
    {"BAN", "BAN", {0, 106, 78, 255}, {244, 42, 65, 255}, {250, 250, 245, 255}, {0, 106, 78, 255}, Shape::Square, true},
    {"NZ", "NZ", {17, 17, 20, 255}, {200, 204, 208, 255}, {200, 204, 208, 255}, {200, 204, 208, 255}, Shape::Octagon, false},
    {"NEPAL", "NEPAL", {220, 20, 60, 255}, {0, 56, 147, 255}, {0, 56, 147, 255}, {220, 20, 60, 255}, Shape::DoublePennant, false},
}};

// "Sprites/Logos/<short name>", the resource path of a team's logo.
std::string LogoPath(int team);
// The logo of team id TEAM (0 to 16), kSize x kSize.
Painter DrawLogo(int team);
// Writes all seventeen under OUT_DIR/Sprites/Logos/.
bool DrawAll(const std::string& outDir);
}  // namespace LogoPictures
