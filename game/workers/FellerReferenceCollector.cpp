/*
 * Turns the object paths authored for a character model into direct handles on its parts. Load
 * stores the paths, and Resolve, which Awake runs, searches for them below the model's own
 * transform. It fills only the handles that are still null, so it can run again without replacing
 * what was found.
 */
#include "game/workers/FellerReferenceCollector.h"

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/workers/AnimationDectector.h"
#include "game/workers/SkinnedMeshRenderer.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void FellerReferenceCollector::Load(const PrefabFields& fields) {
    m_AxePath = fields.Value("axeContinaer", m_AxePath);
    m_WoodHolderPath = fields.Value("woodHolderContiner", m_WoodHolderPath);
    m_RendererPath = fields.Value("skinnedMeshRenderer", m_RendererPath);
}

void FellerReferenceCollector::Resolve() {
    Transform& self = GetTransform();
    auto find = [&](const std::string& path, const char* what) -> Transform* {
        // An empty path gives null without a warning; only an authored path that leads nowhere is
        // logged.
        if (path.empty())
            return nullptr;
        Transform* t = self.Find(path);
        if (!t)
            Log::Warning("Character model '{}' has no {} at '{}'.", GetObject().Name(), what, path);
        return t;
    };
    if (!axeContinaer)
        axeContinaer = find(m_AxePath, "axe holder");
    if (!woodHolderContiner)
        woodHolderContiner = find(m_WoodHolderPath, "wood holder");
    if (!skinnedMeshRenderer) {
        // Without a path the renderer is looked for on the model's own object.
        Transform* t = m_RendererPath.empty() ? &self : find(m_RendererPath, "body renderer");
        if (t)
            skinnedMeshRenderer = t->Object().GetComponent<SkinnedMeshRenderer>();
        // Runs once per renderer found, because a later Resolve skips this block when the handle
        // is set.
        if (skinnedMeshRenderer)
            skinnedMeshRenderer->Collect();
    }
    if (!animationDectector)
        animationDectector = GetObject().GetComponentInChildren<AnimationDectector>(true);
}

} // namespace tc::game
