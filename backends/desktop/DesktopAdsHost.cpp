/*
 * Plays the phone's side of the host protocol on the desktop: each call is matched by class and
 * method name, then acted on through log lines, JSON files in the data folder or messages to a
 * card layer. Calls under the card layer's class are reports that a screen closed; the others come
 * from the game. An ad takes two steps: a request claims the single showing slot and asks for a
 * card, and the matching close report frees the slot and sends the game its answer. Answers to the
 * game pass through one function that applies the configured faults, while card messages go out
 * unaltered. The board and code files are read afresh on each use, so edits made during a run
 * count.
 */
#include "backends/desktop/DesktopAdsHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <climits>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/platform/Files.h"
#include "engine/text/JsonText.h"

// Handed to posix_spawnp so that the link opener inherits this process's environment.
extern char** environ;

namespace {
using nlohmann::json;

// One compact line. Invalid UTF-8 in a string is replaced; with the library's default handler
// dump() would throw, and these strings can come from call arguments or hand-edited files.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Reads a JSON file of ours; a missing file is `fallback`, a damaged one logs and gives nothing.
bool ReadJson(const std::string& path, json& out, const json& fallback) {
    std::string text, error;
    const fx::ReadStatus st = fx::ReadFileBounded(path, DesktopAdsHost::kMaxFileBytes, text, error);
    // Success, not an error: a first run has no files, and callers go on with the empty object or
    // array they passed.
    if (st == fx::ReadStatus::Missing) {
        out = fallback;
        return true;
    }
    if (st != fx::ReadStatus::Ok) {
        fx::Log::Warning("[HostSim] " + path + ": " + error);
        return false;
    }
    std::string why;
    out = fx::ParseJsonBounded(text, &why);
    // The fallback doubles as the expected type: the board passes an empty object, so a file
    // holding [1,2] is refused here even though it parses.
    if (out.is_discarded() || out.type() != fallback.type()) {
        if (!out.is_discarded()) why = "not the expected kind";
        fx::Log::Warning("[HostSim] " + path + " is not the expected JSON (" + why + "); left as it is");
        return false;
    }
    return true;
}

// The folder is made on each write, so one deleted during the run comes back.
bool WriteJson(const std::string& dir, const std::string& path, const json& j) {
    std::string error;
    if (!fx::MakeFolders(dir, &error) || !fx::WriteFileDurable(path, Dump(j) + "\n", &error)) {
        fx::Log::Error("[HostSim] could not write " + path + ": " + error);
        return false;
    }
    return true;
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // Only the part below a second: 1700000000123 ms since the epoch gives 123, while gmtime_r
    // supplies the rest.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

// A score as stored: a whole number within 32 bits.
bool ScoreOf(const json& j, int32_t& out) {
    if (!j.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, so they are compared as such first;
    // read as int64_t, a value above its range could wrap into a valid-looking score. 3000000000
    // fails the first test, -5 passes the second.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > INT32_MAX : (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)) return false;
    out = static_cast<int32_t>(j.get<int64_t>());
    return true;
}

// Shortest plain form, as message text: 5.0 becomes "5" and 2.5 stays "2.5".
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}
}  // namespace

// Trailing slashes go because the path helpers add their own: "/data//" becomes "/data", while a
// lone "/" is kept.
DesktopAdsHost::DesktopAdsHost(DesktopAdsHostConfig config) : config_(std::move(config)) {
    if (config_.faults.any()) fx::Log::Warning("[HostSim] answers with faults: " + config_.faults.describe());
    while (config_.dataDir.size() > 1 && config_.dataDir.back() == '/') config_.dataDir.pop_back();
    // The files it rewrites whole; the store sweeps only its own.
    if (!config_.dataDir.empty())
        fx::RemoveLeftoverTemporaries(config_.dataDir, [](const std::string& name) { return name == "leaderboard.json" || name == "exchange_codes_used.json"; });
}

void DesktopAdsHost::call(const fx::HostCall& call, fx::HostTransport& t) {
    if (call.className == config_.cardsClass) {
        CardDone(call, t);
        return;
    }
    // Answers come on a later frame, never inside the call, as on a phone.
    auto answer = [&](const std::string& method, const std::string& text) { Answer(t, method, text); };
    // Bypasses Answer, so the fault modes never bend what the card layer is told.
    auto card = [&](const std::string& method, const std::string& text) { t.send(config_.cardsReceiver, method, text); };
    const std::string& m = call.method;
    if (m == "InitSdk") {
        fx::Log::Info("[HostSim] services started");
    } else if (m == "ShowBanner" || m == "HideBanner") {
        card(m, "");
    } else if (m == "ShowInsert") {
        ShowCard(t, Showing::Insert);
    } else if (m == "ShowRewardVideo") {
        ShowCard(t, Showing::Video);
    } else if (m == "TrackEvent") {
        Track(call);
    } else if (m == "Shake") {
        card("Shake", "");
    } else if (m == "ShowRateBox") {
        fx::Log::Info("[HostSim] rating prompt (" + fx::LogSafeText(call.text(0), 20) + ")");
    } else if (m == "CheckLogin") {
        answer("OnCheck", config_.checkLoginAnswer);
    } else if (m == "Login") {
        answer("OnLogin", config_.loginAnswer);
    } else if (m == "SetScore") {
        // The argument must hold exactly an int32_t; a number passed as text or as another type
        // gives null and is logged instead of stored.
        const auto* score = call.args.size() > 1 ? std::get_if<int32_t>(&call.args[1]) : nullptr;
        if (!score) fx::Log::Warning("[HostSim] SetScore without a whole-number score");
        else SetScore(call.text(0), *score);
    } else if (m == "OpenRank") {
        json rows = json::array();
        for (const Score& s : ReadBoard()) rows.push_back({{"key", s.key}, {"score", s.score}});
        card("ShowRank", Dump(rows));
    } else if (m == "ExchangeCode") {
        answer("OnExchange", Exchange(call.text(0)));
    } else if (m == "OpenUrl") {
        OpenUrl(call.text(0));
    } else {
        fx::Log::Warning("[HostSim] unknown call " + fx::LogSafeText(call.method, 60));
    }
}

void DesktopAdsHost::ShowCard(fx::HostTransport& t, Showing what) {
    const bool video = what == Showing::Video;
    if (showing_ != Showing::Nothing) {
        // One full-screen ad at a time; the one on screen answers.
        fx::Log::Warning(std::string("[HostSim] ") + (video ? "a video" : "an interstitial") + " was asked for while another ad shows; ignored");
        return;
    }
    // Checked before the slot is claimed: with nobody to report the card closed, showing_ would
    // never return to Nothing and later ads would all be refused.
    if (!t.hasReceiver(config_.cardsReceiver)) {
        // Nothing can draw the ad: answer as a phone with no ad to show.
        fx::Log::Warning("[HostSim] no card layer to show the ad");
        if (video) Answer(t, "OnVideoReward", "false");
        else Answer(t, "OnInsert", "");
        return;
    }
    showing_ = what;
    if (video) t.send(config_.cardsReceiver, "ShowVideo", Seconds(config_.videoSeconds));
    else t.send(config_.cardsReceiver, "ShowInsert", Seconds(config_.insertCloseAfter));
}

void DesktopAdsHost::CardDone(const fx::HostCall& call, fx::HostTransport& t) {
    const std::string& m = call.method;
    // A report counts only if its kind matches the card showing, so a repeated close cannot answer
    // the game twice. The leaderboard never takes the slot, which is why RankClosed is accepted in
    // silence at any time.
    if (m == "InsertClosed" && showing_ == Showing::Insert) {
        showing_ = Showing::Nothing;
        Answer(t, "OnInsert", "");
    } else if (m == "VideoClosed" && showing_ == Showing::Video) {
        showing_ = Showing::Nothing;
        // Only the exact text "true" earns the reward.
        Answer(t, "OnVideoReward", call.text(0) == "true" ? "true" : "false");
    } else if (m != "RankClosed") {
        fx::Log::Warning("[HostSim] card report " + fx::LogSafeText(m, 60) + " with no such card showing");
    }
}

void DesktopAdsHost::Answer(fx::HostTransport& t, const std::string& method, const std::string& text) {
    const HostFaults& f = config_.faults;
    if (!f.any()) {
        t.send(config_.adsReceiver, method, text);
        return;
    }
    // Wins over the other modes: "never,twice" sends nothing.
    if (f.never) {
        fx::Log::Info("[HostSim] fault: " + method + " is never sent");
        return;
    }
    // Picked once before the loop, so with "twice" both copies carry the same text and the
    // rotation moves on by one.
    const std::string sent = f.garbage ? Garbage() : text;
    const double delay = f.late ? f.lateSeconds : 0.0;
    // With "late,twice" and the default 12 seconds the copies go out after 12.0 and 12.2 seconds;
    // with "twice" alone, after 0 and 0.2.
    for (int i = 0; i < (f.twice ? 2 : 1); ++i) t.sendLater(delay + 0.2 * i, config_.adsReceiver, method, sent);
}

// Texts no call asks for: near misses of the real answers, broken text, deep and large ones.
std::string DesktopAdsHost::Garbage() {
    static const std::string texts[] = {
        "True", "", "\xff\xfe\x00true", "[{\"name\":\"bomb\",\"number\":3}", "{\"name\":\"bomb\",\"number\":3}",
        "[{\"name\":\"bomb\",\"number\":99999999999}]", std::string(300, '[') + std::string(300, ']'), "null", std::string(70000, 'x')};
    // Goes round the table in order, not at random, so the same sequence of calls meets the same
    // texts in each run.
    return texts[garbageNext_++ % (sizeof texts / sizeof *texts)];
}

void DesktopAdsHost::Track(const fx::HostCall& call) {
    // The ordered type keeps time, group, key, name in this order; plain json would sort the keys
    // by name.
    const nlohmann::ordered_json line = {{"time", UtcNow()}, {"group", call.text(0)}, {"key", call.text(1)}, {"name", call.text(2)}};
    std::string error;
    if (!fx::MakeFolders(config_.dataDir, &error)) {
        fx::Log::Error("[HostSim] no data folder for analytics: " + error);
        return;
    }
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    if (!fx::AppendLineSafely(AnalyticsPath(), text, &error)) fx::Log::Error("[HostSim] cannot append to " + AnalyticsPath() + ": " + error);
}

std::vector<DesktopAdsHost::Score> DesktopAdsHost::ReadBoard() const {
    json board;
    std::vector<Score> out;
    if (!ReadJson(BoardPath(), board, json::object())) return out;
    for (const auto& [key, scores] : board.items()) {
        if (!scores.is_array()) continue;
        int32_t v = 0;
        for (const auto& s : scores)
            if (ScoreOf(s, v)) out.push_back({key, v});
    }
    // Stable, so equal scores stay in key order: a with 50 and 20 and b with 50 give a 50, b 50, a
    // 20. The cut that follows spans all keys together and drops the lowest rows.
    std::stable_sort(out.begin(), out.end(), [](const Score& a, const Score& b) { return a.score > b.score; });
    if (out.size() > kBoardSize) out.resize(kBoardSize);
    return out;
}

void DesktopAdsHost::SetScore(const std::string& key, int32_t score) {
    json board;
    if (!ReadJson(BoardPath(), board, json::object())) return;  // a damaged board is kept for a look
    std::vector<int32_t> scores;
    if (board.contains(key) && board[key].is_array())
        for (const auto& s : board[key])
            if (int32_t v = 0; ScoreOf(s, v)) scores.push_back(v);
    // Added before sorting and cutting, so a new score has to earn its place: with ten stored from
    // 100 down to 10, a 55 pushes out the 10, and a 5 is itself dropped. Equal scores are kept
    // side by side.
    scores.push_back(score);
    std::sort(scores.begin(), scores.end(), std::greater<int32_t>());
    if (scores.size() > kBoardSize) scores.resize(kBoardSize);
    board[key] = scores;
    WriteJson(config_.dataDir, BoardPath(), board);
}

std::string DesktopAdsHost::Exchange(const std::string& code) {
    json codes, used;
    // A missing codes file reads as an empty object, so no code is known; a missing used list
    // means none has been spent. If either file is damaged the code is refused.
    if (code.empty() || !ReadJson(CodesPath(), codes, json::object()) || !ReadJson(UsedCodesPath(), used, json::array())) return "false";
    const auto it = codes.find(code);
    if (it == codes.end()) return "false";
    for (const auto& u : used)
        if (u.is_string() && u.get<std::string>() == code) return "false";
    used.push_back(code);
    // The code is recorded as spent before its answer is handed out; if that cannot be written,
    // the player gets "false" and the code stays unused.
    if (!WriteJson(config_.dataDir, UsedCodesPath(), used)) return "false";  // never twice
    // The answer as written: a text as it is, anything else as its JSON.
    return it->is_string() ? it->get<std::string>() : Dump(*it);
}

void DesktopAdsHost::OpenUrl(const std::string& url) {
    fx::Log::Info("[HostSim] open link " + fx::LogSafeText(url, 300));
    if (!config_.openLinks) return;
#ifdef __EMSCRIPTEN__
    fx::Log::Warning("[HostSim] no link opener in this build");
#else
    // A writable copy, since argv takes char* and not const char*. The link travels as one
    // argument with no shell in between, so characters such as & or ; reach xdg-open unchanged.
    std::string arg = url;
    char* argv[] = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number, not -1, on failure. After a
    // successful start the child must be waited for, or it would remain as a zombie.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        fx::Log::Warning("[HostSim] xdg-open could not be started");
        return;
    }
    // xdg-open hands the link on and ends at once.
    waitpid(pid, nullptr, 0);
#endif
}
