#include "Design.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "Shapes.h"

namespace levels {
namespace {

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t SeedFor(uint64_t seed, int level, int stream) {
    return Mix(seed ^ Mix(static_cast<uint64_t>(level) * 1000003ull + static_cast<uint64_t>(stream)));
}

// The camera looks along +z with +y up; tilting the top of the cluster towards the viewer (a
// negative turn about x) shows the top face, the turn about y shows a side.
constexpr double kTiltSign = -1.0;

// Largest level the generator makes, a margin below what a phone must draw.
constexpr int kDesignCap = 960;

struct Range {
    int lo = 0, hi = 0;
};

const std::map<std::string, Range>& FamilyRanges() {
    static const std::map<std::string, Range> ranges = [] {
        std::map<std::string, Range> r;
        for (const Family& f : Families()) {
            Rng a(1), b(1);
            int lo = static_cast<int>(f.build(f.sMin, a).size());
            int hi = static_cast<int>(f.build(f.sMax, b).size());
            r[f.name] = {std::min(lo, hi), std::max(lo, hi)};
        }
        return r;
    }();
    return ranges;
}

double Lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// Arrow difficulty for a level of the main sequence; `hard` for every fifth level.
ArrowParams Difficulty(int level, bool hard) {
    ArrowParams p;
    if (level <= 1) {
        p.freeShare = 1.0;
        p.stack = 0;
        p.deepen = 0;
        return p;
    }
    double t = std::log(static_cast<double>(level)) / std::log(300.0);  // 0 at level 1, 1 at level 300
    // Share of cubes free at the start: most of them at first, falling smoothly to about a sixth.
    p.freeShare = 0.15 + 0.57 / std::pow(1.0 + (level - 1) / 25.0, 0.8);
    p.stack = Lerp(0.25, 0.8, t);
    p.deepen = Lerp(0.3, 0.9, t);
    if (hard) {
        p.freeShare *= 0.55;
        p.stack = std::min(1.0, p.stack + 0.2);
        p.deepen = std::min(1.0, p.deepen + 0.2);
    }
    return p;
}

// How far the cluster overshoots a portrait screen when it has been fitted unturned and is then
// turned, the way the game does it (fit first, around the mean cube position, then apply the
// file's rotation): 1 fills the fitted box exactly, more spills over. Perspective of a 60 degree
// camera is taken into account roughly. `outline` holds the cells with an open face (only they
// can reach the edge of the picture); `mean` is the mean of all cells.
double Overshoot(const std::vector<Cell>& outline, V3 mean, V3 rotDeg) {
    const double k = 3.14159265358979323846 / 180.0;
    const double aspect = 9.0 / 16.0;  // width over height of a phone held upright
    const double eye = 0.866;          // camera distance in screen heights for a 60 degree view
    double cx = std::cos(rotDeg.x * k), sx = std::sin(rotDeg.x * k), cy = std::cos(rotDeg.y * k), sy = std::sin(rotDeg.y * k);
    double lx = 1e18, hx = -1e18, ly = 1e18, hy = -1e18;
    for (const Cell& c : outline) {
        lx = std::min(lx, c.x - 0.5);
        hx = std::max(hx, c.x + 0.5);
        ly = std::min(ly, c.y - 0.5);
        hy = std::max(hy, c.y + 0.5);
    }
    double fit = std::min(aspect / (hx - lx), 1.0 / (hy - ly));  // screen heights per cell
    double over = 0;
    for (const Cell& c : outline)
        for (int corner = 0; corner < 8; ++corner) {
            double x = c.x - mean.x + ((corner & 1) ? 0.5 : -0.5), y = c.y - mean.y + ((corner & 2) ? 0.5 : -0.5),
                   z = c.z - mean.z + ((corner & 4) ? 0.5 : -0.5);
            // turned about x, then about y
            double x2 = x * cy + y * sx * sy + z * cx * sy, y1 = y * cx - z * sx, z2 = -x * sy + y * sx * cy + z * cx * cy;
            double persp = eye / std::max(0.2, eye + z2 * fit);
            over = std::max(over, std::abs(x2) * fit * persp / (aspect / 2));
            over = std::max(over, std::abs(y1) * fit * persp / 0.5);
        }
    return over;
}

// A first view that shows three faces (pictures turn less, so that they face the player). Among
// the views that stay on the screen after the game's fit, one near the preferred angles; when
// none stays on, the one that spills least.
V3 PickRotation(const std::vector<Cell>& cells, bool flat, Rng& rng, double* overshoot) {
    struct Option {
        V3 rot;
        double over, taste;
    };
    std::vector<Option> options;
    std::unordered_set<Cell, CellHash> filled(cells.begin(), cells.end());
    std::vector<Cell> outline;
    V3 mean;
    for (const Cell& c : cells) {
        mean.x += c.x;
        mean.y += c.y;
        mean.z += c.z;
        for (const auto& d : kDirVec)
            if (!filled.count(Cell{c.x + d[0], c.y + d[1], c.z + d[2]})) {
                outline.push_back(c);
                break;
            }
    }
    mean.x /= cells.size();
    mean.y /= cells.size();
    mean.z /= cells.size();
    const double still = Overshoot(outline, mean, {0, 0, 0});  // the game's fit already allows for this much
    const double tilt0 = flat ? 16 : 28, turn0 = flat ? 24 : 40;
    for (double t = 8; t <= (flat ? 24 : 34); t += 2)
        for (double y = flat ? 14 : 20; y <= (flat ? 34 : 50); y += 3)
            for (double sign : {-1.0, 1.0})
                options.push_back({V3{kTiltSign * t, sign * y, 0}, -1, std::abs(t - tilt0) / 8 + std::abs(y - turn0) / 12});
    // Views in order of taste; the geometry is only measured until enough of them fit.
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.taste < b.taste; });
    std::vector<const Option*> fitting;
    for (Option& o : options) {
        o.over = Overshoot(outline, mean, o.rot) / still;
        if (o.over <= 1.1) fitting.push_back(&o);  // the fit leaves a margin of a tenth
        if (fitting.size() == 10) break;
    }
    // Nothing tasteful fits (tall or wide shapes): milder views before settling for a spill.
    if (fitting.empty()) {
        for (double t = 2; t <= 8; t += 2)
            for (double y = 0; y <= 14; y += 2)
                for (double sign : {-1.0, 1.0}) {
                    Option o{V3{kTiltSign * t, sign * y, 0}, -1, 0};
                    o.over = Overshoot(outline, mean, o.rot) / still;
                    options.push_back(o);
                }
        for (Option& o : options)
            if (o.over >= 0 && o.over <= 1.1) fitting.push_back(&o);
    }
    const Option* pick = nullptr;
    if (!fitting.empty()) {
        pick = fitting[fx::draw::Index(rng, fitting.size())];
    } else {
        pick = &*std::min_element(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.over < b.over; });
    }
    if (overshoot) *overshoot = pick->over;
    return pick->rot;
}

