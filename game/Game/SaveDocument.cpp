/*
 * Turns the save record into JSON text and back. Write sends the record member by member through
 * Writer, which places commas and escapes text. Read goes in two passes: TreeBuilder takes the
 * parser's events and builds a tree of Nodes, then Reader walks that tree, checks kinds, ranges
 * and entry counts, and stores the values over what the record already holds. The first failure
 * stops either pass and leaves one message, which Read hands to the caller. Member names appear
 * once on the writing side and once on the reading side, so a change to one needs the same change
 * in the other.
 */
#include "Game/SaveDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tables/EnumInfo.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace {
using Data = SaveRecord::DATA;
using EQUIPMENT = InventoryManager::EQUIPMENT;

// ---------------------------------------------------------------------------------------
// Writing

class Writer {
  public:
    // Output is appended to the caller's string, which must outlive the writer. The caller must
    // pair every begin with its end and follow each key with exactly one value.
    explicit Writer(std::string& out) : _out(out) {}

    void beginObject() {
        separate();
        _out += '{';
        // The first entry of a new container takes no comma.
        _first = true;
    }
    void endObject() {
        _out += '}';
        // The closed object is now an entry of its parent, so whatever follows needs a comma:
        // after the inner object in {"a":{},"b":1}, key("b") writes one.
        _first = false;
    }
    void beginArray() {
        separate();
        _out += '[';
        _first = true;
    }
    void endArray() {
        _out += ']';
        _first = false;
    }
    void key(std::string_view name) {
        separate();
        text(name);
        _out += ':';
        _first = true; // the value follows without a comma
    }
    // Callers cast 32-bit values to std::int64_t because a plain int converts equally well to the
    // integer, bool and float overloads and would not compile.
    void value(std::int64_t v) {
        separate();
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        // to_chars writes no terminating zero; r.ptr marks the end of the digits.
        _out.append(buf, r.ptr);
    }
    // A string literal passed to value() would land here, since a pointer converts to bool before
    // it converts to an optional string. Wrap texts in std::optional<std::string>.
    void value(bool v) {
        separate();
        _out += v ? "true" : "false";
    }
    void value(float v) {
        separate();
        // JSON has no words for these; they travel as strings and read back as the same float.
        if (std::isnan(v)) return text("NaN");
        if (std::isinf(v)) return text(v > 0 ? "Infinity" : "-Infinity");
        // NaN and the infinities have returned by now, so this text can stand unquoted as a
        // number.
        _out += engine::shortestFloatTextWithPoint(v);
    }
    // No text and an empty text stay distinct: one is written as null, the other as "". readText
    // keeps them apart as well.
    void value(const std::optional<std::string>& v) {
        separate();
        if (!v) {
            _out += "null";
            return;
        }
        text(*v);
    }
    void value(const engine::DateTime& v) {
        separate();
        text(v.toIsoString());
    }

  private:
    // Runs before every key, value and opening bracket. One flag serves all depths, because a
    // closing bracket always leaves it false for the parent.
    void separate() {
        if (!_first) _out += ',';
        _first = false;
    }
    // Tells which bytes can be copied without a closer look. 0xC2 and 0xE2 are held back because
    // they begin the UTF-8 forms of U+0085, U+2028 and U+2029; escape() decides whether they
    // really do.
    static bool plain(unsigned char c) {
        return c >= 0x20 && c != '"' && c != '\\' && c != 0xC2 && c != 0xE2;
    }

    // Copies whole runs of plain bytes at once and hands each byte that stops a run to escape().
    // For a"b that is the run a, the escaped quote, then the run b.
    void text(std::string_view s) {
        _out += '"';
        std::size_t i = 0;
        while (i < s.size()) {
            std::size_t run = i;
            while (run < s.size() && plain(static_cast<unsigned char>(s[run])))
                ++run;
            _out.append(s.data() + i, run - i);
            // The text ended inside a run, so there is no byte at s[run] to escape.
            if (run == s.size()) break;
            i = run + escape(s, run);
        }
        _out += '"';
    }

