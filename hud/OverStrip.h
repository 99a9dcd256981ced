#pragma once
// The "this over" strip under the score: one token per ball of the over being bowled (a dot, 1,
// 2, 3, 4, 6 or W), coloured by its kind. A finished over stays up until the next ball is readied,
// then the strip is cleared for the new one. Its six tokens are made with the HUD; a ball only
// changes their texts and colours, so the match allocates nothing for it.
#include <array>

#include "core/Color.h"
#include "core/Component.h"
#include "core/Math.h"

class GameObject;
class Image;
class Text;

class OverStrip : public Component {
public:
    static constexpr int kBallsPerOver = 6;
    struct Token {
        GameObject* root = nullptr;
        Image* back = nullptr;
        Text* label = nullptr;
    };
    std::array<Token, kBallsPerOver> Tokens;

    // What a ball's token reads and its colour: RUNS scored, WICKET when it took one.
    static const char* TokenText(int runs, bool wicket);
    static Color TokenColour(int runs, bool wicket);

    // The tokens of the over the last ball belongs to (after a ball, or a ball taken back).
    void Refresh();
    // The next ball is being readied: a finished over makes way for the new one.
    void OnNextBall();
    int TokensShown() const { return shown; }

    // The strip under PARENT at POS (its left end).
    static OverStrip* Build(GameObject* parent, Vec2 pos);

protected:
    void Started() override { Refresh(); }

private:
    void ShowLast(int count);
    int shown = 0;
};
