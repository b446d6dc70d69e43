#pragma once
// Timed step functions as C++20 coroutines.
//
//   Flow<> Fade() {
//       co_await Wait::Seconds(0.3f);
//       while (animator.NormalizedTime(0) <= 1.0f) co_await Wait::Seconds(0.1f);
//   }
//
// A Flow is lazy: it runs when a FlowScheduler starts it (synchronously up to
// its first wait) or when another flow awaits it (the awaiting flow resumes
// with the child's result when the child ends). A started flow belongs to an
// owner; stopping it or its owner destroys the coroutine frame, so a cancelled
// flow never resumes.
//
// A coroutine that is a member of a FlowOwner (a component), or that takes
// one by reference as its first parameter, is bound to that object as well:
// when the object's flows are stopped, the coroutine's frame is destroyed
// wherever it runs, even as a child awaited by a flow another object owns
// (a long-lived manager awaiting a dialog's Show()). The awaiting flow then
// resumes in a later frame's update as if the child had ended: a Flow<T>
// gives a value-initialised T, and the Flow reports Cancelled().
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

class FlowScheduler;
struct FlowRecord;
class FlowOwner;

namespace detail {
void NoteBound(FlowRecord* record, const FlowOwner& owner) noexcept;
}

// Base of the objects flows are started under. Its key is what the
// scheduler's owner arguments and the binding of member coroutines compare.
class FlowOwner {
public:
    const void* FlowKey() const { return this; }
    // Where this object's flows run, once it started one or one of its
    // coroutines ran: they are stopped there even when the object has lost
    // its way to the scheduler (a node taken out of its scene).
    FlowScheduler* FlowsRunOn() const { return flowsRunOn_; }

protected:
    FlowOwner() = default;
    ~FlowOwner() = default;
    void SetFlowsRunOn(FlowScheduler* s) const { flowsRunOn_ = s; }

private:
    friend void detail::NoteBound(FlowRecord*, const FlowOwner&) noexcept;
    mutable FlowScheduler* flowsRunOn_ = nullptr;
};

namespace detail {

// The part of a Flow the scheduler reaches: the frame it owns, and whether
// that frame was destroyed with the object it is bound to while awaited.
class FlowObject {
public:
    bool Cancelled() const { return cancelled_; }

protected:
    std::coroutine_handle<> frame_;
    bool cancelled_ = false;
    friend class engine::FlowScheduler;
};

struct FlowPromiseBase {
    FlowRecord* record = nullptr;             // the started flow this frame runs under
    std::coroutine_handle<> continuation;     // the flow awaiting this one, if any
    FlowPromiseBase* awaiting = nullptr;      // that flow's promise
    FlowObject* awaitedThrough = nullptr;     // the Flow in the awaiting frame that owns this frame
    const FlowOwner* boundTo = nullptr;       // the object this coroutine is a member of, if any
    std::exception_ptr error;

    FlowPromiseBase() = default;
    // The coroutine's parameters, the object first for a member function.
    template <class Self, class... Args>
        // Pointers, as a lambda's closure is still incomplete here.
        requires std::is_convertible_v<std::remove_reference_t<Self>*, const FlowOwner*>
    explicit FlowPromiseBase(Self& self, Args&...) : boundTo(&static_cast<const FlowOwner&>(self)) {}

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            if (next) return next;
            FlowFinished(h.promise().record);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    static void FlowFinished(FlowRecord* record) noexcept;
};

template <class T>
struct FlowPromise;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Flow : public detail::FlowObject {
public:
    using promise_type = detail::FlowPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Flow() = default;
    explicit Flow(Handle h) { frame_ = h; }
    Flow(Flow&& o) noexcept {
        frame_ = std::exchange(o.frame_, {});
        cancelled_ = o.cancelled_;
    }
    Flow& operator=(Flow&& o) noexcept {
        if (this != &o) {
            Reset();
            frame_ = std::exchange(o.frame_, {});
            cancelled_ = o.cancelled_;
        }
        return *this;
    }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;
    ~Flow() { Reset(); }

