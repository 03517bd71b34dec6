#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"

namespace hideaway {

// A plain object created once by Init() and kept for the life of the process. Reading Instance() before
// Init() gives nothing: there is no lazy creation.
template <typename T>
class Singleton {
public:
    static T* Instance() { return instance().get(); }
    static void Init() {
        if (!instance()) instance() = std::make_unique<T>();
    }
    // Tests that run several cases in one process start each from scratch (resetStaticStateForTests() does
    // this for every singleton).
    static void DestroyForTests() { instance().reset(); }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }
};

// A scene component of which only the first live instance counts; a later one removes its own object.
template <typename T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() { return instance().get(); }

    void awake() override {
        if (!instance()) {
            instance() = engine::Ref<T>(static_cast<T*>(this));
        } else if (instance().get() != this) {
            engine::destroy(gameObject());
        }
    }

protected:
    bool IsInstanceOfSingleton() const { return instance().get() == this; }

private:
    static engine::Ref<T>& instance() {
        static engine::Ref<T> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }
};

// A scene component of which the latest created or enabled instance is current. Current() is never handed
// back: it reads empty once that instance is destroyed.
template <typename T>
class CurrentComponent : public engine::Component {
public:
    static T* Current() { return current().get(); }

    void awake() override { current() = engine::Ref<T>(static_cast<T*>(this)); }
    void onEnable() override { current() = engine::Ref<T>(static_cast<T*>(this)); }

protected:
    bool IsCurrent() const { return current().get() == this; }

private:
    static engine::Ref<T>& current() {
        static engine::Ref<T> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }
};

// A singleton that shows and hides its UI canvas.
template <typename T>
class CanvasSingleton : public SceneSingleton<T> {
public:
    void HideCanvas() {
        if (canvas) canvas->setEnabled(false);
    }
    void ShowCanvas() {
        if (canvas) canvas->setEnabled(true);
    }

protected:
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace hideaway
