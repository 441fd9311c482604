// The interface art kit: the sources keep the kit's rules, the packer places every picture once
// inside its page, the shipped atlas matches its sources and every sprite the templates name,
// and building twice gives the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "FileText.h"
#include "ArtKit.h"
#include "engine/ui/SpriteAtlas.h"

namespace fs = std::filesystem;

namespace {

// Pictures and templates are read from the source tree but the index from the built asset folder,
// so the shipped atlas tests also catch a build that has fallen behind its sources.
const fs::path kArt = fs::path(FLYOUT_SOURCE_DIR) / "assets/art";
const fs::path kInterface = fs::path(FLYOUT_SOURCE_DIR) / "assets/Interface";
const fs::path kIndex = fs::path(FLYOUT_ASSET_DIR) / fx::SpriteAtlas::kInterface;

// Keyed by file stem, which is the name a sprite carries in the atlas. Only the folder itself is
// listed, not its subfolders, and a missing folder throws.
std::map<std::string, fs::path> Sources() {
    std::map<std::string, fs::path> out;
    for (const auto& e : fs::directory_iterator(kArt))
        if (e.path().extension() == ".svg") out[e.path().stem().string()] = e.path();
    return out;
}

// Every "sprite" an Image component names anywhere in a template tree.
void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        // value() supplies an empty type where the key is absent, so plain objects fall through. A
        // sprite that is not a string is passed over, and the set drops repeated names.
        if (j.value("type", "") == "Image" && j.contains("sprite") && j["sprite"].is_string()) out.insert(j["sprite"].get<std::string>());
        // Goes down into every member, including those of an Image just recorded, because images
        // can be nested under any key.
        for (const auto& [k, v] : j.items()) CollectSprites(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectSprites(v, out);
    }
}

