#pragma once
// Screens as data. Every screen and popup is a layout document, "Layouts/<Name>.json" in the
// assets: a tree of named nodes, each with a rect (anchors, pivot, position, size), and what it
// shows (an image by atlas sprite, a text, a button whose click names a handler, ...). One
// builder (Layouts::build) turns a document into scene objects; a small controller class per
// screen carries the behaviour, and the document binds its nodes to the controller's fields.
//
// The game registers its classes by name (Layouts::define<T>("Pop_pause")), listing the fields
// a document may bind and the handlers a button may call; the engine knows none of them. The
// document format is described in docs/layouts.md.
//
// Bad documents never crash the game: a node that names what does not exist is left out of
// the screen and logged once (document and node path); `check` reports every such fault.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// What a document's node left behind on its scene object: where it came from, which fields it
// was bound to, which handler its button calls. Tools (the UI script driver) find targets by
// these names; copies of a node keep them.
class LayoutNode : public ComponentT<LayoutNode> {
  public:
    std::string document;
    std::string path;                // "Pop_pause/Panel/Close"
    std::string handler;             // "Pop_pause.OnClickClose" for a button
    std::vector<std::string> fields; // "Pop_pause.soundIcon"
    std::string controllerClass;     // set on the node that carries a controller
};

// Calls the named handler when the button on the same object is clicked. The handler is
// looked up at click time: the nearest controller of that class above the button, else the
// live instance of that class (Layouts::instanceOf). Copied rows keep the binding.
class LayoutHandler : public ComponentT<LayoutHandler> {
  public:
    std::string handler; // "Class.Method"
    LayoutHandler() = default;
    // A copy listens to its own button.
    LayoutHandler(const LayoutHandler& other) : ComponentT<LayoutHandler>(other), handler(other.handler) {}
    void Awake() override;
    // Runs the handler as a click would; false when it cannot be found.
    bool invoke();

  private:
    int _listener = 0;
};

struct LayoutClass {
    using FieldBinder = std::function<std::string(Component& controller, GameObject& node, int index)>;
    std::string name;
    std::function<Component*(GameObject&)> add;
    std::function<bool(const Component&)> isA;
    std::map<std::string, FieldBinder, std::less<>> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> handlers;
};

// A node key the game adds (for example "lang": a text id shown in the player's language).
struct LayoutProperty {
    // Applies the value to the node's object; a non-empty result is the fault.
    std::function<std::string(GameObject& node, const nlohmann::json& value)> apply;
    // Checks the value without building anything; a non-empty result is the fault.
    std::function<std::string(const nlohmann::json& value)> check;
};

namespace detail {
template <class U> U* layoutTarget(GameObject& node) {
    if constexpr (std::is_same_v<U, GameObject>)
        return &node;
    else if constexpr (std::is_same_v<U, Transform>)
        return &node.transform();
    else
        return node.getComponent<U>();
}
template <class U> std::string layoutMissing() {
    return "the node has no component of the field's type";
}
} // namespace detail

