#pragma once
#include <functional>
#include <string>

#include "engine/platform/PlatformCalls.h"

namespace engine::platform {

class AddressOpener;

// The in-app web view (the credits of the home screen): open an address,
// hear whether it loaded, hear a close request (the back key while it is
// shown, or the game's own close button through RequestClose), close it.
// Locally the page goes to the address opener and the game's credits window
// stands for the view; the load fails when the opener refuses or cannot start.
class WebView : public Service {
public:
    // Loads a page; true when it loaded. Tests give their own.
    using Loader = std::function<bool(const std::string& url)>;
    WebView(Application& app, Loader loader);
    // The local view: through the application's AddressOpener.
    static Loader ThroughOpener(Application& app);

    // `loaded` answers once (false on a load failure or at the limit); while
    // the view is shown `closeRequest` runs for each close request, only while
    // the owner lives.
    void Open(const LifeTokenOwner& owner, const std::string& url, std::function<void(bool)> loaded,
              std::function<void()> closeRequest, double limit = kDefaultTimeLimit);
    void RequestClose();
    void Close();
    bool IsShown() const { return shown_; }
    const std::string& Address() const { return url_; }

private:
    void PollBack();

    Application& app_;
    PlatformCalls& calls_;
    Loader loader_;
    bool shown_ = false;
    std::string url_;
    std::weak_ptr<const void> owner_;
    std::function<void()> closeRequest_;
};

}  // namespace engine::platform
