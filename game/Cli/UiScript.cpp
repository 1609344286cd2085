/*
 * Turns the text of a script into a list of checked lines and plays them against a running game.
 * Parsing settles the form of each command up front: its arguments, numbers, target syntax and key
 * names. Whether a target exists is known only while running. A Runner then carries out the lines
 * in order, and it moves the game on only by asking the UiHost for one frame at a time, counting
 * frames and game time as it goes. Parsing and running both report by string, where empty means
 * success, and the first fault ends the run.
 */
#include "Cli/UiScript.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "Cli/Cli.h"
#include "Cli/DrivenPlatform.h"
#include "Cli/UiTargets.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScreen.h"

namespace Cli {
namespace {

using Command = UiScript::Command;

// A script is read whole; anything this long is not one.
constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;

// The casts to unsigned char matter: isspace is undefined for negative values, which the bytes of
// UTF-8 text can be. A string of blanks gives an empty one.
std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// The first word, and what follows it trimmed.
std::pair<std::string, std::string> splitWord(std::string_view s) {
    std::string t = trim(s);
    std::size_t space = 0;
    while (space < t.size() && !std::isspace(static_cast<unsigned char>(t[space]))) ++space;
    // Blanks inside the rest are kept: "expect-text Pop_Victory New  game" gives "expect-text" and
    // "Pop_Victory New  game". Commands with free text rely on this, since words() would lose the
    // spacing.
    return {t.substr(0, space), trim(std::string_view(t).substr(space))};
}

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Letters, digits and underscores, not starting with a digit; an empty string is refused.
bool identifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// "Class", "Class.member".
bool validTarget(std::string_view s) {
    // The number is split off only to check its form. The parsed line keeps the target as written,
    // with its #N, for UiTargets to resolve when the line runs.
    std::size_t ordinal = 1;
    std::string_view whole = s;
    if (!UiTargets::splitOrdinal(whole, s, ordinal)) return false;
    std::size_t dot = s.find('.');
    if (dot == std::string_view::npos) return identifier(s);
    // The split is at the first dot and identifier() refuses another one, so "A.b.c" fails, as do
    // "A." and ".b" with their empty halves.
    return identifier(s.substr(0, dot)) && identifier(s.substr(dot + 1));
}

// The whole text must be a finite number: "12x" fails because strtod stops before the end, and
// "inf" and "nan" fail the finite test. `out` is untouched on failure.
bool number(const std::string& text, float& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0' || !std::isfinite(v)) return false;
    out = float(v);
    return true;
}

const char* const kCommands =
    "tap, drag, key, wait, until, expect, expect-not, expect-text, autoplay, shot, save-expect, list";

// Fills `line` from its command and arguments; the fault otherwise.
std::string parseLine(const std::string& name, const std::string& rest, UiScript::Line& line) {
    // `args` suits commands with a fixed number of words. Those whose last part may hold blanks
    // read `rest` instead.
    std::vector<std::string> args = words(rest);
    // May leave `line` half filled when it returns a message; parse() throws the line away in that
    // case.
    auto oneTarget = [&](Command c) -> std::string {
        line.command = c;
        if (args.size() != 1) return name + " needs one TARGET";
        if (!validTarget(args[0])) return "\"" + args[0] + "\" is not a target (Class, Class.member, either with #N)";
        line.target = args[0];
        return {};
    };
    if (name == "tap") return oneTarget(Command::Tap);
    if (name == "expect") return oneTarget(Command::Expect);
    if (name == "expect-not") return oneTarget(Command::ExpectNot);
    if (name == "until") {
        line.command = Command::Until;
        if (args.empty() || args.size() > 2) return "until needs TARGET [SECONDS]";
        if (!validTarget(args[0])) return "\"" + args[0] + "\" is not a target (Class, Class.member, either with #N)";
        line.target = args[0];
        float seconds = UiScript::kDefaultUntilSeconds;
        // The `&&` keeps the default of kDefaultUntilSeconds when no second word is given. Zero is
        // refused here, though `wait` accepts it.
        if (args.size() == 2 && (!number(args[1], seconds) || seconds <= 0))
            return "until needs a number of seconds above 0, not \"" + args[1] + "\"";
        line.numbers = {seconds};
        return {};
    }
    if (name == "expect-text") {
        line.command = Command::ExpectText;
        auto [target, text] = splitWord(rest);
        if (target.empty() || text.empty()) return "expect-text needs TARGET TEXT";
        if (!validTarget(target)) return "\"" + target + "\" is not a target (Class, Class.member, either with #N)";
        line.target = target;
        line.text = text;
        return {};
    }
    if (name == "drag") {
        line.command = Command::Drag;
        if (args.size() != 5) return "drag needs X1 Y1 X2 Y2 SECONDS";
        for (const std::string& a : args) {
            float v = 0;
            if (!number(a, v)) return "drag needs numbers, not \"" + a + "\"";
            // The order of the words becomes the order of the indices, X1 Y1 X2 Y2 SECONDS as 0 to
            // 4, and Runner::drag reads them by those positions.
            line.numbers.push_back(v);
        }
        if (line.numbers[4] < 0) return "drag needs SECONDS from 0";
        return {};
    }
    if (name == "wait") {
        line.command = Command::Wait;
        float seconds = 0;
        if (args.size() != 1 || !number(args[0], seconds) || seconds < 0)
            return "wait needs a number of seconds from 0";
        line.numbers = {seconds};
        return {};
    }
    if (name == "key") {
        line.command = Command::Key;
        // Takes the whole rest, not one word, so "AC Back" is understood as well as "AC_Back".
        std::optional<engine::Key> key = UiScript::keyNamed(rest);
        if (!key)
            return "key needs a key: Escape, Return, Space, Left, Right, Up, Down, W, A, S, D or AC_Back, not \"" +
                   rest + "\"";
        line.key = *key;
        return {};
    }
    if (name == "autoplay") {
        line.command = Command::Autoplay;
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "autoplay needs on or off";
        line.on = args[0] == "on";
        return {};
    }
    if (name == "shot") {
        line.command = Command::Shot;
        // Only this copy of the ending is lowered, so "title.PNG" passes and the file keeps its
        // name as written. A bare ".png" has four characters and is refused for having no name.
        std::string ext = rest.size() >= 4 ? rest.substr(rest.size() - 4) : std::string();
        for (char& c : ext)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (rest.size() <= 4 || ext != ".png") return "shot needs FILE.png";
        line.text = rest;
        return {};
    }
    if (name == "save-expect") {
        line.command = Command::SaveExpect;
        // The value is everything after the member, so it may contain blanks, as a text or a JSON
        // list can.
        auto [member, value] = splitWord(rest);
        if (member.empty() || value.empty()) return "save-expect needs MEMBER VALUE";
        line.target = member;
        line.text = value;
        return {};
    }
    if (name == "list") {
        line.command = Command::List;
        if (!args.empty()) return "list takes nothing";
        return {};
    }
    return "unknown command \"" + name + "\" (" + kCommands + ")";
}

// ---- running ----

std::string fixed(double v, int decimals = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    return s.str();
}

// Canvas units (y up) as reference pixels (y down), the way scripts give them.
std::string pixels(engine::Vec2 canvas) {
    // The flip undoes the one in Runner::drag: with a height of 1920, canvas y 1820 prints as 100.
    // A position shown in a message or by `list` can thus be copied into a drag line.
    return "(" + std::to_string(int(std::lround(canvas.x))) + ", " +
           std::to_string(int(std::lround(engine::UIScreen::ReferenceHeight - canvas.y))) + ")";
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Reaches "a.b.0" inside a document; null when it is not there.
const nlohmann::json* member(const nlohmann::json& doc, const std::string& path) {
    // Walks down one part of the path at a time. The result points into `doc`, so the document
    // must outlive it. A key that itself contains a dot cannot be reached.
    const nlohmann::json* at = &doc;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
        // The kind of value decides how a part is read: "0" is a key in an object but a position
        // in an array.
        if (at->is_object()) {
            auto it = at->find(part);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array()) {
            float index = 0;
            // The index is read as a float, so fractions are turned away by the floor test.
            // Negative values are refused before the cast to an unsigned size, where they would
            // make no sense.
            if (!number(part, index) || index < 0 || index != std::floor(index) || std::size_t(index) >= at->size())
                return nullptr;
            at = &(*at)[std::size_t(index)];
        } else {
            // The path goes on but this value is a plain one with nothing inside.
            return nullptr;
        }
    }
    return at;
}

bool sameValue(const nlohmann::json& stored, const std::string& expected) {
    // A stored string is compared as plain text, so the script writes it without quotes, and a
    // stored "5" matches 5.
    if (stored.is_string()) return stored.get<std::string>() == expected;
    // The false turns exceptions off: text that is not JSON comes back as discarded and simply
    // does not match.
    nlohmann::json wanted = nlohmann::json::parse(expected, nullptr, false);
    if (wanted.is_discarded()) return false;
    // Compared as doubles, so a stored 350 matches both 350 and 350.0. Other kinds, such as true,
    // null or a list, must be equal as a whole.
    if (stored.is_number() && wanted.is_number()) return stored.get<double>() == wanted.get<double>();
    return stored == wanted;
}

// Carries out lines one by one. One runner serves the whole script, so its clock and frame count
// add up over all lines. The numbers of a line are read by index without checks, relying on
// parseLine to have filled them.
class Runner {
  public:
    Runner(UiHost& host, std::ostream& out) : _host(host), _out(out) {}

