/*
 * Turns a form id into a table row, the row into an asset path, and asks the form manager about
 * that path. Open forms are therefore matched by asset, not by id, and two rows with the same
 * asset_name would count as the same form. Nothing is kept between calls. The overloads taking a
 * plain int and those taking a UIFormId end in the same lookup.
 */
#include "game/ui/UIExtension.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIForm.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/ui/UGuiForm.h"

namespace tc::game {

const DRUIForm* UIExtension::FindRow(int uiFormId) {
    return DataManager::GetDRUIFormByID(uiFormId);
}

std::string UIExtension::AssetPath(const DRUIForm& row) {
    return AssetUtility::GetUIFormAsset(row.asset_name);
}

// The range check has to come before the cast: UIFormId is eight bits wide, so 257 would wrap to 1
// and open the main menu.
std::optional<int> UIExtension::OpenUIForm(UIComponent* ui, int uiFormId, const std::any& userData) {
    // A table row beyond the forms the game knows is not a form to open.
    if (!IsUIFormId(uiFormId)) {
        Log::Warning("Can not load UI form '{}' from data table.", uiFormId);
        return std::nullopt;
    }
    return OpenUIForm(ui, static_cast<UIFormId>(uiFormId), userData);
}

std::optional<int> UIExtension::OpenUIForm(UIComponent* ui, UIFormId uiFormId, const std::any& userData) {
    if (!ui)
        return std::nullopt;
    const DRUIForm* row = FindRow(static_cast<int>(uiFormId));
    if (!row) {
        Log::Warning("Can not load UI form '{}' from data table.", static_cast<int>(uiFormId));
        return std::nullopt;
    }
    std::string asset = AssetPath(*row);
    // A form still loading counts as open, so a second request made meanwhile is refused too. The
    // refusal is not logged, as asking again is no error; rows with allow_multi_instance skip the
    // check.
    if (!row->allow_multi_instance && (ui->IsLoadingUIForm(asset) || ui->HasUIForm(asset)))
        return std::nullopt;
    return ui->OpenUIForm(asset, row->ui_group_Name, 0, row->pause_Covered_ui_form, userData);
}

bool UIExtension::PrepareUIForm(UIComponent* ui, UIFormId uiFormId) {
    // A null manager leaves row null, so the single test below covers both cases.
    const DRUIForm* row = ui ? FindRow(static_cast<int>(uiFormId)) : nullptr;
    return row && ui->PrepareUIForm(AssetPath(*row), row->ui_group_Name);
}

bool UIExtension::HasUIFormAsset(const Resources& resources, UIFormId uiFormId) {
    const DRUIForm* row = FindRow(int(uiFormId));
    return row && resources.Exists(AssetPath(*row), ".json");
}

// Uses ui unchecked, so callers test it first. A group name the manager does not know gives
// nullptr rather than a search through the other groups.
UIForm* UIExtension::FindForm(UIComponent* ui, const DRUIForm& row,
                              std::optional<std::string_view> uiGroupName) {
    std::string asset = AssetPath(row);
    if (!uiGroupName)
        return ui->GetUIForm(asset);
    UIGroup* group = ui->GetUIGroup(*uiGroupName);
    return group ? group->GetUIForm(asset) : nullptr;
}

bool UIExtension::HasUIForm(UIComponent* ui, UIFormId uiFormId, std::optional<std::string_view> uiGroupName) {
    return HasUIForm(ui, int(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(UIComponent* ui, int uiFormId, std::optional<std::string_view> uiGroupName) {
    if (!ui)
        return false;
    const DRUIForm* row = FindRow(uiFormId);
    return row && FindForm(ui, *row, uiGroupName) != nullptr;
}

UGuiForm* UIExtension::GetUIForm(UIComponent* ui, UIFormId uiFormId,
                                 std::optional<std::string_view> uiGroupName) {
    return GetUIForm(ui, int(uiFormId), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(UIComponent* ui, int uiFormId, std::optional<std::string_view> uiGroupName) {
    if (!ui)
        return nullptr;
    const DRUIForm* row = FindRow(uiFormId);
    if (!row)
        return nullptr;
    UIForm* form = FindForm(ui, *row, uiGroupName);
    // The result is also nullptr for an open form whose logic is not a UGuiForm, so HasUIForm can
    // be true where this finds nothing.
    return form ? dynamic_cast<UGuiForm*>(form->Logic()) : nullptr;
}

void UIExtension::CloseUIForm(UIComponent* ui, UGuiForm* uiForm) {
    // Tested before the manager, so that closing nothing stays silent and the error below is kept
    // for a real form that cannot be closed.
    if (!uiForm || !uiForm->GetUIForm())
        return;
    if (!ui) {
        Log::Error("Wiring: no UI component to close '{}' through; it stays open.",
                   uiForm->GetObject().Name());
        return;
    }
    ui->CloseUIForm(uiForm->GetUIForm());
}

} // namespace tc::game
