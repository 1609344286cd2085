/*
 * Builds the popup canvas widget by widget, hands each part to a CanvasPopup component and then
 * ties the battle's hooks to it. The bomb flash is created before the message box, which keeps it
 * underneath. The hooks hold no pointer to the popup but ask for the current one on each call, so
 * they do nothing while there is none.
 */
#include "Scenes/CanvasPopupBuilder.h"

#include "Battle/BattleHooks.h"
#include "Battle/Item_Bomb.h"
#include "Battle/Pop_pause.h"
#include "Scenes/UIParts.h"
#include "Tables/Constant.h"
#include "UI/CanvasPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using namespace UIParts;

constexpr float kPanelWidth = 900;
constexpr float kPanelHeight = 860;
constexpr engine::Color kInk{0.29f, 0.2f, 0.16f, 1};

// The caption label a button was built with.
engine::Text* CaptionOf(engine::Button* button) {
    // Relies on ButtonAt naming its label "Caption"; under another name the popup would be left
    // with a null label.
    engine::Transform* caption = button->gameObject()->transform().find("Caption");
    return caption ? caption->gameObject()->getComponent<engine::Text>() : nullptr;
}

void BuildMessageBox(CanvasPopup& popup, engine::GameObject* root) {
    engine::GameObject* box = Box(root, "MessageBox", 540, 960, 1080, 1920);
    // The dimming catches every tap meant for what lies under the box.
    auto* dim = Picture(box, "Dim", 540, 960, 1080, 1920);
    dim->color = {0, 0, 0, 0.6f};
    dim->raycastTarget = true;
    engine::GameObject* panel =
        Picture(box, "Panel", 540, 960, kPanelWidth, kPanelHeight, kPanel)->gameObject();
    // Positions are centres measured up from the panel's lower left corner, so the title bar sits
    // at 860 - 70 = 790.
    const float top = kPanelHeight;
    engine::GameObject* bar =
        Picture(panel, "TitleBar", kPanelWidth / 2, top - 70, 660, 110, kTitleBar)->gameObject();
    engine::Text* title = Label(bar, "Title", 330, 55, 620, 90, 52);
    title->wrap = false;
    popup.tmpMessageBoxTitle = title;

    engine::Text* content = Label(panel, "Content", kPanelWidth / 2, 450, 780, 380, 42);
    content->lineSpacing = 1.2f;
    // Dark ink on the panel's paper.
    content->color = kInk;
    content->outlineWidth = 0;
    popup.tmpMessageContent = content;
    // Shares its centre with the text, since both use the middle of the panel. It spans 210 to
    // 690, between the button tops at 175 and the title bar's lower edge at 735.
    popup.ItemParent = &Box(panel, "ItemParent", kPanelWidth / 2, 450, 800, 480)->transform();

    // The buttons mirror each other: this one spans 60 to 400 and the other 500 to 840, leaving
    // equal margins of 60.
    engine::Button* negative = ButtonAt(panel, "BtnNegative", 230, 110, 340, 130, "", "9Slice_Button_Blue");
    popup.BtnNegative = negative->gameObject();
    popup.btnNegative = negative;
    popup.tmpNegative = CaptionOf(negative);
    engine::Button* positive = ButtonAt(panel, "BtnPositive", kPanelWidth - 230, 110, 340, 130, "");
    popup.btnPositive = positive;
    popup.tmpPositive = CaptionOf(positive);

    popup.messageBoxObj = box;
    // If the box started visible, its dimming would cover the screen and swallow every tap from
    // the start.
    box->setActive(false);
}

} // namespace

CanvasPopup* CanvasPopupBuilder::Build() {
    engine::Canvas* canvas = engine::Canvas::create("CanvasPopup", kOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* popup = root->addComponent<CanvasPopup>();
    // Under the message box; a plain block of its colour, clear until a bomb goes off, and
    // never in the way of a tap.
    engine::Image* flash = Picture(root, "BombImage", 540, 960, 1080, 1920);
    flash->color = Constant::COLOR_ALPHA_ZERO;
    popup->bombImage = flash;
    BuildMessageBox(*popup, root);
    Connect();
    return popup;
}

// Returns quietly when the battle has no hooks yet; the link is then missing until this is called
// again. Calling it twice merely sets the same hooks anew.
void CanvasPopupBuilder::Connect() {
    BattleHooks* hooks = BattleHooks::Current();
    if (!hooks) return;
    // The two actions are moved on to the popup. With no popup they are dropped without being run,
    // so a caller cannot count on an answer.
    hooks->openMessageBox = [](const std::string& title, const std::string& content,
                               const std::string& negative, const std::string& positive,
                               BattleHooks::Action onNegative, BattleHooks::Action onPositive) {
        if (CanvasPopup* popup = CanvasPopup::Get())
            popup->OpenMessageBox(title, content, negative, positive, std::move(onNegative),
                                  std::move(onPositive), nullptr, false);
    };
    hooks->bombEffect = [] {
        if (CanvasPopup* popup = CanvasPopup::Get()) popup->BombEffect();
    };
}
