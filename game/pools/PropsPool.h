#pragma once

#include "game/pools/GenericPool.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"
#include "game/units/PropDisguise.h"

namespace hideaway {

// The participants' disguises; the round flow takes and returns props through it.
using PropsPool = GenericPool<Prop>;
// The same behaviour for dummies and hunters; the round flow uses DummyHunterPool instead.
using DummiesPool = GenericPool<Dummy>;
using HuntersPool = GenericPool<Hunter>;

}  // namespace hideaway
