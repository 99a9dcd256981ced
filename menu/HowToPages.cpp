/*
 * Builds a help pop-up once, hidden, and then pages through it by showing one child of the card
 * and hiding the rest. The drawings are put together from small picture, block and label helpers,
 * and the swipe wheel asks the batting code which shot a direction plays, so it keeps no angles of
 * its own. Buttons and sideways drags both end in Next and Back. Those go through ShowPage, which
 * brings the current index, the counter, the captions and the log into step. Build does not choose
 * a page, so the pop-up has to be shown through Open.
 */
#include "menu/HowToPages.h"

#include <cmath>
#include <string>

#include "animation/PopupTransform.h"
#include "art/BattingPictures.h"
#include "art/HudPictures.h"
#include "art/MenuPictures.h"
#include "art/PowerUpPictures.h"
#include "art/RunningPictures.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "match/BallProps.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "menu/MenuParts.h"
#include "powerups/RewardGrant.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

using namespace MenuParts;

namespace {
constexpr float kPi = 3.14159265f;
constexpr Color kPitch{0.80f, 0.70f, 0.48f, 1};
constexpr Color kGrass{0.16f, 0.48f, 0.22f, 1};
// A swipe this far sideways (window pixels) turns the page.
constexpr float kPageSwipe = 60;

// The lines of a page's text, under its picture.
Text* Body(GameObject* page, const std::string& text, Vec2 pos, Vec2 size, float fontSize = 20) {
    Text* t = ui::Label(page, "Body", text, pos, size, fontSize, Color::White());
    return t;
}

// Pictures and blocks ignore the pointer, so a drag that starts on top of one can still reach the
// card's DragHandler. The image is returned for callers that go on to tint it or replace its even
// scale.
Image* Pic(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, float scale) {
    Image* img = ui::Picture(parent, name, sprite, pos);
    img->raycastTarget = false;
    img->gameObject()->localScale = {scale, scale};
    return img;
}

Image* Plain(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour) {
    Image* img = ui::AddImage(parent, name, pos, size, colour);
    img->raycastTarget = false;
    return img;
}

// A row of a list page: a picture at the left, a bold name and a line of what it does beside it.
void Row(GameObject* page, const std::string& name, const char* sprite, float spriteScale, float y,
         const std::string& title, const std::string& line) {
    // The icon and both labels hang from one child placed at y, so a row moves as a unit. The
    // labels share an x and a width, which lets left alignment line up the title with the text
    // under it.
    GameObject* row = ui::AddChild(page, name, {0, y});
    Pic(row, "Icon", sprite, {-170, 0}, spriteScale);
    Text* head = ui::Label(row, "Name", title, {50, 18}, {330, 30}, 22, kGoldText, true);
    head->align = Text::Align::Left;
    Text* body = ui::Label(row, "Effect", line, {50, -14}, {330, 40}, 18, Color::White());
    body->align = Text::Align::Left;
}

// The wheel of swipe directions: one arrow for each shot from the middle, its name at the tip,
// drawn from the shot the game picks for each direction.
void SwipeWheel(GameObject* page, Vec2 centre) {
    GameObject* wheel = ui::AddChild(page, "Wheel", centre);
    Image* disc = Pic(wheel, "Disc", HudPictures::kRing, {0, 0}, 2.3f);
    disc->color = {1, 1, 1, 0.25f};
    // Walk the circle a degree at a time and put one arrow in the middle of each run of degrees
    // that plays the same shot.
    const auto shotAt = [](int deg) { return BatsmanManager::ShotForSwipe(ShotType::GROUNDED, static_cast<float>(deg)); };
    // Degree 0 may fall inside a run, and starting there would split that shot into two arrows.
    // Stepping back finds the run's first degree, and the -359 limit ends the search if one shot
    // fills the whole circle.
    int start = 0;
    while (shotAt(start) == shotAt(start - 1) && start > -359) start--;  // begin where a run begins
    int runStart = start;
    for (int d = start + 1; d <= start + 360; d++) {
        // The final step, d = start + 360, closes the last run whatever shot is found there, so
        // even a circle with a single shot gets its arrow.
        if (d < start + 360 && shotAt(d) == shotAt(runStart)) continue;
        // d is already one past the run, hence the - 1. A run from -22 to 22 closes at d = 23 and
        // gives (-22 + 23 - 1) * 0.5 = 0. A run with an even number of degrees has its middle on a
        // half degree.
        const float mid = (runStart + d - 1) * 0.5f;
        const float a = mid * kPi / 180;
        const Vec2 dir{std::cos(a), std::sin(a)};
        // The id goes into object names, so its spaces become underscores, as in
        // Arrow_COVER_DRIVE. The label further down starts again from the readable name.
        std::string id = HowToPages::SwipeShotName(mid);
        for (char& ch : id)
            if (ch == ' ') ch = '_';
        Image* arrow = Pic(wheel, "Arrow_" + id, BattingPictures::kNormalArrow, dir * 66, 0.45f);
        // The same angle places and turns the arrow: radians for the cosine and sine above,
        // degrees here.
        arrow->gameObject()->localRotation = mid;
        arrow->color = kGoldText;
        // Two words go on two lines, so that neighbouring names stay apart.
        std::string name = HowToPages::SwipeShotName(mid);
        if (const size_t space = name.find(' '); space != std::string::npos) name[space] = '\n';
        // The names sit on an ellipse, 168 to the sides and 150 up and down, because a 120 by 44
        // label needs more room sideways.
        ui::Label(wheel, "Shot_" + id, name, {dir.x * 168, dir.y * 150}, {120, 44}, 17, Color::White(), true);
        runStart = d;
    }
    // The batsman's end of the wheel: where the finger starts.
    Image* finger = Pic(wheel, "Finger", HudPictures::kRing, {0, 0}, 0.16f);
    finger->color = Color::White();
}

// The marker and the lift: the pitch from behind the striker, the ball's path dropping onto the
// yellow marker with the white ring of its bounce, and on to the bat.
void BouncePicture(GameObject* page, Vec2 centre) {
    // Positions below are measured from this picture's centre. The marker's y of -20 comes back in
    // the end of the path, the dots after it and the PERFECT line, so moving the marker means
    // moving those and the ball too.
    GameObject* pic = ui::AddChild(page, "Bounce", centre);
    Plain(pic, "Grass", {0, 0}, {420, 250}, kGrass);
    Plain(pic, "Pitch", {0, 0}, {110, 250}, kPitch);
    Plain(pic, "Crease", {0, -90}, {150, 3}, Color::White());
    GameObject* stumps = BallProps::MakeStumps(pic, "Stumps", false);
    stumps->localPosition = {0, -120};
    GameObject* marker = BallProps::MakePitchMarker(pic, "Marker");
    marker->localPosition = {0, -20};
    marker->localScale = {1.6f, 1.6f};
    Image* ring = Pic(marker, "Ring", HudPictures::kRing, {0, 0}, 0.55f);
    // Replaces the even scale that Pic has just set, flattening the ring so that it seems to lie
    // on the pitch.
    ring->gameObject()->localScale = {0.55f, 0.2f};
    // The ball's way: down from the bowler's hand to the marker, then up off the pitch.
    for (int i = 0; i < 9; i++) {
        // t goes from 0 to 1 over nine dots. The first is at (8, 115), the middle one at (4,
        // 87.5), where the sine adds its full 40, and the last at (0, -20), on the marker. Alpha
        // rises from 0.55 to 0.95 on the way.
        const float t = i / 8.0f;
        Plain(pic, "Path" + std::to_string(i), {8 - 8 * t, 115 - 135 * t + 40 * std::sin(t * kPi)}, {6, 6},
              {1, 1, 1, 0.55f + 0.4f * t});
    }
    // Four dots go on from the marker towards the stumps. The squared term shortens the steps, so
    // they run from (-4, -35.25) to (-16, -72).
    for (int i = 1; i <= 4; i++)
        Plain(pic, "After" + std::to_string(i), {-4.0f * i, -20 - 16.0f * i + 3.0f * i * i / 4}, {6, 6},
              {1, 1, 1, 0.5f});
    GameObject* ball = BallProps::MakeBall(pic, "Ball");
    ball->localPosition = {0, -14};
    // The three moments of a lift, along the ball's way.
    Text* early = ui::Label(pic, "Early", "EARLY", {-140, 70}, {120, 26}, 19, {1, 0.6f, 0.5f, 1}, true);
    Text* perfect = ui::Label(pic, "Perfect", "PERFECT", {130, -20}, {140, 30}, 22, kGoldText, true);
    Text* late = ui::Label(pic, "Late", "LATE", {-140, -95}, {120, 26}, 19, {1, 0.6f, 0.5f, 1}, true);
    (void)early;
    (void)perfect;
    (void)late;
    Plain(pic, "PerfectLine", {70, -20}, {70, 3}, kGoldText);
}
}  // namespace

