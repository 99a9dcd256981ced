// appicons OUT_DIR: draws the app icons of the web build (art/AppIcons.h) into OUT_DIR.
#include <cstdio>

#include "art/AppIcons.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: appicons OUT_DIR\n");
        return 2;
    }
    return AppIcons::WriteAll(argv[1]) ? 0 : 1;
}
