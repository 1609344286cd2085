/*
 * Keeps a player id and saved games as files in one folder and offers them through asynchronous
 * calls. A request is queued as a job that works on the files through CloudFiles and returns a
 * closure, which passes the result to the callback. Opening a game merges its base file and
 * conflict files into one version, and a commit compares that version number with the base file,
 * so a write based on a replaced version lands beside it instead of over it. The saved-game calls
 * copy the signed-in flag when called, so sign-in must be answered first.
 */
#include "engine/services/FolderGameServices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "services/ServiceQueue.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kPlayerFile = "player.json";
// The dot is part of the constant because it is appended to names and also compared with
// path::extension(), which returns the dot too.
constexpr const char* kExtension = ".savedgame";
// A saved game on a phone service is limited to a few megabytes; a larger file is not one.
constexpr std::size_t kMaxFileBytes = 8u << 20;
constexpr std::size_t kMaxBackups = 5;

struct StoredVersion {
    // Compared with baseFile() to tell the base version from the conflict versions.
    fs::path file;
    SavedGameMetadata metadata;
    std::string bytes;
};

// Seeds a 64-bit generator from two draws of the random device and takes the low four bits of one
// output per digit. Twelve digits, as used for conflict files, give 16^12 or about 2.8e14 names,
// so two devices hardly ever pick the same one.
std::string randomHex(std::size_t digits) {
    std::random_device device;
    std::mt19937_64 random((std::uint64_t(device()) << 32) ^ device());
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < digits; ++i)
        out += hex[random() & 15];
    return out;
}

// One header line of JSON, then the bytes.
std::string encode(const SavedGameMetadata& m, std::string_view bytes) {
    // The length lets decode notice data that does not match its header. The file name is not
    // stored; decode gets it from its caller.
    Json header = {{"version", m.version},
                   {"playedTimeTicks", m.totalTimePlayed.ticks()},
                   {"description", m.description},
                   {"modifiedUtc", m.lastModifiedUtc.toRoundTripString()},
                   {"length", bytes.size()}};
    // dump() without an indent writes a single line and escapes line breaks inside strings, so the
    // first newline in the file is the one added below, even if the description or the game's
    // bytes contain newlines.
    std::string out = header.dump();
    out += '\n';
    out.append(bytes);
    return out;
}

// Reads one version back, or returns nullopt with the reason in *error, which must not be null. A
// file is taken whole or not at all: one missing member, a wrong length or a bad date refuses it.
std::optional<StoredVersion> decode(const fs::path& file, const std::string& filename, std::string* error) {
    // The limit is given for the whole file, header line included.
    auto text = readWholeFile(file, kMaxFileBytes, error);
    if (!text) return std::nullopt;
    auto newline = text->find('\n');
    if (newline == std::string::npos) return *error = "no header line", std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, tested on the next line,
    // instead of a throw out of the job.
    Json header = Json::parse(text->begin(), text->begin() + std::ptrdiff_t(newline), nullptr, false);
    if (header.is_discarded() || !header.is_object()) return *error = "the header is not JSON", std::nullopt;
    StoredVersion v;
    v.file = file;
    v.metadata.filename = filename;
    v.bytes = text->substr(newline + 1);
    // Gives a null pointer for a missing key as well as for a value of another type, so one test
    // per number is enough below. A value written as 3.0 is floating point and is refused.
    auto number = [&](const char* key) -> const Json* {
        auto it = header.find(key);
        return it != header.end() && it->is_number_integer() ? &*it : nullptr;
    };
    const Json* version = number("version");
    const Json* played = number("playedTimeTicks");
    const Json* length = number("length");
    auto description = header.find("description");
    auto modified = header.find("modifiedUtc");
    if (!version || !played || !length || description == header.end() || !description->is_string() ||
        modified == header.end() || !modified->is_string())
        return *error = "the header misses a member", std::nullopt;
    // Catches extra bytes as well as missing ones: a header that says 100 is refused with 80 bytes
    // after the newline, and with 120.
    if (length->get<std::uint64_t>() != v.bytes.size()) return *error = "the data is cut short", std::nullopt;
    auto when = DateTime::parseIso(modified->get<std::string>());
    if (!when) return *error = "the modification time is not a date-time", std::nullopt;
    v.metadata.version = version->get<std::uint64_t>();
    v.metadata.totalTimePlayed = TimeSpan(played->get<std::int64_t>());
    v.metadata.description = description->get<std::string>();
    v.metadata.lastModifiedUtc = *when;
    return v;
}

