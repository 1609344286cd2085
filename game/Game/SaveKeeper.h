#pragma once
// The game's side of keeping progress on the device: the local store (written off the frame
// by its writer thread), what goes into the store beside the document (the total played time,
// whether the record has seen the cloud copy), and a save the disk refused: kept, retried
// every few seconds of real time, and told to the player once. The game manager saves and
// loads through it.
#include <filesystem>
#include <memory>
#include <string>

#include "Game/SaveRecord.h"
#include "Game/SaveStore.h"
#include "engine/datetime/TimeSpan.h"
#include "engine/routines/Routine.h"

class SaveKeeper {
  public:
    SaveKeeper();
    ~SaveKeeper();
    SaveKeeper(const SaveKeeper&) = delete;
    SaveKeeper& operator=(const SaveKeeper&) = delete;

    // Opens the store in the data folder, writing behind from here on.
    bool Open(const std::filesystem::path& dataDir, std::string* error);
    SaveStore& Store() { return *_store; }

    // Hands the record's document to the store with the played time and the cloud flag.
    void Save(const SaveRecord::DATA& record);
    // The local record to play with (with the store's fallbacks); takes its played time and
    // whether it has seen the cloud (a first-run record has not).
    SaveStore::Loaded Load();

    // Why the last save did not reach the disk; empty once a save has landed.
    const std::string& Failure() const { return _failure; }
    // Waits at most `seconds` for every save to be on disk, trying a refused one again.
    bool Retry(double seconds);

    bool CloudUnseen() const { return _cloudUnseen; }
    void SetCloudUnseen(bool unseen) { _cloudUnseen = unseen; }
    // What was stored plus the unscaled time since.
    engine::TimeSpan PlayedTime() const;
    // The longer of the two from here on: played time only grows.
    void TakePlayedTime(engine::TimeSpan other);

  private:
    void Written(bool ok, const std::string& error);
    void Failed(const std::string& error);
    engine::Routine CorRetry();

    std::unique_ptr<SaveStore> _store;
    std::string _failure;
    engine::RoutineHandle _retry;
    bool _cloudUnseen = false;
    engine::TimeSpan _playedBase;
    double _playedSince = 0; // unscaled time when _playedBase was taken
};
