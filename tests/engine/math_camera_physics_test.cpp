#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "TestApp.h"
#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

using namespace fx;

namespace {
void ExpectVec(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Coordinates, ArrowRotationsMapUpOntoTheSixAxes) {
    struct Case {
        vec3 euler, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}},  {{180, 0, 0}, {0, -1, 0}}, {{0, 0, 90}, {-1, 0, 0}},
        {{0, 0, -90}, {1, 0, 0}}, {{90, 0, 0}, {0, 0, 1}},   {{-90, 0, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) ExpectVec(EulerDeg(c.euler) * vec3(0, 1, 0), c.expected);
    ExpectVec(EulerDeg({0, 90, 0}) * vec3(0, 0, 1), {1, 0, 0});
}

TEST(Coordinates, EulerOrderIsZThenXThenYAndRoundTrips) {
    const vec3 e(30, 40, 50);
    const quat q = EulerDeg(e);
    const quat manual = AngleAxisDeg(40, {0, 1, 0}) * AngleAxisDeg(30, {1, 0, 0}) * AngleAxisDeg(50, {0, 0, 1});
    EXPECT_LT(AngleBetween(q, manual), 1e-3f);
    for (vec3 v : {vec3(30, 40, 50), vec3(-20, 200, 10), vec3(89, 0, 0), vec3(0, -360, 0), vec3(170, -45, 300)})
        EXPECT_LT(AngleBetween(EulerDeg(ToEulerDeg(EulerDeg(v))), EulerDeg(v)), 0.01f) << v.x << "," << v.y << "," << v.z;
}

class CameraTest : public ::testing::Test {
protected:
    fxtest::TestApp t;
    Camera* cam = nullptr;
    void SetUp() override {
        Node* n = t.scene().createNode("Cam");
        n->setLocalPosition({1, 2, -10});
        n->setLocalRotation(EulerDeg(10, 20, 0));
        cam = n->addComponent<Camera>();
    }
};

TEST_F(CameraTest, ViewportAndScreenRoundTrips) {
    EXPECT_EQ(Camera::main(t.scene()), cam);
    for (vec3 vp : {vec3(0.5f, 0.5f, 5), vec3(0.1f, 0.9f, 12), vec3(0.95f, 0.02f, 3)}) {
        const vec3 w = cam->ViewportToWorldPoint(vp);
        ExpectVec(cam->WorldToViewportPoint(w), vp, 1e-3f);
        const vec3 s = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(s.x, vp.x * 450, 0.05f);
        EXPECT_NEAR(s.y, vp.y * 800, 0.05f);
        // The ray through that screen point passes through the world point.
        const Ray r = cam->ScreenPointToRay({s.x, s.y});
        const vec3 toW = w - r.origin;
        EXPECT_LT(glm::length(glm::cross(glm::normalize(toW), r.direction)), 1e-3f);
    }
    // Behind the camera: negative depth.
    EXPECT_LT(cam->WorldToViewportPoint(cam->node()->position() - cam->node()->forward() * 3.0f).z, 0.0f);
}

TEST_F(CameraTest, FrustumAcceptsInsideAndCrossingBoxesOnly) {
    const auto planes = cam->FrustumPlanes();
    const vec3 ahead = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
    EXPECT_TRUE(TestPlanesAABB(planes, {ahead, vec3(0.5f)}));
    EXPECT_FALSE(TestPlanesAABB(planes, {cam->node()->position() - cam->node()->forward() * 5.0f, vec3(0.5f)}));
    // Just outside the left edge, but the box reaches back in.
    const vec3 leftEdge = cam->ViewportToWorldPoint({0.0f, 0.5f, 10});
    const vec3 out = leftEdge - cam->node()->right() * 0.3f;
    EXPECT_TRUE(TestPlanesAABB(planes, {out, vec3(0.5f)}));
    EXPECT_FALSE(TestPlanesAABB(planes, {leftEdge - cam->node()->right() * 3.0f, vec3(0.5f)}));
}

TEST(Physics, NearestHitRespectsLayersActivityAndDistance) {
    fxtest::TestApp t;
    auto box = [&](const char* name, vec3 p, int layer) {
        Node* n = t.scene().createNode(name);
        n->setLocalPosition(p);
        n->layer = layer;
        n->addComponent<BoxCollider>();
        return n;
    };
    Node* near = box("near", {0, 0, 3}, 8);
    Node* far = box("far", {0, 0, 6}, 8);
    Node* other = box("other", {0, 0, 1.5f}, 2);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    auto hit = Physics::Raycast(t.scene(), ray, 100, 1u << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, near);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-4f);
    EXPECT_EQ(Physics::Raycast(t.scene(), ray, 100)->node, other);  // all layers
    EXPECT_FALSE(Physics::Raycast(t.scene(), ray, 2.0f, 1u << 8));  // too short
    near->setActive(false);
    EXPECT_EQ(Physics::Raycast(t.scene(), ray, 100, 1u << 8)->node, far);
    far->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast(t.scene(), ray, 100, 1u << 8));
}

