#pragma once

#include "engine/app/EngineContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInstall.h"
#include "tests/support/TestEngine.h"

#include <memory>
#include <string>

// A headless UI on a fresh engine context, with helpers to build element trees in code.
struct UITestScene {
    tc::EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<tc::UISystem> ui;

    explicit UITestScene(bool paint = false) {
        ui = tc::InstallUI(context, tc::UISystem::Options{.paintPixels = paint});
    }

    tc::SceneObject* RootCanvas(const std::string& name, int order, bool raycaster = true) {
        auto* o = context.scene.CreateObject(name);
        o->AddComponent<tc::RectTransform>();
        o->AddComponent<tc::Canvas>()->SetSortingOrder(order);
        if (raycaster)
            o->AddComponent<tc::GraphicRaycaster>();
        return o;
    }

    // An element at a rectangle of its parent given by anchors only (position and size zero).
    tc::SceneObject* Element(tc::SceneObject* parent, const std::string& name, glm::vec2 anchorMin,
                             glm::vec2 anchorMax) {
        auto* o = context.scene.CreateObject(name, &parent->GetTransform());
        auto* rt = o->AddComponent<tc::RectTransform>();
        rt->SetSizeDelta({0, 0});
        rt->SetAnchors(anchorMin, anchorMax);
        return o;
    }
};
