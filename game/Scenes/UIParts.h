#pragma once
// The widgets the scene builders put popups together from. Rectangles are placed by their
// centre, in canvas units from the parent's bottom-left corner; pictures take nine-slice art
// from the "9Slice" atlas and stretch it by its borders; art missing (headless runs load no
// atlases) leaves a plain block.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace UIParts {

constexpr const char* kPanel = "9Slice_Panel_Popup";
constexpr const char* kInner = "9Slice_Panel_Inner";
constexpr const char* kTitleBar = "9Slice_Panel_Title";
constexpr const char* kSlot = "9Slice_Slot";
constexpr const char* kButton = "9Slice_Button_Green";

// A sprite of a loaded atlas; none while the atlas is not loaded.
const engine::Sprite* Art(const char* atlas, const char* name);
engine::GameObject* Box(engine::GameObject* parent, const char* name, float x, float y, float w, float h);
// Takes no pointer unless asked to.
engine::Image* Picture(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                       const char* sprite = nullptr);
// Centred, wrapped and outlined.
engine::Text* Label(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                    float size);
// Shows the text of a Lang id, in the player's language, from the label's first frame on.
engine::Text* Localize(engine::Text* label, std::int32_t langId);
// A nine-slice button with an optional caption label ("Caption").
engine::Button* ButtonAt(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                         const char* caption, const char* sprite = kButton);
// Ink for text on the cream panels; captions on buttons and ribbons stay white.
constexpr engine::Color kInk{0.27f, 0.18f, 0.13f, 1};
constexpr engine::Color kGold{1.0f, 0.83f, 0.28f, 1};
constexpr engine::Color kOutline{0.18f, 0.1f, 0.22f, 1};

// Dark text without an outline, for the panels.
engine::Text* InkLabel(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                       float size);
// A button whose caption is a Lang id.
engine::Button* LangButton(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                           std::int32_t captionId, const char* sprite = kButton);
// The purple ribbon a popup's title sits on, centred at (x, y); the title is a Lang id.
engine::Text* Ribbon(engine::GameObject* parent, float x, float y, float w, std::int32_t langId,
                     engine::Color fill);
// A square icon of the "Icon" atlas, kept in proportion.
engine::Image* Icon(engine::GameObject* parent, const char* name, float x, float y, float side,
                    const char* sprite);
// A canvas of the given order with a dimming layer over everything under it.
engine::GameObject* Popup(const char* name, int order);

} // namespace UIParts
