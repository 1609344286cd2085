/*
 * Keeps the list of enabled canvases and turns each canvas's object tree into mesh geometry.
 * Enabling a canvas puts it in a shared list with a fresh serial, disabling takes it out, and
 * all() hands back a sorted copy with the topmost canvas last. buildMesh() lays out the root
 * rectangle first, then flattens the tree parent before child and lets the graphics append to the
 * mesh in that order, so later ones cover earlier ones.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPass.h"

namespace engine {

namespace {
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
unsigned g_serial = 0;

// Graphics of an object and its children in drawing order; a nested canvas draws on its own.
void collect(const GameObject* go, std::vector<Graphic*>& out, bool root) {
    // An inactive object cuts off its whole subtree. The root flag lets the starting object
    // through although it carries a Canvas itself; without it nothing would be collected.
    if (!go->activeInHierarchy() || (!root && go->getComponent<Canvas>())) return;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (c->isActiveAndEnabled() && c->is<Graphic>()) out.push_back(static_cast<Graphic*>(c));
    }
    for (const Transform* child : go->transform().children())
        collect(child->gameObject(), out, false);
}
} // namespace

Canvas* Canvas::create(std::string name, int sortingOrder) {
    GameObject* go = GameObject::create(std::move(name));
    go->addComponent<RectTransform>();
    Canvas* canvas = go->addComponent<Canvas>();
    canvas->setSortingOrder(sortingOrder);
    canvas->rectTransform()->layout();
    return canvas;
}

void Canvas::setSortingOrder(int order) {
    _sortingOrder = order;
}

RectTransform* Canvas::rectTransform() const {
    return getComponent<RectTransform>();
}

std::vector<Canvas*> Canvas::all() {
    // Sorting a copy leaves the shared list untouched and lets a caller iterate while canvases are
    // being enabled or disabled.
    std::vector<Canvas*> list = enabledCanvases();
    // Enable serials are unique, so a plain sort is already stable.
    std::sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        // Among equal sorting orders the later enabled canvas ends up on top: orders 0, 5, 0 with
        // serials 1, 2, 3 come out as serials 1, 3, 2.
        return a->_enableSerial < b->_enableSerial;
    });
    return list;
}

void Canvas::collectGraphics(std::vector<Graphic*>& out) const {
    collect(gameObject(), out, true);
}

void Canvas::buildMesh(UIMesh& mesh) {
    if (RectTransform* rt = rectTransform()) rt->layout();
    std::vector<Graphic*> graphics;
    collectGraphics(graphics);
    for (const Graphic* g : graphics)
        g->populate(mesh);
}

void Canvas::Awake() {
    if (!getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // Enabling again takes a new serial, so a canvas switched off and on rises above others of the
    // same sorting order.
    _enableSerial = ++g_serial;
    enabledCanvases().push_back(this);
    UIPass::canvasEnabled();
}

void Canvas::OnDisable() {
    auto& list = enabledCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    UIPass::canvasDisabled();
}

void Canvas::LateUpdate() {
    if (RectTransform* rt = rectTransform()) rt->layout();
}

} // namespace engine
