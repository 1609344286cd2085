/*
 * Turns score text into a flat list of note events, reading it line by line in one pass.
 * Instruments and patterns must be defined before the lines that use them; a pattern is collected
 * cell by cell until its "end", then stored by name. Each "play" copies its patterns' notes into
 * the score at the current end of the song and moves that end on. The first error is kept with its
 * line number and stops the reading, so helpers may return normally after a failure and leave the
 * check to their callers.
 */
#include "Score.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace synth {
namespace {

struct Hit {
    int midi;
    float velocity;
};

// One step of a track: a rest, a tie that holds the notes before it, or new notes.
struct Cell {
    enum Kind { Rest, Tie, Notes } kind = Rest;
    std::vector<Hit> hits;
};

// The instrument is an index into the score's list, which stays valid while that list grows. Each
// cell is one step.
struct Track {
    int instrument = 0;
    std::vector<Cell> cells;
};

// The first track sets the length. A pattern gets into patterns_ only after endPattern has found
// the other tracks equally long.
struct Pattern {
    std::vector<Track> tracks;
    int line = 0;
    size_t length() const { return tracks.empty() ? 0 : tracks.front().cells.size(); }
};

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The number has to fill the whole text: "12" passes, while "12x" and an empty text don't. The
// output is overwritten even on failure, so callers must look at the result first.
bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

std::optional<Wave> parseWave(const std::string& name) {
    static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},         {"square", Wave::Square},
                                                   {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                   {"noise", Wave::Noise},       {"kick", Wave::Kick}};
    auto it = waves.find(name);
    if (it == waves.end()) return std::nullopt;
    return it->second;
}

// Holds the state for one text. While current_ is set, lines belong to an open pattern; otherwise
// they are commands. The result is moved out at the end of run, so a parser serves a single run.
class Parser {
  public:
    ParseResult run(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::string raw;
        // The error check ends the loop before line_ moves on, and the checks after the loop
        // report the last line read.
        while (std::getline(in, raw) && result_.ok()) {
            ++line_;
            if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
            auto words = splitWords(raw);
            if (!words.empty()) handle(words);
        }
        if (result_.ok() && current_) fail("pattern '" + currentName_ + "' has no 'end'");
        if (result_.ok() && result_.score.totalSteps == 0) fail("the song plays nothing");
        return std::move(result_);
    }

  private:
    // Keeps the first message, since later ones may just follow from it.
    void fail(const std::string& message) {
        if (result_.ok()) result_.error = "line " + std::to_string(line_) + ": " + message;
    }

    void handle(const std::vector<std::string>& words) {
        // Inside a pattern the command words have no meaning: a "play" before the "end" is
        // reported as a bad track line.
        if (current_) return patternLine(words);
        const std::string& head = words[0];
        if (head == "tempo") return setting(words, result_.score.tempo, 20, 1000); // effects step fast
        if (head == "steps") {
            double steps = 0;
            setting(words, steps, 1, 16);
            // The setting is read as a double, so a fraction is cut off here: 4.5 gives 4 steps
            // per beat.
            result_.score.stepsPerBeat = static_cast<int>(steps);
            return;
        }
        if (head == "echo") return echo(words);
        if (head == "oneshot") {
            result_.score.oneShot = true;
            // The peak is optional, and without it the default in Score stands. Passing just two
            // words meets the exact count that setting() demands.
            if (words.size() > 1) setting({words[0], words[1]}, result_.score.peak, 0, 1);
            return;
        }
        if (head == "instrument") return instrument(words);
        if (head == "pattern") return beginPattern(words);
        if (head == "play") return play(words);
        fail("unknown command '" + head + "'");
    }

    // Stores the number before checking its range, so a rejected value can remain in the output.
    // That does no harm as long as callers discard the score when there is an error.
    void setting(const std::vector<std::string>& words, double& out, double lo, double hi) {
        if (words.size() != 2 || !parseNumber(words[1], out) || out < lo || out > hi)
            fail("'" + words[0] + "' needs one number from " + std::to_string(int(lo)) + " to " +
                 std::to_string(int(hi)));
    }

    // Feedback has to stay below 1: at 1 the repeats would never fade, and the tail length, which
    // divides by the logarithm of the feedback, would have no finite value.
    void echo(const std::vector<std::string>& words) {
        Score& s = result_.score;
        if (words.size() != 3 || !parseNumber(words[1], s.echoTime) ||
            !parseNumber(words[2], s.echoFeedback) || s.echoTime < 0 || s.echoTime > 2 ||
            s.echoFeedback < 0 || s.echoFeedback >= 1)
            fail("'echo' needs a time in seconds (0..2) and a feedback (0..<1)");
    }

