#include "engine/core/FlowScheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

void detail::NoteBound(FlowRecord* record, const FlowOwner& owner) noexcept {
    if (record) owner.flowsRunOn_ = record->scheduler;
}

void detail::FlowPromiseBase::FlowFinished(FlowRecord* record) noexcept {
    if (record) record->finished = true;
}

namespace Wait::detail {

void Suspend(FlowRecord* record, FlowWait wait, std::coroutine_handle<> leaf, engine::detail::FlowPromiseBase* promise) {
    record->wait = std::move(wait);
    record->leaf = leaf;
    record->leafPromise = promise;
}

double Now(FlowRecord* record) { return record->scheduler->Now(); }
std::uint64_t Frame(FlowRecord* record) { return record->scheduler->Frame(); }

}  // namespace Wait::detail

Wait::detail::Simple<FlowWait::Kind::Until> Wait::Finished(FlowScheduler& scheduler, FlowHandle handle) {
    return Until([&scheduler, handle] { return !scheduler.IsRunning(handle); });
}

FlowScheduler::~FlowScheduler() { StopAll(); }

FlowHandle FlowScheduler::StartRoot(std::coroutine_handle<> root, detail::FlowPromiseBase* promise, const void* owner) {
    auto rec = std::make_unique<FlowRecord>();
    rec->scheduler = this;
    rec->id = nextId_++;
    rec->owner = owner;
    rec->root = root;
    rec->rootPromise = promise;
    rec->leaf = root;
    rec->leafPromise = promise;
    promise->record = rec.get();
    if (promise->boundTo) detail::NoteBound(rec.get(), *promise->boundTo);
    FlowRecord& r = *rec;
    records_.push_back(std::move(rec));
    FlowHandle handle{r.id};
    Resume(r);
    Reap();
    return handle;
}

void FlowScheduler::Resume(FlowRecord& r) {
    r.wait = {};
    r.running = true;
    r.leaf.resume();
    r.running = false;
    // The root's promise holds any error that escaped the whole flow.
    if (r.finished && r.rootPromise->error) r.error = r.rootPromise->error;
    // Now that the flow waits again its chain is known: objects that were
    // stopped while it ran take their coroutines out of it.
    for (const void* owner : std::exchange(r.unbind, {})) Unbind(r, owner);
}

void FlowScheduler::Unbind(FlowRecord& r, const void* owner) {
    if (!owner || r.finished || r.cancelled) return;  // an unbound frame has no object
    // The outermost frame to go: the outermost bound to the owner, or the
    // cut already pending when that lies further out.
    detail::FlowPromiseBase* top = nullptr;
    for (detail::FlowPromiseBase* p = r.leafPromise; p; p = p->awaiting)
        if (static_cast<const void*>(p->boundTo) == owner || p == r.cut) top = p;
    if (!top) return;
    if (!top->awaiting) r.cancelled = true;  // the root itself: the whole flow goes
    else r.cut = top;
}

void FlowScheduler::Cut(FlowRecord& r) {
    detail::FlowPromiseBase* gone = std::exchange(r.cut, nullptr);
    // The awaiting frame becomes the leaf before anything is destroyed, as
    // the destructors of the frame's locals may stop flows and so walk the
    // chain. It resumes in the next update pass, never inside the stop.
    r.leaf = gone->continuation;
    r.leafPromise = gone->awaiting;
    FlowWait w;
    w.kind = FlowWait::Kind::NextFrame;
    w.frame = frame_;
    r.wait = std::move(w);
    detail::FlowObject* flow = gone->awaitedThrough;
    flow->cancelled_ = true;
    std::exchange(flow->frame_, {}).destroy();  // with the frames it awaits in turn
}

FlowRecord* FlowScheduler::Find(std::uint64_t id) const {
    for (const auto& r : records_)
        if (r->id == id) return r.get();
    return nullptr;
}

void FlowScheduler::Reap() {
    // Frames are destroyed at once (a stopped flow must not outlive its owner),
    // but records are only erased outside an update pass, whose loop indexes them.
    // Destroying a frame runs the destructors of its locals, which may stop or
    // start flows and so come back here: a frame leaves its record before it is
    // destroyed, this loop indexes too (records may be added), and only the
    // outermost call erases.
    std::exception_ptr error;
    ++depth_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        FlowRecord& r = *records_[i];
        if (r.running || !r.root) continue;
        if (!(r.finished || r.cancelled)) {
            if (r.cut) Cut(r);
            continue;
        }
        r.cut = nullptr;  // goes with the root
        if (r.error && !error) error = r.error;
        r.error = nullptr;
        std::exchange(r.root, {}).destroy();
    }
    --depth_;
    if (depth_ == 0) std::erase_if(records_, [](const auto& r) { return !r->running && !r->root; });
    if (error) std::rethrow_exception(error);
}

void FlowScheduler::Stop(FlowHandle handle) {
    if (FlowRecord* r = Find(handle.id)) r->cancelled = true;
    Reap();
}

void FlowScheduler::StopOwnedBy(const void* owner) {
    for (auto& r : records_) {
        if (r->finished || r->cancelled || !r->root) continue;
        if (r->owner == owner) r->cancelled = true;
        else if (r->running) r->unbind.push_back(owner);
        else Unbind(*r, owner);
    }
    Reap();
}

void FlowScheduler::StopAll() {
    for (auto& r : records_) r->cancelled = true;
    // Errors do not matter any more when everything stops.
    for (auto& r : records_) r->error = nullptr;
    Reap();
}

bool FlowScheduler::IsRunning(FlowHandle handle) const {
    const FlowRecord* r = Find(handle.id);
    return r && !r->finished && !r->cancelled;
}

std::size_t FlowScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished && !r->cancelled; }));
}

template <class Ready>
void FlowScheduler::ResumeReady(Ready ready) {
    // Records are indexed (not iterated) and only erased at depth 0, as resumed
    // flows may start or stop others; the guard keeps the depth right even when
    // a wait's predicate throws.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(++depth) {}
        ~Depth() { --d; }
    } depth(depth_);
    // Only flows that exist now take part; ids grow, so new ones are skipped.
    const std::uint64_t lastId = nextId_ - 1;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        FlowRecord& r = *records_[i];
        if (r.id > lastId || r.finished || r.cancelled || r.running) continue;
        if (ready(r.wait)) Resume(r);
    }
}

void FlowScheduler::Update(std::uint64_t frame, double now) {
    frame_ = frame;
    now_ = now;
    ResumeReady([frame, now](const FlowWait& w) {
        switch (w.kind) {
            case FlowWait::Kind::NextFrame: return frame > w.frame;
            case FlowWait::Kind::Seconds: return frame > w.frame && now + 1e-9 >= w.until;
            case FlowWait::Kind::Until: return frame > w.frame && (!w.predicate || w.predicate());
            case FlowWait::Kind::EndOfFrame:
            case FlowWait::Kind::None: break;
        }
        return false;
    });
    Reap();
}

void FlowScheduler::EndOfFrame() {
    ResumeReady([](const FlowWait& w) { return w.kind == FlowWait::Kind::EndOfFrame; });
    Reap();
}

}  // namespace engine
