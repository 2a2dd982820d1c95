#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace tc {
class Image;
class Scene;
} // namespace tc

namespace tc::game {

class CharacterMergeManager;
class MergeSlot;

// Dragging a character on the merge board: the dragged cell is frozen and its picture follows
// the finger, the trash can opens and equal characters light up; the release drops it on a cell
// (move, swap or merge) or on the trash can (sold back), through the board's commands.
class MergeBoardDrag {
public:
    // The parts it moves; any may be missing from a layout.
    void Attach(Scene& scene, Image* dragImage, Image* trashCan, std::vector<MergeSlot*> cells,
                std::string trashCanNormal, std::string trashCanActive);

    // Starts dragging the cell's character.
    void Begin(MergeSlot& slot);
    // Every frame: the picture follows the pointer; the release of the primary button drops it.
    void Update(CharacterMergeManager* manager);
    // The end of a drag at a reference-pixel point.
    void DropAt(glm::vec2 referencePoint, CharacterMergeManager* manager);
    // Forgets a drag without dropping it (the form closes).
    void Cancel();

    bool IsDragging() const { return m_IsDragging; }
    MergeSlot* DraggedSlot() const { return m_DragSlot; }

private:
    void End();
    void SetTrashCanActive(bool active);

    Scene* m_Scene = nullptr;
    Image* m_DragImage = nullptr;
    Image* m_TrashCan = nullptr;
    std::vector<MergeSlot*> m_Cells;
    std::string m_TrashCanNormal;
    std::string m_TrashCanActive;
    bool m_IsDragging = false;
    MergeSlot* m_DragSlot = nullptr;
    bool m_WasPressed = false;
};

} // namespace tc::game