template <class T> class LayoutClassDef {
  public:
    explicit LayoutClassDef(LayoutClass& c) : _c(c) {}

    template <class U> LayoutClassDef& field(const char* name, Ref<U> T::*member) {
        _c.fields[name] = [member](Component& controller, GameObject& node, int) -> std::string {
            U* target = detail::layoutTarget<U>(node);
            if (!target) return detail::layoutMissing<U>();
            static_cast<T&>(controller).*member = target;
            return {};
        };
        return *this;
    }
    template <class U> LayoutClassDef& field(const char* name, std::vector<Ref<U>> T::*member) {
        _c.fields[name] = [member](Component& controller, GameObject& node, int) -> std::string {
            U* target = detail::layoutTarget<U>(node);
            if (!target) return detail::layoutMissing<U>();
            (static_cast<T&>(controller).*member).push_back(Ref<U>(target));
            return {};
        };
        return *this;
    }
    template <class U, std::size_t N>
    LayoutClassDef& field(const char* name, std::array<Ref<U>, N> T::*member) {
        _c.fields[name] = [member](Component& controller, GameObject& node, int index) -> std::string {
            if (index < 0 || std::size_t(index) >= N) return "more nodes than the field holds";
            U* target = detail::layoutTarget<U>(node);
            if (!target) return detail::layoutMissing<U>();
            (static_cast<T&>(controller).*member)[std::size_t(index)] = target;
            return {};
        };
        return *this;
    }
    LayoutClassDef& handler(const char* name, void (T::*method)()) {
        _c.handlers[name] = [method](Component& controller) { (static_cast<T&>(controller).*method)(); };
        return *this;
    }
    // A handler that is not a plain method (a lambda over the controller).
    LayoutClassDef& handler(const char* name, std::function<void(T&)> fn) {
        _c.handlers[name] = [fn = std::move(fn)](Component& controller) { fn(static_cast<T&>(controller)); };
        return *this;
    }

  private:
    LayoutClass& _c;
};

// Where check looks for sprites: whether atlas `atlas` holds a sprite `name`.
using SpriteExists = std::function<bool(std::string_view atlas, std::string_view name)>;

class Layouts {
  public:
    // Registers a class documents may name (as "controller" or in "components").
    template <class T> static LayoutClassDef<T> define(std::string name) {
        LayoutClass& c = registerClass(std::move(name));
        c.add = [](GameObject& go) -> Component* { return go.addComponent<T>(); };
        c.isA = [](const Component& comp) { return comp.is<T>(); };
        return LayoutClassDef<T>(c);
    }
    static const LayoutClass* findClass(std::string_view name);
    static void defineProperty(std::string key, LayoutProperty property);
    // Forgets every class and property (tests).
    static void clearDefinitions();

    // Builds the document "Layouts/<name>". A document with an "order" is a canvas of its own
    // (parent ignored); one without is built under `parent`. Returns the root object, or null
    // (logged) when the document is missing or unreadable. Faulty nodes are left out, logged.
    static GameObject* build(std::string_view name, Transform* parent = nullptr);
    // The same from a document's text (tests, tools); `name` is used in messages.
    static GameObject* buildText(std::string_view text, std::string_view name, Transform* parent = nullptr);
    // Builds a document without "order" as an object template registered at `templatePath`
    // (engine::Templates, "Prefab/ItemInfo"): a row that a pool or a controller copies. Null
    // (logged) when the document is missing, unreadable or its root is faulty.
    static GameObject* buildTemplate(std::string_view name, std::string_view templatePath);
    static GameObject* buildTemplateText(std::string_view text, std::string_view name, std::string_view templatePath);
    // The controller of a built root, if it is a T.
    template <class T> static T* buildController(std::string_view name, Transform* parent = nullptr) {
        GameObject* root = build(name, parent);
        return root ? root->getComponent<T>() : nullptr;
    }

    // Every fault of a document, one line each ("Layouts/Pop_pause: Panel/Close: ..."), without
    // building anything.
    static std::vector<std::string> check(std::string_view name, const SpriteExists& sprites);
    static std::vector<std::string> checkText(std::string_view text, std::string_view name,
                                              const SpriteExists& sprites);
    // The names of every document in the assets (sorted), for the checker.
    static std::vector<std::string> documents();
    // A sprite test over the baked atlas indexes in the assets folder.
    static SpriteExists bakedSprites();

    // The live controller of a class: the last one built or adopted that is still alive, the
    // active one first. Null when there is none.
    static Component* instanceOf(std::string_view className);
    // Makes a component made by code findable as its class's instance.
    static void adopt(std::string_view className, Component& component);
    // Forgets cached documents (tests that rewrite them).
    static void clearCache();

  private:
    static LayoutClass& registerClass(std::string name);
};

} // namespace engine
