/*
 * Turns pointer positions into handler calls on UI objects, with separate state for each pointer
 * id. Pixel positions become canvas units, a hit test finds the topmost graphic, and a walk up its
 * parents finds the objects that take each kind of event. A press records those targets, a move
 * may turn it into a drag, and a release notifies and clears them; a second down without an up
 * cancels the old press first. The back press uses no pointer state and is offered to handlers
 * from the top down until one accepts it.
 */
#include "engine/ui/EventSystem.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct PointerState {
    PointerEventData data;
    // Held weakly: a pressed object may be destroyed before the finger lifts.
    Ref<GameObject> press, rawPress, drag, click;
    std::vector<Ref<GameObject>> hovered; // the object under the pointer and its parents
};

struct State {
    // Map nodes stay put when other ids are added, so a PointerState reference held during a
    // handler call survives the insertion of another pointer.
    std::map<int, PointerState> pointers;
    // In canvas units, since it is compared with positions already converted from pixels.
    float dragThreshold = 10;
};
State& state() {
    static State s;
    return s;
}

// Copies the weak references into the raw pointers that handlers read, so an object destroyed by
// one handler shows up as null for the next.
void sync(PointerState& s) {
    s.data.pointerPress = s.press.get();
    s.data.rawPointerPress = s.rawPress.get();
    s.data.pointerDrag = s.drag.get();
    s.data.pointerClick = s.click.get();
    s.data.pointerEnter = s.hovered.empty() ? nullptr : s.hovered.front().get();
}

