#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tc {

// A pool of reusable objects of one kind: Spawn takes a free one (or makes one), Unspawn
// gives it back. Used for anything costly to build repeatedly.
template <typename T> class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;
    using Hook = std::function<void(T&)>;

    explicit ObjectPool(Factory factory, Hook onSpawn = {}, Hook onUnspawn = {}, std::size_t capacity = 64)
        : m_Factory(std::move(factory)), m_OnSpawn(std::move(onSpawn)), m_OnUnspawn(std::move(onUnspawn)),
          m_Capacity(capacity) {}

    T* Spawn() {
        std::unique_ptr<T> object;
        if (!m_Free.empty()) {
            object = std::move(m_Free.back());
            m_Free.pop_back();
        } else {
            object = m_Factory();
        }
        T* raw = object.get();
        m_InUse.push_back(std::move(object));
        if (m_OnSpawn)
            m_OnSpawn(*raw);
        return raw;
    }
    // Returns false when the object is not from this pool.
    bool Unspawn(T* object) {
        for (std::size_t i = 0; i < m_InUse.size(); ++i) {
            if (m_InUse[i].get() != object)
                continue;
            std::unique_ptr<T> owned = std::move(m_InUse[i]);
            m_InUse[i] = std::move(m_InUse.back());
            m_InUse.pop_back();
            if (m_OnUnspawn)
                m_OnUnspawn(*owned);
            if (m_Free.size() < m_Capacity)
                m_Free.push_back(std::move(owned));
            return true;
        }
        return false;
    }
    std::size_t FreeCount() const { return m_Free.size(); }
    std::size_t InUseCount() const { return m_InUse.size(); }

private:
    Factory m_Factory;
    Hook m_OnSpawn;
    Hook m_OnUnspawn;
    std::size_t m_Capacity;
    std::vector<std::unique_ptr<T>> m_Free;
    std::vector<std::unique_ptr<T>> m_InUse;
};

} // namespace tc
