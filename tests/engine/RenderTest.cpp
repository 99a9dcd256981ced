// The frame limiter, sprites that are decoded only when drawn, and what the renderer leaves out.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "CaseTempDir.h"
#include "EngineFixture.h"
#include "core/GameObject.h"
#include "platform/Backend.h"
#include "render/Renderer.h"
#include "resources/Resources.h"
#include "ui/Canvas.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace fs = std::filesystem;

struct PacerCase {
    const char* name;
    double hz;
    std::vector<double> presents;  // times of the presents
    std::vector<double> sleeps;    // what the pacer asks for after each
};

void PrintTo(const PacerCase& c, std::ostream* os) { *os << c.name; }

class FramePacerTest : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTest, SleepsOnlyWhatTheRefreshLeaves) {
    const auto& c = GetParam();
    FramePacer pacer(c.hz);
    for (size_t i = 0; i < c.presents.size(); i++)
        EXPECT_NEAR(pacer.AfterPresent(c.presents[i]), c.sleeps[i], 1e-9) << c.name << " present " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Presents, FramePacerTest,
    ::testing::Values(
        // Presents that come straight back (no vsync): each frame is stretched to 1/50 s.
        PacerCase{"fast presents", 50, {0.0, 0.001, 0.021, 0.0405}, {0.0, 0.019, 0.019, 0.0195}},
        // Presents that already take a refresh (vsync) or longer: nothing to sleep, no debt kept.
        PacerCase{"slow presents", 50, {0.0, 0.02, 0.05, 0.051}, {0.0, 0.0, 0.0, 0.019}},
        PacerCase{"no limit", 0, {0.0, 0.001, 0.002}, {0.0, 0.0, 0.0}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(FramePacerRateTest, TheDisplayRateUnlessMaxFpsSaysOtherwise) {
    struct Case {
        int refresh;
        const char* maxFps;
        double rate;
    } cases[] = {
        {144, "", 144}, {0, "", 60},       // unknown refresh: 60 Hz
        {60, "30", 30}, {60, "0", 0},      // 0: no limit
        {60, "fast", 60}, {75, "-5", 75},  // not a rate: the display's, with a log line
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FramePacer::RateFor(c.refresh, c.maxFps), c.rate) << c.refresh << " " << c.maxFps;
}

namespace {
// Writes a W x H picture: opaque COLOUR (RGBA bytes) inside a transparent border of BORDER pixels.
void WritePng(const fs::path& file, int w, int h, int border, uint32_t abgr) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool in = x >= border && y >= border && x < w - border && y < h - border;
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = in ? abgr : 0;
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

uint32_t PixelAt(const std::string& png, int x, int yFromTop) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return 0xdeadbeef;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    uint32_t v = static_cast<uint32_t*>(s->pixels)[yFromTop * (s->pitch / 4) + x] | 0xff000000u;
    SDL_FreeSurface(s);
    return v;
}
}  // namespace

class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = CaseTempDir("rc_sprites");
        fs::remove_all(dir);
        WritePng(dir / "Sprites/Box.png", 40, 20, 0, 0xff0000ffu);
        WritePng(dir / "Sprites/Box.kit.png", 40, 20, 0, 0xffffffffu);
        Resources::SetRoot(dir.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(SpriteTest, LoadingReadsTheSizeAndThePixelsComeWhenAsked) {
    auto s = Resources::LoadSprite("Sprites/Box");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 20);
    EXPECT_TRUE(s->HasKitMask());
    EXPECT_EQ(Sprite::Decodes(), 0u);  // nothing decoded to learn the size
    EXPECT_TRUE(s->rgba.empty());

    ASSERT_TRUE(s->EnsurePixels());
    EXPECT_EQ(Sprite::Decodes(), 2u);  // the picture and its kit mask
    EXPECT_EQ(s->rgba.size(), 40u * 20 * 4);
    EXPECT_EQ(s->kitMask.size(), 40u * 20);
    EXPECT_TRUE(s->Opaque());
    EXPECT_TRUE(s->EnsurePixels());
    EXPECT_EQ(Sprite::Decodes(), 2u);  // kept until released

    s->ReleasePixels();
    EXPECT_TRUE(s->rgba.empty());
    EXPECT_TRUE(s->EnsurePixels());
    EXPECT_EQ(Sprite::Decodes(), 4u);
}

TEST_F(SpriteTest, TheBuildsIndexGivesSizesWithoutOpeningFiles) {
    std::ofstream(dir / "Sprites/index.txt") << "Sprites/Listed 7 9 0\nnonsense line\n";
    Resources::SetRoot(dir.string());
    auto listed = Resources::LoadSprite("Sprites/Listed");  // in the index, no file behind it
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->width, 7);
    EXPECT_EQ(listed->height, 9);
    EXPECT_FALSE(listed->EnsurePixels());  // the file is missing: nothing to draw, one log line
    EXPECT_FALSE(listed->EnsurePixels());
    EXPECT_EQ(Resources::LoadSprite("Sprites/Box")->width, 40);  // not listed: read from the file
    EXPECT_FALSE(Resources::LoadSprite("Sprites/Missing"));
}

TEST_F(SpriteTest, AnIndexOfWebpPicturesNamesTheirFiles) {
    // The web build's packing turns the pictures into WebP and says so in the index.
    std::ofstream(dir / "Sprites/index.txt") << "format webp\nSprites/Kit 7 9 1\n";
    Resources::SetRoot(dir.string());
    auto kit = Resources::LoadSprite("Sprites/Kit");
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->width, 7);
    EXPECT_EQ(fs::path(kit->file).filename(), "Kit.webp");
    EXPECT_EQ(fs::path(kit->maskFile).filename(), "Kit.kit.webp");
    EXPECT_FALSE(Resources::LoadSprite("format"));  // the format line is no picture
}

