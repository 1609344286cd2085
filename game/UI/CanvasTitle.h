#pragma once
// The title screen: up while the game boots, then the in-app update check (a flexible update
// is downloaded with its progress shown, an immediate one is taken at once), then a tap
// anywhere starts the game behind the title transition.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/services/AppUpdateManager.h"

class FadeAuto;

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class CanvasTitle : public engine::ComponentT<CanvasTitle> {
  public:
    // Makes the update client the check talks to; the stand-in from the services settings
    // unless a test sets another.
    using UpdateClientFactory = std::function<std::unique_ptr<engine::AppUpdateManager>()>;
    static UpdateClientFactory updateClientFactory;

    engine::Ref<FadeAuto> _fadeAuto;
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<engine::Text> tmpLoading;
    engine::Ref<engine::Text> tmpDot;
    engine::Ref<engine::Text> tmpProgress;
    engine::Ref<engine::Text> tmpVersion;
    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::Image> fillImage;
    std::unique_ptr<engine::AppUpdateManager> appUpdateManager;
    engine::RoutineHandle _corDot;
    int index = 0;

    CanvasTitle() = default;
    // A copy makes its own update client when it checks.
    CanvasTitle(const CanvasTitle& other);

    // A hidden title canvas with no visuals, for a scene whose layout document is missing: the
    // boot still reaches it and it still checks for updates.
    static CanvasTitle* CreateBare(int sortingOrder);

    void OnEnable() override;

    void ActiveTitle();
    bool isActive() const;
    // Starts the update check.
    void FadeAutoActive();
    // The start button: the title transition, then the title is hidden under it.
    void OnClickTitle();
    // Hides the title at once (a run that goes straight into a stage).
    void HideTitle();
    // The title waits for a tap: the update check has ended.
    bool IsReady() const;
    // The dots after the status line: ".", ". .", ". . ." a second each, for ever.
    engine::Routine CorDot();

    // The version label during a flexible update: the number after "digit, point" plus one
    // ("1.7" gives "8"); empty when the version has no number there.
    static std::string NextVersionText(const std::string& version);

  private:
    engine::Routine CheckForUpdate();
    engine::Routine FlexibleUpdate(engine::AppUpdateInfo info);
    engine::Routine ImmediateUpdate(engine::AppUpdateInfo info);
    void RestartDots();
    void StopDots();
    void EndCheck();
    void SetLoading(const std::string& text);
    // Logs a line of the check the first time it holds, not on every frame it stays true.
    void LogOnce(const std::string& line);

    std::vector<std::string> _logged;
    bool _checkEnded = false;
};