const char* HowToPages::SwipeShotName(float degrees) {
    // The names follow the order of the eight shot values that begin at NORMAL_COVER_DRIVE, so a
    // value five above it reads FLICK. A change to that order has to be made here as well.
    static constexpr const char* names[8] = {"COVER DRIVE", "OFF DRIVE", "STRAIGHT DRIVE", "ON DRIVE",
                                             "PULL",        "FLICK",     "SWEEP",          "SQUARE CUT"};
    const int id = BatsmanManager::ShotForSwipe(ShotType::GROUNDED, degrees) - BatsmanManager::NORMAL_COVER_DRIVE;
    // A shot outside the eight gives an empty string and not null, so callers can build a
    // std::string from the result.
    return id >= 0 && id < 8 ? names[id] : "";
}

HowToPages* HowToPages::Build(GameObject* screen) {
    GameObject* root = ui::AddChild(screen, "InfoBox", {0, 0});
    root->SetDrawLayer(DrawLayer::Popups);
    Image* dim = ui::AddImage(root, "Dim", {0, 0}, {540, 960}, {0, 0, 0, 0.62f});
    Image* cardImg = ui::Picture(root, "Card", PowerUpPictures::kInventoryCard, {0, 0});
    GameObject* card = cardImg->gameObject();
    ui::Label(card, "Title", "HOW TO PLAY", {0, 382}, {440, 50}, 30, Color::White(), true);
    auto* pop = root->AddComponent<PopupTransform>();
    pop->ContentPanel = card;
    pop->BgPatch = dim;
    // The handlers below capture self as a raw pointer. They hang from objects under the same root
    // that carries this component.
    auto* self = root->AddComponent<HowToPages>();
    // Swiping across the card turns the page.
    auto* drag = card->AddComponent<DragHandler>();
    drag->onBeginDrag = [self](Vec2 at) { self->OnDragBegin(at); };
    drag->onEndDrag = [self](Vec2 at) { self->OnDragEnd(at); };

    // The pages lie on the same spot of the card, one over another, until ShowPage picks one. The
    // index counts from 0 and the object name from 1, so pages[0] is Page1.
    auto page = [card](int i, const std::string& heading) {
        GameObject* p = ui::AddChild(card, "Page" + std::to_string(i + 1), {0, 0});
        ui::Label(p, "Heading", heading, {0, 322}, {440, 40}, 27, kGoldText, true);
        return p;
    };

    // 1. The swipe picks the shot.
    GameObject* p = self->pages[0] = page(0, "SWIPE TO PICK YOUR SHOT");
    SwipeWheel(p, {0, 100});
    Body(p, "Swipe before the ball lands: the direction picks the shot, the length its power "
            "(two fifths of the screen's width is full power). Up is straight back past the bowler, "
            "right is the off side, left the leg side.",
         {0, -210}, {430, 150});

    // 2. The marker and the lift.
    p = self->pages[1] = page(1, "LIFT AS IT BOUNCES");
    BouncePicture(p, {0, 150});
    Body(p, "The yellow marker shows where the ball will land. Keep your finger down after the swipe "
            "and lift it as the ball bounces on the marker (a white ring flashes): that is PERFECT. "
            "Lift well before and it is EARLY; as the ball reaches you, LATE. The spinner is slower: "
            "his ball bounces about 0.4 s later than the fast bowler's.",
         {0, -150}, {430, 220});

    // 3. The shot types.
    p = self->pages[2] = page(2, "SHOT TYPES");
    Row(p, "Lofted", BattingPictures::kShotLofted, 0.55f, 220, "LOFTED",
        "In the air over the field: sixes, but it can be caught.");
    Row(p, "Grounded", BattingPictures::kShotGrounded, 0.55f, 90, "GROUNDED",
        "Along the ground: safe from catches, fours at best.");
    Row(p, "Defensive", BattingPictures::kShotDefense, 0.55f, -40, "DEFENSIVE",
        "A block: keeps you in, seldom a run.");
    Body(p, "Tap the round button at the bottom right between balls to change the type: "
            "LOFTED, DEFENSIVE, GROUNDED, and round again.",
         {0, -190}, {430, 110});

    // 4. Running.
    p = self->pages[3] = page(3, "RUNNING");
    Pic(p, "Strip", RunningPictures::kRunStrip, {0, 230}, 1.0f);
    Row(p, "Run", RunningPictures::kTakeRun, 0.5f, 110, "RUN", "After a hit, tap it to run to the other end.");
    Row(p, "Back", RunningPictures::kCancelRun, 0.5f, -10, "TURN BACK", "Tap again to turn back to your crease.");
    Body(p, "The strip above the batsman shows you both between the ends. If a fielder hits the "
            "stumps before you make your ground, you are RUN OUT.",
         {0, -170}, {430, 130});

    // 5. The power-ups.
    p = self->pages[4] = page(4, "POWER-UPS");
    // Strength, accuracy and timing are listed by their gold ids, so those rows show the gold
    // effect; the text under the rows ranks silver and iron.
    const struct {
        PowerUpData::PW_ID id;
        const char* name;
        const char* title;
    } powerRows[] = {{PowerUpData::GOLD_STRENGTH, "Strength", "STRENGTH"},
                     {PowerUpData::GOLD_ACCURACY, "Accuracy", "ACCURACY"},
                     {PowerUpData::GOLD_TIMING, "Timing", "TIMING"},
                     {PowerUpData::SUPER_SHOT, "SuperShot", "SUPER SHOT"},
                     {PowerUpData::REVERSE_BALL, "Reverse", "BALL REVERSE"}};
    float y = 240;
    for (const auto& r : powerRows) {
        // The id is also the index into kIcons. The five rows land at 240, 148, 56, -36 and -128,
        // above the text at -240.
        Row(p, r.name, PowerUpPictures::kIcons[r.id], 0.7f, y, r.title, PowerUpReward::Effect(r.id));
        y -= 92;
    }
    Body(p, "Gold does most, then silver, then iron. Pick them on the match's first card; the super "
            "shot and the ball reverse wait on the next-ball panel.",
         {0, -240}, {430, 80}, 18);

    // 6. The chase.
    p = self->pages[5] = page(5, "THE CHASE");
    Pic(p, "Trophy", MenuPictures::kTrophy, {0, 200}, 0.9f);
    ui::Label(p, "Example", "Score 24 runs from 18 balls", {0, 90}, {430, 34}, 24, kGoldText, true);
    Body(p, "Every match is a chase: make the runs in the target before the balls or the wickets run "
            "out. Win, and the next chase is harder; lose, and it eases: the difficulty follows your "
            "last ten results. In a tournament your team plays the league; the top four go on to "
            "the play-offs and the final.",
         {0, -90}, {430, 260});
    // OnLearn is looked up at the tap, so it may be set after Build, and while it is empty the
    // button does nothing. The tap itself does not close the pop-up.
    WideButton(p, "BtnLearn", MenuPictures::kButtonGreen, "LEARN IN THE NETS", {0, -275}, [self] {
        if (self->OnLearn) self->OnLearn();
    }, 0.62f);

    // Paging.
    Image* back = WideButton(card, "BtnBack", MenuPictures::kButtonBlue, "BACK", {-140, -372}, [self] { self->Back(); },
                             0.56f);
    self->backButton = back->gameObject();
    Image* next = WideButton(card, "BtnNext", MenuPictures::kButtonGreen, "NEXT", {140, -372}, [self] { self->Next(); },
                             0.56f);
    // Kept because ShowPage rewrites the caption to DONE on the last page. Without a child of that
    // name the pointer is null and ShowPage skips it.
    self->nextCaption = next->gameObject()->Find("Caption") ? next->gameObject()->Find("Caption")->GetComponent<Text>()
                                                           : nullptr;
    self->counter = ui::Label(card, "PageCount", "", {0, -372}, {100, 30}, 20, kPaleText, true);
    Image* close = ui::Picture(card, "BtnClose", HudPictures::kLogoBadge, {200, 382});
    close->gameObject()->localScale = {0.62f, 0.62f};
    ui::Label(close->gameObject(), "Caption", "X", {0, 2}, {60, 50}, 36, Color::White(), true);
    OnTap(close, [self] { self->Close(); });
    root->SetShown(false);
    return self;
}

