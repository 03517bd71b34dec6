#pragma once

#include <string>

#include "engine/core/Component.h"

namespace hideaway {

// Which catalogue entry a prop object was made from, level prop or disguise alike: disguises are drawn among
// the kinds the current level places.
class PropKind : public engine::Component {
public:
    PropKind() = default;
    explicit PropKind(std::string type) : type(std::move(type)) {}

    std::string type;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
