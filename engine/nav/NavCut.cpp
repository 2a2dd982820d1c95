/*
 * Keeps one cut in the navigation world in step with its object. Enabling, resizing and moving all
 * lead to Apply, which does nothing until OnEnable has found a world.
 */
#include "engine/nav/NavCut.h"

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace tc {

void NavCut::Load(const PrefabFields& fields) {
    // Anything but an array of two numbers leaves the size as it was.
    if (const nlohmann::json* it = fields.Find("size");
        it && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        m_Size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void NavCut::SetSize(const glm::vec2& size) {
    m_Size = size;
    Apply();
}

void NavCut::OnEnable() {
    m_World = GetScene().Service<NavWorld>();
    if (!m_World) {
        Log::Error("NavCut on '{}' found no navigation world; nothing is cut.", GetObject().Name());
        return;
    }
    Apply();
}

void NavCut::LateUpdate() {
    if (m_World && GetTransform().Position() != m_AppliedCenter)
        Apply();
}

void NavCut::OnDisable() {
    // The world may have been replaced or destroyed meanwhile; only remove from the one we cut.
    if (m_World && m_World == GetScene().Service<NavWorld>())
        m_World->RemoveCut(m_Id);
    m_World = nullptr;
    m_Id = {};
}

void NavCut::Apply() {
    if (!m_World)
        return;
    m_AppliedCenter = GetTransform().Position();
    // SetCut returning false means the world no longer knows the id, so the cut is added afresh
    // under a new one.
    if (!m_Id || !m_World->SetCut(m_Id, m_AppliedCenter, m_Size))
        m_Id = m_World->AddCut(m_AppliedCenter, m_Size);
}

} // namespace tc
