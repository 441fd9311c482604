// The settings: the switches with their looks, events and saves; the exchange row's date; the
// exchange answers; the version label; the level skip; the slider's event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenWorld.h"
#include "engine/log/Log.h"
#include "game/data/Constants.h"
#include "game/screens/PanelSettings.h"

namespace {

using fxtest::ScreenWorld;

// Both looks are checked in each helper, so a switch showing both pictures or neither is neither
// on nor off.
bool On(fx::Node* sw) { return sw->find("on")->activeSelf() && !sw->find("off")->activeSelf(); }
bool Off(fx::Node* sw) { return !sw->find("on")->activeSelf() && sw->find("off")->activeSelf(); }

TEST(PanelSettings, SwitchesFlipWithTheirLooksEventsAndDeviceSave) {
    ScreenWorld w;
    // Set before the screen opens, so that one switch starts on and the other off and both looks
    // are seen on opening.
    w.record().SetSfx(false);
    auto* v = w.open<PanelSettings>(UIID::PanelSettings, UIID::PanelHome);
    ASSERT_NE(v, nullptr);
    fx::Node* music = v->btnMusic->node();
    fx::Node* sfx = v->btnSFX->node();
    EXPECT_TRUE(On(music));
    EXPECT_TRUE(Off(sfx));
    EXPECT_EQ(w.host.events, (std::vector<std::string>{"settings/clickSettings"}));
    // Drops the event sent by opening, so the lists below hold what the switches send.
    w.host.events.clear();

    ScreenWorld::press(v->btnMusic.get());
    EXPECT_TRUE(Off(music));
    EXPECT_FALSE(w.record().GetMusic());
    EXPECT_EQ(w.host.events, (std::vector<std::string>{"musicOff/musicOff"}));
    // Saved on the device at once.
    fx::Prefs p;
    // A second reader of the same file sees only what has really been written, not what the
    // running game holds in memory.
    p.open(w.dir.str() + "/data/prefs.json");
    EXPECT_NE(p.GetString("UserData", "").find("\"music\":false"), std::string::npos);

    ScreenWorld::press(v->btnSFX.get());
    EXPECT_TRUE(On(sfx));
    EXPECT_TRUE(w.record().GetSfx());
    // The one event is still the music's from above.
    EXPECT_EQ(w.host.events.size(), 1u);  // switching on sends nothing

    ScreenWorld::press(v->btnShake.get());
    EXPECT_TRUE(Off(v->btnShake->node()));
    EXPECT_FALSE(w.record().GetShake());
}

TEST(PanelSettings, TheExchangeRowOpensAtElevenOnTheEighteenthOfApril) {
    // Minutes since midnight: 22 x 60 + 59 is 22:59, the last minute without the row, and 23 x 60
    // is 23:00, the first with it. The screen it was opened from must not matter to the row.
    for (int minute : {22 * 60 + 59, 23 * 60}) {
        for (UIID from : {UIID::PanelHome, UIID::UINone}) {
            ScreenWorld w;
            // The clock is set before the screen opens, as the row is checked right after opening.
            w.now = fxtest::LocalTime(2026, 4, 18, minute / 60, minute % 60);
            auto* v = w.open<PanelSettings>(UIID::PanelSettings, from);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->btnExchange->node()->parent()->activeSelf(), minute == 23 * 60) << minute << " " << UIIDName(from);
            if (from == UIID::PanelHome) {
                // Opened from the home screen there is nothing to go back to, so the row with the
                // back button is hidden.
                EXPECT_FALSE(v->btnBack->node()->parent()->activeSelf());
            }
        }
    }
}

// A code goes out through the host and its answer comes back later through the ad handler's
// callback, which the test calls itself. Refusals leave the settings open; a good answer grants
// the goods, shows them as toasts and closes the settings.
TEST(PanelSettings, ExchangeAnswers) {
    ScreenWorld w;
    w.now = fxtest::LocalTime(2026, 5, 1);
    auto* v = w.open<PanelSettings>(UIID::PanelSettings, UIID::PanelHome);
    ASSERT_NE(v, nullptr);
    ScreenWorld::press(v->btnExchange.get());  // empty field
    w.t.runFor(0.3);
    v->_exchangeField->setText("GIFT-1");
    ScreenWorld::press(v->btnExchange.get());
    // The press with the empty field has sent nothing: the list holds this one code.
    EXPECT_EQ(w.host.codes, (std::vector<std::string>{"GIFT-1"}));
    // Refused are the plain "false", an empty answer, text that is no JSON, an empty list, and an
    // object where a list is expected.
    for (const char* refused : {"false", "", "not json", "[]", "{\"name\":\"bomb\"}"}) {
        AdHandler::Instance->exchangeCallback(refused);
        w.t.step();
    }
    // The first tip is still open: every refusal refreshes it with its own message.
    EXPECT_EQ(w.probesOpened(), (std::vector<std::string>{"PanelTips:兑换码不能为空！"}));
    // One refresh for each of the five answers, on the tip that the empty field opened.
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "Refresh:PanelTips:兑换码不存在！"), 5);
    EXPECT_NE(w.mgr->GetViewById(UIID::PanelSettings), nullptr);

    const int bombs = w.record().GetBomb();
    AdHandler::Instance->exchangeCallback(R"([{"name":"bomb","number":3}])");
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetBomb(), bombs + 3);
    // The bomb is good number 2, so three of them give the toast {true, 2, 3}.
    EXPECT_EQ(w.toasts, (std::vector<ToastList>{{{true, 2, 3}}}));
    EXPECT_EQ(w.count("RefreshBtnInfo"), 1);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSettings), nullptr);

    // After the close the handler is still registered and changes nothing.
    AdHandler::Instance->exchangeCallback(R"([{"name":"bomb","number":3},{"name":"light","number":1}])");
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetBomb(), bombs + 3);
    EXPECT_EQ(w.toasts.size(), 1u);
}

