#pragma once

#include "engine/scene/Handle.h"
#include "game/forest/Tree.h"

#include <memory>

namespace tc::game {

// How a worker holds its tree: Get() is the live tree (nullptr once its object is destroyed),
// while the record reads (log, ready to pick, dead, video tree, position) keep answering for as
// long as the handle is held.
class TreeHandle {
public:
    TreeHandle() = default;
    TreeHandle(std::nullptr_t) {}
    TreeHandle(Tree* tree) : m_Tree(tree) {
        if (tree)
            m_Record = tree->Record();
    }

    Tree* Get() const { return m_Tree.Get(); }
    Tree* operator->() const { return Get(); }
    // The tree's object still exists.
    bool Alive() const { return m_Tree.Alive(); }
    // A tree was handed out and not reset, alive or not.
    bool IsSet() const { return m_Record != nullptr; }
    bool Is(const Tree* tree) const { return m_Tree.Is(tree); }
    void Reset() {
        m_Tree.Reset();
        m_Record.reset();
    }

    SceneObject* Wood() const { return m_Record ? m_Record->wood.Get() : nullptr; }
    bool IsReadyToPick() const { return m_Record && m_Record->isReadyToPick; }
    bool IsDead() const { return m_Record && m_Record->IsDead(); }
    bool IsVideoTree() const { return m_Record && m_Record->isVideoTree; }
    glm::vec3 Position() const { return m_Record ? m_Record->position : glm::vec3(0.f); }

private:
    Handle<Tree> m_Tree;
    std::shared_ptr<const TreeRecord> m_Record;
};

} // namespace tc::game
