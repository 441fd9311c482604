#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestApp.h"
#include "backends/desktop/DesktopAdsHost.h"
#include "engine/log/Log.h"

namespace {

// The simulator on a transport of its own, with the ads receiver and the card layer recorded.
struct SimWorld {
    SimWorld() {
        cfg.dataDir = dir.str();
        cfg.adsReceiver = "Ads";
        cfg.cardsReceiver = "Cards";
        cfg.cardsClass = "Sim";
        make();
    }
    // Builds a host from the current cfg, so a test that changes cfg calls this again. The
    // expected lists hold each answer once even after a second call, so adding a receiver under a
    // known name must not double the record.
    void make() {
        auto h = std::make_unique<DesktopAdsHost>(cfg);
        // Taken before the move below empties h. The transport then owns the host, and this
        // pointer only borrows it.
        host = h.get();
        t->host().setHost("Sim", host);
        t->host().setHost("pkg.AdsMgr", std::move(h));
        for (const char* name : {"Ads", "Cards"})
            t->host().addReceiver(name, [this, name](const std::string& m, const std::string& text) { got.push_back(std::string(name) + ":" + m + ":" + text); });
    }
    // The step after the call lets a frame run before the test looks at `got`. Methods without
    // arguments of their own still send one empty string.
    void call(const std::string& method, std::vector<fx::HostArg> args = {std::string()}) {
        t->host().call("pkg.AdsMgr", method, std::move(args));
        t.step();
    }
    void card(const std::string& method, const std::string& text = "") {
        t->host().call("Sim", method, {text});
        t.step();
    }
    std::string file(const std::string& name) const {
        std::ifstream in(dir.path() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.path() / name) << text; }

