/*
 * Turns JSON layout documents into trees of UI objects, and checks the same documents without
 * creating objects. Classes, properties, parsed documents, live controllers and logged faults sit
 * in one shared registry, so classes and properties have to be registered before a document that
 * names them is built or checked. A Walker starts at the root: it merges used parts into a node,
 * validates it, creates its object, binds it to controllers, then walks the children. Nodes are
 * created inactive and get their written state once their children are wired. LayoutHandler later
 * carries button clicks to a controller found by class name.
 */
#include "engine/ui/Layout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/AtlasIndex.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Resource folder the documents are read from. It also opens the fault lines, so a fault in a
// document named Shop reads "Layouts/Shop: path: problem".
constexpr const char* kFolder = "Layouts";
// Document whose parts other documents can use: findPart falls back to it, and documents() leaves
// it out of its list.
constexpr const char* kSharedParts = "Parts";
// Highest count a "repeat" may ask for: 200 passes validate, 201 is a fault and the node is left
// out.
constexpr int kMaxRepeat = 200;

// State shared by the Layouts functions and the walkers. Classes are handed out as plain pointers
// into the map; registering further classes leaves them valid, because std::map does not move its
// entries, but clearDefinitions ends them. The transparent comparators allow a lookup by
// string_view without making a string.
struct Registry {
    std::map<std::string, LayoutClass, std::less<>> classes;
    std::map<std::string, LayoutProperty, std::less<>> properties;
    // Controllers by class name, oldest first. A Ref here can go empty when its component is gone,
    // so adopt and instanceOf drop empty entries before they use a list.
    std::map<std::string, std::vector<Ref<Component>>, std::less<>> instances;
    // Shared ownership lets a build keep its document even if clearCache empties this map while
    // the build is running.
    std::unordered_map<std::string, std::shared_ptr<const Json>> documents;
    std::set<std::string> logged; // faults already reported at run time
};

// Created on the first call, so code that registers classes during static initialisation finds it
// ready, whatever the order in which source files are initialised.
Registry& registry() {
    static Registry r;
    return r;
}

// Members a node may have besides the registered properties. A new built-in member has to be added
// here as well as to the code that reads it, or validate reports it as unknown and the node is
// left out.
const std::set<std::string, std::less<>>& nodeKeys() {
    static const std::set<std::string, std::less<>> keys = {
        "name",   "rect",   "at",       "stretch",    "active",     "image",    "text", "button",
        "slider", "scroll", "group",    "mask",       "effect",     "animator", "controller",
        "components",       "bind",     "repeat",     "use",        "children", "order", "parts",
        "comment",          "particles", "awake",    "opaque"};
    return keys;
}

// Has to hold before vec2 is called, which reads both entries as numbers without a test of its
// own.
bool isVec2(const Json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }
Vec2 vec2(const Json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// Accepts a string, left to RichText, or an array of three or four numbers; with three the alpha
// is 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). A wrong array returns false and leaves `out` as it
// was.
bool parseColorValue(const Json& v, Color& out) {
    if (v.is_string()) return RichText::parseColor(v.get<std::string>(), out);
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const Json& c : v)
            if (!c.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}

// Splits at the first dot: "ResultElement._imgFrame" gives the class "ResultElement" and the
// member "_imgFrame". Without a dot the class is empty and the whole text is the member, which
// callers read as "no class given".
std::pair<std::string, std::string> splitQualified(std::string_view name) {
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return {{}, std::string(name)};
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

// A sprite reference "Atlas/Name".
bool splitSprite(std::string_view ref, std::string& atlas, std::string& name) {
    std::size_t slash = ref.find('/');
    // Both halves must be non-empty, so "/Coin" and "UI/" are refused. The first slash splits, so
    // "UI/Icons/Coin" is the sprite "Icons/Coin" in the atlas "UI".
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == ref.size()) return false;
    atlas = std::string(ref.substr(0, slash));
    name = std::string(ref.substr(slash + 1));
    return true;
}

std::shared_ptr<const Json> parseDocument(std::string_view text, std::string* error) {
    // The last argument turns exceptions off: bad text yields a discarded value, tested next,
    // instead of a throw.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        *error = "not a JSON document";
        return nullptr;
    }
    // The walker asks the root for members by name, so an array or a bare value is refused here
    // rather than at each use.
    if (!doc.is_object()) {
        *error = "the document is not an object";
        return nullptr;
    }
    return std::make_shared<const Json>(std::move(doc));
}

// Returns the cached document, or reads and parses it. `error` is written on failure only, and the
// result is then null.
std::shared_ptr<const Json> loadDocument(std::string_view name, std::string* error) {
    Registry& r = registry();
    std::string key(name);
    if (auto it = r.documents.find(key); it != r.documents.end()) return it->second;
    std::optional<std::string> text = Resources::loadText(std::string(kFolder) + "/" + key);
    if (!text) {
        *error = "no such document";
        return nullptr;
    }
    std::shared_ptr<const Json> doc = parseDocument(*text, error);
    // Failures are not cached: a missing or malformed document is read again on the next request,
    // so it can be corrected while the program runs.
    if (doc) r.documents[key] = doc;
    return doc;
}

// `ok` is written only when the name is unknown, so the caller must set it to true first. The
// anchor returned in that case is a filler.
TextAnchor parseAnchor(std::string_view s, bool& ok) {
    static const std::pair<const char*, TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    for (auto& [n, a] : names)
        if (s == n) return a;
    ok = false;
    return TextAnchor::MiddleCenter;
}

// One walk over a document serves both the check and the build: the check collects faults;
// the build leaves a faulty node out and logs each fault once.
class Walker {
  public:
    // One controller on the way from the root down to the current node. The walk keeps these in a
    // vector used as a stack, outermost first: walkBody pushes one before the children of its node
    // and pops it after them.
    struct Scope {
        const LayoutClass* cls = nullptr;
        Component* controller = nullptr; // null while checking
    };

    // `sprites` picks the mode: null builds objects, anything else only checks. The document is
    // held by reference, so the caller has to keep it alive for as long as the walker.
    Walker(std::string document, const Json& doc, const SpriteExists* sprites)
        : _document(std::move(document)), _doc(doc), _sprites(sprites) {}

    // Filled in both modes, because validate compares the size before and after its tests to tell
    // whether a node is sound.
    std::vector<std::string> faults;
    // Nodes built shown so that they wake, to be hidden once the document stands.
    std::vector<Ref<GameObject>> sleepers;

    // Whether a node is shown while its document is built: as written, or shown until the
    // document stands when it is hidden but "awake".
    bool shownAtBuild(const Json& node, GameObject& go) {
        // "active": false alone gives false; with "awake": true it gives true and notes the object
        // for hiding later. Call it once per object, as each call for such a node adds another
        // entry to the list.
        bool active = node.value("active", true);
        if (active || !node.value("awake", false)) return active;
        // walkBody finishes the children before it asks about their parent, so inner nodes stand
        // before outer ones in this list.
        sleepers.emplace_back(&go);
        return true;
    }