    void instrument(const std::vector<std::string>& words) {
        if (words.size() < 2) return fail("'instrument' needs a name");
        Instrument ins;
        ins.name = words[1];
        // Tracks find their instrument by name and the first match would win, so a second one of
        // the same name could never be reached.
        if (instrumentIndex(ins.name) >= 0) return fail("instrument '" + ins.name + "' defined twice");
        for (size_t i = 2; i < words.size() && result_.ok(); ++i)
            instrumentField(ins, words[i]);
        // The position in this list is the index that tracks and note events carry, so entries
        // must not be reordered or removed later.
        result_.score.instruments.push_back(ins);
    }

    void instrumentField(Instrument& ins, const std::string& field) {
        auto eq = field.find('=');
        if (eq == std::string::npos) return fail("expected key=value, got '" + field + "'");
        std::string key = field.substr(0, eq), value = field.substr(eq + 1);
        if (key == "wave") {
            auto wave = parseWave(value);
            if (!wave) return fail("unknown wave '" + value + "'");
            ins.wave = *wave;
            return;
        }
        if (key == "note") {
            auto midi = parseNoteName(value);
            if (!midi) return fail("bad note '" + value + "'");
            ins.baseNote = *midi;
            return;
        }
        double* target = numericField(ins, key);
        if (!target) return fail("unknown instrument setting '" + key + "'");
        if (!parseNumber(value, *target)) fail("'" + key + "' needs a number, got '" + value + "'");
    }

    // The map holds pointers into the instrument passed in, which is why it is rebuilt on each
    // call and not static like the wave table. The caller writes through the returned pointer;
    // null means an unknown key.
    static double* numericField(Instrument& ins, const std::string& key) {
        const std::map<std::string, double*> fields{
            {"attack", &ins.attack},   {"decay", &ins.decay},       {"sustain", &ins.sustain},
            {"release", &ins.release}, {"volume", &ins.volume},     {"pan", &ins.pan},
            {"cutoff", &ins.cutoff},   {"highpass", &ins.highpass}, {"duty", &ins.duty},
            {"vibrato", &ins.vibrato}, {"rate", &ins.vibratoRate},  {"detune", &ins.detune},
            {"drop", &ins.pitchDrop},  {"droprate", &ins.dropRate}, {"echo", &ins.echo}};
        auto it = fields.find(key);
        return it == fields.end() ? nullptr : it->second;
    }

    int instrumentIndex(const std::string& name) const {
        const auto& list = result_.score.instruments;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return static_cast<int>(i);
        return -1;
    }

    void beginPattern(const std::vector<std::string>& words) {
        if (words.size() != 2) return fail("'pattern' needs a name");
        if (patterns_.count(words[1])) return fail("pattern '" + words[1] + "' defined twice");
        currentName_ = words[1];
        current_ = Pattern{};
        current_->line = line_;
    }

    // Lines of the same instrument add to one track, so a long part can be split over several
    // lines. The size check rejects a lone colon, which would name no instrument.
    void patternLine(const std::vector<std::string>& words) {
        if (words.size() == 1 && words[0] == "end") return endPattern();
        const std::string& head = words[0];
        if (head.size() < 2 || head.back() != ':')
            return fail("expected 'track:' or 'end', got '" + head + "'");
        int ins = instrumentIndex(head.substr(0, head.size() - 1));
        if (ins < 0) return fail("unknown instrument '" + head.substr(0, head.size() - 1) + "'");
        Track& track = trackFor(ins);
        for (size_t i = 1; i < words.size() && result_.ok(); ++i)
            cell(track, words[i]);
    }

    // The returned reference lasts until another track is added, as that may move the vector's
    // contents. patternLine uses it for one line and asks again for the next.
    Track& trackFor(int instrument) {
        for (Track& t : current_->tracks)
            if (t.instrument == instrument) return t;
        current_->tracks.push_back(Track{instrument, {}});
        return current_->tracks.back();
    }

