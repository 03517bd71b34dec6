#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

// Shared by an object and the references to it, and freed by whichever lets go of it last. Scene objects
// live on the main thread only, so the count needs no atomic operations: copying a reference costs about
// what copying a pointer does, and the physics step alone copies hundreds a step.
struct LifeToken {
    uint32_t holders = 1;
    bool alive = true;
};

// GCC follows a token into `delete` on one path and warns of its use on another, not seeing that a second
// holder kept it alive.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
class LifeHandle {
public:
    LifeHandle() = default;
    explicit LifeHandle(LifeToken* adopted) : token_(adopted) {}
    LifeHandle(const LifeHandle& other) : token_(other.token_) {
        if (token_) ++token_->holders;
    }
    LifeHandle(LifeHandle&& other) noexcept : token_(std::exchange(other.token_, nullptr)) {}
    LifeHandle& operator=(const LifeHandle& other) {
        if (other.token_) ++other.token_->holders;
        drop(std::exchange(token_, other.token_));
        return *this;
    }
    LifeHandle& operator=(LifeHandle&& other) noexcept {
        if (this != &other) drop(std::exchange(token_, std::exchange(other.token_, nullptr)));
        return *this;
    }
    ~LifeHandle() { drop(token_); }

    bool alive() const { return token_ && token_->alive; }
    void kill() {
        if (token_) token_->alive = false;
    }
    void reset() { drop(std::exchange(token_, nullptr)); }

private:
    static void drop(LifeToken* token) {
        if (token && --token->holders == 0) delete token;
    }
    LifeToken* token_ = nullptr;
};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

}  // namespace detail

// Base of everything a scene owns. Its life token lets weak references see the end of its life.
class Object {
public:
    Object() : life_(new detail::LifeToken) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_.kill(); }

    bool isAlive() const { return life_.alive(); }
    const detail::LifeHandle& lifeToken() const { return life_; }

protected:
    void markDead() { life_.kill(); }

private:
    detail::LifeHandle life_;
};

// A weak reference to a scene object or component; it reads empty once the target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->lifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_.alive() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    detail::LifeHandle life_;
};

}  // namespace engine
