/*
 * Draws the frame: it gathers overlays and enabled renderables into two sprite batches, then sends
 * each batch to OpenGL run by run, world first and overlays on top. Everything shared sits in one
 * State: the list of live renderables, the overlays, the statistics and the GL objects. Those GL
 * objects belong to one context generation, so prepareDevice has to run before any batch is drawn
 * and rebuilds them when the context changes. Programs are compiled when a run first needs them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/FirstFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "render/Gl.h"
#include "render/Shaders.h"

namespace engine {
namespace {

struct Program {
    GLuint id = 0;
    bool failed = false;
    GLint viewProj = -1, time = -1;
    std::vector<std::pair<std::string, GLint>> uniforms;

    // An absent uniform's -1 is cached as well, so the driver is asked about each name only once
    // per program.
    GLint location(const std::string& name) {
        for (auto& [n, loc] : uniforms)
            if (n == name) return loc;
        GLint loc = gl::f.GetUniformLocation(id, name.c_str());
        uniforms.emplace_back(name, loc);
        return loc;
    }
};

struct Overlay {
    Renderer::OverlayId id;
    int order;
    std::function<void(SpriteBatch&)> pass;
};

struct State {
    std::vector<Renderable*> live; // null where one was disabled, compacted when collected
    std::vector<Overlay> overlays;
    Renderer::OverlayId nextOverlay = 1;
    SpriteBatch world, overlay;
    FrameStats stats;
    Color clearColor = Color::black();
    bool covered = false; // an overlay covers the world this frame
    // GL objects of the current context.
    unsigned generation = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    // How many quads the index buffer currently covers.
    std::size_t indexQuads = 0;
    std::map<std::string, Program, std::less<>> programs;
    std::shared_ptr<Texture> white;
};

// Never destroyed: renderers that outlive static destruction at exit still find it.
State& state() {
    static State* s = new State();
    return *s;
}

// Returns 0 on failure, after logging the driver's message and deleting the shader.
GLuint compile(GLenum type, const std::string& source, const std::string& shaderName) {
    GLuint shader = gl::f.CreateShader(type);
    const char* text = source.c_str();
    gl::f.ShaderSource(shader, 1, &text, nullptr);
    gl::f.CompileShader(shader);
    GLint ok = 0;
    gl::f.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::f.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::error("shader \"" + shaderName + "\" does not compile: " + log);
        gl::f.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns the linked program, or null if it cannot be built. The pointer stays good while other
// programs are added, because map entries do not move, but not after programs is cleared.
Program* program(const std::string& name) {
    State& s = state();
    auto it = s.programs.find(name);
    if (it != s.programs.end()) return it->second.failed ? nullptr : &it->second;
    // The entry goes in before compiling, so a failure is remembered and neither retried nor
    // logged again on each frame.
    Program& p = s.programs[name];
    const detail::ShaderInfo* info = detail::findShader(name);
    GLuint vs = compile(GL_VERTEX_SHADER, detail::vertexSource(gl::isEs()), name);
    GLuint fs = info ? compile(GL_FRAGMENT_SHADER, detail::fragmentSource(*info, gl::isEs()), name) : 0;
    if (!vs || !fs) {
        p.failed = true;
        return nullptr;
    }
    p.id = gl::f.CreateProgram();
    gl::f.AttachShader(p.id, vs);
    gl::f.AttachShader(p.id, fs);
    // Locations take effect only at link time, so they are bound before it. The numbers must match
    // the attribute pointers set in prepareDevice.
    gl::f.BindAttribLocation(p.id, 0, "a_position");
    gl::f.BindAttribLocation(p.id, 1, "a_uv");
    gl::f.BindAttribLocation(p.id, 2, "a_color");
    gl::f.LinkProgram(p.id);
    // A shader attached to a program lives as long as the program does, so this only gives up our
    // own hold on it.
    gl::f.DeleteShader(vs);
    gl::f.DeleteShader(fs);
    GLint ok = 0;
    gl::f.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::f.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::error("shader \"" + name + "\" does not link: " + log);
        p.failed = true;
        return nullptr;
    }
    p.viewProj = gl::f.GetUniformLocation(p.id, "u_viewProj");
    p.time = gl::f.GetUniformLocation(p.id, "_Time");
    return &p;
}

// GL objects live per context; a new context starts from nothing.
void prepareDevice() {
    State& s = state();
    // Also rebuilds when vao is 0, the state reset leaves behind.
    if (s.generation == gl::generation() && s.vao) return;
    s.generation = gl::generation();
    // The old programs went with their context, so they are forgotten, not deleted.
    s.programs.clear();
    s.indexQuads = 0;
    gl::f.GenVertexArrays(1, &s.vao);
    gl::f.GenBuffers(1, &s.vbo);
    gl::f.GenBuffers(1, &s.ibo);
    gl::f.BindVertexArray(s.vao);
    gl::f.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl::f.EnableVertexAttribArray(0);
    gl::f.EnableVertexAttribArray(1);
    gl::f.EnableVertexAttribArray(2);
    auto stride = GLsizei(sizeof(Vertex));
    gl::f.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl::f.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the colour bytes to 0 to 1, so 255 reaches the shader as 1.0.
    gl::f.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
    gl::f.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    if (!s.white) s.white = Texture::white();
}

// Grows the index buffer to cover at least this many quads. BufferData writes to whatever buffer
// is bound, so ibo must be bound before the call. The contents depend only on the quad number, so
// they can be reused from frame to frame.
void ensureIndices(std::size_t quads) {
    State& s = state();
    if (quads <= s.indexQuads) return;
    // At least doubling keeps regrowth rare: going from 100 quads to 101 makes room for 200.
    std::size_t capacity = std::max<std::size_t>(quads, s.indexQuads * 2);
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        auto base = std::uint32_t(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 has base 4 and gets
        // 4, 5, 6, 6, 7, 4.
        std::uint32_t quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
        std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
    }
    gl::f.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    s.indexQuads = capacity;
}

// Binds the material's values and textures; false when one of its textures is still being
// decoded, and the run waits for a later frame.
bool bindProperties(Program& p, const Material& material, Texture* mainTexture) {
    State& s = state();
    // Unit 0 is kept for the main texture, so the others count from 1.
    int unit = 1;
    for (const MaterialProperty& prop : material.properties()) {
        GLint loc = p.location(prop.name);
        if (prop.kind == PropertyKind::Float) {
            if (loc >= 0) gl::f.Uniform1f(loc, prop.value.x);
        } else if (prop.kind == PropertyKind::Vector) {
            if (loc >= 0) gl::f.Uniform4f(loc, prop.value.x, prop.value.y, prop.value.z, prop.value.w);
        } else {
            // Scale and offset are sent before the check on loc, so they arrive even if the
            // sampler itself is not in use.
            GLint st = p.location(prop.name + "_ST");
            if (st >= 0) gl::f.Uniform4f(st, prop.value.x, prop.value.y, prop.value.z, prop.value.w);
            if (loc < 0) continue;
            bool isMain = prop.name == material.mainTextureName();
            int useUnit = isMain ? 0 : unit++;
            // The main texture comes from the run, not from the material's property, so one
            // material can draw sprites with different textures.
            Texture* texture = isMain ? mainTexture : (prop.texture ? prop.texture.get() : s.white.get());
            // glName() may upload, which binds: select the unit first or it lands on another.
            gl::f.ActiveTexture(GLenum(GL_TEXTURE0 + useUnit));
            unsigned name = texture ? texture->glName() : 0;
            if (!name && texture && texture->waiting()) return false;
            // A texture with no GL name that is not waiting either is drawn as white.
            gl::f.BindTexture(GL_TEXTURE_2D, name ? name : s.white->glName());
            gl::f.Uniform1i(loc, useUnit);
        }
    }
    return true;
}

// Uploads the whole batch once, then draws each run as a range of the index buffer. The batch must
// have been built first. A run whose program failed or whose texture is still decoding is skipped,
// and the rest are drawn.
void drawBatch(SpriteBatch& batch, const float viewProj[16]) {
    State& s = state();
    if (batch.runs().empty()) return;
    gl::f.BindVertexArray(s.vao);
    gl::f.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl::f.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices().size() * sizeof(Vertex)),
                     batch.vertices().data(), GL_STREAM_DRAW);
    gl::f.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    ensureIndices(batch.quadCount());
    // Held for the whole loop, because material below is only a reference to it.
    std::shared_ptr<Material> fallback = Material::shared("Sprites-Default");
    for (const DrawRun& run : batch.runs()) {
        const Material& material = run.material ? *run.material : *fallback;
        Program* p = program(material.shader());
        if (!p) continue;
        gl::f.UseProgram(p->id);
        if (p->viewProj >= 0) gl::f.UniformMatrix4fv(p->viewProj, 1, GL_FALSE, viewProj);
        if (p->time >= 0) gl::f.Uniform1f(p->time, Time::time());
        if (!bindProperties(*p, material, run.texture)) {
            ++s.stats.waitingRuns;
            continue;
        }
        // GL wants a byte offset here, so firstIndex is multiplied by the index size: index 12
        // starts at byte 48.
        gl::f.DrawElements(GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::uintptr_t(run.firstIndex) * sizeof(std::uint32_t)));
        ++s.stats.drawCalls;
    }
    s.stats.quads += int(batch.quadCount());
    // Leaves unit 0 selected, so a later texture bind does not land on one of the extra units.
    gl::f.ActiveTexture(GL_TEXTURE0);
}

// Fills a column-major matrix that maps the given rectangle to -1 to 1 on both axes. With left 0
// and right 100, out[0] is 0.02 and out[12] is -1, so x = 0 lands on -1 and x = 100 on 1. The
// sides must differ, or it divides by zero.
void ortho(float left, float right, float bottom, float top, float out[16]) {
    std::fill(out, out + 16, 0.0f);
    out[0] = 2 / (right - left);
    out[5] = 2 / (top - bottom);
    out[10] = -1;
    out[12] = -(right + left) / (right - left);
    out[13] = -(top + bottom) / (top - bottom);
    out[15] = 1;
}

// In a window, a page that has not been drawn for a while (the title's during play, the
// menus' during a stage) gives its GPU memory back; drawn again, it decodes again on a worker.
void releaseIdlePages() {
    constexpr std::uint64_t kIdleFrames = 60 * 60; // about a minute
    constexpr std::uint64_t kSweepEvery = 60;
    static std::uint64_t frames = 0;
    Texture::nextFrame();
    if (++frames % kSweepEvery == 0 && Texture::backgroundDecode()) Texture::releaseIdle(kIdleFrames);
}

} // namespace

// _slot and _ownsInstance are not copied: they describe the other object's place in the live list
// and its claim on its material. The material itself is shared between the two.
Renderable::Renderable(const Renderable& other)
    : Component(other), sortingLayer(other.sortingLayer), sortingOrder(other.sortingOrder),
      _material(other._material) {}

// Clears the entry for an object destroyed while still enabled, or collect would call into freed
// memory.
Renderable::~Renderable() {
    if (_slot >= 0 && std::size_t(_slot) < state().live.size()) state().live[std::size_t(_slot)] = nullptr;
}

void Renderable::OnEnable() {
    _slot = std::int32_t(state().live.size());
    state().live.push_back(this);
}

// The entry is set to null, not erased, since erasing would shift the later entries away from
// their stored slots.
void Renderable::OnDisable() {
    if (_slot >= 0 && std::size_t(_slot) < state().live.size()) state().live[std::size_t(_slot)] = nullptr;
    _slot = -1;
}

// The material may have other users, so it is marked as not owned and the next call to material()
// makes a copy.
void Renderable::setSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownsInstance = false;
}

// The first call clones the current material, or the default one if none is set, so changes
// through the reference affect this renderable alone. Later calls return the same clone.
Material& Renderable::material() {
    if (!_ownsInstance) {
        _material = (_material ? _material : Material::shared("Sprites-Default"))->clone();
        _ownsInstance = true;
    }
    return *_material;
}

// May be null, in which case drawBatch uses Sprites-Default. Unlike material(), this never makes a
// copy.
Material* Renderable::drawMaterial() const {
    return _material.get();
}

void Renderer::install() {
    // Installing twice must not draw every frame twice.
    static SystemId installed = 0;
    if (installed) Engine::removeSystem(installed);
    installed = Engine::addSystem(Phase::Render, [] {
        Platform& platform = Platform::current();
        if (!platform.hasGraphics()) return;
        // An offscreen target may still be bound, and the frame must go to the window.
        RenderTarget::bindDefault();
        renderFrame(platform.drawableSize());
        platform.swap();
        // Reports whether the frame just swapped was complete, with no run left out for a texture.
        FirstFrame::swapped(state().stats.waitingRuns == 0);
    });
}

// Closes the gaps first, then draws. With A, null, B in the list, B moves from slot 2 to slot 1
// and its _slot is updated to match, so a later OnDisable clears the right entry.
void Renderer::collect(SpriteBatch& batch) {
    std::vector<Renderable*>& live = state().live;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (!live[i]) continue;
        live[i]->_slot = std::int32_t(kept);
        live[kept++] = live[i];
    }
    live.resize(kept);
    // Goes by index and checks the size on each turn, so a renderable enabled during another's
    // draw is still drawn in this frame.
    for (std::size_t i = 0; i < live.size(); ++i)
        live[i]->draw(batch);
}

void Renderer::renderFrame(Vec2 framebufferPixels) {
    State& s = state();
    // Reset before the early return, so a frame that draws nothing reports zeros.
    s.stats = {};
    releaseIdlePages();
    // A minimised window has no pixels to draw into.
    if (!gl::loaded() || framebufferPixels.x < 1 || framebufferPixels.y < 1) return;
    prepareDevice();
    auto fbW = GLsizei(framebufferPixels.x), fbH = GLsizei(framebufferPixels.y);
    gl::f.Disable(GL_DEPTH_TEST);
    gl::f.Disable(GL_CULL_FACE);
    gl::f.Disable(GL_SCISSOR_TEST);
    gl::f.Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: a source alpha of 0.5 over an
    // empty pixel leaves 0.5, where the colour factors would leave 0.25.
    gl::f.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::f.Viewport(0, 0, fbW, fbH);
    gl::f.ClearColor(s.clearColor.r, s.clearColor.g, s.clearColor.b, s.clearColor.a);
    // The scissor test is off here, so the bars around the picture get the clear colour too. The
    // camera's clear further down is confined to the box.
    gl::f.Clear(GL_COLOR_BUFFER_BIT);

    Rect box = Letterbox::fit(framebufferPixels.x, framebufferPixels.y).viewport();
    auto vx = GLint(box.x + 0.5f), vw = GLsizei(box.width + 0.5f), vh = GLsizei(box.height + 0.5f);
    // The box is measured from the top and GL from the bottom. With a framebuffer height of 1080,
    // a box at y 100 and a height of 800, vy is 180.
    GLint vy = fbH - GLint(box.y + 0.5f) - vh;
    gl::f.Viewport(vx, vy, vw, vh);
    gl::f.Scissor(vx, vy, vw, vh);
    gl::f.Enable(GL_SCISSOR_TEST);

    // Overlays are gathered first: one of them may cover the world.
    s.covered = false;
    s.overlay.clear();
    // Lower orders are drawn first, so higher ones end up on top; the stable sort keeps equal
    // orders in the sequence they were added.
    std::stable_sort(s.overlays.begin(), s.overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    // A pass must not add or remove overlays, as that would change the vector being walked.
    for (const Overlay& o : s.overlays)
        o.pass(s.overlay);
    s.overlay.build();

    float matrix[16];
    // Without a camera, or when covered, the world is neither collected nor drawn, but overlays
    // still are.
    Camera* camera = s.covered ? nullptr : Camera::main();
    if (camera) {
        Color bg = camera->backgroundColor;
        gl::f.ClearColor(bg.r, bg.g, bg.b, bg.a);
        gl::f.Clear(GL_COLOR_BUFFER_BIT);
        s.world.clear();
        collect(s.world);
        s.world.build();
        camera->viewProjection(matrix);
        drawBatch(s.world, matrix);
    }
    // Overlays use layout units with the origin at the bottom left, whatever the window's size.
    ortho(0, kLayoutWidth, 0, kLayoutHeight, matrix);
    drawBatch(s.overlay, matrix);
    gl::f.Disable(GL_SCISSOR_TEST);
}

// Keep the id, as it is the only way to remove this one overlay. Ids start at 1 and are not
// reused, even after reset.
Renderer::OverlayId Renderer::addOverlay(std::function<void(SpriteBatch&)> pass, int order) {
    OverlayId id = state().nextOverlay++;
    state().overlays.push_back({id, order, std::move(pass)});
    return id;
}

void Renderer::removeOverlay(OverlayId id) {
    auto& overlays = state().overlays;
    overlays.erase(
        std::remove_if(overlays.begin(), overlays.end(), [id](const Overlay& o) { return o.id == id; }),
        overlays.end());
}

// Works only from inside an overlay pass, since renderFrame clears the flag before the passes run.
// It drops what lower passes have added so far; quads added afterwards, by this pass or higher
// ones, are kept.
void Renderer::coverBelow() {
    State& s = state();
    s.covered = true;
    s.overlay.clear();
}

// Refers to the live counters, which go back to zero when the next frame starts.
const FrameStats& Renderer::lastFrame() {
    return state().stats;
}
void Renderer::setClearColor(Color color) {
    state().clearColor = color;
}

// Drops overlays, batches and GL objects but keeps the renderables, which stay registered. GL
// objects are deleted only if their context is still current; the zeroed fields make the next
// frame build new ones.
void Renderer::reset() {
    State& s = state();
    if (gl::loaded() && s.generation == gl::generation()) {
        for (auto& [name, p] : s.programs)
            if (p.id) gl::f.DeleteProgram(p.id);
        if (s.vao) gl::f.DeleteVertexArrays(1, &s.vao);
        if (s.vbo) gl::f.DeleteBuffers(1, &s.vbo);
        if (s.ibo) gl::f.DeleteBuffers(1, &s.ibo);
    }
    s.programs.clear();
    s.vao = s.vbo = s.ibo = 0;
    s.indexQuads = 0;
    s.generation = 0;
    s.overlays.clear();
    s.world.clear();
    s.overlay.clear();
}

} // namespace engine
