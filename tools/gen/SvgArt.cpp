// Rasterises the drawn art: the SVG sources in assets/svg, each drawn at the
// sizes the screens use. assets/svg/art.txt lists one picture a line:
//   SOURCE.svg  OUTPUT/PATH.png  WIDTH  HEIGHT
// A source may be listed more than once (one icon, several places).
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Generator.h"

namespace {

namespace fs = std::filesystem;

bool Rasterise(const fs::path& svg, const fs::path& png, int w, int h, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
    if (!handle) {
        // The message is copied into the string before g_error_free releases its memory.
        error = err ? err->message : "cannot read";
        if (err) g_error_free(err);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The viewport covers the whole surface, so the drawing is scaled to the requested size, not
    // the one given in the SVG.
    const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (!ok) {
        error = err ? err->message : "cannot draw";
        if (err) g_error_free(err);
    }
    // A failed drawing does not return early: it skips the write and still reaches the calls that
    // release the context, surface and handle.
    cairo_destroy(cr);
    if (ok) {
        std::error_code ec;
        // With ec this reports failure without throwing; a folder that cannot be made then shows
        // up as a failed write.
        fs::create_directories(png.parent_path(), ec);
        if (cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + png.string();
            ok = false;
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

// Carries on after a bad line or a failed picture, so one run reports them all and still returns 1
// at the end.
int GenerateSvgArt(const GeneratorContext& ctx) {
    const fs::path dir = ctx.source / "svg";
    std::ifstream list(dir / "art.txt");
    if (!list) {
        std::fprintf(stderr, "svg-art: cannot read %s\n", (dir / "art.txt").c_str());
        return 1;
    }
    int failures = 0, lineNo = 0;
    std::string line;
    while (std::getline(list, line)) {
        // Counted before blank and comment lines are skipped, so the number printed matches the
        // line in the file.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string source, output;
        int w = 0, h = 0;
        // Each side may be 1 to 4096 pixels, so 4096 passes and 4097 is reported. Anything after
        // the height is not read.
        if (!(in >> source >> output >> w >> h) || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
            std::fprintf(stderr, "svg-art: art.txt line %d: expected SOURCE OUTPUT WIDTH HEIGHT\n", lineNo);
            ++failures;
            continue;
        }
        std::string error;
        if (!Rasterise(dir / source, ctx.out / output, w, h, error)) {
            std::fprintf(stderr, "svg-art: %s: %s\n", source.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

ZANBEL_GENERATOR("svg-art", GenerateSvgArt);
