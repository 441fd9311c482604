// The reward toasts, the coin flight and the digit sprites.
#include "LevelWorld.h"
#include "game/screens/CoinFlyEffect.h"
#include "game/screens/ImageNumber.h"
#include "game/screens/PanelItemTips.h"

namespace {
using leveltest::LevelWorld;

float Y(const fx::Weak<ItemToastNode>& t) { return t->getComponent<fx::RectTransform>()->anchoredPosition.y; }

// Slots are 80 apart, counted down from startPosY: the third toast starts at startPosY - 2 x 80.
// An entry holds gain or loss, the kind of good and the amount, so {true, 0, 5} shows picture 0
// and "+5", while {false, 3, 2} shows "-2".
TEST(PanelItemTips, ToastsStack80ApartAndALaterOneGoesBelowThoseStillFloating) {
    LevelWorld w;
    w.open(UIID::PanelItemTips, {ToastList{{true, 0, 5}, {true, 2, 1}}}, UIID::PanelShop);
    w.runFor(0.1);
    auto* tips = w.view<PanelItemTips>(UIID::PanelItemTips);
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->_activeToasts.size(), 2u);
    // Both have risen the same way since they were made together.
    EXPECT_NEAR(Y(tips->_activeToasts[0]) - Y(tips->_activeToasts[1]), 80.0f, 1e-3);
    EXPECT_TRUE(tips->_activeToasts[0]->goodLayout->child(0)->activeSelf());
    EXPECT_TRUE(tips->_activeToasts[1]->goodLayout->child(2)->activeSelf());
    EXPECT_FALSE(tips->_activeToasts[1]->goodLayout->child(0)->activeSelf());

    // The first two toasts keep rising while the third is not yet made. Its start is therefore
    // checked against startPosY and not against its neighbours.
    w.runFor(0.3);
    int done = 0;
    tips->AddToast({false, 3, 2}, [&] { ++done; });  // a loss, a moment later
    ASSERT_EQ(tips->_activeToasts.size(), 3u);
    // A reference into the list, good only until the list changes, so it is read before time runs
    // on.
    const auto& third = tips->_activeToasts[2];
    EXPECT_FLOAT_EQ(Y(third), tips->startPosY - 160.0f);
    EXPECT_EQ(third->textLabel->text, "-2");
    EXPECT_EQ(third->textLabel->color, fx::vec4(1, 0, 0, 1));
    EXPECT_EQ(tips->_activeToasts[0]->textLabel->text, "+5");
    EXPECT_EQ(tips->_activeToasts[0]->textLabel->color, fx::vec4(0, 1, 0, 1));

    // Each toast lasts its float duration; the callback runs once, when the last is gone.
    w.runFor(1.3);
    // The first two are now about 1.7 s old and gone, the third is 1.3 s old and still floats.
    // After 0.4 s more it has reached 1.7 s too, and only then does its callback run.
    EXPECT_EQ(tips->_activeToasts.size(), 1u);
    EXPECT_EQ(done, 0);
    w.runFor(0.4);
    EXPECT_TRUE(tips->_activeToasts.empty());
    EXPECT_EQ(tips->_pendingCount, 0);
    EXPECT_EQ(done, 1);
    // The toasts' nodes must leave the container as well, not just the list.
    EXPECT_EQ(tips->container->childCount(), 0u);
}