// A well-formed answer whose goods are not known is not a refusal: the buttons are refreshed and
// the settings close, only with nothing granted and no toast.
TEST(PanelSettings, AnAnswerOfUnknownGoodsGrantsNothingButCloses) {
    ScreenWorld w;
    auto* v = w.open<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(v, nullptr);
    v->OnExchange(R"([{"name":"gold","number":100}])");
    w.t.runFor(0.3);
    EXPECT_TRUE(w.toasts.empty());
    EXPECT_EQ(w.count("RefreshBtnInfo"), 1);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSettings), nullptr);
}

// An amount must be a whole number from 1 to 2147483647, and the whole answer is checked before
// anything is granted. One bad entry therefore also costs the good ones beside it.
TEST(PanelSettings, AnAmountOutsideOneToTwoToTheThirtyFirstMinusOneIsAnUnreadableAnswer) {
    struct Case {
        std::string answer;
        int bombs, lights;  // what the stocks gain; both 0: refused
    };
    // Builds a list of n single bombs, with a comma before each but the first, to test the limit
    // on the number of items: 16 pass, 17 do not.
    auto bombsOfOne = [](int n) {
        std::string t = "[";
        for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + R"({"name":"bomb","number":1})";
        return t + "]";
    };
    // 4294967299 is 2^32 + 3 and would turn into a harmless looking 3 if it were cut to 32 bits
    // before the check. The gold row shows that amounts are checked for unknown goods too. The
    // last two rows are nested 90000 deep and must be refused without exhausting the stack.
    const Case cases[] = {
        {R"([{"name":"bomb","number":2147483648}])", 0, 0},
        {R"([{"name":"light","number":4294967299}])", 0, 0},
        {R"([{"name":"bomb","number":0}])", 0, 0},
        {R"([{"name":"bomb","number":-3}])", 0, 0},
        {R"([{"name":"bomb","number":2.5}])", 0, 0},
        {R"([{"name":"bomb","number":"3"}])", 0, 0},
        {R"([{"name":"bomb"}])", 0, 0},
        {R"([{"name":"light","number":1},{"name":"bomb","number":1e10}])", 0, 0},  // nothing of a bad answer
        {R"([{"name":"gold","number":-1}])", 0, 0},
        {R"([{"name":"bomb","number":2147483647}])", 2147483647, 0},
        {R"([{"name":"bomb","number":1},{"name":"light","number":4}])", 1, 4},
        // No screen shows thousands of toasts: an answer of more items than the list holds is refused.
        {bombsOfOne(16), 16, 0},
        {bombsOfOne(17), 0, 0},
        {bombsOfOne(8000), 0, 0},
        {std::string(90000, '[') + std::string(90000, ']'), 0, 0},
        {"[" + std::string(90000, '{'), 0, 0},
    };
    for (const Case& c : cases) {
        // Cut because some answers run to many thousands of characters.
        SCOPED_TRACE(c.answer.substr(0, 80));
        // Each row needs empty stocks: the checks below compare totals, not gains, and 2147483647
        // bombs fit only on top of zero.
        ScreenWorld w;
        auto* v = w.open<PanelSettings>(UIID::PanelSettings, UIID::PanelHome);
        ASSERT_NE(v, nullptr);
        // The capture must be in place before the answer arrives, or the warning would be missed.
        fx::Log::Capture cap;
        AdHandler::Instance->exchangeCallback(c.answer);
        w.t.runFor(0.3);
        EXPECT_EQ(w.record().GetBomb(), c.bombs);
        EXPECT_EQ(w.record().GetLight(), c.lights);
        const bool refused = c.bombs == 0 && c.lights == 0;
        // Exactly one screen opens for each answer, either the tip or the toasts, never both.
        EXPECT_EQ(w.probesOpened(), std::vector<std::string>{refused ? "PanelTips:兑换码不存在！" : "PanelItemTips:"});
        EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSettings) != nullptr, refused);
        EXPECT_EQ(cap.contains(fx::LogLevel::Warning, "[PanelSettings] unreadable exchange answer"), refused);
    }
}

