#pragma once
// Put on a button or tab; its click event calls one of these to make the click sound.
#include "core/Component.h"

class ButtonSound : public Component {
public:
    void OnButtonClick();
    void OnTabClick();
};
