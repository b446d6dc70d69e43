#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Flow.h"

namespace engine {

// One started flow: its root coroutine, the innermost frame that is suspended
// and what that frame waits for.
struct FlowRecord {
    FlowScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    const void* owner = nullptr;
    std::coroutine_handle<> root;
    detail::FlowPromiseBase* rootPromise = nullptr;
    // While suspended, leaf and its promise lead up (through each frame's
    // awaiting flow) to the root: the chain of frames the flow is in.
    std::coroutine_handle<> leaf;
    detail::FlowPromiseBase* leafPromise = nullptr;
    FlowWait wait;
    bool finished = false;
    bool cancelled = false;
    bool running = false;
    // A frame of the chain, bound to an object whose flows were stopped, to be
    // destroyed so that the frame awaiting it goes on.
    detail::FlowPromiseBase* cut = nullptr;
    // Objects whose flows were stopped while this one ran: its chain is only
    // known again once it waits.
    std::vector<const void*> unbind;
    std::exception_ptr error;
};

// Runs the started flows of one application. The frame loop calls Update()
// after the controllers' updates and EndOfFrame() after drawing.
class FlowScheduler {
public:
    FlowScheduler() = default;
    FlowScheduler(const FlowScheduler&) = delete;
    FlowScheduler& operator=(const FlowScheduler&) = delete;
    ~FlowScheduler();

    // Starts the flow under the owner and runs it up to its first wait. An
    // exception that escapes the flow propagates from here or from Update().
    template <class T>
    FlowHandle Start(Flow<T> flow, const void* owner) {
        auto h = flow.Release();
        if (!h) return {};
        return StartRoot(h, &h.promise(), owner);
    }

    void Stop(FlowHandle handle);
    // Stops the flows started under the owner, and every coroutine bound to
    // it (see Flow.h) wherever it runs.
    void StopOwnedBy(const void* owner);
    void StopAll();
    bool IsRunning(FlowHandle handle) const;
    std::size_t Count() const;

    // The frame loop calls this when a frame begins, before anything of the
    // frame runs: a flow started during the frame (from a Start, an Update or a
    // click) then waits from this frame, so "next frame" is the next one and N
    // seconds count from now.
    void BeginFrame(std::uint64_t frame, double now) {
        frame_ = frame;
        now_ = now;
    }
    // Advances to the given frame and game time and resumes every flow whose
    // wait is over. Flows started during this call wait for the next one.
    void Update(std::uint64_t frame, double now);
    void EndOfFrame();

    double Now() const { return now_; }
    std::uint64_t Frame() const { return frame_; }

private:
    friend struct detail::FlowPromiseBase;
    friend void Wait::detail::Suspend(FlowRecord*, FlowWait, std::coroutine_handle<>, engine::detail::FlowPromiseBase*);

    FlowHandle StartRoot(std::coroutine_handle<> root, detail::FlowPromiseBase* promise, const void* owner);
    void Resume(FlowRecord& r);
    void Unbind(FlowRecord& r, const void* owner);
    void Cut(FlowRecord& r);
    template <class Ready>
    void ResumeReady(Ready ready);
    void Reap();
    FlowRecord* Find(std::uint64_t id) const;

    std::vector<std::unique_ptr<FlowRecord>> records_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    double now_ = 0.0;
    int depth_ = 0;
};

}  // namespace engine
