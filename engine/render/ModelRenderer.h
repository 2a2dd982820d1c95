#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace tc {

// The prefab's way to show a model: { "type": "ModelRenderer", "model": "Trees/SpringTree01" }.
// On Awake it builds the model's nodes on its object (ModelInstantiator::Attach): the root
// node's mesh on the object itself, the child nodes as child objects after the prefab's own.
class ModelRenderer : public Component {
public:
    ModelRenderer() = default;
    explicit ModelRenderer(std::string model) : m_ModelName(std::move(model)) {}

    const std::string& ModelName() const { return m_ModelName; }
    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    std::string m_ModelName;
    bool m_Built = false;
};

} // namespace tc