TEST_F(SpriteTest, FramesInASheetAreCutOutOfItAndBadPlacesGiveNothing) {
    // A 40 x 20 sheet: the box's pixels; frames placed inside it, across its edge, far beyond it, and nowhere.
    std::ofstream(dir / "Sprites/index.txt") << "Sprites/A 40 8 1 0 Sprites/Box 0 0\n"
                                                "Sprites/B 10 12 1 0 Sprites/Box 30 8\n"
                                                "Sprites/Over 10 13 1 0 Sprites/Box 30 8\n"
                                                "Sprites/Negative 4 4 0 0 Sprites/Box -1 0\n"
                                                "Sprites/Climbs 4 4 0 0 ../Box 0 0\n"
                                                "Sprites/Far 4 4 0 0 Sprites/Box 2147483647 0\n";
    Resources::SetRoot(dir.string());
    for (const char* path : {"Sprites/A", "Sprites/B"}) {
        auto s = Resources::LoadSprite(path);
        ASSERT_TRUE(s) << path;
        ASSERT_TRUE(s->EnsurePixels()) << path;
        EXPECT_EQ(s->rgba.size(), static_cast<size_t>(s->width) * s->height * 4) << path;
        EXPECT_EQ(s->kitMask.size(), static_cast<size_t>(s->width) * s->height) << path;
        EXPECT_EQ(s->rgba[3], 255) << path;
        EXPECT_EQ(s->kitMask.back(), 255) << path;
    }
    EXPECT_EQ(Sprite::Decodes(), 2u);  // the sheet and its kit sheet, once for both frames
    auto over = Resources::LoadSprite("Sprites/Over");
    ASSERT_TRUE(over);
    EXPECT_FALSE(over->EnsurePixels());  // a row beyond the sheet's bottom: nothing, no crash
    auto far = Resources::LoadSprite("Sprites/Far");  // a place so far out that adding the width overflows
    ASSERT_TRUE(far);
    EXPECT_FALSE(far->EnsurePixels());
    EXPECT_FALSE(Resources::LoadSprite("Sprites/Negative"));
    EXPECT_FALSE(Resources::LoadSprite("Sprites/Climbs"));
}

