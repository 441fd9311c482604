/*
 * These tests drive asset loading, templates, preferences and the low-level file helpers through
 * real temporary folders, child processes and an in-memory preference store. Asset tests put files
 * under a TempDir, point an app's assetRoot at it and then step frames, because load callbacks are
 * delivered while the app is stepped and not inside the Load call. Preference tests open a store,
 * change or damage its text and open it again, reading the captured log and the files or texts set
 * aside. The file tests lean on POSIX calls such as fork, mkfifo and symlinks to make states that
 * ordinary writes cannot.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "TestApp.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/JsonText.h"

using namespace fx;
namespace fs = std::filesystem;

namespace {
// The stream is a temporary, so it is flushed and closed at the end of the statement and a reader
// started on the next line sees the whole text. Existing content is replaced, which the damage
// tests rely on.
void Write(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}
}  // namespace

// A browser fetches files by address: loads wait for the file, the fetcher is asked once per
// address, and an address that could not be fetched fails its loads and is asked again later.
TEST(Assets, LoadsWaitForTheFetcherAndAFailedFetchIsAskedAgain) {
    fxtest::TempDir dir;
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    // Requests are kept with their arrived callbacks and not answered, so the test decides when a
    // fetch ends and can look at the state in between.
    std::vector<std::pair<std::string, std::function<void(bool)>>> asked;
    t->assets().setFetcher([&](const std::string& address, std::function<void(bool)> arrived) { asked.emplace_back(address, std::move(arrived)); });
    const std::string a = t->assets().root() + "Levels/Level3.json";
    std::shared_ptr<TextAsset> first, second;
    t->assets().Load<TextAsset>(a, [&](auto x) { first = x; });
    t->assets().Load<TextAsset>(a, [&](auto x) { second = x; });
    // The request goes out inside Load, before a frame has run, and the second load joins the
    // first one's fetch instead of adding its own.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, a);
    t.frames(10);
    EXPECT_FALSE(first);  // still on its way
    // The file has to be in place before the answer: arrived carries just a bool, so the loader
    // takes the content from the asset root.
    Write(dir.path() / "Levels/Level3.json", "{}");
    asked[0].second(true);
    t.step();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);

    const std::string b = t->assets().root() + "Levels/Level4.json";
    int failures = 0;
    t->assets().Load<TextAsset>(b, [&](auto) { FAIL(); }, [&] { ++failures; });
    // The last request is the one for b, since a was asked once at index 0. The false answer
    // reaches the failure callback by the end of the next step.
    asked.back().second(false);
    t.step();
    EXPECT_EQ(failures, 1);
    // A failure is not remembered for the address, so this load asks anew: one request for a and
    // two for b make three.
    t->assets().Load<TextAsset>(b, [&](auto) {}, [&] { ++failures; });
    EXPECT_EQ(asked.size(), 3u);  // asked again
    EXPECT_EQ(asked.back().first, b);
}

// A failure says why: no file, a file that is not the asset, or a fetch that did not bring the
// file (which may work later); the first readable try wins, an unreadable one ends the load.
TEST(Assets, AFailedLoadSaysWhetherTheFileIsMissingUnreadableOrUnreachable) {
    // A file that is in place decides the fault whatever the fetcher answers: with a.png present
    // and an answer of false the result is Unreadable, while the same answer with no file gives
    // Unreachable. A true answer with no file means Missing. In the a.lvl row the broken first try
    // ends the load as Unreadable, though a.png is absent and would have given Missing.
    struct Case {
        const char* name;
        std::vector<std::string> files;  // written as a picture that is not one
        std::optional<bool> fetched;     // the fetcher's answer; none: no fetcher
        std::optional<LoadFault> fault;  // none: it loads
    } cases[] = {
        {"no file", {}, std::nullopt, LoadFault::Missing},
        {"not a picture", {"a.png"}, std::nullopt, LoadFault::Unreadable},
        {"the packed twin is not a picture", {"a.lvl"}, std::nullopt, LoadFault::Unreadable},
        {"fetched, no file", {}, true, LoadFault::Missing},
        {"fetched, not a picture", {"a.png"}, false, LoadFault::Unreadable},
        {"fetch failed", {}, false, LoadFault::Unreachable},
    };
    for (const Case& c : cases) {
        fxtest::TempDir dir;
        for (const std::string& f : c.files) Write(dir.path() / f, "not a picture");
        AppConfig cfg;
        cfg.assetRoot = dir.str();
        fxtest::TestApp t(cfg);
        // This fetcher answers before it returns, so the loader has to cope with arrived being
        // called while it is still inside its own request.
        if (c.fetched) t->assets().setFetcher([&](const std::string&, std::function<void(bool)> arrived) { arrived(*c.fetched); });
        const std::string root = t->assets().root();
        std::optional<LoadFault> fault;
        bool loaded = false;
        fx::Log::Capture logs;
        t->assets().LoadFirst<Sprite>({root + "a.lvl"}, root + "a.png", [&](auto) { loaded = true; }, [&](LoadFault f) { fault = f; });
        t.frames(3);
        // Both sides are optionals, so a failure callback that never ran shows up as a mismatch
        // too.
        EXPECT_EQ(fault, c.fault) << c.name;
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(logs.count("Failed to load asset at path: "), 0) << c.name;  // the caller tells
    }
}

// The page asks the server for the packed form first and for the source form only when the
// server has no packed one: a level crosses the network once, in its small form.
TEST(Assets, ALoadWithSeveralTriesFetchesThemInOrderUntilOneIsThere) {
    // In the offline row a.lvl is on the server, yet a.json is never asked for: a fetch that
    // failed does not show that the packed form is absent, so the load stops there as Unreachable.
    // Going on to the next try needs an answer of true with no file behind it.
    struct Case {
        const char* name;
        std::vector<std::string> served;  // files the server has
        bool online;
        std::vector<std::string> asked;   // in order
        std::optional<LoadFault> fault;   // none: it loads
    } cases[] = {
        {"the packed form is served", {"a.lvl", "a.json"}, true, {"a.lvl"}, std::nullopt},
        {"only the source form", {"a.json"}, true, {"a.lvl", "a.json"}, std::nullopt},
        {"neither", {}, true, {"a.lvl", "a.json"}, LoadFault::Missing},
        {"offline", {"a.lvl"}, false, {"a.lvl"}, LoadFault::Unreachable},
    };
    for (const Case& c : cases) {
        fxtest::TempDir dir, server;
        for (const std::string& f : c.served) Write(server.path() / f, "{}");
        AppConfig cfg;
        cfg.assetRoot = dir.str();
        fxtest::TestApp t(cfg);
        std::vector<std::string> asked;
        std::vector<std::function<void()>> answers;  // answered a frame later, as a browser does
        t->assets().setFetcher([&](const std::string& address, std::function<void(bool)> arrived) {
            // Bare file names are recorded so that the expected lists do not depend on the
            // temporary folder's path.
            const std::string file = fs::path(address).filename().string();
            asked.push_back(file);
            // The answer runs after the fetcher has returned, so file, address and arrived are
            // captured by value. The references left over, to c, server and asked's neighbours,
            // last for the whole loop pass.
            answers.push_back([&, file, address, arrived] {
                std::error_code ec;
                if (c.online && fs::exists(server.path() / file)) fs::copy_file(server.path() / file, address, ec);
                // The bool tells whether the server was reached, not whether it had the file. With
                // nothing served the answer is still true, and the loader finds out from the empty
                // place on disk.
                arrived(c.online);
            });
        });
        const std::string root = t->assets().root();
        std::optional<LoadFault> fault;
        std::shared_ptr<TextAsset> loaded;
        t->assets().LoadFirst<TextAsset>({root + "a.lvl"}, root + "a.json", [&](auto a) { loaded = a; }, [&](LoadFault f) { fault = f; });
        // Six rounds leave room for two fetches in turn, each answered a round after it was asked,
        // and for the callback that follows.
        for (int i = 0; i < 6; ++i) {
            // An answer may start the next fetch, which pushes onto answers; running them from a
            // separate vector keeps that push from invalidating the loop. The clear gives the
            // moved-from vector a known empty state, and new requests wait for the next round.
            auto now = std::move(answers);
            answers.clear();
            for (auto& a : now) a();
            t.step();
        }
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
        EXPECT_EQ(loaded != nullptr, !c.fault) << c.name;
        if (loaded) {
            // The asset carries the address of the try that succeeded, not the one passed as the
            // final address: a.lvl in the first row, a.json in the second.
            EXPECT_EQ(fs::path(loaded->address).filename().string(), c.asked.back()) << c.name;
        }
    }
}

TEST(Assets, CallbackOnALaterFrameSharedUntilReleasedNeverOnFailure) {
    fxtest::TempDir dir;
    Write(dir.path() / "Cfgs/a.txt", "hello");
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    EXPECT_EQ(t->assets().root().back(), '/');
    // A latency of 2 means two full frames pass without the callback and the third step delivers
    // it, as the checks after frames(2) and step() show.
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
    // Two failing loads of one address give a single log line between them. Just the second passes
    // a failure callback, hence one failure, and five frames are more than the latency of 2 needs.
    t->assets().Load<TextAsset>(missing, [&](auto) { called = true; });
    t->assets().Load<TextAsset>(missing, [&](auto) { called = true; }, [&] { ++failures; });
    t.frames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log.count("Failed to load asset at path: " + missing), 1);

    // got and again still own the asset here, so isLoaded turning false means the asset system has
    // dropped its entry, not that the object is gone. That is also why got->address can still be
    // read.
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
    // Address and text are recorded together, so the result shows which candidate was opened as
    // well as what it held.
    auto keep = [&](std::shared_ptr<TextAsset> a) { got.push_back(a->address + "=" + a->text); };
    t->assets().LoadFirst<TextAsset>({root + "L/a.bin"}, root + "L/a.json", keep);
    t->assets().LoadFirst<TextAsset>({root + "L/b.bin"}, root + "L/b.json", keep);
    t.step();  // both in one frame, as with Load
    EXPECT_EQ(got, (std::vector<std::string>{root + "L/a.bin=packed", root + "L/b.json=only json"}));

    Log::Capture log;
    int failures = 0;
    // Neither file exists. The failure is logged once, under the last address, and c.bin must not
    // appear in the log because a missing earlier try is a normal step on the way.
    t->assets().LoadFirst<TextAsset>({root + "L/c.bin"}, root + "L/c.json", keep);
    t->assets().LoadFirst<TextAsset>({root + "L/c.bin"}, root + "L/c.json", keep, [&] { ++failures; });
    t.frames(3);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log.count("Failed to load asset at path: " + root + "L/c.json"), 1);
    EXPECT_EQ(log.count("c.bin"), 0);
}

TEST(Templates, InstantiatesTreeWithFieldsMaterialsAndWakesAfterwards) {
    // Each part of this text feeds a check below: the root's layer and collider the raycast, the
    // named material the sharing test, the inactive child the activeSelf test, and the unknown
    // component type the warning, which must not stop the rest of the tree from being built.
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
    // Two instances from one parsed template are needed to tell what is shared between copies from
    // what is made for each.
    Node* a = Instantiate(t.scene(), *tpl);
    Node* b = Instantiate(t.scene(), *tpl);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchKind"));
    EXPECT_EQ(a->layer, 8);
    auto* ra = a->child(0)->getComponent<MeshRenderer>();
    auto* rb = b->child(0)->getComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->sharedMaterial, rb->sharedMaterial);  // copies share materials
    // The last byte of #0072B2 is 0xB2, or 178, so blue is 178 / 255, about 0.698; the colour is
    // kept as written, with no conversion to linear values.
    EXPECT_NEAR(ra->sharedMaterial->color.b, 0xB2 / 255.0f, 1e-4f);
    EXPECT_EQ(ra->renderingLayerMask, 129u);
    EXPECT_FALSE(a->find("Trail")->activeSelf());
    // A turn of 90 degrees about x takes +y to +z, so this fixes both the unit (degrees) and the
    // direction of rotation.
    EXPECT_NEAR(glm::length(a->child(0)->localRotation() * vec3(0, 1, 0) - vec3(0, 0, 1)), 0.0f, 1e-4f);
    // No frame is stepped after Instantiate, so the collider has to be known to physics as soon as
    // that call returns. The mask 1u << 8 is 256 and admits layer 8 alone, which ties the hit to
    // the layer given in the template.
    ASSERT_TRUE(Physics::Raycast(t.scene(), Ray{{0, 0, -5}, {0, 0, 1}}, 50, 1u << 8));

    // In order: text that is no JSON, no root, a root that is not an object, and children that are
    // not an array. Each must give no template and a message.
    for (const char* bad : {"not json", "{}", R"({"root": 3})", R"({"root": {"children": 5}})"}) {
        std::string e;
        EXPECT_FALSE(TemplateAsset::Parse(bad, "bad", e)) << bad;
        EXPECT_FALSE(e.empty());
    }
    // The text is balanced, valid JSON: one outer object, two levels for each of the 200 rounds
    // and the innermost object make 402 levels. It is refused for its depth, not its syntax.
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
        // Save is not called in this scope, so the values have to reach the file through the
        // setters or when p is destroyed.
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
    // The text breaks off inside a value, so the document as a whole cannot be parsed and no entry
    // is recovered. Opening still succeeds, with an empty store.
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
    // p is still alive and Save is not called when q opens the same path, so SetInt itself must
    // have written the file.
    p.SetInt("fresh", 1);
    Prefs q;
    q.open(path);
    EXPECT_EQ(q.GetInt("fresh"), 1);
}

namespace {
// Binary mode keeps the bytes exact for comparing with what was written. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Looks in the folder itself and not below it. The order of the result is unspecified, so callers
// check the count before they use an element.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
    return out;
}
// Two readable entries without the outer braces, so a test can append a bad one and close the
// object itself. In each entry t tells the kind and v holds the value; the UserData string is
// itself JSON text and must come back unescaped but otherwise untouched.
const std::string kGoodEntries = R"("UserData": {"t": "s", "v": "{\"level\":40,\"gold\":500}"}, "Level": {"t": "i", "v": 40})";
}  // namespace

TEST(Prefs, OneBadEntryKeepsEveryReadableOneAndSetsTheFileAside) {
    fxtest::TempDir dir;
    const std::string path = dir.str() + "/prefs.json";
    // The text is valid JSON, but an entry of kind i holds a string, so the fault is confined to
    // that one entry.
    const std::string text = "{" + kGoodEntries + R"(, "odd": {"t": "i", "v": "lots"}})";
    Write(path, text);
    Log::Capture log;
    Prefs p;
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.GetString("UserData"), "{\"level\":40,\"gold\":500}");
    EXPECT_EQ(p.GetInt("Level"), 40);
    EXPECT_FALSE(p.HasKey("odd"));
    EXPECT_EQ(p.unreadableKeys(), std::vector<std::string>{"odd"});
    // One line in all, so the contains checks that follow describe parts of the same message.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not read the entry \"odd\" in " + path));
    EXPECT_TRUE(log.contains("kept the 2 readable entries"));
    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), text);  // the bad entry can still be recovered by hand
    EXPECT_TRUE(log.contains("kept the file as " + aside[0].string()));

    Prefs again;  // the store itself now holds the readable entries only
    // p is still open and has changed nothing, so the cleaned text must have been stored during
    // its open.
    again.open(path);
    EXPECT_EQ(again.GetInt("Level"), 40);
    EXPECT_TRUE(again.unreadableKeys().empty());
}

TEST(Prefs, EntryShapesThatCannotBeReadAreNamedAndTheRestKept) {
    // 100000 levels are far past what a recursive reader could be expected to survive. Placed as
    // one entry's value, it must cost that entry alone and leave the two good ones.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The shapes cover a value that is no object, a missing or non-string t, an unknown kind and
    // values that do not fit theirs. The integers lie just outside 32 bits: 2147483648 is one
    // above the maximum and -2147483649 one below the minimum. 1e300 is valid JSON but beyond a
    // float, whose largest value is about 3.4e38.
    const char* shapes[] = {R"(3)", R"({"t": "i"})", R"({"v": 1})", R"({"t": 5, "v": 1})", R"({"t": "q", "v": 1})",
                            R"({"t": "s", "v": 7})", R"({"t": "i", "v": 2147483648})", R"({"t": "i", "v": -2147483649})",
                            R"({"t": "i", "v": 1.5})", R"({"t": "f", "v": 1e300})", R"({"t": "f", "v": "0.5"})",
                            R"({"t": "s", "v": ["x"]})"};
    std::vector<std::string> cases(std::begin(shapes), std::end(shapes));
    cases.push_back(R"({"t": "s", "v": )" + deep + "}");
    for (const auto& shape : cases) {
        // The trace is cut to 60 characters because the deep case is over 200000 long.
        SCOPED_TRACE(shape.substr(0, 60));
        auto store = std::make_shared<MemoryPrefsStorage>();
        store->text = "{" + kGoodEntries + R"(, "bad": )" + shape + "}";
        Log::Capture log;
        Prefs p;
        ASSERT_TRUE(p.open(store));
        EXPECT_EQ(p.GetInt("Level"), 40);
        EXPECT_EQ(p.size(), 2u);
        EXPECT_TRUE(log.contains(LogLevel::Error, "\"bad\""));
        ASSERT_EQ(store->setAsideTexts.size(), 1u);
        EXPECT_EQ(store->stores, 1);  // the readable entries are stored again at once
    }
    // Large but readable values are entries like any other.
    auto store = std::make_shared<MemoryPrefsStorage>();
    // The accepted side of the same limits: the lowest 32-bit integer, a whole number for a float
    // entry, and an empty string, which counts as present.
    store->text = R"({"a": {"t": "i", "v": -2147483648}, "b": {"t": "f", "v": 3}, "c": {"t": "s", "v": ""}})";
    Prefs p;
    p.open(store);
    EXPECT_EQ(p.GetInt("a"), INT32_MIN);
    EXPECT_FLOAT_EQ(p.GetFloat("b"), 3.0f);
    EXPECT_TRUE(p.HasKey("c"));
    EXPECT_TRUE(store->setAsideTexts.empty());
}

TEST(Prefs, AStoreOfFiftyThousandEntriesIsReadWhole) {
    // 1.7 MB, under the size cap: every entry comes back, one pass over the text.
    std::string text = "{";
    // The comma is left out for i = 0 alone; i = 1 adds ,"key1":{"t":"i","v":1} to the text.
    for (int i = 0; i < 50000; ++i) text += (i ? "," : "") + std::string("\"key") + std::to_string(i) + "\":{\"t\":\"i\",\"v\":" + std::to_string(i) + "}";
    text += "}";
    auto store = std::make_shared<MemoryPrefsStorage>();
    store->text = text;
    Prefs p;
    ASSERT_TRUE(p.open(store));
    EXPECT_EQ(p.size(), 50000u);
    // The value stored under key0 is 0, so the default of -1 is what tells a read entry from a
    // missing one.
    EXPECT_EQ(p.GetInt("key0", -1), 0);
    EXPECT_EQ(p.GetInt("key49999", -1), 49999);
    EXPECT_TRUE(store->setAsideTexts.empty());
}

TEST(Prefs, WhenTheDamagedTextCannotBeSetAsideItIsNeverOverwritten) {
    // Both degrees of damage are tried: one bad entry among good ones, and a text cut short that
    // cannot be parsed at all.
    for (const std::string& text : {"{" + kGoodEntries + R"(, "odd": {"t": "i", "v": "lots"}})", std::string("{\"UserData\": {\"t\": \"s\", \"v\": tru")}) {
        SCOPED_TRACE(text);
        auto store = std::make_shared<MemoryPrefsStorage>();
        store->text = text;
        store->failSetAside = true;
        Log::Capture log;
        Prefs p;
        ASSERT_TRUE(p.open(store));
        // These are the phrases that report a text set aside, so neither may appear when setting
        // aside was refused.
        EXPECT_FALSE(log.contains("kept it as"));
        EXPECT_FALSE(log.contains("kept the file as"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "could not move it aside (set aside refused); left it as it is and will not write to it"));
        EXPECT_FALSE(p.writable());
        // Changes made after the refusal stay in memory. Save has to report false, and the store
        // count of 0 shows that the setters did not write on their own either.
        p.SetInt("Level", 41);
        p.DeleteAll();
        EXPECT_FALSE(p.Save());
        EXPECT_EQ(store->stores, 0);
        EXPECT_EQ(store->text, text);
    }
}

TEST(Prefs, AnAppKeepsItsPreferencesWhereItsConfigSays) {
    auto store = std::make_shared<MemoryPrefsStorage>();
    store->text = R"({"Level": {"t": "i", "v": 9}})";
    AppConfig cfg;
    cfg.prefsStorage = store;
    {
        // The app is destroyed before the store is looked at, while the test's own shared_ptr
        // keeps the store alive. The starting text holds 9, so finding 10 proves the change was
        // written.
        fxtest::TestApp t(cfg);
        EXPECT_EQ(t->prefs().GetInt("Level"), 9);
        t->prefs().SetInt("Level", 10);
    }
    EXPECT_NE(store->text->find("10"), std::string::npos);
}

// ---- reading outside files

TEST(OutsideFiles, OnlyRegularFilesWithinTheirLimitAreRead) {
    fxtest::TempDir dir;
    const fs::path fifo = dir.path() / "fifo.json", zero = dir.path() / "zero.json", sparse = dir.path() / "sparse.json";
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so a reader that skipped the type check would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
    Write(sparse, "");
    fs::resize_file(sparse, 1536ull << 20);  // 1.5 GB claimed, nothing on disk
    Write(dir.path() / "ten.txt", "0123456789");
    Write(dir.path() / "eleven.txt", "0123456789A");

    // The limit is inclusive: ten bytes pass a limit of 10 and eleven do not. The link to
    // /dev/zero is reported as a device, so the type is judged on what the link points to.
    struct Case {
        fs::path path;
        size_t limit;
        ReadStatus status;
        const char* why;
    } cases[] = {{fifo, 100, ReadStatus::NotRegular, "a FIFO"},
                 {zero, 100, ReadStatus::NotRegular, "a device"},
                 {dir.path(), 100, ReadStatus::NotRegular, "a folder"},
                 {sparse, AssetSystem::kMaxFileBytes, ReadStatus::TooLarge, "larger than"},
                 {dir.path() / "ten.txt", 10, ReadStatus::Ok, ""},
                 {dir.path() / "eleven.txt", 10, ReadStatus::TooLarge, "larger than 10 bytes"},
                 {dir.path() / "none.txt", 10, ReadStatus::Missing, "no such file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        // The output starts out non-empty to show that a refused read clears it rather than
        // leaving old content for the caller. For the Ok row the empty reason is found in any
        // string, so the error text is not tested there.
        std::string out = "stale", error;
        EXPECT_EQ(ReadFileBounded(c.path.string(), c.limit, out, error), c.status);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(out, c.status == ReadStatus::Ok ? "0123456789" : "");
    }

    // Through the asset system: refused with one line naming the reason, and the load fails.
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    for (const fs::path& p : {fifo, zero, sparse}) {
        SCOPED_TRACE(p.string());
        Log::Capture log;
        int failed = 0;
        t->assets().Load<TextAsset>(p.string(), [](auto) { ADD_FAILURE() << "loaded"; }, [&] { ++failed; });
        t.frames(2);
        EXPECT_EQ(failed, 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Error, "[Assets] " + p.string() + ": "));
    }
}

TEST(OutsideFiles, APreferencesFileThatIsNoFileIsSetAsideWithOneLine) {
    // Each kind puts something at the preferences path that cannot be read as a file of acceptable
    // size: a FIFO, a link to a device, and a sparse file claiming 1.5 GB.
    for (const char* kind : {"fifo", "zero", "sparse"}) {
        SCOPED_TRACE(kind);
        fxtest::TempDir dir;
        const fs::path path = dir.path() / "prefs.json";
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (std::string(kind) == "zero") fs::create_symlink("/dev/zero", path);
        if (std::string(kind) == "sparse") {
            Write(path, "");
            fs::resize_file(path, 1536ull << 20);
        }
        Log::Capture log;
        Prefs p;
        ASSERT_TRUE(p.open(path.string()));
        EXPECT_EQ(p.size(), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Error, "could not read " + path.string()));
        EXPECT_TRUE(log.contains("and started empty"));
        EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
        // Setting the odd thing aside frees its name, so this write makes an ordinary file there
        // that q can read back.
        p.SetInt("fresh", 1);
        Prefs q;
        q.open(path.string());
        EXPECT_EQ(q.GetInt("fresh"), 1);
    }
}

// ---- durable writes

TEST(DurableWrite, EveryWriteHasItsOwnTemporaryAndLeftoversOfGoneWritersAreRemoved) {
    fxtest::TempDir dir;
    const std::string path = dir.str() + "/prefs.json";
    // Makes a process id whose owner has certainly ended. The child leaves by _exit so that it
    // runs none of the test program's cleanup, and it must be waited for, because an ended but
    // unreaped child still counts as existing.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string leftover = DurableTemporaryName(path, gone, 3);
    // The number 999999 keeps this name clear of the temporaries that the writes in this test make
    // under the same process id.
    const std::string live = DurableTemporaryName(path, ::getpid(), 999999);
    Write(leftover, "half a text");
    Write(live, "being written");
    Write(dir.str() + "/notes.tmp-a-b", "not ours");
    // Named like a temporary of a gone writer, but of another program's file.
    const std::string others = dir.str() + "/holiday.jpg.tmp-" + std::to_string(gone) + "-1";
    Write(others, "a photo");
    {
        Prefs p;
        ASSERT_TRUE(p.open(path));
        p.SetInt("a", 1);
        p.SetInt("b", 2);
    }
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(live));  // its writer still runs
    EXPECT_TRUE(fs::exists(dir.str() + "/notes.tmp-a-b"));
    EXPECT_TRUE(fs::exists(others));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    // Folder order is unspecified, hence the sort. Comparing the full list also shows that the
    // writes below left no temporary of their own behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{fs::path(others).filename().string(), "notes.tmp-a-b", "prefs.json", fs::path(live).filename().string()}));
}

TEST(FileLayer, FoldersThatCannotBeReachedAreAnErrorNotAnAbort) {
    fxtest::TempDir dir;
    const std::string loop = dir.str() + "/loop";
    fs::create_symlink(loop, loop);
    Write(dir.str() + "/plain", "a file");
    // Four ways for a path to fail: a link that leads to itself, a path through that link, names
    // of 300 characters where common file systems stop at 255, and a parent that is a plain file.
    const std::string cases[] = {loop, loop + "/inside", dir.str() + "/" + std::string(300, 'x') + "/" + std::string(300, 'y'),
                                 dir.str() + "/plain/inside"};
    for (const std::string& folder : cases) {
        SCOPED_TRACE(folder.substr(0, 80));
        std::string error;
        EXPECT_FALSE(MakeFolders(folder, &error));
        EXPECT_FALSE(error.empty());
        Prefs p;
        fx::Log::Capture cap;
        EXPECT_FALSE(p.open(folder + "/prefs.json"));
        EXPECT_TRUE(cap.contains(LogLevel::Error, "[Prefs] cannot open"));
        // The filter accepts any name, so the count of 0 comes from the folder being out of reach
        // and not from names being turned down.
        EXPECT_EQ(RemoveLeftoverTemporaries(folder, [](const std::string&) { return true; }), 0);
    }
}

TEST(JsonText, NestingIsCountedOutsideStringsAndDeepTextIsRefused) {
    struct Case {
        std::string text;
        int depth;
    };
    // Brackets inside strings do not count, which depends on reading escapes properly: an escaped
    // quote keeps its string open, while in "\\" the backslash is the escaped one and the next
    // quote closes it. Stray closing brackets do not push the count below zero, so "]]]][" still
    // reaches 1.
    const Case cases[] = {
        {"1", 0},
        {"{}", 1},
        {"[[],[[]]]", 3},
        {R"({"a":"[[[[{{{"})", 1},
        {R"(["\"[[[", ["\\"], "\\\"[["])", 2},
        {"]]]][", 1},
        {std::string(90000, '['), kMaxJsonDepth + 1},  // counting stops past the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(JsonNestingDepth(c.text), c.depth);
    }
    std::string error;
    // Exactly kMaxJsonDepth levels are accepted; wrapping the same text in one more array is what
    // tips it over. A refusal comes back as the library's discarded value, not as an exception.
    const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJsonBounded(atLimit, &error).is_array());
    EXPECT_TRUE(ParseJsonBounded("[" + atLimit + "]", &error).is_discarded());
    EXPECT_EQ(error, "nested deeper than 64 levels");
    EXPECT_TRUE(ParseJsonBounded("{oops", &error).is_discarded());
    EXPECT_EQ(error, "not JSON");
    // The brief describes the outermost value alone, so 64 nested arrays are still one item. Long
    // strings are shortened, as the last check shows with 100 characters reduced to 43.
    EXPECT_EQ(JsonBrief(nlohmann::json::parse(atLimit)), "an array of 1 item");
    EXPECT_EQ(JsonBrief(nlohmann::json::parse(R"({"a":1,"b":2})")), "an object of 2 members");
    EXPECT_EQ(JsonBrief(nlohmann::json(std::string(100, 'z'))).size(), 43u);
}

TEST(FileLayer, AnAppendedLineIsWholeAndNeverFollowsALink) {
    fxtest::TempDir dir;
    const std::string path = dir.str() + "/log.jsonl";
    ASSERT_TRUE(AppendLineSafely(path, "one\n"));
    ASSERT_TRUE(AppendLineSafely(path, "two\n"));
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one\ntwo\n");
    const std::string victim = dir.str() + "/victim", link = dir.str() + "/link", fifo = dir.str() + "/fifo";
    Write(victim, "keep");
    fs::create_symlink(victim, link);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A link to a regular file, a FIFO without a reader and a folder must each be turned down, and
    // without waiting: opening that FIFO for writing would normally block.
    for (const std::string& p : {link, fifo, dir.str()}) {
        std::string error;
        EXPECT_FALSE(AppendLineSafely(p, "x\n", &error)) << p;
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
    // The refusal has to come before a write, so the link's target must still hold its old text.
    std::ifstream v(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(v), {}), "keep");
}

TEST(DurableWrite, SeveralWriterProcessesAlwaysLeaveOneWholeText) {
    fxtest::TempDir dir;
    const std::string path = dir.str() + "/archive.json";
    // A whole text is in place before the first writer starts, so the reader never meets a missing
    // file by mere timing.
    ASSERT_TRUE(WriteFileDurable(path, std::string(40000, '-')));
    constexpr int kWriters = 4, kRounds = 60;
    std::vector<pid_t> kids;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must end by _exit: returning would carry on with the rest of the test in a
        // second process and remove the shared temporary folder. Its failures can reach the parent
        // through the exit code alone.
        if (pid == 0) {
            // Texts of different lengths, so that an overlay of two would show.
            const std::string text(20000 + 10000 * static_cast<size_t>(w), static_cast<char>('a' + w));
            int failures = 0;
            for (int r = 0; r < kRounds; ++r) failures += WriteFileDurable(path, text) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
        kids.push_back(pid);
    }
    int reads = 0, torn = 0;
    // A text is whole if it repeats one character and has the length that belongs to it: 20000 for
    // 'a', 30000 for 'b', up to 50000 for 'd', and 40000 for the starting '-'. A mix of two
    // writers fails the first test and a shortened text the second.
    auto whole = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of(s[0]) == std::string::npos &&
               (s[0] == '-' ? s.size() == 40000 : s.size() == 20000 + 10000 * static_cast<size_t>(s[0] - 'a'));
    };
    for (int alive = kWriters; alive > 0;) {
        std::string s, error;
        if (ReadFileBounded(path, 1 << 20, s, error) == ReadStatus::Ok) {
            ++reads;
            torn += whole(s) ? 0 : 1;
        }
        int status = 0;
        // WNOHANG keeps the wait from blocking, so reading goes on while writers run. The inner
        // loop collects several that ended between two reads.
        while (alive > 0 && ::waitpid(-1, &status, WNOHANG) > 0) {
            --alive;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's rename or write failed";
        }
    }
    // Without at least one read made during the writing, a torn count of 0 would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0);
    std::string last, error;
    ASSERT_EQ(ReadFileBounded(path, 1 << 20, last, error), ReadStatus::Ok);
    EXPECT_TRUE(whole(last));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);  // no temporaries left
}
