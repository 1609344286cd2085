/*
 * Brackets a run of the game: the art is loaded before the scene, the title is polled between
 * frames, and everything is released at the end.
 */
#include "Cli/GameSession.h"

#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/time/Engine.h"

namespace Cli {

void releaseGame(bool windowed) {
    engine::Engine::reset();
    // The renderer, atlases and fonts go while the window's platform is still installed; the
    // platform itself goes last.
    if (windowed) {
        engine::Renderer::reset();
        engine::Atlases::clear();
        engine::Fonts::clear();
        engine::Texture::setBackgroundDecode(false);
        engine::Platform::install(nullptr);
    }
    engine::AudioDevice::close();
    GameServicesManager::ResetConfiguration();
    Tables::TableMan::In().Reset();
}

bool loadWindowedArt(bool title, std::string* error) {
    engine::Texture::setBackgroundDecode(true);
    // A failure here leaves background decoding on; releaseGame(true) turns it off again.
    if (!engine::Atlases::loadAll(error)) return false;
    if (title) engine::Atlases::prefetch({"Title", "9Slice", "Transition"});
    return engine::Fonts::loadDefaults(error);
}

bool titleReady() {
    GameManager* gm = GameManager::instance;
    // Without a game manager or a title this yields null, so polling early just gives false.
    CanvasTitle* title = gm ? gm->_canvasTitle.get() : nullptr;
    return title && title->IsReady();
}

} // namespace Cli
