#pragma once
// An image: a sprite stretched over the rectangle (Simple), drawn with fixed corners and
// stretched edges (Sliced, from the sprite's nine-slice borders), or partly shown by a fill
// amount (Filled: health and experience bars, cool-down dials). Without a sprite it is a
// plain block of its colour.
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A sprite belongs to its atlas, which lives for the whole run (see Atlases).
class Image : public ComponentT<Image, Graphic> {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: where the dial starts
    // (Bottom, Right, Top, Left), turning clockwise.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (Simple and Filled).
    bool preserveAspect = false;
    // Divides the nine-slice borders (smaller corners with a larger value).
    float pixelsPerUnitMultiplier = 1;

    const Sprite* sprite() const { return _sprite; }
    void setSprite(const Sprite* sprite) { _sprite = sprite; }
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount); // clamped to 0..1
    // Resizes the rectangle to the sprite's own size.
    void setNativeSize();

    // The part of the rectangle the sprite covers, in the rectangle's own space (preserveAspect
    // shrinks it and centres it).
    UIRect drawRect() const;

    void populate(UIMesh& mesh) const override;

  private:
    void populateSimple(UIMesh& mesh, UIRect r) const;
    // `reveal`: the part of the rectangle shown (a filled bar with nine-slice art).
    void populateSliced(UIMesh& mesh, UIRect r, const UIRect* reveal = nullptr) const;
    void populateFilled(UIMesh& mesh, UIRect r) const;
    void populateRadial(UIMesh& mesh, UIRect r) const;

    const Sprite* _sprite = nullptr;
    float _fillAmount = 1;
};

} // namespace engine
