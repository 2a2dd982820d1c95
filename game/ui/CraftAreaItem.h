#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/PrefabFields.h"
#include "game/economy/CraftAreaRuntimeData.h"

#include <functional>
#include <string>

namespace tc {
class Graphic;
class UIBindList;
} // namespace tc

namespace tc::game {

// One row of the area list: the area's picture and name, and its look by state: locked (grey,
// a lock), in progress (a bar with the percentage) or complete (a badge); the view button replays
// the area. Layout object "UI/CraftAreaItem" with a bind list in the order of BindIndex.
// Prefab fields: {"m_inProgressSprite": "<sprite>", "m_completeSprite": "<sprite>"}.
class CraftAreaItem : public Component {
public:
    enum BindIndex : int {
        BtnView,
        ImgBg,
        RimgIcon,
        SliderAreaProgress,
        TransComplete,
        TransInProgress,
        TransLock,
        UtmpAreaProgress,
        UtmpName,
        BindCount
    };
    using ViewListener = std::function<void(int areaIndex)>;

    void Load(const PrefabFields& fields) override;
    void Init(int areaIndex, const std::string& picture, const std::string& areaName, ViewListener onView);
    void RefreshData(const CraftAreaRuntimeData& data);

    int AreaIndex() const { return m_areaIndex; }
    // "66%": the progress text of a fraction, truncated to whole percent.
    static std::string ProgressText(float progress);

private:
    template <typename T> T* Bind(int index) const;
    void SetShown(int index, bool shown);

    std::string m_inProgressSprite;
    std::string m_completeSprite;
    int m_areaIndex = -1;
    UIBindList* m_BindList = nullptr;
    Graphic* m_grayScale_icon = nullptr;
    Graphic* m_grayScale_bg = nullptr;
    ViewListener m_onViewButtonClickAction;
};

} // namespace tc::game
