#include "engine/ui/UIPass.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace engine {

namespace {

struct PassState {
    int canvases = 0;
    SystemId input = 0;
    Renderer::OverlayId overlay = 0;
    bool wasDown = false;
    Vec2 lastPointer{-1, -1};
    Vec2 lastKeys;
    UIMesh mesh; // reused from frame to frame
};
PassState& pass() {
    static PassState s;
    return s;
}

bool axisAligned(const UIVertex* v) {
    return v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
           v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
}

// Cuts an axis-aligned quad to the clip rectangle, texture coordinates along; false when
// nothing is left. Turned quads are kept whole or dropped by their bounds.
bool clipQuad(const UIRect& clip, Vec2 pos[4], Vec2 uv[4], const UIVertex* v) {
    for (int i = 0; i < 4; ++i)
        pos[i] = v[i].position, uv[i] = v[i].uv;
    float x0 = std::min({pos[0].x, pos[1].x, pos[2].x, pos[3].x}),
          x1 = std::max({pos[0].x, pos[1].x, pos[2].x, pos[3].x});
    float y0 = std::min({pos[0].y, pos[1].y, pos[2].y, pos[3].y}),
          y1 = std::max({pos[0].y, pos[1].y, pos[2].y, pos[3].y});
    UIRect bounds{x0, y0, x1 - x0, y1 - y0};
    UIRect cut = bounds.intersect(clip);
    if (cut.width <= 0 || cut.height <= 0) return false;
    if (!axisAligned(v) || cut == bounds) return true;
    // Corners 0..3 are bottom-left, bottom-right, top-right, top-left.
    auto remap = [&](float x, float y) {
        float tx = bounds.width > 0 ? (x - bounds.x) / bounds.width : 0;
        float ty = bounds.height > 0 ? (y - bounds.y) / bounds.height : 0;
        Vec2 bottom = v[0].uv + (v[1].uv - v[0].uv) * tx;
        Vec2 top = v[3].uv + (v[2].uv - v[3].uv) * tx;
        return bottom + (top - bottom) * ty;
    };
    Vec2 c[4] = {cut.min(), {cut.x + cut.width, cut.y}, cut.max(), {cut.x, cut.y + cut.height}};
    for (int i = 0; i < 4; ++i)
        pos[i] = c[i], uv[i] = remap(c[i].x, c[i].y);
    return true;
}

void drawOverlay(SpriteBatch& batch) {
    PassState& s = pass();
    s.mesh.clear();
    UIPass::buildMesh(s.mesh);
    UIPass::submit(s.mesh, batch);
}

Vec2 keyAxis(const InputState& in) {
    Vec2 axis{float((in.key(Key::Right) || in.key(Key::D)) - (in.key(Key::Left) || in.key(Key::A))),
              float((in.key(Key::Up) || in.key(Key::W)) - (in.key(Key::Down) || in.key(Key::S)))};
    if (in.padConnected) axis += in.padStick;
    return axis;
}

} // namespace

void UIPass::buildMesh(UIMesh& mesh) {
    std::vector<Canvas*> canvases = Canvas::all();
    // Nothing under the topmost opaque canvas can be seen.
    std::size_t first = 0;
    for (std::size_t i = canvases.size(); i-- > 0;)
        if (canvases[i]->opaque) {
            first = i;
            Renderer::coverBelow();
            break;
        }
    for (std::size_t i = first; i < canvases.size(); ++i)
        canvases[i]->buildMesh(mesh);
}

void UIPass::submit(const UIMesh& mesh, SpriteBatch& batch, int firstOrder) {
    Material* normal = Material::shared("UI-Default").get();
    Material* grey = Material::shared("UI-Grey").get();
    int order = firstOrder;
    for (const UIBatch& b : mesh.batches()) {
        Texture* texture = b.texture ? b.texture : Texture::white().get();
        Material* material = b.grayscale ? grey : normal;
        for (std::size_t q = 0; q + 3 < b.vertices.size(); q += 4) {
            const UIVertex* v = &b.vertices[q];
            Vec2 pos[4], uv[4];
            if (b.clipped) {
                if (!clipQuad(b.clip, pos, uv, v)) continue;
            } else {
                for (int i = 0; i < 4; ++i)
                    pos[i] = v[i].position, uv[i] = v[i].uv;
            }
            batch.add(pos, uv, v[0].color, SortingLayer::UI, order, material, texture);
        }
        order = std::min(order + 1, 32767);
    }
}

void UIPass::readInput() {
    PassState& s = pass();
    Platform& platform = Platform::current();
    // The window may have been resized or turned; the safe area follows it.
    Vec2 size = platform.drawableSize();
    if (int(size.x) != UIScreen::width() || int(size.y) != UIScreen::height())
        UIScreen::setSize(int(size.x), int(size.y));
    Rect safe = platform.safeArea(); // layout units
    float k = UIScreen::scale();
    Vec2 off = UIScreen::offset();
    UIScreen::setSafeArea({off.x + safe.x * k, off.y + safe.y * k, safe.width * k, safe.height * k});
    const InputState& in = platform.input();
    // Only a change of the keys moves the axis, so an axis set by code (a bot, a test)
    // holds while the keys stay as they were.
    Vec2 keys = keyAxis(in);
    if (keys != s.lastKeys) Joystick::setDeviceAxis(keys);
    s.lastKeys = keys;
    const Pointer& p = in.pointer;
    if (p.pressed) {
        EventSystem::pointerDownCanvas(0, p.position);
    } else if (p.position != s.lastPointer) {
        EventSystem::pointerMoveCanvas(0, p.position); // a drag, or the mouse hovering
    }
    if (p.released || (s.wasDown && !p.down && !p.pressed)) EventSystem::pointerUpCanvas(0, p.position);
    s.wasDown = p.down;
    s.lastPointer = p.position;
    // Key edges last one frame, so a held key is one press.
    if (in.keyPressed(Key::Escape) || in.keyPressed(Key::Back)) EventSystem::back();
}

void UIPass::canvasEnabled() {
    PassState& s = pass();
    if (s.canvases++ > 0) return;
    s.input = Engine::addSystem(Phase::FrameStart, &UIPass::readInput, 10);
    s.overlay = Renderer::addOverlay(&drawOverlay, 10);
}

void UIPass::canvasDisabled() {
    PassState& s = pass();
    if (--s.canvases > 0) return;
    s.canvases = 0;
    Engine::removeSystem(s.input);
    Renderer::removeOverlay(s.overlay);
    s.input = 0;
    s.overlay = 0;
}

} // namespace engine