    // Empty when the line held, else what failed.
    std::string run(const UiScript::Line& line) {
        _line = &line;
        switch (line.command) {
        case Command::Tap:
            return tap(line.target);
        case Command::Drag:
            return drag(line.numbers);
        case Command::Key:
            return key(line.key);
        case Command::Wait:
            return wait(line.numbers[0]);
        case Command::Until:
            return until(line.target, line.numbers[0]);
        case Command::Expect:
            // Looks once, at the present moment, without running a frame. To give the game time to
            // show something, a script uses `until`.
            return UiTargets::findOnScreen(line.target) ? std::string() : notOnScreen(line.target);
        case Command::ExpectNot:
            return expectNot(line.target);
        case Command::ExpectText:
            return expectText(line.target, line.text);
        case Command::Autoplay:
            _host.setAutoplay(line.on);
            return {};
        case Command::Shot:
            return shot(line.text);
        case Command::SaveExpect:
            return saveExpect(line.target, line.text);
        case Command::List:
            list();
            return {};
        }
        return "unknown command";
    }

    double gameSeconds() const { return _clock; }
    std::int64_t frames() const { return _frames; }

  private:
    // One frame; false when the game has closed (then `_closed` is set).
    bool frame() {
        if (!_host.step()) {
            _closed = true;
            return false;
        }
        ++_frames;
        // Unscaled time goes on while the game has its time scale at zero, so `wait` and `until`
        // still come to an end behind a popup that pauses the battle.
        _clock += engine::Time::unscaledDeltaTime();
        return true;
    }
    std::string closed() const { return "the game was closed"; }

