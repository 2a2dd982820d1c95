/*
 * Mirrors a built model as scene objects that share its meshes. Instantiate creates and poses a
 * root object, then hands over to Attach, which gives the root its mesh and builds the descendants
 * recursively.
 */
#include "engine/render/ModelInstantiator.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace tc {

namespace {

void AddMesh(SceneObject& object, const ModelMeshNode& node) {
    if (!node.mesh)
        return;
    // Reusing a renderer swaps its mesh and keeps its tint, and avoids a second renderer on the
    // object.
    if (auto* existing = object.GetComponent<MeshRenderer>())
        existing->SetMesh(node.mesh);
    else
        object.AddComponent<MeshRenderer>(node.mesh);
}

void BuildChildren(Scene& scene, SceneObject& parent, const ModelMeshNode& node) {
    for (auto& child : node.children) {
        SceneObject* object = scene.CreateObject(child.name, &parent.GetTransform());
        // Set before the recursion, which copies it on to the next level.
        object->SetLayer(parent.Layer());
        auto& t = object->GetTransform();
        t.SetLocalPosition(child.position);
        t.SetLocalEulerAngles(child.rotation);
        t.SetLocalScale(child.scale);
        AddMesh(*object, child);
        BuildChildren(scene, *object, child);
        // Switched off after its subtree is complete; doing it earlier would add the meshes below
        // to an inactive object.
        if (!child.active)
            object->SetActive(false);
    }
}

} // namespace

SceneObject* ModelInstantiator::Instantiate(Scene& scene, const Model& model, Transform* parent) {
    SceneObject* root = scene.CreateObject(model.root.name, parent);
    if (parent)
        root->SetLayer(parent->Object().Layer());
    // Attach leaves the target's pose alone, so the root's pose is applied here.
    auto& t = root->GetTransform();
    t.SetLocalPosition(model.root.position);
    t.SetLocalEulerAngles(model.root.rotation);
    t.SetLocalScale(model.root.scale);
    Attach(*root, model);
    return root;
}

void ModelInstantiator::Attach(SceneObject& target, const Model& model) {
    AddMesh(target, model.root);
    BuildChildren(target.GetScene(), target, model.root);
}

} // namespace tc
