#pragma once
// A small "loading" indicator: a spinning image and a text whose trailing dots cycle.
#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "ui/Widgets.h"

class LoadingRotator : public Component {
public:
    // Given from outside (Bind): they may go before the rotator does.
    Handle<Image> RotaeImage;
    Handle<Text> LoadingText;
    float interval = 0.3f;

    // Call after setting the scene references (it reads the base text, as on creation).
    void Bind(Image* image, Text* text);
    const std::string& Dots() const { return dots; }

protected:
    void Created() override;
    void FixedStep() override;

private:
    std::string baseText;
    std::string dots;
    float timer = 0;
};
