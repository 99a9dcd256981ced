// The team logos and kit materials as the game loads them from the built resources folder, and
// the figures' kit greys that the trim relies on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "art/FigureArt.h"
#include "art/LogoPictures.h"
#include "game/TeamData.h"
#include "resources/Resources.h"

namespace {
constexpr int kTeams = TeamData::TOTAL;

class BuiltResources : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(RUNCHASE_RESOURCES_DIR);
        Resources::ClearCache();
    }
    void TearDown() override { Resources::ClearCache(); }
};

// A picture laid over a mid grey and shrunk to SIZE x SIZE by averaging: what a phone shows of it.
struct Seen {
    int size;
    std::vector<float> rgb;    // size * size * 3, 0 to 1
    std::vector<float> cover;  // size * size, the share of the picture that is drawn
};

Seen Shrink(const Sprite& s, int size) {
    Seen out{size, std::vector<float>(static_cast<size_t>(size) * size * 3), std::vector<float>(static_cast<size_t>(size) * size)};
    std::vector<float> weight(out.cover.size());
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) {
            const uint8_t* p = &s.rgba[(static_cast<size_t>(y) * s.width + x) * 4];
            size_t o = static_cast<size_t>(y * size / s.height) * size + x * size / s.width;
            float a = p[3] / 255.0f;
            for (int k = 0; k < 3; k++) out.rgb[o * 3 + k] += p[k] / 255.0f * a + 0.5f * (1 - a);
            out.cover[o] += a;
            weight[o] += 1;
        }
    for (size_t i = 0; i < weight.size(); i++) {
        for (int k = 0; k < 3; k++) out.rgb[i * 3 + k] /= weight[i];
        out.cover[i] /= weight[i];
    }
    return out;
}

// How far two shrunk pictures are apart: the mean colour difference, and the share of the
// pixels that one covers and the other does not (the outlines' difference).
float ColourDistance(const Seen& a, const Seen& b) {
    float d = 0;
    for (size_t i = 0; i < a.rgb.size(); i++) d += std::fabs(a.rgb[i] - b.rgb[i]);
    return d / a.rgb.size();
}
float OutlineDistance(const Seen& a, const Seen& b) {
    float only = 0, either = 0;
    for (size_t i = 0; i < a.cover.size(); i++) {
        only += std::fabs(a.cover[i] - b.cover[i]);
        either += std::max(a.cover[i], b.cover[i]);
    }
    return only / either;
}

// Writes the logos at full size and at the size a phone list shows, over a light and a dark
// ground, to look at: build/logo-sheet.png.
void WriteSheet(const std::vector<std::shared_ptr<const Sprite>>& logos) {
    const int cell = 170, small = 90, cols = 9;
    const int w = cols * cell, h = 2 * cell + 2 * (small + 10);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool dark = y >= 2 * cell;  // full size on a light ground, phone size on a dark one
            uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
            d[0] = dark ? 24 : 226, d[1] = dark ? 60 : 226, d[2] = dark ? 36 : 220, d[3] = 255;
        }
    auto put = [&](const Sprite& s, int ox, int oy, int size) {
        Seen seen = Shrink(s, size);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                size_t i = static_cast<size_t>(y) * size + x;
                uint8_t* d = &px[(static_cast<size_t>(oy + y) * w + ox + x) * 4];
                float a = seen.cover[i];
                for (int k = 0; k < 3; k++) {
                    // Undo the grey the shrink laid under the picture, then lay it over the sheet.
                    float c = a > 0 ? (seen.rgb[i * 3 + k] - 0.5f * (1 - a)) / a : 0;
                    d[k] = static_cast<uint8_t>(std::clamp(d[k] * (1 - a) + c * 255 * a, 0.0f, 255.0f));
                }
            }
    };
    for (int i = 0; i < kTeams; i++) {
        int col = i % cols, row = i / cols;
        put(*logos[i], col * cell + 5, row * cell + 5, LogoPictures::kSize);
        put(*logos[i], col * cell + 40, 2 * cell + row * (small + 10) + 5, small);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (s) {
        IMG_SavePNG(s, RUNCHASE_BUILD_DIR "/logo-sheet.png");
        SDL_FreeSurface(s);
    }
}
}  // namespace

TEST(LogoTable, FollowsTheTeamCatalogue) {
    ASSERT_EQ(LogoPictures::kTeams.size(), static_cast<size_t>(kTeams));
    for (int i = 0; i < kTeams; i++) {
        EXPECT_EQ(LogoPictures::kTeams[i].shortName, TeamData::TeamShortNameList[i]) << i;
        EXPECT_EQ(LogoPictures::LogoPath(i), "Sprites/Logos/" + TeamData::TeamShortNameList[i]);
        for (int j = 0; j < i; j++) EXPECT_NE(LogoPictures::kTeams[i].shape, LogoPictures::kTeams[j].shape) << i << " " << j;
    }
}

