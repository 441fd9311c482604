// The one path from the platforms' pointer events to Input: one table of cases that holds for
// the desktop and the browser alike (their mappers only translate, and are tested for that).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/PointerCoalescer.h"
#include "engine/log/Log.h"

namespace {

using fx::Key;
using fx::TouchPhase;
using fx::vec2;
using E = fx::InputEvent;

// Feeds pointer, key and focus events to a PointerCoalescer frame by frame and compares what it
// leaves in Input with a table. Each case runs through one coalescer and one Input from start to
// end, so a row depends on the rows before it: fingers stay down, buttons stay held and changes
// still waiting come out later. Within a frame the order is fixed: push all its events, call
// beginFrame, poll into Input, then check. Two separate tests cover the pixel ratio and the adding
// up of wheel motion.
struct Seen {
    int id;
    TouchPhase phase;
    vec2 position;
    vec2 delta{0.0f};
};

// What one frame leaves in Input. buttons has a letter per button (left, right, middle):
// 'D' went down and is held, 'H' held, 'U' went up, '.' none of these.
struct Want {
    std::vector<Seen> touches{};
    // Needs at least three characters, since the test reads indices 0 to 2 for every frame.
    const char* buttons = "...";
    std::optional<vec2> mouse{};
    float scroll = 0.0f;
    std::string text{};
    std::vector<Key> keys{};
    bool escape = false;
    bool back = false;  // Input::backRequested
};

// An empty event list is a frame of its own: it shows what carries over from earlier frames, such
// as a touch turning Stationary or a waiting release coming out.
struct Frame {
    std::vector<E> events{};
    Want want{};
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only. The ratio is reported through Input but does not scale anything: in the cases
// with 2 and 3 the positions come out as they went in.
struct Case {
    const char* name;
    std::vector<Frame> frames;
    float ratio = 1.0f;
};

// Defined above kCases because namespace-scope objects in one file are initialised in order, and
// the table copies this value.
const vec2 P{5.0f, 794.0f};  // where the mouse cases click

// A finger or button shows at most one change per frame, and further ones wait. Left down, up,
// down pushed in one frame reads D, U, D over three frames and then H. Each button waits only for
// itself, so the middle one, pressed in the first frame and released in the second, shows U there
// while the left is still catching up. Motion does not wait in this way: moves of a finger in one
// frame are summed, and those following a waiting press join it. Losing focus drops what is
// waiting and ends what is down.
const Case kCases[] = {
    {"TouchGoesThroughItsPhasesAndItsMotionsInOneFrameAddUp",
     {{{E::FingerDown(555, {100, 720})}, {.touches = {{0, TouchPhase::Began, {100, 720}}}}},
      {{}, {.touches = {{0, TouchPhase::Stationary, {100, 720}}}}},
      {{E::FingerMove(555, {120, 720}), E::FingerMove(555, {120, 640})}, {.touches = {{0, TouchPhase::Moved, {120, 640}, {20, -80}}}}},
      {{E::FingerUp(555, {120, 640})}, {.touches = {{0, TouchPhase::Ended, {120, 640}}}}},
      {{}, {}}}},
    {"ATouchStaysBeganThroughTheMotionsOfItsFirstFrame",
     {{{E::FingerDown(1, {10, 10}), E::FingerMove(1, {15, 10}), E::FingerMove(1, {15, 20})}, {.touches = {{0, TouchPhase::Began, {15, 20}, {5, 10}}}}},
      {{E::FingerMove(1, {15, 25})}, {.touches = {{0, TouchPhase::Moved, {15, 25}, {0, 5}}}}}}},
    {"TwoFingersKeepTheirOwnIdsAndAFreedIdIsReused",
     {{{E::FingerDown(9001, {40, 400}), E::FingerDown(42, {360, 400})}, {.touches = {{0, TouchPhase::Began, {40, 400}}, {1, TouchPhase::Began, {360, 400}}}}},
      {{E::FingerUp(9001, {40, 400}), E::FingerMove(42, {320, 400})}, {.touches = {{0, TouchPhase::Ended, {40, 400}}, {1, TouchPhase::Moved, {320, 400}, {-40, 0}}}}},
      // A new finger in the next frame takes the lowest free id; the other keeps its own.
      {{E::FingerDown(77, {200, 400})}, {.touches = {{0, TouchPhase::Began, {200, 400}}, {1, TouchPhase::Stationary, {320, 400}}}}}}},
    {"AFreedIdIsReusedFramesLater",
     {{{E::FingerDown(1000, {20, 1580}), E::FingerDown(2000, {40, 1560})}, {.touches = {{0, TouchPhase::Began, {20, 1580}}, {1, TouchPhase::Began, {40, 1560}}}}},
      {{E::FingerUp(1000, {20, 1580})}, {.touches = {{0, TouchPhase::Ended, {20, 1580}}, {1, TouchPhase::Stationary, {40, 1560}}}}},
      {{}, {.touches = {{1, TouchPhase::Stationary, {40, 1560}}}}},
      {{E::FingerDown(3000, {60, 1540})}, {.touches = {{0, TouchPhase::Began, {60, 1540}}, {1, TouchPhase::Stationary, {40, 1560}}}}}},
     2.0f},
    {"AnEndedTouchKeepsItsIdUntilItLeavesTheList",
     {{{E::FingerDown(1, {10, 10})}, {.touches = {{0, TouchPhase::Began, {10, 10}}}}},
      {{E::FingerUp(1, {10, 10}), E::FingerDown(2, {50, 50})}, {.touches = {{0, TouchPhase::Ended, {10, 10}}, {1, TouchPhase::Began, {50, 50}}}}},
      {{}, {.touches = {{1, TouchPhase::Stationary, {50, 50}}}}}}},
    {"ATapInOneFrameIsSpreadOverTwoFrames",
     {{{E::FingerDown(3, {200, 400}), E::FingerUp(3, {200, 400})}, {.touches = {{0, TouchPhase::Began, {200, 400}}}}},
      {{}, {.touches = {{0, TouchPhase::Ended, {200, 400}}}}},
      {{}, {}}}},
    {"AClickInOneFrameIsSpreadOverTwoFrames",
     {{{E::MouseDown(0, {10, 779}), E::MouseUp(0, {10, 779})}, {.buttons = "D..", .mouse = vec2(10, 779)}},
      {{}, {.buttons = "U..", .mouse = vec2(10, 779)}},
      {{}, {.buttons = "..."}}}},
    {"AFingerThatLiftedThisFrameComesDownAgainInTheNextWithWhatFollows",
     {{{E::FingerDown(7, {10, 10})}, {.touches = {{0, TouchPhase::Began, {10, 10}}}}},
      {{E::FingerUp(7, {10, 10}), E::FingerDown(7, {30, 30}), E::FingerMove(7, {35, 30})}, {.touches = {{0, TouchPhase::Ended, {10, 10}}}}},
      {{}, {.touches = {{0, TouchPhase::Began, {35, 30}, {5, 0}}}}},
      {{}, {.touches = {{0, TouchPhase::Stationary, {35, 30}}}}}}},
    {"EachChangeOfAButtonWaitsForAFrameOfItsOwnAndOtherButtonsDoNotWait",
     {{{E::MouseDown(0, P), E::MouseUp(0, P), E::MouseDown(0, P), E::MouseDown(1, P), E::MouseDown(2, P)}, {.buttons = "DDD"}},
      {{E::MouseUp(2, P)}, {.buttons = "UHU"}},
      {{}, {.buttons = "DH."}},
      {{}, {.buttons = "HH."}}}},
    // A second press with no release between (the release was lost, e.g. outside the window)
    // is a press of its own, not merged into the first.
    {"APressAfterALostReleaseIsANewPressInTheNextFrame",
     {{{E::MouseDown(0, P), E::MouseDown(0, P)}, {.buttons = "D.."}},
      {{}, {.buttons = "D.."}},
      {{}, {.buttons = "H.."}}}},
    {"MouseButtonsWheelTextAndKeys",
     {{{E::MouseMove({10, 799}), E::MouseDown(1, {12, 799})}, {.buttons = ".D.", .mouse = vec2(12, 799)}},
      {{}, {.buttons = ".H."}},  // held until released
      {{E::Wheel({0, 1}), E::Wheel({0, 1}), E::Text("关a"), E::Text("é"), E::KeyDown(Key::Escape), E::KeyDown(Key::Backspace)},
       {.buttons = ".H.", .scroll = 2.0f, .text = "关aé", .keys = {Key::Escape, Key::Backspace}, .escape = true, .back = true}},
      {{E::MouseMove({30, 700}), E::MouseUp(1, {31, 700})}, {.buttons = ".U.", .mouse = vec2(31, 700)}},
      {{}, {.buttons = "...", .mouse = vec2(31, 700)}}}},
    {"ARepeatingEscapeIsNoNewPressWhileOtherKeysRepeat",
     {{{E::KeyDown(Key::Escape, true), E::KeyDown(Key::Backspace, true), E::KeyDown(Key::None)}, {.keys = {Key::Backspace}}}}},
    {"TheBackGestureIsABackRequestForOneFrameWithoutAKey",
     {{{E::Back()}, {.back = true}}, {{}, {}}, {{E::Back(), E::Back()}, {.back = true}}}},
    {"LosingFocusCancelsTouchesAndReleasesButtons",
     {{{E::FingerDown(1, {200, 400}), E::MouseDown(0, P)}, {.touches = {{0, TouchPhase::Began, {200, 400}}}, .buttons = "D.."}},
      {{E::FocusLost(), E::FingerMove(1, {240, 400})}, {.touches = {{0, TouchPhase::Canceled, {200, 400}}}, .buttons = "U.."}},
      {{E::FingerUp(1, {240, 400})}, {}}}},  // the late lift of a cancelled finger
    {"LosingFocusDropsThePressesAndReleasesStillWaiting",
     {{{E::FingerDown(7, {10, 10})}, {.touches = {{0, TouchPhase::Began, {10, 10}}}}},
      {{E::FingerUp(7, {10, 10}), E::FingerDown(7, {10, 10}), E::MouseDown(0, P), E::MouseUp(0, P)},
       {.touches = {{0, TouchPhase::Ended, {10, 10}}}, .buttons = "D.."}},
      // One release for the button, and no finger coming back from before the loss.
      {{E::FocusLost()}, {.buttons = "U.."}},
      {{}, {}}}},
    {"LosingFocusDropsWhatCameBeforeItInItsFrameAndKeepsWhatCameAfter",
     {{{E::FingerDown(1, {10, 10}), E::MouseDown(0, P)}, {.touches = {{0, TouchPhase::Began, {10, 10}}}, .buttons = "D.."}},
      {{E::FingerMove(1, {20, 10}), E::FingerDown(5, {1, 1}), E::FocusLost(), E::FingerDown(2, {50, 50}), E::MouseDown(0, P)},
       {.touches = {{0, TouchPhase::Canceled, {10, 10}}, {1, TouchPhase::Began, {50, 50}}}, .buttons = "U.."}},
      {{E::FingerUp(2, {50, 50})}, {.touches = {{1, TouchPhase::Ended, {50, 50}}}, .buttons = "D.."}},
      {{}, {.buttons = "H.."}}}},
    {"APlatformsCancelEndsATouchAsCanceled",
     {{{E::FingerDown(4, {10, 10})}, {.touches = {{0, TouchPhase::Began, {10, 10}}}}},
      {{E::FingerCancel(4, {12, 10})}, {.touches = {{0, TouchPhase::Canceled, {12, 10}, {2, 0}}}}},
      {{E::FingerMove(4, {14, 10})}, {}}}},
    {"EventsOfAFingerNotDownAndASecondDownAreIgnored",
     {{{E::FingerMove(5, {1, 1}), E::FingerUp(5, {1, 1}), E::MouseDown(3, P), E::MouseDown(-1, P)}, {}},
      {{E::FingerDown(5, {10, 10})}, {.touches = {{0, TouchPhase::Began, {10, 10}}}}},
      {{E::FingerDown(5, {90, 90})}, {.touches = {{0, TouchPhase::Stationary, {10, 10}}}}}},
     3.0f},
};

// Adds nothing of its own; the class only carries the Case to the test body below.
class PointerCases : public ::testing::TestWithParam<Case> {};

TEST_P(PointerCases, FrameByFrame) {
    const Case& c = GetParam();
    fx::PointerCoalescer coalescer;
    // Set once before the first event, so every frame of the case must report this ratio.
    coalescer.setPixelRatio(c.ratio);
    // Kept for the whole case, like the coalescer, because held buttons and the mouse position are
    // expected to last from one frame to the next.
    fx::Input in;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        for (const E& e : c.frames[f].events) coalescer.push(e);
        // Opens the new frame before poll fills it, so what the checks read is what this frame's
        // events and any waiting changes produced.
        in.beginFrame();
        coalescer.poll(in);

        const Want& w = c.frames[f].want;
        std::vector<fx::Touch> got = in.touches;
        // Sorted by id because the table lists touches that way and their order in Input is not
        // being tested. When a new finger takes freed id 0 beside an older finger with id 1, the
        // sort puts it first wherever Input keeps it. A copy is sorted, which leaves Input as the
        // coalescer wrote it.
        std::sort(got.begin(), got.end(), [](const fx::Touch& a, const fx::Touch& b) { return a.fingerId < b.fingerId; });
        // Must stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(got.size(), w.touches.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("touch " + std::to_string(w.touches[i].id));
            // This is the small id given out by the coalescer, not the platform's number: fingers
            // 9001 and 42 become 0 and 1. An id is free again only once its Ended or Canceled
            // touch has left the list.
            EXPECT_EQ(got[i].fingerId, w.touches[i].id);
            EXPECT_EQ(got[i].phase, w.touches[i].phase);
            EXPECT_NEAR(got[i].position.x, w.touches[i].position.x, 1e-3f);
            EXPECT_NEAR(got[i].position.y, w.touches[i].position.y, 1e-3f);
            // The whole frame's motion: from {100, 720} through {120, 720} to {120, 640} gives
            // {20, -80}. A finger that starts and moves in the same frame measures from where it
            // came down.
            EXPECT_NEAR(got[i].deltaPosition.x, w.touches[i].delta.x, 1e-3f);
            EXPECT_NEAR(got[i].deltaPosition.y, w.touches[i].delta.y, 1e-3f);
        }
        for (int b = 0; b < 3; ++b) {
            const char want = w.buttons[b];
            SCOPED_TRACE("button " + std::to_string(b));
            EXPECT_EQ(in.GetMouseButtonDown(b), want == 'D');
            // A press counts as held in its first frame, while a release no longer does, so D sets
            // two of the three queries and U only one.
            EXPECT_EQ(in.GetMouseButton(b), want == 'D' || want == 'H');
            EXPECT_EQ(in.GetMouseButtonUp(b), want == 'U');
        }
        if (w.mouse) {
            EXPECT_FLOAT_EQ(in.mousePosition.x, w.mouse->x);
            EXPECT_FLOAT_EQ(in.mousePosition.y, w.mouse->y);
        }
        // Compared even where the row gives none, so a wheel motion that lingered into the next
        // frame would fail here.
        EXPECT_FLOAT_EQ(in.scrollAxis(), w.scroll);
        EXPECT_EQ(in.textInput, w.text);
        // The order of the keys counts as well as their number. A repeating Backspace is listed
        // again, while a repeating Escape and Key::None are not.
        EXPECT_EQ(in.keysDown, w.keys);
        // Asked of the coalescer, not of Input. It goes with a key press only: the back gesture
        // sets backRequested below and leaves this false.
        EXPECT_EQ(coalescer.escapePressed(), w.escape);
        EXPECT_EQ(in.backRequested, w.back);
        EXPECT_FLOAT_EQ(in.pixelRatio, c.ratio);
        // Holds in every frame, including those of cases that only use fingers.
        EXPECT_TRUE(in.mousePresent);
    }
}