// True only if a is strictly ahead, so in a tie the version found first stays. Under
// UseLongestPlaytime 120 minutes beat 90 whatever the dates; equal playtimes, and the other
// strategies, are decided by the later modification time.
bool better(const StoredVersion& a, const StoredVersion& b, ConflictResolutionStrategy strategy) {
    if (strategy == ConflictResolutionStrategy::UseLongestPlaytime &&
        a.metadata.totalTimePlayed != b.metadata.totalTimePlayed)
        return a.metadata.totalTimePlayed > b.metadata.totalTimePlayed;
    return a.metadata.lastModifiedUtc > b.metadata.lastModifiedUtc;
}

} // namespace

// The cloud folder's files. Its work runs on the request queues' worker threads, so it holds
// nothing the main thread changes but the debug switch.
struct CloudFiles {
    explicit CloudFiles(FolderGameServicesConfig c) : config(std::move(c)) {}

    // Const, so several threads can read it without a lock.
    const FolderGameServicesConfig config;
    // Atomic because setDebugLog writes it while jobs on the workers may be reading it.
    std::atomic<bool> debugLog{false};

    void debug(const std::string& text) const {
        if (debugLog) Log::info("[GameServices] " + text);
    }

    fs::path baseFile(const std::string& name) const { return config.folder / (name + kExtension); }

    // The player of this cloud folder, made on the first sign-in.
    bool loadOrMakePlayer(std::string& playerId, std::string* error) const {
        fs::path file = config.folder / kPlayerFile;
        std::error_code ec;
        if (fs::exists(file, ec)) {
            auto text = readWholeFile(file, 4096, error);
            if (!text) return false;
            Json doc = Json::parse(*text, nullptr, false);
            auto id = doc.is_object() ? doc.find("playerId") : doc.end();
            // A file without a usable id is reported instead of replaced, so the player does not
            // silently get another id.
            if (doc.is_object() && id != doc.end() && id->is_string() && !id->get<std::string>().empty()) {
                playerId = id->get<std::string>();
                return true;
            }
            *error = file.string() + " names no player";
            return false;
        }
        // The letter and 20 hex digits make an id of 21 characters.
        std::string id = "g" + randomHex(20);
        if (!writeFileAtomically(file, Json{{"playerId", id}}.dump(), error)) return false;
        // Handed out only once the file is written, so the next sign-in finds the same id.
        playerId = id;
        return true;
    }

    // A version that cannot be read is moved aside so it never blocks the saved game again.
    void moveAside(const fs::path& file, const std::string& why) const {
        fs::path aside = file;
        // The suffix goes after ".savedgame" and so changes the extension: once renamed, the file
        // is neither the base file nor a conflict file to versions().
        aside += ".broken-" + DateTime::utcNow().toRoundTripString();
        std::error_code ec;
        fs::rename(file, aside, ec);
        Log::warning("[GameServices] " + file.filename().string() + " cannot be read (" + why +
                     "); kept it as " + aside.filename().string());
    }

