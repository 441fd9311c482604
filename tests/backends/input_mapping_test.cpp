// SDL events into the pointer coalescer, on synthetic events (no display needed). What the
// coalescer makes of them frame by frame is its own case table's (tests/engine).
#include <gtest/gtest.h>

#include <cstring>

#include "backends/sdl/sdl_platform.h"

namespace {

using fx::TouchPhase;

// SDL gives finger positions as fractions of the window, with y from the top. The default device
// is just some id other than SDL_MOUSE_TOUCHID, which marks touches made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Positions are in window units from the top left. SDL_Event is a union and motion and button
// events lay out their fields differently, so the type decides which member is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The mapper and the input live through a whole test, so its frames form one running sequence: a
// finger put down in one call is still down in the next.
class InputMapping : public ::testing::Test {
protected:
    // Window and drawable have the same size, so one window unit is one pixel unless a test sets
    // other sizes.
    void SetUp() override { mapper.setSizes({400, 800}, {400, 800}); }
    // One frame: the engine's per-frame reset, then the events queued since the last frame.
    void frame(std::initializer_list<SDL_Event> events = {}) {
        // The mapper holds the events until poll writes them into the input. Polling has to follow
        // beginFrame, whose reset would otherwise come after the new state.
        for (const SDL_Event& e : events) mapper.handle(e);
        in.beginFrame();
        mapper.poll(in);
    }
    const fx::Touch* touch(int id) const {
        for (const auto& t : in.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    fx::SdlInputMapper mapper;
    fx::Input in;
};

TEST_F(InputMapping, TouchGoesThroughItsPhasesAcrossFramesWithYFromTheBottom) {
    // x is 0.25 * 400 = 100; y is flipped, (1 - 0.10) * 800 = 720. SDL's finger id 555 comes out
    // as the small id 0.
    frame({Finger(SDL_FINGERDOWN, 555, 0.25f, 0.10f)});
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].fingerId, 0);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.touches[0].position.x, 100.0f);
    EXPECT_FLOAT_EQ(in.touches[0].position.y, 720.0f);  // near the top of the window

    frame();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Stationary);

    // Two motions in one frame add up to one move.
    frame({Finger(SDL_FINGERMOTION, 555, 0.30f, 0.10f), Finger(SDL_FINGERMOTION, 555, 0.30f, 0.20f)});
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    // From 0.25 to 0.30 of 400 is 20 to the right; from 0.10 to 0.20 of 800 is 80 downwards,
    // negative because y grows upwards.
    EXPECT_NEAR(in.touches[0].deltaPosition.x, 20.0f, 1e-3f);
    EXPECT_NEAR(in.touches[0].deltaPosition.y, -80.0f, 1e-3f);

    frame({Finger(SDL_FINGERUP, 555, 0.30f, 0.20f)});
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);

    // The ended touch is reported for one frame and is gone in the next.
    frame();
    EXPECT_TRUE(in.touches.empty());
}

