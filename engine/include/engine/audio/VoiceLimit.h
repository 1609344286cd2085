#pragma once
// How often one sound effect may sound: at most `maxVoices` copies at once, and none started
// within `cooldown` seconds of the last. Five hundred hits a second then make a few clean hits
// rather than a wall of noise, and never more copies than the mixer can sum without clipping.
#include <array>

namespace engine {

class VoiceLimit {
  public:
    static constexpr int kMostVoices = 8;

    VoiceLimit(int maxVoices = 3, double cooldown = 0.05);

    // True (and the voice counted until now + seconds) when a copy may start at `now`.
    bool admit(double now, double seconds);
    // Takes back the last admitted copy (the mixer had no channel for it).
    void undoAdmit();
    // The copies still sounding at `now`.
    int voices(double now) const;
    void clear();

    int maxVoices() const { return _maxVoices; }
    double cooldown() const { return _cooldown; }

  private:
    int _maxVoices;
    double _cooldown;
    double _lastStart = -1e9;
    std::array<double, kMostVoices> _ends{}; // when each voice falls silent
    int _lastSlot = -1;
    double _lastSlotEnd = 0, _previousStart = 0;
};

} // namespace engine
