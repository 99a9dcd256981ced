#pragma once
// A small "loading" indicator: a spinning image and a text whose trailing dots cycle.
#include <string>

#include "core/Component.h"

class Image;
class Text;

class LoadingRotator : public Component {
public:
    Image* RotaeImage = nullptr;
    Text* LoadingText = nullptr;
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
