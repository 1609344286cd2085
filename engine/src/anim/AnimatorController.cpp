// Controller documents:
//
//   {"controller": "Pop_BossExp", "default": "open",
//    "clips": [{"name": "open", "loop": false, "frameRate": 12, "length": 0.6,
//               "atlas": "Icon", "frames": ["exp1", "exp2"],
//               "scale": [[0, [0, 0, 1]], [0.3, [1.1, 1.1, 1]], [0.45, [1, 1, 1]]],
//               "position": [[0, [0, -50, 0]], [0.3, [0, 0, 0]]],
//               "events": [{"time": 0.3, "function": "_InvokeEvent", "int": 0}]}],
//    "states": [{"name": "open", "clip": "open", "speed": 1, "next": "idle"}]}
//
// Without "states", each clip is a state of its own name.
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Carries the source name and the caller's error slot through the readers, so a message comes out
// as "Anim/Pop_BossExp: clips[0].frameRate: must be a number above 0". Parsing ends at the first
// failure, so the slot holds a single message.
struct Reader {
    std::string source;
    std::string* error;
    // Returns false so that a bool reader can fail and return in one statement; readers that
    // return a pointer ignore the result and return null themselves. The caller may pass no error
    // slot.
    bool fail(const std::string& where, const std::string& what) {
        if (error) *error = source + ": " + where + ": " + what;
        return false;
    }
};

// Takes [x, y] or [x, y, z] and fills a missing z with 0, so [0, -50] becomes (0, -50, 0). On
// failure out keeps its old value, because every component is checked before the assignment.
bool readVec3(const json& v, Vec3& out) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const auto& c : v)
        if (!c.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    return true;
}

// An absent member is no failure: the curve stays empty and the result is true. Keys are appended
// to out, which must come in empty for the time check to compare keys of this curve alone.
bool readCurve(Reader& r, const json& clip, const char* member, const std::string& where,
               std::vector<CurveKey>& out) {
    if (!clip.contains(member)) return true;
    const json& keys = clip[member];
    if (!keys.is_array()) return r.fail(where + "." + member, "must be a list of [time, [x, y, z]]");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        CurveKey key;
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !readVec3(k[1], key.value))
            return r.fail(where + "." + member + "[" + std::to_string(i) + "]", "must be [time, [x, y, z]]");
        key.time = k[0].get<float>();
        // Equal times pass and only a step back is refused: 0, 0.3, 0.3 is accepted, while 0.45
        // followed by 0.3 fails at the later key.
        if (!out.empty() && key.time < out.back().time)
            return r.fail(where + "." + member + "[" + std::to_string(i) + "]",
                          "keys must come in time order");
        out.push_back(key);
    }
    return true;
}

// Unlike curve keys, events may be listed in any order and are sorted by time at the end. Time and
// function are required, while an int, float or string of the wrong type is skipped and leaves
// that parameter at its default.
bool readEvents(Reader& r, const json& clip, const std::string& where, std::vector<AnimationEvent>& out) {
    if (!clip.contains("events")) return true;
    const json& events = clip["events"];
    if (!events.is_array()) return r.fail(where + ".events", "must be a list");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        std::string at = where + ".events[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
            !e["function"].is_string())
            return r.fail(at, "needs a number \"time\" and a text \"function\"");
        AnimationEvent ev;
        ev.time = e["time"].get<float>();
        ev.functionName = e["function"].get<std::string>();
        if (e.contains("int") && e["int"].is_number_integer()) ev.intParameter = e["int"].get<int>();
        if (e.contains("float") && e["float"].is_number()) ev.floatParameter = e["float"].get<float>();
        if (e.contains("string") && e["string"].is_string())
            ev.stringParameter = e["string"].get<std::string>();
        out.push_back(std::move(ev));
    }
    // Insertion keeps events of the same time in the document's order.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j].time < out[j - 1].time; --j)
            std::swap(out[j], out[j - 1]);
    return true;
}

// A null result means the reason is already in r. A loop or length of the wrong type is ignored,
// but a bad name, frameRate, frames list, curve or event rejects the clip.
std::shared_ptr<AnimationClip> readClip(Reader& r, const json& c, const std::string& where) {
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
        r.fail(where, "a clip needs a text \"name\"");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = c["name"].get<std::string>();
    if (c.contains("loop") && c["loop"].is_boolean()) clip->loop = c["loop"].get<bool>();
    if (c.contains("frameRate")) {
        if (!c["frameRate"].is_number() || c["frameRate"].get<float>() <= 0) {
            r.fail(where + ".frameRate", "must be a number above 0");
            return nullptr;
        }
        clip->frameRate = c["frameRate"].get<float>();
    }
    // A negative length is raised to 0 rather than refused.
    if (c.contains("length") && c["length"].is_number())
        clip->length = std::max(0.0f, c["length"].get<float>());
    if (c.contains("frames")) {
        const json& frames = c["frames"];
        // A missing atlas and one that is not text both turn into an empty name, which the next
        // check refuses because sprites are looked up by atlas.
        std::string atlas =
            c.contains("atlas") && c["atlas"].is_string() ? c["atlas"].get<std::string>() : "";
        if (!frames.is_array() || atlas.empty()) {
            r.fail(where + ".frames", "must be a list of sprite names, with an \"atlas\"");
            return nullptr;
        }
        // A missing sprite is logged by the atlas and leaves that frame unchanged.
        for (const auto& f : frames)
            clip->frames.push_back(f.is_string() ? Atlases::sprite(atlas, f.get<std::string>()) : nullptr);
    }
    // The chain stops at the first reader that fails, so a later one cannot overwrite its message.
    if (!readCurve(r, c, "position", where, clip->position) ||
        !readCurve(r, c, "scale", where, clip->scale) || !readEvents(r, c, where, clip->events))
        return nullptr;
    return clip;
}

} // namespace

