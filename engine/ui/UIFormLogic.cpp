/*
 * Default handlers that keep the two flags; overrides of OnOpen and OnClose must call them.
 */
#include "engine/ui/UIFormLogic.h"

#include "engine/ui/UIForm.h"

namespace tc {

void UIFormLogic::OnInit(const std::any&) {}

void UIFormLogic::OnOpen(const std::any&) {
    m_Available = true;
    m_Visible = true;
}

void UIFormLogic::OnClose(bool, const std::any&) {
    m_Visible = false;
    m_Available = false;
}

} // namespace tc
