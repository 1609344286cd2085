#pragma once
// How the UI script driver names what is on screen. A target is
//   - a button by the handler it calls ("CanvasTitle.OnClickTitle"),
//   - a node bound to a controller's field ("CanvasTitle._startBtn"),
//   - a screen or popup by its controller's class ("Pop_Victory"), or for screens built by
//     code, a canvas or object of that name;
//   - any of these followed by #N: the N-th of them on screen, in hierarchy order, where one
//     screen repeats a row ("ShopElement.OnClickBuy1#2": the second section's middle button).
// Every object a layout document builds carries an engine::LayoutNode with these names. An
// object is on screen when it is active in the hierarchy on an enabled canvas.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Cli {

class UiTargets {
  public:
    // Every object the target names, on screen or not, in hierarchy order.
    static std::vector<engine::GameObject*> find(std::string_view target);
    // "Name#N" into the name and N (1 without a #); false for a # not followed by N >= 1.
    static bool splitOrdinal(std::string_view target, std::string_view& name, std::size_t& ordinal);
    // The first of them on screen, or null.
    static engine::GameObject* findOnScreen(std::string_view target);
    static bool onScreen(const engine::GameObject& object);

    struct Entry {
        std::string target;
        engine::GameObject* object;
    };
    // Every name of every object on screen, in hierarchy order.
    static std::vector<Entry> listOnScreen();
    // The names an object answers to (empty for most objects).
    static std::vector<std::string> namesOf(const engine::GameObject& object);

    // Its document path ("Pop_pause/Panel/Close"), else its path of object names.
    static std::string describe(const engine::GameObject& object);
    // The middle of its rectangle in canvas units; false when it has none.
    static bool centre(engine::GameObject& object, engine::Vec2& out);
    // What a tap at `point` reaches: empty when the topmost raycast target there is the
    // object or lies inside it, else what is wrong ("covered by ...").
    static std::string tapProblem(const engine::GameObject& object, engine::Vec2 point);
    // The texts shown by the object and the objects inside it, as drawn (rich-text tags off).
    static std::vector<std::string> texts(const engine::GameObject& object);
};

} // namespace Cli
