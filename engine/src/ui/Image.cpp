/*
 * Builds the quads of an image as one stretched piece, nine slices, a straight partial fill or a
 * pie-shaped fill. populate() picks the shape and falls back to the plain quad when a sliced image
 * has no sprite or no border. Shapes are worked out in local space with y up, texture coordinates
 * are interpolated between the sprite's corners by the same fractions, and the points are moved to
 * canvas space last.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Takes a separate fraction for each axis and does not clamp them.
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Texture coordinates of a sprite's bottom-left and top-right corners (v runs down).
Vec2 uvMin(const Sprite* s) {
    return s ? Vec2{s->u0, s->v1} : Vec2{0, 1};
}
Vec2 uvMax(const Sprite* s) {
    return s ? Vec2{s->u1, s->v0} : Vec2{1, 0};
}
Texture* textureOf(const Sprite* s) {
    return s ? s->texture.get() : nullptr;
}
} // namespace

// Clamped here so that the fills can use it as a fraction and a radial sweep stays within one
// turn.
void Image::setFillAmount(float amount) {
    _fillAmount = math::clamp01(amount);
}

void Image::setNativeSize() {
    if (!_sprite) return;
    if (RectTransform* rt = rectTransform()) rt->setSize(_sprite->layoutSize);
}

// With preserveAspect, shrinks one side to the sprite's ratio and shares out the spare room by the
// pivot. A 200 by 100 sprite in a 100 by 100 rectangle with pivot y 0.5 becomes 100 by 50, moved
// up by 25.
UIRect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    UIRect r = rt ? rt->rect() : UIRect{};
    Vec2 s = _sprite ? _sprite->layoutSize : Vec2{};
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
    case Type::Simple:
        populateSimple(mesh, r);
        break;
    case Type::Sliced:
        // Nine slices span the full rectangle and ignore preserveAspect, since the borders keep
        // their size while the rest stretches.
        if (_sprite && !_sprite->border.empty())
            populateSliced(mesh, rectTransform()->rect());
        else
            populateSimple(mesh, r);
        break;
    case Type::Filled:
        if (fillMethod == FillMethod::Radial360)
            populateRadial(mesh, r);
        else
            populateFilled(mesh, r);
        break;
    }
}

void Image::populateSimple(UIMesh& mesh, UIRect r) const {
    UIBatch& b = openBatch(mesh, textureOf(_sprite));
    localQuad(b, r.min(), r.max(), uvMin(_sprite), uvMax(_sprite), drawColor());
}

// Draws up to nine cells split at the border lines and needs a sprite. If reveal is given, each
// cell and its texture range are cut to it, so the art is uncovered rather than squeezed.
void Image::populateSliced(UIMesh& mesh, UIRect r, const UIRect* reveal) const {
    const SpriteBorder& border = _sprite->border;
    // A multiplier of 2 halves the drawn borders; zero or less leaves them unscaled. The texture
    // fractions below use the unscaled border, because they measure the sprite and not the
    // rectangle.
    float k = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    float left = border.left * k, right = border.right * k, bottom = border.bottom * k, top = border.top * k;
    // A rectangle smaller than its corners squeezes them rather than overlapping them.
    if (left + right > r.width) {
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5. The middle column
        // then has no width and is skipped in the loop.
        float s = r.width / (left + right);
        left *= s, right *= s;
    }
    if (bottom + top > r.height) {
        float s = r.height / (bottom + top);
        bottom *= s, top *= s;
    }
    Vec2 size = _sprite->layoutSize;
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // A sprite 100 wide with a left border of 20 and a right one of 10 gives 0, 0.2, 0.9, 1.
    float us[4] = {0, border.left / size.x, 1 - border.right / size.x, 1};
    float vs[4] = {0, border.bottom / size.y, 1 - border.top / size.y, 1};
    Vec2 uv0 = uvMin(_sprite), uv1 = uvMax(_sprite);
    Color c = drawColor();
    UIBatch& b = openBatch(mesh, textureOf(_sprite));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Vec2 p0{xs[i], ys[j]}, p1{xs[i + 1], ys[j + 1]};
            Vec2 t0 = lerp2(uv0, uv1, {us[i], vs[j]}), t1 = lerp2(uv0, uv1, {us[i + 1], vs[j + 1]});
            if (reveal) {
                UIRect cell{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
                UIRect cut = cell.intersect(*reveal);
                if (cut.width <= 0 || cut.height <= 0) continue;
                // a and z mark where the cut starts and ends as fractions of the cell. A cell from
                // x 20 to 80 cut off at 50 gives 0 and 0.5, so the left half of its texture range
                // is used.
                Vec2 a{(cut.x - cell.x) / cell.width, (cut.y - cell.y) / cell.height};
                Vec2 z{(cut.x + cut.width - cell.x) / cell.width,
                       (cut.y + cut.height - cell.y) / cell.height};
                // Both ends are computed before t0 and t1 are overwritten, as each needs the old
                // pair.
                Vec2 n0 = lerp2(t0, t1, a), n1 = lerp2(t0, t1, z);
                p0 = cut.min(), p1 = cut.max(), t0 = n0, t1 = n1;
            }
            localQuad(b, p0, p1, t0, t1, c);
        }
}

// t0 and t1 bound the filled part as fractions of the rectangle. An amount of 0.25 from the right
// gives x 0.75 to 1; a horizontal fill with any other origin runs from the left, 0 to 0.25, and a
// vertical one that is not from the top runs from the bottom.
void Image::populateFilled(UIMesh& mesh, UIRect r) const {
    if (_fillAmount <= 0) return;
    Vec2 t0{0, 0}, t1{1, 1};
    float f = _fillAmount;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right)
            t0.x = 1 - f;
        else
            t1.x = f;
    } else {
        if (fillOrigin == FillOrigin::Top)
            t0.y = 1 - f;
        else
            t1.y = f;
    }
    Vec2 lo = lerp2(r.min(), r.max(), t0), hi = lerp2(r.min(), r.max(), t1);
    if (_sprite && !_sprite->border.empty()) {
        // Nine-slice bar art is revealed, not squashed, so its rounded ends keep their shape.
        UIRect reveal{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        populateSliced(mesh, rectTransform()->rect(), &reveal);
        return;
    }
    Vec2 uv0 = uvMin(_sprite), uv1 = uvMax(_sprite);
    UIBatch& b = openBatch(mesh, textureOf(_sprite));
    localQuad(b, lo, hi, lerp2(uv0, uv1, t0), lerp2(uv0, uv1, t1), drawColor());
}

// Draws the fill as a fan of triangles around the centre. Angles are in degrees, with 0 to the
// right and 90 up.
void Image::populateRadial(UIMesh& mesh, UIRect r) const {
    if (_fillAmount <= 0) return;
    float start = 0;
    switch (fillOrigin) {
    case FillOrigin::Bottom:
        start = -90;
        break;
    case FillOrigin::Right:
        start = 0;
        break;
    case FillOrigin::Top:
        start = 90;
        break;
    case FillOrigin::Left:
        start = 180;
        break;
    }
    // Clockwise is negative: a quarter fill from the top runs from 90 to 0.
    float sweep = 360 * _fillAmount * (fillClockwise ? -1.0f : 1.0f);
    // Break the sweep at the rectangle's corners so each slice's outer edge is straight.
    std::vector<float> angles{start, start + sweep};
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float corner = std::atan2(hh, hw) * math::Rad2Deg;
    // The first is the direction of the top-right corner and the others mirror it. A 200 by 100
    // rectangle gives about 26.6, 153.4, 206.6 and 333.4.
    const float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    // Whole turns are added because the sweep can leave the range 0 to 360: a full clockwise one
    // from the bottom ends at -450. The strict comparisons keep a corner that equals an end of the
    // sweep from being added twice.
    for (float c : corners)
        for (float k = -720; k <= 720; k += 360)
            if (c + k > lo && c + k < hi) angles.push_back(c + k);
    // Once sorted, neighbouring angles bound one slice, whichever way the sweep ran.
    std::sort(angles.begin(), angles.end());
    Vec2 centre = r.center();
    auto edgePoint = [&](float deg) {
        Vec2 d = math::fromAngleDeg(deg);
        // Gives the distance along the ray to a vertical side. A direction with almost no x gets a
        // huge value instead of a division by zero, so the horizontal side decides.
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    Vec2 uv0 = uvMin(_sprite), uv1 = uvMax(_sprite);
    auto uvOf = [&](Vec2 p) { return lerp2(uv0, uv1, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}); };
    Color c = drawColor();
    UIBatch& b = openBatch(mesh, textureOf(_sprite));
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Each slice is a triangle, so its last corner is repeated to fill the four points of a
        // quad.
        Vec2 p[4] = {centre, edgePoint(angles[i]), edgePoint(angles[i + 1]), edgePoint(angles[i + 1])};
        Vec2 pos[4], uv[4];
        for (int j = 0; j < 4; ++j)
            pos[j] = toCanvas(p[j]), uv[j] = uvOf(p[j]);
        UIMesh::quad(b, pos, uv, c);
    }
}

} // namespace engine
