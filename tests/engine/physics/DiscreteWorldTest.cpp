// The world's own passes (islands, the pair walk, the solver's bodies, the swept contacts) must play a scene
// exactly as Bullet's stock world does: every pose, speed and sleep state the same, step after step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/ContactAlgorithms.h"
#include "engine/physics/internal/DiscreteWorld.h"

namespace {

constexpr float kStep = 1.0f / 50.0f;

// One Bullet world and everything in it. `ours` puts the world's own dispatcher, solver and world class in
// place of Bullet's stock ones; nothing else differs.
struct Scene {
    explicit Scene(bool ours, int batchSize) {
        configuration = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = ours ? engine::makeDispatcher(configuration.get())
                          : std::make_unique<btCollisionDispatcher>(configuration.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        if (ours) {
            solver = std::make_unique<engine::ReservedSolver>();
            world = std::make_unique<engine::DiscreteWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                            configuration.get());
        } else {
            solver = std::make_unique<btSequentialImpulseConstraintSolver>();
            world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                              solver.get(), configuration.get());
        }
        world->setGravity(btVector3(0, -9.81f, 0));
        world->getSolverInfo().m_minimumSolverBatchSize = batchSize;
        // As the physics world runs it: static objects' bounds are refreshed when they are moved.
        world->setForceUpdateAllAabbs(false);
        build();
    }

    ~Scene() {
        for (int i = world->getNumConstraints() - 1; i >= 0; --i)
            world->removeConstraint(world->getConstraint(i));
        for (auto& body : bodies) world->removeRigidBody(body.get());
    }

    btRigidBody& add(btCollisionShape* shape, float mass, const btVector3& at,
                     const btQuaternion& turn = btQuaternion::getIdentity()) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(turn, at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world->addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    // A floor; a leaning stack of spinning boxes; a falling plank; a box that cannot turn; a capsule; two
    // boxes hinged together apart from the rest; a fast small sphere that needs swept contacts; and a
    // kinematic paddle that later sweeps through the settled stack, waking it.
    void build() {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)));
        add(shapes.back().get(), 0, btVector3(0, -0.5f, 0));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btCollisionShape* cube = shapes.back().get();
        for (int i = 0; i < 4; ++i) {
            btRigidBody& b = add(cube, 1.0f + i, btVector3(0.1f * i, 0.6f + 1.05f * i, -0.07f * i),
                                 btQuaternion(btVector3(0, 1, 0), 0.2f * i));
            b.setAngularVelocity(btVector3(0.3f * i, 1.0f, -0.2f * i));
        }
        // A plank let go without spin, tilted: it starts turning only when a corner lands.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.6f, 0.1f, 0.3f)));
        add(shapes.back().get(), 1.5f, btVector3(-3, 1.5f, -3),
            btQuaternion(btVector3(1, 0, 1).normalized(), 0.7f));
        btRigidBody& upright = add(cube, 2.0f, btVector3(3, 2, 0));
        upright.setAngularFactor(0);
        shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.0f));
        btRigidBody& capsule = add(shapes.back().get(), 1.0f, btVector3(-2, 3, 1));
        capsule.setAngularFactor(0);
        capsule.setLinearVelocity(btVector3(0.5f, 0, 0));
        btRigidBody& upper = add(cube, 1.0f, btVector3(6, 4, 0));
        btRigidBody& lower = add(cube, 1.0f, btVector3(6, 2.9f, 0.2f));
        constraints.push_back(std::make_unique<btHingeConstraint>(upper, lower, btVector3(0, -0.55f, 0),
                                                                  btVector3(0, 0.55f, 0), btVector3(1, 0, 0),
                                                                  btVector3(1, 0, 0)));
        world->addConstraint(constraints.back().get(), true);
        shapes.push_back(std::make_unique<btSphereShape>(0.1f));
        btRigidBody& bullet = add(shapes.back().get(), 0.2f, btVector3(-4, 6, -3));
        bullet.setLinearVelocity(btVector3(2, -60, 1));
        bullet.setCcdMotionThreshold(0.05f);
        bullet.setCcdSweptSphereRadius(0.08f);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.2f, 1.0f, 2.0f)));
        paddle = &add(shapes.back().get(), 0, btVector3(-6, 1, 0));
        paddle->setCollisionFlags(paddle->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        paddle->setActivationState(DISABLE_DEACTIVATION);
    }

    void step(int index) {
        // The paddle waits for the stack to settle, then sweeps across it.
        const float x = index < 250 ? -6.0f : -6.0f + 0.05f * static_cast<float>(index - 250);
        paddle->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 1, 0)));
        world->stepSimulation(kStep, 0, kStep);
    }

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    btRigidBody* paddle = nullptr;
};

void expectSame(const btVector3& a, const btVector3& b, const std::string& what) {
    EXPECT_EQ(a.x(), b.x()) << what;
    EXPECT_EQ(a.y(), b.y()) << what;
    EXPECT_EQ(a.z(), b.z()) << what;
}

class DiscreteWorldTest : public ::testing::TestWithParam<int> {};

TEST_P(DiscreteWorldTest, PlaysASceneExactlyAsBulletsOwnWorld) {
    Scene stock(false, GetParam());
    Scene ours(true, GetParam());
    int asleep = 0;
    int wokenAgain = 0;
    for (int i = 0; i < 450; ++i) {
        stock.step(i);
        ours.step(i);
        for (size_t b = 0; b < stock.bodies.size(); ++b) {
            const btRigidBody& s = *stock.bodies[b];
            const btRigidBody& o = *ours.bodies[b];
            const std::string what = "body " + std::to_string(b) + " at step " + std::to_string(i);
            expectSame(s.getWorldTransform().getOrigin(), o.getWorldTransform().getOrigin(), what);
            for (int r = 0; r < 3; ++r)
                expectSame(s.getWorldTransform().getBasis()[r], o.getWorldTransform().getBasis()[r], what);
            expectSame(s.getLinearVelocity(), o.getLinearVelocity(), what);
            expectSame(s.getAngularVelocity(), o.getAngularVelocity(), what);
            ASSERT_EQ(s.getActivationState(), o.getActivationState()) << what;
        }
        ASSERT_FALSE(HasFailure()) << "the worlds part at step " << i;
        // The scene has to reach what the passes handle: a stack asleep, then woken by the paddle.
        const int state = stock.bodies[1]->getActivationState();
        if (i < 250 && state == ISLAND_SLEEPING) ++asleep;
        if (i >= 250 && asleep > 0 && state == ACTIVE_TAG) ++wokenAgain;
    }
    EXPECT_GT(asleep, 0);
    EXPECT_GT(wokenAgain, 0);
}

// Bullet's default batches islands to the solver; a batch size of one solves each island on its own.
INSTANTIATE_TEST_SUITE_P(BatchSizes, DiscreteWorldTest, ::testing::Values(128, 1));

}  // namespace
