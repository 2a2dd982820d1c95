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

#include <functional>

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

// Calls visit for every active object with a rect below (and with) the roots of the scene, in
// drawing order, with its path; stops when visit returns true, and says whether it did.
using Visit = std::function<bool(SceneObject& object, RectTransform& rect, const std::string& path)>;

bool VisitShown(SceneObject& object, const std::string& path, const Visit& visit) {
    if (!object.ActiveInHierarchy() || object.PendingDestroy())
        return false;
    if (RectTransform* rect = RectTransform::Of(object); rect && visit(object, *rect, path))
        return true;
    for (Transform* child : object.GetTransform().Children())
        if (VisitShown(child->Object(), path + "/" + child->Object().Name(), visit))
            return true;
    return false;
}

// Layout groups arrange their children in the layout pass, which a headless game runs only
// when a touch needs it; the picture is of a freshly laid out screen.
bool VisitScene(const Scene& scene, const Visit& visit) {
    if (UISystem* ui = UISystem::Of(scene))
        ui->Collect();
    for (SceneObject* root : scene.RootObjects())
        if (root && RectTransform::Of(*root) && VisitShown(*root, root->Name(), visit))
            return true;
    return false;
}

bool EndsWithPath(const std::string& path, std::string_view tail) {
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

} // namespace

bool UITreeDump::Shows(const Scene& scene, std::string_view path) {
    return VisitScene(scene, [path](SceneObject&, RectTransform&, const std::string& at) {
        return EndsWithPath(at, path);
    });
}

std::string UITreeDump::Write(const Scene& scene) {
    std::string out;
    VisitScene(scene, [&out](SceneObject& object, RectTransform& rect, const std::string& path) {
        UIRect r = rect.WorldRect();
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
        return false;
    });
    return out;
}

} // namespace tc
