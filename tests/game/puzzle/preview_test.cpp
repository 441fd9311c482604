// The home preview: inert copies of the next level, made in batches, turning for ever.
#include <utility>
#include <vector>

#include "PuzzleFixture.h"
#include "engine/physics/Physics.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/HomePreviewManager.h"

using puzzletest::BlockJson;
using puzzletest::LevelText;
using puzzletest::PuzzleTest;

class Preview : public PuzzleTest {
protected:
    HomePreviewManager* hp = nullptr;
    fx::Node* root = nullptr;
    void SetUp() override {
        PuzzleTest::SetUp();
        root = app().scene().createNode("PreviewRoot");
        hp = app().scene().createNode("Preview")->addComponent<HomePreviewManager>();
        hp->previewRoot = root;
    }
    std::string grid(int n) {
        std::vector<std::string> b;
        for (int i = 0; i < n; ++i) b.push_back(BlockJson({static_cast<float>(i % 4), static_cast<float>(i / 4), 0}, i % 3, i % 6));
        return LevelText(b, "\"scale\":{\"x\":0.5,\"y\":0.5,\"z\":0.5},\"rotation\":{\"x\":0,\"y\":45,\"z\":0}");
    }
};

TEST_F(Preview, BuildsInBatchesInFileOrderAndTurns) {
    EXPECT_EQ(HomePreviewManager::Instance, hp);
    EXPECT_EQ(HomePreviewManager::GetCycledLevel(900), 303);
    EXPECT_EQ(HomePreviewManager::GetCycledLevel(12), 12);
    writeAsset("Levels/Level303.json", grid(16));
    Constants::IsDayChallenge = true;  // the preview always shows the main sequence
    int loaded = 0;
    fx::quat atLoaded(1, 0, 0, 0);
    hp->ShowPreview(900, [&] {
        ++loaded;
        atLoaded = root->localRotation();
    });
    int frames = 0;
    while (root->childCount() == 0 && frames++ < 10) t->step();
    EXPECT_EQ(root->childCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(root->child(i)->localPosition(), fx::vec3(static_cast<float>(i), 0, 0));
    EXPECT_EQ(root->localScale(), fx::vec3(0.5f));
    EXPECT_EQ(root->localPosition(), fx::vec3(0, 1.5f, 0));
    EXPECT_EQ(root->localRotation(), fx::quat(1, 0, 0, 0));  // the file's rotation is not applied
    // The next batches follow 0.02 s of game time apart: each on the first frame after the pause.
    std::vector<std::pair<size_t, double>> batches{{root->childCount(), app().time().time}};
    for (int i = 0; i < 20; ++i) {
        t->step();
        if (root->childCount() != batches.back().first) batches.emplace_back(root->childCount(), app().time().time);
    }
    ASSERT_EQ(batches.size(), 4u);
    for (size_t i = 1; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].first, 4 * (i + 1));
        const double gap = batches[i].second - batches[i - 1].second;
        EXPECT_GE(gap, 0.02 - 1e-6) << i;
        EXPECT_LT(gap, 0.02 + fxtest::TestApp::kDt) << i;
    }
    EXPECT_EQ(root->childCount(), 16u);
    t->runFor(0.25);
    EXPECT_EQ(loaded, 1);
    // 0.2 s into the turn, about the vertical axis from no rotation: the file's 45 degrees are
    // not part of it.
    EXPECT_LT(fx::AngleBetween(atLoaded, fx::AngleAxisDeg(-360.0f * 0.2f / 20.0f, {0, 1, 0})), 0.5f);
    EXPECT_TRUE(hp->IsTurning());
    // No collider answers: the preview cannot be tapped.
    for (size_t i = 0; i < root->childCount(); ++i) {
        EXPECT_FALSE(root->child(i)->getComponent<fx::BoxCollider>()->enabled());
        EXPECT_EQ(root->child(i)->getComponent<Cube>()->OriginalPosition, fx::vec3(0.0f));
    }
    EXPECT_FALSE(fx::Physics::Raycast(t->scene(), fx::Ray{{0, 1.5f, -30}, {0, 0, 1}}, 100.0f));
    // A quarter of the turn after 5 s, about the vertical axis in the negative sense.
    const fx::quat start = root->localRotation();
    t->runFor(5.0);
    EXPECT_NEAR(fx::AngleBetween(root->localRotation(), start), 90.0f, 1.0f);
    const fx::vec3 x = root->localRotation() * glm::inverse(start) * fx::vec3(1, 0, 0);
    EXPECT_NEAR(x.z, 1.0f, 0.02f);  // +x went to +z: a negative turn about +y in this world
}

