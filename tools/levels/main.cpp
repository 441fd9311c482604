// flyout-levels: makes, checks and pictures the game's level files.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Check.h"
#include "Design.h"
#include "Pack.h"
#include "Sheets.h"

namespace {

const char* kUsage =
    "usage: flyout-levels <command> ...\n"
    "  generate OUTDIR [--seed N] [--threads N] [--quiet]\n"
    "        write OUTDIR/Levels/Level1..896.json and OUTDIR/Challenge/Level1..29.json\n"
    "  check DIR [--quiet]\n"
    "        load every level of DIR with the game's reader and test it; one line per failure,\n"
    "        then \"N levels, M solvable\" (M counts the levels that pass every test)\n"
    "  pack DIR [--quiet]\n"
    "        write the packed twin LevelN.lvl of every level file of DIR, and all of them as one\n"
    "        archive DIR/Levels.pack (the form the game ships),\n"
    "        each read back and compared with its level file\n"
    "  sheet DIR OUT.png [--from A] [--to B] [--challenge] [--arrows] [--columns N]\n"
    "        contact sheet of isometric thumbnails (default levels 1 to 60)\n"
    "  stats DIR OUT.png\n"
    "        plot of cube count and share of cubes blocked at the start against the level\n"
    "  families OUT.png [--size N] [--seed N]\n"
    "        every shape family built at about N cubes (default 150), for tuning the shapes\n";

// Returns exit status 2 for a wrong command line, while work that was started and failed gives 1.
// An empty `why` prints the usage text alone.
int Usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "flyout-levels: %s\n", why.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

bool ParseInt(const char* s, long long& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    // Rejects overflow, text without digits and trailing characters, so "12x" fails as a whole.
    // `out` is then left as it was.
    if (errno || end == s || *end) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // Help that was asked for goes to stdout with status 0; a call with no arguments is an
        // error, on stderr with status 2.
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string cmd = args[0];
    std::vector<std::string> pos;
    // Numbers stay in long long while they are parsed, so the range checks below see the full
    // value before it is narrowed. The usage text repeats several of these defaults, so change
    // both together.
    long long seed = static_cast<long long>(levels::kDefaultSeed), threads = 0, from = 1, to = 60, columns = 10, size = 150;
    bool quiet = false, challenge = false, arrows = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto number = [&](long long& out) {
            if (i + 1 >= args.size() || !ParseInt(args[i + 1].c_str(), out)) return false;
            // Stepping past the value keeps the main loop from reading it again as a positional
            // argument.
            ++i;
            return true;
        };
        if (a == "--seed") {
            // Negative seeds are refused because the value is later cast to an unsigned type.
            if (!number(seed) || seed < 0) return Usage("--seed needs a number");
        } else if (a == "--threads") {
            if (!number(threads) || threads < 0 || threads > 256) return Usage("--threads needs a number from 0 to 256");
        } else if (a == "--from") {
            if (!number(from)) return Usage("--from needs a number");
        } else if (a == "--to") {
            if (!number(to)) return Usage("--to needs a number");
        } else if (a == "--columns") {
            if (!number(columns) || columns < 1 || columns > 100) return Usage("--columns needs a number from 1 to 100");
        } else if (a == "--size") {
            // The limit comes from levels::kMaxCubes but the message spells out its number, so a
            // change to the constant needs a change here.
            if (!number(size) || size < 1 || size > levels::kMaxCubes) return Usage("--size needs a number from 1 to 1000");
        } else if (a == "--quiet") {
            // Options are accepted with every command, and a command that has no use for one
            // ignores it.
            quiet = true;
        } else if (a == "--challenge") {
            challenge = true;
        } else if (a == "--arrows") {
            arrows = true;
        } else if (!a.empty() && a[0] == '-') {
            // Anything else starting with a dash ends here, so a path with such a name has to be
            // written with a directory in front, as in ./-name.
            return Usage("unknown option " + a);
        } else {
            pos.push_back(a);
        }
    }

    if (cmd == "generate") {
        if (pos.size() != 1) return Usage("generate needs OUTDIR");
        // The steady clock is not affected by changes to the system time, so the duration cannot
        // come out negative.
        auto t0 = std::chrono::steady_clock::now();
        std::string err;
        if (!levels::GenerateAll(pos[0], static_cast<uint64_t>(seed), static_cast<unsigned>(threads), &err, !quiet)) {
            std::fprintf(stderr, "flyout-levels: %s\n", err.c_str());
            return 1;
        }
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Progress goes to stderr, which leaves stdout free.
        if (!quiet) std::fprintf(stderr, "generate: %d levels in %.1f s\n", levels::kMainLevels + levels::kChallengeLevels, secs);
        return 0;
    }
    if (cmd == "check") {
        if (pos.size() != 1) return Usage("check needs DIR");
        levels::CheckSummary s = levels::CheckDir(pos[0], std::cout, !quiet);
        // Success needs the full set as well as passing levels: a folder with only some of them
        // gives 1 even if each one passes.
        return (s.solvable == s.levels && s.levels == levels::kMainLevels + levels::kChallengeLevels) ? 0 : 1;
    }
    if (cmd == "pack") {
        if (pos.size() != 1) return Usage("pack needs DIR");
        levels::PackSummary s = levels::PackDir(pos[0], std::cerr);
        // The archive is attempted only when the folder had levels; otherwise its size stays 0,
        // which the status below counts as failure.
        const size_t bundle = s.levels > 0 ? levels::BundleDir(pos[0], std::cerr) : 0;
        if (!quiet)
            std::fprintf(stderr, "pack: %d of %d levels, %zu bytes of JSON -> %zu bytes; one archive of %zu bytes\n", s.packed, s.levels,
                         s.jsonBytes, s.packedBytes, bundle);
        // One level that could not be packed, an empty folder or an archive of 0 bytes is enough
        // for status 1. The summary line above is printed either way unless --quiet is given.
        return s.packed == s.levels && s.levels > 0 && bundle > 0 ? 0 : 1;
    }
    if (cmd == "sheet") {
        if (pos.size() != 2) return Usage("sheet needs DIR and OUT.png");
        levels::SheetOptions o;
        o.from = static_cast<int>(from);
        o.to = static_cast<int>(to);
        o.challenge = challenge;
        o.arrows = arrows;
        o.columns = static_cast<int>(columns);
        std::string err;
        if (!levels::MakeSheet(pos[0], pos[1], o, &err)) {
            std::fprintf(stderr, "flyout-levels: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "stats") {
        if (pos.size() != 2) return Usage("stats needs DIR and OUT.png");
        std::string err;
        if (!levels::MakeStats(pos[0], pos[1], std::cout, &err)) {
            std::fprintf(stderr, "flyout-levels: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "families") {
        if (pos.size() != 1) return Usage("families needs OUT.png");
        std::string err;
        // The size was held between 1 and levels::kMaxCubes while parsing, so the narrowing cast
        // keeps its value.
        if (!levels::MakeFamilySheet(pos[0], static_cast<int>(size), static_cast<uint64_t>(seed), &err)) {
            std::fprintf(stderr, "flyout-levels: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    // The command name is matched only after the options are parsed, so a bad option is reported
    // before an unknown command.
    return Usage("unknown command " + cmd);
}
