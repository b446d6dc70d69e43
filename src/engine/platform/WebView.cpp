/*
 * Tracks whether a page is up and passes close requests to the game, while the injected loader
 * does the opening. Open records the view's state before it runs the loader, and a frame hook
 * turns the back key into RequestClose. A request only asks: the view stays shown until Close.
 */
#include "engine/platform/WebView.h"

#include "engine/platform/AddressOpener.h"

namespace engine::platform {

WebView::WebView(Application& app, Loader loader)
    : app_(app), calls_(PlatformCalls::Of(app)), loader_(std::move(loader)) {
    calls_.AddFrameHook([this] { PollBack(); });
}

WebView::Loader WebView::ThroughOpener(Application& app) {
    return [&app](const std::string& url) {
        auto* opener = app.TryService<AddressOpener>();
        return opener && opener->Open(url);
    };
}

void WebView::Open(const LifeTokenOwner& owner, const std::string& url, std::function<void(bool)> loaded,
                   std::function<void()> closeRequest, double limit) {
    calls_.Note("web-view open " + url);
    shown_ = true;
    url_ = url;
    owner_ = owner.LifeToken();
    closeRequest_ = std::move(closeRequest);
    RunCall<bool>(calls_, owner, "web-view", limit, false, std::move(loaded), OkText,
                  [&](Reply<bool> r) { r(loader_(url)); });
}

void WebView::RequestClose() {
    if (!shown_ || owner_.expired() || !closeRequest_) return;
    calls_.Note("web-view close-request");
    // Runs a copy, because the callback may call Close, which clears closeRequest_ while it would
    // still be executing.
    auto cb = closeRequest_;
    cb();
}

void WebView::Close() {
    if (!shown_) return;
    calls_.Note("web-view close");
    shown_ = false;
    closeRequest_ = nullptr;
    owner_.reset();
}

void WebView::PollBack() {
    if (shown_ && app_.GetInput().BackPressed()) RequestClose();
}

}  // namespace engine::platform