    // The mode flag for the whole walk. Code that creates or changes objects must be reached only
    // when this is true, since there is no object while checking.
    bool building() const { return _sprites == nullptr; }

    // The node as written, with the part it uses merged under it.
    Json resolve(const Json& node, const std::string& path, int depth = 0) {
        // A node without "use" comes back as a plain copy, which also ends the recursion. Null is
        // the answer for failure, and callers skip the node when they get it.
        if (!node.is_object() || !node.contains("use")) return node;
        const Json& use = node["use"];
        if (!use.is_string()) {
            fault(path, "\"use\" names a part");
            return Json();
        }
        const Json* part = findPart(use.get<std::string>());
        if (!part) {
            fault(path, "no part \"" + use.get<std::string>() + "\"");
            return Json();
        }
        // A part may itself use a part. Depth starts at 0 and the fault comes at 9, so a chain of
        // nine uses still resolves, while parts that name each other stop here instead of
        // recursing without end.
        if (depth > 8) {
            fault(path, "parts use each other in a circle");
            return Json();
        }
        // The part is resolved first, so what it takes from deeper parts is in place before this
        // node's members are laid over it.
        Json merged = resolve(*part, path, depth + 1);
        if (!merged.is_object()) return Json();
        // The node wins over the part, member by member. A part placed by "rect" and used by a
        // node with "at" ends up with both, which checkRect refuses: the override has to use the
        // same form as the part.
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "use") continue;
            // A member the part lacks is created as null here, is therefore not an object, and
            // takes the node's value whole.
            Json& slot = merged[it.key()];
            // Objects merge one level deep: a part's "text" {"size": 30} under a node's "text"
            // {"value": "OK"} gives both members. Arrays are replaced whole, so a node that writes
            // "children" loses those of the part.
            if (slot.is_object() && it.value().is_object())
                for (auto inner = it.value().begin(); inner != it.value().end(); ++inner)
                    slot[inner.key()] = inner.value();
            else
                slot = it.value();
        }
        return merged;
    }

    // Checks one node (not its children); true when it can be built.
    bool validate(const Json& node, const std::string& path, const std::vector<Scope>& scopes) {
        // The result is judged by whether this list grows, so a test can report its fault and let
        // the later ones run; one pass then shows several faults of the same node.
        std::size_t before = faults.size();
        if (!node.is_object()) {
            fault(path, "a node is an object");
            return false;
        }
        // Registered properties share the namespace of the built-in members, so a property must be
        // defined before a document that uses it is walked.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!nodeKeys().count(it.key()) && !registry().properties.count(it.key()))
                fault(path, "unknown member \"" + it.key() + "\"");
        if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty())
            fault(path, "a node needs a name");
        checkRect(node, path);
        if (node.contains("active") && !node["active"].is_boolean()) fault(path, "\"active\" is true or false");
        if (node.contains("awake") && !node["awake"].is_boolean()) fault(path, "\"awake\" is true or false");
        if (node.contains("opaque") && (!node["opaque"].is_boolean() || !node.contains("order")))
            fault(path, "\"opaque\" is true or false, on a canvas (a root with an \"order\")");
        if (node.contains("particles")) checkParticles(node["particles"], path);
        if (node.contains("image")) checkImage(node["image"], path);
        if (node.contains("text")) checkText(node["text"], path);
        if (node.contains("button")) checkButton(node["button"], path);
        if (node.contains("group") && !node["group"].is_object()) fault(path, "\"group\" is an object");
        // Comparing JSON with a string literal is false for numbers, objects and so on, so a value
        // of the wrong type is caught without a separate type test.
        if (node.contains("effect") && node["effect"] != "grayscale" && node["effect"] != "none")
            fault(path, "\"effect\" is \"grayscale\" or \"none\"");
        if (node.contains("animator")) checkAnimator(node["animator"], path);
        if (node.contains("slider") && !node["slider"].is_object()) fault(path, "\"slider\" is an object");
        if (node.contains("scroll") && !node["scroll"].is_object()) fault(path, "\"scroll\" is an object");
        const LayoutClass* own = nullptr;
        if (node.contains("controller")) own = checkClass(node["controller"], path);
        if (node.contains("components")) {
            if (!node["components"].is_array())
                fault(path, "\"components\" is a list of class names");
            else
                for (const Json& c : node["components"]) checkClass(c, path);
        }
        // The node's own controller is passed apart from `scopes`, because a plain field name on
        // this node must bind to a controller above it and not to its own.
        if (node.contains("bind")) checkBinds(node["bind"], path, scopes, Scope{own, nullptr});
        if (node.contains("repeat")) {
            const Json& rep = node["repeat"];
            if (!rep.is_object() || !rep.contains("count") || !rep["count"].is_number_integer() ||
                rep["count"].get<int>() < 1 || rep["count"].get<int>() > kMaxRepeat ||
                (rep.contains("step") && !isVec2(rep["step"])))
                fault(path, "\"repeat\" is {\"count\": 1.." + std::to_string(kMaxRepeat) + ", \"step\": [x, y]}");
        }
        if (node.contains("children") && !node["children"].is_array()) fault(path, "\"children\" is a list");
        // A property's check returns an empty string when the value is good, otherwise the text of
        // the fault. A property registered without a check is accepted as written.
        for (auto& [key, prop] : registry().properties)
            if (node.contains(key) && prop.check)
                if (std::string problem = prop.check(node[key]); !problem.empty()) fault(path, problem);
        (void)own;
        // decorate and walkBody rely on this result: they look up classes and read values without
        // testing again, so a node must not reach them when this is false.
        return faults.size() == before;
    }

    // Walks a node and its children; builds them under `parent` when building.
    void walk(const Json& written, Transform* parent, const std::string& parentPath, std::vector<Scope>& scopes,
              GameObject** built = nullptr) {
        // Path with the name as written, for faults met while merging. When the name comes from
        // the part, the real path is known only afterwards.
        std::string guess = parentPath + "/" + nameOf(written);
        // Only a node that uses a part is copied; the rest is read where it stands.
        Json merged;
        if (written.is_object() && written.contains("use")) {
            merged = resolve(written, guess);
            if (merged.is_null()) return; // the part it uses is faulty, already said
        }
        // Null means nothing was merged, as a failed merge has already returned. The node is then
        // read in place, without a copy.
        const Json& node = merged.is_null() ? written : merged;
        std::string path = parentPath + "/" + nameOf(node);
        // A faulty node is dropped together with its subtree; the caller goes on with its
        // siblings.
        if (!validate(node, path, scopes)) return;
        int count = 1;
        Vec2 step;
        if (node.contains("repeat")) {
            count = node["repeat"]["count"].get<int>();
            if (node["repeat"].contains("step")) step = vec2(node["repeat"]["step"]);
        }
        // Copies share one path and differ in their offset: with "count": 3 and "step": [0, -50]
        // they are moved by 0, -50 and -100. Each copy gets its own walk of the children, and its
        // own controller if the node has one.
        for (int i = 0; i < count; ++i) {
            GameObject* go = building() ? createNode(node, parent, path, Vec2{step.x * float(i), step.y * float(i)})
                                        : nullptr;
            if (building() && !go) return;
            // With a repeat, the caller gets the first copy.
            if (built && i == 0) *built = go;
            walkBody(node, go, path, scopes);
        }
    }

    // Builds the document root: a canvas of its own when it has an "order".
    GameObject* buildRoot(Transform* parent) {
        // Empty at the root: no controller stands above it, so the root can bind only to its own
        // controller, by fields named with that class.
        std::vector<Scope> scopes;
        GameObject* root = nullptr;
        std::string path = nameOf(_doc);
        Json merged;
        if (_doc.contains("use")) merged = resolve(_doc, path);
        // A null merge means either "no part used" or "the part is faulty". The next line tells
        // them apart by asking whether the document has a "use".
        const Json& node = merged.is_null() ? _doc : merged;
        if ((_doc.contains("use") && merged.is_null()) || !validate(node, path, scopes)) return nullptr;
        if (node.contains("order")) {
            if (!node["order"].is_number_integer()) {
                fault(path, "\"order\" is a whole number");
                return nullptr;
            }
            if (building()) {
                Canvas* canvas = Canvas::create(nameOf(node), node["order"].get<int>());
                canvas->opaque = node.value("opaque", false);
                root = canvas->gameObject();
                // Kept off while children and controllers are added, so nothing wakes half built.
                // walkBody leaves this root alone and buildDocument switches it on.
                root->setActive(false);
                decorate(node, *root, path);
            }
        } else if (building()) {
            root = createNode(node, parent, path, {});
            if (!root) return nullptr;
        }
        // Runs while checking too, with a null root: the children are still validated against the
        // controllers above them.
        walkBody(node, root, path, scopes);
        return root;
    }

    // Builds the document root as an object template at `templatePath`: never awake, copied
    // by pools and controllers. Its active flag is what its copies start with.
    GameObject* buildTemplateRoot(std::string_view templatePath) {
        std::vector<Scope> scopes;
        std::string path = nameOf(_doc);
        // The root is copied here even when it uses no part, as resolve returns by value.
        Json node = resolve(_doc, path);
        if (node.is_null() || !validate(node, path, scopes)) return nullptr;
        if (node.contains("order")) {
            fault(path, "a template is built under no canvas: it has no \"order\"");
            return nullptr;
        }
        GameObject* root = Templates::create(templatePath);
        // A template root is not made by createNode, so it gets its RectTransform and placement
        // here before it is decorated like other nodes.
        placeRect(node, *root->addComponent<RectTransform>(), {});
        decorate(node, *root, path);
        walkBody(node, root, path, scopes);
        // A template never wakes: its hidden nodes are hidden in every copy.
        for (const Ref<GameObject>& sleeper : sleepers)
            if (sleeper) sleeper->setActive(false);
        return root;
    }

  private:
    // Falls back to "?" because it is also used for paths in faults, before the name itself has
    // been checked.
    std::string nameOf(const Json& node) const {
        if (node.is_object() && node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
        return "?";
    }

    // The document's own part hides a shared one of the same name. This also holds for a "use"
    // written inside a shared part, since each lookup starts with the document being walked. The
    // pointer stays valid while the walker lives, as `_shared` holds the second document.
    const Json* findPart(const std::string& name) {
        if (_doc.contains("parts") && _doc["parts"].is_object() && _doc["parts"].contains(name))
            return &_doc["parts"][name];
        // While the shared document itself is walked, its parts have already been searched above,
        // so it is not loaded a second time.
        if (_document != kSharedParts) {
            std::string error;
            if (!_shared) _shared = loadDocument(kSharedParts, &error);
            if (_shared && _shared->contains("parts") && (*_shared)["parts"].contains(name))
                return &(*_shared)["parts"][name];
        }
        return nullptr;
    }

    // Records the fault in both modes and, when building, logs it the first time that line is
    // seen. The record must be made even for a line already logged, or validate would take the
    // node for sound on a second build.
    void fault(const std::string& path, const std::string& what) {
        std::string line = std::string(kFolder) + "/" + _document + ": " + path + ": " + what;
        if (building()) {
            if (registry().logged.insert(line).second) Log::error(line, "Layout");
        }
        faults.push_back(std::move(line));
    }

    // The forms exclude each other; a node with none of them is valid and fills its parent, see
    // placeRect.
    void checkRect(const Json& node, const std::string& path) {
        int forms = int(node.contains("rect")) + int(node.contains("at")) + int(node.contains("stretch"));
        if (forms > 1) fault(path, "use one of \"rect\", \"at\" and \"stretch\"");
        if (node.contains("at")) {
            const Json& at = node["at"];
            bool ok = at.is_array() && at.size() == 4;
            // `ok` in the loop condition stops at the first bad entry and keeps the index off
            // values that are not four-entry arrays.
            for (std::size_t i = 0; ok && i < 4; ++i) ok = at[i].is_number();
            if (!ok) fault(path, "\"at\" is [x, y, width, height]");
        }
        if (node.contains("stretch")) {
            const Json& s = node["stretch"];
            bool ok = s.is_boolean() || (s.is_array() && s.size() == 4);
            for (std::size_t i = 0; ok && s.is_array() && i < 4; ++i) ok = s[i].is_number();
            if (!ok) fault(path, "\"stretch\" is true or [left, bottom, right, top]");
        }
        if (node.contains("rect")) {
            const Json& r = node["rect"];
            if (!r.is_object()) {
                fault(path, "\"rect\" is an object");
                return;
            }
            for (auto it = r.begin(); it != r.end(); ++it) {
                static const std::set<std::string> keys = {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size"};
                if (!keys.count(it.key()))
                    fault(path, "unknown rect member \"" + it.key() + "\"");
                else if (!isVec2(it.value()))
                    fault(path, "rect \"" + it.key() + "\" is [x, y]");
            }
        }
    }

    // While building, only the form "Atlas/Name" is tested; whether the sprite exists is asked
    // just while checking, through the test the caller gave.
    void checkSprite(const Json& v, const std::string& path) {
        std::string atlas, name;
        if (!v.is_string() || !splitSprite(v.get<std::string>(), atlas, name)) {
            fault(path, "a sprite is \"Atlas/Name\"");
            return;
        }
        if (_sprites && *_sprites && !(*_sprites)(atlas, name))
            fault(path, "no sprite \"" + name + "\" in the atlas \"" + atlas + "\"");
    }

    void checkImage(const Json& image, const std::string& path) {
        if (!image.is_object()) {
            fault(path, "\"image\" is an object");
            return;
        }
        static const std::set<std::string> keys = {"sprite", "type",   "color",     "raycast", "preserveAspect",
                                                   "fill",   "origin", "clockwise", "amount",  "ppu"};
        for (auto it = image.begin(); it != image.end(); ++it)
            if (!keys.count(it.key())) fault(path, "unknown image member \"" + it.key() + "\"");
        if (image.contains("sprite")) checkSprite(image["sprite"], path);
        Color c;
        if (image.contains("color") && !parseColorValue(image["color"], c)) fault(path, "unreadable image colour");
        if (image.contains("type")) {
            // Values of another type compare unequal to these names and so end in the same fault.
            const Json& t = image["type"];
            if (t != "simple" && t != "sliced" && t != "filled") fault(path, "image type is simple, sliced or filled");
        }
        if (image.contains("fill")) {
            const Json& f = image["fill"];
            if (f != "horizontal" && f != "vertical" && f != "radial") fault(path, "fill is horizontal, vertical or radial");
        }
    }

    void checkText(const Json& text, const std::string& path) {
        if (!text.is_object()) {
            fault(path, "\"text\" is an object");
            return;
        }
        static const std::set<std::string> keys = {"value", "size", "color", "align", "wrap", "outline",
                                                   "outlineColor", "bold", "rich", "lineSpacing", "raycast"};
        for (auto it = text.begin(); it != text.end(); ++it)
            if (!keys.count(it.key())) fault(path, "unknown text member \"" + it.key() + "\"");
        // Receives the parsed colours and is then dropped: only the success of the parse matters
        // here.
        Color c;
        for (const char* key : {"color", "outlineColor"})
            if (text.contains(key) && !parseColorValue(text[key], c)) fault(path, std::string("unreadable ") + key);
        if (text.contains("align")) {
            // Doubles as the "true" that parseAnchor expects on entry; a value that is not a
            // string skips the parse and is reported by the same line.
            bool ok = text["align"].is_string();
            if (ok) parseAnchor(text["align"].get<std::string>(), ok);
            if (!ok) fault(path, "unknown text alignment");
        }
        if (text.contains("value") && !text["value"].is_string()) fault(path, "text \"value\" is a string");
    }

    // The handler must name a registered class and one of its handlers. Just the names are
    // checked: which object receives the click is decided by LayoutHandler::invoke when it
    // happens.
    void checkButton(const Json& button, const std::string& path) {
        if (!button.is_object()) {
            fault(path, "\"button\" is an object");
            return;
        }
        for (auto it = button.begin(); it != button.end(); ++it)
            if (it.key() != "onClick" && it.key() != "interactable" && it.key() != "transition")
                fault(path, "unknown button member \"" + it.key() + "\"");
        if (!button.contains("onClick")) return;
        const Json& h = button["onClick"];
        if (!h.is_string()) {
            fault(path, "\"onClick\" names a handler, \"Class.Method\"");
            return;
        }
        auto [cls, method] = splitQualified(h.get<std::string>());
        const LayoutClass* c = cls.empty() ? nullptr : Layouts::findClass(cls);
        if (cls.empty())
            fault(path, "\"onClick\" names a handler, \"Class.Method\"");
        else if (!c)
            fault(path, "handler \"" + h.get<std::string>() + "\": no class \"" + cls + "\"");
        else if (!c->handlers.count(method))
            fault(path, "handler \"" + h.get<std::string>() + "\" is not bound");
    }

    void checkAnimator(const Json& a, const std::string& path) {
        if (!a.is_object() || !a.contains("controller") || !a["controller"].is_string()) {
            fault(path, "\"animator\" is {\"controller\": name, \"unscaled\": bool}");
            return;
        }
        // Tests only that the file can be found. Its content is read in decorate, so a broken
        // animation is reported by a build and not by a check.
        if (!Resources::resolve("Anim/" + a["controller"].get<std::string>()).empty()) return;
        fault(path, "no animation \"" + a["controller"].get<std::string>() + "\"");
    }

    // Goes by the members written rather than by a list of keys, as the plain numbers come from
    // particleNumbers. An entry added to that table is thereby accepted here and applied in
    // addParticles.
    void checkParticles(const Json& p, const std::string& path) {
        if (!p.is_object()) {
            fault(path, "\"particles\" is an object");
            return;
        }
        for (auto it = p.begin(); it != p.end(); ++it) {
            const std::string& key = it.key();
            if (key == "sprite")
                checkSprite(it.value(), path);
            else if (key == "color") {
                Color c;
                if (!parseColorValue(it.value(), c)) fault(path, "unreadable particles colour");
            } else if (key == "unscaled" || key == "loop" || key == "playOnAwake") {
                if (!it.value().is_boolean()) fault(path, "particles \"" + key + "\" is true or false");
            } else if (particleNumbers().count(key) || key == "burst" || key == "max" || key == "seed") {
                if (!it.value().is_number()) fault(path, "particles \"" + key + "\" is a number");
            } else {
                fault(path, "unknown particles member \"" + key + "\"");
            }
        }
    }

    // The particle settings a document writes as plain numbers.
    static const std::map<std::string, float ParticleEmitter::*>& particleNumbers() {
        static const std::map<std::string, float ParticleEmitter::*> numbers = {
            {"duration", &ParticleEmitter::duration},   {"lifetime", &ParticleEmitter::startLifetime},
            {"speed", &ParticleEmitter::startSpeed},    {"size", &ParticleEmitter::startSize},
            {"endSize", &ParticleEmitter::endSizeFactor}, {"endAlpha", &ParticleEmitter::endAlpha},
            {"gravity", &ParticleEmitter::gravity},     {"radius", &ParticleEmitter::shapeRadius},
            {"rate", &ParticleEmitter::rateOverTime}};
        return numbers;
    }

    // Returns null after a fault, so a node with an unknown controller offers no fields of its own
    // to checkBinds.
    const LayoutClass* checkClass(const Json& v, const std::string& path) {
        if (!v.is_string()) {
            fault(path, "a class is named by a string");
            return nullptr;
        }
        const LayoutClass* c = Layouts::findClass(v.get<std::string>());
        if (!c) fault(path, "no class \"" + v.get<std::string>() + "\"");
        return c;
    }

    // Looks fields up with the same findScope as the build, so a name accepted here reaches the
    // same class there. `own` carries no controller while checking, only the class.
    void checkBinds(const Json& bind, const std::string& path, const std::vector<Scope>& scopes, const Scope& own) {
        std::vector<std::string> names;
        if (bind.is_string())
            names.push_back(bind.get<std::string>());
        else if (bind.is_array())
            for (const Json& b : bind)
                if (b.is_string()) names.push_back(b.get<std::string>());
        if (names.empty()) {
            fault(path, "\"bind\" names a field or a list of fields");
            return;
        }
        for (const std::string& name : names)
            if (!findScope(name, scopes, &own)) fault(path, "field \"" + name + "\" is not bound by any controller above");
    }

    // `own`: the node's own controller, which takes only the fields named with its class
    // ("ResultElement._imgFrame"); a plain field name binds upwards.
    const Scope* findScope(const std::string& qualified, const std::vector<Scope>& scopes,
                           const Scope* own = nullptr) const {
        auto [cls, field] = splitQualified(qualified);
        // A name qualified with the node's own class is settled here, found or not; the search
        // does not go on to an outer controller of the same class.
        if (own && own->cls && !cls.empty() && own->cls->name == cls)
            return own->cls->fields.count(field) ? own : nullptr;
        // From the innermost controller outwards. A plain name passes over controllers without
        // that field and takes the first that has it. A qualified name stops at the nearest
        // controller of its class, even if the field is missing there.
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
            if (!it->cls) continue;
            if (!cls.empty() && it->cls->name != cls) continue;
            if (it->cls->fields.count(field)) return &*it;
            if (!cls.empty()) return nullptr;
        }
        return nullptr;
    }

    GameObject* createNode(const Json& node, Transform* parent, const std::string& path, Vec2 offset) {
        // Reached when a root without "order" is built with no parent given; children are passed
        // the transform of the object above them.
        if (!parent) {
            fault(path, "a document without \"order\" is built under a parent");
            return nullptr;
        }
        GameObject* go = GameObject::create(nameOf(node), parent);
        // Built inactive: components wake once every field is set.
        go->setActive(false);
        go->addComponent<RectTransform>();
        placeRect(node, *go->getComponent<RectTransform>(), offset);
        decorate(node, *go, path);
        return go;
    }

    // `offset` is the shift of a repeated copy and is zero for other nodes. It has to be added in
    // each of the forms below, or the copies would lie on top of each other.
    void placeRect(const Json& node, RectTransform& rect, Vec2 offset) {
        if (node.contains("at")) {
            // [x, y, width, height]: entries 2 and 3 are the size, 0 and 1 the position. The pivot
            // is then set to the centre.
            const Json& at = node["at"];
            rect.pin({0, 0}, {at[2].get<float>(), at[3].get<float>()},
                     {at[0].get<float>() + offset.x, at[1].get<float>() + offset.y});
            rect.setPivot({0.5f, 0.5f});
            return;
        }
        if (node.contains("rect")) {
            const Json& r = node["rect"];
            // "anchor" sets both corners, then "anchorMin" and "anchorMax" can each replace one:
            // "anchor": [0, 0] with "anchorMax": [1, 0] spans the lower edge. Without them the
            // node hangs on the parent's centre.
            Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
            if (r.contains("anchor")) anchorMin = anchorMax = vec2(r["anchor"]);
            if (r.contains("anchorMin")) anchorMin = vec2(r["anchorMin"]);
            if (r.contains("anchorMax")) anchorMax = vec2(r["anchorMax"]);
            rect.setAnchors(anchorMin, anchorMax);
            rect.setPivot(r.contains("pivot") ? vec2(r["pivot"]) : Vec2{0.5f, 0.5f});
            rect.setSizeDelta(r.contains("size") ? vec2(r["size"]) : Vec2{0, 0});
            Vec2 pos = r.contains("pos") ? vec2(r["pos"]) : Vec2{};
            rect.setAnchoredPosition({pos.x + offset.x, pos.y + offset.y});
            return;
        }
        // The form for a node that gives neither "at" nor "rect": it fills its parent.
        rect.stretch();
        if (node.contains("stretch") && node["stretch"].is_array()) {
            const Json& m = node["stretch"]; // margins: left, bottom, right, top
            // Margins become a smaller size and a shifted centre. For [10, 20, 30, 40] the size
            // delta is (-40, -60) and the position ((10 - 30) / 2, (20 - 40) / 2) = (-10, -10).
            float l = m[0].get<float>(), b = m[1].get<float>(), r = m[2].get<float>(), t = m[3].get<float>();
            rect.setSizeDelta({-(l + r), -(b + t)});
            rect.setAnchoredPosition({(l - r) / 2 + offset.x, (b - t) / 2 + offset.y});
        } else if (offset.x != 0 || offset.y != 0) {
            rect.setAnchoredPosition(offset);
        }
    }

    // Everything a node shows and does, on its object.
    void decorate(const Json& node, GameObject& go, const std::string& path) {
        // Added first, because addButton and bindNode write the handler and the bound fields into
        // it. The order below matters too: the image comes before the button that looks for it.
        auto* info = go.addComponent<LayoutNode>();
        info->document = _document;
        info->path = path;
        if (node.contains("image")) addImage(node["image"], go, node.contains("button"));
        if (node.contains("text")) addText(node["text"], go);
        if (node.contains("button")) addButton(node["button"], go, *info);
        if (node.contains("group")) {
            const Json& g = node["group"];
            auto* group = go.addComponent<CanvasGroup>();
            group->alpha = g.value("alpha", 1.0f);
            group->interactable = g.value("interactable", true);
            group->blocksRaycasts = g.value("blocks", true);
        }
        if (node.value("mask", false)) go.addComponent<RectMask>();
        if (node.contains("effect")) go.addComponent<UIEffect>()->setGrayscale(node["effect"] == "grayscale");
        if (node.contains("particles")) addParticles(node["particles"], go);
        // Here already so that the node's bindings find them; their parts are linked once the
        // children are built.
        if (node.contains("slider")) go.addComponent<Slider>();
        if (node.contains("scroll")) go.addComponent<ScrollRect>();
        if (node.contains("animator")) {
            std::string error;
            auto controller = AnimatorController::load(node["animator"]["controller"].get<std::string>(), &error);
            if (controller) {
                auto* animator = go.addComponent<Animator>();
                animator->controller = std::move(controller);
                animator->unscaledTime = node["animator"].value("unscaled", false);
            } else {
                fault(path, "animation not loaded: " + error);
            }
        }
        // apply reports like check does, with an empty string for success. A problem here is
        // logged but the object stays, as it already exists.
        for (auto& [key, prop] : registry().properties)
            if (node.contains(key) && prop.apply)
                if (std::string problem = prop.apply(go, node[key]); !problem.empty()) fault(path, problem);
        // No null test on findClass: validate has already refused nodes that name an unknown
        // class.
        if (node.contains("components"))
            for (const Json& c : node["components"]) Layouts::findClass(c.get<std::string>())->add(go);
    }

    // An image takes pointer hits by default only on a node that is also a button; "raycast"
    // overrides this either way.
    void addImage(const Json& desc, GameObject& go, bool isButton) {
        auto* image = go.addComponent<Image>();
        image->raycastTarget = desc.value("raycast", isButton);
        if (desc.contains("color")) parseColorValue(desc["color"], image->color);
        if (desc.contains("sprite")) {
            std::string atlas, name;
            splitSprite(desc["sprite"].get<std::string>(), atlas, name);
            // Headless runs load no atlases: the image is then a plain block.
            if (Atlases::get(atlas)) image->setSprite(Atlases::sprite(atlas, name));
        }
        // With no "type", a sprite that has a border is drawn sliced, so the sprite must be set
        // before this is decided. Writing "simple" turns that off, because the type is then not
        // empty.
        std::string type = desc.value("type", std::string());
        if (type == "filled")
            image->type = Image::Type::Filled;
        else if (type == "sliced" || (type.empty() && image->sprite() && !image->sprite()->border.empty()))
            image->type = Image::Type::Sliced;
        image->preserveAspect = desc.value("preserveAspect", false);
        image->pixelsPerUnitMultiplier = desc.value("ppu", 1.0f);
        std::string fill = desc.value("fill", std::string("horizontal"));
        image->fillMethod = fill == "vertical"   ? Image::FillMethod::Vertical
                            : fill == "radial" ? Image::FillMethod::Radial360
                                               : Image::FillMethod::Horizontal;
        // A value other than these three leaves the component's default origin. A vertical fill
        // without an origin starts at the bottom instead of keeping that default.
        std::string origin = desc.value("origin", std::string());
        if (origin == "right") image->fillOrigin = Image::FillOrigin::Right;
        if (origin == "bottom") image->fillOrigin = Image::FillOrigin::Bottom;
        if (origin == "top") image->fillOrigin = Image::FillOrigin::Top;
        if (origin.empty() && fill == "vertical") image->fillOrigin = Image::FillOrigin::Bottom;
        image->fillClockwise = desc.value("clockwise", true);
        if (desc.contains("amount")) image->setFillAmount(desc["amount"].get<float>());
    }

    void addParticles(const Json& desc, GameObject& go) {
        auto* particles = go.addComponent<UIParticles>();
        if (desc.contains("sprite")) {
            std::string atlas, name;
            splitSprite(desc["sprite"].get<std::string>(), atlas, name);
            if (Atlases::get(atlas)) particles->sprite = Atlases::sprite(atlas, name);
        }
        // Settings the document leaves out keep the emitter's own defaults; the three flags
        // further down are written in either case.
        for (auto& [key, member] : particleNumbers())
            if (desc.contains(key)) particles->*member = desc[key].get<float>();
        if (desc.contains("color")) parseColorValue(desc["color"], particles->startColor);
        particles->unscaledTime = desc.value("unscaled", false);
        particles->loop = desc.value("loop", false);
        particles->playOnAwake = desc.value("playOnAwake", true);
        if (desc.contains("max")) particles->maxParticles = desc["max"].get<int>();
        if (desc.contains("seed")) particles->seed = desc["seed"].get<std::uint32_t>();
        // Replaces the emitter's bursts with a single one of this count. Zero or less leaves it
        // with no burst, which differs from leaving "burst" out.
        if (desc.contains("burst")) {
            int count = desc["burst"].get<int>();
            particles->bursts.clear();
            if (count > 0) particles->bursts.push_back(ParticleBurst{0, count});
        }
    }

    // Results of the colour and anchor parsers are not tested, since validate has accepted the
    // same values. Alignment keeps the component's default when it is not written.
    void addText(const Json& desc, GameObject& go) {
        auto* text = go.addComponent<Text>();
        text->text = desc.value("value", std::string());
        text->fontSize = desc.value("size", 40.0f);
        if (desc.contains("color")) parseColorValue(desc["color"], text->color);
        if (desc.contains("outlineColor")) parseColorValue(desc["outlineColor"], text->outlineColor);
        text->outlineWidth = desc.value("outline", 0.0f);
        text->wrap = desc.value("wrap", true);
        text->bold = desc.value("bold", false);
        text->richText = desc.value("rich", true);
        text->lineSpacing = desc.value("lineSpacing", 1.0f);
        text->raycastTarget = desc.value("raycast", false);
        if (desc.contains("align")) {
            bool ok = true;
            text->alignment = parseAnchor(desc["align"].get<std::string>(), ok);
        }
    }

    void addButton(const Json& desc, GameObject& go, LayoutNode& info) {
        auto* button = go.addComponent<Button>();
        // Needs the image to be on the object already; a button on a node without one gets no
        // target graphic.
        if (Graphic* face = go.getComponent<Image>()) button->targetGraphic = face;
        button->setInteractable(desc.value("interactable", true));
        if (desc.value("transition", std::string("tint")) == "none") button->transition = Selectable::Transition::None;
        if (desc.contains("onClick")) {
            info.handler = desc["onClick"].get<std::string>();
            // The component connects itself to the button when it wakes. The copy of the name in
            // `info` is a record on the node.
            go.addComponent<LayoutHandler>()->handler = info.handler;
        }
    }

    // Second half of a node, after its own object stands: controller, bindings, children, widget
    // links, active state, in that order. While checking `go` is null, and just the stack of
    // controllers and the walk of the children remain.
    void walkBody(const Json& node, GameObject* go, const std::string& path, std::vector<Scope>& scopes) {
        bool scoped = false;
        if (node.contains("controller")) {
            const LayoutClass* cls = Layouts::findClass(node["controller"].get<std::string>());
            Component* controller = nullptr;
            if (go) {
                controller = cls->add(*go);
                go->getComponent<LayoutNode>()->controllerClass = cls->name;
                // Registered before the children are built, so instanceOf can find this controller
                // even though it has not woken yet.
                Layouts::adopt(cls->name, *controller);
                // Bindings of the node itself go to the controllers above it, but for the
                // fields named with its own class.
                Scope own{cls, controller};
                bindNode(node, *go, path, scopes, &own);
            }
            // Pushed after the node's own bindings, so a plain field name on a controller's node
            // goes to a controller above, while the children see this one first.
            scopes.push_back({cls, controller});
            scoped = true;
        } else if (go) {
            bindNode(node, *go, path, scopes);
        }
        if (node.contains("children"))
            for (const Json& child : node["children"]) walk(child, go ? &go->transform() : nullptr, path, scopes);
        if (go) {
            // After the children, because sliders and scroll views look theirs up by name.
            linkWidgets(node, *go, path);
            // A canvas root, which has an "order" and no parent, is skipped here and activated by
            // buildDocument. For other nodes this comes last, when their bindings and children are
            // complete.
            if (!node.contains("order") || go->transform().parent()) go->setActive(shownAtBuild(node, *go));
        }
        // Keeps the stack balanced, so the next sibling does not bind to this node's controller.
        if (scoped) scopes.pop_back();
    }

    void bindNode(const Json& node, GameObject& go, const std::string& path, const std::vector<Scope>& scopes,
                  const Scope* own = nullptr) {
        if (!node.contains("bind")) return;
        std::vector<std::string> names;
        if (node["bind"].is_string())
            names.push_back(node["bind"].get<std::string>());
        else
            for (const Json& b : node["bind"]) names.push_back(b.get<std::string>());
        auto* info = go.getComponent<LayoutNode>();
        for (const std::string& qualified : names) {
            const Scope* scope = findScope(qualified, scopes, own);
            // An unresolved field has been refused by validate already, so nothing is reported
            // here.
            if (!scope || !scope->controller) continue;
            std::string field = splitQualified(qualified).second;
            // Counts how many nodes have been bound to this field of this controller. Three
            // repeated nodes that bind the same field pass 0, 1 and 2, in document order, which
            // lets the setter fill a list. The count also goes up when the setter reports a
            // problem.
            int& index = _indexes[{scope->controller, field}];
            std::string problem = scope->cls->fields.at(field)(*scope->controller, go, index);
            ++index;
            if (!problem.empty())
                fault(path, "field \"" + scope->cls->name + "." + field + "\": " + problem);
            else
                info->fields.push_back(scope->cls->name + "." + field);
        }
    }

    // Widgets that point at their children (a slider's fill, a scroll view's content).
    void linkWidgets(const Json& node, GameObject& go, const std::string& path) {
        // A key that is absent or not a string gives null without a fault, so a widget may leave a
        // part out. A name that matches no child is reported and also gives null.
        auto childRect = [&](const Json& desc, const char* key) -> RectTransform* {
            if (!desc.contains(key) || !desc[key].is_string()) return nullptr;
            Transform* t = go.transform().find(desc[key].get<std::string>());
            if (!t) fault(path, std::string("no child \"") + desc[key].get<std::string>() + "\" for " + key);
            return t ? t->gameObject()->getComponent<RectTransform>() : nullptr;
        };
        if (node.contains("slider")) {
            const Json& s = node["slider"];
            auto* slider = go.getComponent<Slider>();
            slider->fillRect = childRect(s, "fill");
            slider->handleRect = childRect(s, "handle");
            slider->minValue = s.value("min", 0.0f);
            slider->maxValue = s.value("max", 1.0f);
            // False by default, unlike a button: a slider is a display bar unless the document
            // makes it a control.
            slider->setInteractable(s.value("interactable", false));
            // A bar that only shows a value is never tinted as a disabled control.
            if (!slider->interactable()) {
                slider->targetGraphic = nullptr;
                slider->transition = Selectable::Transition::None;
            }
            // Set last, when the range and the fill and handle are in place for it to act on.
            slider->setValue(s.value("value", 1.0f));
        }
        if (node.contains("scroll")) {
            const Json& s = node["scroll"];
            auto* scroll = go.getComponent<ScrollRect>();
            scroll->content = childRect(s, "content");
            scroll->horizontal = s.value("horizontal", false);
            scroll->vertical = s.value("vertical", true);
            scroll->inertia = s.value("inertia", true);
        }
    }

    std::string _document;
    const Json& _doc;
    const SpriteExists* _sprites; // null while building
    // Shared parts, loaded on the first lookup the document itself cannot answer.
    std::shared_ptr<const Json> _shared;
    // Next index for each pair of controller and field. The controller is part of the key, so when
    // a node with a controller is repeated, each copy counts from 0 again.
    std::map<std::pair<Component*, std::string>, int> _indexes;
};

