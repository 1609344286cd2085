/*
 * Runs the game's window, OpenGL context and input on SDL. create() builds them in a fixed order:
 * video driver, subsystems, window, context, GL functions, then the controller. Each pollEvents()
 * call clears the one-frame edges, feeds the queued events through handleEvent() and then reads
 * the controller, all into the shared _input. Mouse and touch meet in a single pointer, held in
 * layout coordinates.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/time/FramePacer.h"
#include "render/Gl.h"

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.2f;

// Gives the index into _input.keys, or -1 for a key the game does not follow. Scancodes name
// physical positions, so W, A, S and D stay together on any keyboard layout.
int keyIndex(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_LEFT:
        return int(Key::Left);
    case SDL_SCANCODE_RIGHT:
        return int(Key::Right);
    case SDL_SCANCODE_UP:
        return int(Key::Up);
    case SDL_SCANCODE_DOWN:
        return int(Key::Down);
    case SDL_SCANCODE_W:
        return int(Key::W);
    case SDL_SCANCODE_A:
        return int(Key::A);
    case SDL_SCANCODE_S:
        return int(Key::S);
    case SDL_SCANCODE_D:
        return int(Key::D);
    case SDL_SCANCODE_SPACE:
        return int(Key::Space);
    case SDL_SCANCODE_RETURN:
        return int(Key::Enter);
    case SDL_SCANCODE_ESCAPE:
        return int(Key::Escape);
    case SDL_SCANCODE_AC_BACK:
        return int(Key::Back);
    default:
        return -1;
    }
}

SDL_GLContext createContext(SDL_Window* window, bool gles) {
    // SDL reads these attributes when it creates the context, so they come first. The request is
    // ES 3.0 or desktop core 3.3, and the result is null if the driver refuses.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

// Scales SDL's -32768..32767 to -1..1. A reading of 6000 gives about 0.18, inside the dead zone,
// and so becomes 0; -32768 lands just below -1 and is clamped.
float stickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::fabs(v) < kStickDeadZone) return 0;
    return v < -1 ? -1 : (v > 1 ? 1 : v);
}

// ARCANEPAWS_WINDOW_SIZE=WxH sizes a visible window (a phone's full 1080x1920 on a desktop).
void windowSizeFromEnvironment(int* width, int* height) {
    const char* size = std::getenv("ARCANEPAWS_WINDOW_SIZE");
    int w = 0, h = 0;
    // Both numbers must parse and lie in 1..8192, or the caller's size stays: "800x" yields one
    // number only and changes nothing.
    if (size && std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
        *width = w;
        *height = h;
    }
}

// Whether the context samples ETC2 itself. OpenGL ES 3 has it in its core; WebGL 2 only
// through WEBGL_compressed_texture_etc, which browsers offer where the GPU has it (phones).
// Either way the format must be among those the context lists.
bool samplesEtc2(bool gles) {
    if (!gles) return false;
#ifdef __EMSCRIPTEN__
    // WebGL lists an extension's formats only once it is enabled, so this must come before the
    // queries below.
    if (!emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_compressed_texture_etc"))
        return false;
#endif
    GLint count = 0;
    gl::f.GetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    // The count sizes the vector, so an empty or absurd answer stops here; a query that writes
    // nothing leaves it 0.
    if (count <= 0 || count > 4096) return false;
    std::vector<GLint> formats(std::size_t(count), 0);
    gl::f.GetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    return std::find(formats.begin(), formats.end(), GLint(0x9278)) != formats.end(); // RGBA8 ETC2 EAC
}

} // namespace

// Must run before SDL's video starts, which is when SDL_VIDEODRIVER is read. An empty display
// variable counts as unset, and a driver already named in the environment is kept.
void SdlPlatform::preferOffscreenWhenHeadless() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool headless = (!display || !*display) && (!wayland || !*wayland);
    if (headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(const WindowOptions& options, std::string* error) {
    preferOffscreenWhenHeadless();
    // Touches stay touches and the mouse stays the mouse: each reaches the pointer once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The phone's back button reaches the game as Key::Back instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Built only once the subsystems run, because the destructor quits them. From here on, a
    // failed step just returns: the destructor frees whatever exists so far, after the error text
    // has been copied.
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    int width = options.width, height = options.height;
    if (options.visible) windowSizeFromEnvironment(&width, &height);
    platform->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!platform->_window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // ARCANEPAWS_GLES=1 asks a desktop for the phones' OpenGL ES 3.0 (their compressed pages).
    const char* askEs = std::getenv("ARCANEPAWS_GLES");
    const bool gles = options.gles || (askEs && std::strcmp(askEs, "1") == 0);
    platform->_gles = gles;
    platform->_context = createContext(platform->_window, gles);
    // _gles must follow the context actually obtained, not the one asked for, because setEs() and
    // samplesEtc2() below depend on it.
    if (!platform->_context && !gles) {
        // Phones and some drivers only offer ES.
        platform->_gles = true;
        platform->_context = createContext(platform->_window, true);
    }
    if (!platform->_context) {
        if (error) *error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    const char* missing = "";
    // Needs the context that SDL_GL_CreateContext has just made current, and must precede every
    // call through gl::f, such as those in samplesEtc2() and text below.
    if (!gl::load(SDL_GL_GetProcAddress, &missing)) {
        if (error) *error = std::string("the OpenGL driver lacks ") + missing;
        return nullptr;
    }
    gl::setEs(platform->_gles);
    gl::setEtc2(samplesEtc2(platform->_gles));
    // Whether the swap will wait for the display decides who paces the windowed loop.
    bool waits = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // True only if vsync was asked for, the driver accepted interval 1 and the interval reads back
    // as nonzero.
    FramePacer::setSwapWaitsForDisplay(waits);
    auto text = [](GLenum name) {
        // GetString may return null, from which a std::string cannot be built.
        const GLubyte* s = gl::f.GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    platform->_glDescription = text(GL_VERSION) + " | " + text(GL_RENDERER);
    if (gl::etc2()) platform->_glDescription += " | ETC2 pages";
    platform->openControllers();
    return platform;
}

// Frees in reverse order of creation: the GL functions go while their context still exists, the
// context before its window, and the subsystems last. The null checks let it clean up after a
// create() that stopped halfway.
SdlPlatform::~SdlPlatform() {
    if (_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    if (_context) {
        gl::unload();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlPlatform::openControllers() {
    // One controller is held at a time. This makes repeated calls harmless, as when SDL also
    // announces a pad that create() has already opened.
    if (_controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        _controller = SDL_GameControllerOpen(i);
        if (_controller) break;
    }
}

bool SdlPlatform::pollEvents() {
    // Edges are cleared before the queue is read, so a press found in this call stays visible
    // until the next one.
    _input.pointer.pressed = false;
    _input.pointer.released = false;
    std::fill(std::begin(_input.keysPressed), std::end(_input.keysPressed), false);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(&event);
    // Read after the queue is drained, so a pad added or removed by these events is already
    // accounted for.
    readController();
    return !_input.quit;
}

void SdlPlatform::handleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    Letterbox box = letterbox();
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    // Mouse events use window units while the letterbox works in drawable pixels. On a dense
    // display, an 800-wide window with a 1600-wide drawable gives 2, so x = 100 becomes 200. The
    // fallback to 1 avoids dividing by zero.
    Vec2 toDrawable{drawableSize().x / float(windowW > 0 ? windowW : 1),
                    drawableSize().y / float(windowH > 0 ? windowH : 1)};
    Pointer& p = _input.pointer;
    // Edges are set only when the state changes; the same state again just moves the pointer. A
    // tap that starts and ends within one poll leaves both pressed and released set, with down
    // false.
    auto press = [&](Vec2 windowPoint, bool down) {
        p.position = box.toLayout({windowPoint.x * toDrawable.x, windowPoint.y * toDrawable.y});
        if (down && !p.down) p.pressed = true;
        if (!down && p.down) p.released = true;
        p.down = down;
    };
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        _input.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // Runs inside the poll, so the callback finishes before the next event is read.
        if (onWillEnterBackground) onWillEnterBackground();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && !_fingerDown)
            press({float(e.button.x), float(e.button.y)}, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        // Passing the current p.down moves the pointer without making an edge.
        if (!_fingerDown) press({float(e.motion.x), float(e.motion.y)}, p.down);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // The first finger is the pointer; a second thumb does not steal it.
        if (e.type == SDL_FINGERDOWN && _fingerDown) break;
        _fingerDown = e.type != SDL_FINGERUP;
        // SDL gives finger positions as fractions of the window, so 0.5 across an 800-wide window
        // is 400 before press scales it to the drawable.
        press({e.tfinger.x * float(windowW), e.tfinger.y * float(windowH)}, _fingerDown);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int k = keyIndex(e.key.keysym.scancode);
        // Some phones report the back button by its key code alone.
        if (k < 0 && e.key.keysym.sym == SDLK_AC_BACK) k = int(Key::Back);
        if (k < 0) break;
        bool down = e.type == SDL_KEYDOWN;
        // SDL repeats key-down events while a key is held. The old state is tested before it is
        // overwritten below, so repeats make no new press.
        if (down && !_input.keys[k]) _input.keysPressed[k] = true;
        _input.keys[k] = down;
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        openControllers();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The pad removed may be another one, so the held one is dropped only if it is really
        // detached. Another connected pad then takes its place.
        if (_controller && !SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(_controller))) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
            _controller = nullptr;
            openControllers();
        }
        break;
    default:
        break;
    }
}

void SdlPlatform::readController() {
    auto* pad = static_cast<SDL_GameController*>(_controller);
    _input.padConnected = pad != nullptr;
    // Without a pad the state is reset, or a button held at the moment of unplugging would stay
    // down.
    if (!pad) {
        _input.padStick = {};
        std::fill(std::begin(_input.padButtons), std::end(_input.padButtons), false);
        return;
    }
    // SDL's y axis points down; the game's points up.
    _input.padStick = {stickAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), -stickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)};
    // The loop below uses one index for this table and for padButtons, so the order must match
    // PadButton and the table needs at least PadButton::Count entries.
    static constexpr SDL_GameControllerButton kButtons[] = {
        SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN};
    for (int i = 0; i < int(PadButton::Count); ++i)
        _input.padButtons[i] = SDL_GameControllerGetButton(pad, kButtons[i]) != 0;
}

void SdlPlatform::swap() {
    SDL_GL_SwapWindow(_window);
}

// Size in pixels, which can exceed the window's size on dense displays.
Vec2 SdlPlatform::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {float(w), float(h)};
}

} // namespace engine
