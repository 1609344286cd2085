/*
 * Fills one reward row in either of two forms, a reward with its icon and amount or a count of
 * hidden rewards, and switches the row on. Parts that are not set are skipped.
 */
#include "Battle/ResultElement.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ResultElement::SetInfo(const engine::Sprite* frame, const engine::Sprite* icon, std::int32_t count,
                            bool isElemental) {
    if (engine::Image* f = _imgFrame.get()) f->setSprite(frame);
    if (engine::Image* i = _icon.get()) {
        i->setSprite(icon);
        // SetMore hides the icon, so a row used again for a reward has to show it again.
        i->gameObject()->setActive(true);
        float side = isElemental ? 100.0f : 140.0f;
        if (engine::RectTransform* rect = i->gameObject()->getComponent<engine::RectTransform>())
            rect->setSize({side, side});
    }
    // A count of 5 reads "x 5"; 0 clears any earlier text.
    if (engine::Text* t = _tmpCount.get())
        t->setText(count != 0 ? engine::formatText("x {0}", count) : std::string());
    gameObject()->setActive(true);
}

void ResultElement::SetMore(const engine::Sprite* frame, std::int32_t hidden) {
    if (engine::Image* f = _imgFrame.get()) f->setSprite(frame);
    if (engine::Image* i = _icon.get()) i->gameObject()->setActive(false);
    if (engine::Text* t = _tmpCount.get()) t->setText(engine::formatText("+{0}", hidden));
    gameObject()->setActive(true);
}