    // Declared before the app, so it is destroyed after it and the host's folder outlasts the
    // host.
    fxtest::TempDir dir;
    fxtest::TestApp t;
    DesktopAdsHostConfig cfg;
    DesktopAdsHost* host = nullptr;
    std::vector<std::string> got;
};

TEST(DesktopAdsHost, AdsAskTheCardLayerAndItsReportIsTheAnswer) {
    SimWorld w;
    w.call("ShowRewardVideo");
    w.call("ShowInsert");  // while the video shows: ignored
    w.card("VideoClosed", "true");
    w.card("VideoClosed", "true");  // no video shows any more
    w.call("ShowRewardVideo");
    // A text other than "true" or "false" still ends the video, and is passed on as false.
    w.card("VideoClosed", "maybe");
    w.call("ShowInsert");
    w.card("InsertClosed");
    w.call("ShowBanner");
    w.call("HideBanner");
    w.call("Shake");
    // Eleven calls leave nine entries: the insert asked for during the video and the second
    // VideoClosed add nothing.
    EXPECT_EQ(w.got, (std::vector<std::string>{"Cards:ShowVideo:5", "Ads:OnVideoReward:true", "Cards:ShowVideo:5", "Ads:OnVideoReward:false",
                                               "Cards:ShowInsert:2", "Ads:OnInsert:", "Cards:ShowBanner:", "Cards:HideBanner:", "Cards:Shake:"}));
}

TEST(DesktopAdsHost, WithoutACardLayerAdsAnswerAtOnceAsNoAd) {
    SimWorld w;
    // No receiver has this name, so no close report could ever come; the host has to answer by
    // itself or the game would wait.
    w.cfg.cardsReceiver = "Nobody";
    w.make();
    w.call("ShowRewardVideo");
    w.call("ShowInsert");
    EXPECT_EQ(w.got, (std::vector<std::string>{"Ads:OnVideoReward:false", "Ads:OnInsert:"}));
}

TEST(DesktopAdsHost, LoginAnswersComeFromItsSettings) {
    SimWorld w;
    // Only the check answer is changed; OnLogin:true below comes from the config's default.
    w.cfg.checkLoginAnswer = "false";
    w.make();
    w.call("CheckLogin");
    w.call("Login");
    EXPECT_EQ(w.got, (std::vector<std::string>{"Ads:OnCheck:false", "Ads:OnLogin:true"}));
}

TEST(DesktopAdsHost, ExchangeCodesWorkOnceAndBadFilesAnswerFalse) {
    SimWorld w;
    // This refusal must not use up A1, which is redeemed once the file exists.
    w.call("ExchangeCode", {std::string("A1")});  // no codes file yet
    // A reward may be a string holding JSON text (A1) or plain JSON (B2); both reach the game as
    // the same compact array text.
    w.write("exchange_codes.json", R"({"A1": "[{\"name\":\"bomb\",\"number\":3}]", "B2": [{"name": "light", "number": 1}]})");
    for (const char* code : {"A1", "A1", "B2", "C3", ""}) w.call("ExchangeCode", {std::string(code)});
    EXPECT_EQ(w.got, (std::vector<std::string>{"Ads:OnExchange:false", R"(Ads:OnExchange:[{"name":"bomb","number":3}])", "Ads:OnExchange:false",
                                               R"(Ads:OnExchange:[{"name":"light","number":1}])", "Ads:OnExchange:false", "Ads:OnExchange:false"}));
    // Used codes stay used in a new run; a damaged list refuses every code and is left as it is.
    SimWorld again;
    // Points a second world at the first one's folder, which stands for a restart: B2 was redeemed
    // there, so the new host must read that from disk.
    again.cfg.dataDir = w.dir.str();
    again.make();
    EXPECT_EQ(again.host->Exchange("B2"), "false");
    fx::Log::Capture cap;
    // Cut off in mid-array. D4 was never redeemed, so its refusal can only come from the
    // unreadable list.
    w.write("exchange_codes_used.json", "[\"A1\", ");
    w.write("exchange_codes.json", R"({"D4": "x"})");
    EXPECT_EQ(again.host->Exchange("D4"), "false");
    EXPECT_EQ(w.file("exchange_codes_used.json"), "[\"A1\", ");
    EXPECT_TRUE(cap.contains("exchange_codes_used.json is not the expected JSON"));
}

TEST(DesktopAdsHost, TheLeaderboardKeepsTheBestScoresAndOpenRankShowsThem) {
    SimWorld w;
    for (int s : {5, 40, 12, 40}) w.call("SetScore", {std::string("board"), s});
    w.call("SetScore", {std::string("board"), std::string("12")});  // not a number: ignored
    w.call("OpenRank");
    ASSERT_EQ(w.got.size(), 1u);
    // Highest first, with equal scores kept as separate rows: 5, 40, 12, 40 becomes 40, 40, 12, 5.
    EXPECT_EQ(w.got[0], R"(Cards:ShowRank:[{"key":"board","score":40},{"key":"board","score":40},{"key":"board","score":12},{"key":"board","score":5}])");
    // Twenty more on top of four make 24 scores, so the size check shows trimming only while
    // kBoardSize is below 24.
    for (int s = 0; s < 20; ++s) w.call("SetScore", {std::string("board"), s});
    EXPECT_EQ(w.host->ReadBoard().size(), DesktopAdsHost::kBoardSize);
    // A damaged board is shown empty and never overwritten.
    w.write("leaderboard.json", "{oops");
    w.call("SetScore", {std::string("board"), 99});
    EXPECT_TRUE(w.host->ReadBoard().empty());
    EXPECT_EQ(w.file("leaderboard.json"), "{oops");
}

TEST(DesktopAdsHost, ItSweepsTheLeftoverTemporariesOfItsOwnFilesOnly) {
    fxtest::TempDir dir;
    // A child that has ended and been waited for gives the id of a process that no longer runs, so
    // the files look left behind by a dead writer.
    const pid_t gone = ::fork();
    // _exit skips the exit handlers and stream flushing that the child inherited from the test
    // runner.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // With process id 4321 the first name becomes leaderboard.json.tmp-4321-1.
    const std::string suffix = ".tmp-" + std::to_string(gone) + "-1";
    for (const char* name : {"leaderboard.json", "exchange_codes_used.json", "holiday.jpg", "prefs.json"}) std::ofstream(dir.path() / (name + suffix)) << "x";
    DesktopAdsHostConfig cfg;
    cfg.dataDir = dir.str();
    // Constructing the host is enough to sweep; no call or transport is involved.
    DesktopAdsHost host(cfg);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ("leaderboard.json" + suffix)));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ("exchange_codes_used.json" + suffix)));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ("holiday.jpg" + suffix)));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ("prefs.json" + suffix)));  // the store's own sweep
}