// Builds under `parent`, or as a canvas of its own, then settles what is shown. The list of
// sleepers is run backwards, so outer nodes are hidden before the inner ones; each Ref is tested
// because waking components may have destroyed an object. Returns null when the root is faulty,
// while faults further down cost only their nodes.
GameObject* buildDocument(const Json& doc, std::string_view name, Transform* parent) {
    Walker walker(std::string(name), doc, nullptr);
    GameObject* root = walker.buildRoot(parent);
    // A canvas root is activated last, so every controller wakes with its fields set.
    if (root && doc.contains("order")) root->setActive(walker.shownAtBuild(doc, *root));
    // Hidden "awake" nodes have woken (inner ones only when everything above them showed).
    for (auto it = walker.sleepers.rbegin(); it != walker.sleepers.rend(); ++it)
        if (*it) (*it)->setActive(false);
    return root;
}

// Shares its set with Walker::fault, so a handler that fails on each click writes one line until
// clearCache.
void logOnce(const std::string& line) {
    if (registry().logged.insert(line).second) Log::error(line, "Layout");
}

} // namespace

void LayoutHandler::Awake() {
    auto* button = gameObject()->getComponent<Button>();
    // Does nothing without a button, and the listener test keeps a second call from connecting
    // twice, which would run the handler twice per click.
    if (!button || _listener) return;
    // The listener holds a Ref and tests it, so a click that arrives once this component is gone
    // does nothing.
    Ref<LayoutHandler> self(this);
    _listener = button->onClick.addListener([self] {
        if (self) self->invoke();
    });
}