    // Collects the readable versions of one saved game, the base file first if it can be read.
    // open and keepBaseLoser rely on that place, as they test only the first element to learn
    // whether there is a base. Conflict files follow in directory order, which is unspecified. The
    // result is empty if there is no file or none can be read.
    std::vector<StoredVersion> versions(const std::string& name) const {
        std::vector<StoredVersion> found;
        std::vector<fs::path> files;
        if (fs::exists(baseFile(name))) files.push_back(baseFile(name));
        std::error_code ec;
        std::string conflictPrefix = name + ".conflict-";
        for (const auto& entry : fs::directory_iterator(config.folder, ec)) {
            std::string file = entry.path().filename().string();
            // Backups fail the prefix test and files moved aside fail the extension test, so
            // neither comes back as a version.
            if (file.rfind(conflictPrefix, 0) == 0 && entry.path().extension() == kExtension)
                files.push_back(entry.path());
        }
        // Decoding waits until the listing is done because moveAside renames files in the folder
        // being listed, and the iterator does not promise how it treats such changes.
        for (const fs::path& file : files) {
            std::string error;
            if (auto v = decode(file, name, &error)) {
                found.push_back(std::move(*v));
            } else {
                moveAside(file, error);
            }
        }
        return found;
    }

    // The versions that lost a conflict stay as backups the player can go back to:
    // "<name>.backup-<UTC time>-<n>.savedgame", the newest kMaxBackups of them. The base
    // file's version is copied (the winner replaces it next); a conflict file is moved, or
    // removed when it won, its bytes being in the base file by then.
    fs::path backupName(const std::string& name, std::size_t i) const {
        std::string stamp = DateTime::utcNow().toRoundTripString();
        // Windows does not allow ':' in file names. One character replaces another, so the stamps
        // keep their length and order.
        std::replace(stamp.begin(), stamp.end(), ':', '-');
        // The number keeps names apart when several losers get the same stamp: the base version
        // uses 0 and a conflict file its index in the list, which is at least 1 when there is a
        // base.
        return config.folder / (name + ".backup-" + stamp + "-" + std::to_string(i) + kExtension);
    }
    // Returns true also when there is nothing to copy: the list has no base version, or the base
    // itself won. False means the copy failed, and open must then stop before it overwrites the
    // base file.
    bool keepBaseLoser(const std::string& name, const std::vector<StoredVersion>& all, std::size_t winner) const {
        if (all.empty() || all[0].file != baseFile(name) || winner == 0) return true;
        fs::path backup = backupName(name, 0);
        std::string error;
        if (!writeFileAtomically(backup, encode(all[0].metadata, all[0].bytes), &error)) {
            Log::warning("[GameServices] cannot keep the losing version of " + name + ": " + error);
            return false;
        }
        Log::warning("[GameServices] kept the losing version of \"" + name + "\" as " + backup.filename().string());
        return true;
    }
    // Must run after the winner is written to the base file, because it removes the winner's
    // conflict file, which until then holds the only copy of those bytes.
    void keepConflictLosers(const std::string& name, const std::vector<StoredVersion>& all,
                            std::size_t winner) const {
        std::error_code ec;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].file == baseFile(name)) continue;
            if (i == winner) {
                fs::remove(all[i].file, ec);
                continue;
            }
            fs::path backup = backupName(name, i);
            fs::rename(all[i].file, backup, ec);
            Log::warning("[GameServices] kept the losing version of \"" + name + "\" as " +
                         backup.filename().string());
        }
        pruneBackups(name);
    }

    void pruneBackups(const std::string& name) const {
        std::vector<fs::path> backups;
        std::error_code ec;
        std::string prefix = name + ".backup-";
        for (const auto& entry : fs::directory_iterator(config.folder, ec))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) backups.push_back(entry.path());
        if (backups.size() <= kMaxBackups) return;
        // The stamps sort as text in time order.
        std::sort(backups.begin(), backups.end());
        // With 7 backups and a limit of 5 this removes indexes 0 and 1, the two oldest. Adding the
        // limit to i avoids an unsigned subtraction.
        for (std::size_t i = 0; i + kMaxBackups < backups.size(); ++i)
            fs::remove(backups[i], ec);
    }

    // Merges the versions on disk into one and reports it. The order is fixed: copy a losing base,
    // write the winner to the base file, then clear the conflict files. If it stops before the
    // last step, the conflict files are still there and the next open resolves them again.
    SavedGameRequestStatus open(const std::string& name, ConflictResolutionStrategy strategy,
                                SavedGameMetadata& out) {
        std::vector<StoredVersion> all = versions(name);
        out = SavedGameMetadata{};
        out.filename = name;
        out.isOpen = true;
        // A name without readable files opens as a new game with no data; nothing is written until
        // the first commit.
        if (all.empty()) return SavedGameRequestStatus::Success;
        bool hasBase = all.front().file == baseFile(name);
        // Without a base, keep starts out of range. The block below then runs for UseOriginal too,
        // as there is no original to keep, and sets a real index.
        std::size_t keep = hasBase ? 0 : all.size();
        if (strategy != ConflictResolutionStrategy::UseOriginal || !hasBase) {
            keep = 0;
            for (std::size_t i = 1; i < all.size(); ++i)
                if (better(all[i], all[keep], strategy)) keep = i;
        }
        // A lone base file needs no work and is not rewritten. A lone conflict file is still made
        // the base file, because commit and readBinaryData look only there.
        if (all.size() > 1 || !hasBase) {
            // The merged game gets a number above those of its sources: base 4 and conflict 5
            // become 6. A device that still has 4 or 5 open no longer matches in commit, and its
            // write becomes a conflict file.
            std::uint64_t top = 0;
            for (const auto& v : all)
                top = std::max(top, v.metadata.version);
            StoredVersion winner = all[keep];
            winner.metadata.version = top + 1;
            std::string error;
            if (!keepBaseLoser(name, all, keep)) return SavedGameRequestStatus::InternalError;
            if (!writeFileAtomically(baseFile(name), encode(winner.metadata, winner.bytes), &error)) {
                Log::warning("[GameServices] cannot resolve the conflict of " + name + ": " + error);
                return SavedGameRequestStatus::InternalError;
            }
            keepConflictLosers(name, all, keep);
            debug("resolved " + std::to_string(all.size()) + " versions of \"" + name + "\"");
            // The caller must get the raised number, or its next commit would not match the base
            // file and would count as a conflict.
            all[keep].metadata = winner.metadata;
        }
        out = all[keep].metadata;
        out.isOpen = true;
        return SavedGameRequestStatus::Success;
    }

    // Writes over the base file only if it still is the version that was opened. Opened at 3 with
    // 3 on disk, the base becomes 4; with 5 on disk, the data goes to a conflict file numbered 4
    // and the next open chooses between them. The caller fills in the rest of `written`; its
    // version is set here.
    SavedGameRequestStatus commit(const SavedGameMetadata& game, SavedGameMetadata& written,
                                  const std::string& bytes) {
        // Stays empty if there is no base file or it could not be decoded. There is then no
        // version to conflict with, and the data goes to the base file.
        std::optional<std::uint64_t> current;
        std::string error;
        if (fs::exists(baseFile(game.filename))) {
            auto base = decode(baseFile(game.filename), game.filename, &error);
            if (base) {
                current = base->metadata.version;
            } else {
                moveAside(baseFile(game.filename), error);
            }
        }
        written.version = game.version + 1;
        fs::path target = baseFile(game.filename);
        // Another device replaced the version this one opened: keep both for the next open.
        if (current && *current != game.version)
            target = config.folder / (game.filename + ".conflict-" + randomHex(12) + kExtension);
        if (!writeFileAtomically(target, encode(written, bytes), &error)) {
            Log::warning("[GameServices] cannot write " + game.filename + ": " + error);
            return SavedGameRequestStatus::InternalError;
        }
        return SavedGameRequestStatus::Success;
    }
};