// The software renderer (headless screenshots) and, where a window opens, the GPU one: the
// latter draws pictures in pieces.
class DrawTest : public SpriteTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SpriteTest::TearDown();
    }
    bool Open(int w = 540, int h = 960) {
        if (!GetParam()) {
            renderer = MakeSdlRenderer(nullptr, w, h);
            return renderer != nullptr;
        }
#if defined(__SANITIZE_ADDRESS__)
        return false;  // the GL driver's own allocations at start-up read as leaks to LeakSanitizer
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window) renderer = MakeSdlRenderer(window, w, h);
        return renderer != nullptr;
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
};

INSTANTIATE_TEST_SUITE_P(Renderers, DrawTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("window") : std::string("software"); });

TEST_P(DrawTest, HiddenPicturesAreNeverDecodedAndOpaqueMiddlesDrawExactly) {
    // A framed picture (transparent border, opaque blue middle) over a red panel, and a picture
    // under an opaque full-canvas panel.
    WritePng(dir / "Sprites/Framed.png", 100, 100, 20, 0xffff0000u);
    GameObject* root = scene().CreateObject("Canvas");
    ui::Picture(root, "Under", "Sprites/Box", {0, 300});
    ui::AddImage(root, "Cover", {0, 0}, {540, 960}, {1, 0, 0, 1});
    ui::Picture(root, "Framed", "Sprites/Framed", {0, 0})->gameObject()->localScale = {3, 3};
    RunFrames(1);

    if (!Open()) GTEST_SKIP() << "no renderer of this kind here";
    DrawList list;
    list.Collect();
    renderer->Draw(list);
    EXPECT_EQ(Sprite::Decodes(), 1u);  // only the framed picture: the box is covered
    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(renderer->Screenshot(shot));
    // The framed picture spans 300 x 300 pixels around the centre (270, 480), big enough to be
    // drawn in pieces on the GPU; its opaque middle spans 180 x 180.
    EXPECT_EQ(PixelAt(shot, 270, 480), 0xffff0000u);  // its middle: blue (ABGR)
    EXPECT_EQ(PixelAt(shot, 240, 440), 0xffff0000u);
    EXPECT_EQ(PixelAt(shot, 175, 480), 0xff0000ffu);  // its transparent border: the red panel
    EXPECT_EQ(PixelAt(shot, 10, 10), 0xff0000ffu);

    renderer->Draw(list);
    EXPECT_EQ(Sprite::Decodes(), 1u);  // textures are made once
    EXPECT_TRUE(Resources::LoadSprite("Sprites/Framed")->rgba.empty());  // the CPU copy went after upload
}

// A window shows its launch colour before anything is loaded; the software renderer has no
// window to show it in and draws nothing for it.
TEST_P(DrawTest, TheLaunchColourFillsTheWindowAtOnce) {
    if (!Open()) GTEST_SKIP() << "no renderer of this kind here";
    renderer->ShowLaunchColour({0.06f, 0.09f, 0.22f, 1});
    EXPECT_EQ(Sprite::Decodes(), 0u);
    const std::string shot = (dir / "launch.png").string();
    ASSERT_TRUE(renderer->Screenshot(shot));
    if (GetParam()) {
        EXPECT_EQ(PixelAt(shot, 10, 10), 0xff38170fu);  // #0f1738 (ABGR)
        EXPECT_EQ(PixelAt(shot, 530, 950), 0xff38170fu);
    } else {
        EXPECT_NE(PixelAt(shot, 10, 10), 0xff38170fu);
    }
}