template <class H> bool hasHandler(GameObject* go) {
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// Returns the nearest object, starting with go itself, that has an enabled H, or null if there is
// none. This is how a press on a label inside a button reaches the button.
template <class H> GameObject* findHandlerObject(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (hasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// A null object is a no-op, so callers can pass a failed search or a dead reference directly.
// sync() runs before each handler because the previous one may have destroyed a recorded object.
template <class H, class F> void execute(PointerState& s, GameObject* go, F call) {
    if (!go) return;
    std::vector<H*> handlers;
    collectHandlers(go, handlers);
    for (H* h : handlers) {
        sync(s);
        call(*h, s.data);
    }
}

GameObject* hitObject(Vec2 p) {
    Graphic* g = EventSystem::raycast(p);
    return g ? g->gameObject() : nullptr;
}

bool inChain(const std::vector<Ref<GameObject>>& chain, const GameObject* go) {
    for (const auto& r : chain)
        if (r.get() == go) return true;
    return false;
}

// Compares the old and new parent chains and notifies just the difference, exits from the
// innermost object outwards and enters from the outermost inwards. Going from button A to its
// sibling B in panel P changes the chain from A, P to B, P: A exits, B enters and P hears nothing.
void updateHover(PointerState& s, GameObject* over) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = over ? &over->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    std::vector<Ref<GameObject>> old = std::move(s.hovered);
    // Stored before any handler runs, so pointerEnter already names the new object during the exit
    // calls.
    s.hovered = chain;
    for (const auto& r : old)
        if (GameObject* go = r.get(); go && !inChain(chain, go))
            execute<IPointerExitHandler>(s, go, [](auto& h, auto& e) { h.OnPointerExit(e); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* go = it->get(); go && !inChain(old, go))
            execute<IPointerEnterHandler>(s, go, [](auto& h, auto& e) { h.OnPointerEnter(e); });
}

void press(PointerState& s, Vec2 p) {
    PointerEventData& d = s.data;
    d.position = d.pressPosition = p;
    d.delta = {};
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    GameObject* over = hitObject(p);
    // A finger has no hover before it lands, so its enter events are sent here, ahead of the down
    // event.
    updateHover(s, over);
    GameObject* click = findHandlerObject<IPointerClickHandler>(over);
    GameObject* down = findHandlerObject<IPointerDownHandler>(over);
    s.click = click;
    // Without a down handler on the path, the click object counts as the pressed one; release()
    // needs a pressed object to complete a click.
    s.press = down ? down : click;
    s.rawPress = over;
    s.drag = findHandlerObject<IDragHandler>(over);
    execute<IPointerDownHandler>(s, down, [](auto& h, auto& e) { h.OnPointerDown(e); });
    // The target is read from its reference again because a down handler may have destroyed it.
    // Handlers can clear useDragThreshold here, as Joystick does, to let the next move start the
    // drag at once.
    execute<IInitializePotentialDragHandler>(s, s.drag.get(),
                                             [](auto& h, auto& e) { h.OnInitializePotentialDrag(e); });
}

void move(PointerState& s, Vec2 p) {
    PointerEventData& d = s.data;
    // Must come before position is overwritten, since the delta is measured from the previous
    // position.
    d.delta = p - d.position;
    d.position = p;
    updateHover(s, hitObject(p));
    GameObject* drag = s.drag.get();
    if (!d.pressed || !drag) return;
    // Distance is taken from the press point, so slow movement adds up. With a threshold of 10, a
    // press at (100, 100) moved to (106, 107) has gone about 9.2 and stays a press; at (106, 108)
    // it has gone 10 and the drag begins.
    if (!d.dragging && (!d.useDragThreshold || (p - d.pressPosition).magnitude() >= state().dragThreshold)) {
        execute<IBeginDragHandler>(s, drag, [](auto& h, auto& e) { h.OnBeginDrag(e); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
        // A drag taken by something else (a scroll view under a button) ends the press.
        if (s.press.get() != drag) {
            execute<IPointerUpHandler>(s, s.press.get(), [](auto& h, auto& e) { h.OnPointerUp(e); });
            // Lifting over the same button now gives no click. An object that is both pressed and
            // dragged skips this block and can still be clicked when the drag ends.
            d.eligibleForClick = false;
            s.press.reset();
            s.rawPress.reset();
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (d.dragging) execute<IDragHandler>(s, drag, [](auto& h, auto& e) { h.OnDrag(e); });
}

// Sends up, click, end drag and then hover changes, in that order. A cancelled release has no
// object under it, so the pressed object gets its up and a running drag its end, but no click
// follows.
void release(PointerState& s, Vec2 p, bool cancelled) {
    PointerEventData& d = s.data;
    d.delta = p - d.position;
    d.position = p;
    GameObject* over = cancelled ? nullptr : hitObject(p);
    GameObject* pressed = s.press.get();
    execute<IPointerUpHandler>(s, pressed, [](auto& h, auto& e) { h.OnPointerUp(e); });
    GameObject* click = findHandlerObject<IPointerClickHandler>(over);
    // The click handler under the release point must be the one recorded at the press, so lifting
    // over another child of the same button still counts.
    if (pressed && d.eligibleForClick && click && click == s.click.get())
        execute<IPointerClickHandler>(s, click, [](auto& h, auto& e) { h.OnPointerClick(e); });
    if (d.dragging) execute<IEndDragHandler>(s, s.drag.get(), [](auto& h, auto& e) { h.OnEndDrag(e); });
    d.pressed = d.dragging = d.eligibleForClick = false;
    s.press.reset();
    s.rawPress.reset();
    s.drag.reset();
    s.click.reset();
    // A finger that lifts is no longer over anything; the mouse still is.
    updateHover(s, d.pointerId == 0 && !cancelled ? over : nullptr);
    // updateHover() may have called no handler, so the raw pointers are brought up to date here as
    // well.
    sync(s);
}

PointerState& pointer(int id) {
    PointerState& s = state().pointers[id];
    s.data.pointerId = id;
    return s;
}

// The objects under a canvas root in drawing order (each before its children), leaving out
// inactive ones and nested canvases, which have their own place in the walk.
void drawOrder(GameObject* go, std::vector<Ref<GameObject>>& out, bool root) {
    // Testing the object's own flag is enough below the root, because the walk does not enter an
    // inactive parent.
    if (!go->activeSelf()) return;
    if (!root && go->getComponent<Canvas>()) return;
    out.emplace_back(go);
    for (Transform* child : go->transform().children())
        drawOrder(child->gameObject(), out, false);
}

} // namespace

bool EventSystem::back() {
    // Held weakly: a handler that passes the press on may still have closed something below.
    std::vector<Ref<Canvas>> canvases;
    for (Canvas* c : Canvas::all())
        canvases.emplace_back(c);
    std::vector<Ref<GameObject>> objects;
    std::vector<IBackHandler*> handlers;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = it->get();
        // Checked when its turn comes, because a handler on a canvas above may have disabled or
        // destroyed this one. The objects are gathered at the same late moment for the same
        // reason.
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->raycastEnabled) continue;
        objects.clear();
        drawOrder(canvas->gameObject(), objects, true);
        for (auto go = objects.rbegin(); go != objects.rend(); ++go) {
            if (!go->get()) continue;
            handlers.clear();
            collectHandlers(go->get(), handlers);
            for (IBackHandler* h : handlers)
                if (h->OnBack()) return true;
        }
    }
    return false;
}

// Walks canvases and their graphics against drawing order, so the first match is the one on top.
// Graphics that are no raycast target, or whose groups let rays through, are passed over and the
// search goes on beneath them.
Graphic* EventSystem::raycast(Vec2 p) {
    std::vector<Canvas*> canvases = Canvas::all();
    std::vector<Graphic*> graphics;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->raycastEnabled) continue;
        // A hit test can come before the canvas's LateUpdate, so the rectangles are brought up to
        // date first.
        if (RectTransform* rt = canvas->rectTransform()) rt->layout();
        graphics.clear();
        canvas->collectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !CanvasGroup::blocksRaycastsFor(graphic->gameObject())) continue;
            if (graphic->raycast(p)) return graphic;
        }
    }
    return nullptr;
}

