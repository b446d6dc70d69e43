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

}  // namespace engine
