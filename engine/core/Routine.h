#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scheduler;

struct RoutineHandle {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool valid() const { return index != std::numeric_limits<uint32_t>::max(); }
    bool operator==(const RoutineHandle&) const = default;
};

// A resumable routine: a C++20 coroutine run by the frame scheduler and hosted by a component.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;
        std::coroutine_handle<promise_type> continuation;

        // Coroutine frames come from a pool of freed frames, so a routine started during play allocates
        // nothing once one of its size has been seen.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    // Awaiting a routine from another one runs it at once; the outer one resumes when it ends.
    struct NestedAwaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }
    NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{handle_}; }

private:
    Handle handle_;
};

// Wait instructions. The game keeps them in caches and awaits them by reference.
struct WaitForNextFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

inline constexpr WaitForNextFrame nextFrame{};

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Condition, EndOfFrame, FixedStep };

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0.0f;
    const std::function<bool()>* condition = nullptr;
    bool resumeWhen = true;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

inline detail::WaitAwaiter operator co_await(WaitForNextFrame) {
    return {detail::WaitKind::NextFrame};
}
inline detail::WaitAwaiter operator co_await(const WaitForSeconds& w) {
    return {detail::WaitKind::Seconds, w.seconds};
}
inline detail::WaitAwaiter operator co_await(WaitForEndOfFrame) {
    return {detail::WaitKind::EndOfFrame};
}
inline detail::WaitAwaiter operator co_await(WaitForFixedUpdate) {
    return {detail::WaitKind::FixedStep};
}
inline detail::WaitAwaiter operator co_await(const WaitUntil& w) {
    return {detail::WaitKind::Condition, 0.0f, &w.condition, true};
}
inline detail::WaitAwaiter operator co_await(const WaitWhile& w) {
    return {detail::WaitKind::Condition, 0.0f, &w.condition, false};
}

// Runs every routine: resumes each at the frame phase its wait names.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

    RoutineHandle start(Component& host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(Component& host);
    bool isRunning(RoutineHandle handle) const;
    // Whether the handle names a routine of this host that has not been stopped.
    bool hosts(const Component& host, RoutineHandle handle) const;
    int activeCount() const { return active_; }
    void reserve(size_t routines);

    // Frame phases.
    void runFixedStep();
    void runUpdate();
    void runEndOfFrame();

    // Called by the awaiters of the routines.
    void suspend(uint32_t slot, const detail::WaitAwaiter& wait);
    void setCurrent(uint32_t slot, std::coroutine_handle<> current);
    void markFinished(uint32_t slot);

private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> current;
        Component* host = nullptr;
        // The host's other routines: a component's list of its routines runs through the slots, so starting
        // one never allocates in the component.
        uint32_t prevOfHost = kNoSlot;
        uint32_t nextOfHost = kNoSlot;
        const std::function<bool()>* condition = nullptr;
        double wakeTime = 0.0;
        int queuedFrame = 0;
        int queuedStep = 0;
        uint32_t generation = 0;
        detail::WaitKind wait = detail::WaitKind::None;
        bool resumeWhen = true;
        bool inUse = false;
        bool running = false;
        bool finished = false;
        bool stopRequested = false;
    };

    void resume(uint32_t slot);
    void release(uint32_t slot);
    void link(uint32_t slot, Component& host);
    void unlink(uint32_t slot);  // off its host's list, and no longer its host's
    bool isWaiting(RoutineHandle h, detail::WaitKind a, detail::WaitKind b, detail::WaitKind c) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<RoutineHandle> updateQueue_, updateScratch_;
    std::vector<RoutineHandle> fixedQueue_, fixedScratch_;
    std::vector<RoutineHandle> endQueue_, endScratch_;
    int fixedSteps_ = 0;
    int active_ = 0;
};

}  // namespace engine
