#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {

class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void unsubscribe(uint64_t id) = 0;
};

}  // namespace detail

// Static events of the game start with a do-nothing handler so that they always have a subscriber.
struct WithNoOpSubscriber {};
inline constexpr WithNoOpSubscriber withNoOpSubscriber{};

// Unsubscribes its handler when reset or destroyed. Outliving the event is harmless.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (id_ != 0) {
            if (auto core = core_.lock()) core->unsubscribe(id_);
            id_ = 0;
            core_.reset();
        }
    }
    bool active() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> core_;
    uint64_t id_ = 0;
};

// A multicast event. A raise calls the handlers that were subscribed when it began, in subscription order,
// even when one of them unsubscribes another meanwhile. Raising allocates nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    explicit Event(WithNoOpSubscriber) : Event() {
        core_->add([](Args...) {});
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        const uint64_t id = core_->add(std::move(handler));
        return Subscription(core_, id);
    }

    // For handlers that live as long as the process (the no-op defaults of static events).
    void subscribeForever(Handler handler) { core_->add(std::move(handler)); }

    template <typename... CallArgs>
    void raise(CallArgs&&... args) const {
        core_->raise(std::forward<CallArgs>(args)...);
    }

    bool hasSubscribers() const { return core_->liveCount() > 0; }
    int subscriberCount() const { return core_->liveCount(); }

protected:
    // Forgets every handler at once; subscriptions still held to them become inert.
    void forgetHandlers() { core_ = std::make_shared<Core>(); }

private:
    class Core : public detail::EventCoreBase {
    public:
        uint64_t add(Handler handler) {
            const uint64_t id = ++nextId_;
            // A deque keeps the handler that is running in place while others are added.
            slots_.push_back(Slot{id, ++sequence_, 0, std::move(handler)});
            ++live_;
            return id;
        }

        void unsubscribe(uint64_t id) override {
            for (auto& slot : slots_) {
                if (slot.id == id && slot.removedAt == 0) {
                    slot.removedAt = ++sequence_;
                    --live_;
                    break;
                }
            }
            if (depth_ == 0) compact();
        }

        template <typename... CallArgs>
        void raise(CallArgs&&... args) {
            const uint64_t began = sequence_;
            const size_t count = slots_.size();
            ++depth_;
            for (size_t i = 0; i < count; ++i) {
                Slot& slot = slots_[i];
                const bool subscribedBefore = slot.addedAt <= began;
                const bool stillThen = slot.removedAt == 0 || slot.removedAt > began;
                if (subscribedBefore && stillThen) slot.handler(args...);
            }
            --depth_;
            if (depth_ == 0 && live_ != static_cast<int>(slots_.size())) compact();
        }

        int liveCount() const { return live_; }

    private:
        struct Slot {
            uint64_t id;
            uint64_t addedAt;
            uint64_t removedAt;
            Handler handler;
        };

        void compact() {
            std::erase_if(slots_, [](const Slot& s) { return s.removedAt != 0; });
        }

        std::deque<Slot> slots_;
        uint64_t nextId_ = 0;
        uint64_t sequence_ = 0;
        int depth_ = 0;
        int live_ = 0;
    };

    std::shared_ptr<Core> core_;
};

}  // namespace engine
