// The hint: up to five removable cubes outlined over a hint's life, those in view first, and only
// the outline bit of the renderers' masks touched.
#include "AidsFixture.h"
#include "game/aids/HintSkill.h"
#include "game/puzzle/Cube.h"

using aidstest::AidsTest;

class Hint : public AidsTest {
protected:
    HintSkill* hint = nullptr;
    static constexpr uint32_t kOtherBits = 0b101u | (1u << 12);
    void SetUp() override {
        AidsTest::SetUp();
        hint = app().scene().createNode("Aids")->addComponent<HintSkill>();
        gm().AddMoves(50);
    }
    Cube* cube(fx::vec3 p, int dir, bool prop = false) {
        Cube* c = add(p, dir, prop);
        c->GetRenderer()->renderingLayerMask = kOtherBits;
        return c;
    }
    static bool outlined(const Cube* c) { return (c->GetRenderer()->renderingLayerMask & fx::Renderer::kOutlineBit) != 0; }
    static bool othersKept(const Cube* c) { return (c->GetRenderer()->renderingLayerMask & ~fx::Renderer::kOutlineBit) == kOtherBits; }
    void tap(Cube* c) { gm().HandleCubeClick(c); }
};

TEST_F(Hint, InViewFirstThenHiddenInClusterOrderFiveAtMost) {
    std::vector<Cube*> hidden, seen;
    for (int i = 0; i < 3; ++i) hidden.push_back(cube({100.0f + 2.0f * static_cast<float>(i), 0, 0}, 0));  // outside the view
    for (int i = 0; i < 3; ++i) seen.push_back(cube({-2.0f + 2.0f * static_cast<float>(i), 0, 0}, 0));
    for (int i = 0; i < 2; ++i) hidden.push_back(cube({120.0f + 2.0f * static_cast<float>(i), 0, 0}, 0));
    Cube* prop = cube({4, 0, 0}, 0, true);
    fx::Log::Capture log;
    hint->DoHint();
    EXPECT_TRUE(hint->IsHinting());
    EXPECT_EQ(hint->GetHintCount(), 5);
    for (Cube* c : seen) EXPECT_TRUE(outlined(c));
    EXPECT_TRUE(outlined(hidden[0]) && outlined(hidden[1]));
    EXPECT_FALSE(outlined(hidden[2]) || outlined(hidden[3]) || outlined(hidden[4]) || outlined(prop));
    for (Cube* c : seen) EXPECT_TRUE(othersKept(c));
    // The diagnostics are debug lines: the mask set, then what the next frame sees.
    EXPECT_TRUE(log.contains(fx::LogLevel::Debug, "[HintSkill] Arrow renderingLayerMask = 4229 (binary: 1000010000101)"));
    t->step();
    EXPECT_TRUE(log.contains(fx::LogLevel::Debug, "[HintSkill] NextFrame Arrow mask = 1000010000101"));

    // Five have been shown: removing them outlines nothing new, and the fifth ends the hint.
    for (size_t i = 0; i < seen.size(); ++i) {
        tap(seen[i]);
        EXPECT_FALSE(outlined(seen[i]));
        EXPECT_TRUE(othersKept(seen[i]));
    }
    tap(hidden[0]);
    EXPECT_FALSE(outlined(hidden[2]));
    EXPECT_TRUE(hint->IsHinting());
    tap(hidden[1]);
    EXPECT_FALSE(hint->IsHinting());
    EXPECT_EQ(hint->TotalHinted(), 5);
    EXPECT_FALSE(outlined(hidden[2]) || outlined(hidden[3]));
}

TEST_F(Hint, FewerThanFiveGrowsWithFreedCubesUpToFive) {
    Cube* a = cube({0, 0, 0}, 0);
    Cube* b = cube({5, 0, 0}, 0);
    // Three cubes that only a blocks, each from another side.
    Cube* below = cube({0, -1, 0}, 0);
    Cube* right = cube({1, 0, 0}, 2);
    Cube* behind = cube({0, 0, 1}, 5);
    hint->DoHint();
    EXPECT_EQ(hint->GetHintCount(), 2);
    EXPECT_TRUE(outlined(a) && outlined(b));
    tap(a);
    EXPECT_EQ(hint->GetHintCount(), 4);
    EXPECT_TRUE(outlined(below) && outlined(right) && outlined(behind));
    EXPECT_EQ(hint->TotalHinted(), 5);
    for (Cube* c : {b, below, right}) {
        tap(c);
        EXPECT_TRUE(hint->IsHinting());
    }
    tap(behind);
    EXPECT_FALSE(hint->IsHinting());
}

TEST_F(Hint, RemovingAnUnlitCubeChangesNothingAndCancelClearsTheBit) {
    Cube* lit = cube({0, 0, 0}, 0);
    Cube* blocker = cube({3, 1, 0}, 0);
    Cube* under = cube({3, 0, 0}, 0);  // blocked by `blocker`
    hint->DoHint();
    EXPECT_EQ(hint->GetHintCount(), 2);
    EXPECT_FALSE(outlined(under));
    gm().RemoveCube(cube({-50, 0, 0}, 1, true)->node());  // a prop, never lit
    EXPECT_EQ(hint->GetHintCount(), 2);
    hint->CancelHint();
    EXPECT_FALSE(hint->IsHinting());
    EXPECT_FALSE(outlined(lit) || outlined(blocker));
    EXPECT_TRUE(othersKept(lit) && othersKept(blocker));
}

TEST_F(Hint, AHintWithNothingFreeStaysActiveAndADisabledHintClears) {
    Cube* a = cube({0, 0, 0}, 0);
    Cube* b = cube({0, 1, 0}, 1);  // a and b face each other
    hint->DoHint();
    EXPECT_TRUE(hint->IsHinting());
    EXPECT_EQ(hint->GetHintCount(), 0);
    hint->CancelHint();
    b->Init(0);  // now b can leave upwards
    hint->DoHint();
    EXPECT_TRUE(outlined(b));
    hint->setEnabled(false);
    EXPECT_FALSE(outlined(b));
    EXPECT_FALSE(outlined(a));
    // A cube without renderers is skipped with a warning.
    fx::Log::Capture log;
    Cube* bare = app().scene().createNode("Bare")->addComponent<Cube>();
    hint->SetHighlight(bare, true);
    EXPECT_TRUE(log.contains(fx::LogLevel::Warning, "[HintSkill] No MeshRenderer on Bare"));
}
