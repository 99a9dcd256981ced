// artgen OUT_DIR: draws every picture of the game into OUT_DIR/Sprites/.
#include <cstdio>
#include <functional>
#include <string>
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
    bool ok = true;
    for (auto& draw : drawers) ok = draw(out) && ok;
    return ok ? 0 : 1;
}