// Picks families so that every family comes round about equally often and neighbours differ:
// among the families that can reach the wanted count and were not used lately, the least used
// one, ties broken by a seeded shuffle.
class Deck {
public:
    explicit Deck(uint64_t seed) : rng_(seed) {
        for (const Family& f : Families()) order_.push_back(f.name);
        for (size_t i = order_.size(); i > 1; --i)
            std::swap(order_[i - 1], order_[fx::draw::Index(rng_, i)]);
    }

    std::string next(int target, const std::vector<std::string>& recent, bool preferSolid) {
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<std::string> c = candidates(target, pass < 2 ? recent : std::vector<std::string>{}, preferSolid && pass == 0);
            if (c.empty()) continue;
            std::string out = c.front();
            ++used_[out];
            // rotate the tie order so that equal counts do not always favour the same names
            std::rotate(order_.begin(), std::find(order_.begin(), order_.end(), out) + 1, order_.end());
            return out;
        }
        // Nothing fits: the family whose range is nearest.
        std::string best = "box";
        double bestGap = 1e18;
        for (const auto& [name, r] : FamilyRanges()) {
            double gap = target < r.lo ? r.lo - target : (target > r.hi ? target - r.hi : 0);
            if (gap < bestGap) {
                bestGap = gap;
                best = name;
            }
        }
        return best;
    }

    // Stand-ins when the chosen family cannot reach the count with the variant it draws.
    std::vector<std::string> peek(int target, const std::vector<std::string>& recent, const std::string& chosen, size_t count) const {
        std::vector<std::string> c = candidates(target, recent, false);
        c.erase(std::remove(c.begin(), c.end(), chosen), c.end());
        if (c.size() > count) c.resize(count);
        return c;
    }