struct FolderGameServices::Impl {
    explicit Impl(FolderGameServicesConfig c)
        : files(std::make_shared<CloudFiles>(c)), signIn(c.signIn), requests(c.requests) {}

    // Shared with the queued jobs: each holds its own pointer, so the object lives as long as a
    // job that uses it.
    std::shared_ptr<CloudFiles> files;
    detail::ServiceQueue signIn;
    detail::ServiceQueue requests;
    // Set by the answer to a successful sign-in. Jobs get a copy taken at the call instead of
    // reading it from a worker thread.
    bool authenticated = false;
    std::string playerId;

    void debug(const std::string& text) const { files->debug(text); }
};

const char* statusName(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::InternalError:
        return "InternalError";
    case SignInStatus::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the enumerators. As the switch has no default label,
    // compilers can warn about an enumerator it does not handle.
    return "Unknown";
}

const char* statusName(SavedGameRequestStatus status) {
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    }
    return "Unknown";
}

FolderGameServices::FolderGameServices(FolderGameServicesConfig config)
    : _impl(std::make_unique<Impl>(std::move(config))) {}

FolderGameServices::~FolderGameServices() = default;

void FolderGameServices::activate() {
    _impl->debug("activated");
}

void FolderGameServices::setDebugLog(bool enabled) {
    _impl->files->debugLog = enabled;
}

