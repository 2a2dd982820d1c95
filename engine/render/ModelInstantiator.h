#pragma once

#include "engine/render/Model.h"

#include <memory>

namespace tc {

class Scene;
class SceneObject;
class Transform;

// Builds scene objects that mirror a model's nodes: one object per node, named like the node, in
// the node order, each with a MeshRenderer of its node's mesh (nodes without primitives get
// none). Clips and tree pieces then move the nodes like any other object.
class ModelInstantiator {
public:
    // A new object for the root node under the parent (root pose from the model).
    static SceneObject* Instantiate(Scene& scene, const Model& model, Transform* parent = nullptr);
    // Puts the root node's mesh on an existing object (its pose is kept) and its child nodes
    // below it, after the children it already has. Child objects take the target's layer.
    static void Attach(SceneObject& target, const Model& model);
};

} // namespace tc
