/*
 * Limits how closely one sound may repeat and overlap, by remembering end times instead of asking
 * the mixer.
 */
#include "engine/audio/VoiceLimit.h"

#include <algorithm>

namespace engine {

VoiceLimit::VoiceLimit(int maxVoices, double cooldown)
    : _maxVoices(std::clamp(maxVoices, 1, kMostVoices)), _cooldown(std::max(0.0, cooldown)) {
    clear();
}

void VoiceLimit::clear() {
    _ends.fill(-1e9);
    _lastStart = -1e9;
    _lastSlot = -1;
}

// With two voices, no cooldown and a one-second sound, starts at 0 and 0.2 are admitted, 0.5 is
// refused, and 1.0 reuses the first slot.
bool VoiceLimit::admit(double now, double seconds) {
    if (now - _lastStart < _cooldown) return false;
    for (int i = 0; i < _maxVoices; ++i) {
        if (_ends[i] > now) continue;
        _lastSlot = i;
        _lastSlotEnd = _ends[i];
        _previousStart = _lastStart;
        _ends[i] = now + seconds;
        _lastStart = now;
        return true;
    }
    return false;
}

// Only the latest admit can be undone, and only once.
void VoiceLimit::undoAdmit() {
    if (_lastSlot < 0) return;
    _ends[_lastSlot] = _lastSlotEnd;
    _lastStart = _previousStart;
    _lastSlot = -1;
}

int VoiceLimit::voices(double now) const {
    int n = 0;
    for (int i = 0; i < _maxVoices; ++i)
        n += _ends[i] > now ? 1 : 0;
    return n;
}

} // namespace engine