TEST_F(Preview, ShowingTwiceKeepsOnlyTheSecondAndFailuresStayQuiet) {
    writeAsset("Levels/Level1.json", grid(9));
    writeAsset("Levels/Level2.json", grid(4));
    hp->ShowPreview(1);
    t->frames(3);
    hp->ShowPreview(2);
    t->runFor(0.5);
    EXPECT_EQ(root->childCount(), 4u);
    fx::Log::Capture logs;
    bool called = false;
    hp->ShowPreview(77, [&] { called = true; });
    t->runFor(0.5);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_FALSE(called);
    EXPECT_FALSE(logs.contains(fx::LogLevel::Error, "[LevelLoader]"));
    hp->ClearPreview();
    EXPECT_FALSE(hp->IsTurning());
    EXPECT_EQ(root->localRotation(), fx::quat(1, 0, 0, 0));
}

TEST_F(Preview, AZeroScaleFileIsShownAtAFixedSize) {
    std::vector<std::string> b;
    for (int x = 0; x < 12; ++x) b.push_back(BlockJson({x - 5.5f, 0, 0}, 1, 0));
    b.push_back(BlockJson({100, 0, 0}, -1, 0));  // placeholders do not count
    writeAsset("Levels/Level5.json", LevelText(b, "\"scale\":{\"x\":0,\"y\":0,\"z\":0}"));
    hp->ShowPreview(5);
    t->runFor(0.5);
    EXPECT_EQ(root->childCount(), 12u);
    EXPECT_NEAR(root->localScale().x, HomePreviewManager::kPreviewSpan / 12.0f, 1e-5f);
    LevelJson given;
    given.scale = {0.7f, 0.7f, 0.7f};
    EXPECT_EQ(HomePreviewManager::PreviewScale(given), fx::vec3(0.7f));
}

// The level-load routine is shared by the preview and the controller: a load stopped while its
// level text is on the way lets go of the text when it arrives, and a finished load has let go of
// its text too. Only the cube template stays held.
TEST_F(Preview, AStoppedLoadLetsGoOfItsLevelText) {
    writeAsset("Levels/Level1.json", grid(4));
    writeAsset("Levels/Level2.json", grid(9));
    const std::string level1 = assets.str() + "/Levels/Level1.json", level2 = assets.str() + "/Levels/Level2.json";
    hp->ShowPreview(1);
    t->runFor(0.5);
    ASSERT_EQ(root->childCount(), 4u);
    EXPECT_FALSE(app().assets().isLoaded(level1));
    hp->ShowPreview(2);  // the template is held: the text request goes out at once
    hp->ClearPreview();
    t->runFor(0.5);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_FALSE(app().assets().isLoaded(level2));

    gm().LoadLevel(1);
    ASSERT_TRUE(runUntilReady());
    gm().NextLevel(2);
    gm().NextLevel(1);  // level 2's text is still on the way
    ASSERT_TRUE(runUntilReady());
    t->runFor(0.2);
    EXPECT_FALSE(app().assets().isLoaded(level1));
    EXPECT_FALSE(app().assets().isLoaded(level2));
    EXPECT_EQ(app().assets().loadedCount(), 1u);  // the cube template
}
