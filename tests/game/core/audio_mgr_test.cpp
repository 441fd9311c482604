// The audio manager: the source pool, the two switches of the player record, music and effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestApp.h"
#include "engine/log/Log.h"
#include "game/core/AssetLoader.h"
#include "game/core/AudioMgr.h"
#include "game/data/UserCacheMgr.h"

namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : t(Config(dir.str())) {
        // The files hold three letters and no sound. The tests need them only to exist at the
        // paths the manager builds, so that a name left out here counts as missing.
        for (const char* f : {"SFX/Click.mp3", "SFX/Bgm.mp3", "SFX/Wrong.mp3", "SFX/Boom.mp3", "Notes/C4.mp3"}) {
            std::filesystem::create_directories((dir.path() / f).parent_path());
            std::ofstream(dir.path() / f) << "ID3";
        }
        AssetLoader::Create(t.app());
        UserCacheMgr::Create(t.app())->InitSaveLocalData();
        record = UserCacheMgr::Instance->GetUserData();
        mgr = t.scene().createNode("AudioMgr")->addComponent<AudioMgr>();
        // The switches are handed over once. The tests then change only the record and expect the
        // manager to follow.
        mgr->SetSoundSwitches(UserCacheMgr::SoundSwitches());
    }
    static fx::AppConfig Config(const std::string& root) {
        fx::AppConfig c;
        c.assetRoot = root;
        return c;
    }
    // A history of started clips, which keeps entries after a sound has ended. What sounds at the
    // moment is counted from the pool instead.
    const std::vector<fx::NullAudio::Played>& played() { return t->nullAudio().played; }
    // Counts the manager's own pool only. Sources registered from outside are not in it, so the
    // tests check those one by one.
    size_t playing() const {
        size_t n = 0;
        for (const auto& s : mgr->_audioSources) n += s && s->isPlaying();
        return n;
    }

    // Must stay declared before the app: members are built in declaration order, and the app's
    // configuration takes this folder's path. Destruction runs the other way, so the app goes
    // first.
    fxtest::TempDir dir;
    fxtest::TestApp t;
    UserData* record = nullptr;
    AudioMgr* mgr = nullptr;
};

}  // namespace

TEST_F(AudioTest, PoolStartsWithThreeOnItsNodeAndGrowsByOneWhenAllAreBusy) {
    EXPECT_EQ(AudioMgr::Instance, mgr);
    ASSERT_EQ(mgr->_audioSources.size(), 3u);
    for (const auto& s : mgr->_audioSources) EXPECT_EQ(s->node(), mgr->node());
    for (int i = 0; i < 3; ++i) {
        mgr->PlayEffect(AudioId::Wrong);
        t.step();  // the clip arrives and plays: the source is busy
    }
    EXPECT_EQ(mgr->_audioSources.size(), 3u);
    EXPECT_EQ(playing(), 3u);
    mgr->PlayEffect(AudioId::Boom);
    // Checked before the next frame: the pool grows inside the call, not when the clip arrives.
    EXPECT_EQ(mgr->_audioSources.size(), 4u);
    t.step();
    ASSERT_EQ(played().size(), 4u);
    EXPECT_EQ(played().back().clip, "Boom");
    EXPECT_FALSE(played().back().loop);

    // Two requests before any clip arrives share one source and both play.
    t.runFor(1.5);
    mgr->PlayEffect(AudioId::Wrong);
    mgr->PlayEffect(AudioId::Wrong);
    t.step();
    EXPECT_EQ(played().size(), 6u);
    // Two more clips were started, from 4 to 6, but only one source is busy. A source counts as
    // busy once its clip plays, so the second request still found the first one's source free.
    EXPECT_EQ(playing(), 1u);

    // Idle sources beyond three go; playing ones stay.
    t.runFor(1.5);
    // The pool holds four sources, all idle by now, so one goes and three stay.
    mgr->ReleaseFreeAudioSource();
    t.step();
    EXPECT_EQ(mgr->_audioSources.size(), 3u);
    EXPECT_EQ(mgr->node()->components().size(), 4u);  // the manager and its three sources
}

