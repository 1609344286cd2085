#pragma once
// Pointer events for the UI. Mouse and touches arrive as one stream of pointers (the mouse is
// pointer 0, each finger its own id); for every pointer the event system finds the topmost
// graphic under it across all canvases (highest sortingOrder first, then the last drawn) that
// is a raycast target, and delivers to the components that handle the event on that object or,
// when it has none, on the nearest parent that does:
//
//   down    on press, to an IPointerDownHandler (or the click handler when there is none)
//   up      on release, to the object that got the down
//   click   on release over the same click handler that was pressed, unless a drag began
//   enter/exit as the pointer moves over and off objects
//   drag    initialize-potential-drag on press; begin-drag once the pointer has moved beyond
//           the drag threshold; drag on every move; end-drag on release
//
// Every handling component on the chosen object receives the event (a button and its press
// animation both see the down). A widget that is not interactable still stops the pointer.
//
// The back press (Escape on a desktop, the phone's back button) has its own route: back()
// walks the enabled canvases from the top, in the order pointers hit them (highest
// sortingOrder first; canvases whose raycasts are off are skipped), and inside a canvas its
// active objects from the last drawn to the root. The first IBackHandler whose OnBack returns
// true takes the press and the walk ends; one returning false lets it go on down. A popup
// closes itself this way, a battle's HUD opens the pause menu, the main menu asks to quit.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;      // canvas units
    Vec2 delta;         // canvas units since the last event of this pointer
    Vec2 pressPosition; // canvas units
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    GameObject* pointerEnter = nullptr;    // what the pointer is over
    GameObject* pointerPress = nullptr;    // what received the down
    GameObject* rawPointerPress = nullptr; // the graphic hit on press
    GameObject* pointerDrag = nullptr;     // what receives drags
    GameObject* pointerClick = nullptr;    // the click handler found on press
};

struct IPointerDownHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;

  protected:
    ~IPointerDownHandler() = default;
};
struct IPointerUpHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;

  protected:
    ~IPointerUpHandler() = default;
};
struct IPointerClickHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;

  protected:
    ~IPointerClickHandler() = default;
};
struct IPointerEnterHandler {
    virtual void OnPointerEnter(PointerEventData& e) = 0;

  protected:
    ~IPointerEnterHandler() = default;
};
struct IPointerExitHandler {
    virtual void OnPointerExit(PointerEventData& e) = 0;

  protected:
    ~IPointerExitHandler() = default;
};
struct IInitializePotentialDragHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;

  protected:
    ~IInitializePotentialDragHandler() = default;
};
struct IBeginDragHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;

  protected:
    ~IBeginDragHandler() = default;
};
struct IDragHandler {
    virtual void OnDrag(PointerEventData& e) = 0;

  protected:
    ~IDragHandler() = default;
};
struct IEndDragHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;

  protected:
    ~IEndDragHandler() = default;
};

// Takes a back press. Return true when the press is used up (even by choosing to do
// nothing, as a popup that needs an answer does); false passes it to what lies beneath.
struct IBackHandler {
    virtual bool OnBack() = 0;

  protected:
    ~IBackHandler() = default;
};

class Graphic;

class EventSystem {
  public:
    // Pointer input in screen pixels, y downwards (as the platform reports it).
    static void pointerDown(int pointerId, Vec2 screenPixels);
    static void pointerMove(int pointerId, Vec2 screenPixels);
    static void pointerUp(int pointerId, Vec2 screenPixels);
    // The same in canvas units, for tests and tools.
    static void pointerDownCanvas(int pointerId, Vec2 canvas);
    static void pointerMoveCanvas(int pointerId, Vec2 canvas);
    static void pointerUpCanvas(int pointerId, Vec2 canvas);
    // Ends every pointer (a lost window focus): up and end-drag, no click.
    static void cancelAll();

    // The topmost raycast target under a canvas point, or null.
    static Graphic* raycast(Vec2 canvas);
    // Moves beyond this many canvas units start a drag.
    static float dragThreshold();
    static void setDragThreshold(float units);
    // Whether any pointer is down on a UI object (the game ignores such presses).
    static bool isPointerOverUI(int pointerId);
    static bool isPressed(int pointerId);

    // One back press down the canvases (see above); true when a handler took it. The UI's
    // input step calls it once for each press of Escape or the back key.
    static bool back();

    // Forgets every pointer without sending anything (tests, scene loads).
    static void reset();
};

// The handlers of one kind on an object (active and enabled components only).
template <class Handler> void collectHandlers(GameObject* go, std::vector<Handler*>& out) {
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) out.push_back(h);
    }
}

} // namespace engine
