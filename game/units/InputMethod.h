#pragma once

#include "engine/core/Object.h"

namespace hideaway {

// What steers a unit: nothing, a bot brain or the player's controls. Each concrete method sets itself up in
// its constructor and undoes all of it (subscriptions, routines, attached objects) in Cleanup().
template <typename T>
class InputMethod {
public:
    explicit InputMethod(T* target) : target(target) {}
    virtual ~InputMethod() = default;
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    virtual void Cleanup() = 0;

    // Empty for the blank input, and once the unit is gone.
    T* Target() const { return target.get(); }

protected:
    const engine::Ref<T> target;
};

// Steers nothing.
template <typename T>
class BlankInput final : public InputMethod<T> {
public:
    BlankInput() : InputMethod<T>(nullptr) {}
    void Cleanup() override {}
};

}  // namespace hideaway
