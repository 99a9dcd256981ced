#pragma once
// The house ads' pictures: three full-page promotions of Run Chase Cricket (the league, the
// super shot, the quick challenge), the bottom banner, the rewarded video's broadcast view and
// its ball, and the ads' buttons. The texts are laid over them by the game. artgen writes them
// under OUT_DIR/Sprites/UI/Ads/.
#include <string>

namespace AdPictures {
bool DrawAll(const std::string& outDir);
}
