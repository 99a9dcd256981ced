#pragma once
// The first-run lesson, in the nets: five short steps, each one line of text, a picture and an
// ending the player reaches by doing it. (1) swipe up for a straight drive; (2) lift as the ball
// bounces on the marker, a PERFECT contact; (3) the off side and the leg side, a cover drive
// and a pull; (4) the shot types, a LOFTED and a GROUNDED shot met; (5) running, a run set off
// and turned back. A step failed five times shows the answer with the next ball at half speed
// (the field's clock slowed for that delivery), and moves on after it. Each step's end is logged
// `lesson_step` {step, name, passed}; the last one logs `lesson_done` and stores `lesson_done` in
// one save.
#include <array>
#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "hud/NetsSession.h"

class GameObject;
class Image;
class Text;

class NetsLesson : public Component {
public:
    static constexpr int kSteps = 5;
    static constexpr int kFailsBeforeAnswer = 5;
    static constexpr float kAnswerTimeScale = 0.5f;

    // What the step asks for, for a bot taking the lesson.
    struct Wish {
        bool active = false;
        float angle = 82;       // the swipe's direction, degrees
        int shotType = 1;       // BattingControl::SHOT_TYPE
        bool runAndTurnBack = false;
    };

    Handle<NetsSession> Nets;
    Handle<GameObject> FieldGround;  // its clock is slowed for the answer's ball
    Handle<BattingControl> Batting;
    GameObject* Panel = nullptr;
    Text* Title = nullptr;
    Text* Line = nullptr;
    Text* Tries = nullptr;
    GameObject* Arrow = nullptr;
    GameObject* SecondArrow = nullptr;
    GameObject* Marker = nullptr;

    int Step() const { return step; }  // 0-based; kSteps once done
    bool Done() const { return step >= kSteps; }
    bool Answering() const { return answering; }
    Wish CurrentWish() const;
    static const char* StepName(int step);

    // Judges the ball just played in the nets.
    void OnBall(const NetsSession::Ball& ball);
    // Before each ball: the answer's ball goes at half speed, every other at full.
    void OnReset();

protected:
    void Started() override;
    void FixedStep() override;

private:
    void ShowStep();
    void EndStep(bool passed);
    enum class Verdict { MISS, PROGRESS, PASSED };
    Verdict Judge(const NetsSession::Ball& ball);

    int step = 0;
    int fails = 0;
    bool answerDue = false;   // the next ball is the answer's
    bool answering = false;   // this ball is
    bool coverDone = false, pullDone = false, loftedDone = false, groundedDone = false;
    float flash = 0;
};

// The lesson's panel on the canvas object UI, over the nets' own, wired to NETS.
NetsLesson* BuildNetsLesson(GameObject* ui, NetsSession& nets, GamePlayController& gc, GameObject* fieldGround,
                            BattingControl* batting);
