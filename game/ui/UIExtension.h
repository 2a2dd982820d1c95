#pragma once

#include "game/ui/UIFormId.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace tc {
class Resources;
class UIComponent;
class UIForm;
} // namespace tc

namespace tc::game {

class UGuiForm;
struct DRUIForm;

// Opening, finding and closing forms by UIFormId through the form table. Every operation takes
// the UI form manager first; a null manager does nothing.
class UIExtension {
public:
    // The serial id of the opened form, or nothing: no table row (warned), or a single-instance
    // form that is already open, or a form the manager could not open. The form is open when
    // this returns.
    static std::optional<int> OpenUIForm(UIComponent* ui, UIFormId uiFormId, const std::any& userData = {});
    static std::optional<int> OpenUIForm(UIComponent* ui, int uiFormId, const std::any& userData = {});
    // Whether a form with that id's asset is open, anywhere or in the named group.
    static bool HasUIForm(UIComponent* ui, UIFormId uiFormId,
                          std::optional<std::string_view> uiGroupName = {});
    static bool HasUIForm(UIComponent* ui, int uiFormId, std::optional<std::string_view> uiGroupName = {});
    // The open form with that id's asset, or nullptr.
    static UGuiForm* GetUIForm(UIComponent* ui, UIFormId uiFormId,
                               std::optional<std::string_view> uiGroupName = {});
    static UGuiForm* GetUIForm(UIComponent* ui, int uiFormId,
                               std::optional<std::string_view> uiGroupName = {});
    static void CloseUIForm(UIComponent* ui, UGuiForm* uiForm);

    // Whether this build has the form: a table row and its layout asset. Screens that are not
    // built yet keep their buttons hidden and are not asked for.
    static bool HasUIFormAsset(const Resources& resources, UIFormId uiFormId);
    // Builds the form's instance ahead of its first opening, kept closed (UIComponent::PrepareUIForm).
    static bool PrepareUIForm(UIComponent* ui, UIFormId uiFormId);

    // The asset path of a form row: "UI/UIForms/" + asset_name.
    static std::string AssetPath(const DRUIForm& row);

private:
    static const DRUIForm* FindRow(int uiFormId);
    static UIForm* FindForm(UIComponent* ui, const DRUIForm& row,
                            std::optional<std::string_view> uiGroupName);
};

} // namespace tc::game
