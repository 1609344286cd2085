#pragma once
// One reward row of a message box: a frame, an icon and "x {count}".
#include "Tables/Constant.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class ItemInfo : public engine::ComponentT<ItemInfo> {
  public:
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> tmpCount;

    void SetInfo(const Constant::ITEM_INFO& info);
};
