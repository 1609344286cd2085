/*
 * Keeps the save text and its previous copy in a key-value store and picks which one to play from.
 * Load and Inspect share one chooser, but only Load moves unreadable texts aside and remembers the
 * text it read. Save files that remembered text as the previous copy before writing the new one;
 * without an earlier Load, Save and Replace first check what is stored. Writes wait in the store
 * for a flush, so a move, a backup and a save can go out together.
 */
#include "Game/SaveStore.h"

#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "engine/log/Log.h"

namespace {

std::optional<engine::DateTime> timeOf(const engine::KeyValueStore& kv, const char* key) {
    auto text = kv.getString(key);
    if (!text) return std::nullopt;
    return engine::DateTime::parseIso(*text);
}

} // namespace

bool SaveStore::Open(const std::filesystem::path& dataDir, std::string* error) {
    // Forgets the text of a store opened earlier, so the first Save cannot file it as this store's
    // previous copy.
    _lastGoodKnown = false;
    _lastGood.clear();
    _lastGoodSavedAt.clear();
    return _kv.open(dataDir, error);
}

SaveStore::~SaveStore() {
    Close();
}

// The store is closed before its scratch folder is removed. After a plain Open `_scratch` is
// empty, so the player's own folder is never deleted here.
void SaveStore::Close() {
    _kv.close();
    if (_scratch.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(_scratch, ec);
    _scratch.clear();
}

bool SaveStore::OpenCopy(const std::filesystem::path& dataDir, std::string* error) {
    namespace fs = std::filesystem;
    Close();
    // mkdtemp replaces the six X characters in this buffer, so `pattern` holds the real folder
    // name afterwards.
    std::string pattern = (fs::temp_directory_path() / "arcanepaws-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        if (error) *error = "cannot make a scratch folder for reading the store: " + std::string(std::strerror(errno));
        return false;
    }
    _scratch = pattern;
    fs::path file = dataDir / engine::KeyValueStore::FileName;
    // The "-wal" file can hold committed transactions that are not yet in the main file, so both
    // are copied.
    for (const char* suffix : {"", "-wal"}) {
        fs::path from = file;
        from += suffix;
        std::error_code ec;
        // A file that is simply absent is skipped; a failed check leaves `ec` set and falls
        // through to the error below.
        if (!fs::exists(from, ec) && !ec) continue;
        fs::path to = _scratch / engine::KeyValueStore::FileName;
        to += suffix;
        if (!ec) fs::copy_file(from, to, ec);
        if (ec) {
            if (error) *error = "cannot read " + from.string() + ": " + ec.message();
            Close();
            return false;
        }
    }
    _lastGoodKnown = false;
    if (_kv.open(_scratch, error)) return true;
    Close();
    return false;
}

SaveStore::Loaded SaveStore::Load() {
    engine::Log::info("loadLocal");
    Loaded loaded = Choose(true);
    // Flushes only when something was moved, so the rescued text reaches the disk without waiting
    // for the next save.
    if (!loaded.keptAside.empty()) {
        std::string error;
        if (!_kv.flush(&error)) engine::Log::error("Could not keep the unreadable save aside: " + error);
    }
    if (loaded.source == Source::Previous)
        engine::Log::warning(
            "Restored the previous save" +
            (loaded.savedAt ? " stored at " + loaded.savedAt->toIsoString() : std::string()));
    if (loaded.source == Source::FirstRun && !loaded.problems.empty())
        engine::Log::warning("No readable save is left; starting with a new record");
    return loaded;
}

// The cast is sound because with `false` Choose only reads the store and leaves the members alone.
SaveStore::Loaded SaveStore::Inspect() const {
    return const_cast<SaveStore*>(this)->Choose(false);
}

SaveStore::Loaded SaveStore::Choose(bool keepAside) {
    Loaded loaded;
    loaded.cloudUnseen = _kv.hasKey(KEY_CLOUD_UNSEEN);
    if (auto ticks = _kv.getString(KEY_PLAYED_TIME)) {
        std::int64_t value = 0;
        // A value that does not parse, or is zero or negative, leaves the played time at its
        // default. As an example, "36000000000" ticks of 100 ns give one hour.
        auto r = std::from_chars(ticks->data(), ticks->data() + ticks->size(), value);
        if (r.ec == std::errc() && value > 0) loaded.playedTime = engine::TimeSpan(value);
    }
    struct Copy {
        const char* key;
        const char* savedAtKey;
        const char* brokenPrefix;
        Source source;
    };
    for (const Copy& copy : {Copy{KEY, KEY_SAVED_AT, KEY_BROKEN, Source::Current},
                             Copy{KEY_PREV, KEY_PREV_SAVED_AT, KEY_PREV_BROKEN, Source::Previous}}) {
        auto text = _kv.getString(copy.key);
        // An empty text counts as missing: it is neither reported as a problem nor moved aside.
        if (!text || text->empty()) continue;
        std::string error;
        // Each copy gets a fresh record, since a failed read leaves its record partly filled.
        SaveRecord::DATA data;
        if (SaveDocument::Read(*text, data, &error)) {
            loaded.data = std::move(data);
            loaded.source = copy.source;
            loaded.text = *text;
            loaded.savedAt = timeOf(_kv, copy.savedAtKey);
            // When the previous copy was the one read, it becomes the last good text, so the next
            // Save files it as previous again.
            if (keepAside) {
                _lastGood = std::move(*text);
                _lastGoodSavedAt = _kv.getString(copy.savedAtKey).value_or("");
                _lastGoodKnown = true;
            }
            return loaded;
        }
        loaded.problems.push_back(std::string("\"") + copy.key + "\": " + error);
        if (keepAside) MoveAside(copy.key, copy.savedAtKey, copy.brokenPrefix, *text, loaded);
    }
    // Neither copy was read, so `source` keeps its FirstRun default. The last good text is known
    // to be empty, and the next Save writes no previous copy.
    loaded.data = GameManager::MakeFirstRunData();
    if (keepAside) {
        _lastGood.clear();
        _lastGoodSavedAt.clear();
        _lastGoodKnown = true;
    }
    return loaded;
}

// Two keys made at the same time stamp must not overwrite each other: the second gets "-2", the
// third "-3".
std::string SaveStore::FreeKey(const std::string& prefix) const {
    std::string key = prefix + engine::DateTime::utcNow().toRoundTripString();
    std::string candidate = key;
    for (int n = 2; _kv.hasKey(candidate); ++n)
        candidate = key + "-" + std::to_string(n);
    return candidate;
}

// A move, so the next launch does not find the same text again; its copy stays for rescue.
void SaveStore::MoveAside(const char* key, const char* savedAtKey, const char* prefix,
                          const std::string& text, Loaded& loaded) {
    std::string aside = FreeKey(prefix);
    _kv.setString(aside, text);
    _kv.deleteKey(key);
    _kv.deleteKey(savedAtKey);
    loaded.keptAside.push_back(aside);
    engine::Log::warning("The stored save \"" + std::string(key) + "\" could not be read (" +
                         loaded.problems.back() + "); kept it as \"" + aside + "\"");
}

// Before the first save of a run that never loaded: what "DATA" holds decides whether it
// becomes the previous copy or has to be kept aside.
void SaveStore::LearnWhatIsStored() {
    _lastGoodKnown = true;
    auto text = _kv.getString(KEY);
    if (!text || text->empty()) return;
    std::string error;
    SaveRecord::DATA probe;
    if (SaveDocument::Read(*text, probe, &error)) {
        _lastGood = std::move(*text);
        _lastGoodSavedAt = _kv.getString(KEY_SAVED_AT).value_or("");
        return;
    }
    // MoveAside logs the last entry of `problems`, so the list must hold one before the call.
    Loaded ignored;
    ignored.problems.push_back("\"DATA\": " + error);
    MoveAside(KEY, KEY_SAVED_AT, KEY_BROKEN, *text, ignored);
}

bool SaveStore::Save(std::string_view text, engine::DateTime savedAtUtc, std::string* error) {
    if (!_lastGoodKnown) LearnWhatIsStored();
    std::string savedAt = savedAtUtc.toRoundTripString();
    // Saving an unchanged text must not push out the older copy. With A stored, saving B makes A
    // the previous copy; saving B again leaves A there and only renews the time of B.
    if (!_lastGood.empty() && _lastGood != text) {
        _kv.setString(KEY_PREV, _lastGood);
        _kv.setString(KEY_PREV_SAVED_AT, _lastGoodSavedAt);
    }
    _kv.setString(KEY, text);
    _kv.setString(KEY_SAVED_AT, savedAt);
    bool ok = _kv.flush(error);
    // Even when the flush failed the writes stay pending, so the new text is what will land.
    _lastGood.assign(text);
    _lastGoodSavedAt = std::move(savedAt);
    return ok;
}

bool SaveStore::Replace(std::string_view text, engine::DateTime savedAtUtc, std::string* backupKey,
                        std::string* error) {
    // This comes before the backup: an unreadable current text is moved to its broken key, and
    // then there is nothing left to back up.
    if (!_lastGoodKnown) LearnWhatIsStored();
    if (auto current = _kv.getString(KEY); current && !current->empty()) {
        std::string key = FreeKey(KEY_BACKUP);
        _kv.setString(key, *current);
        if (backupKey) *backupKey = key;
    }
    // Older backups give way, so imports do not grow the store without end.
    std::vector<std::string> backups = _kv.keysWithPrefix(KEY_BACKUP);
    // With seven backups the loop deletes indexes 0 and 1 and keeps five. Adding on the left
    // avoids the unsigned wrap that `size() - KEPT_BACKUPS` would give with fewer than five.
    for (std::size_t i = 0; i + KEPT_BACKUPS < backups.size(); ++i)
        _kv.deleteKey(backups[i]);
    return Save(text, savedAtUtc, error);
}

// Choose tests only whether the key exists, so clearing the flag has to delete the key.
void SaveStore::SetCloudUnseen(bool unseen) {
    if (unseen)
        _kv.setString(KEY_CLOUD_UNSEEN, "1");
    else if (_kv.hasKey(KEY_CLOUD_UNSEEN))
        _kv.deleteKey(KEY_CLOUD_UNSEEN);
}

void SaveStore::SetPlayedTime(engine::TimeSpan played) {
    _kv.setString(KEY_PLAYED_TIME, std::to_string(played.ticks()));
}

// Returns the text as stored, without checking that it reads as a document.
std::optional<std::string> SaveStore::CurrentText() const {
    return _kv.getString(KEY);
}

std::optional<engine::DateTime> SaveStore::SavedAt() const {
    return timeOf(_kv, KEY_SAVED_AT);
}
