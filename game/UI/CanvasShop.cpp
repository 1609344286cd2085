/*
 * Builds the shop's list of sections from the Shop table and afterwards only redraws it. Init
 * walks the rows once, cuts them into runs of equal title, copies the template for each run and
 * stacks the copies. Until then the section list is empty, so a refresh does nothing and SectionOf
 * finds nothing.
 */
#include "UI/CanvasShop.h"

#include "Progression/PopOpenChest.h"
#include "Progression/ShopElement.h"
#include "Tables/Shop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

CanvasShop::~CanvasShop() = default;

void CanvasShop::Init() {
    // The chest's result popup starts with the shop that opens it.
    if (PopOpenChest* chest = PopOpenChest::instance) chest->Init();
    engine::GameObject* parent = shopElementParent.get();
    if (!parent || parent->transform().childCount() == 0) return;
    // A later Init finds the sections in place and only hides the tab.
    if (_shopElements.empty()) {
        // The template stays hidden in the list; its copies are switched on in AddSection once
        // they are filled.
        _shopElement = parent->transform().getChild(0)->gameObject();
        _shopElement->setActive(false);
        std::vector<std::int32_t> ids;
        _key = 0;
        for (const auto& [id, row] : Tables::Shop::Get()) {
            // Titles 5, 5, 9 make two sections: the third row closes the first run. The test for
            // empty keeps the starting key of 0 from closing a run before the first row.
            if (!ids.empty() && row.titleNameId != _key) {
                AddSection(ids);
                ids.clear();
            }
            _key = row.titleNameId;
            ids.push_back(id);
        }
        // The last run has no following title to close it.
        if (!ids.empty()) AddSection(ids);
        StackSections();
    }
    gameObject()->setActive(false);
}

void CanvasShop::AddSection(const std::vector<std::int32_t>& ids) {
    engine::GameObject* copy = engine::GameObject::instantiate(*_shopElement, &shopElementParent->transform());
    ShopElement* section = copy ? copy->getComponent<ShopElement>() : nullptr;
    if (!section) return;
    _shopElements.emplace_back(section);
    section->Init(ids);
    copy->setActive(true);
}

// Top to bottom in the list, which grows to hold them all.
void CanvasShop::StackSections() {
    auto* content = shopElementParent->getComponent<engine::RectTransform>();
    // Heights 300 and 200 put the sections at 0 and -324 and make the list 548 high, a spacing
    // after the last one included.
    float y = 0;
    for (const auto& section : _shopElements) {
        auto* rect = section->gameObject()->getComponent<engine::RectTransform>();
        if (!rect) continue;
        rect->setAnchoredPosition({rect->anchoredPosition().x, -y});
        y += rect->sizeDelta().y + kSectionSpacing;
    }
    if (content) content->setSizeDelta({content->sizeDelta().x, y});
}

void CanvasShop::RefreshUI() {
    Refresh(false);
}

void CanvasShop::Refresh(bool) {
    for (const auto& section : _shopElements)
        if (ShopElement* s = section.get()) s->Refresh();
}

ShopElement* CanvasShop::SectionOf(std::int32_t shopId) const {
    // A negative slot means the section does not hold the entry.
    for (const auto& section : _shopElements)
        if (ShopElement* s = section.get(); s && s->SlotOf(shopId) >= 0) return s;
    return nullptr;
}
