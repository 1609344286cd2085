/*
 * Carries the title screen from the update check to the tap that hides it. FadeAutoActive starts
 * CheckForUpdate, which asks the update client, runs the flexible or the immediate routine if one
 * applies, and finishes in EndCheck, where the start button is enabled. A failed query takes the
 * same way out, so it does not keep the player from starting. The client is a member because the
 * nested routines go on using it, and _checkEnded tells the rest of the program and OnEnable how
 * far things are.
 */
#include "UI/CanvasTitle.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Presentation/FadeAuto.h"
#include "Tables/AppSettings.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/Canvas_Transition.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/services/LocalAppUpdateManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

CanvasTitle::UpdateClientFactory CanvasTitle::updateClientFactory;

namespace {

const engine::WaitForSeconds kOneSecond(1);

void show(engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* t = label.get()) t->gameObject()->setActive(shown);
}

void write(engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

// The factory, when set, wins over the configured client, so it has to be set before the check
// starts.
std::unique_ptr<engine::AppUpdateManager> makeUpdateClient() {
    if (CanvasTitle::updateClientFactory) return CanvasTitle::updateClientFactory();
    return std::make_unique<engine::LocalAppUpdateManager>(GameServicesManager::ConfiguredSettings().UpdateConfig());
}

// Rounds down, so 100 appears only when the progress is complete: 0.999 gives 99. Values outside 0
// to 1 are clamped first, so 1.3 gives 100.
int percent(float progress) {
    return int(std::floor(std::clamp(progress, 0.0f, 1.0f) * 100.0f));
}

} // namespace

// Written by hand because the update client is held by a unique_ptr, which cannot be copied. The
// dots' handle, the logged lines and the ended flag are left at their defaults, so a copy counts
// as not yet checked. A new widget reference must be added to this list, or copies will lack it.
CanvasTitle::CanvasTitle(const CanvasTitle& other)
    : engine::ComponentT<CanvasTitle>(other),
      _fadeAuto(other._fadeAuto),
      _startBtn(other._startBtn),
      tmpLoading(other.tmpLoading),
      tmpDot(other.tmpDot),
      tmpProgress(other.tmpProgress),
      tmpVersion(other.tmpVersion),
      loadingObj(other.loadingObj),
      fillImage(other.fillImage) {}

void CanvasTitle::OnEnable() {
    if (const Tables::AppSettings* settings = Tables::AppSettings::In())
        write(tmpVersion, settings->MakeVersionStr());
    // The routines of a hidden title stopped with it; the dots go on while it waits.
    if (!_checkEnded) RestartDots();
}

CanvasTitle* CanvasTitle::CreateBare(int sortingOrder) {
    engine::Canvas* canvas = engine::Canvas::create("CanvasTitle", sortingOrder);
    // Switched off before the component is added, so the bare title stays hidden until
    // ActiveTitle. Its references are all empty, which the helpers above tolerate.
    canvas->gameObject()->setActive(false);
    return canvas->gameObject()->addComponent<CanvasTitle>();
}

void CanvasTitle::ActiveTitle() {
    gameObject()->setActive(true);
}

bool CanvasTitle::isActive() const {
    return gameObject()->activeInHierarchy();
}

bool CanvasTitle::IsReady() const {
    return _checkEnded;
}

void CanvasTitle::FadeAutoActive() {
    StartCoroutine(CheckForUpdate());
}

void CanvasTitle::HideTitle() {
    gameObject()->setActive(false);
    // The title shows once a launch: its page goes back (the house ad decodes it again).
    if (!engine::Atlases::all().empty()) engine::Atlases::release({"Title"});
}

void CanvasTitle::OnClickTitle() {
    GameManager* gm = GameManager::instance;
    Canvas_Transition* transition = gm ? gm->canvas_Transition.get() : nullptr;
    // The transition may call back after the title is gone, so the callback holds a reference and
    // tests it instead of keeping a bare pointer.
    engine::Ref<CanvasTitle> self(this);
    auto hide = [self] {
        if (CanvasTitle* title = self.get()) title->HideTitle();
    };
    if (transition)
        transition->PlayAnimationTItle(hide);
    else
        hide();
}

engine::Routine CanvasTitle::CorDot() {
    static const char* const kDots[] = {".", ". .", ". . ."};
    index = 0;
    // The loop has no end of its own; it runs until StopDots or until the title is hidden.
    for (;;) {
        write(tmpDot, kDots[index]);
        index = (index + 1) % 3;
        co_await kOneSecond;
    }
}

void CanvasTitle::RestartDots() {
    // The old routine is stopped first: two of them would share `index` and write to the same
    // label.
    StopDots();
    _corDot = StartCoroutine(CorDot());
}

void CanvasTitle::StopDots() {
    if (_corDot) StopCoroutine(_corDot);
    // The handle is emptied so that a second StopDots finds nothing to stop.
    _corDot = {};
}

std::string CanvasTitle::NextVersionText(const std::string& version) {
    // Shorter texts have nothing after the point, and substr would throw on one with fewer than
    // two characters.
    if (version.size() < 3) return {};
    std::string rest = version.substr(2);
    // At most nine digits are taken, so the number plus one fits a long even where that has 32
    // bits. "1.19.2" leaves "19.2", reads 19 and gives "20".
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    if (digits == 0) return {};
    return std::to_string(std::stol(rest.substr(0, digits)) + 1);
}

void CanvasTitle::SetLoading(const std::string& text) {
    write(tmpLoading, text);
}

