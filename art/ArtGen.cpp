// artgen OUT_DIR: draws every picture of the game into OUT_DIR/Sprites/, then writes the sprite
// index OUT_DIR/Sprites/index.txt ("PATH WIDTH HEIGHT KIT" per picture) so that the game learns
// every picture's size without opening it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art/AdPictures.h"
#include "art/BattingPictures.h"
#include "art/FieldPictures.h"
#include "art/HudPictures.h"
#include "art/Pictures.h"
#include "art/RunningPictures.h"
#include "art/PowerUpPictures.h"

namespace {
namespace fs = std::filesystem;

bool PngSize(const fs::path& file, int& w, int& h) {
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    w = be(16);
    h = be(20);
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
        if (!PngSize(e.path(), w, h)) continue;
        fs::path rel = fs::relative(e.path(), root);
        rel.replace_extension();
        fs::path kit = e.path();
        kit.replace_extension(".kit.png");
        lines.push_back(rel.generic_string() + " " + std::to_string(w) + " " + std::to_string(h) + " " +
                        (fs::exists(kit) ? "1" : "0"));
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
    };
    bool ok = true;
    for (auto& draw : drawers) ok = draw(out) && ok;
    if (!WriteIndex(out)) {
        std::fprintf(stderr, "artgen: cannot write the sprite index\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
