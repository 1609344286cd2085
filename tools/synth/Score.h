// The score format the music synthesiser reads: instruments, patterns of step-grid tracks and
// a song that lays patterns end to end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Kick };

struct Instrument {
    std::string name;
    Wave wave = Wave::Square;
    double attack = 0.005; // seconds
    double decay = 0.1;    // seconds
    double sustain = 0.7;  // level 0..1
    double release = 0.08; // seconds
    double volume = 0.3;
    double pan = 0.0;        // -1 left .. 1 right
    double cutoff = 18000.0; // low-pass, Hz
    double highpass = 0.0;   // Hz, 0 = off
    double duty = 0.5;       // square pulse width
    double vibrato = 0.0;    // depth in semitones
    double vibratoRate = 5.5;
    double detune = 0.0;    // cents of a second, detuned oscillator; 0 = single oscillator
    double pitchDrop = 0.0; // start this many octaves above the note (below when negative)
    double dropRate = 30.0; // how fast the pitch settles onto the note, 1/seconds
    double echo = 0.0;      // send to the shared echo
    int baseNote = 60;      // the pitch of a plain drum hit "x"
};

struct NoteEvent {
    long step = 0;
    int lengthSteps = 1;
    int midi = 60;
    float velocity = 0.85f;
    int instrument = 0;
};

struct Score {
    double tempo = 120.0;
    int stepsPerBeat = 4;
    double echoTime = 0.0; // seconds; 0 = no echo
    double echoFeedback = 0.3;
    // A sound effect: played once, its release and echo tails kept, instead of a seamless loop.
    bool oneShot = false;
    double peak = 0.89; // the rendered peak, full scale 1
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> events;
    long totalSteps = 0;

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    double lengthSeconds() const { return totalSteps * stepSeconds(); }
};

struct ParseResult {
    Score score;
    std::string error; // empty on success; "line N: ..." otherwise
    bool ok() const { return error.empty(); }
};

// "A4" -> 69, "C#4" / "Db4" -> 61; nothing for anything else.
std::optional<int> parseNoteName(std::string_view token);

ParseResult parseScore(std::string_view text);

} // namespace synth