void HowToPages::Open() {
    gameObject()->SetShown(true);
    // Close leaves the index where it was, so a reopened pop-up is put back on its first page
    // here.
    ShowPage(0);
}

void HowToPages::Close() { gameObject()->SetShown(false); }

bool HowToPages::IsOpen() const { return gameObject()->IsShown(); }

void HowToPages::Next() {
    if (OnLastPage()) Close();
    else ShowPage(page + 1);
}

void HowToPages::Back() {
    if (page > 0) ShowPage(page - 1);
}

void HowToPages::ShowPage(int index) {
    // Stored first, because OnLastPage reads it for the caption below. The index is not clamped:
    // Open, Next and Back keep it between 0 and kPages - 1.
    page = index;
    for (int i = 0; i < kPages; i++)
        if (pages[i]) pages[i]->SetShown(i == index);
    if (counter) counter->text = std::to_string(index + 1) + " / " + std::to_string(kPages);
    if (backButton) backButton->SetShown(index > 0);
    if (nextCaption) nextCaption->text = OnLastPage() ? "DONE" : "NEXT";
    // Logged counting from 1, on each call, so going back to a page logs it again.
    EventLog::GetInstance().Emit("howto_page", {{"page", index + 1}, {"of", kPages}});
}

void HowToPages::OnDragEnd(Vec2 at) {
    const float dx = at.x - dragFrom.x;
    // Only the two ends of the drag are compared. From (300, 400) to (220, 450) dx is -80 and dy
    // is 50, so the page turns; 80 sideways with 90 up or down is taken as vertical and ignored.
    if (std::fabs(dx) < kPageSwipe || std::fabs(dx) < std::fabs(at.y - dragFrom.y)) return;
    // On the last page a leftward swipe closes the pop-up, just as the button does.
    if (dx < 0) Next();  // the next page comes in from the right
    else Back();
}
