#pragma once
// The logo splash: shows the logo for a while, runs the one-time legacy import, then hands over
// to the menu through the root state.
#include "core/Color.h"
#include "core/Component.h"

class GameObject;
class Text;

class LogoSplashController : public Component {
public:
    float SplashTime = 2.0f;
    // The splash time for a player who has already looked at the game's name for SEEN seconds (a
    // web page's loading card): what is left of the whole splash (twice the default time), and
    // a second at least, so that the logo still shows.
    static float SplashTimeAfter(double seen);
    // Children of the controller's own object: they live as long as it does.
    GameObject* LogoScreen = nullptr;
    Text* DebugPref = nullptr;

protected:
    void Started() override;

private:
    Sequence SplashSequence();
};

// The night-blue behind the splash (and the window's colour while the game starts).
inline constexpr Color kSplashBackground{0.06f, 0.09f, 0.22f, 1};

// The splash screen under ROOT: the badge and the title on the night-blue of the stadium sky,
// and the controller on ROOT.
LogoSplashController* BuildLogoSplash(GameObject* root);
