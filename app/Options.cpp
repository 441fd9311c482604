/*
 * Reads the command line into an Options value and holds the help text. Arguments are taken from
 * left to right: a flag sets its field, and an option with a value consumes the next argument,
 * which is converted and range-checked before it is stored. The first problem ends the parse with
 * a message in error and no Options at all, so a caller never sees a half-filled result. Options
 * are checked one by one and not against each other.
 */
#include "app/Options.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cmath>
#include <cstdlib>

namespace {
// The whole string must be a number: "12x" stops at the x and is refused, as is an empty string.
// errno is cleared first because strtoll sets it on overflow but does not reset it on success. On
// failure out is left untouched.
bool ToInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}
// Works like ToInt64, with one more test: strtod accepts "inf" and "nan". A NaN would slip through
// the callers' d < 0 check, since every ordered comparison with it is false.
bool ToDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

// The defaults quoted here are typed by hand, so a changed initialiser in Options (the 450x800
// size, the 1 second of --after) has to be changed here as well.
std::string UsageText() {
    return "Usage: flyout [options]\n"
           "  --help               show this text\n"
           "  --headless           run without a window (simulated time at 60 frames per second)\n"
           "  --frames N           stop after N frames\n"
           "  --seconds S          stop after S seconds (simulated when headless)\n"
           "  --assets DIR         asset folder (default: the build's assets folder)\n"
           "  --data-dir DIR       player data folder (default: $XDG_DATA_HOME/flyout or ~/.local/share/flyout)\n"
           "  --cloud-dir DIR      desktop cloud-save folder (default: 'cloud' in the data folder)\n"
           "  --seed N             seed of the shared random generator\n"
           "  --level N            skip to level N (stored) and open it at once, without the home screen\n"
           "  --autoplay           let the bot play from the home screen like a player; with --headless\n"
           "                       prints one JSON line per finished level\n"
           "  --play-levels K      with --autoplay: end the run after K finished levels (default 1)\n"
           "  --daily              with --autoplay: play the daily challenge from the home screen\n"
           "  --screenshot FILE    write a PNG of the window after --after seconds and exit\n"
           "  --after SECONDS      game time before the screenshot or the layout (default 1)\n"
           "  --layout             run headless and print, after --after seconds, one JSON line of\n"
           "                       what the frame draws: the texts and sprites with their screen\n"
           "                       rectangles, the cluster's bounds and the free band the in-game\n"
           "                       screen leaves it ([x,y,w,h], pixels, origin bottom-left); with\n"
           "                       --level, once the level's cubes have landed\n"
           "  --size WxH           window size in pixels (default 450x800)\n"
           "  --fullscreen         open full screen\n"
           "  --demo NAME          open a demo view over the level (for UI checks)\n"
           "  --msaa N             multisampling with N samples: 0 (off), 2, 4, 8 or 16\n"
           "                       (default: 4 on a GPU, off on a software renderer)\n"

           "  --lang zh|en         show the game in Chinese or English for this run (default: the\n"
           "                       choice made in the settings, else the system's language)\n"
           "  --host sim           talk to a simulated phone host: ads, leaderboard, codes and\n"
           "                       analytics (analytics.jsonl) in the data folder\n"
           "  --host sim:MODES     the same host answering with faults, MODES a comma list of late\n"
           "                       (after the asking screen has gone), twice, never and garbage\n"
           "  --ad KIND[,KIND]     ask for banner, insert, video or rank once the level shows (for checks)\n";
}

