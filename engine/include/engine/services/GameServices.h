#pragma once
// The phone's game services: sign-in and cloud saved games. Every result is delivered on the
// main thread through the engine's queue, some time after the request, and may be a failure;
// callers never wait for one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/datetime/DateTime.h"
#include "engine/datetime/TimeSpan.h"

namespace engine {

enum class SignInStatus : std::int32_t { Success = 0, InternalError = 1, Canceled = 2 };

enum class SavedGameRequestStatus : std::int32_t {
    Success = 1,
    TimeoutError = -1,
    InternalError = -2,
    AuthenticationError = -3,
    BadInputError = -4,
};

enum class DataSource : std::int32_t { ReadCacheOrNetwork = 0, ReadNetworkOnly = 1 };

// Which version an open keeps when two devices wrote the same saved game.
enum class ConflictResolutionStrategy : std::int32_t {
    UseLongestPlaytime = 0,
    UseMostRecentlySaved = 1,
    UseOriginal = 2
};

const char* statusName(SignInStatus status);
const char* statusName(SavedGameRequestStatus status);

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    TimeSpan totalTimePlayed;
    // When the version was committed (UTC); the earliest date-time for a saved game never written.
    DateTime lastModifiedUtc;
    // An opened handle can be read and committed once.
    bool isOpen = false;
    // The version the handle was opened at; a commit over a newer version becomes a conflict.
    std::uint64_t version = 0;
};

struct SavedGameMetadataUpdate {
    std::optional<TimeSpan> playedTime;
    std::optional<std::string> description;
};

class GameServices {
  public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;

    virtual ~GameServices() = default;

    virtual void activate() = 0;
    virtual void setDebugLog(bool enabled) = 0;
    virtual void authenticate(SignInCallback callback) = 0;
    virtual bool isAuthenticated() const = 0;
    // The signed-in player's id; empty while signed out.
    virtual std::string localUserId() const = 0;

    // Opens a saved game by name (a new, empty one when there is none), resolving conflicts
    // between versions on the way.
    virtual void openSavedGame(const std::string& filename, DataSource source,
                               ConflictResolutionStrategy strategy, OpenCallback callback) = 0;
    // Writes the bytes and the metadata changes; the handle is closed afterwards.
    virtual void commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              std::vector<std::uint8_t> bytes, OpenCallback callback) = 0;
    virtual void readBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
    // Delivers the answers still on their way, waiting at most `seconds` of real time; true
    // when none is left. For quitting and going to the background.
    virtual bool finishPending(double seconds) = 0;
};

} // namespace engine