// Names are resolved at the time of the call, so the class has to be registered then and not just
// when the document was built. Returns true once a handler has run, false after a logged failure.
bool LayoutHandler::invoke() {
    auto [cls, method] = splitQualified(handler);
    const LayoutClass* c = Layouts::findClass(cls);
    // The decltype gives the branch without a class an iterator of the right type. That iterator
    // is not compared, because `!c` is tested first below.
    auto fn = c ? c->handlers.find(method) : decltype(c->handlers.end()){};
    if (!c || fn == c->handlers.end()) {
        logOnce("no handler \"" + handler + "\" for " + gameObject()->name());
        return false;
    }
    // The nearest controller of that class above the button, else its live instance.
    for (Transform* t = transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (int i = 0; i < go->componentCount(); ++i)
            if (Component* comp = go->componentAt(i); c->isA(*comp)) {
                fn->second(*comp);
                return true;
            }
    }
    // Reached when the button lies outside the controller's subtree, for instance on another
    // canvas. This goes by the exact class name, unlike the isA test above.
    if (Component* live = Layouts::instanceOf(cls)) {
        fn->second(*live);
        return true;
    }
    logOnce("no live " + cls + " for the handler of " + gameObject()->name());
    return false;
}

// A name registered before gives back the existing record with its fields and handlers, so a
// second registration adds to it rather than starting over.
LayoutClass& Layouts::registerClass(std::string name) {
    // The key is copied out of `name` here, so this must come before the name is moved into the
    // record.
    LayoutClass& c = registry().classes[name];
    c.name = std::move(name);
    return c;
}

