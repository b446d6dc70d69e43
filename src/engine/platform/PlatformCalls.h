#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/Ref.h"

namespace engine::platform {

// The limit of every platform call unless the caller passes its own (seconds
// of game time). The Parts leave it open; 10 s is the chosen value.
inline constexpr double kDefaultTimeLimit = 10.0;

// What a call does when it is made: the service's own behaviour, a forced
// success (fakes), a forced failure, or no answer at all (the time limit ends it).
enum class CallMode { Normal, Ok, Fail, Never };
const char* ModeName(CallMode m);
bool ParseMode(const std::string& text, CallMode& out);

namespace detail {
struct PendingBase {
    virtual ~PendingBase() = default;
    // Delivers the answer (or the failure at the limit) when due; true when the call is over.
    virtual bool Pump(std::uint64_t frame, double now) = 0;
};

template <class T>
struct Pending : PendingBase {
    std::string name;
    std::weak_ptr<const void> owner;
    std::function<void(T)> done;
    std::function<std::string(const T&)> describe;
    std::function<void(const std::string&)> note;
    T failure;
    double deadline = 0;  // game time; <= 0: no limit
    std::uint64_t calledFrame = 0;
    bool answered = false, over = false;
    std::uint64_t answeredFrame = 0;
    T value{};

    bool Pump(std::uint64_t frame, double now) override {
        if (over) return true;
        if (owner.expired()) {  // the caller is gone: nobody hears the answer
            over = true;
            return true;
        }
        if (answered && answeredFrame < frame && calledFrame < frame) {
            Finish(std::move(value), false);
            return true;
        }
        if (deadline > 0 && now >= deadline && calledFrame < frame) {
            Finish(failure, true);
            return true;
        }
        return false;
    }
    void Finish(T v, bool timedOut) {
        over = true;
        if (note) note("answer " + name + " " + (describe ? describe(v) : std::string("done")) + (timedOut ? " (time limit)" : ""));
        auto cb = std::move(done);
        done = nullptr;
        if (cb && !owner.expired()) cb(std::move(v));
    }
};
}  // namespace detail

class PlatformCalls;

// The service's side of one call: answer it once, from any code path; later
// answers, and answers after the time limit, are ignored.
template <class T>
class Reply {
public:
    Reply() = default;
    Reply(std::shared_ptr<detail::Pending<T>> p, PlatformCalls* calls) : p_(std::move(p)), calls_(calls) {}
    void operator()(T value) const;
    // The call is now in the player's hands (a view is shown): its time limit stops.
    void StopTimeLimit() const;
    bool Over() const;
    explicit operator bool() const { return p_ != nullptr; }

private:
    std::shared_ptr<detail::Pending<T>> p_;
    PlatformCalls* calls_ = nullptr;
};

// The hub of the platform services: queues every call's answer and delivers
// it from the frame loop (a component on a kept node), on the main thread and
// on a later frame than the call; ends calls at their time limit with the
// failure value; keeps the per-call modes that scripted runs and fakes force;
// and writes the transcript lines of service calls.
class PlatformCalls : public Service {
public:
    explicit PlatformCalls(Application& app);
    ~PlatformCalls() override;

    Application& App() const { return app_; }

    // Starts a call. The callback runs at most once, only while `owner` lives.
    template <class T>
    Reply<T> Begin(const LifeTokenOwner& owner, std::string name, double limit, T failure,
                   std::function<void(T)> done, std::function<std::string(const T&)> describe = {}) {
        auto p = std::make_shared<detail::Pending<T>>();
        p->name = std::move(name);
        p->owner = owner.LifeToken();
        p->done = std::move(done);
        p->describe = std::move(describe);
        p->failure = std::move(failure);
        p->note = [this](const std::string& s) { Note(s); };
        p->calledFrame = app_.GetTime().frameCount;
        p->deadline = limit > 0 ? app_.GetTime().time + limit : 0;
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(p);
        }
        return Reply<T>(p, this);
    }

    // Runs every frame before the controllers' updates: delivers due answers
    // and runs the frame hooks (the web view's back key, reaping children).
    void Pump();
    std::size_t PendingCount() const;
    void AddFrameHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

    // The mode a call name is forced to (Normal when none).
    CallMode Mode(const std::string& call) const;
    void SetMode(const std::string& call, CallMode mode) { modes_[call] = mode; }
    // The call names a `service` command may force.
    static const std::vector<std::string>& CallNames();

    // The transcript of scripted runs; nothing is written when unset.
    std::function<void(const std::string&)> transcript;
    void Note(const std::string& line) const {
        if (transcript) transcript(line);
    }

    // Runs the end-of-frame work of the capture (used by ScreenCapture).
    void AtEndOfFrame(std::function<void()> work);

    // Finds the hub of an application, installing it (with its pump) when missing.
    static PlatformCalls& Of(Application& app);

private:
    friend class PumpComponent;
    Application& app_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<detail::PendingBase>> pending_;
    std::vector<std::function<void()>> hooks_;
    std::map<std::string, CallMode> modes_;
    Ref<Component> pump_;
};

template <class T>
void Reply<T>::operator()(T value) const {
    if (!p_ || p_->answered || p_->over) return;
    p_->value = std::move(value);
    p_->answered = true;
    p_->answeredFrame = calls_ ? calls_->App().GetTime().frameCount : 0;
}
template <class T>
void Reply<T>::StopTimeLimit() const {
    if (p_) p_->deadline = 0;
}
template <class T>
bool Reply<T>::Over() const {
    return !p_ || p_->over;
}

// A message dialog of the game opened: scripted runs write "dialog NAME".
void NoteDialog(Application& app, const std::string& name);

// Text of a yes/no answer in the transcript.
inline std::string OkText(const bool& ok) { return ok ? "ok" : "failed"; }

// Begins a call, then lets the forced mode decide: a forced failure answers
// the failure value, "never" leaves the time limit to end it, anything else
// goes to `start` (the service itself).
template <class T, class Start>
void RunCall(PlatformCalls& calls, const LifeTokenOwner& owner, const char* name, double limit, T failure,
             std::function<void(T)> done, std::function<std::string(const T&)> describe, Start start) {
    auto reply = calls.Begin<T>(owner, name, limit, failure, std::move(done), std::move(describe));
    switch (calls.Mode(name)) {
        case CallMode::Fail: reply(failure); return;
        case CallMode::Never: return;
        default: start(reply);
    }
}

}  // namespace engine::platform
