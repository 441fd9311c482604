/*
 * Draws PNG overviews of the level set: a grid of stored levels, a grid with one sample per shape
 * family, and a chart of cube counts and blocked share with a text summary. Levels are read from
 * JSON by number, and one that cannot be read is marked or skipped rather than ending the run.
 * Each entry point builds its whole image in memory and writes it last. Failure comes back as
 * false, with a message if the caller passed a string for it.
 */
#include "Sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Arrows.h"
#include "Design.h"
#include "Render.h"
#include "Shapes.h"

namespace levels {
namespace {

// Numbers are not padded, so level 7 of the main set is Levels/Level7.json under dir.
std::string LevelPath(const std::string& dir, bool challenge, int n) {
    return (std::filesystem::path(dir) / (challenge ? "Challenge" : "Levels") / ("Level" + std::to_string(n) + ".json")).string();
}

const Rgb kBg{236, 238, 242}, kInk{40, 44, 52}, kGrey{130, 136, 146}, kGrid{214, 218, 226}, kHard{200, 40, 40};

}  // namespace

bool MakeSheet(const std::string& dir, const std::string& outPng, const SheetOptions& opt, std::string* error) {
    // Clamps the request to levels that can exist. A range that is empty afterwards fails here,
    // before anything is loaded, which also guarantees n is at least 1 below.
    int from = std::max(1, opt.from);
    int to = std::min(opt.to, opt.challenge ? kChallengeLevels : kMainLevels);
    if (to < from) {
        if (error) *error = "empty range";
        return false;
    }
    // Loaded before the first thumbnail is drawn, from the same directory as the levels.
    LoadPalette(dir);
    // The column count is held between 1 and n, so a setting of 0 cannot divide by zero and a
    // short range leaves no blank columns. Rows round up: 23 levels in 10 columns give 32 / 10 =
    // 3.
    int n = to - from + 1, cols = std::max(1, std::min(opt.columns, n)), rows = (n + cols - 1) / cols;
    const int label = 20, pad = 4;
    int cw = opt.thumb + pad, ch = opt.thumb + label + pad;
    // Each cell carries its padding on the right and bottom only; the extra pad closes the margin
    // on the left and top.
    Image img(cols * cw + pad, rows * ch + pad, kBg);
    for (int i = 0; i < n; ++i) {
        int lvNum = from + i;
        int x = pad + (i % cols) * cw, y = pad + (i / cols) * ch;
        img.rect(x, y, x + opt.thumb - 1, y + opt.thumb + label - 1, {250, 250, 252});
        std::string err;
        auto shape = ReadLevelShape(LevelPath(dir, opt.challenge, lvNum), &err);
        bool hard = lvNum % 5 == 0;
        img.text(x + 4, y + 3, std::to_string(lvNum), hard ? kHard : kInk, 2);
        // A level that cannot be read keeps its place in the grid, so the later ones stay where
        // their number puts them, and the sheet still succeeds.
        if (!shape) {
            img.text(x + 4, y + label + 4, "MISSING", kHard, 2);
            continue;
        }
        std::string count = std::to_string(shape->cubes.size());
        // Subtracting the text width aligns the count to the right edge, clear of the level
        // number.
        img.text(x + opt.thumb - 4 - Image::textWidth(count, 1), y + 7, count, kGrey, 1);
        DrawIsometric(img, x, y + label, opt.thumb, opt.thumb, *shape, opt.arrows);
    }
    if (!img.writePng(outPng)) {
        if (error) *error = "cannot write " + outPng;
        return false;
    }
    return true;
}

bool MakeFamilySheet(const std::string& outPng, int target, uint64_t seed, std::string* error) {
    const auto& fams = Families();
    const int cols = 10, thumb = 160, label = 20, pad = 4;
    int n = static_cast<int>(fams.size()), rows = (n + cols - 1) / cols;
    Image img(cols * (thumb + pad) + pad, rows * (thumb + label + pad) + pad, kBg);
    for (int i = 0; i < n; ++i) {
        int x = pad + (i % cols) * (thumb + pad), y = pad + (i / cols) * (thumb + label + pad);
        img.rect(x, y, x + thumb - 1, y + thumb + label - 1, {250, 250, 252});
        // Adding the index gives each family its own seed, while one seed value still fixes the
        // seeds for the whole sheet.
        Voxels v = FitFamily(fams[static_cast<size_t>(i)].name, target, seed + static_cast<uint64_t>(i));
        LevelShape shape;
        shape.cubes = v.sorted();
        // Flat pictures are turned less than solid shapes, so that their front stays readable.
        shape.rotation = fams[static_cast<size_t>(i)].flat ? V3{-16, 24, 0} : V3{-28, 40, 0};
        img.text(x + 4, y + 3, fams[static_cast<size_t>(i)].name, kInk, 1);
        std::string count = std::to_string(shape.cubes.size());
        img.text(x + thumb - 4 - Image::textWidth(count, 1), y + 3, count, kGrey, 1);
        DrawIsometric(img, x, y + label, thumb, thumb, shape, false);
    }
    if (!img.writePng(outPng)) {
        if (error) *error = "cannot write " + outPng;
        return false;
    }
    return true;
}

// Measures both level sets, plots them side by side on shared vertical scales, then prints
// averages per band. The summary is written before the PNG, so it is already out if saving the
// image fails.
bool MakeStats(const std::string& dir, const std::string& outPng, std::ostream& summary, std::string* error) {
    struct Point {
        int level = 0;
        int cubes = 0;
        double blocked = 0;
        int rounds = 0;
        // Stays false when the level could not be read. Such a point keeps its slot, so index i
        // remains level i + 1, but it is left out of dots and averages.
        bool ok = false;
    };
    auto measure = [&](bool challenge, int count) {
        std::vector<Point> pts;
        for (int i = 1; i <= count; ++i) {
            Point p;
            p.level = i;
            auto shape = ReadLevelShape(LevelPath(dir, challenge, i), nullptr);
            if (shape) {
                std::vector<Cell> cells;
                for (const Voxel& v : shape->cubes) cells.push_back(v.p);
                ArrowStats st = MeasureArrows(cells, shape->dir);
                p.cubes = st.cubes;
                p.blocked = st.blockedShare();
                p.rounds = st.rounds;
                p.ok = true;
            }
            pts.push_back(p);
            // Progress goes to stderr, away from the summary stream, and the carriage return
            // rewrites one line. The second condition makes sure the final count appears.
            if (i % 50 == 0 || i == count) std::fprintf(stderr, "\rstats: %s %d/%d", challenge ? "challenge" : "levels", i, count);
        }
        std::fprintf(stderr, "\n");
        return pts;
    };
    std::vector<Point> main = measure(false, kMainLevels), chal = measure(true, kChallengeLevels);

    const int W = 1500, H = 720, left = 86, right = 96, top = 64, bottom = 64, gap = 40, chalW = 150;
    Image img(W, H, kBg);
    int mainX0 = left, mainX1 = W - right - gap - chalW, chalX0 = W - right - chalW, chalX1 = W - right;
    int y0 = top, y1 = H - bottom;
    // Image rows grow downwards, so values are subtracted from the bottom edge. With y0 = 64 and
    // y1 = 656, 500 cubes land at 656 - 296 = 360.
    auto yCubes = [&](double c) { return y1 - (y1 - y0) * c / 1000.0; };
    auto yShare = [&](double s) { return y1 - (y1 - y0) * s; };
    // Level 1 falls on the left edge and the last level on the right. The double parameter keeps
    // the division from being cut to whole numbers.
    auto xMain = [&](double l) { return mainX0 + (mainX1 - mainX0) * (l - 1) / (kMainLevels - 1); };
    auto xChal = [&](double l) { return chalX0 + (chalX1 - chalX0) * (l - 1) / (kChallengeLevels - 1); };

    for (int x0 : {mainX0, chalX0}) {
        int x1 = x0 == mainX0 ? mainX1 : chalX1;
        img.rect(x0, y0, x1, y1, {250, 250, 252});
        for (int c = 0; c <= 1000; c += 200) img.line(x0, yCubes(c), x1, yCubes(c), kGrid);
    }
    // One loop labels both axes, because 1000 cubes and 100 percent share the same height: 200 on
    // the left faces 20% on the right, and the grid lines serve both.
    for (int c = 0; c <= 1000; c += 200) {
        std::string t = std::to_string(c);
        img.text(left - 8 - Image::textWidth(t, 2), static_cast<int>(yCubes(c)) - 7, t, {40, 90, 180}, 2);
        std::string s = std::to_string(c / 10) + "%";
        img.text(W - right + 10, static_cast<int>(yShare(c / 1000.0)) - 7, s, {40, 140, 70}, 2);
    }
    for (int l = 100; l <= 800; l += 100) {
        img.line(xMain(l), y0, xMain(l), y1, kGrid);
        std::string t = std::to_string(l);
        img.text(static_cast<int>(xMain(l)) - Image::textWidth(t, 2) / 2, y1 + 8, t, kInk, 2);
    }
    img.text(static_cast<int>(xMain(1)) - 4, y1 + 8, "1", kInk, 2);
    // The numbers 896 and 29 are typed in here and in the summary bands. They have to follow
    // kMainLevels and kChallengeLevels if those change.
    img.text(static_cast<int>(xMain(896)) - Image::textWidth("896", 2), y1 + 8, "896", kInk, 2);
    img.text((mainX0 + mainX1) / 2 - Image::textWidth("LEVEL", 2) / 2, y1 + 34, "LEVEL", kInk, 2);
    img.text(chalX0, y1 + 8, "1", kInk, 2);
    img.text(chalX1 - Image::textWidth("29", 2), y1 + 8, "29", kInk, 2);
    img.text((chalX0 + chalX1) / 2 - Image::textWidth("CHALLENGE", 2) / 2, y1 + 34, "CHALLENGE", kInk, 2);

    int lx = left;
    // Each text call returns how far to move on, so the legend entries follow one another with a
    // gap of 24.
    lx += img.text(lx, 18, "CUBES", {40, 90, 180}, 2) + 24;
    lx += img.text(lx, 18, "EVERY 5TH LEVEL", kHard, 2) + 24;
    lx += img.text(lx, 18, "BLOCKED AT START %", {40, 140, 70}, 2) + 24;
    img.text(lx, 18, "(LINES: AVERAGE OF 15)", kGrey, 2);

    auto plot = [&](const std::vector<Point>& pts, auto xOf, int window) {
        for (const Point& p : pts) {
            if (!p.ok) continue;
            int x = static_cast<int>(xOf(p.level));
            int yc = static_cast<int>(yCubes(p.cubes)), ys = static_cast<int>(yShare(p.blocked));
            img.rect(x - 1, ys - 1, x, ys, {120, 200, 130});
            Rgb c = p.level % 5 == 0 ? kHard : Rgb{70, 120, 210};
            img.rect(x - 1, yc - 1, x + 1, yc + 1, c);
        }
        double px = 0, pc = 0, ps = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            double sc = 0, ss = 0;
            int n = 0;
            // Averages a window centred on i and clipped at both ends: for window 15, i = 3 uses
            // indexes 0 to 10. The comparison comes before the subtraction because size_t would
            // wrap round below zero.
            for (size_t j = (i >= static_cast<size_t>(window / 2) ? i - window / 2 : 0); j < std::min(pts.size(), i + window / 2 + 1); ++j) {
                if (!pts[j].ok) continue;
                sc += pts[j].cubes;
                ss += pts[j].blocked;
                ++n;
            }
            // With no readable level in the window there is nothing to average. The previous end
            // point is kept, so the next segment bridges the gap.
            if (!n) continue;
            double x = xOf(pts[i].level), c = yCubes(sc / n), s = yShare(ss / n);
            if (i > 0) {
                img.line(px, pc, x, c, {30, 60, 140}, 2);
                img.line(px, ps, x, s, {30, 120, 60}, 2);
            }
            px = x;
            pc = c;
            ps = s;
        }
    };
    // Drawn with 7 neighbours on each side; the much shorter challenge set uses 2, so that its
    // curve is not flattened.
    plot(main, xMain, 15);
    plot(chal, xChal, 5);

