#pragma once
// The power-up pictures: the eleven icons (indexed like PowerUpData::PW_ID), the tile frame of the
// pre-match list, its tick mark, the HUD slot plate and the match intro card's background.
// Paths are under the resources root; artgen writes them under OUT_DIR/Sprites/UI/PowerUps/.
#include <array>
#include <string>

namespace PowerUpPictures {
inline constexpr std::array<const char*, 11> kIcons = {
    "Sprites/UI/PowerUps/GoldStrength",   "Sprites/UI/PowerUps/GoldAccuracy",   "Sprites/UI/PowerUps/GoldTiming",
    "Sprites/UI/PowerUps/SilverStrength", "Sprites/UI/PowerUps/SilverAccuracy", "Sprites/UI/PowerUps/SilverTiming",
    "Sprites/UI/PowerUps/IronStrength",   "Sprites/UI/PowerUps/IronAccuracy",   "Sprites/UI/PowerUps/IronTiming",
    "Sprites/UI/PowerUps/SuperShot",      "Sprites/UI/PowerUps/ReverseBall"};
inline constexpr const char* kTileFrame = "Sprites/UI/PowerUps/TileFrame";
inline constexpr const char* kTick = "Sprites/UI/PowerUps/Tick";
inline constexpr const char* kIntroCard = "Sprites/UI/PowerUps/IntroCard";
// A white round badge, tinted with a team's kit colour where the team has no logo.
inline constexpr const char* kTeamBadge = "Sprites/UI/PowerUps/TeamBadge";

// The menu's reward screens: the cards of the inventory, the offer and the reward panels, one
// inventory row's plate, the light burst behind an earned power-up, the round opener buttons
// (a rewarded video, the inventory) and the rows' small add-more and watch buttons.
inline constexpr const char* kInventoryCard = "Sprites/UI/PowerUps/InventoryCard";
inline constexpr const char* kOfferCard = "Sprites/UI/PowerUps/OfferCard";
inline constexpr const char* kRowPlate = "Sprites/UI/PowerUps/RowPlate";
inline constexpr const char* kRewardBurst = "Sprites/UI/PowerUps/RewardBurst";
inline constexpr const char* kVideoOpener = "Sprites/UI/PowerUps/VideoOpener";
inline constexpr const char* kInventoryOpener = "Sprites/UI/PowerUps/InventoryOpener";
inline constexpr const char* kAddMore = "Sprites/UI/PowerUps/AddMore";
inline constexpr const char* kWatchButton = "Sprites/UI/PowerUps/WatchButton";
inline constexpr int kInventoryW = 500, kInventoryH = 860;
inline constexpr int kOfferW = 460, kOfferH = 520;
inline constexpr int kRowW = 470, kRowH = 60;
inline constexpr int kBurstSize = 280;
inline constexpr int kOpenerSize = 112;
inline constexpr int kAddMoreSize = 52;
inline constexpr int kWatchW = 140, kWatchH = 50;

// Icons are square, this many pixels a side; the tile frame is kTileW x kTileH, the card kIntroW x kIntroH.
inline constexpr int kIconSize = 96;
inline constexpr int kTileW = 124;
inline constexpr int kTileH = 124;
inline constexpr int kIntroW = 500;
inline constexpr int kIntroH = 920;

bool DrawIcons(const std::string& outDir);
bool DrawTileFrame(const std::string& outDir);
bool DrawIntroCard(const std::string& outDir);
bool DrawTeamBadge(const std::string& outDir);
bool DrawRewardScreens(const std::string& outDir);
// All of the above.
bool DrawAll(const std::string& outDir);
}  // namespace PowerUpPictures