// The texture cache knows a picture by its address: a picture made once another is dropped
// (so it may be given the dropped one's memory) shows its own pixels.
TEST_P(DrawTest, APictureNeverShowsTheTextureOfADroppedOne) {
    if (!Open()) GTEST_SKIP() << "no renderer of this kind here";
    auto solid = [](uint8_t r, uint8_t b) {
        auto s = std::make_shared<Sprite>();
        s->width = s->height = 40;
        s->rgba.resize(40 * 40 * 4);
        for (size_t i = 0; i < s->rgba.size(); i += 4) s->rgba[i] = r, s->rgba[i + 1] = 0, s->rgba[i + 2] = b, s->rgba[i + 3] = 255;
        return s;
    };
    Image* image = ui::AddImage(scene().CreateObject("Canvas"), "Picture", {0, 0}, {540, 960});
    DrawList list;
    const std::string shot = (dir / "again.png").string();
    for (bool blue : {false, true}) {
        image->sprite.reset();
        image->SetSprite(solid(blue ? 0 : 255, blue ? 255 : 0), false);
        RunFrames(1);
        list.Collect();
        renderer->Draw(list);
        ASSERT_TRUE(renderer->Screenshot(shot));
        EXPECT_EQ(PixelAt(shot, 270, 480), blue ? 0xffff0000u : 0xff0000ffu) << (blue ? "blue" : "red");
    }
}

TEST_P(DrawTest, ATurnedPictureIsNeverDrawnIntoTheBars) {
    // A 900 x 900 window shows the 540 x 960 canvas at 0.9375 in the middle, with bars at the sides.
    GameObject* root = scene().CreateObject("Canvas");
    // Wider than the canvas, and turned a little, so it is drawn as it is rather than in pieces.
    ui::AddImage(root, "Field", {0, 0}, {1400, 1400}, {0, 1, 0, 1})->gameObject()->localRotation = 2;
    ui::AddImage(root, "Dim", {0, 0}, {540, 960}, {0, 0, 0, 0.5f});
    RunFrames(1);
    if (!Open(900, 900)) GTEST_SKIP() << "no renderer of this kind here";
    DrawList list;
    list.Collect();
    renderer->Draw(list);
    const std::string shot = (dir / "bars.png").string();
    ASSERT_TRUE(renderer->Screenshot(shot));
    EXPECT_EQ(PixelAt(shot, 10, 450), 0xff000000u);   // left bar: black
    EXPECT_EQ(PixelAt(shot, 890, 450), 0xff000000u);  // right bar: black
    EXPECT_EQ(PixelAt(shot, 450, 450) & 0xffff00ffu, 0xff000000u);  // the game area: dimmed green
    EXPECT_NEAR(static_cast<int>((PixelAt(shot, 450, 450) >> 8) & 0xff), 128, 8);  // half of full green
}

