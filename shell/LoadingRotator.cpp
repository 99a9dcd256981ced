#include "shell/LoadingRotator.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "ui/Widgets.h"

void LoadingRotator::Created() {
    baseText = LoadingText ? LoadingText->text : "";
    timer = interval;
    dots.clear();
}

void LoadingRotator::Bind(Image* image, Text* text) {
    RotaeImage = image;
    LoadingText = text;
    Created();
}

void LoadingRotator::FixedStep() {
    if (RotaeImage) RotaeImage->gameObject()->localRotation += 5.0f;
    timer -= Time::FixedDeltaTime();
    if (timer > 0) return;
    dots = dots.size() >= 3 ? "" : dots + ".";
    if (LoadingText) LoadingText->text = baseText + dots;
    timer = interval;
}
