/*
 * Supplies what drawable elements share: final colour, mask clipping, hit testing and the step
 * from local quads to canvas space. Group and mask effects are found by walking up the parents on
 * each call, so a change on an ancestor takes effect at the next query. A drawing subclass opens a
 * batch with openBatch() and then fills it, usually through localQuad().
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

// A colour alpha of 0.8, a tint alpha of 0.5 and one group at 0.5 multiply to 0.2.
Color Graphic::drawColor() const {
    Color c{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    c.a *= CanvasGroup::alphaFor(gameObject());
    return c;
}

// Intersects the enabled masks above this object; a mask on the object itself does not clip it.
// When it returns false, out has not been written.
bool Graphic::clipRect(UIRect& out) const {
    bool clipped = false;
    for (const Transform* t = gameObject()->transform().parent(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        auto* mask = go->getComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        auto* rt = go->getComponent<RectTransform>();
        if (!rt) continue;
        UIRect r = rt->canvasRect();
        out = clipped ? out.intersect(r) : r;
        clipped = true;
    }
    return clipped;
}

bool Graphic::grayscale() const {
    auto* effect = getComponent<UIEffect>();
    return effect && effect->enabled() && effect->effectMode == UIEffect::EffectMode::Grayscale;
}

bool Graphic::raycast(Vec2 p) const {
    RectTransform* rt = rectTransform();
    if (!rt || !rt->containsCanvasPoint(p)) return false;
    UIRect clip;
    return !clipRect(clip) || clip.contains(p);
}

UIBatch& Graphic::openBatch(UIMesh& mesh, Texture* texture) const {
    UIRect clip;
    bool clipped = clipRect(clip);
    return mesh.batch(texture, grayscale(), clipped ? &clip : nullptr);
}

Vec2 Graphic::toCanvas(Vec2 local) const {
    return gameObject()->transform().transformPoint(Vec3(local)).xy();
}

// Corners run bottom-left, bottom-right, top-right, top-left, and the texture coordinates must
// keep that order. Each corner is transformed by itself, so rotation and scale carry over.
void Graphic::localQuad(UIBatch& b, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c) const {
    Vec2 pos[4] = {toCanvas(min), toCanvas({max.x, min.y}), toCanvas(max), toCanvas({min.x, max.y})};
    Vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    UIMesh::quad(b, pos, uv, c);
}

float CanvasGroup::alphaFor(const GameObject* go) {
    float a = 1;
    for (const Transform* t = &go->transform(); t; t = t->parent())
        for (auto* g : t->gameObject()->getComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

// One enabled group that says no, on the object or above it, decides the answer; a nested group
// cannot turn it back on. blocksRaycastsFor() follows the same rule.
bool CanvasGroup::interactableFor(const GameObject* go) {
    for (const Transform* t = &go->transform(); t; t = t->parent())
        for (auto* g : t->gameObject()->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::blocksRaycastsFor(const GameObject* go) {
    for (const Transform* t = &go->transform(); t; t = t->parent())
        for (auto* g : t->gameObject()->getComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

} // namespace engine
