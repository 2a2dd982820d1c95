/*
 * Delivers events to handlers filed by event id, either at once through FireNow or in a batch on
 * Update, then hands the arguments to ReferencePool. Each subscription is a token in its id's
 * list. The Subscription object that holds the token removes it through a raw bus pointer, so an
 * active Subscription must be reset before the bus dies.
 */
#include "engine/framework/EventBus.h"

#include "engine/framework/ReferencePool.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace tc {

namespace detail {
int NextEventId(std::string_view typeName) {
    // FNV-1a of the type's name; a clash with an earlier type moves on to the next free id.
    static std::mutex mutex;
    static std::unordered_map<int, std::string> taken;
    std::uint32_t h = 2166136261u;
    for (char c : typeName) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    std::lock_guard lock(mutex);
    // The mask clears the sign bit, so the hash gives an id of 0 or more.
    int id = static_cast<int>(h & 0x7fffffff);
    while (taken.count(id) && taken[id] != typeName)
        ++id;
    taken[id] = std::string(typeName);
    return id;
}
} // namespace detail

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        // Clearing the source's bus leaves one owner, so the token is removed only once.
        m_Bus = std::exchange(other.m_Bus, nullptr);
        m_EventId = other.m_EventId;
        m_Token = other.m_Token;
    }
    return *this;
}

void Subscription::Reset() {
    if (m_Bus)
        m_Bus->Unsubscribe(m_EventId, m_Token);
    m_Bus = nullptr;
}

EventBus::~EventBus() {
    // Events still queued are recycled without being delivered.
    for (auto& q : m_Queue)
        ReferencePool::Release(std::move(q.args));
}

Subscription EventBus::Subscribe(int eventId, Handler handler) {
    std::uint64_t token = m_NextToken++;
    // The shared_ptr lets Deliver's snapshot keep a handler alive while it unsubscribes itself.
    m_Handlers[eventId].emplace_back(token, std::make_shared<Handler>(std::move(handler)));
    return Subscription(this, eventId, token);
}

void EventBus::Unsubscribe(int eventId, std::uint64_t token) {
    auto it = m_Handlers.find(eventId);
    if (it == m_Handlers.end())
        return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [token](auto& p) { return p.first == token; }),
               list.end());
}

std::size_t EventBus::HandlerCount(int eventId) const {
    auto it = m_Handlers.find(eventId);
    return it == m_Handlers.end() ? 0 : it->second.size();
}

void EventBus::Fire(const void* sender, std::unique_ptr<GameEventArgs> args) {
    if (args)
        m_Queue.push_back({sender, std::move(args)});
}

void EventBus::FireNow(const void* sender, std::unique_ptr<GameEventArgs> args) {
    if (!args)
        return;
    Deliver(sender, *args);
    ReferencePool::Release(std::move(args));
}

void EventBus::Deliver(const void* sender, const GameEventArgs& args) {
    auto it = m_Handlers.find(args.Id());
    if (it == m_Handlers.end())
        return;
    // Handlers may subscribe or unsubscribe while being called; call a snapshot, skipping the
    // ones removed meanwhile.
    auto snapshot = it->second;
    for (auto& [token, handler] : snapshot) {
        // Looked up again for each handler, as the one before may have changed the list. A handler
        // added during delivery is not in the snapshot, so it first hears the next event.
        auto& live = m_Handlers[args.Id()];
        bool stillThere =
            std::any_of(live.begin(), live.end(), [t = token](auto& p) { return p.first == t; });
        if (stillThere)
            (*handler)(sender, args);
    }
}

void EventBus::Update() {
    if (m_Queue.empty())
        return;
    // The queue is moved out because handlers may call Fire inside this loop, and growing the
    // vector being walked would invalidate q.
    auto batch = std::move(m_Queue);
    m_Queue.clear();
    for (auto& q : batch) {
        Deliver(q.sender, *q.args);
        ReferencePool::Release(std::move(q.args));
    }
}

} // namespace tc