TEST_F(AudioTest, SwitchedOffEffectsAreSilentAndPlayingOnesGoOn) {
    // Looping, so it cannot end by itself before the checks below.
    mgr->PlayEffect(AudioId::Wrong, true);  // a looping effect started while allowed
    t.step();
    record->SetSfx(false);
    // The click helper, the bundle form, the id form and the path form each have to respect the
    // switch, so the history stays at the one earlier effect.
    mgr->ButtonClickEffect();
    mgr->PlayEffect(IGameBundle::Notes, "C4", false);
    mgr->PlayEffect(AudioId::Boom);
    mgr->PlayAudio(IGameBundle::SFX, "/Click.mp3", false, 1.0f);
    t.step();
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(playing(), 1u);  // switching off stops nothing
    record->SetSfx(true);
    mgr->PlayEffect(IGameBundle::Notes, "C4", false);
    t.step();
    EXPECT_EQ(played().back().clip, "C4");
}

TEST_F(AudioTest, MusicFollowsItsSwitchAndAnyStopMusicStopsIt) {
    record->SetMusic(false);
    mgr->playMusic(AudioId::Bgm, true);
    t.step();
    EXPECT_TRUE(played().empty());
    record->SetMusic(true);
    mgr->playMusic(AudioId::Bgm, true);
    t.step();
    // One and not two: the request refused while the switch was off was dropped, not kept for
    // later.
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "Bgm");
    EXPECT_TRUE(played()[0].loop);
    EXPECT_FLOAT_EQ(played()[0].volume, 0.5f);
    EXPECT_EQ(mgr->_audioSources.size(), 4u);  // the three start as effect sources; music takes its own

    mgr->PlayEffect(AudioId::Click);
    t.step();
    mgr->stopMusic(AudioId::Click);  // the id is not looked at
    EXPECT_EQ(playing(), 1u);        // the effect plays on
    mgr->playMusic(AudioId::Bgm, true);  // the looping source is free again and reused
    t.step();
    EXPECT_EQ(mgr->_audioSources.size(), 4u);
    mgr->StopAllMusic();
    mgr->stopEffect();
    EXPECT_EQ(playing(), 0u);
}

TEST_F(AudioTest, MusicSwitchedOffWhileItsClipLoadsStaysSilent) {
    mgr->playMusic(AudioId::Bgm, true);
    // The request was accepted while music was allowed, and no frame has run, so its clip is still
    // on the way. Stopping has to cancel that pending start as well as sources that already play.
    record->SetMusic(false);  // the settings switch: off, then the music stopped
    mgr->stopMusic(AudioId::Bgm);
    t.frames(3);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(playing(), 0u);
    record->SetMusic(true);
    mgr->playMusic(AudioId::Bgm, true);
    t.frames(3);
    // Exactly one start: the cancelled request does not come back along with the new one.
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "Bgm");
}

TEST_F(AudioTest, StopAllEffectSparesTheMusicAndStopsRegisteredSources) {
    mgr->playMusic(AudioId::Bgm, true);
    mgr->PlayAudio(IGameBundle::SFX, "/Wrong.mp3", true, 0.7f);
    fx::AudioSource* own = t.scene().createNode("Owner")->addComponent<fx::AudioSource>();
    auto clip = std::make_shared<fx::AudioClip>();
    clip->name = "Boom";
    // Only its address matters, as the key under which the sources are registered.
    int owner = 0;
    mgr->addDynamicSource(&owner, own, 1, {clip, 0.3f});
    // The same source under the same target, with another number, adds no second entry.
    mgr->addDynamicSource(&owner, own, 2);  // registered once
    EXPECT_EQ(mgr->dynamicSourceDict[&owner].size(), 1u);
    t.step();
    EXPECT_TRUE(own->isPlaying());
    // The music and the looping effect. The registered source plays too but lies outside this
    // count.
    EXPECT_EQ(playing(), 2u);
    mgr->StopAllEffect();
    EXPECT_EQ(playing(), 1u);
    EXPECT_FALSE(own->isPlaying());
    mgr->removeDynamicSourceByTarget(&owner);
    // Removal empties the list but keeps the key, so readers of the dictionary must accept empty
    // lists. The key is tested first because the square brackets on the next line would create it.
    EXPECT_TRUE(mgr->dynamicSourceDict.count(&owner));
    EXPECT_TRUE(mgr->dynamicSourceDict[&owner].empty());

    UEvent off;
    off.eventParams = {false};
    mgr->PlayAudio(IGameBundle::SFX, "/Wrong.mp3", true, 0.7f);
    t.step();
    EXPECT_EQ(playing(), 2u);
    // The event carries false and stops the running effect, unlike switching the record off, which
    // lets playing effects go on.
    mgr->OnChangeIsPlayEffect(off);
    EXPECT_EQ(playing(), 1u);  // the music is no effect
}

