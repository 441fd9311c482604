// The combo counter: colour pairs, the real-time window, the break, the silent reset.
#include <set>

#include "AidsFixture.h"
#include "game/aids/HtmlColor.h"

using aidstest::AidsTest;

TEST(HtmlColor, ParsesTheHtmlFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        fx::vec4 color;
    };
    // The output variable starts as this colour in each row. A refused text must therefore leave
    // all four channels as they were, as well as return false.
    const fx::vec4 keep(0.1f, 0.2f, 0.3f, 0.4f);
    // Short forms double each digit: #F80 reads as FF, 88, 00, so green is 136/255. Without alpha
    // digits the alpha is 1. The refused rows cover wrong lengths, signs, spaces and an 0x prefix,
    // which a lenient number parser could let through.
    const Case cases[] = {
        {"#FFAD00", true, {1.0f, 173 / 255.0f, 0.0f, 1.0f}},
        {"#ff0096", true, {1.0f, 0.0f, 150 / 255.0f, 1.0f}},
        {"#00000080", true, {0.0f, 0.0f, 0.0f, 128 / 255.0f}},
        {"#F80", true, {1.0f, 136 / 255.0f, 0.0f, 1.0f}},
        {"#F808", true, {1.0f, 136 / 255.0f, 0.0f, 136 / 255.0f}},
        {"red", true, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"White", true, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"", false, keep},
        {"#", false, keep},
        {"FFAD00", false, keep},
        {"#FFAD0", false, keep},
        {"#GGAD00", false, keep},
        {"#-FAD00", false, keep},
        {"# FAD00", false, keep},
        {"#FFAD00 ", false, keep},
        {"#0xAD00", false, keep},
        {"redd", false, keep},
    };
    for (const Case& c : cases) {
        fx::vec4 v = keep;
        EXPECT_EQ(TryParseHtmlString(c.text, v), c.ok) << '"' << c.text << '"';
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.color[i], 1e-6f) << '"' << c.text << '"';
    }
}

class Combo : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        makeCombo();
    }
    fx::vec4 color(const std::string& html) {
        fx::vec4 v(0.0f);
        EXPECT_TRUE(TryParseHtmlString(html, v));
        return v;
    }
    // The table pair the labels show now.
    int shownPair() {
        // The outline comes from the counter label and the shadow from the word label, so a match
        // needs both labels coloured from the same table entry. The comparison has no tolerance,
        // and the first match wins.
        for (size_t i = 0; i < ComboController::_combosEffects.size(); ++i)
            if (combo->combosLbl->outlineColor == color(ComboController::_combosEffects[i].outline) &&
                combo->text->underlayColor == color(ComboController::_combosEffects[i].shadow))
                return static_cast<int>(i);
        // No entry fits both labels. Callers compare the result with an index or require it to be
        // at least 0, so a wrong colouring fails instead of passing for pair 0.
        return -1;
    }
    bool shown() const { return combo->node()->activeSelf(); }
    int burstsPlaying() const {
        int n = 0;
        // Null entries are skipped, and the condition adds 0 or 1 per entry.
        for (const auto& p : combo->particle3D) n += p && p->playing();
        return n;
    }
};

TEST_F(Combo, TheWidgetComesFromItsTemplateHidden) {
    ASSERT_TRUE(combo->text && combo->combosLbl);
    EXPECT_EQ(combo->particle3D.size(), 3u);
    EXPECT_EQ(ComboController::Instance, combo);
    EXPECT_FALSE(shown());
    EXPECT_EQ(combo->combosNum, 0);
}