bool FolderGameServices::isAuthenticated() const {
    return _impl->authenticated;
}

std::string FolderGameServices::localUserId() const {
    return _impl->authenticated ? _impl->playerId : std::string();
}

// The name becomes part of a file name, so only ASCII letters, digits and "-._~" pass. Path
// separators do not, which keeps the files directly in the folder, and refusing a leading dot also
// rules out "." and "..".
bool FolderGameServices::isValidName(const std::string& filename) {
    if (filename.empty() || filename.size() > 100 || filename[0] == '.') return false;
    return std::all_of(filename.begin(), filename.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_' || c == '~';
    });
}

// Returns true once both queues are idle, and false as soon as one of them does not finish in the
// time left.
bool FolderGameServices::finishPending(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // An answer of one queue can ask the other (a sign-in before a write): until both are quiet.
    for (;;) {
        // Computed anew in each round, so the rounds work towards one deadline. Once it has passed
        // the queues are given 0, not a negative time.
        double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (!_impl->signIn.finish(left > 0 ? left : 0) || !_impl->requests.finish(left > 0 ? left : 0))
            return false;
        if (_impl->signIn.idle() && _impl->requests.idle()) return true;
    }
}

// The file work of every request runs on a worker thread; what it found is answered on the
// main thread, where the service's own state changes.
void FolderGameServices::authenticate(SignInCallback callback) {
    // Asked at the call and carried into the job, so the queue's failure setting is not read from
    // the worker thread.
    bool fails = _impl->signIn.failsNow();
    Impl* impl = _impl.get();
    std::shared_ptr<CloudFiles> files = _impl->files;
    _impl->signIn.deliverWork([impl, files, fails, callback = std::move(callback)]() -> std::function<void()> {
        std::string error, id;
        bool ok = !fails && files->loadOrMakePlayer(id, &error);
        // A sign-in that fails by the queue's setting never touches the files, so its error is
        // empty and nothing is logged here.
        if (!error.empty()) Log::warning("[GameServices] sign-in: " + error);
        return [impl, ok, id, callback] {
            SignInStatus status = ok ? SignInStatus::Success : SignInStatus::InternalError;
            // A failed sign-in leaves the state of an earlier successful one as it was.
            if (ok) {
                impl->authenticated = true;
                impl->playerId = id;
            }
            impl->debug(std::string("sign-in: ") + statusName(status));
            if (callback) callback(status);
        };
    });
}