    // text summary for the designer
    auto row = [&](const char* name, const std::vector<Point>& pts, int a, int b) {
        double c = 0, s = 0, r = 0;
        int n = 0, mx = 0;
        for (const Point& p : pts)
            if (p.ok && p.level >= a && p.level <= b) {
                c += p.cubes;
                s += p.blocked;
                r += p.rounds;
                mx = std::max(mx, p.cubes);
                ++n;
            }
        // A band without readable levels prints no line, which also avoids dividing by zero below.
        if (!n) return;
        char buf[160];
        // Every level weighs the same in these averages, whatever its cube count. The blocked
        // share is a fraction and is scaled to percent here.
        std::snprintf(buf, sizeof buf, "%-10s %4d-%-4d cubes avg %6.1f max %4d  blocked at start %5.1f%%  rounds %5.1f\n", name, a, b,
                      c / n, mx, 100 * s / n, r / n);
        summary << buf;
    };
    // The bands follow on without overlap, and level 1 stands alone so that it does not pull down
    // the average of the next band.
    row("levels", main, 1, 1);
    row("levels", main, 2, 10);
    row("levels", main, 11, 50);
    row("levels", main, 51, 100);
    row("levels", main, 101, 200);
    row("levels", main, 201, 300);
    row("levels", main, 301, 600);
    row("levels", main, 601, 896);
    row("challenge", chal, 1, 29);
    if (!img.writePng(outPng)) {
        if (error) *error = "cannot write " + outPng;
        return false;
    }
    return true;
}

}  // namespace levels
