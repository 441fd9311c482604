// flyout-art: builds the interface art kit (SVG sources to atlas pages and an index) and draws
// a contact sheet of it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ArtKit.h"

namespace {

// Goes to stdout when asked for with --help and to stderr after a mistake.
const char* kUsage =
    "usage: flyout-art <command> ...\n"
    "  build --src DIR --out DIR [--work DIR] [--rsvg PATH] [--jobs N] [--palette-error N] [--cover TEMPLATE] [--quiet]\n"
    "        rasterise every DIR/*.svg at twice its size and write DIR/Interface.json plus its pages\n"
    "        (and, with --cover, the sprites TEMPLATE names once more as DIR/Cover.json with its pages;\n"
    "        a page is a palette picture where no channel moves by more than N, default 2; 255: always)\n"
    "  sheet OUT.png [--atlas INDEX.json] [--font FONT.ttf]\n"
    "        every sprite with its name and every nine-slice sprite at three sizes, on one picture\n"
    "        (the atlas defaults to the one beside this program's build: ../assets/Sprites/Interface.json)\n";

// Returns the exit status, so main can end with `return Usage(...)`: 2 for a wrong command line,
// against 1 for work that failed. An empty reason prints the usage text alone.
int Usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "flyout-art: %s\n", why.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

// On Linux this link names the running binary whatever the working directory or PATH; argv[0]
// serves when it cannot be read.
std::filesystem::path ProgramDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("");
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cmd == "build") {
        art::BuildOptions o;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            // Stepping `i` keeps the value from being read as an option. At the end of the line it
            // returns false, so the option matches none of the tests and reaches the usage error
            // below.
            auto value = [&](std::string& out) {
                if (i + 1 >= argc) return false;
                out = argv[++i];
                return true;
            };
            std::string n;
            if (a == "--src" && value(o.sourceDir)) continue;
            if (a == "--out" && value(o.outDir)) continue;
            if (a == "--work" && value(o.workDir)) continue;
            if (a == "--rsvg" && value(o.rsvg)) continue;
            if (a == "--cover" && value(o.coverTemplate)) continue;
            if (a == "--jobs" && value(n)) {
                o.jobs = std::atoi(n.c_str());
                continue;
            }
            if (a == "--palette-error" && value(n)) {
                char* end = nullptr;
                const long v = std::strtol(n.c_str(), &end, 10);
                // `*end` rejects trailing text such as "12x". The empty string needs its own test,
                // because strtol then stops at the terminator and looks successful.
                if (*end || n.empty() || v < 0 || v > 255) return Usage("--palette-error needs a number from 0 to 255");
                o.paletteError = static_cast<int>(v);
                continue;
            }
            if (a == "--quiet") {
                o.quiet = true;
                continue;
            }
            return Usage("unknown or incomplete option " + a);
        }
        // Just these two have no default to fall back on here; the other options may be left out.
        if (o.sourceDir.empty() || o.outDir.empty()) return Usage("build needs --src and --out");
        std::string error;
        if (!art::BuildKit(o, error)) {
            std::fprintf(stderr, "flyout-art: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "sheet") {
        std::string out, index, font;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            // An option without its value falls through to the error, since the output name may
            // not begin with a dash. A second output name ends there too, as `out` is already set.
            if (a == "--atlas" && i + 1 < argc) index = argv[++i];
            else if (a == "--font" && i + 1 < argc) font = argv[++i];
            else if (!a.empty() && a[0] != '-' && out.empty()) out = a;
            else return Usage("unknown or incomplete option " + a);
        }
        if (out.empty()) return Usage("sheet needs an output file");
        // The assets directory is a sibling of the program's own: /x/build/flyout-art looks in
        // /x/assets. The defaults below fill in just what the command line left empty.
        const auto assets = ProgramDir(argv[0]).parent_path() / "assets";
        if (index.empty()) index = (assets / "Sprites" / "Interface.json").string();
        if (font.empty()) font = (assets / "Fonts" / "DejaVuSans-Bold.ttf").string();
        std::string error;
        if (!art::DrawSheet(index, font, out, error)) {
            std::fprintf(stderr, "flyout-art: %s\n", error.c_str());
            return 1;
        }
        std::printf("flyout-art: wrote %s\n", out.c_str());
        return 0;
    }
    return Usage("unknown command " + cmd);
}
