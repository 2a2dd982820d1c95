/*
 * Switches between registered scenes, either at once or at the end of a frame. LoadSceneAsync only
 * records the request; ProcessPending later carries it out through LoadScene.
 */
#include "engine/app/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace tc {

void SceneLoader::Register(std::string name, Builder builder) {
    m_Builders[std::move(name)] = std::move(builder);
}

bool SceneLoader::LoadScene(std::string_view name) {
    auto it = m_Builders.find(name);
    if (it == m_Builders.end()) {
        Log::Error("Scene '{}' is not registered.", name);
        return false;
    }
    m_Scene.DestroyNonPersistent();
    // Flushes now, so the old objects are gone before the builder adds new ones.
    m_Scene.FlushDestroyed();
    m_Active = std::string(name);
    m_SceneFrame = 0;
    it->second(m_Scene);
    return true;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (m_Builders.find(name) == m_Builders.end()) {
        Log::Error("Scene '{}' is not registered.", name);
        // Already done, so code waiting on the operation does not wait forever.
        op->isDone = true;
        return op;
    }
    op->progress = 0.9f;
    m_Pending = op;
    m_PendingName = std::string(name);
    return op;
}

void SceneLoader::ProcessPending() {
    if (!m_Pending || !m_Pending->allowSceneActivation)
        return;
    // Taken out before loading, so a builder that requests another scene does not have its request
    // cleared.
    auto op = std::move(m_Pending);
    m_Pending.reset();
    LoadScene(m_PendingName);
    op->progress = 1.f;
    op->isDone = true;
}

} // namespace tc
