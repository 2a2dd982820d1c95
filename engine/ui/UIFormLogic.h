#pragma once

#include "engine/scene/Component.h"

#include <any>

namespace tc {

class UIForm;

// The behaviour of a form, on its layout's root beside the framework's UIForm. The form manager
// calls these in this order over a form's life: OnInit (once per instance), then per opening
// OnOpen, OnDepthChanged, OnCover/OnReveal, OnPause/OnResume, OnRefocus, OnUpdate (each frame
// while not paused) and OnClose; OnRecycle when a closed instance goes back to the cache.
class UIFormLogic : public Component {
public:
    UIForm* GetUIForm() const { return m_Form; }
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }

    virtual void OnInit(const std::any& userData);
    virtual void OnRecycle() {}
    virtual void OnOpen(const std::any& userData);
    virtual void OnClose(bool isShutdown, const std::any& userData);
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const std::any& /*userData*/) {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

private:
    friend class UIForm;
    UIForm* m_Form = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
};

} // namespace tc
