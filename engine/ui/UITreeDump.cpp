#include "engine/ui/UITreeDump.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIForm.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>

namespace tc {

namespace {

// Quotes and line breaks escaped, so every object stays on one line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

void WriteObject(SceneObject& object, const std::string& path, std::string& out) {
    if (!object.ActiveInHierarchy() || object.PendingDestroy())
        return;
    if (RectTransform* rect = RectTransform::Of(object)) {
        UIRect r = rect->WorldRect();
        glm::vec2 c = r.Center();
        out += fmt::format("{} {:.1f} {:.1f} {:.1f} {:.1f}", path, c.x, c.y, r.width, r.height);
        if (auto* form = object.GetComponent<UIForm>())
            out += " form=" + form->AssetName();
        if (auto* image = object.GetComponent<Image>(); image && image->GetSprite())
            out += " sprite=" + image->GetSprite()->name;
        if (auto* text = object.GetComponent<Text>())
            out += " text=" + Quoted(text->GetText());
        if (auto* button = object.GetComponent<Button>(); button && !button->IsInteractable())
            out += " button=off";
        out += '\n';
    }
    for (Transform* child : object.GetTransform().Children())
        WriteObject(child->Object(), path + "/" + child->Object().Name(), out);
}

bool EndsWithPath(const std::string& path, std::string_view tail) {
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

bool FindShown(SceneObject& object, const std::string& path, std::string_view tail) {
    if (!object.ActiveInHierarchy() || object.PendingDestroy())
        return false;
    if (RectTransform::Of(object) && EndsWithPath(path, tail))
        return true;
    for (Transform* child : object.GetTransform().Children())
        if (FindShown(child->Object(), path + "/" + child->Object().Name(), tail))
            return true;
    return false;
}

// Layout groups arrange their children in the layout pass, which a headless game runs only
// when a touch needs it; the picture is of a freshly laid out screen.
void LayOut(const Scene& scene) {
    if (UISystem* ui = UISystem::Of(scene))
        ui->Collect();
}

} // namespace

bool UITreeDump::Shows(const Scene& scene, std::string_view path) {
    LayOut(scene);
    for (SceneObject* root : scene.RootObjects())
        if (root && RectTransform::Of(*root) && FindShown(*root, root->Name(), path))
            return true;
    return false;
}

std::string UITreeDump::Write(SceneObject& root) {
    std::string out;
    WriteObject(root, root.Name(), out);
    return out;
}

std::string UITreeDump::Write(const Scene& scene) {
    LayOut(scene);
    std::string out;
    for (SceneObject* root : scene.RootObjects())
        if (root && RectTransform::Of(*root))
            WriteObject(*root, root->Name(), out);
    return out;
}

} // namespace tc
