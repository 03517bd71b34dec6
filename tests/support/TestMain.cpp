#include <gtest/gtest.h>

#include "engine/core/StaticState.h"

namespace {

// Every case starts from the process's first state and leaves none of its own behind, whatever ran before it:
// singletons, the handlers of static events, the shared random sequence, the stores and caches.
class ResetStaticState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::resetStaticStateForTests(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::resetStaticStateForTests(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetStaticState);
    return RUN_ALL_TESTS();
}
