#include "Scenes/CanvasPopupBuilder.h"

#include "Battle/Item_Bomb.h"
#include "Battle/Pop_pause.h"
#include "Scenes/UIParts.h"
#include "Tables/Constant.h"
#include "UI/CanvasPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

CanvasPopup* CanvasPopupBuilder::Build() {
    CanvasPopup* popup = engine::Layouts::buildController<CanvasPopup>("CanvasPopup");
    Connect();
    return popup;
}

void CanvasPopupBuilder::Connect() {
    Pop_pause::openMessageBox = [](const std::string& title, const std::string& content,
                                   const std::string& negative, const std::string& positive,
                                   Pop_pause::Action onNegative, Pop_pause::Action onPositive) {
        if (CanvasPopup* popup = CanvasPopup::Get())
            popup->OpenMessageBox(title, content, negative, positive, std::move(onNegative),
                                  std::move(onPositive), nullptr, false);
    };
    Item_Bomb::bombEffect = [] {
        if (CanvasPopup* popup = CanvasPopup::Get()) popup->BombEffect();
    };
}
