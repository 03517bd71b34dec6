#pragma once

namespace engine {

// Everything the process keeps outside any object (singletons, the handlers of static events, stores and
// caches) registers here how to put itself back as it was at start-up. Tests run many cases in one process
// and call resetStaticStateForTests() between them; the game itself never does.
class StaticState {
public:
    using ResetFn = void (*)(void* owner);

    // Once per owner, from the owner's first construction or use.
    static void add(void* owner, ResetFn reset);
    // An owner that ends before the process does (a static event on the stack of a test) takes itself out.
    static void remove(void* owner);
    static int registeredCount();
};

// Runs every registered reset, the latest registered first, so that the game's state goes before the engine's
// beneath it. State first used while resetting is registered and left as it was made.
void resetStaticStateForTests();

// Registers a plain function as a reset for as long as it lives: a static beside the value it puts back.
//     static bool value = false;
//     static engine::StaticReset reset{[] { value = false; }};
class StaticReset {
public:
    explicit StaticReset(void (*reset)());
    ~StaticReset();
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

private:
    void (*reset_)();
};

}  // namespace engine
