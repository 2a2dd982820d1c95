#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class SceneObject;
class UIForm;
class UIGroupHelper;

// A named stack of open forms with a depth. The last opened (or refocused) form is on top.
// After every change the group hands each form its depth (0 = bottom), covers every form below
// the top one, and pauses every form below a form that pauses the forms it covers.
class UIGroup {
public:
    UIGroup(std::string name, int depth, SceneObject* object, UIGroupHelper* helper);

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    // Pausing a group pauses all its forms.
    void SetPause(bool pause);
    SceneObject* Object() const { return m_Object; }
    UIGroupHelper* Helper() const { return m_Helper; }

    int UIFormCount() const { return int(m_Forms.size()); }
    // Bottom first.
    const std::vector<UIForm*>& UIForms() const { return m_Forms; }
    UIForm* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back(); }
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(std::string_view assetName) const;
    bool Contains(const UIForm* form) const;

private:
    friend class UIComponent;
    friend class UIForm;
    void Add(UIForm* form);
    void Remove(UIForm* form);
    void Refocus(UIForm* form);
    void Refresh();
    void Update(float elapse, float realElapse);

    std::string m_Name;
    int m_Depth;
    bool m_Pause = false;
    SceneObject* m_Object;
    UIGroupHelper* m_Helper;
    std::vector<UIForm*> m_Forms;
};

} // namespace tc
