#include "Game/SaveKeeper.h"

#include "Game/SaveDocument.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasPopup.h"
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"

namespace {
constexpr float kRetrySeconds = 5;
constexpr std::int32_t kLangSaveFailed = LangId::SAVE_FAILED;
constexpr std::int32_t kLangOk = LangId::OK;
} // namespace

SaveKeeper::SaveKeeper() : _store(std::make_unique<SaveStore>()) {}

// The retry routine works on this object: it ends with it.
SaveKeeper::~SaveKeeper() {
    if (engine::Routines::isRunning(_retry)) engine::Routines::stop(_retry);
}

bool SaveKeeper::Open(const std::filesystem::path& dataDir, std::string* error) {
    return _store->Open(dataDir, error) &&
           _store->WriteBehind([this](bool ok, const std::string& why) { Written(ok, why); }, error);
}

void SaveKeeper::Save(const SaveRecord::DATA& record) {
    if (!_store->IsOpen()) {
        engine::Log::error("SaveData: the local storage is not open");
        return;
    }
    _store->SetPlayedTime(PlayedTime());
    _store->SetCloudUnseen(_cloudUnseen);
    std::string error;
    if (!_store->Save(SaveDocument::Write(record), engine::DateTime::utcNow(), &error)) Failed(error);
}

SaveStore::Loaded SaveKeeper::Load() {
    SaveStore::Loaded loaded = _store->Load();
    _cloudUnseen = loaded.cloudUnseen || loaded.source == SaveStore::Source::FirstRun;
    TakePlayedTime(loaded.playedTime);
    return loaded;
}

engine::TimeSpan SaveKeeper::PlayedTime() const {
    double seconds = engine::Time::unscaledTimeAsDouble() - _playedSince;
    return _playedBase + engine::TimeSpan::fromSeconds(seconds > 0 ? seconds : 0);
}

void SaveKeeper::TakePlayedTime(engine::TimeSpan other) {
    engine::TimeSpan now = PlayedTime();
    _playedBase = other > now ? other : now;
    _playedSince = engine::Time::unscaledTimeAsDouble();
}

// The writer's answer, on the main thread.
void SaveKeeper::Written(bool ok, const std::string& error) {
    if (!ok) return Failed(error);
    if (_failure.empty()) return;
    engine::Log::warning("SaveData: the save that was waiting has landed");
    _failure.clear();
}

// The record stays as it is in memory and the writer keeps the unwritten batch: a retry (or
// the next save) writes it. The player hears of it once per run of failures.
void SaveKeeper::Failed(const std::string& error) {
    engine::Log::error("SaveData: the save stays pending: " + error);
    bool first = _failure.empty();
    _failure = error.empty() ? std::string("the storage refused the save") : error;
    // The hero's death stops every routine: start the retry again when it is gone.
    if (!engine::Routines::isRunning(_retry)) _retry = engine::Routines::start(CorRetry());
    if (!first) return;
    CanvasPopup* popup = CanvasPopup::Get();
    if (popup && Tables::Lang::isLoaded())
        popup->OpenMessageBox("", Tables::Lang::Get(kLangSaveFailed), "", Tables::Lang::Get(kLangOk), nullptr,
                              nullptr, nullptr, true);
}

bool SaveKeeper::Retry(double seconds) {
    if (!_store->IsOpen()) return _failure.empty();
    std::string error;
    if (!_store->Sync(seconds, &error)) {
        _failure = error.empty() ? std::string("the storage refused the save") : error;
        return false;
    }
    if (!_failure.empty()) engine::Log::warning("SaveData: the save that was waiting has landed");
    _failure.clear();
    return true;
}

// Real time, so a frozen game (a result popup) still retries. The writer answers on the
// main thread, which clears the failure once the save has landed.
engine::Routine SaveKeeper::CorRetry() {
    while (!_failure.empty()) {
        co_await engine::WaitForSecondsRealtime(kRetrySeconds);
        _store->Storage().retryWrites();
    }
}