void CanvasTitle::LogOnce(const std::string& line) {
    // Lines are compared by their whole text, so one that contains a status is logged once for
    // each different status. CheckForUpdate empties the list, and a new check logs afresh.
    if (std::find(_logged.begin(), _logged.end(), line) != _logged.end()) return;
    _logged.push_back(line);
    engine::Log::info(line);
}

engine::Routine CanvasTitle::CheckForUpdate() {
    // The title counts as not ready again until EndCheck, even if an earlier check had finished.
    _checkEnded = false;
    _logged.clear();
    appUpdateManager = makeUpdateClient();
    std::shared_ptr<const engine::AppUpdateInfoOperation> request = appUpdateManager->getAppUpdateInfo();
    while (!request->isDone()) co_await engine::WaitForFrame();

    if (request->isSuccessful()) {
        engine::AppUpdateInfo info = request->result();
        if (info.updateAvailability == engine::UpdateAvailability::UpdateAvailable)
            co_await FlexibleUpdate(info);
        else if (info.updateAvailability == engine::UpdateAvailability::DeveloperTriggeredUpdateInProgress)
            co_await ImmediateUpdate(info);
        else
            co_await engine::WaitForFrame();
    } else {
        engine::Log::warning(std::string("The update check failed: ") + engine::statusName(request->error()));
    }
    // Reached after an update, without one and after a failed query alike, as this is the only
    // place that enables the start button.
    EndCheck();
}

// The info is taken by value, so the routine keeps its own copy across its waits.
engine::Routine CanvasTitle::FlexibleUpdate(engine::AppUpdateInfo info) {
    engine::Log::info("start updateAble");
    std::shared_ptr<const engine::AppUpdateRequest> update =
        appUpdateManager->startUpdate(info, engine::AppUpdateType::Flexible);
    if (const Tables::AppSettings* settings = Tables::AppSettings::In()) {
        std::string next = NextVersionText(settings->version);
        // When no number can be read, the label keeps the present version.
        if (!next.empty()) write(tmpVersion, next);
    }
    RestartDots();
    show(tmpDot, true);
    show(tmpProgress, true);
    if (engine::GameObject* group = loadingObj.get()) group->setActive(true);

    const std::string downloading = Tables::Lang::Get(LangId::DOWNLOADING_UPDATE);
    while (!update->isDone()) {
        LogOnce("startUpdateRequest.IsDone");
        // The text for a request that is neither downloading nor downloaded; the downloading
        // branch below replaces it within the same frame.
        SetLoading(downloading + ".");
        // The download can be finished while the request is not yet done. The progress group and
        // the dots have no more to show then, but the loop goes on waiting.
        if (update->status() == engine::AppUpdateStatus::Downloaded) {
            LogOnce("AppUpdateStatus.Downloaded");
            if (engine::GameObject* group = loadingObj.get()) group->setActive(false);
            StopDots();
        } else if (update->status() == engine::AppUpdateStatus::Downloading) {
            LogOnce(" AppUpdateStatus.Downloading");
            SetLoading(downloading);
            write(tmpProgress, engine::formatText("{0}%", percent(update->downloadProgress())));
            // The bar takes the exact fraction while the label rounds down: at 0.426 the label
            // reads 42% and the bar stands at 0.426.
            if (engine::Image* fill = fillImage.get()) fill->setFillAmount(update->downloadProgress());
        }
        co_await engine::WaitForFrame();
    }

    // Asked for only after the request is done. The status texts that follow are still read from
    // the update request; the completion only says when to stop waiting.
    std::shared_ptr<const engine::AppUpdateOperation> complete = appUpdateManager->completeUpdate();
    while (!complete->isDone()) {
        co_await engine::WaitForFrame();
        std::string status = engine::statusName(update->status());
        LogOnce("CompleteUpdate.Status 2: " + status);
        SetLoading(engine::formatText("{0}.", status));
    }
    // Written once more after the loop, which may have ended without showing the last status, or
    // not run at all.
    SetLoading(engine::formatText("{0}", engine::statusName(update->status())));
}

engine::Routine CanvasTitle::ImmediateUpdate(engine::AppUpdateInfo info) {
    std::shared_ptr<const engine::AppUpdateRequest> update =
        appUpdateManager->startUpdate(info, engine::AppUpdateType::Immediate);
    while (!update->isDone()) {
        co_await engine::WaitForFrame();
        // The info does not change during the loop, so this puts one line in the log however many
        // frames pass.
        LogOnce(info.describe());
        if (update->status() == engine::AppUpdateStatus::Downloading)
            SetLoading(engine::formatText("Downloading ... {0}%", percent(update->downloadProgress())));
    }
    std::shared_ptr<const engine::AppUpdateOperation> complete = appUpdateManager->completeUpdate();
    while (!complete->isDone()) {
        co_await engine::WaitForFrame();
        SetLoading(engine::formatText("{0}", engine::statusName(update->status())));
    }
    SetLoading(engine::formatText("{0}", engine::statusName(update->status())));
}

void CanvasTitle::EndCheck() {
    // From here on IsReady is true, and showing the title again no longer restarts the dots.
    _checkEnded = true;
    if (FadeAuto* prompt = _fadeAuto.get()) prompt->gameObject()->setActive(true);
    if (engine::Button* button = _startBtn.get()) button->setInteractable(true);
    // Hides the last status text, so that it does not stay on screen beside the start prompt.
    show(tmpLoading, false);
}
