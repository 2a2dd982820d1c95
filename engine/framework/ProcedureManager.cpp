/*
 * Runs one procedure at a time: a change calls OnLeave on the old one, then OnEnter on the new
 * one, and Shutdown leaves and destroys them all. The destructor repeats Shutdown, which does
 * nothing once the list is empty.
 */
#include "engine/framework/ProcedureManager.h"

#include "engine/core/Log.h"

namespace tc {

ProcedureManager::~ProcedureManager() {
    Shutdown();
}

Procedure* ProcedureManager::Find(std::type_index type) const {
    for (auto& e : m_Procedures)
        if (e.type == type)
            return e.procedure.get();
    return nullptr;
}

void ProcedureManager::Enter(Procedure* p) {
    if (!p) {
        Log::Error("Can't start an unknown procedure.");
        return;
    }
    // State is set before OnEnter, so a procedure that changes again from inside OnEnter is left
    // properly.
    m_Current = p;
    m_CurrentTime = 0;
    p->OnEnter(*this);
}

void ProcedureManager::Change(Procedure* p) {
    // Checked before OnLeave, so a failed change keeps the current procedure running.
    if (!p) {
        Log::Error("Can't change to an unknown procedure.");
        return;
    }
    if (m_Current)
        m_Current->OnLeave(*this, false);
    Enter(p);
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (!m_Current)
        return;
    // Added first, so the first OnUpdate after entering already sees one frame's time, not 0.
    m_CurrentTime += elapseSeconds;
    m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void ProcedureManager::Shutdown() {
    if (m_Current)
        m_Current->OnLeave(*this, true);
    m_Current = nullptr;
    for (auto& e : m_Procedures)
        e.procedure->OnDestroy(*this);
    m_Procedures.clear();
}

} // namespace tc