TEST(Physics, HitsTurnedAndScaledBoxes) {
    fxtest::TestApp t;
    Node* root = t.scene().createNode("root");
    root->setLocalScale(vec3(2.0f));
    root->setLocalRotation(EulerDeg(0, 45, 0));
    Node* c = t.scene().createNode("c", root);
    c->addComponent<BoxCollider>();
    auto hit = Physics::Raycast(t.scene(), Ray{{0, 0, -10}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    // A 2-unit cube turned 45 degrees shows its edge at sqrt(2) from the centre.
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-3f);
}

namespace {
std::uint32_t BitsOf(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}
float FromBits(std::uint32_t u) {
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}
}  // namespace

// The maths that moves the game gives the same bits natively and in the browser (this suite runs
// under node too). Each input is one where the C library's float form rounds the other way, on
// the desktop or in the browser; the expected bits are the double form's, rounded once.
TEST(PlayMath, GivesTheSameBitsInEveryBuild) {
    struct Case {
        const char* name;
        float (*f)(float);
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {"Sin", [](float x) { return Sin(x); }, 0xbea8cdd0u, 0xbea5c32cu},
        {"Sin", [](float x) { return Sin(x); }, 0xbfb34a8cu, 0xbf7c4e5au},
        {"Cos", [](float x) { return Cos(x); }, 0xbfb14173u, 0x3e3d5aa4u},
        {"Cos", [](float x) { return Cos(x); }, 0xbe0b6780u, 0x3f7da1a3u},
        {"Tan", [](float x) { return Tan(x); }, 0x3f258dbcu, 0x3f4147bbu},
        {"Asin", [](float x) { return Asin(x); }, 0xbf779b74u, 0xbfa83213u},
        {"Asin", [](float x) { return Asin(x); }, 0x3f3e35fau, 0x3f566a37u},
        {"Acos", [](float x) { return Acos(x); }, 0xbeab8880u, 0x3ff4ca79u},
        {"Atan2 (x, 0.75)", [](float x) { return Atan2(x, 0.75f); }, 0x3f224854u, 0x3f33a37du},
        {"Exp2", [](float x) { return Exp2(x); }, 0x402cb6ecu, 0x40cfbe86u},
        {"Log2", [](float x) { return Log2(x); }, 0x3fc2a085u, 0x3f1ac4fcu},
        {"Pow (x, 0.37)", [](float x) { return Pow(x, 0.37f); }, 0x4069a03au, 0x3fceab5cu},
    };
    for (const Case& c : cases) EXPECT_EQ(BitsOf(c.f(FromBits(c.in))), c.out) << c.name << std::hex << " of 0x" << c.in;

    // A level's starting turn, built from its Euler angles: -339 degrees about y is a half angle
    // whose float sine the desktop's library rounds up.
    const quat q = EulerDeg(0, -339, 0);
    EXPECT_EQ(BitsOf(q.w), 0xbf7bb698u);
    EXPECT_EQ(BitsOf(q.y), 0xbe3a9bf7u);
    EXPECT_EQ(BitsOf(q.x), 0u);
    EXPECT_EQ(BitsOf(q.z), 0u);
    // A drag's turn goes through the same angle-axis form.
    const quat d = AngleAxisDeg(-339, vec3(0, 2, 0));
    EXPECT_EQ(BitsOf(d.w), 0xbf7bb698u);
    EXPECT_EQ(BitsOf(d.y), 0xbe3a9bf7u);
}