const LayoutClass* Layouts::findClass(std::string_view name) {
    auto& classes = registry().classes;
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
}

// A second definition under the same key replaces the first.
void Layouts::defineProperty(std::string key, LayoutProperty property) {
    registry().properties[std::move(key)] = std::move(property);
}

// Pointers from findClass end here, so this must not run during a build. Parsed documents stay
// cached; they hold plain JSON and look classes up again by name.
void Layouts::clearDefinitions() {
    registry().classes.clear();
    registry().properties.clear();
    registry().instances.clear();
}

// Makes the next build read its document afresh, and lets faults that were logged before be logged
// again.
void Layouts::clearCache() {
    registry().documents.clear();
    registry().logged.clear();
}

// Null when the document cannot be loaded or its root is faulty; the reason has then been logged,
// unless the same line was logged before. `doc` must stay in scope through the build, as the
// walker only refers to it.
GameObject* Layouts::build(std::string_view name, Transform* parent) {
    std::string error;
    std::shared_ptr<const Json> doc = loadDocument(name, &error);
    if (!doc) {
        logOnce(std::string(kFolder) + "/" + std::string(name) + ": " + error);
        return nullptr;
    }
    return buildDocument(*doc, name, parent);
}

// Bypasses buildDocument on purpose of state: a template root takes its active flag in walkBody
// and its sleepers are hidden in buildTemplateRoot.
GameObject* Layouts::buildTemplate(std::string_view name, std::string_view templatePath) {
    std::string error;
    std::shared_ptr<const Json> doc = loadDocument(name, &error);
    if (!doc) {
        logOnce(std::string(kFolder) + "/" + std::string(name) + ": " + error);
        return nullptr;
    }
    Walker walker(std::string(name), *doc, nullptr);
    return walker.buildTemplateRoot(templatePath);
}