// The pool of 20 bounds what one burst can show. Play returns how many coins it really started,
// and a coin can be started again only after it has landed.
TEST(CoinFlyEffect, FliesOnlyTheFreeCoinsOfItsPoolIntoTheTarget) {
    LevelWorld w;
    fx::Scene& scene = w.t->scene();
    fx::Node* canvas = scene.createNode("Top");
    canvas->addComponent<fx::RectTransform>();
    canvas->addComponent<fx::Canvas>();
    fx::Node* coin = scene.createNode("Coin", canvas);
    coin->addComponent<fx::RectTransform>()->sizeDelta = {40, 40};
    coin->addComponent<fx::Image>()->setSprite("icon_coin");
    fx::Node* target = scene.createNode("Gold", canvas);
    auto* tr = target->addComponent<fx::RectTransform>();
    tr->anchorMin = tr->anchorMax = {0.0f, 1.0f};
    tr->anchoredPosition = {100, -60};
    auto* fly = canvas->addComponent<CoinFlyEffect>();
    // Template and target are set before the first step, after which the pool is filled and the
    // template itself is hidden.
    fly->mCoinTemplate = coin;
    fly->mCoinTarget = target;
    w.t->step();
    EXPECT_EQ(CoinFlyEffect::Instance, fly);
    ASSERT_EQ(fly->mPool.size(), 20u);
    EXPECT_FALSE(coin->activeSelf());

    int arrived = 0;
    // 25 are asked for and 20 start. The callback runs once per coin that lands, not once per
    // burst, so it ends at 20.
    EXPECT_EQ(fly->Play(25, fx::vec3(0.0f), [&] { ++arrived; }), 20);
    EXPECT_EQ(fly->Play(5, fx::vec3(0.0f)), 0);  // all are flying
    // The burst starts where the world origin is seen: the middle of the screen.
    const fx::Rect first = fly->mPool[0]->getComponent<fx::RectTransform>()->worldRect();
    EXPECT_NEAR(first.center().x, 375.0f, 1.0f);
    EXPECT_NEAR(first.center().y, 667.0f, 1.0f);
    // The longest flight: 19 x 0.08 s wait, 0.5 s burst, 0.15 s pause, 2.5 + 0.4 s flight.
    w.runFor(5.1);
    // The last coin needs 1.52 + 0.5 + 0.15 + 2.9 = 5.07 s, so the 5.1 s just run are barely
    // enough. Longer timings in the effect need a longer run here.
    EXPECT_EQ(arrived, 20);
    for (const auto& c : fly->mPool) {
        EXPECT_FALSE(c->activeSelf());
        // Compared by world rectangles, since the target hangs from the canvas's top left corner
        // and its anchored position alone says nothing about where a coin must end.
        EXPECT_NEAR(glm::distance(c->getComponent<fx::RectTransform>()->worldRect().center(), tr->worldRect().center()), 0.0f, 0.5f);
    }
    // The landed coins are free again.
    EXPECT_EQ(fly->Play(3, fx::vec3(0.0f)), 3);
}

// Two sprites take 84 units: 40 each and a gap of 4. Aligned right, the left edge is at -84 and
// the first centre at -84 + 20 = -64. Centred, the left edge is at -42 and the first centre at
// -22.
TEST(ImageNumber, DrawsOneSpritePerDigitFromItsLeftMiddle) {
    LevelWorld w;
    fx::Node* n = w.t->scene().createNode("Number");
    n->addComponent<fx::RectTransform>();
    auto* num = n->addComponent<ImageNumber>();
    // The index in the list is the digit it draws, so the order matters.
    for (int i = 0; i < 10; ++i) num->digitSprites.push_back("num_" + std::to_string(i));
    num->alignment = Alignment::Right;
    num->SetText("1-2");  // no minus sprite: the sign is left out
    auto shown = [&] {
        std::vector<fx::Image*> out;
        // The pool keeps hidden images for reuse, so only the active ones are what the player
        // sees.
        for (const auto& i : num->_pool)
            if (i->node()->activeSelf()) out.push_back(i.get());
        return out;
    };
    auto digits = shown();
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0]->spriteName(), "num_1");
    EXPECT_EQ(digits[1]->spriteName(), "num_2");
    const auto* last = digits[1]->getComponent<fx::RectTransform>();
    EXPECT_FLOAT_EQ(last->anchoredPosition.x + num->digitWidth / 2, 0.0f);
    EXPECT_FLOAT_EQ(digits[0]->getComponent<fx::RectTransform>()->anchoredPosition.x, -84.0f + 20.0f);

    num->minusSprite = "num_minus";
    num->alignment = Alignment::Center;
    num->SetNumber(-7.5f);  // the floor: -8
    digits = shown();
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0]->spriteName(), "num_minus");
    EXPECT_EQ(digits[1]->spriteName(), "num_8");
    EXPECT_FLOAT_EQ(digits[0]->getComponent<fx::RectTransform>()->anchoredPosition.x, -22.0f);
    num->SetNumber(5);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(num->_pool.size(), 2u);  // kept for later
    // With nine sprites the number 123 is not drawn at all, not even in part: the single image of
    // the 5 stays.
    num->digitSprites.resize(9);
    num->SetNumber(123);
    EXPECT_EQ(shown().size(), 1u);  // fewer than ten sprites: left as it was
}

}  // namespace