private:
    std::vector<std::string> candidates(int target, const std::vector<std::string>& recent, bool solidOnly) const {
        const auto& ranges = FamilyRanges();
        std::vector<std::string> c;
        for (const std::string& name : order_) {
            const Range& r = ranges.at(name);
            if (r.lo > target * 1.15 || r.hi < target * 0.85) continue;
            if (std::find(recent.begin(), recent.end(), name) != recent.end()) continue;
            if (solidOnly && FindFamily(name)->flat) continue;
            c.push_back(name);
        }
        std::stable_sort(c.begin(), c.end(), [&](const std::string& a, const std::string& b) { return use(a) < use(b); });
        return c;
    }
    int use(const std::string& name) const {
        auto it = used_.find(name);
        return it == used_.end() ? 0 : it->second;
    }
    Rng rng_;
    std::vector<std::string> order_;
    std::map<std::string, int> used_;
};

// A stand-in family must not repeat the shape of a level close by.
void DropNeighbourFallbacks(std::vector<LevelPlan>& plans) {
    const int window = 6;
    for (size_t i = 0; i < plans.size(); ++i) {
        auto& fb = plans[i].fallbacks;
        fb.erase(std::remove_if(fb.begin(), fb.end(),
                                [&](const std::string& name) {
                                    for (size_t j = (i >= window ? i - window : 0); j < std::min(plans.size(), i + window + 1); ++j)
                                        if (j != i && plans[j].family == name) return true;
                                    return false;
                                }),
                 fb.end());
        // neighbours' stand-ins too, earlier level first
        for (size_t j = (i >= window ? i - window : 0); j < i; ++j)
            for (const std::string& used : plans[j].fallbacks)
                fb.erase(std::remove(fb.begin(), fb.end(), used), fb.end());
    }
}

Voxels BuildAt(const Family& f, double s, uint64_t seed) {
    Rng rng(seed);
    Voxels v = f.build(s, rng);
    return v;
}

// Size whose model comes closest to `target` cubes without passing the cap.
Voxels FitSize(const Family& f, int target, uint64_t seed) {
    auto score = [&](const Voxels& v) {
        double n = static_cast<double>(v.size());
        if (n > kDesignCap || n == 0) return 1e18;
        Bounds b = v.bounds();
        if (b.sizeX() > 60 || b.sizeY() > 60 || b.sizeZ() > 60) return 1e18;
        return std::abs(std::log(n / target));
    };
    const int samples = 12;
    double bestS = f.sMin, bestScore = 1e18;
    std::vector<double> ss;
    for (int i = 0; i < samples; ++i) ss.push_back(f.sMin * std::pow(f.sMax / f.sMin, i / double(samples - 1)));
    for (double s : ss) {
        double sc = score(BuildAt(f, s, seed));
        if (sc < bestScore) {
            bestScore = sc;
            bestS = s;
        }
    }
    double step = std::pow(f.sMax / f.sMin, 1.0 / (samples - 1));
    double lo = bestS / step, hi = bestS * step;
    for (int i = 0; i < 8; ++i) {
        double s = lo + (hi - lo) * (i + 0.5) / 8;
        double sc = score(BuildAt(f, s, seed));
        if (sc < bestScore) {
            bestScore = sc;
            bestS = s;
        }
    }
    return BuildAt(f, bestS, seed);
}

}  // namespace