TEST_F(AudioTest, PauseAndResumeEverythingIncludingRegisteredSources) {
    mgr->playMusic(AudioId::Bgm, true);
    fx::AudioSource* own = t.scene().createNode("Owner")->addComponent<fx::AudioSource>();
    own->clip = std::make_shared<fx::AudioClip>();
    own->loop = true;
    int owner = 0;
    mgr->addDynamicSource(&owner, own, 0);
    fx::Node* gone = t.scene().createNode("Gone");
    mgr->addDynamicSource(&owner, gone->addComponent<fx::AudioSource>(), 2);
    // The registration outlives its source. Pausing has to log an error for this entry and still
    // reach the others, as the checks on the live source show.
    t.scene().destroy(gone);
    t.step();
    fx::Log::Capture cap;
    mgr->pauseAllAudio();
    EXPECT_EQ(playing(), 0u);
    EXPECT_FALSE(own->isPlaying());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "[AudioMgr] pause"));
    mgr->resumeAllAudio();
    EXPECT_EQ(playing(), 1u);
    EXPECT_TRUE(own->isPlaying());
}

TEST_F(AudioTest, MissingSoundsAreLoggedAndLengthsReported) {
    fx::Log::Capture cap;
    mgr->PlayEffect("Nope");
    // Both start at 0, a value neither callback is expected to give, so the checks also show that
    // both ran. A clip that cannot be loaded reports -1.
    float length = 0.0f, missing = 0.0f;
    mgr->GetAudioLength(IGameBundle::SFX, "/Click.mp3", [&](float s) { length = s; });
    mgr->GetAudioLength(IGameBundle::SFX, "/Nope.mp3", [&](float s) { missing = s; });
    t.step();
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "Failed to load asset at path: " + dir.str() + "/SFX/Nope.mp3"));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "AudioClip 加载失败"));
    EXPECT_FLOAT_EQ(length, 1.0f);
    EXPECT_FLOAT_EQ(missing, -1.0f);
    AudioConf conf;
    // No file was made for this id: the path and bundle name are built from the id alone, without
    // loading.
    conf.audioId = AudioId::Victory;
    EXPECT_EQ(conf.GetPath(), "/Victory.mp3");
    EXPECT_EQ(conf.GetBundleName(), "SFX");
}

namespace {
// Keeps the recording of its base class, while the flag stands in for the first touch. Setting it
// to true is all a test does to let sound begin.
class TouchFirstAudio : public fx::NullAudio {
public:
    bool touched = false;
    bool waitsForGesture() const override { return !touched; }
};
}  // namespace

// Before the first touch on a page nothing sounds: music asked for then waits for the touch (its
// clip not even loaded), a stop or the switch in the meantime cancels it.
TEST_F(AudioTest, MusicBeforeTheFirstTouchWaitsForItAndAStopInTheMeantimeCancelsIt) {
    TouchFirstAudio audio;
    t.app().setAudio(&audio);
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        size_t played;
    };
    // The first row shows that the wait ends in playback. The others each cancel it in a different
    // way, the last by the switch alone, with no stop call.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 1},
        {"stopMusic", [&] { mgr->stopMusic(AudioId::Bgm); }, 0},
        {"StopAllMusic", [&] { mgr->StopAllMusic(); }, 0},
        {"the switch off", [&] { record->SetMusic(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.touched = false;
        audio.played.clear();
        record->SetMusic(true);
        // Clears what the row before left behind, such as the looping music of the first row, so
        // that each row starts with nothing playing or waiting.
        mgr->StopAllMusic();
        mgr->playMusic(AudioId::Bgm, true);
        t.frames(5);
        EXPECT_TRUE(audio.played.empty());
        EXPECT_EQ(playing(), 0u);
        // Runs before the touch, while the music is only a waiting request.
        c.meanwhile();
        audio.touched = true;
        t.frames(3);
        ASSERT_EQ(audio.played.size(), c.played);
        if (c.played) {
            EXPECT_EQ(audio.played[0].clip, "Bgm");
            EXPECT_TRUE(audio.played[0].loop);
        }
    }
    // The replacement is a local of this test and dies before the fixture's app does, so the app
    // must let go of it here.
    t.app().setAudio(nullptr);
}