    // Writes the character at s[i] (escaped where JSON or line-splitting readers need it) and
    // returns how many bytes it took.
    std::size_t escape(std::string_view s, std::size_t i) {
        static const char hex[] = "0123456789abcdef";
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"':
            _out += "\\\"";
            return 1;
        case '\\':
            _out += "\\\\";
            return 1;
        case '\b':
            _out += "\\b";
            return 1;
        case '\f':
            _out += "\\f";
            return 1;
        case '\n':
            _out += "\\n";
            return 1;
        case '\r':
            _out += "\\r";
            return 1;
        case '\t':
            _out += "\\t";
            return 1;
        default:
            break;
        }
        if (c < 0x20) {
            _out += "\\u00";
            _out += hex[c >> 4];
            _out += hex[c & 15];
            return 1;
        }
        // U+0085, U+2028 and U+2029 end lines in some readers: keep them escaped.
        auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
        // at() gives 0 past the end, so a sequence cut short matches neither test and its bytes
        // are copied as they are.
        if (c == 0xC2 && at(1) == 0x85) {
            _out += "\\u0085";
            return 2;
        }
        if (c == 0xE2 && at(1) == 0x80 && (at(2) == 0xA8 || at(2) == 0xA9)) {
            _out += at(2) == 0xA8 ? "\\u2028" : "\\u2029";
            return 3;
        }
        // Reached by a 0xC2 or 0xE2 that starts some other character. For C2 A9 this copies C2,
        // and A9 then goes through as a plain byte.
        _out += static_cast<char>(c);
        return 1;
    }

    std::string& _out;
    // True while the next thing written must not be preceded by a comma: at the start, after an
    // opening bracket and after a key.
    bool _first = true;
};

std::string keyText(std::int32_t key) {
    return std::to_string(key);
}
// A value without a name is written as its number, which reads back as the same key.
std::string keyText(ATTACK_TYPE key) {
    const char* name = EnumInfoOf(key).NameOf(std::int32_t(key));
    // NameOf gives an empty string for a value it has no name for.
    return *name ? std::string(name) : std::to_string(std::int32_t(key));
}
std::string keyText(Constant::EQUEPMENT_TYPE key) {
    const char* name = EnumInfoOf(key).NameOf(std::int32_t(key));
    return *name ? std::string(name) : std::to_string(std::int32_t(key));
}

void writeValue(Writer& w, std::int32_t v) {
    w.value(std::int64_t(v));
}
void writeValue(Writer& w, float v) {
    w.value(v);
}

// The names here are the ones readEquipment matches on.
void writeValue(Writer& w, const EQUIPMENT& e) {
    w.beginObject();
    w.key("inventoryIndex");
    w.value(std::int64_t(e.inventoryIndex));
    w.key("itemIndex");
    w.value(std::int64_t(e.itemIndex));
    w.key("name");
    w.value(e.name);
    w.key("equipmentType");
    // Enum members are written as numbers, while enum map keys are written as names; readEnum
    // takes either form for a member.
    w.value(std::int64_t(e.equipmentType));
    w.key("resourceName");
    w.value(e.resourceName);
    w.key("rarity");
    w.value(std::int64_t(e.rarity));
    w.key("damage");
    w.value(std::int64_t(e.damage));
    w.key("hp");
    w.value(std::int64_t(e.hp));
    w.key("isEquip");
    w.value(e.isEquip);
    w.key("isLock");
    w.value(e.isLock);
    w.key("description");
    w.value(e.description);
    w.key("options");
    w.beginObject();
    for (const auto& [id, v] : e.options)
        w.key(keyText(id)), w.value(v);
    w.endObject();
    w.endObject();
}

// A list or map slot with no piece in it is written as null, like an empty reference.
void writeValue(Writer& w, const InventoryManager::EquipmentPtr& e) {
    if (e) return writeValue(w, *e);
    // The empty optional picks the overload that writes null. On reading, null slots and items are
    // skipped, so an empty slot comes back as no entry at all.
    w.value(std::optional<std::string>());
}

void writeValue(Writer& w, const SaveRecord::CONSUME_DATA& c) {
    w.beginObject();
    w.key("current");
    w.value(c.current);
    w.key("isConsume");
    w.value(c.isConsume);
    w.endObject();
}

void writeValue(Writer& w, const SaveRecord::QUEST_DATA& q) {
    w.beginObject();
    w.key("currentValue");
    w.value(std::int64_t(q.currentValue));
    w.key("isAccept");
    w.value(q.isAccept);
    w.endObject();
}

// Entries go out in the map's own order, the order in which keys were first added. Overloads of
// keyText and writeValue for built-in types such as std::int32_t and float must be declared above
// this template, or it will not find them.
template <class K, class V> void writeMap(Writer& w, const char* name, const OrderedDictionary<K, V>& map) {
    w.key(name);
    w.beginObject();
    for (const auto& [k, v] : map) {
        w.key(keyText(k));
        writeValue(w, v);
    }
    w.endObject();
}

