#pragma once

#include "engine/scene/Object.h"

#include <memory>

namespace tc {

// A weak reference to a scene object or component that knows whether it is still alive.
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object && !object->IsDestroyed()) {
            m_Life = object->LifeToken();
            m_Raw = object;
        }
    }
    template <typename U> Handle(const Handle<U>& other) : m_Life(other.Token()), m_Raw(other.Get()) {}

    bool Alive() const {
        auto life = m_Life.lock();
        return life && *life;
    }
    explicit operator bool() const { return Alive(); }
    // The object, or nullptr once it has been destroyed.
    T* Get() const { return Alive() ? m_Raw : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        m_Life.reset();
        m_Raw = nullptr;
    }
    std::weak_ptr<Object*> Token() const { return m_Life; }
    // Compares identity, alive or not.
    bool operator==(const Handle& other) const { return m_Raw == other.m_Raw; }
    bool Is(const T* object) const { return object && m_Raw == object && Alive(); }

private:
    std::weak_ptr<Object*> m_Life;
    T* m_Raw = nullptr;
};

} // namespace tc