Voxels FitFamily(const std::string& name, int target, uint64_t seed) {
    const Family* f = FindFamily(name);
    if (!f) return {};
    Voxels v = FitSize(*f, target, seed);
    v.centre();
    return v;
}

bool IsFlatFamily(const std::string& name) {
    const Family* f = FindFamily(name);
    return f && f->flat;
}

double TargetCubes(int level) {
    if (level <= 1) return 7;
    if (level <= 10) return 8 + (level - 2) * 4.0;
    return 40.0 * std::pow(level / 10.0, 0.65);
}

std::vector<LevelPlan> PlanMain(uint64_t seed) {
    std::vector<LevelPlan> plans;
    Deck deck(SeedFor(seed, 0, 1));
    std::vector<std::string> recent;
    for (int L = 1; L <= kMainLevels; ++L) {
        Rng rng(SeedFor(seed, L, 2));
        LevelPlan p;
        p.number = L;
        p.seed = SeedFor(seed, L, 3);
        bool hard = L % 5 == 0;
        double target = TargetCubes(L);
        if (L > 10) {
            // some spread keeps neighbouring levels from feeling uniform; more in the replayed loop
            double spread = L > 300 ? 0.12 : 0.07;
            target *= fx::draw::Real(rng, 1 - spread, 1 + spread);
        }
        if (hard) target *= L <= 10 ? 1.3 : 1.22;
        p.target = std::clamp(static_cast<int>(std::lround(target)), 5, 940);
        p.arrows = Difficulty(L, hard);
        if (L == 1) {
            p.family = "tutorial";
        } else if (L == 2) {
            // the first blocked cube: a small box
            p.family = "box";
            p.fallbacks = {"stairs", "cross"};
        } else {
            p.family = deck.next(p.target, recent, hard && L > 20);
            p.fallbacks = deck.peek(p.target, recent, p.family, 3);
        }
        recent.push_back(p.family);
        if (recent.size() > 24) recent.erase(recent.begin());
        plans.push_back(p);
    }
    DropNeighbourFallbacks(plans);
    return plans;
}

std::vector<LevelPlan> PlanChallenge(uint64_t seed) {
    std::vector<LevelPlan> plans;
    Deck deck(SeedFor(seed, 0, 11));
    std::vector<std::string> recent;
    for (int L = 1; L <= kChallengeLevels; ++L) {
        Rng rng(SeedFor(seed, L, 12));
        LevelPlan p;
        p.number = L;
        p.challenge = true;
        p.seed = SeedFor(seed, L, 13);
        bool hard = L % 5 == 0;
        double target = 170 + 9.0 * L + fx::draw::Real(rng, -25, 25);
        if (hard) target *= 1.2;
        p.target = static_cast<int>(std::lround(target));
        p.arrows.freeShare = hard ? 0.09 : 0.16;
        p.arrows.stack = 0.85;
        p.arrows.deepen = 0.9;
        p.family = deck.next(p.target, recent, true);
        p.fallbacks = deck.peek(p.target, recent, p.family, 3);
        recent.push_back(p.family);
        if (recent.size() > 28) recent.erase(recent.begin());
        plans.push_back(p);
    }
    DropNeighbourFallbacks(plans);
    return plans;
}

