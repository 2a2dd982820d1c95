/*
 * Carries one drag from press to drop. Begin records the cell and sets up the visuals, Update
 * samples the pointer and spots the release, and DropAt hit-tests the point and runs at most one
 * command. m_IsDragging and m_DragSlot are the shared state; End clears the first, while DropAt
 * still needs the cell and clears the second last. Attach has to come first, since DropAt uses the
 * scene unchecked.
 */
#include "game/ui/MergeBoardDrag.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/data/SoundId.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/DeleteCharacterCommand.h"
#include "game/economy/MergeCommand.h"
#include "game/economy/MergeSlot.h"
#include "game/economy/MoveCharacterCommand.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/SoundExtension.h"

namespace tc::game {

void MergeBoardDrag::Attach(Scene& scene, Image* dragImage, Image* trashCan, std::vector<MergeSlot*> cells,
                            std::string trashCanNormal, std::string trashCanActive) {
    m_Scene = &scene;
    m_DragImage = dragImage;
    m_TrashCan = trashCan;
    m_Cells = std::move(cells);
    m_TrashCanNormal = std::move(trashCanNormal);
    m_TrashCanActive = std::move(trashCanActive);
    if (m_DragImage) {
        m_DragImage->GetObject().SetActive(false);
        // The picture sits under the pointer during a drag; as a raycast target it could be the
        // first hit in DropAt and hide the cell below it.
        m_DragImage->SetRaycastTarget(false);
    }
}

void MergeBoardDrag::Begin(MergeSlot& slot) {
    m_IsDragging = true;
    m_DragSlot = &slot;
    slot.SetIsFreezed(true);
    if (m_DragImage) {
        m_DragImage->GetObject().SetActive(true);
        m_DragImage->SetSprite(slot.SkinSprite());
    }
    SetTrashCanActive(true);
    for (MergeSlot* other : m_Cells)
        if (other != &slot && !other->IsEmpty() && !other->IsLocked() &&
            other->SkinIndex() == slot.SkinIndex())
            other->SetHighlighState(true);
}

void MergeBoardDrag::SetTrashCanActive(bool active) {
    if (!m_TrashCan)
        return;
    m_TrashCan->SetSprite(active ? m_TrashCanActive : m_TrashCanNormal);
    if (auto* tweens = m_Scene->Service<TweenManager>())
        tweens->Scale(m_TrashCan->GetObject().GetTransform(), active ? 1.1f : 1.0f, 0.3f).SetRealTime();
    else
        m_TrashCan->GetObject().GetTransform().SetLocalScale(glm::vec3(active ? 1.1f : 1.0f));
}

void MergeBoardDrag::Update(CharacterMergeManager* manager) {
    auto* ui = m_Scene ? m_Scene->Service<UISystem>() : nullptr;
    // The button state is stored before the early return, so it stays current between drags. A
    // release is the one frame where the last state was pressed and this one is not; a stale state
    // could end a new drag at once.
    bool pressed = ui && ui->Events().IsPressed();
    bool released = m_WasPressed && !pressed;
    m_WasPressed = pressed;
    if (!m_IsDragging || !ui)
        return;
    glm::vec2 point = ui->Events().Pointer().position;
    if (m_DragImage) {
        Transform* parent = m_DragImage->GetObject().GetTransform().Parent();
        RectTransform* container = parent ? RectTransform::Of(parent->Object()) : nullptr;
        if (container) {
            glm::vec2 local = container->ReferenceToLocal(point);
            m_DragImage->GetObject().GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
        }
    }
    if (released)
        DropAt(point, manager);
}

// Resets the visuals and the flag only. The cell stays frozen and remembered until DropAt has run
// its command.
void MergeBoardDrag::End() {
    if (m_DragImage)
        m_DragImage->GetObject().SetActive(false);
    m_IsDragging = false;
    for (MergeSlot* slot : m_Cells)
        slot->SetHighlighState(false);
    SetTrashCanActive(false);
}

// With both fields cleared, the release that follows finds no drag in Update or DropAt and runs no
// command.
void MergeBoardDrag::Cancel() {
    m_IsDragging = false;
    m_DragSlot = nullptr;
}

void MergeBoardDrag::DropAt(glm::vec2 referencePoint, CharacterMergeManager* manager) {
    if (!m_IsDragging || !m_DragSlot)
        return;
    MergeSlot* dragged = m_DragSlot;
    End();
    auto* ui = m_Scene->Service<UISystem>();
    auto hits = ui ? ui->Events().RaycastAll(referencePoint) : std::vector<UIRaycastResult>{};
    if (!hits.empty() && manager) {
        SceneObject* hit = hits.front().object;
        MergeSlot* target = nullptr;
        // The hit may be a graphic nested inside a cell, so the search climbs the parents until
        // one carries a MergeSlot. Only the first hit is considered.
        for (Transform* t = &hit->GetTransform(); t && !target; t = t->Parent())
            target = t->Object().GetComponent<MergeSlot>();
        SceneObject* trash = m_TrashCan ? &m_TrashCan->GetObject() : nullptr;
        bool onTrash = false;
        for (Transform* t = &hit->GetTransform(); t && !onTrash; t = t->Parent())
            onTrash = trash && &t->Object() == trash;
        // The trash can counts only when no other unlocked cell was hit. A release on the dragged
        // cell itself, on a locked one or on nothing runs no command.
        if (!target || target == dragged || target->IsLocked()) {
            if (onTrash) {
                SoundExtension::PlaySound(GameEntry::Sound, SoundId::Trash);
                RunCommand(DeleteCharacterCommand(*manager, *dragged));
                if (auto* tweens = m_Scene->Service<TweenManager>())
                    tweens->PunchRotation(trash->GetTransform(), {0.0f, 0.0f, 45.0f}, 0.5f, 10, 1.0f)
                        .SetRealTime();
            }
        } else if (target->IsEmpty()) {
            RunCommand(MoveCharacterCommand(*manager, *dragged, *target));
        } else {
            // Any occupied cell goes to MergeCommand, whether or not the skins are equal; they are
            // not compared here.
            RunCommand(MergeCommand(*manager, *dragged, *target));
        }
    }
    // Reached on every path past the guard, even without a hit or a manager, so a failed drop does
    // not leave the cell frozen.
    dragged->SetIsFreezed(false);
    m_DragSlot = nullptr;
}

} // namespace tc::game
