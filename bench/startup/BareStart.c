// The bare start a game is measured against: SDL's video, a 540 x 960 window, a renderer as the
// game asks for it, one clear and one present.
#include <SDL.h>
int main(int argc, char** argv) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_SetRenderDrawColor(r, 20, 120, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    return 0;
}
