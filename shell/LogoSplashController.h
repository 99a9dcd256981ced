#pragma once
// The logo splash: shows the logo for a while, runs the one-time legacy import, then hands over
// to the menu through the root state.
#include "core/Component.h"

class GameObject;
class Text;

class LogoSplashController : public Component {
public:
    float SplashTime = 2.0f;
    GameObject* LogoScreen = nullptr;
    Text* DebugPref = nullptr;

protected:
    void Started() override;

private:
    Sequence SplashSequence();
};
