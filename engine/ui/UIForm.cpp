/*
 * Holds the state of one form instance and passes its life events on to the UIFormLogic beside it.
 * UIComponent drives init, open, close, recycle and refocus; UIGroup drives depth, cover, pause
 * and update. Depth, cover and pause are stored before the handler runs, so it reads the new
 * values.
 */
#include "engine/ui/UIForm.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFormLogic.h"
#include "engine/ui/UIGroup.h"

namespace tc {

void UIForm::Init(int serialId, std::string assetName, UIGroup* group, bool pauseCovered, bool isNewInstance,
                  const std::any& userData) {
    m_SerialId = serialId;
    m_AssetName = std::move(assetName);
    m_Group = group;
    m_PauseCovered = pauseCovered;
    m_DepthInUIGroup = 0;
    m_Paused = m_Covered = false;
    if (!m_Logic)
        m_Logic = GetObject().GetComponent<UIFormLogic>();
    // Linked before OnInit so that the handler can already use GetUIForm.
    if (m_Logic)
        m_Logic->m_Form = this;
    if (isNewInstance && m_Logic)
        m_Logic->OnInit(userData);
}

void UIForm::OnDestroy() {
    // A prepared form has a group pointer but isn't in the group's list, so Contains keeps it from
    // triggering a Refresh.
    if (m_Group && m_Group->Contains(this)) {
        UIGroup* group = m_Group;
        group->Remove(this);
        m_Group = nullptr;
        group->Refresh();
    }
}

void UIForm::Open(const std::any& userData) {
    GetObject().SetActive(true);
    if (m_Logic)
        m_Logic->OnOpen(userData);
}

void UIForm::Close(bool isShutdown, const std::any& userData) {
    if (m_Logic)
        m_Logic->OnClose(isShutdown, userData);
    GetObject().SetActive(false);
}

void UIForm::Recycle() {
    // OnRecycle comes first and can still read the serial id and group cleared below.
    if (m_Logic)
        m_Logic->OnRecycle();
    m_SerialId = 0;
    m_Group = nullptr;
    m_DepthInUIGroup = 0;
    m_PauseCovered = false;
}

void UIForm::Pause() {
    m_Paused = true;
    if (m_Logic)
        m_Logic->OnPause();
}

void UIForm::Resume() {
    m_Paused = false;
    if (m_Logic)
        m_Logic->OnResume();
}

void UIForm::Cover() {
    m_Covered = true;
    if (m_Logic)
        m_Logic->OnCover();
}

void UIForm::Reveal() {
    m_Covered = false;
    if (m_Logic)
        m_Logic->OnReveal();
}

void UIForm::Refocus(const std::any& userData) {
    if (m_Logic)
        m_Logic->OnRefocus(userData);
}

void UIForm::Update(float elapse, float realElapse) {
    if (m_Logic)
        m_Logic->OnUpdate(elapse, realElapse);
}

void UIForm::DepthChanged(int groupDepth, int depthInGroup) {
    m_DepthInUIGroup = depthInGroup;
    if (m_Logic)
        m_Logic->OnDepthChanged(groupDepth, depthInGroup);
}

} // namespace tc