    bool Valid() const { return static_cast<bool>(frame_); }
    bool Done() const { return frame_ && frame_.done(); }

    // Awaiting a flow runs it as a child of the awaiting flow. The awaiter
    // holds the Flow itself, which stays put in the awaiting frame while it
    // waits, so the scheduler can take the child frame from it.
    struct Awaiter {
        Flow* flow;
        bool await_ready() const noexcept { return !flow->frame_ || flow->frame_.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            Handle child = flow->GetHandle();
            auto& p = child.promise();
            p.record = parent.promise().record;
            p.continuation = parent;
            p.awaiting = &parent.promise();
            p.awaitedThrough = flow;
            if (p.boundTo) detail::NoteBound(p.record, *p.boundTo);
            return child;
        }
        T await_resume() {
            // No frame: the child was cancelled with its object (or there never was one).
            if (!flow->frame_) {
                if constexpr (!std::is_void_v<T>) return T{};
                else return;
            }
            Handle child = flow->GetHandle();
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{this}; }
    Awaiter operator co_await() & noexcept { return Awaiter{this}; }

    Handle GetHandle() const { return Handle::from_address(frame_.address()); }
    Handle Release() { return Handle::from_address(std::exchange(frame_, {}).address()); }

private:
    void Reset() {
        if (frame_) frame_.destroy();
        frame_ = {};
    }
};

namespace detail {

template <class T>
struct FlowPromise : FlowPromiseBase {
    using FlowPromiseBase::FlowPromiseBase;
    std::optional<T> value;
    Flow<T> get_return_object() { return Flow<T>(Flow<T>::Handle::from_promise(*this)); }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct FlowPromise<void> : FlowPromiseBase {
    using FlowPromiseBase::FlowPromiseBase;
    Flow<void> get_return_object() { return Flow<void>(Flow<void>::Handle::from_promise(*this)); }
    void return_void() {}
};

}  // namespace detail

// Identifies a started flow; StopFlow takes it. 0 is "no flow".
struct FlowHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const FlowHandle&) const = default;
};

// What a suspended flow waits for before the scheduler resumes it.
struct FlowWait {
    enum class Kind { None, NextFrame, Seconds, EndOfFrame, Until };
    Kind kind = Kind::None;
    std::uint64_t frame = 0;      // frame in which the wait began
    double until = 0.0;           // Seconds: game time to resume at
    std::function<bool()> predicate;
};

// The awaitables. They only record what to wait for; the scheduler decides
// when to resume.
namespace Wait {

namespace detail {
void Suspend(FlowRecord* record, FlowWait wait, std::coroutine_handle<> leaf, engine::detail::FlowPromiseBase* promise);
double Now(FlowRecord* record);
std::uint64_t Frame(FlowRecord* record);

template <FlowWait::Kind K>
struct Simple {
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        FlowRecord* r = h.promise().record;
        FlowWait w;
        w.kind = K;
        w.frame = Frame(r);
        w.until = Now(r) + seconds;
        w.predicate = std::move(predicate);
        Suspend(r, std::move(w), h, &h.promise());
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame's update.
inline detail::Simple<FlowWait::Kind::NextFrame> NextFrame() { return {}; }
// Resume once N seconds of game time have passed (never in the same frame).
inline detail::Simple<FlowWait::Kind::Seconds> Seconds(double seconds) { return {seconds, {}}; }
// Resume after this frame has been drawn.
inline detail::Simple<FlowWait::Kind::EndOfFrame> EndOfFrame() { return {}; }
// Resume in the first later frame in which the predicate holds.
inline detail::Simple<FlowWait::Kind::Until> Until(std::function<bool()> predicate) {
    return {0.0, std::move(predicate)};
}
// Resume once the started flow has ended (or was stopped).
detail::Simple<FlowWait::Kind::Until> Finished(FlowScheduler& scheduler, FlowHandle handle);

}  // namespace Wait

}  // namespace engine
