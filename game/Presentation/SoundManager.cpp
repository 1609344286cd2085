#include "Presentation/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

void SoundManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    _audioSource = getComponent<engine::AudioSource>();
    if (!_audioSource) _audioSource = gameObject()->addComponent<engine::AudioSource>();
    _effects = getComponent<engine::EffectPlayer>();
    if (!_effects) _effects = gameObject()->addComponent<engine::EffectPlayer>();
    loadClips();
    loadEffects();
    engine::GameObject::dontDestroyOnLoad(gameObject());
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundManager::loadClips() {
    for (const std::string& name : engine::Resources::list("Sound")) {
        if (resources.count(name)) continue; // BGM.ogg and BGM.wav: the first one is the clip
        std::string error;
        auto clip = engine::AudioClip::load(engine::Resources::resolve("Sound/" + name), &error);
        if (clip)
            resources.emplace(name, std::move(clip));
        else
            engine::Log::error(error);
    }
}

namespace {

// The music sits under the effects, leaving room for them to add up without clipping.
constexpr float kMusicVolume = 0.6f;

// How often each effect may sound. The hits come by the hundred a second: few voices, a
// cool-down, and quiet, so they never drown the music nor add up past full scale.
engine::EffectPlayer::Settings SettingsFor(std::string_view name) {
    struct Row {
        const char* name;
        engine::EffectPlayer::Settings settings;
    };
    static const Row rows[] = {
        {"Shot", {2, 0.08, 0.25f}},      {"Hit", {3, 0.06, 0.35f}},       {"HitCritical", {2, 0.1, 0.4f}},
        {"EnemyDie", {3, 0.07, 0.35f}},  {"Gem", {2, 0.06, 0.3f}},        {"Gold", {2, 0.08, 0.4f}},
        {"Lightning", {2, 0.12, 0.45f}}, {"Chain", {2, 0.12, 0.4f}},      {"Pulse", {1, 0.3, 0.5f}},
        {"Meteor", {2, 0.2, 0.5f}},      {"Laser", {1, 0.25, 0.4f}},      {"Ice", {2, 0.15, 0.4f}},
        {"Spear", {2, 0.1, 0.35f}},      {"Tornado", {1, 0.4, 0.45f}},    {"Tap", {2, 0.04, 0.5f}},
        {"Close", {2, 0.04, 0.5f}},      {"BossWarning", {1, 1.0, 0.7f}}, {"BossDie", {1, 1.0, 0.7f}},
        {"Victory", {1, 1.0, 0.7f}},     {"Defeat", {1, 1.0, 0.7f}},      {"LevelUp", {1, 0.3, 0.55f}},
    };
    for (const Row& row : rows)
        if (name == row.name) return row.settings;
    return {1, 0.1, 0.5f}; // pickups of one kind, popups: one at a time
}

} // namespace

void SoundManager::loadEffects() {
    engine::EffectPlayer* effects = _effects.get();
    for (const std::string& name : engine::Resources::list("Sound/Sfx")) {
        if (effects->has(name)) continue;
        std::string error;
        auto effect = engine::SoundEffect::load(engine::Resources::resolve("Sound/Sfx/" + name), &error);
        if (effect)
            effects->add(name, std::move(effect), SettingsFor(name));
        else
            engine::Log::error(error);
    }
}

void SoundManager::PlaySfx(std::string_view name) {
    SoundManager* self = instance;
    engine::EffectPlayer* effects = self ? self->_effects.get() : nullptr;
    if (!effects || (isMute && isMute())) return;
    effects->play(name, engine::Time::unscaledTimeAsDouble());
}

// The menus' tune: left alone when it already plays (a scene reload does not interrupt it);
// coming back from a stage, the stage's tune fades into it.
void SoundManager::PlayBackGroundMusic() {
    PlayMusic("BGM");
}

void SoundManager::PlayBGM(std::string_view name) {
    engine::AudioSource* source = _audioSource.get();
    auto it = resources.find(name);
    if (!source || it == resources.end()) {
        engine::Log::error("No sound clip \"" + std::string(name) + "\" under Sound");
        return;
    }
    source->loop = true;
    source->volume = kMusicVolume;
    source->clip = it->second;
    source->Play();
}

void SoundManager::PlayMusic(std::string_view name, float fadeOut, float fadeIn) {
    engine::AudioSource* source = _audioSource.get();
    auto it = resources.find(name);
    if (!source || it == resources.end()) {
        engine::Log::error("No sound clip \"" + std::string(name) + "\" under Sound");
        return;
    }
    _music = std::string(name);
    if (isMute && isMute()) return;
    if (source->isPlaying() && (source->pending() ? source->pending() : source->clip) == it->second) return;
    source->loop = true;
    source->volume = kMusicVolume;
    source->FadeTo(it->second, fadeOut, fadeIn);
}

void SoundManager::Mute(bool isMuteNow) {
    if (engine::EffectPlayer* effects = _effects.get()) effects->setMuted(isMuteNow);
    if (isMuteNow) {
        if (engine::AudioSource* source = _audioSource.get()) source->Stop();
    } else {
        PlayBGM(_music);
    }
}
