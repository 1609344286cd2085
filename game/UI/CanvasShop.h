#pragma once
// The shop tab, built once from the Shop table: one section (ShopElement) for each run of
// entries that share a section title, in display order, stacked in a scrolling list.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
} // namespace engine
class ShopElement;

class CanvasShop : public engine::ComponentT<CanvasShop> {
  public:
    // Sections stand this far apart in the list.
    static constexpr float kSectionSpacing = 24;

    // Its first child is the section template.
    engine::Ref<engine::GameObject> shopElementParent;
    engine::Ref<engine::GameObject> _shopElement;
    std::vector<engine::Ref<ShopElement>> _shopElements;
    std::int32_t _key = 0;

    CanvasShop() = default;
    CanvasShop(const CanvasShop& other) : ComponentT<CanvasShop>(other) {}
    ~CanvasShop() override;

    void Init();
    void RefreshUI();
    // The argument is not used: every refresh redraws the sections from the save data.
    void Refresh(bool isLang);
    // The section holding an entry, or null (tests, tools).
    ShopElement* SectionOf(std::int32_t shopId) const;

  private:
    void AddSection(const std::vector<std::int32_t>& ids);
    void StackSections();
};
