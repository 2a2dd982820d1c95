#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/ui/CraftDialogForm.h"

#include <string>
#include <vector>

namespace tc::game {

class CraftAreaItem;
class CraftForm;
class CraftFormFlow;

// The area list: a dialog with one row per craft area (its state and progress) and a closing
// "coming soon" row; a row's view button replays that area on the craft screen, the list hiding
// meanwhile. Prefab field: {"m_AreaIcons": ["<sprite>", ...]} by area index.
class CraftAreaForm : public CraftDialogForm {
public:
    enum BindIndex : int { BtnClose, TransAreaContainer, TransDialog, BindCount };
    static constexpr float NORMAL_CELL_SIZE = 300.f;
    static constexpr float COMPLETE_CELL_SIZE = 340.f;

    void Load(const PrefabFields& fields) override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnViewButtonClick(int areaIndex);
    // Hidden (not closed) while an area is viewed.
    void SetHidden(bool hidden);
    bool IsHidden() const { return m_Hidden; }

    CraftAreaItem* Item(int areaIndex) const;
    int ItemCount() const { return static_cast<int>(m_AreaItems.size()); }
    // The centre of a row's view button in reference pixels.
    glm::vec2 ViewButtonReferencePos(int areaIndex) const;
    glm::vec2 CloseButtonReferencePos() const;

protected:
    SceneObject* Dialog() const override { return BindObject(TransDialog); }

private:
    CraftFormFlow* Flow() const;
    void LayoutRows();

    std::vector<std::string> m_AreaIcons;
    std::vector<CraftAreaItem*> m_AreaItems;
    SceneObject* m_comingSoon = nullptr;
    CraftForm* m_CachedCraftForm = nullptr;
    bool m_Hidden = false;
};

} // namespace tc::game