TEST_P(DrawTest, WhatRunsAlongAWholeEdgeGoesOnIntoTheBarsOfATallerWindow) {
    // A 540 x 1200 window: the canvas at 1 to 1 in the middle, bars of 120 pixels above and below.
    // The background's top row is red and its bottom row blue; a HUD strip along the top is yellow.
    auto background = std::make_shared<Sprite>();
    background->width = 54, background->height = 96;
    background->rgba.resize(54 * 96 * 4);
    for (int y = 0; y < 96; y++)
        for (int x = 0; x < 54; x++) {
            const uint8_t rgb[3] = {uint8_t(y == 0 ? 255 : 0), uint8_t(y > 0 && y < 95 ? 255 : 0), uint8_t(y == 95 ? 255 : 0)};
            std::copy(rgb, rgb + 3, &background->rgba[(y * 54 + x) * 4]);
            background->rgba[(y * 54 + x) * 4 + 3] = 255;
        }
    GameObject* root = scene().CreateObject("Screen");
    root->SetDrawLayer(DrawLayer::Ground);
    Image* ground = ui::AddImage(root, "Background", {0, 0}, {540, 960}, Color::White());
    ground->SetSprite(background, false);
    GameObject* hud = root->CreateChild("Hud");
    hud->SetDrawLayer(DrawLayer::Hud);
    ui::AddImage(hud, "Strip", {0, 430}, {540, 100}, {1, 1, 0, 1});
    GameObject* button = ui::AddImage(root, "Button", {0, -470}, {200, 20}, {1, 0, 1, 1})->gameObject();
    RunFrames(1);
    if (!Open(540, 1200)) GTEST_SKIP() << "no renderer of this kind here";
    DrawList list;
    list.Collect();
    renderer->Draw(list);
    const std::string shot = (dir / "tall.png").string();
    ASSERT_TRUE(renderer->Screenshot(shot));
    EXPECT_EQ(PixelAt(shot, 270, 10), 0xff0000ffu);    // the top bar: the background's top row, not the strip
    EXPECT_EQ(PixelAt(shot, 270, 1190), 0xffff0000u);  // the bottom bar: its bottom row, not the button
    EXPECT_EQ(PixelAt(shot, 270, 130), 0xff00ffffu);   // the strip itself inside the game area

    // A dim over everything darkens the bars too.
    button->SetShown(false);
    GameObject* popup = scene().CreateObject("Popup");
    popup->SetDrawLayer(DrawLayer::Popups);
    ui::AddImage(popup, "Dim", {0, 0}, {540, 960}, {0, 0, 0, 0.5f});
    RunFrames(1);
    list.Collect();
    renderer->Draw(list);
    ASSERT_TRUE(renderer->Screenshot(shot));
    EXPECT_NEAR(static_cast<int>(PixelAt(shot, 270, 10) & 0xff), 128, 8);  // half of full red
    EXPECT_EQ(PixelAt(shot, 270, 10) & 0xffffff00u, 0xff000000u);
}

// Where the safe-area insets squeeze the game area from two sides, bars run along all four sides:
// a background over the whole game area fills every one of them, the corners too.
TEST_P(DrawTest, ABackgroundFillsTheBarsOnEverySideAndTheCorners) {
    // 360 x 640 with insets of 40 at the top and 20 at the bottom: the game area is 580 high and
    // 326 wide, with bars of 17 at each side.
    Screen::SetSafeInsets({40, 0, 20, 0});
    GameObject* root = scene().CreateObject("Screen");
    root->SetDrawLayer(DrawLayer::Ground);
    ui::AddImage(root, "Background", {0, 0}, {540, 960}, {1, 0, 1, 1});
    RunFrames(1);
    const bool opened = Open(360, 640);
    Screen::SetSafeInsets({});
    if (!opened) GTEST_SKIP() << "no renderer of this kind here";
    Screen::SetSafeInsets({40, 0, 20, 0});
    DrawList list;
    list.Collect();
    renderer->Draw(list);
    Screen::SetSafeInsets({});
    const std::string shot = (dir / "squeezed.png").string();
    ASSERT_TRUE(renderer->Screenshot(shot));
    struct Spot {
        const char* where;
        int x, y;
    };
    for (Spot s : {Spot{"left bar", 5, 320}, Spot{"right bar", 354, 320}, Spot{"top bar", 180, 10},
                   Spot{"bottom bar", 180, 635}, Spot{"top left corner", 3, 3}, Spot{"bottom right corner", 356, 636},
                   Spot{"game area", 180, 320}})
        EXPECT_EQ(PixelAt(shot, s.x, s.y), 0xffff00ffu) << s.where;
}

