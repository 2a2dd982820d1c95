/*
 * Holds the shared free lists and their one mutex; code that touches Lists() must hold Mutex()
 * while it does.
 */
#include "engine/framework/ReferencePool.h"

namespace tc {

std::unordered_map<std::type_index, ReferencePool::List>& ReferencePool::Lists() {
    static std::unordered_map<std::type_index, List> lists;
    return lists;
}

std::mutex& ReferencePool::Mutex() {
    static std::mutex mutex;
    return mutex;
}

void ReferencePool::Release(std::unique_ptr<Reference> reference) {
    if (!reference)
        return;
    // Clear runs before the lock is taken, so a Clear that releases further references does not
    // deadlock on the non-recursive mutex.
    reference->Clear();
    std::lock_guard lock(Mutex());
    // The dynamic type picks the same list that Acquire<T> reads.
    auto& list = Lists()[std::type_index(typeid(*reference))];
    ++list.released;
    list.free.push_back(std::move(reference));
}

void ReferencePool::ClearAll() {
    std::lock_guard lock(Mutex());
    Lists().clear();
}

} // namespace tc
