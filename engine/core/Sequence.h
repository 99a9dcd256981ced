#pragma once
// Timed step sequences as C++20 coroutines.
//
// A Sequence is lazy and move-only: nothing runs until a component starts it with
// Component::StartSequence, which runs it up to its first wait. Its owner keeps it. A sequence
// ends, and its frame is destroyed (so its locals are cleaned up), when it returns, when its
// component calls StopAllSequences(), when the component's object stops being shown, or when the
// component is destroyed. A stopped sequence is never resumed again.
//
// The three waits:
//   co_await WaitSeconds(s);   // s seconds of game time (fixed steps), checked once per frame
//   co_await WaitFrameTime();  // until the next frame's sequence pass
//   co_await WaitFixedStep();  // until just after the next fixed step
// A sequence may also co_await another Sequence and continues when that one returns.
//
// The waits count on the clock of the component's object (core/SceneClock.h): seconds and steps of
// that clock, and while it is paused no wait ends, so a paused subtree's sequences hold where
// they are and go on from there. A sequence of an object outside any scene counts the loop's time.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// Older libc++ (emscripten's, for the web build) has the coroutine types only under
// std::experimental; the compiler itself supports coroutines.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstddef>
#include <cstdint>
#include <utility>

class SceneClock;
class Sequence;

namespace seq_detail {
enum class Wait : uint8_t { None, Seconds, Frame, FixedStep };

// Shared by every frame of one started sequence (the outer one and those it awaits).
struct Runner {
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
    Wait wait = Wait::None;
    double wakeTime = 0;            // for Wait::Seconds
    uint64_t armedStep = 0;         // for Wait::FixedStep: the step count when it began waiting
    uint64_t armedFrame = 0;        // for Wait::Frame
    const SceneClock* clock = nullptr;   // the time the waits count (null: the loop's)
    bool done = false;
    bool stopped = false;
};

struct Promise;
}  // namespace seq_detail

class Sequence {
public:
    using promise_type = seq_detail::Promise;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a sequence from inside another runs it in place.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class SequenceRunner;
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace seq_detail {
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept;
    void await_resume() const noexcept {}
};

// Coroutine frames and runners come from free lists by size class: the game starts sequences
// all match long, and once the lists hold a frame of each size no start allocates.
void* PoolAlloc(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;

struct Promise {
    static void* operator new(std::size_t size) { return PoolAlloc(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }
    Runner* runner = nullptr;
    std::coroutine_handle<> continuation;
    Sequence get_return_object() { return Sequence(Sequence::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

// Bookkeeping of the waits: which runner is being resumed right now, and the clock it reads.
Runner* CurrentRunner();
int ResumeDepth();
void ResetState();  // with the registry: nothing is being resumed
}  // namespace seq_detail

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFrameTime {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

// One started sequence, owned by its component.
class SequenceRunner {
public:
    static void* operator new(std::size_t size) { return seq_detail::PoolAlloc(size); }
    static void operator delete(void* p, std::size_t size) noexcept { seq_detail::PoolFree(p, size); }
    explicit SequenceRunner(Sequence seq);
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence up to its first wait.
    void Begin();
    // Resumes the sequence if the wait it is in is over. `phase` tells which pass is running,
    // NOW the loop's step count (Time::FixedStepCount()).
    enum class Phase { Frame, FixedStep };
    void ResumeIfDue(Phase phase, uint64_t now);
    bool Done() const { return state.done || state.stopped; }
    // The clock its waits count on from now (null: the loop's time); its component sets it.
    void SetClock(const SceneClock* clock) { state.clock = clock; }
    void Stop() { state.stopped = true; }

private:
    void Resume();
    Sequence root;
    seq_detail::Runner state;
};
