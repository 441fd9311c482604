#pragma once
// Window tests run this test binary again under a virtual X display: the child draws and
// writes pictures, the parent loads them and looks at their pixels.
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace fxtest {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    bool load(const std::string& path) {
        int n = 0;
        stbi_uc* d = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!d) return false;
        px.assign(d, d + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(d);
        return true;
    }
    fx::vec3 at(int x, int y) const {  // y from the top
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return fx::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
    }
};

inline bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs this test binary again under xvfb-run with `filter`, the child writing into `dir`.
inline int RunUnderXvfb(const std::string& filter, const std::string& dir, std::string& log) {
    const std::string logPath = dir + "/child.log";
    const int firstDisplay = 100 + static_cast<int>(::getpid() % 500);
    std::ostringstream cmd;
    cmd << "FLYOUT_RENDER_CHILD='" << dir << "' xvfb-run -a -n " << firstDisplay << " -s '-screen 0 1280x1024x24' /proc/" << ::getpid()
        << "/exe --gtest_filter='" << filter << "' > '" << logPath << "' 2>&1";
    const int rc = std::system(cmd.str().c_str());
    std::ifstream f(logPath);
    std::stringstream ss;
    ss << f.rdbuf();
    log = ss.str();
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace fxtest
