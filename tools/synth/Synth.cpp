/*
 * Renders note events to stereo samples. Each note is synthesised on its own, through oscillator,
 * filters and envelope, and added into a shared mix along with its part of the echo send. When the
 * notes are in, the echo is computed from the send and added, and the result is scaled to the
 * wanted peak. A loop is rendered twice over and keeps the second half; a one-shot gets room for
 * its tails and a short fade at the end.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Note 69 is 440 Hz and twelve semitones double the frequency, so 81 gives 880.
double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Band-limiting correction for the steps of the square and saw waves, so high notes stay clean.
double polyBlep(double t, double dt) {
    // Just after a wrap the correction rises from -1 to 0, and just before one it rises from 0 to
    // 1. One sample's phase step on each side is affected. At t = 0 a square's 1 becomes 0, the
    // middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Keeps a running phase in [0, 1), so a change of frequency between samples bends the wave without
// a jump.
class Oscillator {
  public:
    double next(Wave wave, double hz, double sampleRate, double duty) {
        double dt = hz / sampleRate;
        double t = phase_;
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        switch (wave) {
        case Wave::Sine:
        case Wave::Kick:
            return std::sin(2.0 * kPi * t);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::fabs(t - 0.5);
        case Wave::Saw:
            return 2.0 * t - 1.0 - polyBlep(t, dt);
        case Wave::Square: {
            double v = t < duty ? 1.0 : -1.0;
            v += polyBlep(t, dt);
            // The square also falls at the duty point. Shifting the phase puts that edge at 0 so
            // the same correction fits, and adding 1 keeps the value in range: with duty 0.5, t =
            // 0.25 becomes 0.75 and t = 0.6 becomes 0.1.
            double shifted = t - duty + (t < duty ? 1.0 : 0.0);
            return v - polyBlep(shifted, dt);
        }
        case Wave::Noise:
            return noise();
        }
        return 0.0;
    }
    // Setting the lowest bit keeps the state from being zero, where the xorshift would stay
    // forever.
    void seed(uint32_t s) { noise_ = s | 1u; }

  private:
    double noise() {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return static_cast<double>(noise_) / 2147483648.0 - 1.0;
    }
    double phase_ = 0.0;
    uint32_t noise_ = 2463534242u;
};

// Rises to 1, decays to the sustain level, then falls in a straight line from the level reached at
// release. A note let go halfway through its attack fades from 0.5 instead of jumping to the
// sustain. The tiny minimums avoid dividing by zero when a stage has no length.
double envelope(const Instrument& ins, double t, double held) {
    auto level = [&](double x) {
        if (x < ins.attack) return x / std::max(ins.attack, 1e-6);
        x -= ins.attack;
        if (x < ins.decay) return 1.0 - (1.0 - ins.sustain) * (x / std::max(ins.decay, 1e-6));
        return ins.sustain;
    };
    if (t < held) return level(t);
    double r = (t - held) / std::max(ins.release, 1e-6);
    return r >= 1.0 ? 0.0 : level(held) * (1.0 - r);
}

double onePoleCoefficient(double hz, double sampleRate) {
    // The cutoff is capped below half the sample rate: at 8000 Hz, a setting of 18000 acts as
    // 3600.
    return 1.0 - std::exp(-2.0 * kPi * std::min(hz, sampleRate * 0.45) / sampleRate);
}

constexpr size_t kControlSamples = 16;

double pitchAt(const Instrument& ins, double baseHz, double t) {
    double hz = baseHz;
    // The offset in octaves shrinks exponentially. With a drop of 1 and a rate of 30, the pitch
    // starts at double and is about 1.29 times the note after 1/30 s.
    if (ins.pitchDrop != 0) hz *= std::exp2(ins.pitchDrop * std::exp(-t * ins.dropRate));
    // Vibrato fades in so short notes stay in tune.
    if (ins.vibrato > 0)
        hz *=
            std::exp2(ins.vibrato / 12.0 * std::min(1.0, t * 4.0) * std::sin(2 * kPi * ins.vibratoRate * t));
    return hz;
}

struct Mix {
    std::vector<float> left, right, echoSend;
};

void renderNote(const Score& score, const NoteEvent& ev, long stepOffset, double sampleRate, Mix& mix) {
    const Instrument& ins = score.instruments[ev.instrument];
    const double step = score.stepSeconds();
    const double held = ev.lengthSteps * step;
    // Each start is computed from the absolute step, so rounding errors don't add up over a long
    // song.
    const size_t start = static_cast<size_t>(std::llround((ev.step + stepOffset) * step * sampleRate));
    const size_t count = static_cast<size_t>((held + ins.release) * sampleRate) + 1;
    // Equal-power panning: the centre gives both sides 0.707, and -1 gives the left 1 and the
    // right 0.
    const double gainL = ins.volume * ev.velocity * std::sqrt(0.5 * (1.0 - ins.pan));
    const double gainR = ins.volume * ev.velocity * std::sqrt(0.5 * (1.0 + ins.pan));
    const double lp = onePoleCoefficient(ins.cutoff, sampleRate);
    const double hp = ins.highpass > 0 ? onePoleCoefficient(ins.highpass, sampleRate) : 0.0;
    const double baseHz = midiToHz(ev.midi);
    Oscillator a, b;
    // Seeding from the start position gives noise notes at different times different sequences,
    // yet makes repeated renders identical. The second oscillator has its own formula so that
    // detuned noise isn't the same signal twice.
    a.seed(static_cast<uint32_t>(start * 2654435761u + 1));
    b.seed(static_cast<uint32_t>(start * 40503u + 7));
    const double detuneRatio = std::pow(2.0, ins.detune / 1200.0);
    double lp1 = 0, lp2 = 0, hpState = 0, hz = baseHz;
    // Notes that run past the end of the mix are cut there.
    for (size_t i = 0; i < count && start + i < mix.left.size(); ++i) {
        const double t = i / sampleRate;
        // Pitch moves slowly: recomputing it every few samples is inaudible and much cheaper.
        if (i % kControlSamples == 0) hz = pitchAt(ins, baseHz, t);
        double v = a.next(ins.wave, hz, sampleRate, ins.duty);
        if (ins.detune != 0) v = 0.5 * (v + b.next(ins.wave, hz * detuneRatio, sampleRate, ins.duty));
        // Two one-pole low-passes in series give a steeper slope than one. The high-pass below
        // subtracts a low-passed copy of the signal.
        lp1 += lp * (v - lp1);
        lp2 += lp * (lp1 - lp2);
        v = lp2;
        if (hp > 0) {
            hpState += hp * (v - hpState);
            v -= hpState;
        }
        v *= envelope(ins, t, held);
        mix.left[start + i] += static_cast<float>(v * gainL);
        mix.right[start + i] += static_cast<float>(v * gainR);
        mix.echoSend[start + i] += static_cast<float>(v * (gainL + gainR) * 0.5 * ins.echo);
    }
}

// A ping-pong echo: each repeat alternates sides.
void applyEcho(const Score& score, double sampleRate, Mix& mix) {
    if (score.echoTime <= 0) return;
    // At least one sample, as the loop below reads values that must already be computed.
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(score.echoTime * sampleRate));
    std::vector<float> l(mix.left.size(), 0.f), r(mix.left.size(), 0.f);
    const float fb = static_cast<float>(score.echoFeedback);
    for (size_t i = delay; i < l.size(); ++i) {
        // The send enters on the left only and the sides then feed each other. With feedback 0.3,
        // an impulse of 1 returns as 1 on the left, 0.3 on the right and 0.09 on the left, one
        // delay apart.
        l[i] = mix.echoSend[i - delay] + fb * r[i - delay];
        r[i] = fb * l[i - delay];
    }
    for (size_t i = 0; i < l.size(); ++i) {
        mix.left[i] += l[i];
        mix.right[i] += r[i];
    }
}

void normalise(StereoBuffer& out, float peak) {
    float top = 0;
    for (size_t i = 0; i < out.frames(); ++i)
        top = std::max({top, std::fabs(out.left[i]), std::fabs(out.right[i])});
    // Silence has no peak to scale, and dividing by it would fill the buffer with invalid numbers.
    if (top <= 0) return;
    const float gain = peak / top;
    for (size_t i = 0; i < out.frames(); ++i)
        out.left[i] *= gain, out.right[i] *= gain;
}

size_t tailFrames(const Score& score, int sampleRate) {
    double release = 0;
    for (const Instrument& ins : score.instruments)
        release = std::max(release, ins.release);
    double echo = 0;
    // For feedback 0.3 the logarithms give 3.83; adding 1 and rounding up makes 5 delays.
    if (score.echoTime > 0 && score.echoFeedback > 0) // repeats until they fall below -40 dB
        echo = score.echoTime * std::ceil(std::log(0.01) / std::log(score.echoFeedback) + 1);
    return static_cast<size_t>((release + echo) * sampleRate) + 1;
}

// Fades the last few milliseconds so a cut tail never clicks.
void fadeOut(StereoBuffer& out) {
    // A 200th of a second is 40 frames at 8000 Hz. Counting back from the end, the last frame gets
    // gain 0.
    const size_t n = std::min<size_t>(out.frames(), static_cast<size_t>(out.sampleRate / 200));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        out.left[out.frames() - 1 - i] *= g;
        out.right[out.frames() - 1 - i] *= g;
    }
}

} // namespace

StereoBuffer renderOnce(const Score& score, int sampleRate, float peak) {
    const size_t frames = loopFrames(score, sampleRate) + tailFrames(score, sampleRate);
    Mix mix;
    mix.left.assign(frames, 0.f);
    mix.right.assign(frames, 0.f);
    mix.echoSend.assign(frames, 0.f);
    for (const NoteEvent& ev : score.events)
        renderNote(score, ev, 0, sampleRate, mix);
    applyEcho(score, sampleRate, mix);
    StereoBuffer out;
    out.sampleRate = sampleRate;
    out.left = std::move(mix.left);
    out.right = std::move(mix.right);
    // Scaling comes first because the fade can only lower samples, so the peak can't be exceeded
    // afterwards.
    normalise(out, peak);
    fadeOut(out);
    return out;
}

size_t loopFrames(const Score& score, int sampleRate) {
    return static_cast<size_t>(std::llround(score.lengthSeconds() * sampleRate));
}

StereoBuffer renderLoop(const Score& score, int sampleRate, float peak) {
    const size_t loop = loopFrames(score, sampleRate);
    Mix mix;
    mix.left.assign(2 * loop, 0.f);
    mix.right.assign(2 * loop, 0.f);
    mix.echoSend.assign(2 * loop, 0.f);
    for (long pass = 0; pass < 2; ++pass)
        for (const NoteEvent& ev : score.events)
            renderNote(score, ev, pass * score.totalSteps, sampleRate, mix);
    // The echo runs over both passes before the cut, so repeats begun in the first carry into the
    // half that is kept.
    applyEcho(score, sampleRate, mix);
    StereoBuffer out;
    out.sampleRate = sampleRate;
    out.left.assign(mix.left.begin() + static_cast<long>(loop), mix.left.end());
    out.right.assign(mix.right.begin() + static_cast<long>(loop), mix.right.end());
    // Measured after the cut, so a louder moment in the dropped half doesn't hold down the level.
    normalise(out, peak);
    return out;
}

} // namespace synth
