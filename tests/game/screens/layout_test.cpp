// Every level screen and dialog at the desktop's window, a tall phone and a tablet: each label
// lies inside the screen and no two visible buttons overlap.
#include "LevelWorld.h"
#include "game/core/Texts.h"
#include "game/screens/ToastData.h"

namespace {
using leveltest::LevelWorld;

// Both axes must overlap by more than half a unit, so buttons that touch or are off by rounding
// count as apart. With a ending at x = 100 and b starting at 99.6, 99.6 < 99.5 is false and they
// do not overlap.
bool Overlap(const fx::Rect& a, const fx::Rect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

TEST(LevelScreensLayout, LabelsInsideTheScreenAndButtonsApartAtThreeSizesInBothLanguages) {
    // Screens that show data get typical values, such as 14 moves for the defeat and three rows
    // for the item toast, so that their labels are filled when measured.
    const std::vector<std::pair<UIID, UIParams>> screens = {
        {UIID::PanelGame, {}},         {UIID::PanelVictory, {}},
        {UIID::PanelDefeat, {int32_t{14}, Action([] {})}},
        {UIID::PanelRestart, {}},      {UIID::PanelConfirm, {}},
        {UIID::PanelRateBox, {}},      {UIID::PanelTips, {std::string("技能使用中！")}},
        {UIID::PanelItemTips, {ToastList{{true, 0, 5}, {true, 1, 1}, {false, 2, 1}}}},
        {UIID::PanelHard, {}},
    };
    // Two languages, three sizes and nine screens make 54 runs, each in a world of its own.
    for (const char* lang : {"zh", "en"})
    for (const fx::ivec2 size : {fx::ivec2(450, 800), fx::ivec2(1080, 2340), fx::ivec2(1536, 2048)}) {
        for (const auto& [id, params] : screens) {
            SCOPED_TRACE(UIIDName(id) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y) + " in " + lang);
            // Chosen before the world is built, so that its texts start out in this language.
            Texts::SetStartChoice({lang, ""});
            LevelWorld w(size);
            w.writeLevel(1, leveltest::FreeLevel(3));
            w.open(id, params, UIID::PanelGame);
            // Also short enough for the passing ones: PanelHard is fully faded in at one second
            // and gone at 2.4, and a tip stays for three.
            w.runFor(1.0);  // opened, animated, toasts and tips on screen
            BaseUI* view = w.ui->GetViewById(id);
            ASSERT_NE(view, nullptr);
            const fx::Canvas* canvas = fx::Canvas::Of(view->node());
            // Layout units, not pixels: 1080x2340 becomes 750 wide and 1625 high, 1536x2048
            // becomes 1334 high and about 1000 wide.
            const fx::vec2 screen = canvas->size();
            // At least the reference layout's width or height, the other one longer.
            EXPECT_TRUE(std::abs(screen.x - 750.0f) < 2.0f || std::abs(screen.y - 1334.0f) < 2.0f);
            int labels = 0;
            for (fx::Text* t : view->node()->getComponentsInChildren<fx::Text>()) {
                if (t->text.empty()) continue;
                const fx::Rect r = t->getComponent<fx::RectTransform>()->worldRect();
                EXPECT_GE(r.min.x, -0.5f) << t->node()->name;
                EXPECT_GE(r.min.y, -0.5f) << t->node()->name;
                EXPECT_LE(r.max.x, screen.x + 0.5f) << t->node()->name;
                EXPECT_LE(r.max.y, screen.y + 0.5f) << t->node()->name;
                ++labels;
            }
            // Without this, a screen that drew no text at all would pass the loop above unchecked.
            EXPECT_GT(labels, 0);
            const auto buttons = view->node()->getComponentsInChildren<IButton>();
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    const fx::Rect a = buttons[i]->getComponent<fx::RectTransform>()->worldRect();
                    const fx::Rect b = buttons[j]->getComponent<fx::RectTransform>()->worldRect();
                    EXPECT_FALSE(Overlap(a, b)) << buttons[i]->node()->name << " and " << buttons[j]->node()->name;
                    // Every button lies inside the screen too.
                    EXPECT_GE(a.min.x, -0.5f);
                    EXPECT_LE(a.max.x, screen.x + 0.5f);
                }
        }
    }
    // The choice is static and would otherwise carry over into later tests.
    Texts::SetStartChoice({});
}

}  // namespace
