#pragma once

#include "engine/framework/GameEventArgs.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tc {

class EventBus;

// Owns one subscription: destroying it (or calling Reset) unsubscribes.
class Subscription {
public:
    Subscription() = default;
    Subscription(EventBus* bus, int eventId, std::uint64_t token)
        : m_Bus(bus), m_EventId(eventId), m_Token(token) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset();
    bool Active() const { return m_Bus != nullptr; }

private:
    EventBus* m_Bus = nullptr;
    int m_EventId = 0;
    std::uint64_t m_Token = 0;
};

// Queued events: Fire keeps the event; the next Update delivers every queued event in firing
// order. Events fired while delivering wait for the following Update.
class EventBus {
public:
    using Handler = std::function<void(const void* sender, const GameEventArgs& args)>;

    EventBus() = default;
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    [[nodiscard]] Subscription Subscribe(int eventId, Handler handler);
    template <typename T> [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) {
        return Subscribe(EventIdOf<T>(), [h = std::move(handler)](const void*, const GameEventArgs& e) {
            h(static_cast<const T&>(e));
        });
    }
    // Queues the event; its arguments go back to the reference pool after delivery.
    void Fire(const void* sender, std::unique_ptr<GameEventArgs> args);
    // Delivers at once, bypassing the queue.
    void FireNow(const void* sender, std::unique_ptr<GameEventArgs> args);
    void Update();

    std::size_t QueuedCount() const { return m_Queue.size(); }
    std::size_t HandlerCount(int eventId) const;

private:
    friend class Subscription;
    void Unsubscribe(int eventId, std::uint64_t token);
    void Deliver(const void* sender, const GameEventArgs& args);

    struct Queued {
        const void* sender;
        std::unique_ptr<GameEventArgs> args;
    };
    std::map<int, std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>>> m_Handlers;
    std::vector<Queued> m_Queue;
    std::uint64_t m_NextToken = 1;
};

} // namespace tc
