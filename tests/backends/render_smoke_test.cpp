// Draws a fixture scene in a real window under a virtual X display and checks the pictures:
// background, one colour per material, the outline only where bit 7 is set, the UI panel and
// its label, that the window takes text events only while a field edits, that
// `flyout --screenshot` writes a picture of the asked size, and what the game's first frame makes.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "TestApp.h"
#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_platform.h"
#include "render_child.h"
#include "render_fixture.h"

namespace {

using fxtest::Picture;
using fxtest::HaveXvfbRun;
using fxtest::RunUnderXvfb;

const fx::vec4 kOutline{1.0f, 0.0f, 1.0f, 1.0f};  // no cube or label uses magenta

// Hue in degrees and saturation of a colour.
void HueSat(fx::vec3 c, float& hue, float& sat) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    sat = mx > 0 ? (mx - mn) / mx : 0;
    hue = 0;
    if (mx - mn < 1e-5f) return;
    if (mx == c.r) hue = 60.0f * std::fmod((c.g - c.b) / (mx - mn), 6.0f);
    else if (mx == c.g) hue = 60.0f * ((c.b - c.r) / (mx - mn) + 2.0f);
    else hue = 60.0f * ((c.r - c.g) / (mx - mn) + 4.0f);
    if (hue < 0) hue += 360.0f;
}

int CountHue(const Picture& p, float hue, float tolerance, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = p.w;
    if (y1 < 0) y1 = p.h;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float h, s;
            const fx::vec3 c = p.at(x, y);
            HueSat(c, h, s);
            float d = std::abs(h - hue);
            d = std::min(d, 360.0f - d);
            if (s > 0.45f && std::max({c.r, c.g, c.b}) > 0.25f && d < tolerance) ++n;
        }
    return n;
}

// Bright magenta, as the outline is drawn; the blend of a red and a blue edge is too dark for it.
int CountOutline(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const fx::vec3 c = p.at(x, y);
            n += c.r > 0.75f && c.b > 0.75f && c.g < 0.35f;
        }
    return n;
}

// The child half: opens a window and writes the pictures.
void DrawFixturePictures(const std::string& dir) {
    fx::AppConfig cfg;
    cfg.screenSize = {360, 640};
    fx::App app(cfg);
    fx::SdlPlatform platform(app);
    std::string error;
    fx::SdlWindowOptions win;
    win.width = 360;
    win.height = 640;
    win.vsync = false;
    ASSERT_TRUE(platform.open(win, error)) << error;
    // SDL's text events run only while a field edits.
    EXPECT_FALSE(SDL_IsTextInputActive());
    const int field = 0;
    app.textInput().start(&field, {});
    EXPECT_TRUE(SDL_IsTextInputActive());
    app.textInput().stop(&field);
    EXPECT_FALSE(SDL_IsTextInputActive());
    fx::GlRendererOptions ro;
    ro.outlineColor = kOutline;
    fx::GlRenderer renderer(app, ro);
    ASSERT_TRUE(renderer.init(&fx::SdlPlatform::GetProcAddress, error)) << error;
    app.setRenderer(&renderer);
    auto fixture = fxtest::BuildRenderFixture(app, 3, true);

    app.step(1.0f / 60.0f);
    ASSERT_TRUE(renderer.screenshot(dir + "/plain.png"));
    EXPECT_EQ(renderer.stats().meshInstances, fixture.cubes.size());
    EXPECT_LE(renderer.stats().meshDrawCalls, 1);

    // The hint sets bit 7 on the front-centre cube; other bits stay as they were.
    fixture.cubes[4]->renderingLayerMask |= fx::Renderer::kOutlineBit;
    app.step(1.0f / 60.0f);
    ASSERT_TRUE(renderer.screenshot(dir + "/outlined.png"));
    EXPECT_EQ(renderer.stats().outlined, 1u);
    // A trail and a burst in the empty space below the cluster.
    fixture.cubes[4]->renderingLayerMask &= ~fx::Renderer::kOutlineBit;
    fx::Node* fx1 = app.scene().createNode("Effects");
    auto* trail = fx1->addComponent<fx::TrailRenderer>();
    trail->color = {0.1f, 0.9f, 0.9f, 1.0f};
    trail->width = 0.5f;
    const double now = app.time().unscaledTime;
    for (int i = 0; i < 12; ++i) trail->points.push_back({{-2.0f + 0.3f * static_cast<float>(i), -2.0f, -3.0f}, now - 0.01 * (11 - i)});
    fx::Node* burstNode = app.scene().createNode("Burst");
    burstNode->setLocalPosition({1.2f, -2.3f, -3.0f});
    auto* burst = burstNode->addComponent<fx::ParticleBurst>();
    burst->colors = {{1.0f, 0.45f, 0.0f, 1.0f}};
    burst->gravity = 0.0f;
    burst->speed = 1.0f;
    burst->size = 0.5f;
    app.step(1.0f / 60.0f);
    app.step(1.0f / 60.0f);
    EXPECT_FALSE(burst->particles.empty());
    ASSERT_TRUE(renderer.screenshot(dir + "/effects.png"));
    std::ofstream(dir + "/info.txt") << renderer.describe() << "\nsamples " << renderer.samples() << "\n";
    app.setRenderer(nullptr);
}

class RenderSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        child_ = std::getenv("FLYOUT_RENDER_CHILD");
        if (!child_ && !HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth): the window tests are skipped";
    }
    const char* child_ = nullptr;
};

TEST_F(RenderSmoke, FixtureSceneShowsBackgroundColoursOutlineAndInterface) {
    if (child_) return DrawFixturePictures(child_);
    fxtest::TempDir dir;
    std::string log;
    ASSERT_EQ(RunUnderXvfb("RenderSmoke.FixtureSceneShowsBackgroundColoursOutlineAndInterface", dir.str(), log), 0) << log;

    Picture plain, outlined;
    ASSERT_TRUE(plain.load(dir.str() + "/plain.png"));
    ASSERT_TRUE(outlined.load(dir.str() + "/outlined.png"));
    ASSERT_EQ(plain.w, 360);
    ASSERT_EQ(plain.h, 640);

    // Background: the camera's default gradient, lighter at the top than at the bottom.
    const fx::vec3 top = plain.at(4, 4), bottom = plain.at(4, plain.h - 5);
    const fx::Camera defaults;
    EXPECT_NEAR(top.b, defaults.backgroundTop.b, 0.06f);
    EXPECT_NEAR(bottom.r, defaults.backgroundBottom.r, 0.06f);
    EXPECT_GT(top.r + top.g, bottom.r + bottom.g);

    // Every material shows up as its own hue.
    for (float hue : {0.0f, 128.0f, 227.0f, 53.0f}) EXPECT_GT(CountHue(plain, hue, 14.0f), 400) << "hue " << hue;

    // The outline: magenta pixels only with bit 7.
    EXPECT_EQ(CountOutline(plain), 0);
    EXPECT_GT(CountOutline(outlined), 150);

    // The interface: the cyan panel near the top, the label's white letters and its orange tag.
    const int panelTop = plain.h * 40 / 1334 + 4;  // canvas units to pixels at this size
    EXPECT_GT(CountHue(plain, 180.0f, 10.0f, 0, panelTop, plain.w, plain.h / 6), 3000);
    int white = 0;
    for (int y = panelTop; y < plain.h / 6; ++y)
        for (int x = 0; x < plain.w; ++x) white += plain.at(x, y).r > 0.9f && plain.at(x, y).g > 0.9f && plain.at(x, y).b > 0.9f;
    EXPECT_GT(white, 100);
    EXPECT_GT(CountHue(plain, 30.0f, 8.0f, 0, panelTop, plain.w, plain.h / 6), 40);

    // Trail and particles show in the lower part, which is background only without them.
    Picture effects;
    ASSERT_TRUE(effects.load(dir.str() + "/effects.png"));
    const int lower = plain.h * 3 / 4;
    EXPECT_EQ(CountHue(plain, 180.0f, 10.0f, 0, lower, plain.w, plain.h), 0);
    EXPECT_GT(CountHue(effects, 180.0f, 10.0f, 0, lower, plain.w, plain.h), 300);
    EXPECT_EQ(CountHue(plain, 26.0f, 8.0f, 0, lower, plain.w, plain.h), 0);
    EXPECT_GT(CountHue(effects, 26.0f, 8.0f, 0, lower, plain.w, plain.h), 100);
}