TEST_F(Combo, FirstFivePairsInTableOrderThenNoRepeatWithinFifteen) {
    for (int i = 1; i <= 5; ++i) {
        combo->AddCombo();
        EXPECT_EQ(combo->combosLbl->text, "x" + std::to_string(i));
        EXPECT_EQ(shownPair(), i - 1);
        // The pair search never reads the word label's outline, so it is compared here.
        EXPECT_EQ(combo->text->outlineColor, combo->combosLbl->outlineColor);
    }
    // Calls 6 to 20 make fifteen draws. The insert reports false for an index already in the set,
    // so a repeat fails at the count where it happens.
    std::set<int> cycle;
    for (int i = 6; i <= 20; ++i) {
        combo->AddCombo();
        const int pair = shownPair();
        // Stops the test when no pair matches, because -1 would otherwise enter the set as if it
        // were a pair.
        ASSERT_GE(pair, 0);
        EXPECT_TRUE(cycle.insert(pair).second) << "pair " << pair << " again at x" << i;
    }
    EXPECT_EQ(cycle.size(), 15u);
    EXPECT_TRUE(combo->AvailableEffectIndices().empty());
    combo->AddCombo();  // a fresh shuffled cycle
    // Call 21 finds nothing available, so it refills the fifteen and draws one at once: 14 left, 1
    // used.
    EXPECT_EQ(combo->AvailableEffectIndices().size(), 14u);
    EXPECT_EQ(combo->UsedEffectIndices().size(), 1u);
    EXPECT_EQ(combo->combosLbl->text, "x21");
}

TEST_F(Combo, TheWindowIsFiveSecondsOfRealTime) {
    struct Case {
        double gap;
        float timeScale;
        int second;
    };
    // At scale 0.5 a gap of 5.1 real seconds is only 2.55 scaled seconds. A timer on scaled time
    // would still be running then and give x2, so the last row tells the two clocks apart.
    for (const Case c : {Case{4.9, 1.0f, 2}, Case{5.1, 1.0f, 1}, Case{4.9, 0.5f, 2}, Case{5.1, 0.5f, 1}}) {
        // The previous row leaves a count of 1 or 2, which would carry into this one.
        combo->ResetSilent();
        app().time().timeScale = c.timeScale;
        combo->AddCombo();
        t->runFor(c.gap);
        // Read before the second call, since that call shows the widget again whether or not the
        // window had ended.
        EXPECT_EQ(shown(), c.second == 2) << c.gap << " s at scale " << c.timeScale;
        combo->AddCombo();
        EXPECT_EQ(combo->combosNum, c.second) << c.gap << " s at scale " << c.timeScale;
        EXPECT_EQ(combo->combosLbl->text, "x" + std::to_string(c.second));
    }
    app().time().timeScale = 1.0f;
}

TEST_F(Combo, TheSuccessAnimationRisesAndFades) {
    // Read before the first call, because the animation moves the widget and the later height is
    // measured from here.
    const fx::vec2 home = combo->WidgetPosition();
    combo->AddCombo();
    EXPECT_TRUE(shown());
    // No frame has run since the call, so the starting scale and alpha are set by the call itself.
    EXPECT_EQ(combo->node()->localScale(), fx::vec3(0.0f));
    EXPECT_FLOAT_EQ(combo->WidgetAlpha(), 0.0f);
    t->runFor(0.3);
    EXPECT_NEAR(combo->node()->localScale().x, 1.2f, 0.03f);
    EXPECT_NEAR(combo->WidgetAlpha(), 1.0f, 1e-4f);
    t->runFor(1.4);
    EXPECT_NEAR(combo->WidgetAlpha(), 1.0f, 1e-4f);  // still holding
    EXPECT_GT(combo->WidgetPosition().y, home.y + 50.0f);
    // 0.3 + 1.4 + 3.2 is 4.9 s: almost faded out, yet the node stays active until the window ends.
    t->runFor(3.2);
    EXPECT_LT(combo->WidgetAlpha(), 0.05f);
    EXPECT_TRUE(shown());
    t->runFor(0.2);  // 5.1 s: the window has ended
    EXPECT_FALSE(shown());
    EXPECT_EQ(combo->combosNum, 0);
}

TEST_F(Combo, BreakWithoutACountShowsNothing) {
    combo->BreakCombo();
    t->step();
    EXPECT_FALSE(shown());
    EXPECT_EQ(burstsPlaying(), 0);
}