// Works in the order of the references: clips first, since states name clips, then all states, and
// last the "next" and "default" names that point at states. A failure at any stage returns null
// and the half-built controller is dropped with its shared pointer.
std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text, std::string_view source,
                                                              std::string* error) {
    Reader r{std::string(source), error};
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // tested below together with a top level that is not an object.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        r.fail("document", "is not a JSON object");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    if (doc.contains("controller") && doc["controller"].is_string())
        controller->name = doc["controller"].get<std::string>();
    if (!doc.contains("clips") || !doc["clips"].is_array()) {
        r.fail("clips", "must be a list");
        return nullptr;
    }
    // The map finds a clip by name, but it iterates alphabetically. The order list keeps the
    // document's sequence for the case without "states", so "open", "idle" does not turn into
    // "idle", "open".
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < doc["clips"].size(); ++i) {
        auto clip = readClip(r, doc["clips"][i], "clips[" + std::to_string(i) + "]");
        if (!clip) return nullptr;
        // States refer to clips by name, so a second clip of the same name would silently replace
        // the first in the map.
        if (clips.count(clip->name)) {
            r.fail("clips[" + std::to_string(i) + "]", "a second clip named \"" + clip->name + "\"");
            return nullptr;
        }
        order.push_back(clip->name);
        clips[clip->name] = clip;
    }
    // The presence of the member decides, not its content: an empty "states" list gives a
    // controller without states, and clips are not turned into states.
    if (doc.contains("states")) {
        const json& states = doc["states"];
        if (!states.is_array()) {
            r.fail("states", "must be a list");
            return nullptr;
        }
        for (std::size_t i = 0; i < states.size(); ++i) {
            const json& s = states[i];
            std::string at = "states[" + std::to_string(i) + "]";
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("clip") ||
                !s["clip"].is_string()) {
                r.fail(at, "a state needs a text \"name\" and \"clip\"");
                return nullptr;
            }
            // Several states may name the same clip; they share the one object and can differ in
            // speed and next.
            auto it = clips.find(s["clip"].get<std::string>());
            if (it == clips.end()) {
                r.fail(at + ".clip", "no clip named \"" + s["clip"].get<std::string>() + "\"");
                return nullptr;
            }
            float speed = s.contains("speed") && s["speed"].is_number() ? s["speed"].get<float>() : 1.0f;
            // The reference is used only until the next addState call, so it does not matter here
            // whether adding a state moves the earlier ones.
            AnimatorState& st = controller->addState(s["name"].get<std::string>(), it->second, speed);
            if (s.contains("next") && s["next"].is_string()) st.next = s["next"].get<std::string>();
        }
    } else {
        for (const std::string& name : order)
            controller->addState(name, clips[name]);
    }
    // Checked only after all states exist, because a state may go on to one listed after it, as
    // "open" does with an "idle" further down.
    for (const AnimatorState& s : controller->states())
        if (!s.next.empty() && !controller->find(s.next)) {
            r.fail("states", "\"" + s.name + "\" goes on to an unknown state \"" + s.next + "\"");
            return nullptr;
        }
    // The name must be that of a state; a clip's name is enough only when the states were made
    // from the clips. Without a text "default" the controller's defaultState is left as it was.
    if (doc.contains("default") && doc["default"].is_string()) {
        controller->defaultState = doc["default"].get<std::string>();
        if (!controller->find(controller->defaultState)) {
            r.fail("default", "no state named \"" + controller->defaultState + "\"");
            return nullptr;
        }
    }
    return controller;
}

// Successful controllers stay cached for the rest of the run, so callers share one const object
// and a changed document is not read again. Failures are not cached: each call for a missing or
// broken controller tries the resource again and reports the error again.
std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view name,
                                                                   std::string* error) {
    // The transparent comparison lets find take the string_view without building a std::string for
    // each lookup.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string path = "Anim/" + std::string(name);
    auto text = Resources::loadText(path);
    if (!text) {
        if (error) *error = "no animator controller " + path;
        return nullptr;
    }
    auto controller = parse(*text, path, error);
    if (controller) cache.emplace(std::string(name), controller);
    return controller;
}

} // namespace engine