// ---------------------------------------------------------------------------------------
// Reading: a small tree built by a SAX pass, so members come in document order (repeated
// members included) and floats keep the text they were written with.

struct Node {
    enum class Kind : std::uint8_t { Null, Bool, Int, Unsigned, Float, String, Object, Array };
    // Says which of the fields below holds the value; the others keep their defaults.
    Kind kind = Kind::Null;
    bool boolean = false;
    // The parser reports a number with a minus sign as Int and one without as Unsigned, so 5 is
    // found in unsignedInteger and -5 here. Whole numbers too large for 64 bits arrive as Float.
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double number = 0;
    std::string text;              // a string's value, a float's own text
    std::vector<std::string> keys; // of an object, one per child
    std::vector<Node> children;
};

class TreeBuilder {
  public:
    using Json = nlohmann::json;
    // Counts containers open at the same time: the 64th level is accepted and the 65th refused.
    // This also bounds the recursion when the nested Nodes are destroyed.
    static constexpr std::size_t kMaxDepth = 64;
    // Applies to each list or object by itself, not to the document as a whole.
    static constexpr std::size_t kMaxMembers = 4096;

    // Complete only after the parser has reported success; until the outermost value closes it is
    // a Null node.
    Node root;
    std::string error;

    // The methods from here to parse_error are the events nlohmann::json::sax_parse calls.
    // Returning false from one of them ends the parse.
    bool null() { return add(Node{}); }
    bool boolean(bool v) {
        Node n;
        n.kind = Node::Kind::Bool;
        n.boolean = v;
        return add(std::move(n));
    }
    bool number_integer(Json::number_integer_t v) {
        Node n;
        n.kind = Node::Kind::Int;
        n.integer = v;
        return add(std::move(n));
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        Node n;
        n.kind = Node::Kind::Unsigned;
        n.unsignedInteger = v;
        return add(std::move(n));
    }
    // Both forms are kept because they serve different readers: integerOf tests the double for
    // wholeness, while readFloat converts the text straight to float and so avoids rounding twice.
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        Node n;
        n.kind = Node::Kind::Float;
        n.number = v;
        n.text = s;
        return add(std::move(n));
    }
    bool string(Json::string_t& v) {
        Node n;
        n.kind = Node::Kind::String;
        n.text = std::move(v);
        return add(std::move(n));
    }
    bool binary(Json::binary_t&) { return fail("binary data is not JSON"); }
    bool start_object(std::size_t) { return open(Node::Kind::Object); }
    // Held until the member's value arrives: add() uses it for a simple value, open() sets it
    // aside for a container.
    bool key(Json::string_t& k) {
        _key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Node::Kind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without the tag.
        if (auto cut = what.find("] "); what.rfind("[json.", 0) == 0 && cut != std::string::npos)
            what = what.substr(cut + 2);
        return fail(what);
    }

  private:
    // The first message stays; later ones are dropped. Returning false lets callers write return
    // fail(...).
    bool fail(std::string what) {
        if (error.empty()) error = std::move(what);
        return false;
    }
    // Keys inside the new container will overwrite _key, so the container's own key waits on
    // _pendingKeys until close(). For {"a":{"b":1}}, opening the inner object stores "a", the key
    // "b" then takes over _key, and closing brings "a" back before the object is added to its
    // parent.
    bool open(Node::Kind kind) {
        if (_stack.size() >= kMaxDepth) return fail("the document is nested too deeply");
        _pendingKeys.push_back(std::move(_key));
        Node n;
        n.kind = kind;
        _stack.push_back(std::move(n));
        return true;
    }
    bool close() {
        // The finished container must leave the stack before add() runs, since add() treats the
        // top of the stack as the parent.
        Node done = std::move(_stack.back());
        _stack.pop_back();
        _key = std::move(_pendingKeys.back());
        _pendingKeys.pop_back();
        return add(std::move(done));
    }
    bool add(Node n) {
        // With no container open, this value is the whole document.
        if (_stack.empty()) {
            root = std::move(n);
            return true;
        }
        Node& parent = _stack.back();
        // Far past every bound of the record: such a document is not read into memory whole.
        if (parent.children.size() >= kMaxMembers)
            return fail("a list or object holds more than " + std::to_string(kMaxMembers) + " entries");
        // Only objects record keys, one for each child pushed below. Reader relies on this when it
        // takes keys[i] for children[i].
        if (parent.kind == Node::Kind::Object) parent.keys.push_back(std::move(_key));
        parent.children.push_back(std::move(n));
        return true;
    }

    // The containers still open, outermost first. _pendingKeys grows and shrinks along with it,
    // one key per open container.
    std::vector<Node> _stack;
    std::vector<std::string> _pendingKeys;
    std::string _key;
};

