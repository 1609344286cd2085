#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
} // namespace

void Image::setFillAmount(float amount) { _fillAmount = math::clamp01(amount); }

void Image::setNativeSize() {
    if (!_sprite) return;
    if (RectTransform* rt = rectTransform()) rt->setSize(_sprite.size());
}

UIRect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    UIRect r = rt ? rt->rect() : UIRect{};
    Vec2 s = _sprite.size();
    if (!preserveAspect || s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    Vec2 pivot = rt->pivot();
    float spriteRatio = s.x / s.y;
    if (spriteRatio > r.width / r.height) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::populate(UIMesh& mesh) const {
    if (!rectTransform()) return;
    UIRect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    switch (type) {
    case Type::Simple: populateSimple(mesh, r); break;
    case Type::Sliced: _sprite.hasBorder() ? populateSliced(mesh, rectTransform()->rect()) : populateSimple(mesh, r); break;
    case Type::Filled: fillMethod == FillMethod::Radial360 ? populateRadial(mesh, r) : populateFilled(mesh, r); break;
    }
}

void Image::populateSimple(UIMesh& mesh, UIRect r) const {
    UIBatch& b = openBatch(mesh, _sprite ? UITextureKind::Atlas : UITextureKind::None, _sprite.atlas, _sprite.page());
    localQuad(b, r.min(), r.max(), _sprite.uvBottomLeft(), _sprite.uvTopRight(), drawColor());
}

void Image::populateSliced(UIMesh& mesh, UIRect r) const {
    float k = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    float left = _sprite.borderLeft() * k, right = _sprite.borderRight() * k;
    float bottom = _sprite.borderBottom() * k, top = _sprite.borderTop() * k;
    // A rectangle smaller than its corners squeezes them rather than overlapping them.
    if (left + right > r.width) {
        float s = r.width / (left + right);
        left *= s, right *= s;
    }
    if (bottom + top > r.height) {
        float s = r.height / (bottom + top);
        bottom *= s, top *= s;
    }
    Vec2 size = _sprite.size();
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    float us[4] = {0, _sprite.borderLeft() / size.x, 1 - _sprite.borderRight() / size.x, 1};
    float vs[4] = {0, _sprite.borderBottom() / size.y, 1 - _sprite.borderTop() / size.y, 1};
    Vec2 uv0 = _sprite.uvBottomLeft(), uv1 = _sprite.uvTopRight();
    Color c = drawColor();
    UIBatch& b = openBatch(mesh, UITextureKind::Atlas, _sprite.atlas, _sprite.page());
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            localQuad(b, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, lerp2(uv0, uv1, {us[i], vs[j]}),
                      lerp2(uv0, uv1, {us[i + 1], vs[j + 1]}), c);
        }
}

void Image::populateFilled(UIMesh& mesh, UIRect r) const {
    if (_fillAmount <= 0) return;
    Vec2 t0{0, 0}, t1{1, 1};
    float f = _fillAmount;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right) t0.x = 1 - f;
        else t1.x = f;
    } else {
        if (fillOrigin == FillOrigin::Top) t0.y = 1 - f;
        else t1.y = f;
    }
    Vec2 uv0 = _sprite.uvBottomLeft(), uv1 = _sprite.uvTopRight();
    UIBatch& b = openBatch(mesh, _sprite ? UITextureKind::Atlas : UITextureKind::None, _sprite.atlas, _sprite.page());
    localQuad(b, lerp2(r.min(), r.max(), t0), lerp2(r.min(), r.max(), t1), lerp2(uv0, uv1, t0), lerp2(uv0, uv1, t1),
              drawColor());
}

void Image::populateRadial(UIMesh& mesh, UIRect r) const {
    if (_fillAmount <= 0) return;
    float start = 0;
    switch (fillOrigin) {
    case FillOrigin::Bottom: start = -90; break;
    case FillOrigin::Right: start = 0; break;
    case FillOrigin::Top: start = 90; break;
    case FillOrigin::Left: start = 180; break;
    }
    float sweep = 360 * _fillAmount * (fillClockwise ? -1.0f : 1.0f);
    // Break the sweep at the rectangle's corners so each slice's outer edge is straight.
    std::vector<float> angles{start, start + sweep};
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float corner = std::atan2(hh, hw) * math::Rad2Deg;
    float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    for (float c : corners)
        for (float k = -720; k <= 720; k += 360)
            if (c + k > lo && c + k < hi) angles.push_back(c + k);
    std::sort(angles.begin(), angles.end());
    Vec2 centre = r.center();
    auto edgePoint = [&](float deg) {
        Vec2 d = math::fromAngleDeg(deg);
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    Vec2 uv0 = _sprite.uvBottomLeft(), uv1 = _sprite.uvTopRight();
    auto uvOf = [&](Vec2 p) { return lerp2(uv0, uv1, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}); };
    Color c = drawColor();
    UIBatch& b = openBatch(mesh, _sprite ? UITextureKind::Atlas : UITextureKind::None, _sprite.atlas, _sprite.page());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 p[3] = {centre, edgePoint(angles[i]), edgePoint(angles[i + 1])};
        for (Vec2 q : p) b.vertices.push_back({toCanvas(q), uvOf(q), c});
    }
}

} // namespace engine
