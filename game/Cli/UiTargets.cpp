/*
 * Turns a script's target names into live game objects and answers what a tap or a text check
 * needs to know about them. A name is split from its ordinal, looked up by a walk over the object
 * tree, and for on-screen lookups filtered by onScreen before the ordinal counts. Nothing is
 * cached: each call walks the tree afresh, and the pointers it returns are plain ones into the
 * scene, good only as long as those objects live.
 */
#include "Cli/UiTargets.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Cli {
namespace {

using Visitor = std::function<void(engine::GameObject&)>;

// Parents come before their children, which gives the hierarchy order that #N counts in. With
// shownOnly an inactive object ends its whole branch, as nothing below it can be active in the
// hierarchy.
void visit(engine::GameObject& object, bool shownOnly, const Visitor& f) {
    if (shownOnly && !object.activeInHierarchy()) return;
    f(object);
    for (engine::Transform* child : object.transform().children())
        visit(*child->gameObject(), shownOnly, f);
}

// Everything, or only what is active under an enabled canvas: a search made every frame
// (until) then stays clear of the battle's thousands of world objects.
void visitScope(bool shownOnly, const Visitor& f) {
    if (!shownOnly) {
        for (engine::GameObject* root : engine::GameObject::rootObjects())
            visit(*root, false, f);
        return;
    }
    // Each nested canvas is skipped here because its outer canvas reaches it; walking both would
    // report its objects twice and shift every #N after them.
    for (engine::Canvas* canvas : engine::Canvas::all()) {
        engine::Transform* parent = canvas->gameObject()->transform().parent();
        // A canvas inside another is visited with it.
        if (parent && parent->gameObject()->getComponentInParent<engine::Canvas>()) continue;
        visit(*canvas->gameObject(), true, f);
    }
}

// Handler and field names hold a dot ("CanvasTitle._startBtn"), so a target with one never goes on
// to the class and object name lookups in search.
bool isClassName(std::string_view target) {
    return target.find('.') == std::string_view::npos;
}

// A canvas built by code is known by its object's name.
bool isCodeCanvas(const engine::GameObject& object) {
    return !object.getComponent<engine::LayoutNode>() && object.getComponent<engine::Canvas>() &&
           !object.transform().parent();
}

} // namespace

std::vector<std::string> UiTargets::namesOf(const engine::GameObject& object) {
    std::vector<std::string> names;
    // An object with a LayoutNode answers to that node's names alone; its own object name does not
    // count here.
    if (const auto* node = object.getComponent<engine::LayoutNode>()) {
        if (!node->controllerClass.empty()) names.push_back(node->controllerClass);
        if (!node->handler.empty()) names.push_back(node->handler);
        for (const std::string& field : node->fields)
            names.push_back(field);
    } else if (isCodeCanvas(object)) {
        names.push_back(object.name());
    }
    return names;
}

namespace {

std::vector<engine::GameObject*> search(std::string_view target, bool shownOnly) {
    std::vector<engine::GameObject*> found;
    visitScope(shownOnly, [&](engine::GameObject& object) {
        for (const std::string& name : UiTargets::namesOf(object))
            if (name == target) {
                found.push_back(&object);
                // One entry per object, even if two of its names are equal, so it takes up a
                // single ordinal.
                return;
            }
    });
    if (!found.empty() || !isClassName(target)) return found;
    // A controller added by code: a defined class on any object, the live instance, then an
    // object of that name (screens not yet in documents).
    if (const engine::LayoutClass* type = engine::Layouts::findClass(target)) {
        visitScope(shownOnly, [&](engine::GameObject& object) {
            for (int i = 0; i < object.componentCount(); ++i)
                if (type->isA(*object.componentAt(i))) {
                    found.push_back(&object);
                    return;
                }
        });
        if (!found.empty()) return found;
    }
    // The live instance is taken whatever shownOnly says, so a caller that wants it visible has to
    // check onScreen itself.
    if (engine::Component* live = engine::Layouts::instanceOf(target)) {
        found.push_back(live->gameObject());
        return found;
    }
    visitScope(shownOnly, [&](engine::GameObject& object) {
        if (object.name() == target) found.push_back(&object);
    });
    return found;
}

} // namespace

