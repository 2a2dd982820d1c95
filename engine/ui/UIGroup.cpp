/*
 * Keeps open forms in a vector, bottom first, and works out depth, cover and pause from their
 * order. Add, Remove and Refocus only change the order; the caller must run Refresh afterwards to
 * tell the forms.
 */
#include "engine/ui/UIGroup.h"

#include "engine/ui/UIForm.h"
#include "engine/ui/UIGroupHelper.h"

#include <algorithm>

namespace tc {

UIGroup::UIGroup(std::string name, int depth, SceneObject* object, UIGroupHelper* helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Object(object), m_Helper(helper) {
    if (m_Helper)
        m_Helper->SetDepth(m_Depth);
}

void UIGroup::SetDepth(int depth) {
    if (depth == m_Depth)
        return;
    m_Depth = depth;
    if (m_Helper)
        m_Helper->SetDepth(m_Depth);
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (pause == m_Pause)
        return;
    m_Pause = pause;
    Refresh();
}

UIForm* UIGroup::GetUIForm(int serialId) const {
    for (UIForm* f : m_Forms)
        if (f->SerialId() == serialId)
            return f;
    return nullptr;
}

UIForm* UIGroup::GetUIForm(std::string_view assetName) const {
    for (UIForm* f : m_Forms)
        if (f->AssetName() == assetName)
            return f;
    return nullptr;
}

bool UIGroup::Contains(const UIForm* form) const {
    return std::find(m_Forms.begin(), m_Forms.end(), form) != m_Forms.end();
}

void UIGroup::Add(UIForm* form) {
    m_Forms.push_back(form);
}

void UIGroup::Remove(UIForm* form) {
    // A form leaving the stack drops its cover and pause marks without being told: it is closing.
    form->m_Covered = false;
    form->m_Paused = false;
    std::erase(m_Forms, form);
}

void UIGroup::Refocus(UIForm* form) {
    // Unlike Remove, this keeps the cover and pause marks, so the next Refresh sees them and sends
    // Reveal and Resume.
    std::erase(m_Forms, form);
    m_Forms.push_back(form);
}

// Walks from the top down and calls a handler only when a mark changes, except for depth, which is
// sent each time. With A, B, C from the bottom and B pausing: C gets depth 2 and is uncovered, B
// gets 1 and is covered, A gets 0 and is covered and paused.
void UIGroup::Refresh() {
    bool pause = m_Pause;
    bool cover = false;
    // Work on a copy: a form's handler may open or close forms.
    std::vector<UIForm*> forms = m_Forms;
    int depth = int(forms.size());
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        UIForm* form = *it;
        --depth;
        if (!Contains(form))
            continue;
        form->DepthChanged(m_Depth, depth);
        if (pause) {
            if (!form->m_Covered)
                form->Cover();
            if (!form->m_Paused)
                form->Pause();
            continue;
        }
        if (form->m_Paused)
            form->Resume();
        // Set after this form was handled, so it affects only the forms below.
        if (form->m_PauseCovered)
            pause = true;
        if (cover) {
            if (!form->m_Covered)
                form->Cover();
        } else {
            if (form->m_Covered)
                form->Reveal();
            cover = true;
        }
    }
}

void UIGroup::Update(float elapse, float realElapse) {
    // A copy, since OnUpdate may open or close forms; one opened now is first stepped by the next
    // Update.
    std::vector<UIForm*> forms = m_Forms;
    for (UIForm* form : forms)
        if (Contains(form) && !form->m_Paused)
            form->Update(elapse, realElapse);
}

} // namespace tc