// What a value looks like in an error message.
std::string describe(const Node& n) {
    switch (n.kind) {
    case Node::Kind::Null:
        return "null";
    case Node::Kind::Bool:
        return n.boolean ? "true" : "false";
    case Node::Kind::Int:
        return std::to_string(n.integer);
    case Node::Kind::Unsigned:
        return std::to_string(n.unsignedInteger);
    case Node::Kind::Float:
        return n.text;
    case Node::Kind::String: {
        // Long texts are cut to 40 bytes so that one value cannot swamp the message.
        std::string shown = n.text.size() > 40 ? n.text.substr(0, 40) + "..." : n.text;
        return "\"" + shown + "\"";
    }
    case Node::Kind::Object:
        return "an object";
    case Node::Kind::Array:
        return "a list";
    }
    // Every kind has returned above; this gives the function a result for a value outside the
    // enum.
    return "?";
}

class Reader {
  public:
    // Set by the methods that return bool to report failure. integerOf and floatFromText leave it
    // alone, so their callers call fail() themselves.
    std::string error;

    // Gives messages such as: coin: expected a 32-bit integer, found 3.5. The result is always
    // false, ready to be returned.
    bool fail(const std::string& path, const char* expected, const Node& found) {
        error = path + ": expected " + expected + ", found " + describe(found);
        return false;
    }

