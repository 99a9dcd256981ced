#include "shell/LoadingRotator.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "ui/Widgets.h"

void LoadingRotator::Created() {
    Text* text = LoadingText.Get();
    baseText = text ? text->text : "";
    timer = interval;
    dots.clear();
}

void LoadingRotator::Bind(Image* image, Text* text) {
    RotaeImage = image;
    LoadingText = text;
    Created();
}

void LoadingRotator::FixedStep() {
    if (Image* image = RotaeImage.Get()) image->gameObject()->localRotation += 5.0f;
    timer -= Time::FixedDeltaTime();
    // A little slack: fifteen float steps of 0.02 s leave a crumb above zero out of 0.3 s.
    if (timer > 1e-5f) return;
    dots = dots.size() >= 3 ? "" : dots + ".";
    if (Text* text = LoadingText.Get()) text->text = baseText + dots;
    timer = interval;
}