// Takes the document as text and does not cache it. `name` serves as the label in faults and on
// the nodes, and nothing is loaded under it.
GameObject* Layouts::buildTemplateText(std::string_view text, std::string_view name, std::string_view templatePath) {
    std::string error;
    std::shared_ptr<const Json> doc = parseDocument(text, &error);
    if (!doc) {
        logOnce(std::string(kFolder) + "/" + std::string(name) + ": " + error);
        return nullptr;
    }
    Walker walker(std::string(name), *doc, nullptr);
    return walker.buildTemplateRoot(templatePath);
}

// Like build, but parses the given text on each call and leaves the cache alone, so a cached
// document of the same name is neither used nor replaced.
GameObject* Layouts::buildText(std::string_view text, std::string_view name, Transform* parent) {
    std::string error;
    std::shared_ptr<const Json> doc = parseDocument(text, &error);
    if (!doc) {
        logOnce(std::string(kFolder) + "/" + std::string(name) + ": " + error);
        return nullptr;
    }
    return buildDocument(*doc, name, parent);
}

// Returns the faults instead of logging them; an empty list means none were found. Text that
// cannot be parsed gives a single fault, as there is nothing to walk.
std::vector<std::string> Layouts::checkText(std::string_view text, std::string_view name, const SpriteExists& sprites) {
    std::string error;
    std::shared_ptr<const Json> doc = parseDocument(text, &error);
    if (!doc) return {std::string(kFolder) + "/" + std::string(name) + ": " + error};
    // An empty function becomes one that accepts every sprite. The walker needs a non-null pointer
    // here in either case, because null would switch it to building.
    SpriteExists test = sprites ? sprites : SpriteExists([](std::string_view, std::string_view) { return true; });
    Walker walker(std::string(name), *doc, &test);
    // Parts are checked where they are used: their bindings belong to the node that uses them.
    walker.buildRoot(nullptr);
    return walker.faults;
}