// The answer comes from outside the game, so the log must not take it over whole. This one has an
// amount out of range, a line break, a terminal escape and 5000 more characters, yet has to end up
// as one short line.
TEST(PanelSettings, TheLogLineOfAnUnreadableAnswerIsCutAndPrintable) {
    ScreenWorld w;
    auto* v = w.open<PanelSettings>(UIID::PanelSettings, UIID::PanelHome);
    ASSERT_NE(v, nullptr);
    const std::string answer = "[{\"name\":\"bomb\",\"number\":99999999999}]\n\x1b[2J" + std::string(5000, 'x');
    fx::Log::Capture cap;
    AdHandler::Instance->exchangeCallback(answer);
    w.t.runFor(0.3);
    std::string line;
    for (const auto& l : cap.lines())
        if (l.text.find("[PanelSettings] unreadable exchange answer") != std::string::npos) line = l.text;
    ASSERT_FALSE(line.empty());
    EXPECT_LT(line.size(), 400u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

TEST(PanelSettings, TheSliderShowsTheDragSpeedWhenTheSettingsReopen) {
    ScreenWorld w;
    // Two different speeds, so a slider that shows a fixed value on opening would fail at least
    // one round.
    for (float speed : {0.9f, 0.2f}) {
        SCOPED_TRACE(speed);
        auto* v = w.open<PanelSettings>(UIID::PanelSettings);
        ASSERT_NE(v, nullptr);
        v->slider->setValue(speed);
        EXPECT_FLOAT_EQ(Constants::dragSpeed, speed);
        ScreenWorld::press(v->btnClose.get());
        w.t.runFor(0.5);
        ASSERT_EQ(w.mgr->GetViewById(UIID::PanelSettings), nullptr);
        // Counted after the drag, which raises the event itself. Reopening sets the slider from
        // the stored speed and must not add to this number.
        const int events = w.count("RefreshDragSpeed");
        v = w.open<PanelSettings>(UIID::PanelSettings);
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v->slider->value(), speed);
        EXPECT_FLOAT_EQ(Constants::dragSpeed, speed);
        EXPECT_EQ(w.count("RefreshDragSpeed"), events);  // showing the value is no change
        ScreenWorld::press(v->btnClose.get());
        w.t.runFor(0.5);
    }
    // The speed is a global that outlives the world, so it is set to 0.5 again for the tests that
    // follow.
    Constants::dragSpeed = 0.5f;
}

// Group 0 carries the game's own version with "_a", while groups 1 and 2 have a fixed "1.0.0" with
// their letter. A group beyond these keeps the underscore and gets no letter.
TEST(PanelSettings, VersionLabelPerGroup) {
    EXPECT_EQ(PanelSettings::VersionLabel(0), Constants::gameVersion + "_a");
    EXPECT_EQ(PanelSettings::VersionLabel(1), "1.0.0_b");
    EXPECT_EQ(PanelSettings::VersionLabel(2), "1.0.0_c");
    EXPECT_EQ(PanelSettings::VersionLabel(3), "1.0.0_");
    ScreenWorld w;
    auto* v = w.open<PanelSettings>(UIID::PanelSettings);
    EXPECT_EQ(v->_Text->text, PanelSettings::VersionLabel(w.record().GetAbType()));
}

TEST(PanelSettings, LevelSkipStoresTheLevelAndAnOddTextIsIgnored) {
    ScreenWorld w;
    auto* v = w.open<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(v, nullptr);
    // An empty field is no level: the settings stay open. With "12" the same action stores the
    // level and closes them.
    v->skipInput->setText("");
    v->OnClickSkip();
    EXPECT_NE(w.mgr->GetViewById(UIID::PanelSettings), nullptr);
    v->skipInput->setText("12");
    ScreenWorld::press(v->btnSkip.get());
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetLevel(), 12);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSettings), nullptr);
}

TEST(PanelSettings, TheSliderRaisesRefreshDragSpeedAndClearAsksForConfirmation) {
    ScreenWorld w;
    auto* v = w.open<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(v, nullptr);
    v->slider->setValue(0.9f);
    EXPECT_EQ(w.count("RefreshDragSpeed"), 1);
    ScreenWorld::press(v->btnClear.get());
    w.t.runFor(0.3);
    ASSERT_NE(w.mgr->GetViewById(UIID::PanelConfirm), nullptr);
    // The settings were opened here without a screen behind them, yet the confirmation is given
    // the in-game screen as its origin.
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelConfirm)->fromId, UIID::PanelGame);
}

}  // namespace
