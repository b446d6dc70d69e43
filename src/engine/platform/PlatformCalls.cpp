/*
 * Drives the delivery of service answers from the frame loop. The hub puts a component on a node
 * of the kept scene, and that component's Update calls Pump, which lets the pending calls deliver
 * or expire, drops the finished ones and then runs the frame hooks. The mutex covers only the list
 * of pending calls, so callbacks and hooks run with it unlocked.
 */
#include "engine/platform/PlatformCalls.h"

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::platform {

const char* ModeName(CallMode m) {
    switch (m) {
        case CallMode::Normal: return "normal";
        case CallMode::Ok: return "ok";
        case CallMode::Fail: return "fail";
        case CallMode::Never: return "never";
    }
    return "?";
}

// Matches are exact, and out keeps its old value when the text is no mode.
bool ParseMode(const std::string& text, CallMode& out) {
    if (text == "ok") out = CallMode::Ok;
    else if (text == "fail") out = CallMode::Fail;
    else if (text == "never") out = CallMode::Never;
    else if (text == "normal") out = CallMode::Normal;
    else return false;
    return true;
}

// Lives on a node kept across scene loads; its Update comes before every
// controller's (the kept objects are walked first), so a flow that polls a
// flag set by an answer resumes in the same frame.
class PumpComponent : public Component {
public:
    explicit PumpComponent(PlatformCalls& calls) : calls_(calls) {}
    void Update() override { calls_.Pump(); }
    void RunAtEndOfFrame(std::function<void()> work) { StartFlow(EndOfFrameFlow(std::move(work))); }

private:
    // The work is taken by value so that it lives in the coroutine's own frame; a reference would
    // dangle once the caller returns at the suspension.
    static Flow<> EndOfFrameFlow(std::function<void()> work) {
        co_await Wait::EndOfFrame();
        work();
    }
    PlatformCalls& calls_;
};

PlatformCalls::PlatformCalls(Application& app) : app_(app) {
    Node& node = app.Scenes().KeptScene().Root().AddChild("PlatformServices");
    pump_ = &node.AddComponent<PumpComponent>(*this);
}

PlatformCalls::~PlatformCalls() = default;

PlatformCalls& PlatformCalls::Of(Application& app) {
    if (auto* calls = app.TryService<PlatformCalls>()) return *calls;
    return app.ProvideService(std::make_unique<PlatformCalls>(app));
}

void PlatformCalls::Pump() {
    const auto frame = app_.GetTime().frameCount;
    const double now = app_.GetTime().time;
    std::vector<std::shared_ptr<detail::PendingBase>> work;
    {
        std::lock_guard lock(mutex_);
        // A callback may begin another call, which locks the mutex and appends to pending_;
        // walking a copy avoids a deadlock and a broken iteration.
        work = pending_;
    }
    std::vector<detail::PendingBase*> over;
    // A call made and answered in frame 10 is passed over while frame is 10 and delivered at 11.
    for (auto& p : work)
        if (p->Pump(frame, now)) over.push_back(p.get());
    {
        std::lock_guard lock(mutex_);
        // Raw pointers suffice for the match: work still owns these calls, so a new call cannot
        // reuse an address held in over.
        std::erase_if(pending_, [&](const auto& p) {
            for (auto* o : over)
                if (o == p.get()) return true;
            return false;
        });
    }
    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]();
}

std::size_t PlatformCalls::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

CallMode PlatformCalls::Mode(const std::string& call) const {
    auto it = modes_.find(call);
    return it == modes_.end() ? CallMode::Normal : it->second;
}

const std::vector<std::string>& PlatformCalls::CallNames() {
    static const std::vector<std::string> names = {"sign-in",     "post",        "load",        "view",
                                                   "open-save",   "read-save",   "commit-save", "delete-save",
                                                   "remote-settings", "web-view", "capture", "set-name",
                                                   "transfer-issue", "transfer-redeem"};
    return names;
}

void PlatformCalls::AtEndOfFrame(std::function<void()> work) {
    // Without a live pump component the work is dropped unrun.
    if (auto* c = static_cast<PumpComponent*>(pump_.Get())) c->RunAtEndOfFrame(std::move(work));
}

void NoteDialog(Application& app, const std::string& name) {
    if (auto* calls = app.TryService<PlatformCalls>()) calls->Note("dialog " + name);
}

}  // namespace engine::platform
