#pragma once
// A sprite of a baked atlas as the UI and the animator hold it: the atlas index it comes from
// and its entry there. The atlas index must outlive every SpriteRef to it (the game's atlas
// manager keeps them for the whole run). An empty SpriteRef draws nothing or a plain block.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class AtlasIndex;
struct AtlasSprite;

struct SpriteRef {
    const AtlasIndex* atlas = nullptr;
    const AtlasSprite* sprite = nullptr;

    explicit operator bool() const { return atlas && sprite; }
    bool operator==(const SpriteRef&) const = default;
    // The sprite's name, or "" when empty.
    const std::string& name() const;
    // The size the sprite is drawn at, in layout units; (0, 0) when empty.
    Vec2 size() const;
    // Nine-slice borders in layout units: left, bottom, right, top.
    float borderLeft() const;
    float borderBottom() const;
    float borderRight() const;
    float borderTop() const;
    bool hasBorder() const;
    // Texture coordinates on its page (0..1, v downwards from the top of the page) of the
    // sprite's bottom-left and top-right corners.
    Vec2 uvBottomLeft() const;
    Vec2 uvTopRight() const;
    int page() const;
};

} // namespace engine