    // Runs frames for `seconds` of game time, or until `done` says so; false when the game closed.
    template <class Done> bool runFor(float seconds, Done done) {
        double start = _clock;
        auto lastPrint = std::chrono::steady_clock::now();
        // `done` is asked first, so a target already on screen costs no frame. At 1/60 s a frame,
        // 0.04 s takes three frames: the clock stands at 0, 0.017 and 0.033 before them. Running
        // out of time also returns true, so the caller must find out for itself which of the two
        // happened.
        while (!done() && _clock - start < double(seconds)) {
            if (!frame()) return false;
            auto now = std::chrono::steady_clock::now();
            // Measured in real time, not game time: a fast headless run prints little, while a
            // slow one still shows every two seconds or so that it is alive.
            if (now - lastPrint >= std::chrono::seconds(2)) {
                lastPrint = now;
                std::string status = _host.status();
                _out << "  ... " << fixed(_clock - start) << " of " << fixed(seconds) << " s"
                     << (status.empty() ? "" : "  " + status) << std::endl;
            }
        }
        return true;
    }

    std::string notOnScreen(const std::string& target) const {
        // Tells a target that exists but is hidden from one that nothing in the game answers to,
        // which often means a misspelt name. When several match, only the first is described.
        std::vector<engine::GameObject*> all = UiTargets::find(target);
        if (all.empty()) return target + " is not on screen (nothing in the game is named so)";
        return target + " is not on screen (" + UiTargets::describe(*all.front()) + " is hidden)";
    }

    std::string tap(const std::string& target) {
        engine::GameObject* object = UiTargets::findOnScreen(target);
        if (!object) return notOnScreen(target);
        engine::Vec2 at;
        if (!UiTargets::centre(*object, at)) return target + " has no rectangle to tap";
        // Asked before the press, so a tap that cannot reach its target fails with a reason and
        // sends no input at all.
        if (std::string problem = UiTargets::tapProblem(*object, at); !problem.empty())
            return "tap " + target + " at " + pixels(at) + ": " + problem;
        // A button that is not interactable takes the tap and does nothing, as for a player.
        if (const auto* button = object->getComponent<engine::Selectable>(); button && !button->interactable())
            _out << "  (" << target << " is not interactable)" << std::endl;
        DrivenPlatform& platform = _host.platform();
        // Press and release get a frame each, so the game sees them as two separate events. The
        // frame after the release lets the tap take effect before the next line looks at the
        // screen.
        platform.pointerDown(at);
        if (!frame()) return closed();
        platform.pointerUp(at);
        if (!frame()) return closed();
        return {};
    }

