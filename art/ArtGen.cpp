// artgen OUT_DIR: draws every picture of the game into OUT_DIR/Sprites/, then writes the sprite
// index OUT_DIR/Sprites/index.txt ("PATH WIDTH HEIGHT KIT ROUND" per picture) so that the game
// learns every picture's size, and whether it is round, without opening it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "art/AdPictures.h"
#include "art/BattingPictures.h"
#include "art/FieldPictures.h"
#include "art/HudPictures.h"
#include "art/LogoPictures.h"
#include "art/MenuPictures.h"
#include "art/Pictures.h"
#include "art/RunningPictures.h"
#include "art/PowerUpPictures.h"
#include "resources/Resources.h"

namespace {
namespace fs = std::filesystem;

// Size and roundness of a picture (the game hit-tests round buttons by their disc).
bool Inspect(const fs::path& file, int& w, int& h, bool& round) {
    std::vector<uint8_t> px;
    if (!Resources::DecodeRgba(file.string(), w, h, px)) return false;
    round = Sprite::LooksRound(px.data(), w, h);
    return w > 0 && h > 0;
}

bool WriteIndex(const std::string& out) {
    const fs::path root(out);
    std::vector<std::string> lines;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(root / "Sprites", ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || e.path().extension() != ".png" || name.ends_with(".kit.png")) continue;
        int w = 0, h = 0;
        bool round = false;
        if (!Inspect(e.path(), w, h, round)) continue;
        fs::path rel = fs::relative(e.path(), root);
        rel.replace_extension();
        fs::path kit = e.path();
        kit.replace_extension(".kit.png");
        lines.push_back(rel.generic_string() + " " + std::to_string(w) + " " + std::to_string(h) + " " +
                        (fs::exists(kit) ? "1" : "0") + " " + (round ? "1" : "0"));
    }
    std::sort(lines.begin(), lines.end());
    std::ofstream idx(root / "Sprites" / "index.txt");
    for (auto& l : lines) idx << l << "\n";
    return static_cast<bool>(idx);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    // One drawer per set of pictures; each writes under OUT_DIR/Sprites/ and says whether it could.
    const std::vector<std::function<bool(const std::string&)>> drawers = {
        Pictures::DrawAll,
        RunningPictures::DrawAll,
        FieldPictures::DrawAll,
        AdPictures::DrawAll,
        BattingPictures::DrawAll,
        PowerUpPictures::DrawAll,
        HudPictures::DrawAll,
        MenuPictures::DrawAll,
        LogoPictures::DrawAll,
    };
    // Each set on a thread of its own: they share nothing and each picture's bytes depend only on
    // its own drawing, so the output is the same as one after another.
    std::vector<char> done(drawers.size(), 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < drawers.size(); i++) threads.emplace_back([&, i] { done[i] = drawers[i](out); });
    for (auto& t : threads) t.join();
    const bool ok0 = std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
    bool ok = ok0;
    if (!WriteIndex(out)) {
        std::fprintf(stderr, "artgen: cannot write the sprite index\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
