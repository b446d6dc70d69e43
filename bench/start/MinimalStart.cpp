// The baseline of the cold-start comparison (bench/cold_start.sh): the least
// an SDL2 program does to put one Japanese line on screen and keep it as a
// PNG. It opens the offscreen video system, opens the font file it is given,
// draws one line into a 1080 × 1920 software-rendered surface and saves it.
//   zanbel_minimal_start FONT_FILE FACE_INDEX OUT.png
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zanbel_minimal_start FONT_FILE FACE_INDEX OUT.png\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    TTF_Font* font = TTF_OpenFontIndex(argv[1], 48, std::atol(argv[2]));
    if (!font) return 1;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    SDL_SetRenderDrawColor(r, 245, 240, 230, 255);
    SDL_RenderClear(r);
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "クイズをはじめよう", SDL_Color{50, 50, 50, 255});
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, line);
    SDL_Rect dst{100, 900, line->w, line->h};
    SDL_RenderCopy(r, t, nullptr, &dst);
    SDL_RenderPresent(r);
    const int rc = IMG_SavePNG(canvas, argv[3]) == 0 ? 0 : 1;
    SDL_DestroyTexture(t);
    SDL_FreeSurface(line);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return rc;
}
