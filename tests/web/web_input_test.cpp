// Browser events into engine input, as the desktop mapper does with SDL's (no browser needed).
#include <gtest/gtest.h>

#include "backends/web/web_input.h"

namespace {

using fx::TouchPhase;
using fx::WebEvent;
using K = WebEvent::Kind;

WebEvent Touch(K kind, long id, float x, float y) {
    WebEvent e;
    e.kind = kind;
    e.touch = id;
    e.x = x;
    e.y = y;
    return e;
}
WebEvent Mouse(K kind, float x, float y, int button = 0) {
    WebEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

class WebInput : public ::testing::Test {
protected:
    // A phone-like canvas: 400 x 800 CSS pixels at a devicePixelRatio of 2.
    void SetUp() override { mapper.setSizes({400, 800}, {800, 1600}); }
    void frame(std::initializer_list<WebEvent> events = {}) {
        for (const WebEvent& e : events) mapper.handle(e);
        in.beginFrame();
        mapper.poll(in);
    }
    const fx::Touch* touch(int id) const {
        for (const auto& t : in.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    fx::WebInputMapper mapper;
    fx::Input in;
};

TEST_F(WebInput, TouchGoesThroughItsPhasesInDevicePixelsFromTheBottom) {
    frame({Touch(K::TouchStart, 91, 100, 200)});
    ASSERT_TRUE(touch(0));
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(touch(0)->position, fx::vec2(200, 1200));
    frame();
    EXPECT_EQ(touch(0)->phase, TouchPhase::Stationary);
    frame({Touch(K::TouchMove, 91, 110, 190)});
    EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(touch(0)->deltaPosition, fx::vec2(20, 20));
    frame({Touch(K::TouchEnd, 91, 110, 190)});
    EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
    frame();
    EXPECT_TRUE(in.touches.empty());
}

TEST_F(WebInput, FingersGetSmallIdsAndAFreedIdIsReused) {
    frame({Touch(K::TouchStart, 1000, 10, 10), Touch(K::TouchStart, 2000, 20, 20)});
    ASSERT_TRUE(touch(0) && touch(1));
    frame({Touch(K::TouchEnd, 1000, 10, 10)});
    frame();
    frame({Touch(K::TouchStart, 3000, 30, 30)});
    ASSERT_TRUE(touch(0));
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Stationary);
}

TEST_F(WebInput, PressAndReleaseInOneFrameAreSpreadOverTwoFrames) {
    frame({Touch(K::TouchStart, 5, 50, 50), Touch(K::TouchEnd, 5, 50, 50)});
    ASSERT_TRUE(touch(0));
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
    frame();
    EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);

    frame({Mouse(K::MouseDown, 5, 5), Mouse(K::MouseUp, 5, 5)});
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    frame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
}

TEST_F(WebInput, MouseButtonsWheelTextAndKeys) {
    frame({Mouse(K::MouseMove, 0, 800), Mouse(K::MouseDown, 0, 0, 2), Mouse(K::MouseDown, 0, 0, 1)});
    EXPECT_TRUE(in.GetMouseButtonDown(1));  // DOM right
    EXPECT_TRUE(in.GetMouseButtonDown(2));  // DOM middle
    EXPECT_EQ(in.mousePosition, fx::vec2(0, 1600));

    WebEvent wheel;
    wheel.kind = K::Wheel;
    wheel.wheelY = fx::WebInputMapper::WheelNotches(-100, 0);
    WebEvent text;
    text.kind = K::Text;
    text.text = "é";
    WebEvent esc;
    esc.kind = K::KeyDown;
    esc.text = "Escape";
    WebEvent other = esc;
    other.text = "q";
    frame({wheel, text, esc, other});
    EXPECT_FLOAT_EQ(in.scrollAxis(), 1.0f);
    EXPECT_EQ(in.textInput, "é");
    EXPECT_TRUE(mapper.escapePressed());
    EXPECT_EQ(in.keysDown, std::vector<fx::Key>{fx::Key::Escape});

    const struct {
        double delta;
        int mode;
        float notches;
    } wheels[] = {{100, 0, -1}, {-3, 1, 1}, {1, 2, -10}};
    for (const auto& w : wheels) EXPECT_FLOAT_EQ(fx::WebInputMapper::WheelNotches(w.delta, w.mode), w.notches);
}

TEST_F(WebInput, HidingThePageCancelsTouchesAndReleasesButtons) {
    frame({Touch(K::TouchStart, 1, 10, 10), Mouse(K::MouseDown, 1, 1)});
    mapper.cancelAll();
    frame({Touch(K::TouchMove, 1, 40, 40)});
    EXPECT_EQ(touch(0)->phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    frame({Touch(K::TouchMove, 1, 50, 50)});  // that finger is gone
    EXPECT_TRUE(in.touches.empty());
}

}  // namespace
