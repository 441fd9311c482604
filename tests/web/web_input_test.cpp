// Browser events into the pointer coalescer, as the desktop mapper does with SDL's (no browser
// needed). What the coalescer makes of them frame by frame is its own case table's (tests/engine).
#include <gtest/gtest.h>

#include <utility>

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
    EXPECT_FLOAT_EQ(in.pixelRatio, 2.0f);

    // The browser's own cancel (a gesture taken over by the page) ends the touch as Canceled.
    frame({Touch(K::TouchStart, 92, 100, 200)});
    frame({Touch(K::TouchCancel, 92, 100, 210)});
    ASSERT_TRUE(touch(0));
    EXPECT_EQ(touch(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(touch(0)->position, fx::vec2(200, 1180));
}

TEST_F(WebInput, MouseButtonsWheelTextAndKeys) {
    frame({Mouse(K::MouseMove, 0, 800), Mouse(K::MouseDown, 0, 0, 2), Mouse(K::MouseDown, 0, 0, 1)});
    EXPECT_TRUE(in.GetMouseButtonDown(1));  // DOM right
    EXPECT_TRUE(in.GetMouseButtonDown(2));  // DOM middle
    EXPECT_EQ(in.mousePosition, fx::vec2(0, 1600));
    frame({Mouse(K::MouseMove, 10, 20), Mouse(K::MouseUp, 10, 20, 2), Mouse(K::MouseDown, 10, 20, 4)});
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    EXPECT_TRUE(in.GetMouseButton(2));
    EXPECT_FALSE(in.GetMouseButtonDown(0));  // the DOM's back button is no button of ours
    EXPECT_EQ(in.mousePosition, fx::vec2(20, 1560));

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

TEST_F(WebInput, TheBackGestureAndEscapeAreBackRequestsForOneFrame) {
    WebEvent back;
    back.kind = K::Back;
    WebEvent esc;
    esc.kind = K::KeyDown;
    esc.text = "Escape";
    WebEvent held = esc;
    held.repeat = true;
    frame({back});
    EXPECT_TRUE(in.backRequested);
    EXPECT_TRUE(in.keysDown.empty());  // no key: an edited field is not cancelled by it
    frame();
    EXPECT_FALSE(in.backRequested);
    frame({esc});
    EXPECT_TRUE(in.backRequested);
    frame({held});
    EXPECT_FALSE(in.backRequested);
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

// The hidden input's caret counts UTF-16 units; the field's counts UTF-8 bytes. A caret never
// lands inside a character, nor past the end.
TEST_F(WebInput, TheHiddenInputsTextAndCaretArriveAsOneEditInBytes) {
    const std::string s = "a关😀b";  // bytes: 1, 3, 4, 1; UTF-16 units: 1, 1, 2, 1
    const struct {
        int units;
        size_t bytes;
    } carets[] = {{0, 0}, {1, 1}, {2, 4}, {3, 4}, {4, 8}, {5, 9}, {9, 9}, {-1, 0}};
    for (const auto& c : carets) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(fx::WebInputMapper::Utf16ToByteOffset(s, c.units), c.bytes);
    }
    for (const auto& [bytes, units] : {std::pair<size_t, int>{0, 0}, {1, 1}, {4, 2}, {6, 2}, {8, 4}, {9, 5}, {99, 5}})
        EXPECT_EQ(fx::WebInputMapper::ByteOffsetToUtf16(s, bytes), units) << bytes;

    WebEvent first, last, closed;
    first.kind = last.kind = K::TextEdit;
    first.text = "a";
    first.caret = 1;
    last.text = s;
    last.caret = 4;
    closed.kind = K::TextEditClosed;
    frame({first, last});  // the latest of a frame is what the input holds
    ASSERT_TRUE(in.textEdit);
    EXPECT_EQ(in.textEdit->text, s);
    EXPECT_EQ(in.textEdit->caret, 8u);
    EXPECT_FALSE(in.textEditClosed);
    frame({closed});
    EXPECT_FALSE(in.textEdit);
    EXPECT_TRUE(in.textEditClosed);
    frame();
    EXPECT_FALSE(in.textEditClosed);
}
