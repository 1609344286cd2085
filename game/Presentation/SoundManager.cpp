#include "Presentation/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

void SoundManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    _audioSource = getComponent<engine::AudioSource>();
    if (!_audioSource) _audioSource = gameObject()->addComponent<engine::AudioSource>();
    loadClips();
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

void SoundManager::PlayBackGroundMusic() {
    bool muted = isMute && isMute();
    engine::AudioSource* source = _audioSource.get();
    if (!muted && source && !source->isPlaying()) PlayBGM("BGM");
}

void SoundManager::PlayBGM(std::string_view name) {
    engine::AudioSource* source = _audioSource.get();
    auto it = resources.find(name);
    if (!source || it == resources.end()) {
        engine::Log::error("No sound clip \"" + std::string(name) + "\" under Sound");
        return;
    }
    source->loop = true;
    source->clip = it->second;
    source->Play();
}

void SoundManager::Mute(bool isMuteNow) {
    if (isMuteNow) {
        if (engine::AudioSource* source = _audioSource.get()) source->Stop();
    } else {
        PlayBGM("BGM");
    }
}