TEST(DesktopAdsHost, DeepNestingInItsFilesIsRefusedNotWalked) {
    // The brackets balance, so the text is well-formed JSON and depth is the only ground for
    // refusing it.
    const std::string deep = std::string(90000, '[') + std::string(90000, ']');
    SimWorld w;
    fx::Log::Capture cap;
    const std::string board = R"({"other":)" + deep + "}";
    w.write("leaderboard.json", board);
    w.call("SetScore", {std::string("board"), 5});
    w.call("OpenRank");
    EXPECT_EQ(w.file("leaderboard.json"), board);  // kept for a look, never rewritten
    EXPECT_TRUE(w.host->ReadBoard().empty());
    w.write("exchange_codes.json", R"({"A1":)" + deep + "}");
    EXPECT_EQ(w.host->Exchange("A1"), "false");
    EXPECT_TRUE(cap.contains("nested deeper than"));
}

TEST(DesktopAdsHost, TheAnalyticsFileIsNeverAFifoOrALink) {
    struct Case {
        // The lambdas capture nothing, which lets them convert to this plain function pointer. An
        // ASSERT inside one leaves only the lambda, not the test.
        const char* name;
        void (*make)(const std::filesystem::path& at, const std::filesystem::path& outside);
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& at, const std::filesystem::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"symlink", [](const std::filesystem::path& at, const std::filesystem::path& outside) { std::filesystem::create_symlink(outside, at); }},
        {"folder", [](const std::filesystem::path& at, const std::filesystem::path&) { std::filesystem::create_directory(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWorld w;
        fxtest::TempDir elsewhere;
        const auto outside = elsewhere.path() / "victim.txt";
        std::ofstream(outside) << "keep\n";
        // Put in place after the host is built and before its first event. Opening a fifo for
        // writing normally blocks until a reader comes, so a host that did so would hang here.
        c.make(w.dir.path() / "analytics.jsonl", outside);
        fx::Log::Capture cap;
        w.call("TrackEvent", {std::string("userB"), std::string("game"), std::string("x")});
        EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "cannot append to"));
        std::ifstream in(outside);
        std::stringstream s;
        s << in.rdbuf();
        // Matters most for the symlink, where a followed link would have added the event to this
        // file.
        EXPECT_EQ(s.str(), "keep\n");
    }
}

TEST(DesktopAdsHost, EveryTrackEventIsOneJsonLineInOrder) {
    SimWorld w;
    w.call("TrackEvent", {std::string("userB"), std::string("game"), std::string("1.0.0_Loading")});
    // The byte 0xff is not valid UTF-8 and comes back as U+FFFD (EF BF BD). The line break has to
    // be escaped, or getline would split this event in two.
    w.call("TrackEvent", {std::string("userB"), std::string("odd"), std::string("bad \xff text\nwith a break")});
    std::istringstream in(w.file("analytics.jsonl"));
    // The ordered type keeps keys as written; plain nlohmann::json would sort them and hide the
    // order checked below.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::ordered_json::parse(l));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].begin().key(), "time");  // time first, then group, key and name
    EXPECT_EQ(lines[0]["group"], "userB");
    EXPECT_EQ(lines[0]["key"], "game");
    EXPECT_EQ(lines[0]["name"], "1.0.0_Loading");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 24u);  // 2026-04-18T23:00:00.000Z
    EXPECT_EQ(lines[1]["name"], "bad \xEF\xBF\xBD text\nwith a break");
}

}  // namespace