// When an option is repeated the later value replaces the earlier one. --help does not stop the
// loop, so a bad option after it still makes the parse fail.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The argument is
        // taken whatever it looks like, which lets "--frames -5" reach the range check and get
        // that option's own message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--layout") o.layout = o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--daily") o.daily = true;
        else if (a == "--play-levels") {
            int64_t n;
            if (!value(v)) return std::nullopt;
            // ToInt64 is tested first, so n is not read unless it was set. The upper limit keeps
            // the cast to int lossless. The comma expression stores the message and then returns
            // nullopt.
            if (!ToInt64(v, n) || n < 1 || n > 100000) return error = "--play-levels needs a number of levels from 1, got '" + v + "'", std::nullopt;
            o.playLevels = static_cast<int>(n);
        }
        else if (a == "--frames") {
            int64_t n;
            if (!value(v)) return std::nullopt;
            // 0 is a real limit here; no limit is the field's default of -1, which cannot be typed
            // in.
            if (!ToInt64(v, n) || n < 0) return error = "--frames needs a whole number of frames >= 0, got '" + v + "'", std::nullopt;
            o.frames = n;
        } else if (a == "--seconds" || a == "--after") {
            double d;
            if (!value(v)) return std::nullopt;
            if (!ToDouble(v, d) || d < 0) return error = a + " needs a number of seconds >= 0, got '" + v + "'", std::nullopt;
            (a == "--seconds" ? o.seconds : o.after) = d;
        } else if (a == "--seed") {
            int64_t n;
            if (!value(v)) return std::nullopt;
            // Parsed as a signed number, so the largest seed accepted is the int64_t maximum; with
            // negatives refused, the cast keeps the value.
            if (!ToInt64(v, n) || n < 0) return error = "--seed needs a whole number >= 0, got '" + v + "'", std::nullopt;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--level") {
            int64_t n;
            if (!value(v)) return std::nullopt;
            if (!ToInt64(v, n) || n < 1 || n > 1000000000) return error = "--level needs a level number from 1, got '" + v + "'", std::nullopt;
            o.level = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            int64_t w, h;
            // "450x800" has its x at index 3 and splits into "450" and "800". A missing x must be
            // caught first, since npos + 1 wraps to 0 and the second half would be the whole
            // string. "450x800x2" fails because "800x2" is not a number.
            if (x == std::string::npos || !ToInt64(v.substr(0, x), w) || !ToInt64(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                return error = "--size needs WIDTHxHEIGHT in pixels (64 to 16384), got '" + v + "'", std::nullopt;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--msaa") {
            int64_t n;
            if (!value(v)) return std::nullopt;
            if (!ToInt64(v, n) || (n != 0 && n != 2 && n != 4 && n != 8 && n != 16))
                return error = "--msaa needs 0, 2, 4, 8 or 16 samples, got '" + v + "'", std::nullopt;
            // A stored 0 switches multisampling off, which differs from an empty field, where the
            // renderer's own choice stands.
            o.msaa = static_cast<int>(n);
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--cloud-dir") {
            if (!value(o.cloudDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--demo") {
            if (!value(o.demo)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            if (v != "zh" && v != "en") return error = "--lang needs 'zh' or 'en', got '" + v + "'", std::nullopt;
            o.lang = v;
        } else if (a == "--host") {
            if (!value(v)) return std::nullopt;
            // rfind from position 0 matches only at the start, so this is a prefix test; substr(4)
            // then drops "sim:" and leaves the mode list.
            if (v.rfind("sim:", 0) == 0) {
                std::string why;
                auto faults = HostFaults::Parse(v.substr(4), why);
                if (!faults) return error = "--host sim:MODES: " + why, std::nullopt;
                o.hostFaults = *faults;
            } else if (v != "sim") {
                return error = "--host needs 'sim' or 'sim:' and fault modes, got '" + v + "'", std::nullopt;
            }
            o.hostSim = true;
        } else if (a == "--ad") {
            if (!value(v)) return std::nullopt;
            // A second --ad starts a new list instead of adding to the first.
            o.ads.clear();
            // For "banner,rank" the first comma is at 6, giving "banner" and from = 7; no comma
            // follows, so min gives the size, 11, the kind is "rank" and from = 12 ends the loop.
            // The <= matters: with "banner," from equals the size 7, and the empty last kind is
            // still seen and refused.
            for (size_t from = 0; from <= v.size();) {
                const size_t comma = std::min(v.find(',', from), v.size());
                const std::string kind = v.substr(from, comma - from);
                if (kind != "banner" && kind != "insert" && kind != "video" && kind != "rank")
                    return error = "--ad needs banner, insert, video or rank, got '" + kind + "'", std::nullopt;
                o.ads.push_back(kind);
                from = comma + 1;
            }
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}