std::vector<std::string> Layouts::check(std::string_view name, const SpriteExists& sprites) {
    // Reads the file itself instead of going through loadDocument, so the check sees the present
    // text and not a cached copy. Shared parts still come from the cache.
    std::optional<std::string> text = Resources::loadText(std::string(kFolder) + "/" + std::string(name));
    if (!text) return {std::string(kFolder) + "/" + std::string(name) + ": no such document"};
    return checkText(*text, name, sprites);
}

std::vector<std::string> Layouts::documents() {
    std::vector<std::string> names;
    for (const std::string& n : Resources::list(kFolder))
        if (n != kSharedParts) names.push_back(n);
    return names;
}

// Makes a sprite test for check and checkText that reads atlas index files, so no atlas has to be
// loaded.
SpriteExists Layouts::bakedSprites() {
    // Held by shared pointer because std::function may be copied: the copies then fill and use one
    // cache.
    auto cache = std::make_shared<std::map<std::string, std::set<std::string>, std::less<>>>();
    return [cache](std::string_view atlas, std::string_view name) {
        auto it = cache->find(atlas);
        if (it == cache->end()) {
            std::set<std::string> names;
            std::string error;
            std::filesystem::path file = Resources::resolve("Atlas/" + std::string(atlas) + ".json");
            if (!file.empty())
                if (std::optional<AtlasIndex> index = AtlasIndex::load(file, &error))
                    for (const AtlasSprite& s : index->sprites()) names.insert(s.name);
            // Stored even when the file is missing or unreadable, as an empty set. Such an atlas
            // is looked for once and then answers false for each sprite.
            it = cache->emplace(std::string(atlas), std::move(names)).first;
        }
        return it->second.count(std::string(name)) > 0;
    };
}

// Finds controllers adopted under exactly this name. Null means none is left.
Component* Layouts::instanceOf(std::string_view className) {
    auto& instances = registry().instances;
    auto it = instances.find(className);
    if (it == instances.end()) return nullptr;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& r) { return !r; }), list.end());
    // From the newest back, taking the first that is active in the hierarchy. With A and B active
    // and a newer C hidden the answer is B; if all three are hidden it is C, the newest.
    for (auto r = list.rbegin(); r != list.rend(); ++r)
        if ((*r)->gameObject()->activeInHierarchy()) return r->get();
    return list.empty() ? nullptr : list.back().get();
}

void Layouts::adopt(std::string_view className, Component& component) {
    auto& list = registry().instances[std::string(className)];
    // Removes entries whose component is gone, so the list does not grow with each screen that is
    // built and destroyed.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& r) { return !r; }), list.end());
    list.push_back(Ref<Component>(&component));
}

} // namespace engine
