#include "core/Sequence.h"

#include <cstdlib>

#include "core/SceneClock.h"
#include "core/Log.h"
#include "core/Time.h"

namespace {
seq_detail::Runner* gCurrent = nullptr;
int gDepth = 0;

double NowOn(const SceneClock* c) { return c ? c->Now() : Time::GameTime(); }
uint64_t StepsOn(const SceneClock* c) { return c ? c->Steps() : Time::FixedStepCount(); }
// Seconds of STEPS fixed steps, as the loop's game time counts them.
double SecondsOf(uint64_t steps) { return static_cast<double>(steps) * static_cast<double>(Time::kFixedStep); }
}

int seq_detail::ResumeDepth() { return gDepth; }

namespace {
// Free blocks by size class (64-byte steps up to 4 KB; larger ones go to the heap). The blocks
// are a cache of memory, not game state, so a registry reset leaves them be.
constexpr std::size_t kClassBytes = 64, kClasses = 64, kChunkBlocks = 8;
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* gFree[kClasses] = {};
}  // namespace

void* seq_detail::PoolAlloc(std::size_t size) {
    const std::size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (cls >= kClasses) return ::operator new(size);
    if (!gFree[cls]) {
        // A dry class takes a few blocks at once, so a match that runs one more sequence at a
        // time than it ever did has one ready. The chunk's first block keeps its start referenced.
        auto* chunk = static_cast<char*>(::operator new(cls * kClassBytes * kChunkBlocks));
        for (std::size_t i = kChunkBlocks; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * cls * kClassBytes);
            b->next = gFree[cls];
            gFree[cls] = b;
        }
    }
    FreeBlock* b = gFree[cls];
    gFree[cls] = b->next;
    return b;
}

void seq_detail::PoolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = gFree[cls];
    gFree[cls] = b;
}

void seq_detail::ResetState() {
    gCurrent = nullptr;
    gDepth = 0;
}

seq_detail::Runner* seq_detail::CurrentRunner() { return gCurrent; }

void seq_detail::Promise::unhandled_exception() noexcept {
    Log::Error("a sequence threw; game code must not throw");
    std::abort();
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    auto* runner = seq_detail::CurrentRunner();
    handle.promise().runner = runner;
    handle.promise().continuation = awaiting;
    if (runner) runner->leaf = handle;
    return handle;
}

std::coroutine_handle<> seq_detail::FinalAwaiter::await_suspend(std::coroutine_handle<Promise> h) noexcept {
    Promise& p = h.promise();
    if (p.continuation) {
        if (p.runner) p.runner->leaf = p.continuation;
        return p.continuation;
    }
    if (p.runner) p.runner->done = true;
    return std::noop_coroutine();
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* r = seq_detail::CurrentRunner()) {
        r->wait = seq_detail::Wait::Seconds;
        // A hair of slack so that 0.1 s waits are not a step late through float rounding.
        r->wakeTime = NowOn(r->clock) + static_cast<double>(seconds) - 1e-6;
    }
}

void WaitFrameTime::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* r = seq_detail::CurrentRunner()) {
        r->wait = seq_detail::Wait::Frame;
        r->armedFrame = Time::FrameCount();
    }
}

void WaitFixedStep::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* r = seq_detail::CurrentRunner()) {
        r->wait = seq_detail::Wait::FixedStep;
        r->armedStep = StepsOn(r->clock);
    }
}

SequenceRunner::SequenceRunner(Sequence seq) : root(std::move(seq)) {
    if (root.handle) {
        root.handle.promise().runner = &state;
        state.leaf = root.handle;
    } else {
        state.done = true;
    }
}

SequenceRunner::~SequenceRunner() = default;

void SequenceRunner::Begin() { Resume(); }

void SequenceRunner::Resume() {
    if (Done() || !state.leaf) return;
    state.wait = seq_detail::Wait::None;
    seq_detail::Runner* outer = gCurrent;
    gCurrent = &state;
    gDepth++;
    state.leaf.resume();
    gDepth--;
    gCurrent = outer;
}

void SequenceRunner::ResumeIfDue(Phase phase, uint64_t now) {
    if (Done()) return;
    const SceneClock* clock = state.clock;
    // Nothing ends a wait while the clock is paused.
    if (clock && !clock->RunningAt(now)) return;
    using seq_detail::Wait;
    switch (state.wait) {
        case Wait::Seconds:
            if (phase == Phase::Frame && SecondsOf(clock ? clock->StepsAt(now) : now) >= state.wakeTime) Resume();
            break;
        case Wait::Frame:
            if (phase == Phase::Frame && Time::FrameCount() > state.armedFrame) Resume();
            break;
        case Wait::FixedStep:
            if (phase == Phase::FixedStep && (clock ? clock->StepsAt(now) : now) > state.armedStep) Resume();
            break;
        case Wait::None:
            // Suspended on something else (should not happen): treat as the next frame.
            if (phase == Phase::Frame) Resume();
            break;
    }
}