void EventSystem::pointerDownCanvas(int id, Vec2 p) {
    PointerState& s = pointer(id);
    if (s.data.pressed) release(s, s.data.position, true); // a lost up: end the old press first
    press(s, p);
}

void EventSystem::pointerMoveCanvas(int id, Vec2 p) {
    move(pointer(id), p);
}

void EventSystem::pointerUpCanvas(int id, Vec2 p) {
    PointerState& s = pointer(id);
    // An up without a press is ignored, for instance when cancelAll() has already ended it.
    if (!s.data.pressed) return;
    release(s, p, false);
}

void EventSystem::pointerDown(int id, Vec2 px) {
    pointerDownCanvas(id, UIScreen::screenToCanvas(px));
}
void EventSystem::pointerMove(int id, Vec2 px) {
    pointerMoveCanvas(id, UIScreen::screenToCanvas(px));
}
void EventSystem::pointerUp(int id, Vec2 px) {
    pointerUpCanvas(id, UIScreen::screenToCanvas(px));
}

void EventSystem::cancelAll() {
    for (auto& [id, s] : state().pointers)
        if (s.data.pressed) release(s, s.data.position, true);
}

float EventSystem::dragThreshold() {
    return state().dragThreshold;
}
void EventSystem::setDragThreshold(float units) {
    state().dragThreshold = units;
}

bool EventSystem::isPointerOverUI(int id) {
    auto it = state().pointers.find(id);
    // The object may have died since the last hover update, and then the pointer counts as over
    // nothing.
    return it != state().pointers.end() && !it->second.hovered.empty() && it->second.hovered.front().get();
}

bool EventSystem::isPressed(int id) {
    auto it = state().pointers.find(id);
    return it != state().pointers.end() && it->second.data.pressed;
}

// Forgets the pointers without sending up, end-drag or exit events, unlike cancelAll(). The drag
// threshold is kept.
void EventSystem::reset() {
    state().pointers.clear();
}

} // namespace engine
