/*
 * Drives LocalAppUpdateManager through the life of an app update: asking what is on offer,
 * downloading, installing, and the ways each can be refused or fail. Calls return an operation at
 * once, and its result or status changes only as frames pass, so each test steps frames and then
 * looks. The configured times set the frame counts: a 0.1 s answer takes about six frames, the
 * download sixty and the install thirty. Failures are drawn from a seed in the configuration,
 * which makes them repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/services/LocalAppUpdateManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AppUpdateTest : public EngineFixture {
  protected:
    static LocalAppUpdateConfig config(UpdateAvailability offer, double delay = 0.1, double failureRate = 0,
                                       std::uint64_t seed = 4) {
        LocalAppUpdateConfig c;
        c.requests = {delay, failureRate, seed};
        c.offer = offer;
        c.downloadSeconds = 1;
        c.installSeconds = 0.5;
        c.downloadBytes = 1000;
        return c;
    }
    // The update information, once answered.
    static AppUpdateInfo ask(AppUpdateManager& m) {
        auto info = m.getAppUpdateInfo();
        frames(10);
        EXPECT_TRUE(info->isSuccessful());
        return info->result();
    }
    // Steps frames until the operation is done; the statuses a request went through on the way.
    static std::vector<AppUpdateStatus> follow(const AppUpdateRequest& request, int maxFrames = 200) {
        std::vector<AppUpdateStatus> seen{request.status()};
        for (int i = 0; i < maxFrames && !request.isDone(); ++i) {
            frames(1);
            if (seen.back() != request.status()) seen.push_back(request.status());
        }
        return seen;
    }
};

TEST_F(AppUpdateTest, NoUpdateIsAnsweredAfterTheDelayAndNothingCanBeStarted) {
    LocalAppUpdateManager m(config(UpdateAvailability::UpdateNotAvailable, 0.5));
    auto info = m.getAppUpdateInfo();
    EXPECT_FALSE(info->isDone()); // never inside the call
    // The 0.5 s delay is thirty frames: after 29 there is no answer yet, and 32 leave a little
    // room for rounding.
    frames(29);
    EXPECT_FALSE(info->isDone());
    frames(3);
    ASSERT_TRUE(info->isSuccessful());
    EXPECT_EQ(info->result().updateAvailability, UpdateAvailability::UpdateNotAvailable);
    EXPECT_FALSE(info->result().isUpdateTypeAllowed(AppUpdateType::Flexible));

    auto request = m.startUpdate(info->result(), AppUpdateType::Flexible);
    auto complete = m.completeUpdate();
    frames(40);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->status(), AppUpdateStatus::Failed);
    EXPECT_EQ(request->error(), AppUpdateErrorCode::ErrorUpdateUnavailable);
    EXPECT_EQ(complete->error(), AppUpdateErrorCode::ErrorDownloadNotPresent);
}

TEST_F(AppUpdateTest, AFlexibleUpdateDownloadsOverTimeThenInstalls) {
    LocalAppUpdateManager m(config(UpdateAvailability::UpdateAvailable));
    AppUpdateInfo info = ask(m);
    EXPECT_EQ(info.updateAvailability, UpdateAvailability::UpdateAvailable);
    EXPECT_TRUE(info.isUpdateTypeAllowed(AppUpdateType::Flexible));
    EXPECT_EQ(info.totalBytesToDownload, 1000);

    auto request = m.startUpdate(info, AppUpdateType::Flexible);
    EXPECT_EQ(request->status(), AppUpdateStatus::Pending);
    // Half a second into the one-second download (after the 0.1 s answer).
    frames(36);
    EXPECT_EQ(request->status(), AppUpdateStatus::Downloading);
    EXPECT_NEAR(request->downloadProgress(), 0.5, 0.05);
    EXPECT_FALSE(request->isDone());
    // The store tells of the download in progress.
    AppUpdateInfo during = ask(m);
    EXPECT_EQ(during.appUpdateStatus, AppUpdateStatus::Downloading);
    // About 500 of the 1000 bytes were in before the question was asked, so the bound holds
    // whichever moment of the ten frames the answer describes.
    EXPECT_GT(during.bytesDownloaded, 400);
    // Downloaded shows for a frame before the request is done.
    std::vector<AppUpdateStatus> seen = follow(*request);
    EXPECT_EQ(seen, (std::vector<AppUpdateStatus>{AppUpdateStatus::Downloading, AppUpdateStatus::Downloaded}));
    EXPECT_TRUE(request->isSuccessful());
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1);

    auto complete = m.completeUpdate();
    // Seven frames pass the 0.1 s answer and land in the 0.5 s install. The forty after them run
    // past its end at 0.6 s. The finished download request goes on reporting these stages.
    frames(7);
    EXPECT_EQ(request->status(), AppUpdateStatus::Installing);
    EXPECT_FALSE(complete->isDone());
    frames(40);
    EXPECT_TRUE(complete->isSuccessful());
    EXPECT_EQ(request->status(), AppUpdateStatus::Installed);
    // Once installed there is nothing newer.
    EXPECT_EQ(ask(m).updateAvailability, UpdateAvailability::UpdateNotAvailable);
}

TEST_F(AppUpdateTest, AnImmediateUpdateAllowsOnlyTheImmediateKind) {
    LocalAppUpdateManager m(config(UpdateAvailability::DeveloperTriggeredUpdateInProgress));
    AppUpdateInfo info = ask(m);
    EXPECT_EQ(info.updateAvailability, UpdateAvailability::DeveloperTriggeredUpdateInProgress);
    EXPECT_FALSE(info.isUpdateTypeAllowed(AppUpdateType::Flexible));
    // The refusal arrives as an answer some frames later, and it does not block the immediate
    // update started next.
    auto refused = m.startUpdate(info, AppUpdateType::Flexible);
    frames(10);
    EXPECT_EQ(refused->error(), AppUpdateErrorCode::ErrorUpdateNotAllowed);

    auto request = m.startUpdate(info, AppUpdateType::Immediate);
    // A second start while the first downloads is refused.
    auto second = m.startUpdate(info, AppUpdateType::Immediate);
    follow(*request);
    EXPECT_TRUE(request->isSuccessful());
    EXPECT_EQ(request->status(), AppUpdateStatus::Downloaded);
    EXPECT_EQ(second->error(), AppUpdateErrorCode::ErrorUpdateInProgress);
}

TEST_F(AppUpdateTest, FailuresComeAtTheConfiguredRateFromTheServicesOwnSeed) {
    // Always failing: the question fails, and a download stops half-way.
    LocalAppUpdateManager broken(config(UpdateAvailability::UpdateAvailable, 0.1, 1));
    auto info = broken.getAppUpdateInfo();
    frames(10);
    EXPECT_TRUE(info->isDone());
    EXPECT_EQ(info->error(), AppUpdateErrorCode::ErrorInternalError);
    // The question failed and gave no offer, so one is filled in by hand with just enough to let
    // the flexible download begin.
    AppUpdateInfo offer;
    offer.flexibleAllowed = true;
    auto request = broken.startUpdate(offer, AppUpdateType::Flexible);
    std::vector<AppUpdateStatus> seen = follow(*request);
    EXPECT_EQ(seen.back(), AppUpdateStatus::Failed);
    EXPECT_EQ(request->error(), AppUpdateErrorCode::ErrorUpdateFailed);
    EXPECT_NEAR(request->downloadProgress(), 0.5, 0.01);

    // Half the time: two stand-ins with one seed fail the same requests, another seed others.
    auto outcomes = [](std::uint64_t seed) {
        // A new manager for each call restarts the draws from the seed. With no delay, one frame
        // is enough to answer each request before the next is made.
        LocalAppUpdateManager m(config(UpdateAvailability::UpdateAvailable, 0, 0.5, seed));
        std::vector<bool> failed;
        for (int i = 0; i < 24; ++i) {
            auto op = m.getAppUpdateInfo();
            frames(1);
            failed.push_back(!op->isSuccessful());
        }
        return failed;
    };
    std::vector<bool> first = outcomes(9);
    EXPECT_EQ(first, outcomes(9));
    EXPECT_NE(first, outcomes(10));
    // Both outcomes must occur, since a sequence of only failures or only successes would not show
    // that the rate lies between the two.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AppUpdateTest, AnswersOfADestroyedServiceAreDropped) {
    auto m = std::make_unique<LocalAppUpdateManager>(config(UpdateAvailability::UpdateAvailable));
    auto info = m->getAppUpdateInfo();
    // The caller still holds the operation, so it can be read after the manager is gone, but it
    // stays undone: no failure is reported in place of the lost answer.
    m.reset();
    frames(20);
    EXPECT_FALSE(info->isDone());
}

} // namespace
