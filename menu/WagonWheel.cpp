/*
 * Draws shots and wickets over a picture of the ground. Build() fixes the scale and the stumps'
 * place once, and Show() passes each mark through Place() to get from metres to drawing units.
 * Lines and crosses come from two pools that grow on demand and never shrink, so a showing reuses
 * what earlier ones made and hides the rest. The pools hang under layers made in Build(), so a
 * wheel must come from there before Show() is called.
 */
#include "menu/WagonWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/MenuPictures.h"
#include "core/GameObject.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

// The stats screen's colour key reads these constants too, so a change here keeps both in step.
const Color WagonWheel::kSingles{0.92f, 0.95f, 1.0f, 0.95f};
const Color WagonWheel::kFour{0.98f, 0.80f, 0.20f, 1};
const Color WagonWheel::kSix{1.0f, 0.36f, 0.78f, 1};
const Color WagonWheel::kWicket{1.0f, 0.22f, 0.18f, 1};

WagonWheel* WagonWheel::Build(GameObject* parent, const char* name, Vec2 pos, float width) {
    GameObject* o = ui::AddChild(parent, name, pos);
    auto* wheel = o->AddComponent<WagonWheel>();
    Image* ground = ui::Picture(o, "Ground", MenuPictures::kWheelGround, {0, 0});
    ground->raycastTarget = false;
    // The picture's rope runs along its edge: the whole picture is the ground inside it.
    ground->size = {width, width * kRopeY / kRopeX};
    // Without the picture, a plain green ground still sets off the lines.
    if (!ground->sprite) ground->color = {0.20f, 0.50f, 0.24f, 1};
    // Lines under the wickets' crosses, whichever is made first.
    wheel->lineLayer = ui::AddChild(o, "Lines", {0, 0});
    wheel->crossLayer = ui::AddChild(o, "Wickets", {0, 0});
    // The width spans both square ropes, 164 m: a wheel 328 wide has 2 units a metre.
    wheel->pixelsPerMetre = width / (2 * kRopeX);
    // The ground's centre lies behind the stumps, so they stand above the picture's middle, by 3.2
    // at that scale.
    wheel->stumps = {0, kCentreBehind * wheel->pixelsPerMetre};
    return wheel;
}

Image* WagonWheel::Line(int i) {
    // Fills the pool up to index i, so references by index stay valid whatever was made before.
    while (static_cast<int>(lines.size()) <= i) {
        Image* l = ui::AddImage(lineLayer, "Shot" + std::to_string(lines.size()), {0, 0}, {1, 2});
        l->raycastTarget = false;
        lines.push_back(l);
    }
    return lines[static_cast<size_t>(i)];
}

GameObject* WagonWheel::Cross(int i) {
    while (static_cast<int>(crosses.size()) <= i) {
        GameObject* c = ui::AddChild(crossLayer, "Wicket" + std::to_string(crosses.size()), {0, 0});
        for (float turn : {45.0f, -45.0f}) {
            Image* bar = ui::AddImage(c, turn > 0 ? "Bar1" : "Bar2", {0, 0}, {11, 3}, kWicket);
            bar->raycastTarget = false;
            bar->gameObject()->localRotation = turn;
        }
        crosses.push_back(c);
    }
    return crosses[static_cast<size_t>(i)];
}

void WagonWheel::Show(const std::vector<Mark>& marks) {
    linesShown = wicketsShown = 0;
    // Lines first, then the wickets' crosses over them.
    for (const Mark& m : marks) {
        // A wicket gets a cross and no line, even if it has runs; scoreless balls leave no trace.
        if (m.wicket || m.runs <= 0) continue;
        Image* l = Line(linesShown++);
        const Vec2 to = Place(m.x, m.y);
        const float dx = to.x - stumps.x, dy = to.y - stumps.y;
        // At 2 units a metre, a mark at (30, 40) gives dx 60, dy 80 and length 100. The floor of 1
        // keeps a mark on the stumps from having no length.
        const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
        // An image is placed by its centre, so the line goes midway between its ends and is turned
        // about that point; the factor below turns radians into degrees.
        l->gameObject()->localPosition = {(to.x + stumps.x) / 2, (to.y + stumps.y) / 2};
        l->gameObject()->localRotation = std::atan2(dy, dx) * 57.29578f;
        l->size = {length, m.runs >= 4 ? 2.5f : 1.6f};
        l->color = m.runs >= 6 ? kSix : m.runs == 4 ? kFour : kSingles;
        l->gameObject()->SetShown(true);
    }
    for (const Mark& m : marks) {
        if (!m.wicket) continue;
        GameObject* c = Cross(wicketsShown++);
        c->localPosition = Place(m.x, m.y);
        c->SetShown(true);
    }
    for (int i = linesShown; i < static_cast<int>(lines.size()); i++) lines[static_cast<size_t>(i)]->gameObject()->SetShown(false);
    for (int i = wicketsShown; i < static_cast<int>(crosses.size()); i++) crosses[static_cast<size_t>(i)]->SetShown(false);
}
