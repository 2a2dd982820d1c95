#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/PrefabFields.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace tc {
class RectTransform;
class UIBindList;
} // namespace tc

namespace tc::game {

class CraftFormFlow;

// One task row of the build dialog: icon, name, wood price and a build button, greyed out while
// the craft manager's query refuses the build. Layout object "UI/CraftBuildItem" with a bind list
// in the order of BindIndex. Prefab fields: {"m_grayScale_btnBG": "<path>",
// "m_grayScale_woodIcon": "<path>", "m_WoodHitEffect": "<path of a UI particle system>"}.
class CraftBuildItem : public Component {
public:
    enum BindIndex : int {
        BtnPurchase,
        GroupBackground,
        ImgTaskIcon,
        TransBuildButtonGuideArea,
        TransComplete,
        TransWoodIcon,
        UtmpPrice,
        UtmpTaskName,
        BindCount
    };
    using PurchaseListener = std::function<void(CraftBuildItem&)>;
    static constexpr float ShowSeconds = 0.3f;

    void Load(const PrefabFields& fields) override;
    void Init(PurchaseListener onPurchase);
    void RefreshDisplay(int buildTaskId);
    void OnPurchaseButtonClick();
    void ShowAnimation();
    void CompleteAnimation();
    void ShakeButton();

    int TaskId() const { return m_BuildTaskId; }
    bool CanAfford() const { return m_CanAffordable; }
    // The row's wood icon, where the flying wood lands (reference pixels).
    glm::vec2 PurchaseButtonReferencePos() const;
    glm::vec2 BuildButtonReferencePos() const;
    RectTransform* BuildButtonGuideArea() const;
    bool IsCompleteShown() const;

private:
    CraftFormFlow* Flow() const;
    SceneObject* BindObject(int index) const;
    template <typename T> T* Bind(int index) const;
    template <typename T> T* Find(const std::string& path) const;

    std::string m_GrayBtnPath, m_GrayWoodPath, m_WoodHitPath;
    UIBindList* m_BindList = nullptr;
    int m_BuildTaskId = 0;
    PurchaseListener m_OnPurchaseClickAction;
    bool m_CanAffordable = false;
};

} // namespace tc::game
