#pragma once
// A call that answers through a callback, as a flow that ends with the answer:
//
//   const bool ok = co_await engine::Answer<bool>([&](auto done) { service.SignIn(owner, done); });
//
// `call` starts the request and hands `done` on. The flow resumes in the
// first later frame in which the answer has come (also when it came during
// the call itself), and ends with it. The first answer counts. `done` may be
// called after the flow is gone (the answer then lands in shared state that
// nobody reads), so a request the caller leaves does no harm.
//
// With a time limit the flow ends with no answer once that many seconds of
// game time have passed since the call without one (checked, like the answer,
// in each later frame), so a request that never answers cannot hold it:
//
//   const std::optional<bool> ok = co_await engine::Answer<bool>(10.0, [&](auto done) { ... });
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Flow.h"

namespace engine {

template <class T>
using AnswerCallback = std::function<void(T)>;

template <class T>
Flow<T> Answer(std::function<void(AnswerCallback<T>)> call) {
    auto answer = std::make_shared<std::optional<T>>();
    call([answer](T value) {
        if (!answer->has_value()) answer->emplace(std::move(value));
    });
    // Named before it is awaited: GCC 12 destroys a co_await temporary that
    // owns a shared_ptr twice.
    auto arrived = Wait::Until([answer] { return answer->has_value(); });
    co_await arrived;
    co_return std::move(**answer);
}

namespace detail {

// Like Wait::Until, also over once `seconds` of game time have passed from
// the moment the wait began.
struct UntilOrAfter {
    std::function<bool()> predicate;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        FlowRecord* r = h.promise().record;
        FlowWait w;
        w.kind = FlowWait::Kind::Until;
        w.frame = Wait::detail::Frame(r);
        const double deadline = Wait::detail::Now(r) + seconds;
        w.predicate = [r, deadline, predicate = std::move(predicate)] {
            return predicate() || Wait::detail::Now(r) >= deadline;
        };
        Wait::detail::Suspend(r, std::move(w), h, &h.promise());
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

template <class T>
Flow<std::optional<T>> Answer(double seconds, std::function<void(AnswerCallback<T>)> call) {
    auto answer = std::make_shared<std::optional<T>>();
    call([answer](T value) {
        if (!answer->has_value()) answer->emplace(std::move(value));
    });
    auto over = detail::UntilOrAfter{[answer] { return answer->has_value(); }, seconds};
    co_await over;
    co_return std::move(*answer);
}

}  // namespace engine