    // Takes whatever integerOf takes, then narrows. 2147483647 passes, 2147483648 is refused
    // rather than wrapped, and out changes only on success.
    bool readInt(const std::string& path, const Node& n, std::int32_t& out) {
        std::int64_t v = 0;
        if (!integerOf(n, v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return fail(path, "a 32-bit integer", n);
        out = static_cast<std::int32_t>(v);
        return true;
    }

    // Whole numbers are accepted too and rounded to the nearest float: 16777217 reads as 16777216.
    bool readFloat(const std::string& path, const Node& n, float& out) {
        switch (n.kind) {
        case Node::Kind::Int:
            out = static_cast<float>(n.integer);
            return true;
        case Node::Kind::Unsigned:
            out = static_cast<float>(n.unsignedInteger);
            return true;
        case Node::Kind::Float:
            return floatFromText(n.text, out) || fail(path, "a number", n);
        // Writer quotes NaN and the infinities, so they arrive as strings. A quoted ordinary
        // number such as "1.5" passes the same way.
        case Node::Kind::String:
            return floatFromText(n.text, out) || fail(path, "a number", n);
        default:
            return fail(path, "a number", n);
        }
    }

    // Besides true and false, a whole number counts as true unless it is 0, and the two words are
    // accepted as strings in any letter case. A number written with a fraction or exponent, such
    // as 1.0, is refused.
    bool readBool(const std::string& path, const Node& n, bool& out) {
        if (n.kind == Node::Kind::Bool) return out = n.boolean, true;
        if (n.kind == Node::Kind::Int) return out = n.integer != 0, true;
        if (n.kind == Node::Kind::Unsigned) return out = n.unsignedInteger != 0, true;
        if (n.kind == Node::Kind::String && Tables::EqualsIgnoreCase(n.text, "true")) return out = true, true;
        if (n.kind == Node::Kind::String && Tables::EqualsIgnoreCase(n.text, "false"))
            return out = false, true;
        return fail(path, "true or false", n);
    }

    // null clears out, even if a default was there before. Numbers are not turned into text.
    bool readText(const std::string& path, const Node& n, std::optional<std::string>& out) {
        if (n.kind == Node::Kind::Null) return out.reset(), true;
        if (n.kind == Node::Kind::String) return out = n.text, true;
        return fail(path, "a text or null", n);
    }

    bool readDateTime(const std::string& path, const Node& n, engine::DateTime& out) {
        if (n.kind == Node::Kind::String) {
            if (auto parsed = engine::DateTime::parseIso(n.text)) return out = *parsed, true;
        }
        return fail(path, "an ISO 8601 date-time", n);
    }

    // A value the type names; MAX counts kinds and is none.
    template <class E> static bool sound(std::int32_t v) {
        // E{} only selects the table for the type; its value plays no part.
        const char* name = EnumInfoOf(E{}).NameOf(v);
        return *name && std::string_view(name) != "MAX";
    }

    // An integer or a name in any letter case, of a value the type has.
    template <class E> bool readEnum(const std::string& path, const Node& n, E& out) {
        std::int32_t v = 0;
        // Strings are looked up by the type's own parser; anything else must pass as a 32-bit
        // integer. Both routes end in v and share the checks below.
        if (n.kind == Node::Kind::String) {
            auto parsed = EnumInfoOf(E{}).Parse(n.text);
            if (!parsed) return fail(path, EnumInfoOf(E{}).typeName, n);
            v = *parsed;
        } else if (!readInt(path, n, v)) {
            return false;
        }
        // For this type the clamp replaces the sound() test, so a number past the ends does not
        // fail the load: 0 stays 0, -1 becomes 0, and anything above E becomes E. A string the
        // parser does not know has already failed.
        if constexpr (std::is_same_v<E, Constant::RARITY>) {
            // Rarities are ranked: one past the ends reads as the nearest. 0 is a new piece's
            // rarity before it is drawn, and the game writes it as it is.
            std::int32_t nearest = std::clamp(v, 0, std::int32_t(Constant::RARITY::E));
            if (nearest != v)
                engine::Log::warning("Save document: " + path + " " + std::to_string(v) + " is no rarity; read as " +
                                     std::to_string(nearest));
            out = E(nearest);
            return true;
        }
        if (!sound<E>(v)) return fail(path, EnumInfoOf(E{}).typeName, n);
        out = E(v);
        return true;
    }

    // Returns true when there is a problem, the reverse of the read methods, and sets the error
    // itself. A count equal to the limit is fine: with a limit of 3, three entries pass and four
    // do not.
    bool tooMany(const std::string& path, std::size_t count, std::size_t limit, const char* what) {
        if (count <= limit) return false;
        error = path + ": holds " + std::to_string(count) + " entries; " + what + " at most " + std::to_string(limit);
        return true;
    }

    // The whole key must be digits with an optional minus sign, so "12a", "+5" and the empty key
    // fail. out may already hold the leading digits after a failure and must then be ignored.
    bool readKey(const std::string& path, const std::string& key, std::int32_t& out) {
        auto r = std::from_chars(key.data(), key.data() + key.size(), out);
        if (r.ec == std::errc() && r.ptr == key.data() + key.size() && !key.empty()) return true;
        error = path + ": key \"" + key + "\" is not a 32-bit integer";
        return false;
    }
    // Serves enum keys; std::int32_t keys go to the overload above, which wins as a non-template.
    // The key must parse and also pass sound(), which keeps "MAX" out.
    template <class E> bool readKey(const std::string& path, const std::string& key, E& out) {
        auto parsed = EnumInfoOf(E{}).Parse(key);
        if (!parsed || !sound<E>(*parsed)) {
            error = path + ": key \"" + key + "\" names no " + EnumInfoOf(E{}).typeName;
            return false;
        }
        out = E(*parsed);
        return true;
    }

    // The readValue overloads let readMap choose the reader from the map's value type. A new value
    // type needs its own overload here.
    bool readValue(const std::string& path, const Node& n, std::int32_t& out) {
        return readInt(path, n, out);
    }
    bool readValue(const std::string& path, const Node& n, float& out) { return readFloat(path, n, out); }
    // Members missing from the object keep the defaults of the struct, and unknown ones are
    // skipped.
    bool readValue(const std::string& path, const Node& n, SaveRecord::QUEST_DATA& out) {
        return readObject(path, n, [&](const std::string& name, const std::string& at, const Node& v) {
            if (name == "currentValue") {
                if (!readInt(at, v, out.currentValue)) return false;
                // Progress only grows from 0: a count below it reads as none.
                if (out.currentValue < 0) {
                    engine::Log::warning("Save document: " + at + " " + std::to_string(out.currentValue) +
                                         " is no quest progress; read as 0");
                    // A negative count is repaired instead of failing the whole document: -5 is
                    // logged and becomes 0.
                    out.currentValue = 0;
                }
                return true;
            }
            if (name == "isAccept") return readBool(at, v, out.isAccept);
            return true;
        });
    }
    bool readValue(const std::string& path, const Node& n, SaveRecord::CONSUME_DATA& out) {
        return readObject(path, n, [&](const std::string& name, const std::string& at, const Node& v) {
            if (name == "current") return readDateTime(at, v, out.current);
            if (name == "isConsume") return readBool(at, v, out.isConsume);
            return true;
        });
    }
    // Each entry gets a newly created piece, and out is set only after that piece has been read in
    // full.
    bool readValue(const std::string& path, const Node& n, InventoryManager::EquipmentPtr& out) {
        auto e = std::make_shared<EQUIPMENT>();
        if (!readEquipment(path, n, *e)) return false;
        out = std::move(e);
        return true;
    }

    // Absent members keep EQUIPMENT's defaults, so callers pass a fresh piece.
    bool readEquipment(const std::string& path, const Node& n, EQUIPMENT& e) {
        return readObject(path, n, [&](const std::string& name, const std::string& at, const Node& v) {
            if (name == "inventoryIndex") return readInt(at, v, e.inventoryIndex);
            if (name == "itemIndex") return readInt(at, v, e.itemIndex);
            if (name == "name") return readText(at, v, e.name);
            if (name == "equipmentType") return readEnum(at, v, e.equipmentType);
            if (name == "resourceName") return readText(at, v, e.resourceName);
            if (name == "rarity") return readEnum(at, v, e.rarity);
            if (name == "damage") return readInt(at, v, e.damage);
            if (name == "hp") return readInt(at, v, e.hp);
            if (name == "isEquip") return readBool(at, v, e.isEquip);
            if (name == "isLock") return readBool(at, v, e.isLock);
            if (name == "description") return readText(at, v, e.description);
            if (name == "options") {
                // Counted before the entries are read, and null or repeated entries count too.
                // Other kinds skip the test and are judged by readMap.
                if (v.kind == Node::Kind::Object && tooMany(at, v.children.size(), SaveDocument::MAX_OPTIONS, "a piece has"))
                    return false;
                return readMap(at, v, e.options);
            }
            return true;
        });
    }

    // Calls member(name, path, value) for each member in document order; unknown members are
    // the member function's to skip.
    template <class F> bool readObject(const std::string& path, const Node& n, F member) {
        // For a repeated member the callback runs again, so a later plain value replaces the
        // earlier one.
        if (n.kind != Node::Kind::Object) return fail(path, "an object", n);
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            const std::string& name = n.keys[i];
            // At the top level the path is empty and no dot is added, giving "coin"; deeper down
            // it gives "questData["3"].currentValue".
            if (!member(name, path.empty() ? name : path + "." + name, n.children[i])) return false;
        }
        return true;
    }

    // Entries are set key by key over the defaults; a null entry holds nothing and is left out.
    template <class K, class V>
    bool readMap(const std::string& path, const Node& n, OrderedDictionary<K, V>& map) {
        // null in place of the map leaves the existing entries as they are.
        if (n.kind == Node::Kind::Null) return true;
        if (n.kind != Node::Kind::Object) return fail(path, "an object", n);
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            K key{};
            if (!readKey(path, n.keys[i], key)) return false;
            // Only structured values may be null. For numbers the null goes on to readValue, which
            // rejects it. The key has been checked by now, so a bad key fails even when its value
            // is null.
            if (n.children[i].kind == Node::Kind::Null && !std::is_arithmetic_v<V>) continue;
            V value{};
            if (!readValue(path + "[\"" + n.keys[i] + "\"]", n.children[i], value)) return false;
            // A key already in the map, from the defaults or earlier in the document, keeps its
            // place and takes the new value.
            map.insert_or_assign(key, std::move(value));
        }
        return true;
    }