// Turns each row into a test with its own name, so a failure names the case and one case can be
// run alone by filter.
INSTANTIATE_TEST_SUITE_P(Coalescer, PointerCases, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

TEST(PointerCoalescer, ABadPixelRatioIsToldOnceAndCountsOne) {
    fx::PointerCoalescer coalescer;
    fx::Log::Capture log;
    coalescer.setPixelRatio(0.0f);
    // A second bad value, different from the first, still adds no new line to the log: the count
    // below covers both calls.
    coalescer.setPixelRatio(-2.0f);
    EXPECT_FLOAT_EQ(coalescer.pixelRatio(), 1.0f);
    EXPECT_EQ(log.count("[Input] pixel ratio"), 1);
    // Having refused two values does not lock the ratio; a good one is taken afterwards.
    coalescer.setPixelRatio(2.0f);
    EXPECT_FLOAT_EQ(coalescer.pixelRatio(), 2.0f);
}

TEST(PointerCoalescer, AWheelAddsUpOnBothAxes) {
    fx::PointerCoalescer coalescer;
    fx::Input in;
    coalescer.push(E::Wheel({0.5f, -1.0f}));
    // Opposite motions cancel instead of the later or larger one winning: -1 + 3 = 2 on y, and 0.5
    // + 0.25 = 0.75 on x. Both events are pushed before the single poll, so the sums belong to one
    // frame.
    coalescer.push(E::Wheel({0.25f, 3.0f}));
    in.beginFrame();
    coalescer.poll(in);
    EXPECT_FLOAT_EQ(in.mouseScrollDelta.x, 0.75f);
    EXPECT_FLOAT_EQ(in.mouseScrollDelta.y, 2.0f);
}

}  // namespace
