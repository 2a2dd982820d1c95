#pragma once

#include "engine/scene/Component.h"

#include <any>
#include <string>

namespace tc {

class UIFormLogic;
class UIGroup;

// The framework's side of an open form: its serial id, asset, group and pause rule, and the form
// logic it drives. One sits on the root of every form instance.
class UIForm : public Component {
public:
    int SerialId() const { return m_SerialId; }
    const std::string& AssetName() const { return m_AssetName; }
    UIGroup* Group() const { return m_Group; }
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCovered; }
    UIFormLogic* Logic() const { return m_Logic; }
    bool Paused() const { return m_Paused; }
    bool Covered() const { return m_Covered; }

protected:
    // A form object destroyed while open leaves its group.
    void OnDestroy() override;

private:
    friend class UIComponent;
    friend class UIGroup;

    void Init(int serialId, std::string assetName, UIGroup* group, bool pauseCovered, bool isNewInstance,
              const std::any& userData);
    void Open(const std::any& userData);
    void Close(bool isShutdown, const std::any& userData);
    void Recycle();
    void Pause();
    void Resume();
    void Cover();
    void Reveal();
    void Refocus(const std::any& userData);
    void Update(float elapse, float realElapse);
    void DepthChanged(int groupDepth, int depthInGroup);

    int m_SerialId = 0;
    std::string m_AssetName;
    UIGroup* m_Group = nullptr;
    UIFormLogic* m_Logic = nullptr;
    int m_DepthInUIGroup = 0;
    bool m_PauseCovered = false;
    bool m_Paused = false;
    bool m_Covered = false;
};

} // namespace tc
