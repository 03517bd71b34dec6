#pragma once

#include <typeinfo>

#include "engine/core/GameObject.h"

namespace hideaway {

struct ComponentUtil {
    // The component of the source's exact type on the destination (added when missing) with the source's
    // values. C++ has no field reflection: the copy goes through the type's copy constructor and copy
    // assignment, which for components copy the derived fields and leave the engine's identity and lifecycle
    // alone.
    template <typename T>
    static T& CopyComponent(const T& source, engine::GameObject& destination) {
        for (const auto& c : destination.components()) {
            if (typeid(*c) == typeid(T)) {
                T& existing = static_cast<T&>(*c);
                existing = source;
                return existing;
            }
        }
        return destination.addComponent<T>(source);
    }
};

}  // namespace hideaway