    std::string drag(const std::vector<float>& n) {
        const float h = engine::UIScreen::ReferenceHeight;
        // Scripts count y downwards and the canvas upwards: with a height of 1920, a script's y of
        // 100 becomes 1820.
        engine::Vec2 from{n[0], h - n[1]}, to{n[2], h - n[3]};
        float seconds = n[4];
        DrivenPlatform& platform = _host.platform();
        platform.pointerDown(from);
        if (!frame()) return closed();
        // Taken after the frame of the press, so that frame is not counted in the drag's seconds.
        double start = _clock;
        while (_clock - start < double(seconds)) {
            // `k` starts at 0 and stays below 1: halfway through a drag from x 100 to x 300 the
            // pointer is at 200. With zero seconds the loop is not entered, so nothing is divided
            // by zero.
            float k = float((_clock - start) / double(seconds));
            platform.pointerMove(from + (to - from) * k);
            if (!frame()) return closed();
        }
        // The loop stops short of the end point, so the pointer is put there exactly and given a
        // frame before it is released.
        platform.pointerMove(to);
        if (!frame()) return closed();
        platform.pointerUp(to);
        if (!frame()) return closed();
        return {};
    }

    std::string key(engine::Key k) {
        DrivenPlatform& platform = _host.platform();
        platform.keyDown(k);
        if (!frame()) return closed();
        platform.keyUp(k);
        if (!frame()) return closed();
        return {};
    }

    std::string wait(float seconds) {
        return runFor(seconds, [] { return false; }) ? std::string() : closed();
    }

    std::string until(const std::string& target, float seconds) {
        bool seen = false;
        // `seen` is set by the test itself and afterwards tells success from a timeout. The test
        // comes before the time check, so a target that appears in the very last frame still
        // counts.
        if (!runFor(seconds, [&] { return seen = UiTargets::findOnScreen(target) != nullptr; })) return closed();
        if (seen) return {};
        return target + " did not appear within " + fixed(seconds) + " s" + hiddenNote(target);
    }

    static std::string hiddenNote(const std::string& target) {
        return UiTargets::find(target).empty() ? " (nothing in the game is named so)" : "";
    }

    std::string expectNot(const std::string& target) {
        // Holds for a target that exists but is hidden, and also when nothing in the game has that
        // name.
        engine::GameObject* object = UiTargets::findOnScreen(target);
        if (!object) return {};
        return target + " is on screen (" + UiTargets::describe(*object) + ")";
    }

    std::string expectText(const std::string& target, const std::string& text) {
        engine::GameObject* object = UiTargets::findOnScreen(target);
        if (!object) return notOnScreen(target);
        std::vector<std::string> shown = UiTargets::texts(*object);
        std::string list;
        for (const std::string& s : shown) {
            // One matching text is enough, but it must match as a whole and in the same case. The
            // shown text is trimmed because parsing has already trimmed the expected one.
            if (trim(s) == text) return {};
            list += (list.empty() ? "" : ", ") + quoted(s);
        }
        if (shown.empty()) return target + " shows no text, not " + quoted(text);
        return target + " shows " + list + ", not " + quoted(text);
    }

    std::string shot(const std::string& file) {
        if (std::string problem = _host.shot(file); !problem.empty()) return "no picture " + file + ": " + problem;
        _out << "  wrote " << file << std::endl;
        return {};
    }

    std::string saveExpect(const std::string& path, const std::string& value) {
        std::string text, problem;
        if (!_host.storedSave(text, problem)) return "no stored save: " + problem;
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) return "the stored save is not a JSON document";
        const nlohmann::json* found = member(doc, path);
        if (!found) return "the stored save has no member " + quoted(path);
        if (sameValue(*found, value)) return {};
        // Strings are shown without their quotes, the way the script writes them; other values
        // appear as JSON.
        std::string shown = found->is_string() ? found->get<std::string>() : found->dump();
        return path + " is " + shown + " in the stored save, not " + value;
    }

