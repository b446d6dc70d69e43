/*
 * Runs a capture as a hub call whose work waits for the end of the frame, then answers with the
 * capturer's result. The image writer is a supplied function, and one that writes a fixed image
 * can take its place.
 */
#include "engine/platform/ScreenCapture.h"

#include "engine/platform/AtomicFile.h"

namespace engine::platform {

ScreenCapture::ScreenCapture(Application& app, Capturer capturer)
    : calls_(PlatformCalls::Of(app)), capturer_(std::move(capturer)) {}

void ScreenCapture::Capture(const LifeTokenOwner& owner, const std::string& path, std::function<void(bool)> done,
                            double limit) {
    calls_.Note("capture " + path);
    RunCall<bool>(calls_, owner, "capture", limit, false, std::move(done), OkText, [&](Reply<bool> r) {
        // Holds the reply and path by value, since this work runs after Capture has returned.
        calls_.AtEndOfFrame([this, r, path] {
            // A call that has already ended gets no file.
            if (r.Over()) return;
            std::string error;
            // An empty capturer counts as a failure.
            r(capturer_ && capturer_(path, &error));
        });
    });
}

ScreenCapture::Capturer ScreenCapture::FixedImage() {
    return [](const std::string& path, std::string* error) {
        static const unsigned char png[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
            0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4,
            0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
            0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
            0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        // The length is explicit because the data contains zero bytes.
        return WriteFileAtomically(path, std::string(reinterpret_cast<const char*>(png), sizeof png), error);
    };
}

}  // namespace engine::platform
