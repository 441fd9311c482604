// Where nothing can sound before the player's first touch (a browser), the music is not fetched
// with the first load: it is asked for once the player has touched the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShippedGameWorld.h"

namespace {

// Silent until the first touch, as a page's audio is.
class TouchFirstAudio : public fx::NullAudio {
public:
    bool touched = false;
    bool waitsForGesture() const override { return !touched; }
};

}  // namespace

TEST(FirstTouch, TheMusicIsFetchedAndPlayedOnlyAfterThePlayersFirstTouch) {
    shippedgame::ShippedLevels assets({1});
    TouchFirstAudio audio;
    // As on a page, the music is not on the device until it is fetched; the fetcher brings it.
    const std::filesystem::path bgm = assets.dir.path() / "SFX/Bgm.mp3";
    const std::filesystem::path aside = assets.dir.path() / "Bgm.mp3.aside";
    const bool shipsMusic = std::filesystem::exists(bgm);
    if (shipsMusic) std::filesystem::rename(bgm, aside);
    std::vector<std::string> asked;
    shippedgame::Game game(assets, 1, {750, 1334}, [&](fxtest::TestApp& t) {
        t.app().setAudio(&audio);
        t.app().assets().setFetcher([&](const std::string& address, std::function<void(bool)> arrived) {
            asked.push_back(address);
            if (shipsMusic && address.find("SFX/Bgm.mp3") != std::string::npos) std::filesystem::rename(aside, bgm);
            arrived(true);
        });
    });
    auto musicAsked = [&] {
        return std::count_if(asked.begin(), asked.end(), [](const std::string& a) { return a.find("SFX/Bgm.mp3") != std::string::npos; });
    };
    auto musicPlayed = [&] {
        return std::count_if(audio.played.begin(), audio.played.end(), [](const fx::NullAudio::Played& p) { return p.clip == "Bgm"; });
    };
    game.t->runFor(2.0);
    EXPECT_EQ(musicAsked(), 0);
    EXPECT_EQ(musicPlayed(), 0);

    // The page's listener sees the touch before the game does.
    audio.touched = true;
    game.t->tapTouch({40, 40});
    game.t->frames(5);
    EXPECT_EQ(musicAsked(), 1);
    if (shipsMusic) {
        ASSERT_EQ(musicPlayed(), 1);
        const auto bgm = std::find_if(audio.played.begin(), audio.played.end(), [](const fx::NullAudio::Played& p) { return p.clip == "Bgm"; });
        EXPECT_TRUE(bgm->loop);
    }
}
