/*
 * Shows the balls of the current over as a row of coloured tokens. Build makes the tokens once,
 * hidden; after that ShowLast fills them from the tail of the Scorecard. Refresh works out how
 * many balls belong to the over from the challenge's ball count, and OnNextBall empties the row
 * when that count stands at a whole over.
 */
#include "hud/OverStrip.h"

#include <algorithm>
#include <string>

#include "art/HudPictures.h"
#include "core/GameObject.h"
#include "game/ChallengeManager.h"
#include "game/Scorecard.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace {
constexpr float kTokenSize = 22;
constexpr float kTokenStep = 24;
}  // namespace

const char* OverStrip::TokenText(int runs, bool wicket) {
    if (wicket) return "W";
    static const char* const kRuns[] = {"\u2022", "1", "2", "3", "4", "5", "6", "7"};
    // Runs outside 0 to 7, negative ones included, read "+" instead of indexing past the table.
    return runs >= 0 && runs <= 7 ? kRuns[runs] : "+";
}

Color OverStrip::TokenColour(int runs, bool wicket) {
    if (wicket) return {0.86f, 0.16f, 0.14f, 1};
    // The order matters: 6 and up is taken first, then exactly 4, so a 5 falls through to the blue
    // of 1 to 3.
    if (runs >= 6) return {0.86f, 0.22f, 0.66f, 1};
    if (runs == 4) return {0.96f, 0.70f, 0.10f, 1};
    if (runs > 0) return {0.18f, 0.42f, 0.86f, 1};
    return {0.30f, 0.34f, 0.42f, 1};
}

OverStrip* OverStrip::Build(GameObject* parent, Vec2 pos) {
    GameObject* o = ui::AddChild(parent, "OverStrip", pos);
    auto* strip = o->AddComponent<OverStrip>();
    // A dark pill behind the tokens keeps them readable over the grass and the crowd.
    Image* pill = ui::AddImage(o, "Back", {60, 0}, {186, 28}, {0.03f, 0.06f, 0.18f, 0.62f});
    pill->raycastTarget = false;
    ui::Label(o, "Caption", "OVER", {-15, 0}, {34, 20}, 10, {0.85f, 0.90f, 1.0f, 1}, true)->raycastTarget = false;
    for (int i = 0; i < kBallsPerOver; i++) {
        Token& t = strip->Tokens[static_cast<size_t>(i)];
        t.back = ui::Picture(o, "Ball" + std::to_string(i), HudPictures::kOverToken, {21.0f + kTokenStep * i, 0});
        t.back->raycastTarget = false;
        t.back->size = {kTokenSize, kTokenSize};
        t.root = t.back->gameObject();
        t.label = ui::Label(t.root, "Text", "", {0, 1}, {kTokenSize, kTokenSize}, 14, Color::White(), true);
        t.label->raycastTarget = false;
        t.root->SetShown(false);
    }
    return strip;
}

void OverStrip::Refresh() {
    const auto& card = Scorecard::GetInstance();
    const int innings = ChallengeManager::GetInstance().GetBallCount();
    // The last ball's place in its over (1 to 6); the over's earlier balls come before it.
    const int inOver = card.Count() > 0 && innings > 0 ? (innings - 1) % kBallsPerOver + 1 : 0;
    ShowLast(std::min(inOver, card.Count()));
}

void OverStrip::OnNextBall() {
    // A count of 0 also clears the row; 8 leaves it alone.
    if (ChallengeManager::GetInstance().GetBallCount() % kBallsPerOver == 0) ShowLast(0);
}

void OverStrip::ShowLast(int count) {
    const auto& card = Scorecard::GetInstance();
    shown = count;
    for (int i = 0; i < kBallsPerOver; i++) {
        Token& t = Tokens[static_cast<size_t>(i)];
        if (!t.root) continue;
        if (i >= count) {
            t.root->SetShown(false);
            continue;
        }
        // The count must not exceed the card's. With 8 balls on the card and a count of 2, tokens
        // 0 and 1 read entries 6 and 7, oldest first.
        const Scorecard::Ball& b = card.At(card.Count() - count + i);
        const bool wicket = b.wicket != Scorecard::NO_WICKET;
        if (t.label) t.label->text = TokenText(b.runs, wicket);
        if (t.back) t.back->color = TokenColour(b.runs, wicket);
        t.root->SetShown(true);
    }
}
