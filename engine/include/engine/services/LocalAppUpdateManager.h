#pragma once
// The in-app update service on this machine: there is no store, so what it offers is set by
// its configuration (no update, a flexible update or an immediate one), and a download is a
// counter that fills over the configured seconds of unscaled time. Like the other stand-ins
// it answers on the main thread after its delay and fails at its rate, drawn from its own
// generator. Installing changes nothing on disk: the running game goes on.
#include <memory>

#include "engine/services/AppUpdateManager.h"
#include "engine/services/ServiceBehaviour.h"

namespace engine {

struct LocalAppUpdateConfig {
    // The delay of every answer (the update information, the start of a download, the start
    // of an install) and the chance that one of these requests fails. A failing download
    // stops half-way; a failing install leaves the update downloaded.
    ServiceBehaviour requests{0.1, 0, 4};
    // What the store has: UpdateNotAvailable, UpdateAvailable (a flexible update) or
    // DeveloperTriggeredUpdateInProgress (an immediate one); Unknown answers without a state.
    UpdateAvailability offer = UpdateAvailability::UpdateNotAvailable;
    std::int32_t availableVersionCode = 0;
    double downloadSeconds = 3;
    std::int64_t downloadBytes = 24 << 20;
    double installSeconds = 1;
};

class LocalAppUpdateManager : public AppUpdateManager {
  public:
    explicit LocalAppUpdateManager(LocalAppUpdateConfig config);
    ~LocalAppUpdateManager() override;

    std::shared_ptr<const AppUpdateInfoOperation> getAppUpdateInfo() override;
    std::shared_ptr<const AppUpdateRequest> startUpdate(const AppUpdateInfo& info, AppUpdateType type) override;
    std::shared_ptr<const AppUpdateOperation> completeUpdate() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
