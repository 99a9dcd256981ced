// artgen OUT_DIR: draws every picture of the game into OUT_DIR/Sprites/.
#include <cstdio>

#include "art/Pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUT_DIR\n");
        return 2;
    }
    return Pictures::DrawAll(argv[1]) ? 0 : 1;
}
