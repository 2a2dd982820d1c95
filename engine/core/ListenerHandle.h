#pragma once

#include <functional>
#include <utility>

namespace tc {

// Owns one registration (a stage hook, an application listener): the registration is removed
// when the handle is reset or dies, so no listener outlives its owner.
class [[nodiscard]] ListenerHandle {
public:
    ListenerHandle() = default;
    explicit ListenerHandle(std::function<void()> remove) : m_Remove(std::move(remove)) {}
    ListenerHandle(ListenerHandle&& other) noexcept : m_Remove(std::exchange(other.m_Remove, nullptr)) {}
    ListenerHandle& operator=(ListenerHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Remove = std::exchange(other.m_Remove, nullptr);
        }
        return *this;
    }
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;
    ~ListenerHandle() { Reset(); }

    // Removes the registration now; later calls do nothing.
    void Reset() {
        if (auto remove = std::exchange(m_Remove, nullptr))
            remove();
    }
    bool Active() const { return m_Remove != nullptr; }

private:
    std::function<void()> m_Remove;
};

} // namespace tc
