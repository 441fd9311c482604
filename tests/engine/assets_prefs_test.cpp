#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestApp.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"

using namespace fx;
namespace fs = std::filesystem;

namespace {
void Write(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}
}  // namespace

TEST(Assets, CallbackOnALaterFrameSharedUntilReleasedNeverOnFailure) {
    fxtest::TempDir dir;
    Write(dir.path() / "Cfgs/a.txt", "hello");
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    EXPECT_EQ(t->assets().root().back(), '/');
    t->assets().setLatencyFrames(2);
    std::shared_ptr<TextAsset> got, again;
    int failures = 0;
    t->assets().Load<TextAsset>(t->assets().root() + "Cfgs/a.txt", [&](auto a) { got = a; });
    EXPECT_FALSE(got);
    t.frames(2);
    EXPECT_FALSE(got);
    t.step();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "hello");
    t->assets().Load<TextAsset>(t->assets().root() + "Cfgs/a.txt", [&](auto a) { again = a; });
    t.frames(3);
    EXPECT_EQ(again, got);  // the loaded one

    Log::Capture log;
    bool called = false;
    const std::string missing = t->assets().root() + "Cfgs/none.txt";
    t->assets().Load<TextAsset>(missing, [&](auto) { called = true; });
    t->assets().Load<TextAsset>(missing, [&](auto) { called = true; }, [&] { ++failures; });
    t.frames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log.count("Failed to load asset at path: " + missing), 1);

    t->assets().Release(got);
    EXPECT_FALSE(t->assets().isLoaded(got->address));
}

TEST(Assets, LoadFirstTakesTheFirstThatExistsAndFailsUnderTheAddress) {
    fxtest::TempDir dir;
    Write(dir.path() / "L/a.bin", "packed");
    Write(dir.path() / "L/a.json", "json");
    Write(dir.path() / "L/b.json", "only json");
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    const std::string root = t->assets().root();
    std::vector<std::string> got;
    auto keep = [&](std::shared_ptr<TextAsset> a) { got.push_back(a->address + "=" + a->text); };
    t->assets().LoadFirst<TextAsset>({root + "L/a.bin"}, root + "L/a.json", keep);
    t->assets().LoadFirst<TextAsset>({root + "L/b.bin"}, root + "L/b.json", keep);
    t.step();  // both in one frame, as with Load
    EXPECT_EQ(got, (std::vector<std::string>{root + "L/a.bin=packed", root + "L/b.json=only json"}));

    Log::Capture log;
    int failures = 0;
    t->assets().LoadFirst<TextAsset>({root + "L/c.bin"}, root + "L/c.json", keep);
    t->assets().LoadFirst<TextAsset>({root + "L/c.bin"}, root + "L/c.json", keep, [&] { ++failures; });
    t.frames(3);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log.count("Failed to load asset at path: " + root + "L/c.json"), 1);
    EXPECT_EQ(log.count("c.bin"), 0);
}

TEST(Templates, InstantiatesTreeWithFieldsMaterialsAndWakesAfterwards) {
    const std::string text = R"({
      "materials": { "Blue": { "color": "#0072B2" } },
      "root": { "name": "Cube", "layer": 8, "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ],
        "children": [
          { "name": "Arrow", "rotation": [90, 0, 0],
            "components": [ { "type": "MeshRenderer", "mesh": "ArrowCube", "material": "Blue", "renderingLayerMask": 129 } ] },
          { "name": "Trail", "active": false, "components": [ { "type": "TrailRenderer", "time": 0.2 }, { "type": "NoSuchKind" } ] } ] } })";
    std::string error;
    auto tpl = TemplateAsset::Parse(text, "mem", error);
    ASSERT_TRUE(tpl) << error;
    fxtest::TestApp t;
    Log::Capture log;
    Node* a = Instantiate(t.scene(), *tpl);
    Node* b = Instantiate(t.scene(), *tpl);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchKind"));
    EXPECT_EQ(a->layer, 8);
    auto* ra = a->child(0)->getComponent<MeshRenderer>();
    auto* rb = b->child(0)->getComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->sharedMaterial, rb->sharedMaterial);  // copies share materials
    EXPECT_NEAR(ra->sharedMaterial->color.b, 0xB2 / 255.0f, 1e-4f);
    EXPECT_EQ(ra->renderingLayerMask, 129u);
    EXPECT_FALSE(a->find("Trail")->activeSelf());
    EXPECT_NEAR(glm::length(a->child(0)->localRotation() * vec3(0, 1, 0) - vec3(0, 0, 1)), 0.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(t.scene(), Ray{{0, 0, -5}, {0, 0, 1}}, 50, 1u << 8));

    for (const char* bad : {"not json", "{}", R"({"root": 3})", R"({"root": {"children": 5}})"}) {
        std::string e;
        EXPECT_FALSE(TemplateAsset::Parse(bad, "bad", e)) << bad;
        EXPECT_FALSE(e.empty());
    }
    std::string deep = R"({"root":)";
    for (int i = 0; i < 200; ++i) deep += R"({"children":[)";
    deep += "{}";
    for (int i = 0; i < 200; ++i) deep += "]}";
    deep += "}";
    EXPECT_FALSE(TemplateAsset::Parse(deep, "deep", error));
}

TEST(Prefs, SurviveReopenAndSetADamagedFileAside) {
    fxtest::TempDir dir;
    const std::string path = dir.str() + "/prefs.json";
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        p.SetString("UserData", "{\"level\":7}");
        p.SetInt("Level", 7);
        p.SetFloat("vol", 0.25f);
    }
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        EXPECT_EQ(p.GetString("UserData"), "{\"level\":7}");
        EXPECT_EQ(p.GetInt("Level"), 7);
        EXPECT_FLOAT_EQ(p.GetFloat("vol"), 0.25f);
        EXPECT_EQ(p.GetInt("vol", -1), -1);  // wrong kind reads as missing
        p.DeleteKey("Level");
    }
    {
        Prefs p;
        p.open(path);
        EXPECT_FALSE(p.HasKey("Level"));
    }
    Write(path, "{\"UserData\": {\"t\": \"s\", \"v\": tru");
    Log::Capture log;
    Prefs p;
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.size(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not read"));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find("unreadable") != std::string::npos) {
            ++aside;
            std::ifstream in(e.path());
            std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(s.find("tru"), std::string::npos);  // the damaged bytes are kept
        }
    EXPECT_EQ(aside, 1);
    p.SetInt("fresh", 1);
    Prefs q;
    q.open(path);
    EXPECT_EQ(q.GetInt("fresh"), 1);
}
