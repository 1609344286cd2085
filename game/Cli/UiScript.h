#pragma once
// A script for the real screens (`arcanepaws ui --script FILE`): one command per line, run
// against a live game frame by frame. Blank lines and lines starting with # are comments.
//
//   tap TARGET                   a tap at the target's centre through the event system; fails
//                                when something else is topmost there (and names it)
//   drag X1 Y1 X2 Y2 SECONDS     a press, a straight move and a release, over game seconds;
//                                reference pixels of 1080x1920, y down from the top
//   key NAME                     a key pressed and let go (Escape, Return, Space, Left, Right,
//                                Up, Down, W, A, S, D, AC_Back)
//   wait SECONDS                 lets game time run
//   until TARGET [SECONDS]       waits for the target to be on screen (30 s by default)
//   expect TARGET / expect-not TARGET
//   expect-text TARGET TEXT      a Text of the target or inside it shows TEXT (rest of line)
//   autoplay on|off              the battle bot steers and answers the battle popups
//   shot FILE.png                a picture of the screen as it is
//   save-expect MEMBER VALUE     a member of the stored save document ("coin 350";
//                                "a.b" and "list.0" reach inside)
//   list                         prints every target on screen
//
// Targets are named as UiTargets describes. Time is game time: the frames' deltas, also when
// the game is paused.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace Cli {

class DrivenPlatform;

// What the script needs from the game it drives.
class UiHost {
  public:
    virtual ~UiHost() = default;
    // The platform taps and keys are fed to; it is the installed one.
    virtual DrivenPlatform& platform() = 0;
    // One frame: the events read, the frame run. False once the game has closed.
    virtual bool step() = 0;
    virtual void setAutoplay(bool on) = 0;
    // Writes a picture of the screen; empty when written, else why not.
    virtual std::string shot(const std::string& file) = 0;
    // The save document as stored; false with the reason in `problem`.
    virtual bool storedSave(std::string& text, std::string& problem) = 0;
    // A few words on the game for progress lines ("stage 1 01:20 kills 140"); may be empty.
    virtual std::string status() { return {}; }
};

class UiScript {
  public:
    static constexpr float kDefaultUntilSeconds = 30;

    enum class Command { Tap, Drag, Key, Wait, Until, Expect, ExpectNot, ExpectText, Autoplay, Shot, SaveExpect, List };

    struct Line {
        int number = 0;
        std::string source; // the line as written, trimmed
        Command command = Command::List;
        std::string target;         // tap, until, expect*, the member of save-expect
        std::string text;           // expect-text's TEXT, save-expect's VALUE, shot's file
        std::vector<float> numbers; // drag's five; wait's and until's seconds
        engine::Key key = engine::Key::Escape;
        bool on = false; // autoplay
    };

    // The script, or nothing with "line N: what is wrong" in `error`.
    static std::optional<UiScript> parse(std::string_view text, std::string* error);
    static std::optional<UiScript> load(const std::filesystem::path& file, std::string* error);
    // The key a NAME stands for ("Escape", "Return", "AC_Back", ...), case aside.
    static std::optional<engine::Key> keyNamed(std::string_view name);

    const std::vector<Line>& lines() const { return _lines; }
    bool takesShots() const;

    // Runs every line in order. 0 when every line held; 1 at the first that did not, with
    // "line N: what failed" on `err`. Progress goes to `out`.
    int run(UiHost& host, std::ostream& out, std::ostream& err) const;

  private:
    std::vector<Line> _lines;
};

} // namespace Cli