TEST_F(RenderSmoke, ProgramWritesScreenshotOfTheAskedSize) {
    if (child_) return;
    const std::string exe = std::string(FLYOUT_BUILD_DIR) + "/bin/flyout";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << exe << " is not built";
    fxtest::TempDir dir;
    const std::string shot = dir.str() + "/shot.png";
    std::ostringstream cmd;
    cmd << "xvfb-run -a -n " << (600 + ::getpid() % 300) << " -s '-screen 0 1280x1024x24' '" << exe << "' --data-dir '" << dir.str()
        << "' --size 300x500 --screenshot '" << shot << "' --after 0.25 > '" << dir.str() << "/log.txt' 2>&1";
    const int rc = std::system(cmd.str().c_str());
    std::ifstream lf(dir.str() + "/log.txt");
    std::stringstream log;
    log << lf.rdbuf();
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << log.str();
    Picture p;
    ASSERT_TRUE(p.load(shot)) << log.str();
    EXPECT_EQ(p.w, 300);
    EXPECT_EQ(p.h, 500);
}

// Runs the shipped game under a virtual display with `args`; its exit code and its log.
int RunShippedGame(const std::string& exe, const std::string& dataDir, const std::string& args, std::string& log) {
    std::ostringstream cmd;
    cmd << "xvfb-run -a -n " << (600 + ::getpid() % 300) << " -s '-screen 0 1280x1024x24' '" << exe << "' --data-dir '" << dataDir << "' " << args
        << " > '" << dataDir << "/log.txt' 2>&1";
    const int rc = std::system(cmd.str().c_str());
    std::ifstream lf(dataDir + "/log.txt");
    std::stringstream ss;
    ss << lf.rdbuf();
    log = ss.str();
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Under a software driver every program, texture and target costs the first frame dearly: the
// loading cover's frame makes the interface program (which draws its backdrop too) and nothing
// else, draws straight into the window, and its screenshot still shows the cover. Later starts
// take that program from the store the first one left.
TEST_F(RenderSmoke, ShippedGameFirstFrameMakesOnlyWhatTheCoverShows) {
    if (child_) return;
    const std::string exe = std::string(FLYOUT_BUILD_DIR) + "/bin/flyout";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << exe << " is not built";
    fxtest::TempDir dir;
    std::string log;
    ASSERT_EQ(RunShippedGame(exe, dir.str(), "--size 450x800 --frames 2", log), 0) << log;
    const size_t at = log.find("first frame presented after");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find("made 1 programs (0 from the store), 0 pictures, 0 frame buffers, 0 blits"), std::string::npos) << line;

    // The next start takes its program from the store the first one left in the data folder; a
    // damaged stored program is compiled again, with a warning, and stored anew.
    ASSERT_EQ(RunShippedGame(exe, dir.str(), "--size 450x800 --frames 2", log), 0) << log;
    EXPECT_NE(log.find("made 1 programs (1 from the store)"), std::string::npos) << log;
    int stored = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.str() + "/gl-programs")) {
        ++stored;
        std::string bytes;
        {
            std::ifstream in(e.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(bytes.size(), 100u);
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
    EXPECT_EQ(stored, 1);
    ASSERT_EQ(RunShippedGame(exe, dir.str(), "--size 450x800 --frames 2", log), 0) << log;
    EXPECT_NE(log.find("is damaged (its bytes do not match their check); compiling it again"), std::string::npos) << log;
    EXPECT_NE(log.find("made 1 programs (0 from the store)"), std::string::npos) << log;
    ASSERT_EQ(RunShippedGame(exe, dir.str(), "--size 450x800 --frames 2", log), 0) << log;
    EXPECT_NE(log.find("made 1 programs (1 from the store)"), std::string::npos) << log;

    const std::string shot = dir.str() + "/first.png";
    ASSERT_EQ(RunShippedGame(exe, dir.str(), "--size 450x800 --screenshot '" + shot + "' --after 0", log), 0) << log;
    Picture p;
    ASSERT_TRUE(p.load(shot)) << log;
    ASSERT_EQ(p.w, 450);
    ASSERT_EQ(p.h, 800);
    // The sky-blue backdrop in the corner, the title's deep blue letters across the middle.
    const fx::vec3 corner = p.at(5, 5);
    EXPECT_GT(corner.b, 0.85f);
    EXPECT_GT(corner.b, corner.r + 0.3f);
    int title = 0;
    for (int y = 400; y < 480; ++y)
        for (int x = 100; x < 350; ++x) {
            const fx::vec3 c = p.at(x, y);
            title += c.r < 0.25f && c.g < 0.5f && c.b > 0.55f;
        }
    EXPECT_GT(title, 2000);
}

}  // namespace

TEST(Multisampling, DefaultComesFromTheKindOfDriver) {
    struct Case {
        const char* renderer;
        int samples;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Google SwiftShader", 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", 4},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(fx::DefaultSamples(c.renderer), c.samples) << c.renderer;
}
