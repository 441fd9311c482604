// The cube piece: arrow rotation, colour swaps on the shared slot, red flash, trail.
#include "PuzzleFixture.h"
#include "engine/assets/Template.h"
#include "game/puzzle/Cube.h"

using puzzletest::PuzzleTest;

class CubePiece : public PuzzleTest {};

TEST_F(CubePiece, ColourAndArrow) {
    Cube* c = add({0, 0, 0}, 0);
    // An index out of range is clamped when the material is picked, -1 to the first and 99 to the
    // last of four, while ColorIndex keeps the number it was given.
    c->SetColor(-1);
    EXPECT_EQ(c->GetRenderer()->sharedMaterial, cluster.colors[0]);
    c->SetColor(99);  // four materials
    EXPECT_EQ(c->GetRenderer()->sharedMaterial, cluster.colors[3]);
    EXPECT_EQ(c->ColorIndex, 99);
    c->Init(9);
    EXPECT_EQ(c->Direction, 9);
    // Direction stays 9, but the arrow is drawn as 5: turned -90 degrees about x, its +y points
    // along -z. The blocking rule reads 9 as right instead, so the drawing can't stand in for it.
    EXPECT_LT(fx::AngleBetween(c->node()->child(0)->localRotation(), fx::EulerDeg(-90, 0, 0)), 0.01f);
    struct Row {
        int dir;
        fx::vec3 arrowUp;
    } rows[] = {{0, {0, 1, 0}}, {1, {0, -1, 0}}, {2, {-1, 0, 0}}, {3, {1, 0, 0}}, {4, {0, 0, 1}}, {5, {0, 0, -1}}, {-3, {0, 1, 0}}};
    for (const Row& r : rows) {
        // The last row, -3, is drawn like direction 0, so values below the range are clamped to
        // up.
        c->Init(r.dir);
        // The arrow model points along its own +y: the turned +y is the direction's axis.
        const fx::vec3 up = c->node()->child(0)->localRotation() * fx::vec3(0, 1, 0);
        EXPECT_NEAR(glm::distance(up, r.arrowUp), 0.0f, 1e-5f) << r.dir;
    }
}

TEST_F(CubePiece, RedFlashRestartsAndSurvivesDestruction) {
    Cube* c = add({0, 0, 0}, 0);
    c->FlashRed(0.5f);
    t->runFor(0.3);
    // The second flash starts at 0.3 s and ends at 0.8 s. The first one's end at 0.5 s must not
    // restore the colour, so the cube is still red at 0.75 s and its own colour again at 0.85 s.
    c->FlashRed(0.5f);
    t->runFor(0.45);
    EXPECT_EQ(c->GetRenderer()->sharedMaterial, cluster.red);  // 0.75 s after the first flash
    t->runFor(0.1);
    EXPECT_EQ(c->GetRenderer()->sharedMaterial, cluster.colors[0]);
    c->FlashRed(0.2f);
    app().scene().destroy(c->node());
    t->runFor(0.5);  // the flash timer of a destroyed cube does nothing
    c = add({1, 0, 0}, 0);
    // Without a red material the flash leaves the cube's colour as it is.
    c->RedMtl = nullptr;
    c->FlashRed(1.0f);
    EXPECT_EQ(c->GetRenderer()->sharedMaterial, cluster.colors[0]);
}

TEST_F(CubePiece, TrailStartsOnFlightAndIsOptional) {
    Cube* c = add({0, 0, 0}, 0);
    fx::Node* trail = c->node()->find("Trail");
    EXPECT_FALSE(trail->activeSelf());
    c->PlayClickEffect();
    EXPECT_TRUE(trail->activeSelf());
    auto* tr = trail->getComponent<fx::TrailRenderer>();
    EXPECT_TRUE(tr->emitting);
    // The trail follows the first child, which is the arrow, and not the cube's root node.
    EXPECT_EQ(tr->target.get(), c->node()->child(0));
    EXPECT_FLOAT_EQ(tr->time, 0.2f);
    EXPECT_EQ(tr->bufferSize, 512);
    Cube* bare = add({2, 0, 0}, 0);
    app().scene().destroy(bare->node()->find("Trail"));
    // The step lets the destroyed trail really go before the effect looks for it.
    t->step();
    bare->PlayClickEffect();  // nothing to start
    // A click needs moves to be accepted, and the two seconds after it let the cube fly without a
    // trail.
    gm().AddMoves(2);
    gm().HandleCubeClick(bare);
    t->runFor(2.0);
}

TEST_F(CubePiece, TheShippedTemplateHasWhatThePuzzleNeeds) {
    std::string error;
    std::string text;
    ASSERT_TRUE(fx::AssetSystem::ReadFile(assets.str() + "/Cubes/Cube.tpl", text, error));
    auto tpl = fx::TemplateAsset::Parse(text, "Cube.tpl", error);
    ASSERT_TRUE(tpl) << error;
    fx::Node* n = fx::Instantiate(app().scene(), *tpl, cluster.root);
    Cube* c = n->getComponent<Cube>();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->IsProps);
    EXPECT_GE(c->ColorMaterials.size(), 8u);
    ASSERT_TRUE(c->RedMtl);
    EXPECT_EQ(n->layer, 8);
    ASSERT_TRUE(n->getComponent<fx::BoxCollider>());
    // The arrow has to be the first child, since the rotation and trail checks above reach it as
    // child 0.
    EXPECT_EQ(n->child(0)->name, "Arrow");
    auto* mr = n->child(0)->getComponent<fx::MeshRenderer>();
    ASSERT_TRUE(mr);
    EXPECT_EQ(mr->mesh, "ArrowCube");
    EXPECT_EQ(c->GetRenderer(), mr);
    fx::Node* trail = n->find("Trail");
    ASSERT_TRUE(trail);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(trail->getComponent<fx::TrailRenderer>());
    // Palette colours differ clearly from each other and from the red flash.
    for (size_t i = 0; i < c->ColorMaterials.size(); ++i) {
        // Starting at i + 1 takes each pair once and never sets a colour against itself. The
        // conversion to vec3 drops alpha, so two colours that differ only in opacity would fail.
        for (size_t j = i + 1; j < c->ColorMaterials.size(); ++j)
            EXPECT_GT(glm::distance(fx::vec3(c->ColorMaterials[i]->color), fx::vec3(c->ColorMaterials[j]->color)), 0.15f) << i << " " << j;
        EXPECT_GT(glm::distance(fx::vec3(c->ColorMaterials[i]->color), fx::vec3(c->RedMtl->color)), 0.15f) << i;
    }
}