    void list() {
        std::vector<UiTargets::Entry> entries = UiTargets::listOnScreen();
        for (const UiTargets::Entry& e : entries) {
            _out << "  " << e.target << "  " << UiTargets::describe(*e.object);
            engine::Vec2 at;
            // A target without a rectangle is still listed, only without a position.
            if (UiTargets::centre(*e.object, at)) _out << "  at " << pixels(at);
            _out << "\n";
        }
        _out << "  " << entries.size() << " targets on screen" << std::endl;
    }

    UiHost& _host;
    std::ostream& _out;
    const UiScript::Line* _line = nullptr;
    // Game seconds since the script began, the sum of the frames' deltas. The commands measure
    // their own time as differences of it.
    double _clock = 0;
    std::int64_t _frames = 0;
    bool _closed = false;
};

} // namespace

std::optional<engine::Key> UiScript::keyNamed(std::string_view name) {
    // Case, blanks and underscores are dropped before comparing, so "AC_Back" becomes "acback".
    // Names in the table below must be written in that reduced form or they can never match.
    std::string n;
    for (char c : name)
        if (c != '_' && c != ' ') n += char(std::tolower(static_cast<unsigned char>(c)));
    using engine::Key;
    static const std::pair<const char*, Key> kNames[] = {
        {"escape", Key::Escape}, {"esc", Key::Escape},  {"return", Key::Enter}, {"enter", Key::Enter},
        {"space", Key::Space},   {"left", Key::Left},   {"right", Key::Right},  {"up", Key::Up},
        {"down", Key::Down},     {"w", Key::W},         {"a", Key::A},          {"s", Key::S},
        {"d", Key::D},           {"acback", Key::Back}, {"back", Key::Back},
    };
    for (const auto& [text, key] : kNames)
        if (n == text) return key;
    return std::nullopt;
}

// Stops at the first bad line and returns nothing, so no half-read script can be run. `error` may
// be null.
std::optional<UiScript> UiScript::parse(std::string_view text, std::string* error) {
    UiScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    // Counts blank lines and comments too, so the numbers in messages agree with what an editor
    // shows.
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // Trimming also removes the carriage return that Windows line endings leave, since load()
        // reads the file as binary.
        std::string source = trim(raw);
        // A # starts a comment only at the beginning of a line. Further on it belongs to the
        // command, as in a target's #2.
        if (source.empty() || source[0] == '#') continue;
        auto [name, rest] = splitWord(source);
        Line line;
        line.number = number;
        line.source = source;
        if (std::string problem = parseLine(name, rest, line); !problem.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script._lines.push_back(std::move(line));
    }
    return script;
}

std::optional<UiScript> UiScript::load(const std::filesystem::path& file, std::string* error) {
    // Using the error code keeps the file checks from throwing. A missing file and a folder both
    // end up as "no script".
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = "no script " + file.string();
        return std::nullopt;
    }
    // When the size cannot be read, file_size returns the largest possible value, so the file is
    // refused here as well.
    if (std::filesystem::file_size(file, ec) > kMaxScriptBytes) {
        if (error) *error = "the script " + file.string() + " is too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened is caught here, as its stream has failed without reaching an
    // end. An empty file passes and becomes a script with no lines.
    if (!in && !in.eof()) {
        if (error) *error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    return parse(text.str(), error);
}

// Lets runUi decide before the game starts whether a headless run has to prepare for drawing
// pictures.
bool UiScript::takesShots() const {
    for (const Line& line : _lines)
        if (line.command == Command::Shot) return true;
    return false;
}

int UiScript::run(UiHost& host, std::ostream& out, std::ostream& err) const {
    Runner runner(host, out);
    auto started = std::chrono::steady_clock::now();
    for (const Line& line : _lines) {
        // Printed and flushed before the line runs, so when a run hangs or dies the output ends
        // with the line responsible.
        out << "line " << line.number << ": " << line.source << std::endl;
        if (std::string problem = runner.run(line); !problem.empty()) {
            err << "line " << line.number << ": " << problem << std::endl;
            // The lines after a failed one are not run, since they would start from a screen the
            // script did not expect.
            return kExitFailure;
        }
    }
    // Real time, printed beside the game time to show how much faster or slower than play the run
    // was.
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "script ok: " << _lines.size() << " commands, " << fixed(runner.gameSeconds()) << " s of game time in "
        << runner.frames() << " frames, " << fixed(wall) << " s" << std::endl;
    return kExitOk;
}

} // namespace Cli
