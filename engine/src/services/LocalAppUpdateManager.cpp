/*
 * Plays an app update from a configuration: a query for what is offered, a timed download and a
 * timed install. Each call returns at once with an object the caller can watch, and a closure on
 * the queue fills it in later. Impl::current links the steps: startUpdate puts its request there,
 * getAppUpdateInfo reports from it, and completeUpdate installs it if its status is Downloaded. A
 * finished install sets a flag, after which no update is offered.
 */
#include "engine/services/LocalAppUpdateManager.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "services/ServiceQueue.h"

namespace engine {
namespace {

// The service's side of the operations: what the owner only reads, the stand-in writes.
class LiveInfo : public AppUpdateInfoOperation {
  public:
    void answer(AppUpdateErrorCode error, const AppUpdateInfo& info) {
        _info = info;
        _error = error;
        _done = true;
    }
};

class LiveOperation : public AppUpdateOperation {
  public:
    void finish(AppUpdateErrorCode error) {
        _error = error;
        _done = true;
    }
};

class LiveRequest : public AppUpdateRequest {
  public:
    explicit LiveRequest(std::int64_t total) { _totalBytes = total; }
    void setStatus(AppUpdateStatus status) { _status = status; }
    void setBytes(std::int64_t bytes) { _bytesDownloaded = std::clamp<std::int64_t>(bytes, 0, _totalBytes); }
    void finish(AppUpdateErrorCode error) {
        _error = error;
        _done = true;
    }
    // Sets the status too, so a caller that watches only the status also sees the failure.
    void refuse(AppUpdateErrorCode error) {
        _status = AppUpdateStatus::Failed;
        finish(error);
    }
};

double now() {
    return Time::unscaledTimeAsDouble();
}

// Share of `seconds` gone since `start`; a length of 0 is over at once.
double share(double start, double seconds) {
    // 4 seconds into a length of 10 give 0.4. The share passes 1 when a frame comes late, so
    // callers compare with < or >= and not for equality.
    return seconds > 0 ? (now() - start) / seconds : 1.0;
}

} // namespace

struct LocalAppUpdateManager::Impl {
    explicit Impl(LocalAppUpdateConfig c) : config(c), queue(c.requests) {}

    LocalAppUpdateConfig config;
    detail::ServiceQueue queue;
    std::shared_ptr<LiveRequest> current; // the update downloaded or being downloaded
    bool installed = false;

    bool offersUpdate() const {
        return !installed && (config.offer == UpdateAvailability::UpdateAvailable ||
                              config.offer == UpdateAvailability::DeveloperTriggeredUpdateInProgress);
    }

    AppUpdateInfo info() const {
        AppUpdateInfo i;
        i.updateAvailability = installed ? UpdateAvailability::UpdateNotAvailable : config.offer;
        // With nothing on offer only the availability is filled in; the other fields keep their
        // defaults.
        if (!offersUpdate()) return i;
        i.availableVersionCode = config.availableVersionCode;
        i.totalBytesToDownload = config.downloadBytes;
        i.immediateAllowed = true;
        i.flexibleAllowed = config.offer == UpdateAvailability::UpdateAvailable;
        // A request that failed is still reported here, until a new startUpdate takes its place.
        if (current) {
            i.appUpdateStatus = current->status();
            i.bytesDownloaded = current->bytesDownloaded();
        } else if (config.offer == UpdateAvailability::DeveloperTriggeredUpdateInProgress) {
            i.appUpdateStatus = AppUpdateStatus::Pending;
        }
        return i;
    }

