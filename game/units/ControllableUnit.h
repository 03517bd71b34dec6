#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/units/InputMethod.h"

namespace hideaway {

// A character whose behaviour comes from one exchangeable input method; it always has one.
template <typename T>
class ControllableUnit : public engine::Component {
public:
    ControllableUnit() : inputMethod(std::make_unique<BlankInput<T>>()) {}

    // An empty method keeps the current one. Otherwise the current one is cleaned up and replaced.
    void SetInputMethod(std::unique_ptr<InputMethod<T>> method) {
        if (!method) return;
        inputMethod->Cleanup();
        // A replacement often happens inside a stage event whose raise still calls the old method's handler
        // (it was subscribed when the raise began), so the old method lives on until the next replacement.
        retiredInputMethod = std::move(inputMethod);
        inputMethod = std::move(method);
    }

    InputMethod<T>& CurrentInputMethod() const { return *inputMethod; }
    template <typename M>
    M* CurrentInputMethodAs() const {
        return dynamic_cast<M*>(inputMethod.get());
    }

private:
    std::unique_ptr<InputMethod<T>> inputMethod;
    std::unique_ptr<InputMethod<T>> retiredInputMethod;
};

}  // namespace hideaway