    // Items are appended after the defaults; a null piece holds nothing and is left out.
    template <class F> bool readList(const std::string& path, const Node& n, F item) {
        // null leaves the list as it is. Otherwise the callback gets each item with a path such as
        // "_inventory[4]" and decides about null items itself.
        if (n.kind == Node::Kind::Null) return true;
        if (n.kind != Node::Kind::Array) return fail(path, "a list", n);
        for (std::size_t i = 0; i < n.children.size(); ++i)
            if (!item(path + "[" + std::to_string(i) + "]", n.children[i])) return false;
        return true;
    }

    // The empty path marks the top level, so messages begin with the member's name.
    bool readData(const Node& n, Data& d) {
        return readObject("", n, [&](const std::string& name, const std::string& at, const Node& v) {
            return readDataMember(name, at, v, d);
        });
    }

  private:
    // What the game can hold of each list and map.
    static std::size_t limitOf(const std::string& name) {
        // The limit follows the enum table's count, so it moves along with the set of equipment
        // types.
        if (name == "_equipList") return std::size_t(EnumInfoOf(Constant::EQUEPMENT_TYPE{}).count);
        if (name == "_inventory") return std::size_t(Constant::MAX_INVENTORY);
        if (name == "unlockLists" || name == "skillScroll" || name == "skillLevel")
            return std::size_t(ATTACK_TYPE::MAX);
        if (name == "shopAd" || name == "stageSurvivalTime" || name == "statLevel" || name == "questData")
            return SaveDocument::MAX_ROWS;
        // 0 means that no limit applies, as for plain numbers and flags.
        return 0;
    }

