/*
 * Throws paper ribbons for a boundary and pulses two rings, both by showing and hiding objects
 * that are kept for reuse. Being shown is the mark of being in use: Burst takes hidden ribbons
 * from the pool, Launch shows them, and dropping below the floor hides them, which frees them
 * again. The rings take turns by the same mark.
 */
#include "hud/ParticleEffect.h"

#include <algorithm>
#include <array>

#include "art/HudPictures.h"
#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

namespace {
constexpr std::array<Color, 5> kRibbonColours = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1},
                                                 Color{1, 0.92f, 0.016f, 1}, Color{0, 1, 1, 1}};
constexpr float kFloorY = -500;
// Opacity steps of 0.05 do not land exactly on 0.5 and 0 in floats.
constexpr float kAlphaSlack = 1e-4f;
}  // namespace

void Ribbon::Created() {
    if (!RibbonImage) RibbonImage = gameObject()->GetComponent<Image>();
}

void Ribbon::Launch(Vec2 at) {
    gameObject()->localPosition = at;
    gameObject()->localRotation = 0;
    gameObject()->SetShown(true);
    auto& rnd = Random::GetInstance();
    Color c = kRibbonColours[rnd.Range(0, static_cast<int>(kRibbonColours.size()))];
    if (RibbonImage) RibbonImage->color = c;
    spdX = rnd.Range(-10.0f, 10.0f);
    spdY = rnd.Range(15.0f, 25.0f);
    spdR = rnd.Range(-3.0f, 3.0f);
    float s = rnd.Range(0.8f, 1.5f);
    gameObject()->localScale = {s, s};
    timer = 0;
}

// Pure decoration: it flies on while the match is paused.
void Ribbon::FixedStep() {
    timer += Time::FixedDeltaTime();
    GameObject* o = gameObject();
    o->localRotation += spdR;
    o->localPosition.x += spdX;
    // spdY stays as thrown and the pull is taken from it by the time in the air: thrown at 20, the
    // ribbon rises almost 20 units a step at first, stands still at 2 s and then falls faster and
    // faster.
    o->localPosition.y += spdY - GRAVITY * timer;
    spdX *= 0.999f;
    if (o->localPosition.y < kFloorY) o->SetShown(false);
}

void ParticleEffect::DefaultRibbon(GameObject& obj) {
    auto* img = obj.AddComponent<Image>();
    img->raycastTarget = false;
    auto* r = obj.AddComponent<Ribbon>();
    (void)r;
}

std::vector<std::shared_ptr<const Sprite>> ParticleEffect::DefaultRibbonSprites() {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (const char* path : HudPictures::kRibbons)
        if (auto s = Resources::LoadSprite(path)) out.push_back(s);
    return out;
}

void ParticleEffect::Started() {
    // Enough for a six (both corners) before the match needs one, made hidden.
    while (static_cast<int>(pool.size()) < 2 * ParticlaCount) MakeRibbon();
}

Ribbon* ParticleEffect::FreeRibbon() {
    for (const Handle<Ribbon>& h : pool)
        if (Ribbon* r = h.Get(); r && !r->Flying()) return r;
    return MakeRibbon();
}

Ribbon* ParticleEffect::MakeRibbon() {
    const GameObject::Template& tmpl = PF_Ribbon ? PF_Ribbon : GameObject::Template(&ParticleEffect::DefaultRibbon);
    GameObject* o = gameObject()->Instantiate(
        [&](GameObject& obj) {
            // Hidden before the template fills it, so a ribbon made ahead of time counts as free
            // and stays out of sight until Launch places it.
            obj.SetShown(false);
            tmpl(obj);
        },
        "Ribbon");
    Ribbon* r = o->GetComponent<Ribbon>();
    if (!r) {
        Log::Warn("celebration: the ribbon template makes no Ribbon; a plain one is used");
        r = o->AddComponent<Ribbon>();
    }
    pool.push_back(r);
    return r;
}

void ParticleEffect::Burst(Vec2 at) {
    auto& rnd = Random::GetInstance();
    for (int i = 0; i < ParticlaCount; i++) {
        Ribbon* r = FreeRibbon();
        // Launch has to come before the next FreeRibbon call: it shows the ribbon, and one left
        // hidden would be handed out again within the same burst.
        r->Launch(at);
        if (!RibbonSprtes.empty()) {
            auto& pic = RibbonSprtes[rnd.Range(0, static_cast<int>(RibbonSprtes.size()))];
            if (r->RibbonImage) r->RibbonImage->SetSprite(pic, true);
        }
    }
}

void ParticleEffect::StartEfect(bool isDouble) {
    Burst(isDouble ? Vec2{-270, -480} : Vec2{0, -480});
    if (isDouble && ParticlaCount > 0) Burst({270, -480});
    // With 24 ribbons a point, a double burst reports 48. A negative count throws nothing, since
    // the loop in Burst does not run, and is reported as 0.
    const int ribbons = (isDouble ? 2 : 1) * std::max(0, ParticlaCount);
    EventLog::GetInstance().Emit("celebration", {{"isDouble", isDouble}, {"ribbons", ribbons}});
}

void BorderEmitter::Created() {
    finalScale = {MaxScale, MaxScale};
    fadeSpeed = 0.05f;
}

void BorderEmitter::Enabled() {
    // The scene may set MaxScale after the component is made.
    finalScale = {MaxScale, MaxScale};
    if (R1) R1->gameObject()->localScale = {1, 1};
    if (R2) {
        R2->gameObject()->localScale = {1, 1};
        R2->gameObject()->SetShown(false);
    }
}

void BorderEmitter::Pulse(Image* ring, Image* other, float factor) {
    if (!ring || !ring->gameObject()->IsShownSelf()) return;
    GameObject* o = ring->gameObject();
    o->localScale = Vec2::Lerp(o->localScale, finalScale, factor);
    ring->color.a -= fadeSpeed;
    // With a fade of 0.05, a ring at opacity 1 starts the other on its 10th pulse and is hidden on
    // its 20th. The test stays true below one half, so while the other ring is still fading out
    // the handover waits until that one is hidden.
    if (ring->color.a <= 0.5f + kAlphaSlack && other && !other->gameObject()->IsShownSelf()) {
        other->gameObject()->localScale = {1, 1};
        other->color.a = 1;
        other->gameObject()->SetShown(true);
    }
    if (ring->color.a <= kAlphaSlack) o->SetShown(false);
}

void BorderEmitter::Frame() {
    Pulse(R1, R2, 0.03f);
    Pulse(R2, R1, 0.3f);
}
