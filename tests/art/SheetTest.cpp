// The web build's animation sheets: every frame the game loads out of a sheet has the pixels and
// the kit mask of the frame file it was made from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CaseTempDir.h"
#include "resources/Resources.h"

namespace fs = std::filesystem;

namespace {
struct Pixels {
    std::vector<uint8_t> rgba, kit;
};

// Every indexed picture under FOLDER, decoded through the loader from the resources at ROOT.
std::map<std::string, Pixels> LoadAll(const fs::path& root, const std::string& folder) {
    Resources::SetRoot(root.string());
    std::map<std::string, Pixels> out;
    std::ifstream index(root / "Sprites/index.txt");
    for (std::string path, rest; index >> path && std::getline(index, rest);) {
        if (path.rfind(folder, 0) != 0) continue;
        auto s = Resources::LoadSprite(path);
        if (!s || !s->EnsurePixels()) continue;
        out[path] = {s->rgba, s->kitMask};
    }
    return out;
}
}  // namespace

TEST(SpriteSheets, EveryFrameComesBackFromItsSheetAsItWas) {
    const fs::path dir = CaseTempDir("rc_sheets");
    fs::remove_all(dir);
    // Two animations with kit masks and one without (the umpire), copied from the built pictures.
    const std::vector<std::string> folders = {"Sprites/Players/Batsman/LOFTED_PULL", "Sprites/Players/Fielder/Run/FRONT",
                                              "Sprites/Players/Umpire/UmPireStand"};
    const fs::path built(RUNCHASE_RESOURCES_DIR);
    for (auto& f : folders) {
        fs::create_directories(dir / f);
        fs::copy(built / f, dir / f, fs::copy_options::recursive);
    }
    {
        std::ifstream in(built / "Sprites/index.txt");
        std::ofstream index(dir / "Sprites/index.txt");
        for (std::string line; std::getline(in, line);)
            for (auto& f : folders)
                if (line.rfind(f + "/", 0) == 0) index << line << "\n";
    }

    auto before = LoadAll(dir, "Sprites/Players/");
    ASSERT_GT(before.size(), 20u);
    const std::string cmd = std::string("\"") + SHEETPACK + "\" \"" + dir.string() + "\" Sprites/Players >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (auto& f : folders) {
        EXPECT_TRUE(fs::exists(dir / f / "sheet.png")) << f;
        EXPECT_FALSE(fs::exists(dir / f / "0.png")) << f;  // the frames' own files are gone
    }
    EXPECT_TRUE(fs::exists(dir / folders[0] / "sheet.kit.png"));

    Resources::ClearCache();
    auto after = LoadAll(dir, "Sprites/Players/");
    ASSERT_EQ(after.size(), before.size());
    size_t withKit = 0;
    for (auto& [path, px] : before) {
        EXPECT_EQ(after[path].rgba, px.rgba) << path;
        EXPECT_EQ(after[path].kit, px.kit) << path;
        withKit += !px.kit.empty();
    }
    EXPECT_GT(withKit, 0u);
    Resources::ClearCache();
    fs::remove_all(dir);
}
