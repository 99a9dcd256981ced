#pragma once
// The first-run lesson's offer on the home screen: "New to batting?" with LEARN IN THE NETS and
// LATER, on a card over the game's badge that leaves every home button free. It is made on a
// start with no `lesson_done` stored, once a run, until LATER has put it off twice (each LATER
// is stored in one save); `lesson_offered` {offer} says so in the log.
#include <functional>

#include "core/Component.h"

class GameObject;

class LessonOffer : public Component {
public:
    static constexpr int kOffers = 2;

    // The closed card under the home screen; LEARN calls LEARN.
    static LessonOffer* Build(GameObject* homeScreen, std::function<void()> learn);

    bool IsOpen() const;
    void Learn();
    void Later();
    // Whether the store still asks for the offer (no lesson done, not put off twice).
    static bool Due();
    // The home screen is up: the offer opens if it is due and not yet made this run.
    void OfferIfDue();

private:
    std::function<void()> learn;
};