    void cell(Track& track, const std::string& token) {
        // Bar lines are there for the reader of the score and take up no step.
        if (token == "|") return;
        if (token == ".") return track.cells.push_back(Cell{Cell::Rest, {}});
        if (token == "-") return track.cells.push_back(Cell{Cell::Tie, {}});
        Cell c{Cell::Notes, {}};
        size_t start = 0;
        // Splits a chord at its plus signs: in "C4+E4" the first part ends at index 2 and the next
        // starts at 3. Letting start equal the size makes a trailing plus yield an empty part,
        // which hit() then rejects as a bad note.
        while (start <= token.size() && result_.ok()) {
            size_t plus = token.find('+', start);
            std::string part =
                token.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            c.hits.push_back(hit(part, track.instrument));
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        track.cells.push_back(c);
    }

    // A last "!" or "?" sets the velocity and is stripped before the pitch is read, so "C4?" is C4
    // at 0.5. "x" takes the instrument's base note with that velocity, while "X" is at full
    // velocity whatever the suffix. After a bad note, 60 merely fills the return value; the error
    // is already recorded.
    Hit hit(std::string part, int instrument) {
        float velocity = 0.8f;
        if (!part.empty() && part.back() == '!')
            velocity = 1.0f, part.pop_back();
        else if (!part.empty() && part.back() == '?')
            velocity = 0.5f, part.pop_back();
        if (part == "x") return {result_.score.instruments[instrument].baseNote, velocity};
        if (part == "X") return {result_.score.instruments[instrument].baseNote, 1.0f};
        auto midi = parseNoteName(part);
        if (!midi) fail("bad note '" + part + "'");
        return {midi.value_or(60), velocity};
    }

    void endPattern() {
        // Lengths can be compared only now, because further lines may extend a track until "end".
        // A mismatch is therefore reported at the line of the "end".
        for (const Track& t : current_->tracks)
            if (t.cells.size() != current_->length())
                return fail("pattern '" + currentName_ + "': track '" +
                            result_.score.instruments[t.instrument].name + "' has " +
                            std::to_string(t.cells.size()) + " steps, the first track " +
                            std::to_string(current_->length()));
        if (current_->length() == 0) return fail("pattern '" + currentName_ + "' is empty");
        patterns_[currentName_] = std::move(*current_);
        // Leaves pattern mode, so that the next line is read as a command again.
        current_.reset();
    }

    // Layers the named patterns on top of each other and plays them one or more times. The
    // pointers into patterns_ stay valid, since map nodes don't move and nothing is inserted here.
    void play(const std::vector<std::string>& words) {
        int repeats = 1;
        std::vector<const Pattern*> layers;
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& w = words[i];
            // A word such as "x3" counts as a repeat only if the rest is a number, so a pattern
            // called "xylo" is still found by name. A pattern named "x3" couldn't be played.
            if (w.size() > 1 && w[0] == 'x' && parseRepeat(w.substr(1), repeats)) continue;
            auto it = patterns_.find(w);
            if (it == patterns_.end()) return fail("unknown pattern '" + w + "'");
            if (!layers.empty() && it->second.length() != layers.front()->length())
                return fail("pattern '" + w + "' is " + std::to_string(it->second.length()) +
                            " steps long, the others " + std::to_string(layers.front()->length()));
            layers.push_back(&it->second);
        }
        if (layers.empty()) return fail("'play' needs at least one pattern");
        // The layers of one pass share an offset, and the total moves on after them. Eight steps
        // played three times start at 0, 8 and 16 and leave the total at 24.
        for (int r = 0; r < repeats; ++r) {
            for (const Pattern* p : layers)
                emit(*p, result_.score.totalSteps);
            result_.score.totalSteps += static_cast<long>(layers.front()->length());
        }
    }

    bool parseRepeat(const std::string& digits, int& repeats) {
        double n = 0;
        if (!parseNumber(digits, n)) return false;
        if (n < 1 || n > 256) fail("repeat count must be 1 to 256");
        repeats = static_cast<int>(n);
        return true;
    }

    void emit(const Pattern& p, long offset) {
        for (const Track& t : p.tracks) {
            // Events from firstActive up to activeEnd are the notes a tie would lengthen. New
            // notes replace the range and a rest empties it, so a tie after a rest, or at the
            // start of a track, changes nothing. "C4 - - ." gives one event of three steps. The
            // range starts afresh for each track, so a tie can't reach back into the previous
            // pattern or repeat.
            size_t firstActive = result_.score.events.size(), activeEnd = firstActive;
            for (size_t s = 0; s < t.cells.size(); ++s) {
                const Cell& c = t.cells[s];
                auto& events = result_.score.events;
                if (c.kind == Cell::Tie) {
                    for (size_t e = firstActive; e < activeEnd; ++e)
                        ++events[e].lengthSteps;
                    continue;
                }
                firstActive = activeEnd = events.size();
                if (c.kind == Cell::Rest) continue;
                for (const Hit& h : c.hits)
                    events.push_back(
                        NoteEvent{offset + static_cast<long>(s), 1, h.midi, h.velocity, t.instrument});
                activeEnd = events.size();
            }
        }
    }

    ParseResult result_;
    std::map<std::string, Pattern> patterns_;
    std::optional<Pattern> current_;
    std::string currentName_;
    int line_ = 0;
};

} // namespace

// Adds the letter's distance from C, the accidental and twelve per octave. "Cb4" gives 12 * 5 + 0
// - 1 = 59, the same as B3: the octave belongs to the letter, not to the resulting pitch.
std::optional<int> parseNoteName(std::string_view token) {
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return std::nullopt;
    int note = semitones[token[0] - 'A'];
    size_t i = 1;
    if (token[i] == '#')
        ++note, ++i;
    else if (token[i] == 'b')
        --note, ++i;
    // The octave digit must be the last character. The length is tested first, so a token that
    // ends after its accidental is rejected without reading past its end.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return std::nullopt;
    return 12 * (token[i] - '0' + 1) + note;
}

ParseResult parseScore(std::string_view text) {
    return Parser{}.run(text);
}

} // namespace synth
