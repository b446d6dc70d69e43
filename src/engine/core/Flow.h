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
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace engine {

class FlowScheduler;
struct FlowRecord;

namespace detail {

struct FlowPromiseBase {
    FlowRecord* record = nullptr;             // the started flow this frame runs under
    std::coroutine_handle<> continuation;     // the flow awaiting this one, if any
    std::exception_ptr error;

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
class [[nodiscard]] Flow {
public:
    using promise_type = detail::FlowPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Flow() = default;
    explicit Flow(Handle h) : h_(h) {}
    Flow(Flow&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Flow& operator=(Flow&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;
    ~Flow() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return h_ && h_.done(); }

    // Awaiting a flow runs it as a child of the awaiting flow.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().record = parent.promise().record;
            child.promise().continuation = parent;
            return child;
        }
        T await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() & noexcept { return Awaiter{h_}; }

    Handle GetHandle() const { return h_; }
    Handle Release() { return std::exchange(h_, {}); }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {

template <class T>
struct FlowPromise : FlowPromiseBase {
    std::optional<T> value;
    Flow<T> get_return_object() { return Flow<T>(Flow<T>::Handle::from_promise(*this)); }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct FlowPromise<void> : FlowPromiseBase {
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
void Suspend(FlowRecord* record, FlowWait wait, std::coroutine_handle<> leaf);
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
        Suspend(r, std::move(w), h);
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