    // One frame of a download; false once it has ended.
    static bool downloadStep(LiveRequest& request, double start, double seconds, bool fails) {
        double done = share(start, seconds);
        // A failing download runs normally up to the half: 1000 bytes over 10 seconds show 400 at
        // 4 seconds, then 500 and Failed at 5. With a length of 0 the share is 1 at once, so it
        // fails on the first step.
        if (fails && done >= 0.5) {
            request.setBytes(request.totalBytesToDownload() / 2);
            request.refuse(AppUpdateErrorCode::ErrorUpdateFailed);
            return false;
        }
        if (done < 1) {
            request.setStatus(AppUpdateStatus::Downloading);
            request.setBytes(std::int64_t(double(request.totalBytesToDownload()) * done));
            return true;
        }
        // The download ends a frame before the request does, as the store reports the
        // downloaded state before it closes the request.
        if (request.status() != AppUpdateStatus::Downloaded) {
            request.setBytes(request.totalBytesToDownload());
            request.setStatus(AppUpdateStatus::Downloaded);
            return true;
        }
        request.finish(AppUpdateErrorCode::NoError);
        return false;
    }
};

LocalAppUpdateManager::LocalAppUpdateManager(LocalAppUpdateConfig config)
    : _impl(std::make_unique<Impl>(config)) {}

LocalAppUpdateManager::~LocalAppUpdateManager() = default;

// The failure is decided at the call, but info() runs when the answer is delivered and shows the
// download as it is then. The answer is a copy, so later progress needs a new query, while the
// request from startUpdate keeps changing.
std::shared_ptr<const AppUpdateInfoOperation> LocalAppUpdateManager::getAppUpdateInfo() {
    auto op = std::make_shared<LiveInfo>();
    bool fails = _impl->queue.failsNow();
    Impl* impl = _impl.get();
    _impl->queue.deliver([impl, op, fails] {
        if (fails)
            op->answer(AppUpdateErrorCode::ErrorInternalError, AppUpdateInfo{});
        else
            op->answer(AppUpdateErrorCode::NoError, impl->info());
    });
    return op;
}

std::shared_ptr<const AppUpdateRequest> LocalAppUpdateManager::startUpdate(const AppUpdateInfo& info,
                                                                           AppUpdateType type) {
    Impl* impl = _impl.get();
    auto request = std::make_shared<LiveRequest>(impl->config.downloadBytes);
    bool fails = impl->queue.failsNow();
    // The first reason that applies counts, tested at the call. The type must be allowed by the
    // caller's info and by the present state, since the caller's copy may be old.
    AppUpdateErrorCode refusal = AppUpdateErrorCode::NoError;
    if (!impl->offersUpdate())
        refusal = AppUpdateErrorCode::ErrorUpdateUnavailable;
    else if (!info.isUpdateTypeAllowed(type) || !impl->info().isUpdateTypeAllowed(type))
        refusal = AppUpdateErrorCode::ErrorUpdateNotAllowed;
    else if (impl->current && !impl->current->isDone())
        refusal = AppUpdateErrorCode::ErrorUpdateInProgress;
    // Set at the call and not in the closure, so a second startUpdate right after it is refused as
    // in progress. A refused request does not replace the current one.
    if (refusal == AppUpdateErrorCode::NoError) impl->current = request;
    impl->queue.deliver([impl, request, fails, refusal] {
        if (refusal != AppUpdateErrorCode::NoError) {
            request->refuse(refusal);
            return;
        }
        // The clock starts when the queue delivers, so the wait before that is not counted as
        // download time.
        double start = now();
        double seconds = impl->config.downloadSeconds;
        impl->queue.everyFrame([request, start, seconds, fails] {
            return Impl::downloadStep(*request, start, seconds, fails);
        });
    });
    return request;
}

std::shared_ptr<const AppUpdateOperation> LocalAppUpdateManager::completeUpdate() {
    Impl* impl = _impl.get();
    auto op = std::make_shared<LiveOperation>();
    bool fails = impl->queue.failsNow();
    // Taken at the call, so a later startUpdate does not change which request is installed. Its
    // status is tested only on delivery.
    std::shared_ptr<LiveRequest> request = impl->current;
    impl->queue.deliver([impl, op, request, fails] {
        // Covers a call without a startUpdate before it, and a second call once the first has
        // moved the status on to Installing.
        if (!request || request->status() != AppUpdateStatus::Downloaded) {
            op->finish(AppUpdateErrorCode::ErrorDownloadNotPresent);
            return;
        }
        // The status is still Downloaded here, so completeUpdate can be called again without a new
        // download.
        if (fails) {
            op->finish(AppUpdateErrorCode::ErrorUpdateFailed);
            return;
        }
        request->setStatus(AppUpdateStatus::Installing);
        double start = now();
        double seconds = impl->config.installSeconds;
        impl->queue.everyFrame([impl, op, request, start, seconds] {
            if (share(start, seconds) < 1) return true;
            request->setStatus(AppUpdateStatus::Installed);
            // From now on offersUpdate() is false: queries report UpdateNotAvailable and
            // startUpdate refuses with ErrorUpdateUnavailable.
            impl->installed = true;
            op->finish(AppUpdateErrorCode::NoError);
            return false;
        });
    });
    return op;
}

} // namespace engine
