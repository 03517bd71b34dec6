/*
 * Creates, wakes, runs and destroys game objects and their components, and drives each frame from
 * tick. A new component passes through activateComponent and enableComponent into the hook lists
 * and the start queue, which runStarts and runHook then work through. Callbacks may add, disable
 * or destroy things at almost any point, so lists being walked get null holes instead of erasures,
 * and plain destroy calls wait for processDestroys near the end of the frame. constructionDepth_
 * is shared by the prefab and background loading code: while it is above zero, objects are built
 * but not woken, and activateTree wakes them afterwards.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Scene::~Scene() = default;

// The new engine becomes the current one, replacing any engine that held that place before.
Engine::Engine()
    : scheduler_(std::make_unique<Scheduler>()),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      active_(std::make_unique<Scene>("Untitled")) {
    Time::reset();
    objects_.reserve(1024);
    for (auto& list : hooks_) list.reserve(1024);
    startQueue_.reserve(256);
    startScratch_.reserve(256);
    pendingObjects_.reserve(64);
    current_ = this;
}

// A half-built background scene keeps its objects in the same objects_ list, so it is unloaded
// too. The scheduler goes only after the objects, because destroying components stops their
// routines, and current_ is cleared last so that destruction callbacks can still reach the engine.
Engine::~Engine() {
    if (asyncLoad_ && asyncLoad_->scene_) unloadScene(*asyncLoad_->scene_);
    unloadScene(*active_);
    unloadScene(*persistent_);
    scheduler_.reset();
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::get() {
    assert(current_ && "no engine");
    return *current_;
}

Engine* Engine::tryGet() {
    return current_;
}

// ---- objects and components
// ---------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, Transform* parent) {
    // A parent decides the scene; without one, the scene being built in the background comes
    // before the active scene.
    Scene& scene = parent ? parent->gameObject().scene() : (buildTarget_ ? *buildTarget_ : *active_);
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, scene, std::move(name)));
    GameObject& go = *object;
    // The object remembers its slot so that destroyImmediate can remove it without searching.
    go.index_ = objects_.size();
    objects_.push_back(std::move(object));
    byName_[go.name()].push_back(&go);
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = &go;
    go.transform_ = transform.get();
    go.components_.push_back(std::move(transform));
    // Marked as awoken by hand, so activateComponent never calls awake on a transform made here.
    go.transform_->awoken_ = true;
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
        go.layer_ = 0;
    }
    return go;
}

void Engine::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = &object;
    object.components_.push_back(std::move(component));
    object.forgetLastLookup();
    // A component added during construction or to an inactive object stays asleep here;
    // activateTree or refreshActive picks it up later.
    if (constructionDepth_ == 0 && object.activeInHierarchy_ && !object.destroying_) activateComponent(c);
}

// Awake runs once in a component's life, even if the component is disabled. The conditions are
// tested again after it, because awake may itself disable or destroy the component or deactivate
// its object.
void Engine::activateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_)
        enableComponent(c);
}

void Engine::enableComponent(Component& c) {
    // Set before the event and onEnable run, so a nested activation from those callbacks does not
    // enable the component twice.
    c.enabledCalled_ = true;
    if (c.wantsFrameCallbacks()) {
        c.listed_ = true;
        for (int h = 0; h < 3; ++h) {
            // Each bit stands for one list. With lacksHooks_ at 5 (binary 101), lists 0 and 2 are
            // skipped and the component joins only list 1, the update list.
            if (c.lacksHooks_ & (1 << h)) continue;
            c.hookIndex_[h] = static_cast<int>(hooks_[h].size());
            hooks_[h].push_back(&c);
        }
        // A component that has started once is not queued again on re-enabling, and one still
        // waiting in the queue is not entered twice.
        if (!c.started_ && !c.queuedForStart_) {
            c.queuedForStart_ = true;
            startQueue_.push_back(&c);
        }
    }
    componentEnabled.raise(c);
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    c.enabledCalled_ = false;
    if (c.listed_) {
        c.listed_ = false;
        for (int h = 0; h < 3; ++h) {
            if (c.hookIndex_[h] < 0) continue;
            // The slot is emptied, not erased: erasing would shift later components, making their
            // hookIndex_ values wrong and upsetting a runHook loop in progress. compactBehaviours
            // closes the holes later.
            hooks_[h][static_cast<size_t>(c.hookIndex_[h])] = nullptr;
            c.hookIndex_[h] = -1;
            ++behaviourHoles_;
        }
    }
    componentDisabled.raise(c);
    c.onDisable();
}

void Engine::setComponentEnabled(Component& c, bool enabled) {
    // On an inactive object or during construction no callback is due yet; activateComponent reads
    // enabled_ when the object wakes.
    if (c.destroyed_ || !c.gameObject_->activeInHierarchy_ || constructionDepth_ > 0) return;
    if (enabled && !c.enabledCalled_) {
        activateComponent(c);
    } else if (!enabled && c.enabledCalled_) {
        disableComponent(c);
    }
}

// Recomputes whether the object is active and passes a change down the tree, stopping where
// nothing changed. During construction only the flags move, without callbacks.
void Engine::refreshActive(GameObject& go) {
    const Transform* parent = go.transform_->parent();
    const bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    if (constructionDepth_ == 0 && !go.destroying_) {
        if (now) {
            // Walked by index because awake or onEnable may add components and reallocate the
            // vector; additions are reached as well.
            for (size_t i = 0; i < go.components_.size(); ++i) activateComponent(*go.components_[i]);
        } else {
            for (size_t i = 0; i < go.components_.size(); ++i) {
                Component& c = *go.components_[i];
                if (c.enabledCalled_) disableComponent(c);
            }
            // Deactivating an object stops every routine its components host.
            for (size_t i = 0; i < go.components_.size(); ++i) go.components_[i]->stopAllRoutines();
        }
    }
    // Children may be re-parented by the callbacks above, so walk a snapshot, kept in one buffer that
    // nested calls extend and give back in turn.
    const size_t first = childSnapshot_.size();
    const auto& children = go.transform_->children();
    childSnapshot_.insert(childSnapshot_.end(), children.begin(), children.end());
    const size_t last = childSnapshot_.size();
    // Indexes survive the buffer growing in nested calls. With two children in slots 0 and 1, the
    // call for the first child uses slots from 2 upwards and shrinks the buffer back to 2 before
    // the second is read.
    for (size_t i = first; i < last; ++i) {
        Transform* child = childSnapshot_[i];
        if (child->parent() == go.transform_) refreshActive(child->gameObject());
    }
    childSnapshot_.resize(first);
}

void Engine::setScene(GameObject& object, Scene& scene) {
    object.scene_ = &scene;
    for (Transform* child : object.transform_->children()) setScene(child->gameObject(), scene);
}

// Moves the whole tree from its root, since unloadScene picks roots by scene and destroys their
// children along with them.
void Engine::dontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform().root();
    setScene(root->gameObject(), *persistent_);
}

// Wakes a parent before its children. The child list is copied because awake may re-parent objects
// while it is being walked.
void Engine::activateTree(GameObject& root) {
    if (root.destroying_) return;
    if (root.activeInHierarchy_) {
        for (size_t i = 0; i < root.components_.size(); ++i) activateComponent(*root.components_[i]);
    }
    const std::vector<Transform*> children = root.transform_->children();
    for (Transform* child : children) activateTree(child->gameObject());
}

// Holding the depth up lets the prefab finish before anything wakes, so awake can find its
// siblings and children. A nested instantiate brings the depth from 2 back to 1 and wakes nothing;
// the outermost call then wakes the whole tree.
GameObject& Engine::instantiate(const Prefab& prefab, Transform* parent) {
    ++constructionDepth_;
    GameObject& root = createObject(prefab.name(), parent);
    prefab.build(root);
    --constructionDepth_;
    if (constructionDepth_ == 0) activateTree(root);
    return root;
}

GameObject& Engine::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    ++constructionDepth_;
    GameObject& root = createObject(prefab.name(), parent);
    prefab.build(root);
    // Placed before activation, so awake and onEnable already see the final position.
    root.transform().setPositionAndRotation(position, rotation);
    --constructionDepth_;
    if (constructionDepth_ == 0) activateTree(root);
    return root;
}

GameObject* Engine::find(std::string_view name) const {
    for (GameObject* o : objectsNamed(name)) {
        if (!o->isDestroyed() && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

const std::vector<GameObject*>& Engine::objectsNamed(std::string_view name) const {
    // Shared empty list, so that a miss can also return a reference.
    static const std::vector<GameObject*> none;
    const auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

const std::vector<GameObject*>& Engine::keptObjectsNamed(std::string_view name) {
    auto it = byName_.find(name);
    // The reference stays valid because unordered_map does not move its elements on a rehash, and
    // unlistName leaves emptied lists in the map.
    if (it == byName_.end()) it = byName_.emplace(std::string(name), std::vector<GameObject*>{}).first;
    return it->second;
}

// Fills the gap with the last entry, which is quick but changes the order within a name.
void Engine::unlistName(GameObject& object) {
    const auto it = byName_.find(std::string_view(object.name()));
    if (it == byName_.end()) return;
    auto& named = it->second;
    const auto at = std::find(named.begin(), named.end(), &object);
    if (at == named.end()) return;
    *at = named.back();
    named.pop_back();
}

// Must be called while the object still carries its old name, because unlistName looks it up by
// that name.
void Engine::renameObject(GameObject& object, const std::string& name) {
    unlistName(object);
    byName_[name].push_back(&object);
}

// ---- destruction
// ---------------------------------------------------------------------------------------------

void Engine::destroy(GameObject& object) {
    // Repeated requests are dropped, so an object is queued once.
    if (object.pendingDestroy_ || object.destroying_) return;
    object.pendingDestroy_ = true;
    pendingObjects_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    // The rest of the engine uses an object's transform_ without checking it, so it has to last as
    // long as the object.
    if (dynamic_cast<Transform*>(&component)) {
        Debug::error("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    if (component.pendingDestroy_ || component.destroyed_) return;
    component.pendingDestroy_ = true;
    pendingComponents_.emplace_back(&component);
}

void Engine::forgetComponent(Component& c) {
    if (c.queuedForStart_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        // The scratch list is the one runStarts is walking, so a start() that destroys another
        // waiting component must blank that entry too.
        std::replace(startScratch_.begin(), startScratch_.end(), &c, static_cast<Component*>(nullptr));
        c.queuedForStart_ = false;
    }
}

// Runs onDisable, then onDestroy, and leaves the memory to processDestroys, which erases the
// component from its owner.
void Engine::destroyComponentImmediate(Component& c) {
    if (c.destroyed_) return;
    c.stopAllRoutines();
    if (c.enabledCalled_) disableComponent(c);
    c.destroyed_ = true;
    c.gameObject_->forgetLastLookup();
    // A component that never woke gets no onDestroy.
    if (c.awoken_) c.onDestroy();
    // Stopped a second time because onDisable or onDestroy may have started new routines.
    c.stopAllRoutines();
    forgetComponent(c);
    c.markDead();
}

void Engine::destroyImmediate(GameObject& go) {
    if (go.destroying_) return;
    go.destroying_ = true;

    // Children go first. Each child's call removes it from children_ as it finishes, which is what
    // shortens this loop.
    while (!go.transform_->children_.empty()) {
        Transform* child = go.transform_->children_.back();
        destroyImmediate(child->gameObject());
    }
    for (size_t i = 0; i < go.components_.size(); ++i) go.components_[i]->stopAllRoutines();
    // The separate passes let every component be disabled before the first onDestroy, and every
    // onDestroy run before any component is marked dead, so siblings can still refer to each
    // other.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.enabledCalled_) disableComponent(c);
    }
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        go.forgetLastLookup();
        if (c.awoken_ && &c != go.transform_) c.onDestroy();
    }
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        c.stopAllRoutines();
        forgetComponent(c);
        c.markDead();
    }
    if (Transform* parent = go.transform_->parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go.transform_), siblings.end());
        go.transform_->parent_ = nullptr;
    }
    go.markDead();

    unlistName(go);
    // Read only now, since callbacks may have destroyed other objects and moved this one to
    // another slot.
    const size_t index = go.index_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap. Removing index 1 of 5 moves the object from slot 4 to slot 1,
    // sets its index_ to 1 and leaves 4 objects.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->index_ = index;
    }
    objects_.pop_back();
    owned.reset();  // component destructors run here: their subscriptions end
}

void Engine::processDestroys() {
    // The size is read again on each pass, so components queued by these callbacks are destroyed
    // in the same run.
    for (size_t i = 0; i < pendingComponents_.size(); ++i) {
        if (Component* c = pendingComponents_[i].get()) {
            GameObject& owner = c->gameObject();
            destroyComponentImmediate(*c);
            auto& list = owner.components_;
            // Searched for after the callbacks, which may have changed the owner's component list.
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            owner.forgetLastLookup();
        }
    }
    pendingComponents_.clear();
    for (size_t i = 0; i < pendingObjects_.size(); ++i) {
        if (GameObject* go = pendingObjects_[i].get()) destroyImmediate(*go);
    }
    pendingObjects_.clear();
}

void Engine::unloadScene(Scene& scene) {
    const auto& modules = scene.modules();
    // Modules hear of the unload before any object goes and are destroyed after the last one, so
    // they still exist during the objects' onDestroy.
    for (size_t i = 0; i < modules.size(); ++i) modules[i].second->beginUnload();
    // Roots first; children go with them.
    bool found = true;
    while (found) {
        found = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& go = *objects_[i];
            if (&go.scene() == &scene && go.transform_->parent_ == nullptr) {
                destroyImmediate(go);
                found = true;
                // The scan starts over because destroyImmediate reorders objects_ and its
                // callbacks may remove or add more.
                break;
            }
        }
    }
    scene.destroyModules();
}

// Takes effect at once. The construction depth is not raised, so components attached by the
// builder normally wake as they are added, unlike in a background load.
void Engine::loadScene(std::string name, const std::function<void(Scene&)>& build) {
    unloadScene(*active_);
    active_ = std::make_unique<Scene>(std::move(name));
    if (build) build(*active_);
}

float SceneLoadOperation::progress() const {
    if (done_) return 1.0f;
    if (nextStep_ >= steps_.size()) return 0.9f;
    // With 1 of 4 steps run this gives 0.9 * 1 / 4 = 0.225. A load whose steps are all run, or
    // that has none, reports 0.9 until the swap.
    return 0.9f * static_cast<float>(nextStep_) / static_cast<float>(steps_.size());
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(std::string name,
                                                           std::vector<std::function<void(Scene&)>> steps) {
    // Objects built so far by a replaced load are destroyed, and its handle never reports done.
    if (asyncLoad_ && asyncLoad_->scene_) unloadScene(*asyncLoad_->scene_);
    asyncLoad_ = std::make_shared<SceneLoadOperation>();
    asyncLoad_->steps_ = std::move(steps);
    asyncLoad_->scene_ = std::make_unique<Scene>(std::move(name));
    return asyncLoad_;
}

void Engine::advanceAsyncLoad() {
    if (!asyncLoad_) return;
    // Keeps the operation alive should a step or callback start another load and replace
    // asyncLoad_.
    std::shared_ptr<SceneLoadOperation> op = asyncLoad_;
    if (op->nextStep_ < op->steps_.size()) {
        auto step = op->steps_[op->nextStep_];
        ++op->nextStep_;
        ++constructionDepth_;
        // Parentless objects made by the step land in the new scene, and the raised depth keeps
        // them asleep until the swap.
        buildTarget_ = op->scene_.get();
        if (step) step(*op->scene_);
        buildTarget_ = nullptr;
        --constructionDepth_;
        // One step a frame: with three steps, the swap comes on the fourth call at the earliest.
        return;
    }
    if (!op->allowSceneActivation) return;
    // Cleared before the old scene's callbacks run, so a load they start does not unload the scene
    // about to be swapped in.
    asyncLoad_.reset();
    unloadScene(*active_);
    active_ = std::move(op->scene_);
    // Roots are collected first, as waking one may create or destroy objects; the references are
    // checked again before use.
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : objects_) {
        if (&o->scene() == active_.get() && o->transform().parent() == nullptr) roots.emplace_back(o.get());
    }
    for (auto& root : roots) {
        if (GameObject* go = root.get()) activateTree(*go);
    }
    op->done_ = true;
}

void Engine::requestSceneLoad(std::string name, std::function<void(Scene&)> build) {
    // A later request in the same frame overwrites an earlier one.
    pendingSceneName_ = std::move(name);
    pendingSceneBuild_ = std::move(build);
    sceneLoadRequested_ = true;
}

// ---- the frame loop
// -------------------------------------------------------------------------------------------

template <typename Fn>
void Engine::forEachModule(Fn&& fn) {
    for (Scene* scene : {persistent_.get(), active_.get()}) {
        const auto& modules = scene->modules();
        for (size_t i = 0; i < modules.size(); ++i) fn(*modules[i].second);
    }
}

void Engine::runStarts() {
    // Components enabled by a start() enter the other, now empty queue and start on the next call,
    // so this loop works on a fixed batch.
    std::swap(startQueue_, startScratch_);
    for (size_t i = 0; i < startScratch_.size(); ++i) {
        Component* c = startScratch_[i];
        if (!c) continue;
        c->queuedForStart_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (!c->enabledCalled_) continue;  // queued again when it is enabled
        c->started_ = true;
        c->start();
    }
    startScratch_.clear();
}

template <Engine::Hook hook>
void Engine::runHook() {
    ++iterating_;
    auto& list = hooks_[hook];
    // Components enabled during the loop are appended past this count and wait for the next run.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Nothing gets a frame hook before its start. Fixed steps come before runStarts in tick,
        // so a new component misses those of its first frame.
        if (!c || !c->started_) continue;
        if constexpr (hook == FixedHook) {
            c->fixedUpdate();
        } else if constexpr (hook == UpdateHook) {
            c->update();
        } else {
            c->lateUpdate();
        }
        // Still listed means still alive: a component destroyed or disabled by its own hook left the list.
        if (list[i] == c && (c->lacksHooks_ & (1 << hook))) {
            // The component gives up this list only and stays in the others.
            list[i] = nullptr;
            c->hookIndex_[hook] = -1;
            ++behaviourHoles_;
        }
    }
    --iterating_;
}

void Engine::runFixedUpdates() {
    runHook<FixedHook>();
}

void Engine::runUpdates() {
    runHook<UpdateHook>();
}

void Engine::runLateUpdates() {
    runHook<LateHook>();
}

void Engine::compactBehaviours() {
    // Moving entries under a running runHook would make it skip components, so the holes wait.
    if (behaviourHoles_ == 0 || iterating_ > 0) return;
    for (int h = 0; h < 3; ++h) {
        auto& list = hooks_[h];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (Component* c = list[i]) {
                // Keeps the order of enabling: A, null, B becomes A, B, and B's index goes from 2
                // to 1.
                c->hookIndex_[h] = static_cast<int>(out);
                list[out++] = c;
            }
        }
        list.resize(out);
    }
    behaviourHoles_ = 0;
}

void Engine::tick(float unscaledDeltaTime) {
    Time::beginFrame(unscaledDeltaTime);

    // 2. physics steps
    const float step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    // The slight tolerance keeps rounding from pushing a due step into the next frame. With a step
    // of 0.02 and 0.05 gathered, two steps run and about 0.01 is carried over.
    while (fixedAccumulator_ >= step * 0.9999f) {
        fixedAccumulator_ -= step;
        Time::beginFixedStep();
        runFixedUpdates();
        forEachModule([step](SceneModule& m) { m.fixedStep(step); });
        scheduler_->runFixedStep();
        Time::endFixedStep();
    }

    // 3. input, 4. start and update, 5. routines
    forEachModule([](SceneModule& m) { m.processInput(); });
    // Starts precede updates, so a component enabled before this point can get start and its first
    // update in the same frame.
    runStarts();
    runUpdates();
    scheduler_->runUpdate();

    // 6. agents, animators, tweens; 7. late update and cameras
    const float dt = Time::deltaTime();
    forEachModule([dt](SceneModule& m) { m.advance(dt); });
    runLateUpdates();
    forEachModule([dt](SceneModule& m) { m.lateAdvance(dt); });

    // 8. render, end of frame, destroys
    if (onRender) onRender();
    scheduler_->runEndOfFrame();
    // Destroyed objects last through rendering and end-of-frame routines; compaction follows
    // because destroying leaves holes.
    processDestroys();
    compactBehaviours();

    advanceAsyncLoad();
    if (sceneLoadRequested_) {
        sceneLoadRequested_ = false;
        // The flag and builder are taken out first, so a request made while loading is kept for
        // the next frame.
        auto build = std::move(pendingSceneBuild_);
        loadScene(std::move(pendingSceneName_), build);
    }
}

void Engine::tickFrames(int frames, float unscaledDeltaTime) {
    for (int i = 0; i < frames; ++i) tick(unscaledDeltaTime);
}

}  // namespace engine
