#pragma once
// What is drawn over what. Every drawn object sits in a layer, taken from the nearest object up
// its hierarchy that names one (Ground for a root that names none). The draw list, and so the
// topmost element a touch finds, orders by layer first and then by hierarchy (parents before
// children, siblings in order, the active scene before the objects kept across scenes).
// GameObject::SetDrawLayer names it.
#include <cstdint>

enum class DrawLayer : uint8_t {
    Ground,    // the field's grass, the pitch, the creases, the boundary; menu backgrounds
    Field,     // marks on the field: the landing marker, shadows, the stumps
    Figures,   // the cricketers
    Ball,      // the ball and what flies with it
    Effects,   // bursts, trails, floating texts over the play
    Hud,       // the score and the controls of a screen
    Popups,    // windows over a screen
    Overlays,  // what covers everything: ads, loading cards, fades
};
inline constexpr int kDrawLayerCount = 8;