TEST_F(BuiltResources, EveryTeamHasItsOwnLogoThatReadsAtPhoneSize) {
    std::vector<std::shared_ptr<const Sprite>> logos;
    std::vector<Seen> seen;
    for (int i = 0; i < kTeams; i++) {
        auto s = Resources::LoadSprite(LogoPictures::LogoPath(i));
        ASSERT_TRUE(s) << LogoPictures::LogoPath(i);
        EXPECT_EQ(s->width, LogoPictures::kSize);
        EXPECT_EQ(s->height, LogoPictures::kSize);
        // A badge on a clear ground: the corners are empty, the middle is solid.
        const auto alpha = [&](int x, int y) { return s->rgba[(static_cast<size_t>(y) * s->width + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << i;
        EXPECT_EQ(alpha(s->width - 1, 0), 0) << i;
        EXPECT_EQ(alpha(s->width / 2, s->height / 2), 255) << i;
        seen.push_back(Shrink(*s, 90));
        logos.push_back(s);
    }
    WriteSheet(logos);
    // At 90 pixels any two differ in colour or in outline by a clear margin.
    float closest = 1;
    for (int i = 0; i < kTeams; i++)
        for (int j = 0; j < i; j++) {
            float colour = ColourDistance(seen[i], seen[j]), outline = OutlineDistance(seen[i], seen[j]);
            EXPECT_GT(std::max(colour, outline), 0.08f) << TeamData::TeamShortNameList[i] << " and "
                                                         << TeamData::TeamShortNameList[j];
            EXPECT_GT(colour, 0.02f) << TeamData::TeamShortNameList[i] << " and " << TeamData::TeamShortNameList[j];
            closest = std::min(closest, std::max(colour, outline));
        }
    std::printf("closest pair of logos at 90 px: %.3f\n", closest);
}

TEST_F(BuiltResources, EveryKitMaterialCarriesItsTeamsTrim) {
    std::vector<std::shared_ptr<const Material>> kits;
    for (int i = 0; i < kTeams; i++) {
        auto m = TeamData::LoadKitMaterial(i);
        ASSERT_TRUE(m) << TeamData::TeamMaterialPathList[i];
        EXPECT_EQ(m->shading, "kit") << m->path;
        const Rgba want = LogoPictures::kTeams[i].kitTrim;
        EXPECT_EQ(std::lround(m->trim.r * 255), want.r) << m->path;
        EXPECT_EQ(std::lround(m->trim.g * 255), want.g) << m->path;
        EXPECT_EQ(std::lround(m->trim.b * 255), want.b) << m->path;
        kits.push_back(m);
    }
    // Any two sides differ on the field: in shirt colour or, where the shirts are alike (the kit
    // colours repeat), in the trim of trousers and caps.
    auto apart = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); };
    for (int i = 0; i < kTeams; i++)
        for (int j = 0; j < i; j++) {
            float shirts = apart(TeamData::GetKitColor(i), TeamData::GetKitColor(j));
            float trims = apart(kits[i]->trim, kits[j]->trim);
            EXPECT_GT(shirts + trims, 0.4f) << kits[i]->path << " and " << kits[j]->path;
        }
}

// The renderer gives kit greys below 0.65 the material's trim and those above the kit colour, so
// the figures must keep their shirts above that line and their trousers, caps and helmets below,
// with few pixels in between (those are where two kit parts meet).
TEST(FigureKit, ShirtAndTrimFallOnEitherSideOfTheTrimLine) {
    constexpr float kTrimLine = 0.65f, kBetween = 0.02f;
    for (const auto& job : FigureArt::AllJobs()) {
        if (job.outfit == Outfit::Umpire) continue;  // no team kit
        Painter p = FigureArt::DrawFrame(job, 0);
        int shirt = 0, trim = 0, between = 0;
        for (size_t i = 0; i < p.KitMask().size(); i++) {
            if (p.KitMask()[i] < 255) continue;  // kit edges blend with the outline
            const uint8_t* c = &p.Pixels()[i * 4];
            float lum = (0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]) / 255.0f;
            if (lum >= kTrimLine + kBetween) shirt++;
            else if (lum <= kTrimLine - kBetween) trim++;
            else between++;
        }
        const int all = shirt + trim + between;
        ASSERT_GT(all, 0) << job.anim->folder;
        EXPECT_GT(shirt, all / 8) << job.anim->folder;
        EXPECT_GT(trim, all / 8) << job.anim->folder;
        EXPECT_LT(between, all / 20) << job.anim->folder;
    }
}