TEST_F(InputMapping, MouseButtonsWheelTextAndKeys) {
    // The button event carries its own position, so the pointer ends at 12, not at the motion's
    // 10. Pixel rows count from 0, so the top row of 800 flips to 799. The right button is number
    // 1 in the input.
    frame({Mouse(SDL_MOUSEMOTION, 10, 0), Mouse(SDL_MOUSEBUTTONDOWN, 12, 0, SDL_BUTTON_RIGHT)});
    EXPECT_FLOAT_EQ(in.mousePosition.x, 12.0f);
    EXPECT_FLOAT_EQ(in.mousePosition.y, 799.0f);  // the top row
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    frame();
    EXPECT_TRUE(in.GetMouseButton(1));  // held until released

    SDL_Event wheel;
    std::memset(&wheel, 0, sizeof wheel);
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    SDL_Event text;
    std::memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    // A three-byte UTF-8 character followed by a one-byte one, to see that the text arrives with
    // its bytes whole.
    std::strcpy(text.text.text, "关a");
    SDL_Event esc;
    std::memset(&esc, 0, sizeof esc);
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event back = esc;
    back.key.keysym.sym = SDLK_BACKSPACE;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.preciseX = 0.5f;
    SDL_Event home = esc;
    home.key.keysym.sym = SDLK_HOME;
    SDL_Event unread = esc;
    unread.key.keysym.sym = SDLK_q;
    // The two wheel events add up to 2 within the frame, and the next, empty frame has to clear
    // the scroll, the text and the back request.
    frame({wheel, wheel, text, esc, back});
    EXPECT_FLOAT_EQ(in.scrollAxis(), 2.0f);
    EXPECT_EQ(in.textInput, "关a");
    EXPECT_TRUE(in.keyDown(fx::Key::Escape));
    EXPECT_TRUE(in.keyDown(fx::Key::Backspace));
    EXPECT_TRUE(mapper.escapePressed());
    EXPECT_TRUE(in.backRequested);  // Escape is the desktop's back
    frame();
    EXPECT_FLOAT_EQ(in.scrollAxis(), 0.0f);
    EXPECT_TRUE(in.textInput.empty());
    EXPECT_FALSE(mapper.escapePressed());
    EXPECT_FALSE(in.backRequested);

    SDL_Event held = esc;
    held.key.repeat = 1;
    // The flipped event has y 1 and x 0.5, and both change sign. Q is not among the keys the
    // mapper reports, so Home alone is listed.
    frame({flipped, held, home, unread});
    EXPECT_FLOAT_EQ(in.scrollAxis(), -1.0f);  // a flipped wheel counts the other way
    EXPECT_FLOAT_EQ(in.mouseScrollDelta.x, -0.5f);
    EXPECT_EQ(in.keysDown, std::vector<fx::Key>{fx::Key::Home});  // a held Escape is no new press
    EXPECT_FALSE(mapper.escapePressed());
    EXPECT_FALSE(in.backRequested);

    SDL_Event window;
    std::memset(&window, 0, sizeof window);
    window.type = SDL_WINDOWEVENT;
    // The return value tells whether the mapper took the event; a window event is left to the
    // caller.
    EXPECT_FALSE(mapper.handle(window));
    EXPECT_TRUE(mapper.handle(esc));
}

TEST_F(InputMapping, HighDpiMousePositionsAreDrawablePixels) {
    // The drawable is twice the window each way, so x is 100 * 2 = 200. The top row is 799 in
    // window units and doubles to 1598; flipping after scaling would give 1599. Fingers are
    // fractions of the drawable: 0.5 * 900 = 450 and 0.75 * 1600 = 1200.
    mapper.setSizes({450, 800}, {900, 1600});
    frame({Mouse(SDL_MOUSEMOTION, 100, 0)});
    EXPECT_FLOAT_EQ(in.mousePosition.x, 200.0f);
    EXPECT_FLOAT_EQ(in.mousePosition.y, 1598.0f);
    frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f)});
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_FLOAT_EQ(in.touches[0].position.x, 450.0f);
    EXPECT_FLOAT_EQ(in.touches[0].position.y, 1200.0f);
    EXPECT_FLOAT_EQ(in.pixelRatio, 2.0f);
}

TEST_F(InputMapping, OneFingerIsNeverAlsoTheMouse) {
    // Events SDL made up from the other device are dropped.
    frame({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    // SDL can send one press both as touch and as mouse, marking the made-up event with these
    // special ids. Letting both through would count the press twice.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.touches.empty());
}

TEST_F(InputMapping, LosingFocusCancelsTouchesAndReleasesButtons) {
    frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5)});
    // Called between frames, so the cancellation shows at the next poll. The motion that follows
    // it must not turn the cancelled touch back into a moving one.
    mapper.cancelAll();
    frame({Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f)});
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    frame({Finger(SDL_FINGERUP, 1, 0.6f, 0.5f)});  // the late lift of a cancelled finger
    EXPECT_TRUE(in.touches.empty());
}

}  // namespace