    bool readDataMember(const std::string& name, const std::string& at, const Node& v, Data& d) {
        // Checked ahead of the dispatch, so an oversized list is refused before an entry is
        // converted. A member of the wrong kind passes through here and gets its message from its
        // own reader.
        if (std::size_t limit = limitOf(name);
            limit && (v.kind == Node::Kind::Array || v.kind == Node::Kind::Object) &&
            tooMany(at, v.children.size(), limit, name == "_inventory" ? "the inventory holds" : "the game keeps"))
            return false;
        if (name == "_equipList") return readMap(at, v, d._equipList);
        if (name == "_inventory")
            return readList(at, v, [&](const std::string& p, const Node& item) {
                // Has to come before readValue, which accepts only an object and would fail the
                // document on an empty slot.
                if (item.kind == Node::Kind::Null) return true;
                InventoryManager::EquipmentPtr e;
                if (!readValue(p, item, e)) return false;
                d._inventory.push_back(std::move(e));
                return true;
            });
        if (name == "energy") return readInt(at, v, d.energy);
        if (name == "coin") return readInt(at, v, d.coin);
        if (name == "diamond") return readInt(at, v, d.diamond);
        if (name == "shopAd") return readMap(at, v, d.shopAd);
        if (name == "isNoAds") return readBool(at, v, d.isNoAds);
        if (name == "lastAccessTime") return readDateTime(at, v, d.lastAccessTime);
        if (name == "clearStageIndex") return readInt(at, v, d.clearStageIndex);
        if (name == "unlockLists")
            return readList(at, v, [&](const std::string& p, const Node& item) {
                ATTACK_TYPE type{};
                // Items may be numbers, as Write stores them, or names. A null item is an error
                // here, unlike in the inventory.
                if (!readEnum(p, item, type)) return false;
                d.unlockLists.push_back(type);
                return true;
            });
        if (name == "isMute") return readBool(at, v, d.isMute);
        if (name == "stageSurvivalTime") return readMap(at, v, d.stageSurvivalTime);
        if (name == "playerLevel") return readInt(at, v, d.playerLevel);
        if (name == "currentExp") return readInt(at, v, d.currentExp);
        if (name == "statLevel") return readMap(at, v, d.statLevel);
        if (name == "skillScroll") return readMap(at, v, d.skillScroll);
        if (name == "skillLevel") return readMap(at, v, d.skillLevel);
        if (name == "questData") return readMap(at, v, d.questData);
        if (name == "questLoginTime") return readDateTime(at, v, d.questLoginTime);
        if (name == "patrolLastAccesstTime") return readDateTime(at, v, d.patrolLastAccesstTime);
        if (name == "hordeBestTime") return readFloat(at, v, d.hordeBestTime);
        return true; // members of other versions are left alone
    }

    // Collects the forms a whole number may take. It checks for 64 bits only; readInt narrows
    // further.
    static bool integerOf(const Node& n, std::int64_t& out) {
        switch (n.kind) {
        case Node::Kind::Int:
            out = n.integer;
            return true;
        case Node::Kind::Unsigned:
            // Tested before the cast, because 9223372036854775808 and above do not fit a signed
            // 64-bit integer.
            if (n.unsignedInteger > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return false;
            out = std::int64_t(n.unsignedInteger);
            return true;
        // The bound lies below 2^53, where a double holds every whole number exactly, so the cast
        // loses nothing. 1e3 reads as 1000.
        case Node::Kind::Float:
            // 3.0 is a whole number; 3.5 is not an integer at all.
            if (std::trunc(n.number) != n.number || std::fabs(n.number) > 9.0e15) return false;
            out = std::int64_t(n.number);
            return true;
        case Node::Kind::String: {
            const std::string& t = n.text;
            // The number must fill the string: "12" passes, while "12 " and " 12" fail.
            auto r = std::from_chars(t.data(), t.data() + t.size(), out);
            return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
        }
        default:
            return false;
        }
    }

    // strtof on the written text, so a float comes back exactly as it was written.
    static bool floatFromText(const std::string& t, float& out) {
        // These three spellings match what Writer produces and are case-sensitive.
        if (t == "NaN") return out = std::numeric_limits<float>::quiet_NaN(), true;
        if (t == "Infinity") return out = std::numeric_limits<float>::infinity(), true;
        if (t == "-Infinity") return out = -std::numeric_limits<float>::infinity(), true;
        // strtof would skip leading spaces, and for an empty text its end pointer would equal the
        // end of the string and pass the test below.
        if (t.empty() || std::isspace(static_cast<unsigned char>(t[0]))) return false;
        char* end = nullptr;
        float v = std::strtof(t.c_str(), &end);
        // Refuses trailing characters, as in "1.5x", and values too large for a float, such as
        // 1e999, which strtof turns into infinity. The same test stops other spellings of NaN and
        // infinity that strtof understands.
        if (end != t.c_str() + t.size() || std::isnan(v) || std::isinf(v)) return false;
        out = v;
        return true;
    }
};

} // namespace