void FolderGameServices::openSavedGame(const std::string& filename, DataSource,
                                       ConflictResolutionStrategy strategy, OpenCallback callback) {
    bool fails = _impl->requests.failsNow();
    // Copied at the call: an open requested before the sign-in was answered gets
    // AuthenticationError, even if the answer arrives before the job runs.
    bool authenticated = _impl->authenticated;
    std::shared_ptr<CloudFiles> files = _impl->files;
    _impl->requests.deliverWork(
        [files, fails, authenticated, filename, strategy, callback = std::move(callback)]() -> std::function<void()> {
            SavedGameMetadata game;
            game.filename = filename;
            // Remains the answer when the queue's setting makes the request fail. A bad name or a
            // missing sign-in is tested first and reported instead.
            SavedGameRequestStatus status = SavedGameRequestStatus::TimeoutError;
            if (!isValidName(filename)) {
                status = SavedGameRequestStatus::BadInputError;
            } else if (!authenticated) {
                status = SavedGameRequestStatus::AuthenticationError;
            } else if (!fails) {
                status = files->open(filename, strategy, game);
            }
            files->debug("open \"" + filename + "\": " + statusName(status));
            return [status, game, callback] {
                if (callback) callback(status, game);
            };
        });
}

void FolderGameServices::commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                      std::vector<std::uint8_t> bytes, OpenCallback callback) {
    bool fails = _impl->requests.failsNow();
    bool authenticated = _impl->authenticated;
    std::shared_ptr<CloudFiles> files = _impl->files;
    // A copy, because commit needs the version in the untouched `game` to notice a conflict.
    SavedGameMetadata written = game;
    // The result comes back closed, so a further commit or read with it is answered with
    // BadInputError until the game is opened again.
    written.isOpen = false;
    if (update.playedTime) written.totalTimePlayed = *update.playedTime;
    if (update.description) written.description = *update.description;
    // The time of the call, not of the write on the worker. better() compares these times when
    // versions conflict.
    written.lastModifiedUtc = DateTime::utcNow();
    _impl->requests.deliverWork([files, fails, authenticated, game, written, bytes = std::move(bytes),
                                 callback = std::move(callback)]() -> std::function<void()> {
        // Captures are const in a lambda that is not mutable, and commit has to set the version.
        SavedGameMetadata result = written;
        SavedGameRequestStatus status = SavedGameRequestStatus::TimeoutError;
        if (!game.isOpen || !isValidName(game.filename)) {
            status = SavedGameRequestStatus::BadInputError;
        } else if (!authenticated) {
            status = SavedGameRequestStatus::AuthenticationError;
        } else if (!fails) {
            status = files->commit(game, result, std::string(bytes.begin(), bytes.end()));
        }
        files->debug("commit \"" + game.filename + "\": " + statusName(status));
        return [status, result, callback] {
            if (callback) callback(status, result);
        };
    });
}

// Reads the base file as it is when the job runs and looks at no conflict files; merging them is
// left to open.
void FolderGameServices::readBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    bool fails = _impl->requests.failsNow();
    bool authenticated = _impl->authenticated;
    std::shared_ptr<CloudFiles> files = _impl->files;
    _impl->requests.deliverWork(
        [files, fails, authenticated, game, callback = std::move(callback)]() -> std::function<void()> {
            std::vector<std::uint8_t> data;
            SavedGameRequestStatus status = SavedGameRequestStatus::TimeoutError;
            if (!game.isOpen || !isValidName(game.filename)) {
                status = SavedGameRequestStatus::BadInputError;
            } else if (!authenticated) {
                status = SavedGameRequestStatus::AuthenticationError;
            } else if (!fails) {
                // Stays Success with empty data if there is no base file, which is the case for a
                // new game that was opened but not yet committed.
                status = SavedGameRequestStatus::Success;
                std::string error;
                if (fs::exists(files->baseFile(game.filename))) {
                    auto v = decode(files->baseFile(game.filename), game.filename, &error);
                    if (v) {
                        data.assign(v->bytes.begin(), v->bytes.end());
                    } else {
                        // A read leaves the unreadable file in place, while open and commit move
                        // it aside.
                        Log::warning("[GameServices] cannot read " + game.filename + ": " + error);
                        status = SavedGameRequestStatus::InternalError;
                    }
                }
            }
            files->debug("read \"" + game.filename + "\": " + statusName(status));
            return [status, data = std::move(data), callback] {
                if (callback) callback(status, data);
            };
        });
}

} // namespace engine
