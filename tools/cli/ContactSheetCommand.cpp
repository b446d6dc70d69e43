// zanbel-tool contact-sheet OUT.png FILE... : lays pictures out in a grid on
// one PNG, so a batch of generated pictures can be looked at in one go.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Command.h"

namespace {

int ContactSheet(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zanbel-tool contact-sheet OUT.png FILE...\n");
        return 2;
    }
    const int cell = 200, pad = 8;
    const int n = static_cast<int>(args.size()) - 1;
    // The division rounds up so that a partly filled last row still gets its space. With 9
    // pictures there are 8 columns and (9 + 7) / 8 = 2 rows, which makes a sheet of 1672 by 424
    // pixels.
    const int cols = std::min(n, 8), rows = (n + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cell + pad) + pad, rows * (cell + pad) + pad, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 96, 104, 120, 255));
    int failed = 0;
    for (int i = 0; i < n; ++i) {
        SDL_Surface* pic = IMG_Load(args[i + 1].c_str());
        if (!pic) {
            std::fprintf(stderr, "contact-sheet: cannot read %s\n", args[i + 1].c_str());
            // An unreadable picture leaves its cell empty and the others keep their places. The
            // sheet is still saved, but the command exits with 1.
            ++failed;
            continue;
        }
        // The smaller ratio fits the whole picture into the cell and also enlarges small ones. A
        // 400 by 100 picture gets 0.5, becomes 200 by 50 and sits 75 pixels below the cell's top.
        double k = std::min(1.0 * cell / pic->w, 1.0 * cell / pic->h);
        // A very thin picture would round down to zero pixels, so each side keeps at least one.
        int w = std::max(1, static_cast<int>(pic->w * k)), h = std::max(1, static_cast<int>(pic->h * k));
        int x = pad + (i % cols) * (cell + pad) + (cell - w) / 2, y = pad + (i / cols) * (cell + pad) + (cell - h) / 2;
        SDL_Rect dst{x, y, w, h};
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(pic, nullptr, sheet, &dst);
        SDL_FreeSurface(pic);
    }
    int rc = IMG_SavePNG(sheet, args[0].c_str()) == 0 ? 0 : 1;
    SDL_FreeSurface(sheet);
    return rc || failed ? 1 : 0;
}

}  // namespace

ZANBEL_COMMAND("contact-sheet", "contact-sheet OUT.png FILE...   lay pictures out on one sheet", ContactSheet);