bool Overlap(const art::PackedSprite& a, const art::PackedSprite& b) {
    // Rectangles are half open, so sprites that only touch do not overlap: with a.x 0, a.w 10 and
    // b.x 10, the test 10 < 10 fails. Sprites on different pages never overlap.
    return a.page == b.page && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(ArtSources, KeepTheKitRules) {
    const auto sources = Sources();
    // Without this floor an empty or wrong folder would let the loop below pass with nothing
    // checked.
    ASSERT_GE(sources.size(), 40u);
    for (const auto& [name, path] : sources) {
        const std::string text = fxtest::ReadFileText(path);
        // Comparing with an empty list, rather than asking empty(), makes a failure print the
        // broken rules themselves.
        EXPECT_EQ(art::CheckSvgRules(text), std::vector<std::string>{}) << name;
        art::SvgInfo info;
        std::string error;
        EXPECT_TRUE(art::ReadSvgInfo(text, info, error)) << name << ": " << error;
    }
    // The pictures the screens ask for.
    for (const char* need : {"icon_coin", "icon_bomb", "icon_hint", "icon_refresh", "icon_gear", "icon_home", "icon_shop", "icon_leaderboard",
                             "icon_calendar", "icon_lock", "icon_tick", "icon_close", "icon_back", "icon_restart", "icon_reset_view",
                             "icon_music_on", "icon_music_off", "icon_sound_on", "icon_sound_off", "icon_vibrate_on", "icon_vibrate_off",
                             "icon_star", "icon_gift", "icon_play", "guide_hand", "banner_combo", "banner_hard", "num_minus", "panel", "btn_green"})
        EXPECT_TRUE(sources.count(need)) << need;
    for (int d = 0; d <= 9; ++d) EXPECT_TRUE(sources.count("num_" + std::to_string(d))) << d;
}

TEST(ArtSources, RuleCheckAndHeaderReaderCatchBadFiles) {
    // One clean file, then one fault in each of the others. A use of "#a" inside the file is
    // allowed, while "other.svg#a" reaches outside it. The url() row needs the x delimiter because
    // its text contains a bracket followed by a quote, which would end a plain raw string.
    struct Rule {
        const char* svg;
        bool clean;
    } rules[] = {
        {R"(<svg width="4" height="4"><use href="#a"/></svg>)", true},
        {R"(<svg width="4" height="4"><image href="x.png"/></svg>)", false},
        {R"x(<svg width="4" height="4"><rect fill="url(data:image/png;base64,AA)"/></svg>)x", false},
        {R"(<svg width="4" height="4"><text>OK</text></svg>)", false},
        {R"(<svg width="4" height="4"><use href="other.svg#a"/></svg>)", false},
        {R"(<svg width="4" height="4"><script>x()</script></svg>)", false},
    };
    for (const Rule& r : rules) EXPECT_EQ(art::CheckSvgRules(r.svg).empty(), r.clean) << r.svg;

    struct Header {
        const char* svg;
        bool ok;
        // Read only for rows marked ok; the zeros in the refused rows are fillers.
        float w, slice0;
    } headers[] = {
        {R"(<svg xmlns="x" width="120" height="60" data-slice="40 20 40 20">)", true, 120, 40},
        {R"(<svg width='64px' height='64px'>)", true, 64, 0},
        {R"(<svg height="64">)", false, 0, 0},
        {R"(<svg width="10mm" height="10mm">)", false, 0, 0},
        {R"(<svg width="100" height="100" data-slice="50 10 50 10">)", false, 0, 0},  // no centre left
        {R"(<svg width="100" height="100" data-slice="10 10">)", false, 0, 0},
        {"<rect/>", false, 0, 0},
    };
    for (const Header& h : headers) {
        art::SvgInfo info;
        std::string error;
        EXPECT_EQ(art::ReadSvgInfo(h.svg, info, error), h.ok) << h.svg;
        if (h.ok) {
            EXPECT_EQ(info.width, h.w);
            EXPECT_EQ(info.slice[0], h.slice0);
        } else {
            // A refusal has to explain itself, since the error text is what the other tests print.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(ArtPacker, PlacesEveryPictureOnceWithPaddingAndSpillsToMorePages) {
    std::vector<art::Picture> pics;
    // Widths run from 20 to 69 and heights from 16 to 55. Together the pictures cover 49,735
    // pixels, while a 128 by 128 page has 16,384, so they must spill onto further pages.
    for (int i = 0; i < 30; ++i) {
        art::Picture p;
        p.name = "p" + std::to_string(100 - i);  // out of order on purpose
        p.w = 20 + (i * 7) % 50;
        p.h = 16 + (i * 11) % 40;
        // Each picture is filled with its own byte, 1 to 30. The pixel check below can therefore
        // tell which picture lies at a place, and a page left at zero matches none of them.
        p.rgba.assign(static_cast<size_t>(p.w * p.h * 4), static_cast<uint8_t>(i + 1));
        // Picture 0, named p100, gets a border too; the read-back check below looks for its left
        // value of 4.
        if (i % 5 == 0) p.border = {4, 3, 4, 3};
        pics.push_back(p);
    }
    art::Atlas a, b;
    std::string error;
    ASSERT_TRUE(art::Pack(pics, 128, 2, a, error)) << error;
    EXPECT_GT(a.pages.size(), 1u);
    ASSERT_EQ(a.sprites.size(), pics.size());
    for (size_t i = 0; i < a.sprites.size(); ++i) {
        const auto& s = a.sprites[i];
        const auto size = a.pageSizes[static_cast<size_t>(s.page)];
        // The padding of 2 also applies at the page edges, not just between pictures. The far
        // edges are measured against the page's recorded size, not the 128 passed in.
        EXPECT_GE(s.x, 2);
        EXPECT_GE(s.y, 2);
        EXPECT_LE(s.x + s.w + 2, size[0]) << s.name;
        EXPECT_LE(s.y + s.h + 2, size[1]) << s.name;
        if (i) {
            // Strictly rising names mean that no name appears twice. With the equal counts above,
            // that shows each picture was placed once.
            EXPECT_LT(a.sprites[i - 1].name, s.name);
        }
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(a.sprites[j], s)) << a.sprites[j].name << " " << s.name;
        // The picture's own pixels are where the index says.
        const auto& page = a.pages[static_cast<size_t>(s.page)];
        const auto& src = *std::find_if(pics.begin(), pics.end(), [&](const art::Picture& p) { return p.name == s.name; });
        // Pixels are four bytes each, row by row, so the offset is (y * page width + x) * 4. The
        // byte there is the red of the sprite's top-left pixel.
        EXPECT_EQ(page[(static_cast<size_t>(s.y) * static_cast<size_t>(size[0]) + static_cast<size_t>(s.x)) * 4], src.rgba[0]) << s.name;
    }
    // The index reads back through the game's reader, borders included; order in, same bytes out.
    std::string parseError;
    auto atlas = fx::SpriteAtlas::Parse(art::IndexJson(a, "T", 2.0f), parseError);
    ASSERT_TRUE(atlas) << parseError;
    EXPECT_EQ(atlas->frames.size(), pics.size());
    EXPECT_EQ(atlas->find("p100")->left, 4);
    // The same pictures in the opposite order must give the same index and pages, so the order in
    // which a folder happens to be listed cannot change the output.
    std::reverse(pics.begin(), pics.end());
    ASSERT_TRUE(art::Pack(pics, 128, 2, b, error));
    EXPECT_EQ(art::IndexJson(a, "T", 2.0f), art::IndexJson(b, "T", 2.0f));
    EXPECT_EQ(a.pages, b.pages);

    art::Picture huge;
    huge.name = "huge";
    // 200 pixels cannot fit a 128 page however many pages are opened, so Pack has to fail instead
    // of spilling. It is handed a again, so checks on the first result belong above this.
    huge.w = huge.h = 200;
    huge.rgba.assign(200 * 200 * 4, 0);
    EXPECT_FALSE(art::Pack({huge}, 128, 2, a, error));
}

TEST(ArtPacker, ExtrudesEachSpriteIntoHalfItsPaddingAndLeavesTheGapClear) {
    // Two opaque pictures side by side, each a different colour with a marked corner.
    std::vector<art::Picture> pics;
    for (uint8_t c : {uint8_t{60}, uint8_t{200}}) {
        art::Picture p;
        p.name = "s" + std::to_string(c);
        p.w = 10, p.h = 6;
        p.rgba.assign(static_cast<size_t>(p.w * p.h * 4), c);
        // One odd pixel tells the corner apart from the edges: the corner fill must repeat 7,
        // while the edge bands repeat the sprite's own value.
        p.rgba[0] = 7;  // the top-left pixel's red
        pics.push_back(p);
    }
    art::Atlas a;
    std::string error;
    ASSERT_TRUE(art::Pack(pics, 256, 4, a, error)) << error;
    for (const auto& s : a.sprites) {
        const auto& page = a.pages[static_cast<size_t>(s.page)];
        const size_t pw = static_cast<size_t>(a.pageSizes[static_cast<size_t>(s.page)][0]);
        auto red = [&](int x, int y) { return page[(static_cast<size_t>(y) * pw + static_cast<size_t>(x)) * 4]; };
        // Sampled one pixel in from the corner, because the corner itself holds 7.
        const uint8_t own = red(s.x + 1, s.y + 1);
        // Half of the padding of 4 is 2, so the band is two pixels deep on each side. On the
        // right, with w 10 and k 1, the column read is s.x + 10, the first one outside the sprite.
        // Row and column 3 stay clear of the marked corner.
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(red(s.x - k, s.y + 3), own) << s.name << " left " << k;
            EXPECT_EQ(red(s.x + s.w - 1 + k, s.y + 3), own) << s.name << " right " << k;
            EXPECT_EQ(red(s.x + 3, s.y - k), own) << s.name << " top " << k;
            EXPECT_EQ(red(s.x + 3, s.y + s.h - 1 + k), own) << s.name << " bottom " << k;
            EXPECT_EQ(red(s.x - k, s.y - k), 7) << s.name << " the corner pixel fills the corner";
        }
        // No extrusion reaches into a sprite: every one keeps its own pixels.
        const auto& src = *std::find_if(pics.begin(), pics.end(), [&](const art::Picture& p) { return p.name == s.name; });
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) ASSERT_EQ(red(s.x + x, s.y + y), src.rgba[static_cast<size_t>(y * s.w + x) * 4]) << s.name;
    }
    // Nothing is drawn beyond the extruded band.
    const auto& s = a.sprites[0];
    const auto& page = a.pages[static_cast<size_t>(s.page)];
    const size_t pw = static_cast<size_t>(a.pageSizes[static_cast<size_t>(s.page)][0]);
    // Three rows above the sprite is one past the two-pixel band. Offset 3 in the pixel is alpha,
    // which must be 0 there.
    EXPECT_EQ(page[(static_cast<size_t>(s.y - 3) * pw + static_cast<size_t>(s.x)) * 4 + 3], 0);
}

TEST(ShippedAtlas, MatchesItsSourcesAndEveryTemplateSprite) {
    ASSERT_TRUE(fs::exists(kIndex)) << kIndex << " (is rsvg-convert installed? run scripts/setup.sh)";
    std::string error;
    auto atlas = fx::AssetSystem::LoadFile<fx::SpriteAtlas>(kIndex.string(), error);
    ASSERT_TRUE(atlas) << error;
    const auto sources = Sources();
    // Equal counts, together with the source lookup for every frame below, rule out a source that
    // was left out of the atlas.
    EXPECT_EQ(atlas->frames.size(), sources.size());
    std::vector<art::PackedSprite> placed;
    for (const auto& [name, f] : atlas->frames) {
        ASSERT_TRUE(sources.count(name)) << name << " has no source";
        const fx::Sprite* page = atlas->page(f);
        // Must stop the test here, since the page is dereferenced straight after.
        ASSERT_NE(page, nullptr) << name;
        EXPECT_LE(f.x + f.w, page->width) << name;
        EXPECT_LE(f.y + f.h, page->height) << name;
        for (const auto& p : placed) EXPECT_FALSE(Overlap(p, {name, f.page, f.x, f.y, f.w, f.h, {}})) << p.name << " " << name;
        placed.push_back({name, f.page, f.x, f.y, f.w, f.h, {}});
        // Twice the layout size, and sliced exactly when the source says where.
        art::SvgInfo info;
        ASSERT_TRUE(art::ReadSvgInfo(fxtest::ReadFileText(sources.at(name)), info, error)) << name;
        // A source 64 units wide must give a frame 128 pixels wide. The slice borders double too,
        // so a slice of 40 becomes 80.
        EXPECT_EQ(f.w, static_cast<int>(info.width * 2)) << name;
        EXPECT_EQ(f.h, static_cast<int>(info.height * 2)) << name;
        EXPECT_EQ(f.sliced(), info.hasSlice) << name;
        if (info.hasSlice) {
            EXPECT_EQ(f.left, static_cast<int>(info.slice[0] * 2)) << name;
        }
        // Something is drawn: a picture that rasterised empty is a broken source.
        int opaque = 0;
        // The comparison is evaluated before +=, so each pixel adds 0 or 1. More than a tenth must
        // have alpha above 128: a 128 by 128 frame has 16,384 pixels and needs at least 1,639.
        for (int y = f.y; y < f.y + f.h; ++y)
            for (int x = f.x; x < f.x + f.w; ++x) opaque += page->pixels()[(static_cast<size_t>(y) * static_cast<size_t>(page->width) + static_cast<size_t>(x)) * 4 + 3] > 128;
        EXPECT_GT(opaque, f.w * f.h / 10) << name;
    }

    std::set<std::string> named;
    for (const auto& e : fs::recursive_directory_iterator(kInterface)) {
        if (e.path().extension() != ".tpl") continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, so the failure can
        // name the template.
        const auto j = nlohmann::json::parse(fxtest::ReadFileText(e.path()), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        CollectSprites(j, named);
    }
    // If no sprite names were collected, the loop below would pass without testing anything.
    EXPECT_FALSE(named.empty());
    for (const std::string& n : named) EXPECT_NE(atlas->find(n), nullptr) << "a template names the missing sprite " << n;
}

TEST(ShippedAtlas, BuildingAgainGivesTheSameBytes) {
    if (std::string(FLYOUT_RSVG).empty()) GTEST_SKIP() << "rsvg-convert is not installed";
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path out = fs::temp_directory_path() / ("flyout-art-" + std::to_string(::getpid()));
    art::BuildOptions o;
    o.sourceDir = kArt.string();
    o.outDir = (out / "Sprites").string();
    // Kept beside Sprites and not inside it, because every entry of Sprites is compared with a
    // shipped file below.
    o.workDir = (out / "work").string();
    o.rsvg = FLYOUT_RSVG;
    o.coverTemplate = (kInterface / "UILoading.tpl").string();
    o.quiet = true;
    std::string error;
    ASSERT_TRUE(art::BuildKit(o, error)) << error;
    EXPECT_TRUE(fs::exists(out / "Sprites" / "Cover.json")) << "the loading cover's own atlas";
    const fs::path shipped = kIndex.parent_path();
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(out / "Sprites")) {
        ++files;
        EXPECT_EQ(fxtest::ReadFileText(e.path()), fxtest::ReadFileText(shipped / e.path().filename())) << e.path().filename();
    }
    // Guards against a build that reports success but writes next to nothing, which the loop alone
    // would accept.
    EXPECT_GE(files, 4u);
    fs::remove_all(out);
}
