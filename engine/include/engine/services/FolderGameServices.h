#pragma once
// The game services on this machine: the cloud is a folder, one file per saved game, each
// written atomically. Two data folders pointed at the same cloud folder are two devices of
// one player: they see the same player id and the same saved games, and commits made over a
// version the other device replaced meanwhile become conflicts that the next open resolves.
#include <filesystem>
#include <memory>

#include "engine/services/GameServices.h"
#include "engine/services/ServiceBehaviour.h"

namespace engine {

struct FolderGameServicesConfig {
    std::filesystem::path folder;
    ServiceBehaviour signIn{0.1, 0, 1};
    ServiceBehaviour requests{0.2, 0, 2};
};

class FolderGameServices : public GameServices {
  public:
    explicit FolderGameServices(FolderGameServicesConfig config);
    ~FolderGameServices() override;

    void activate() override;
    void setDebugLog(bool enabled) override;
    void authenticate(SignInCallback callback) override;
    bool isAuthenticated() const override;
    std::string localUserId() const override;
    void openSavedGame(const std::string& filename, DataSource source, ConflictResolutionStrategy strategy,
                       OpenCallback callback) override;
    void commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> bytes, OpenCallback callback) override;
    void readBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;

    // Delivers every answer still on its way now, without its delay, waiting up to `seconds`
    // of real time for the file work behind them (a write in flight when the game quits or
    // goes to the background). True when nothing is left on its way.
    bool finishPending(double seconds) override;

    // Names a saved game may have: 1 to 100 of A-Z a-z 0-9 - . _ ~, not starting with a dot.
    static bool isValidName(const std::string& filename);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
