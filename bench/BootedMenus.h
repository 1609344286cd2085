#pragma once
// The game booted headless to its menus on the shipped assets and tables, for the benchmarks
// of the menu screens: a fresh engine, the scene "Survival" loaded, frames run until the title
// waits for a tap. With a data folder the record goes through a real store there.
#include <filesystem>
#include <string>

#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"

class BootedMenus {
  public:
    // `storeName`: a data folder of that name under the temporary folder; empty: no store.
    explicit BootedMenus(std::string storeName = {}) {
        if (!storeName.empty()) {
            _dir = std::filesystem::temp_directory_path() / storeName;
            std::filesystem::remove_all(_dir);
        }
        engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        Tables::TableMan::In().SetSourceDir(std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
        engine::AudioDevice::disable();
        engine::Engine::reset();
        engine::installStandardSystems();
        SurvivalScene::registerScene();
    }
    ~BootedMenus() {
        engine::Engine::reset();
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
        Tables::TableMan::In().Reset();
    }
    BootedMenus(const BootedMenus&) = delete;
    BootedMenus& operator=(const BootedMenus&) = delete;

    // True once the menus are up.
    bool boot() {
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        GameManager* gm = GameManager::instance;
        if (!gm || (!_dir.empty() && !gm->OpenStorage(_dir))) return false;
        for (int i = 0; i < 120 && !(gm->_canvasTitle && gm->_canvasTitle->IsReady()); ++i)
            engine::Engine::stepFrame(1.0f / 60.0f);
        return UIManager::instance != nullptr;
    }

  private:
    engine::LogCapture _quiet;
    std::filesystem::path _dir;
};