TEST_F(Combo, BreakFallsRedWithBurstsAndTheNextComboStartsOver) {
    const fx::vec2 home = combo->WidgetPosition();
    // Seven goes past the five fixed pairs, so the random cycle is under way and the later size
    // check has something to compare.
    for (int i = 0; i < 7; ++i) combo->AddCombo();
    const size_t used = combo->UsedEffectIndices().size();
    t->runFor(0.5);
    combo->BreakCombo();
    EXPECT_EQ(combo->combosNum, 0);
    EXPECT_EQ(combo->combosLbl->text, "");
    EXPECT_EQ(combo->text->outlineColor, fx::vec4(1, 0, 0, 1));
    EXPECT_EQ(combo->combosLbl->outlineColor, fx::vec4(1, 0, 0, 1));
    EXPECT_EQ(burstsPlaying(), 3);
    EXPECT_EQ(combo->UsedEffectIndices().size(), used);  // the random cycle carries on
    EXPECT_FALSE(combo->ComboTimerRunning());
    t->runFor(1.45);
    EXPECT_TRUE(shown());
    // The fall is measured from the resting place, so height gained by the interrupted success
    // animation must not shift where it ends.
    EXPECT_NEAR(combo->WidgetPosition().y, home.y - 50.0f, 2.0f);
    t->runFor(0.3);  // the 1.7 s fall has ended
    EXPECT_FALSE(shown());
    combo->AddCombo();
    EXPECT_EQ(combo->combosLbl->text, "x1");
    // Pair 0 again although the random cycle was kept: the fixed pairs follow the count, not the
    // cycle.
    EXPECT_EQ(shownPair(), 0);
}

TEST_F(Combo, ALevelStartMidAnimationHidesAtOnce) {
    for (int i = 0; i < 3; ++i) combo->AddCombo();
    t->runFor(0.4);
    gm().GenMusic(1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(combo->combosNum, 0);
    EXPECT_FALSE(combo->ComboTimerRunning());
    combo->AddCombo();
    combo->BreakCombo();
    // Short enough to be inside the 1.7 s fall, so the second level start interrupts the break
    // animation, where the first interrupted the success one.
    t->runFor(0.2);
    gm().GenMusic(2);
    EXPECT_FALSE(shown());
    // Longer than both the fall and the five second window, so a leftover animation or timer would
    // have had time to act.
    t->runFor(6.0);
    EXPECT_FALSE(shown());
    combo->AddCombo();
    EXPECT_EQ(shownPair(), 0);
}

TEST_F(Combo, TapsDriveIt) {
    Cube* a = add({0, 0, 0}, 0);
    Cube* b = add({3, 0, 0}, 0);
    // Direction 0 is up, so this cube's way out runs through b, two units above it.
    Cube* blocked = add({3, -2, 0}, 0);
    gm().AddMoves(5);
    gm().HandleCubeClick(a);
    gm().HandleCubeClick(b);
    EXPECT_EQ(combo->combosLbl->text, "x2");
    t->step();
    gm().HandleCubeClick(blocked);  // now free: b has gone
    EXPECT_EQ(combo->combosNum, 3);
    // Direction 1 is down, and the cube added next at height 3 stands in its way from height 5.
    Cube* c = add({0, 5, 0}, 1);
    add({0, 3, 0}, 0);
    gm().HandleCubeClick(c);  // runs into the cube below
    EXPECT_EQ(combo->combosNum, 0);
    EXPECT_EQ(burstsPlaying(), 3);
}

// The widget follows the controller by its events, also one that replaces the controller it
// started with.
TEST_F(Combo, ListensToANewController) {
    app().scene().destroy(gm().node());
    t->step();
    ASSERT_EQ(CubeGameManager::Instance, nullptr);
    auto* fresh = app().scene().createNode("GameManager2")->addComponent<CubeGameManager>();
    ASSERT_EQ(CubeGameManager::Instance, fresh);
    // Gives the widget a frame to take up the new controller before that one raises its first
    // event.
    t->step();
    fresh->PlayOutEffect();
    EXPECT_EQ(combo->combosNum, 1);
    fresh->GenMusic(3);
    EXPECT_EQ(combo->combosNum, 0);
}
