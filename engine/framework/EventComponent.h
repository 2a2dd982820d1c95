/*
 * Forwards subscribing and firing to the event bus, which Bus() looks up again on each call, so no
 * bus pointer is kept here. Fire and FireNow take the arguments by unique_ptr, so the caller gives
 * up ownership with the call.
 */
#pragma once

#include "engine/framework/EventBus.h"
#include "engine/framework/FrameworkComponent.h"

namespace tc {

// The framework's event bus as a component: subscribe by id, queued fire.
class EventComponent : public FrameworkComponent {
public:
    [[nodiscard]] Subscription Subscribe(int eventId, EventBus::Handler handler) {
        return Bus().Subscribe(eventId, std::move(handler));
    }
    template <typename T> [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) {
        return Bus().Subscribe<T>(std::move(handler));
    }
    void Fire(const void* sender, std::unique_ptr<GameEventArgs> args) {
        Bus().Fire(sender, std::move(args));
    }
    void FireNow(const void* sender, std::unique_ptr<GameEventArgs> args) {
        Bus().FireNow(sender, std::move(args));
    }
    EventBus& Bus() const;
};

} // namespace tc