std::string SaveDocument::Write(const Data& d) {
    std::string out;
    // An estimate that saves regrowing the string; a wrong guess costs only time. Ten pieces and
    // five quest and shop rows reserve 1024 + 3200 + 320 = 4544 bytes.
    out.reserve(1024 + 320 * (d._inventory.size() + d._equipList.size()) +
                64 * (d.questData.size() + d.shopAd.size()));
    Writer w(out);
    w.beginObject();
    // From here on the order of the calls is the order of the members in the text. Reading goes by
    // name and does not depend on it.
    w.key("_equipList");
    w.beginObject();
    for (const auto& [slot, e] : d._equipList)
        w.key(keyText(slot)), writeValue(w, e);
    w.endObject();
    w.key("_inventory");
    w.beginArray();
    for (const auto& e : d._inventory)
        writeValue(w, e);
    w.endArray();
    w.key("energy");
    w.value(std::int64_t(d.energy));
    w.key("coin");
    w.value(std::int64_t(d.coin));
    w.key("diamond");
    w.value(std::int64_t(d.diamond));
    writeMap(w, "shopAd", d.shopAd);
    w.key("isNoAds");
    w.value(d.isNoAds);
    w.key("lastAccessTime");
    w.value(d.lastAccessTime);
    w.key("clearStageIndex");
    w.value(std::int64_t(d.clearStageIndex));
    w.key("unlockLists");
    w.beginArray();
    // Written as numbers, whereas skillScroll and skillLevel below use the same kind of value as
    // keys and write its name where it has one.
    for (ATTACK_TYPE t : d.unlockLists)
        w.value(std::int64_t(t));
    w.endArray();
    w.key("isMute");
    w.value(d.isMute);
    writeMap(w, "stageSurvivalTime", d.stageSurvivalTime);
    w.key("playerLevel");
    w.value(std::int64_t(d.playerLevel));
    w.key("currentExp");
    w.value(std::int64_t(d.currentExp));
    writeMap(w, "statLevel", d.statLevel);
    writeMap(w, "skillScroll", d.skillScroll);
    writeMap(w, "skillLevel", d.skillLevel);
    writeMap(w, "questData", d.questData);
    w.key("questLoginTime");
    w.value(d.questLoginTime);
    w.key("patrolLastAccesstTime");
    w.value(d.patrolLastAccesstTime);
    w.key("hordeBestTime");
    // As a float, this may go out as a quoted "NaN" or "Infinity", which readFloat accepts.
    w.value(d.hordeBestTime);
    w.endObject();
    return out;
}

// Stores straight into data, over its current values. On false, the members read before the
// failure remain changed, so a caller that needs all or nothing should use Parse. error may be
// null and is written only on failure.
bool SaveDocument::Read(std::string_view text, Data& data, std::string* error) {
    // Checked first, so an oversized text is never parsed.
    if (text.size() > MAX_BYTES) {
        if (error)
            *error = "the document is " + std::to_string(text.size()) + " bytes; a save is at most " +
                     std::to_string(MAX_BYTES);
        return false;
    }
    TreeBuilder builder;
    // The parser reads strictly: anything but white space after the first value is an error.
    bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed) {
        if (error) *error = builder.error.empty() ? "not a JSON document" : builder.error;
        return false;
    }
    Reader reader;
    // Caught here because the top level has no path to begin Reader's message with.
    if (builder.root.kind != Node::Kind::Object) {
        if (error) *error = "expected a save object, found " + describe(builder.root);
        return false;
    }
    if (!reader.readData(builder.root, data)) {
        if (error) *error = reader.error;
        return false;
    }
    return true;
}

std::optional<Data> SaveDocument::Parse(std::string_view text, std::string* error) {
    // Starts from a default record, so members absent from the text keep their defaults. After a
    // failure the half-filled record is dropped.
    Data data;
    if (!Read(text, data, error)) return std::nullopt;
    return data;
}
