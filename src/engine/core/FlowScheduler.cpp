#include "engine/core/FlowScheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

void detail::FlowPromiseBase::FlowFinished(FlowRecord* record) noexcept {
    if (record) record->finished = true;
}

namespace Wait::detail {

void Suspend(FlowRecord* record, FlowWait wait, std::coroutine_handle<> leaf) {
    record->wait = std::move(wait);
    record->leaf = leaf;
}

double Now(FlowRecord* record) { return record->scheduler->Now(); }
std::uint64_t Frame(FlowRecord* record) { return record->scheduler->Frame(); }

}  // namespace Wait::detail

Wait::detail::Simple<FlowWait::Kind::Until> Wait::Finished(FlowScheduler& scheduler, FlowHandle handle) {
    return Until([&scheduler, handle] { return !scheduler.IsRunning(handle); });
}

FlowScheduler::~FlowScheduler() { StopAll(); }

FlowHandle FlowScheduler::StartRoot(std::coroutine_handle<> root, FlowRecord** recordSlot, const void* owner) {
    auto rec = std::make_unique<FlowRecord>();
    rec->scheduler = this;
    rec->id = nextId_++;
    rec->owner = owner;
    rec->root = root;
    rec->leaf = root;
    *recordSlot = rec.get();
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
    auto root = std::coroutine_handle<detail::FlowPromiseBase>::from_address(r.root.address());
    if (r.finished && root.promise().error) r.error = root.promise().error;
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
        if (r.running || !r.root || !(r.finished || r.cancelled)) continue;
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
    for (auto& r : records_)
        if (r->owner == owner) r->cancelled = true;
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
