#pragma once

#include "engine/framework/Reference.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tc {

// Free lists of small reusable objects (event arguments), one per type. Acquire gives a
// recycled instance when one is free; Release clears it and keeps it for the next Acquire.
class ReferencePool {
public:
    template <typename T> static std::unique_ptr<T> Acquire() {
        std::lock_guard lock(Mutex());
        auto& list = Lists()[std::type_index(typeid(T))];
        ++list.acquired;
        if (!list.free.empty()) {
            Reference* r = list.free.back().release();
            list.free.pop_back();
            return std::unique_ptr<T>(static_cast<T*>(r));
        }
        ++list.created;
        return std::make_unique<T>();
    }

    static void Release(std::unique_ptr<Reference> reference);

    struct Stats {
        std::size_t free = 0;
        std::size_t created = 0;
        std::size_t acquired = 0;
        std::size_t released = 0;
    };
    template <typename T> static Stats StatsOf() {
        std::lock_guard lock(Mutex());
        auto& list = Lists()[std::type_index(typeid(T))];
        return {list.free.size(), list.created, list.acquired, list.released};
    }
    static void ClearAll();

private:
    struct List {
        std::vector<std::unique_ptr<Reference>> free;
        std::size_t created = 0;
        std::size_t acquired = 0;
        std::size_t released = 0;
    };
    static std::unordered_map<std::type_index, List>& Lists();
    static std::mutex& Mutex();
};

} // namespace tc
