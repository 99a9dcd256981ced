#pragma once
// HOW TO: a pop-up of pages that teach the game with its own pictures (the swipe directions, the
// marker and the lift, the shot types, running, the power-ups, the chase), stepped with NEXT and
// BACK or swiped sideways. Every page shown is logged as `howto_page` {page, of}.
#include <array>
#include <functional>

#include "core/Component.h"
#include "core/Math.h"

class GameObject;
class Image;
class Text;

class HowToPages : public Component {
public:
    static constexpr int kPages = 6;

    // The closed pop-up under SCREEN, named "InfoBox", with its pages.
    static HowToPages* Build(GameObject* screen);

    void Open();   // from the first page
    void Close();
    bool IsOpen() const;
    // NEXT on the last page closes the pop-up; BACK on the first does nothing.
    void Next();
    void Back();
    int Page() const { return page; }
    bool OnLastPage() const { return page == kPages - 1; }
    GameObject* Root() const { return gameObject(); }
    // The last page's LEARN IN THE NETS: the lesson, asked for.
    std::function<void()> OnLearn;

    // The shot a swipe at DEGREES plays (grounded and lofted shots share their directions), as the
    // swipe page writes it.
    static const char* SwipeShotName(float degrees);

private:
    void ShowPage(int index);
    void OnDragBegin(Vec2 at) { dragFrom = at; }
    void OnDragEnd(Vec2 at);

    std::array<GameObject*, kPages> pages{};
    Text* counter = nullptr;
    GameObject* backButton = nullptr;
    Text* nextCaption = nullptr;
    int page = 0;
    Vec2 dragFrom{};
};