Level BuildLevel(const LevelPlan& plan) {
    Level lv;
    lv.plan = plan;
    if (plan.family == "tutorial") {
        // The first level teaches the tap: a plus of five cubes, every arrow pointing out.
        lv.cubes = {{{0, -1, 0}, Blue}, {{-1, 0, 0}, Red}, {{0, 0, 0}, Yellow}, {{1, 0, 0}, Green}, {{0, 1, 0}, Purple}};
        lv.dir = {1, 2, 5, 3, 0};
        lv.stats = MeasureArrows({{0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, lv.dir);
        lv.rotation = {-22, 30, 0};
        return lv;
    }
    std::vector<std::string> names{plan.family};
    names.insert(names.end(), plan.fallbacks.begin(), plan.fallbacks.end());
    Voxels best;
    double bestGap = 1e18;
    for (const std::string& name : names) {
        Voxels v = FitSize(*FindFamily(name), plan.target, plan.seed);
        double gap = v.size() ? std::abs(std::log(static_cast<double>(v.size()) / plan.target)) : 1e9;
        if (gap < bestGap) {
            bestGap = gap;
            best = std::move(v);
            lv.plan.family = name;
        }
        if (gap < 0.15) break;
    }
    best.centre();
    lv.cubes = best.sorted();
    std::vector<Cell> cells;
    for (const Voxel& x : lv.cubes) cells.push_back(x.p);
    Rng rng(Mix(plan.seed ^ 0xA5A5A5A5ull));
    Rng turn(Mix(plan.seed ^ 0x5A5A5A5Aull));
    lv.rotation = PickRotation(cells, FindFamily(lv.plan.family)->flat, turn, &lv.overshoot);
    ArrowResult r = AssignArrows(cells, plan.arrows, rng);
    lv.dir = r.dir;
    lv.stats = r.stats;
    return lv;
}

std::string LevelToJson(const Level& level) {
    std::ostringstream o;
    int n = static_cast<int>(level.cubes.size());
    int moves = n + (level.plan.number % 5 == 0 ? 10 : 20);
    auto num = [](double d) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", d == 0 ? 0.0 : d);
        return std::string(buf);
    };
    o << "{\"scale\":{\"x\":0,\"y\":0,\"z\":0},\"rotation\":{\"x\":" << num(level.rotation.x)
      << ",\"y\":" << num(level.rotation.y) << ",\"z\":" << num(level.rotation.z) << "},\"moves\":" << moves
      << ",\"blocks\":[";
    for (int i = 0; i < n; ++i) {
        const Voxel& c = level.cubes[static_cast<size_t>(i)];
        o << (i ? ",\n" : "\n") << "{\"pos\":{\"x\":" << c.p.x << ",\"y\":" << c.p.y << ",\"z\":" << c.p.z
          << "},\"color\":" << c.color << ",\"dir\":" << level.dir[static_cast<size_t>(i)] << ",\"type\":0}";
    }
    o << "\n]}\n";
    return o.str();
}

bool GenerateAll(const std::string& outDir, uint64_t seed, unsigned threads, std::string* error, bool progress) {
    namespace fs = std::filesystem;
    std::vector<LevelPlan> plans = PlanMain(seed);
    for (const LevelPlan& p : PlanChallenge(seed)) plans.push_back(p);
    std::error_code ec;
    fs::create_directories(fs::path(outDir) / "Levels", ec);
    fs::create_directories(fs::path(outDir) / "Challenge", ec);
    if (ec) {
        if (error) *error = "cannot create " + outDir + ": " + ec.message();
        return false;
    }
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0}, done{0};
    std::atomic<bool> failed{false};
    std::mutex errMutex;
    std::string firstError;
    auto work = [&] {
        for (;;) {
            size_t i = next++;
            if (i >= plans.size() || failed) return;
            const LevelPlan& p = plans[i];
            std::string text;
            try {
                text = LevelToJson(BuildLevel(p));
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errMutex);
                if (firstError.empty()) firstError = "level " + std::to_string(p.number) + ": " + e.what();
                failed = true;
                return;
            }
            fs::path file = fs::path(outDir) / (p.challenge ? "Challenge" : "Levels") / ("Level" + std::to_string(p.number) + ".json");
            std::ofstream out(file, std::ios::binary);
            out << text;
            if (!out) {
                std::lock_guard<std::mutex> lock(errMutex);
                if (firstError.empty()) firstError = "cannot write " + file.string();
                failed = true;
                return;
            }
            size_t d = ++done;
            if (progress && (d % 25 == 0 || d == plans.size())) {
                std::lock_guard<std::mutex> lock(errMutex);
                std::fprintf(stderr, "\rgenerate: %zu/%zu levels", d, plans.size());
                if (d == plans.size()) std::fprintf(stderr, "\n");
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (failed) {
        if (error) *error = firstError;
        return false;
    }
    return true;
}

}  // namespace levels
