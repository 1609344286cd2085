#pragma once
// The save record's local storage, built so that progress is never lost:
//
// - "DATA" holds the current document, "DATA.savedAt" when it was stored (UTC). Every save
//   first keeps the last good document under "DATA.prev" (and its time under
//   "DATA.prev.savedAt"); the keys of one save are written in one transaction.
// - A stored text that does not read as a document is moved to "DATA.broken.<UTC time>"
//   ("DATA.prev.broken.<UTC time>" for the previous copy) before anything can overwrite it.
// - Loading takes "DATA"; when it is missing or unreadable, "DATA.prev"; only when neither
//   reads, a first-run record. What it did is logged.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/SaveRecord.h"
#include "engine/datetime/DateTime.h"
#include "engine/datetime/TimeSpan.h"
#include "engine/storage/KeyValueStore.h"

class SaveStore {
  public:
    static constexpr const char* KEY = "DATA";
    static constexpr const char* KEY_SAVED_AT = "DATA.savedAt";
    static constexpr const char* KEY_PREV = "DATA.prev";
    static constexpr const char* KEY_PREV_SAVED_AT = "DATA.prev.savedAt";
    static constexpr const char* KEY_BROKEN = "DATA.broken.";
    static constexpr const char* KEY_PREV_BROKEN = "DATA.prev.broken.";
    static constexpr const char* KEY_BACKUP = "DATA.backup.";
    // Set while the record in play was made on this device without having seen the cloud
    // copy (a first run whose cloud read failed): it must not replace the cloud copy.
    static constexpr const char* KEY_CLOUD_UNSEEN = "DATA.cloudUnseen";
    // The player's total played time over every device, in 100 ns ticks.
    static constexpr const char* KEY_PLAYED_TIME = "DATA.playedTime";

    enum class Source { Current, Previous, FirstRun };

    struct Loaded {
        SaveRecord::DATA data;
        Source source = Source::FirstRun;
        // When the copy that was read was stored; none for a first run or an older store.
        std::optional<engine::DateTime> savedAt;
        // One line per unreadable copy: the key and what is wrong with it.
        std::vector<std::string> problems;
        // Where the unreadable copies were moved (nothing when only inspecting).
        std::vector<std::string> keptAside;
        bool cloudUnseen = false;
        engine::TimeSpan playedTime;
        // The stored text of the copy that was read; empty for a first run.
        std::string text;
    };

    // How many import backups ("DATA.backup.<UTC time>") are kept; the oldest go first.
    static constexpr std::size_t KEPT_BACKUPS = 5;

    // Opens a copy of the store made in a scratch folder, so that looking at a store needs no
    // write access to its folder and changes nothing in it (SQLite would, even to read a WAL).
    // False with the reason when the folder or its store cannot be read.
    bool OpenCopy(const std::filesystem::path& dataDir, std::string* error);

    bool Open(const std::filesystem::path& dataDir, std::string* error = nullptr);
    void Close();
    ~SaveStore();
    bool IsOpen() const { return _kv.isOpen(); }
    engine::KeyValueStore& Storage() { return _kv; }
    bool Flush(std::string* error = nullptr) { return _kv.flush(error); }
    // The game's store writes on its own thread (see KeyValueStore::setWriteBehind); Save
    // then returns at once and `written` tells of each transaction on the main thread.
    bool WriteBehind(std::function<void(bool ok, const std::string& error)> written, std::string* error = nullptr) {
        return _kv.setWriteBehind(std::move(written), error);
    }
    // Waits at most `seconds` until every save is on disk (trying a failed one again).
    bool Sync(double seconds, std::string* error = nullptr) { return _kv.sync(seconds, error); }

    // The record to play with, moving unreadable copies aside first; logs what it did.
    Loaded Load();
    // The same choice without writing or logging anything.
    Loaded Inspect() const;

    // Stores the document as the current one (see above). False when the transaction failed;
    // the writes then stay pending for the next flush.
    bool Save(std::string_view text, engine::DateTime savedAtUtc, std::string* error = nullptr);
    // Replaces the current document by another one that has been checked to read, keeping
    // the replaced text under "DATA.backup.<UTC time>" (its key in *backupKey).
    bool Replace(std::string_view text, engine::DateTime savedAtUtc, std::string* backupKey,
                 std::string* error);

    // Kept with the next save (or flush).
    void SetCloudUnseen(bool unseen);
    void SetPlayedTime(engine::TimeSpan played);

    std::optional<std::string> CurrentText() const;
    // When the current document was stored.
    std::optional<engine::DateTime> SavedAt() const;

  private:
    Loaded Choose(bool keepAside);
    std::string FreeKey(const std::string& prefix) const;
    void MoveAside(const char* key, const char* savedAtKey, const char* prefix, const std::string& text,
                   Loaded& loaded);
    void LearnWhatIsStored();

    engine::KeyValueStore _kv;
    std::filesystem::path _scratch; // the folder of a copy opened by OpenCopy
    // The last document known to read, and when it was stored; known once loaded or saved.
    std::string _lastGood;
    std::string _lastGoodSavedAt;
    bool _lastGoodKnown = false;
};
