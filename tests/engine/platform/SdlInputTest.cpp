// Input through the SDL platform, fed with synthetic events (no window is shown).
#include <gtest/gtest.h>

#include <SDL.h>

#include "support/GlContext.h"

namespace {

using namespace engine;

// GlFixture supplies the platform, and the tests put events on SDL's own queue. Nothing reaches
// input() until pollEvents() drains that queue, so a poll follows what is pushed before it is
// checked.
class SdlInput : public GlFixture {
  protected:
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        return e;
    }
};

TEST_P(SdlInput, MouseAndTouchReachThePointerInLayoutUnits) {
    SdlPlatform& p = *platform();
    // Clears out whatever is already queued, so that the edges seen below come from the pushed
    // events.
    p.pollEvents();
    Letterbox box = p.letterbox();
    Vec2 centre = box.toWindow({540, 960});
    push(mouse(SDL_MOUSEBUTTONDOWN, int(centre.x), int(centre.y)));
    p.pollEvents();
    EXPECT_TRUE(p.input().pointer.down);
    EXPECT_TRUE(p.input().pointer.pressed);
    // The int casts drop up to one window pixel, which is 1 / scale layout units, so the tolerance
    // grows as the window shrinks.
    EXPECT_NEAR(p.input().pointer.position.x, 540, 1 / box.scale + 1);
    EXPECT_NEAR(p.input().pointer.position.y, 960, 1 / box.scale + 1);
    p.pollEvents();
    EXPECT_FALSE(p.input().pointer.pressed); // an edge lasts one poll
    push(mouse(SDL_MOUSEBUTTONUP, int(centre.x), int(centre.y)));
    p.pollEvents();
    EXPECT_TRUE(p.input().pointer.released);
    EXPECT_FALSE(p.input().pointer.down);

    // A finger at the top-left of the window: y up means the layout's top.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, not pixels, hence the division.
    // Window y 0 lies offset.y / scale above the layout's top when there is a bar.
    finger.tfinger.x = box.offset.x / box.windowSize.x;
    finger.tfinger.y = 0;
    push(finger);
    p.pollEvents();
    EXPECT_TRUE(p.input().pointer.down);
    EXPECT_NEAR(p.input().pointer.position.y, kLayoutHeight + box.offset.y / box.scale, 2 / box.scale);
    finger.type = SDL_FINGERUP;
    push(finger);
    p.pollEvents();
    EXPECT_FALSE(p.input().pointer.down);
}

TEST_P(SdlInput, KeysPressOnceAndRelease) {
    SdlPlatform& p = *platform();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    push(key);
    p.pollEvents();
    EXPECT_TRUE(p.input().key(Key::Left));
    EXPECT_TRUE(p.input().keyPressed(Key::Left));
    // The event is the same as the first, so the key already being held is what tells a repeat
    // from a press.
    push(key); // key repeat: still held, no new press
    p.pollEvents();
    EXPECT_FALSE(p.input().keyPressed(Key::Left));
    key.type = SDL_KEYUP;
    push(key);
    p.pollEvents();
    EXPECT_FALSE(p.input().key(Key::Left));
    EXPECT_FALSE(p.input().padConnected);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SdlInput, ::testing::Values(false), glProfileName);

} // namespace