// "ShopElement.OnClickBuy1#2" gives the name "ShopElement.OnClickBuy1" and 2. The name is a view
// into target, and both outputs are written even when the result is false.
bool UiTargets::splitOrdinal(std::string_view target, std::string_view& name, std::size_t& ordinal) {
    name = target;
    ordinal = 1;
    std::size_t hash = target.rfind('#');
    if (hash == std::string_view::npos) return true;
    name = target.substr(0, hash);
    std::string_view digits = target.substr(hash + 1);
    // Four digits at most keep the number at 9999 or below, so the sum cannot overflow.
    if (digits.empty() || digits.size() > 4) return false;
    std::size_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + std::size_t(c - '0');
    }
    ordinal = n;
    return n >= 1;
}

std::vector<engine::GameObject*> UiTargets::find(std::string_view target) {
    std::string_view name;
    std::size_t ordinal = 1;
    if (!splitOrdinal(target, name, ordinal)) return {};
    // The ordinal is checked for form but does not narrow the result: "X#3" returns every X.
    return search(name, false);
}

bool UiTargets::onScreen(const engine::GameObject& object) {
    // An object being destroyed can still count as active, so it is ruled out separately.
    if (!object.activeInHierarchy() || object.isDestroying()) return false;
    const engine::Canvas* canvas = object.getComponentInParent<engine::Canvas>();
    return canvas && canvas->isActiveAndEnabled();
}

engine::GameObject* UiTargets::findOnScreen(std::string_view target) {
    std::string_view name;
    std::size_t ordinal = 1;
    if (!splitOrdinal(target, name, ordinal)) return nullptr;
    // The ordinal drops only for objects that pass onScreen, so hidden ones use up no number: with
    // the first of three rows hidden, #2 is the third.
    for (engine::GameObject* object : search(name, true))
        if (onScreen(*object) && --ordinal == 0) return object;
    return nullptr;
}

std::vector<UiTargets::Entry> UiTargets::listOnScreen() {
    std::vector<Entry> entries;
    visitScope(true, [&](engine::GameObject& object) {
        if (!onScreen(object)) return;
        for (std::string& name : namesOf(object))
            entries.push_back({std::move(name), &object});
    });
    return entries;
}

std::string UiTargets::describe(const engine::GameObject& object) {
    if (const auto* node = object.getComponent<engine::LayoutNode>(); node && !node->path.empty())
        return node->path;
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

bool UiTargets::centre(engine::GameObject& object, engine::Vec2& out) {
    auto* rect = object.getComponent<engine::RectTransform>();
    if (!rect) return false;
    // The layout of the whole canvas first: anchors follow the parents.
    engine::RectTransform* top = rect;
    // The loop runs up to the root, leaving the outermost rectangle in top.
    for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject()->getComponent<engine::RectTransform>()) top = r;
    top->layout();
    engine::Vec2 corners[4];
    rect->getWorldCorners(corners);
    // The mean of the four corners is the middle even when the rectangle is rotated.
    out = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    return true;
}

std::string UiTargets::tapProblem(const engine::GameObject& object, engine::Vec2 point) {
    engine::Graphic* hit = engine::EventSystem::raycast(point);
    if (!hit) return "nothing there takes a tap";
    const engine::GameObject* over = hit->gameObject();
    // A hit on something inside the target, such as a button's label, counts as reaching it; a hit
    // on its parent does not.
    if (over == &object || over->transform().isChildOf(&object.transform())) return {};
    return "covered by " + describe(*over);
}

// Tags are stripped only from texts with richText on; others are returned as they stand, angle
// brackets included.
std::vector<std::string> UiTargets::texts(const engine::GameObject& object) {
    std::vector<std::string> shown;
    for (engine::Text* text : object.getComponentsInChildren<engine::Text>())
        if (text->isActiveAndEnabled())
            shown.push_back(text->richText ? engine::RichText::parse(text->text).plain : text->text);
    return shown;
}

} // namespace Cli
