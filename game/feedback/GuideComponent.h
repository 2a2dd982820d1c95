#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"
#include "game/feedback/GuideFormID.h"

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace tc {
class ComponentRegistry;
class PreferenceStore;
class Transform;
} // namespace tc

namespace tc::game {

class GuideFormBase;
class GuideMask;

// The one-time tutorial overlays: the guide mask (one for the run) and the guide forms, at most
// one open per id. The mask and the root the forms are made under come from the layout
// "Guide/GuideRoot" (a canvas above the forms with a GuideMask "Mask" and a rectangle "Forms"),
// or from SetGuideInstanceRoot / SetGuideMask. Prefab field: {"guideRootPrefab": "Guide/GuideRoot"}.
class GuideComponent : public FrameworkComponent {
public:
    // Loads "Guide/{asset_name}" of the id's row under the root and opens it. Opening an id that
    // is already open is refused (logged) and keeps the open one. Returns the form or nullptr.
    GuideFormBase* OpenGuide(GuideFormID guideFormID, const std::any& userData = {});
    // Closes the open form of the id and forgets it; an id that is not open does nothing.
    void HideGuide(GuideFormID guideFormID, const std::any& userData = {});
    bool HasGuideForm(GuideFormID guideFormID) const;
    GuideFormBase* GetGuideForm(GuideFormID guideFormID) const;

    GuideMask* CurrentGuideMask();
    Transform* GuideInstanceRoot();
    void SetGuideMask(GuideMask* mask);
    void SetGuideInstanceRoot(Transform* root);

    // Done flags: preference keys whose presence alone says a guide is finished.
    static bool IsGuideDone(const PreferenceStore& prefs, std::string_view key);
    // Writes the flag (value 0) the first time only; later calls leave the store untouched.
    static void MarkGuideDone(PreferenceStore& prefs, std::string_view key);

    void Load(const PrefabFields& fields) override;

protected:
    void Start() override;

private:
    void EnsureRoot();

    Handle<SceneObject> m_GuideInstanceRootObject;
    Transform* m_GuideInstanceRoot = nullptr;
    Handle<SceneObject> m_GuideMaskObject;
    GuideMask* m_GuideMask = nullptr;
    bool m_RootTried = false;
    struct OpenGuideForm {
        Handle<SceneObject> object;
        GuideFormBase* form = nullptr;
    };
    std::map<GuideFormID, OpenGuideForm> m_ActiveGuideDic;
    std::string m_GuideRootPrefab = "Guide/GuideRoot";
};

// The guide layouts' own prefab type (the mask); the guide forms are registered with the other
// forms by RegisterUIFormTypes, before the first guide opens.
void RegisterGuideTypes(ComponentRegistry& registry);

} // namespace tc::game