// On a tall phone the field and what stands on it go on into the bars as far as they reach (the
// pitch strip, the keeper), without being stretched; the HUD stays inside; a screen's dim in the
// HUD layer that covers the whole game area darkens the bars too.
TEST_P(DrawTest, TheFieldReachesIntoTheBarsAndAScreensDimFillsThem) {
    // 540 x 1200: the game area at 1 to 1 in the middle, bars of 120 above and below.
    GameObject* field = scene().CreateObject("Field");
    field->SetDrawLayer(DrawLayer::Ground);
    ui::AddImage(field, "Grass", {0, 0}, {540, 960}, {0, 1, 0, 1});
    GameObject* figures = field->CreateChild("Figures");
    figures->SetDrawLayer(DrawLayer::Figures);
    // A strip from 60 above the game area's foot to 80 below it (window y 1020 to 1160).
    ui::AddImage(figures, "Keeper", {-100, -490}, {40, 140}, {0, 0, 1, 1});
    GameObject* hud = scene().CreateObject("Hud");
    hud->SetDrawLayer(DrawLayer::Hud);
    ui::AddImage(hud, "Button", {100, -490}, {40, 140}, {1, 0, 0, 1});
    RunFrames(1);
    if (!Open(540, 1200)) GTEST_SKIP() << "no renderer of this kind here";
    DrawList list;
    list.Collect();
    renderer->Draw(list);
    const std::string shot = (dir / "field.png").string();
    ASSERT_TRUE(renderer->Screenshot(shot));
    EXPECT_EQ(PixelAt(shot, 170, 1050), 0xffff0000u);  // the keeper inside the game area: blue
    EXPECT_EQ(PixelAt(shot, 170, 1150), 0xffff0000u);  // and 70 into the bottom bar
    EXPECT_EQ(PixelAt(shot, 170, 1180), 0xff00ff00u);  // below his feet: the grass carried on
    EXPECT_EQ(PixelAt(shot, 370, 1050), 0xff0000ffu);  // the HUD's button inside the game area: red
    EXPECT_EQ(PixelAt(shot, 370, 1150), 0xff00ff00u);  // and not in the bar: grass

    GameObject* dim = hud->CreateChild("Dim");
    ui::AddImage(dim, "Dim", {0, 0}, {540, 960}, {0, 0, 0, 0.5f});
    RunFrames(1);
    list.Collect();
    renderer->Draw(list);
    ASSERT_TRUE(renderer->Screenshot(shot));
    for (int y : {10, 600, 1190}) {  // the top bar, the game area, the bottom bar: all half as bright
        EXPECT_NEAR(static_cast<int>((PixelAt(shot, 20, y) >> 8) & 0xff), 128, 8) << y;
        EXPECT_EQ(PixelAt(shot, 20, y) & 0xffff00ffu, 0xff000000u) << y;
    }
}

namespace {
// An in-memory picture: a disc, or a full square.
std::shared_ptr<Sprite> Picture(bool disc) {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = 40;
    s->rgba.assign(40 * 40 * 4, 0);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) {
            float dx = x + 0.5f - 20, dy = y + 0.5f - 20;
            s->rgba[(y * 40 + x) * 4 + 3] = !disc || dx * dx + dy * dy <= 400 ? 255 : 0;
        }
    return s;
}
}  // namespace

TEST_F(EngineTest, RoundPicturesTakeTouchesOnlyInsideTheirDisc) {
    GameObject* root = scene().CreateObject("Canvas");
    auto* round = ui::AddImage(root, "Round", {-100, 0}, {92, 92});
    round->SetSprite(Picture(true), false);
    auto* square = ui::AddImage(root, "Square", {100, 0}, {92, 92});
    square->SetSprite(Picture(false), false);
    RunFrames(1);
    auto& ui = UiEvents::GetInstance();
    EXPECT_EQ(ui.HitTest({-100, 0}), round);
    EXPECT_EQ(ui.HitTest({-100 + 44, 0}), round);         // just inside the edge
    EXPECT_EQ(ui.HitTest({-100 + 40, 40}), nullptr);      // the corner: outside the disc (radius 46)
    EXPECT_EQ(ui.HitTest({100 + 40, 40}), square);        // a square picture's corner still counts
}

TEST(CanvasDrawnWidthTest, SwipesAreMeasuredAgainstTheDrawnGameArea) {
    struct Case {
        int w, h;
        float drawn;
    } cases[] = {{540, 960, 540}, {900, 900, 506.25f}, {1080, 960, 540}, {1080, 1920, 1080}};
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(Canvas::DrawnWidth(), c.drawn) << c.w << " x " << c.h;
    }
    Screen::SetSize(540, 960);
}
