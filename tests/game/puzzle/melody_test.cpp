// The level's melody: which tune a level plays, how its notes are split, one note per removal.
#include <memory>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "game/core/AssetLoader.h"
#include "game/core/AudioMgr.h"
#include "game/core/ISoundSwitches.h"
#include "game/aids/ComboController.h"

using puzzletest::PuzzleTest;

class LevelMelody : public PuzzleTest {
protected:
    std::vector<std::string> played;
    ComboController* combo = nullptr;
    void SetUp() override {
        PuzzleTest::SetUp();
        combo = app().scene().createNode("Combo")->addComponent<ComboController>();
        PuzzleHooks::Get().PlayNote = [this](const std::string& n) { played.push_back(n); };
    }
    void table(int n, const std::string& notes = "C4,D4,") {
        gm().melody.musicCfg.clear();
        for (int i = 0; i < n; ++i) gm().melody.musicCfg.push_back({i, "song" + std::to_string(i), notes});
    }
    void remove(int times) {
        for (int i = 0; i < times; ++i) gm().PlayOutEffect();
    }
};

TEST_F(LevelMelody, FirstTenLevelsPlayTheTableInOrderLaterLevelsDraw) {
    struct Case {
        int tableSize, level, index;
    };
    for (const Case c : {Case{12, 1, 0}, Case{12, 10, 9}, Case{6, 8, 1}, Case{3, 3, 2}}) {
        table(c.tableSize);
        gm().GenMusic(c.level);
        EXPECT_EQ(gm().melody.musicIndex, c.index) << c.tableSize << " melodies, level " << c.level;
        EXPECT_EQ(gm().GetSongName(), "song" + std::to_string(c.index));
    }
    table(5);
    for (int i = 0; i < 50; ++i) {
        gm().GenMusic(12);
        EXPECT_GE(gm().melody.musicIndex, 0);
        EXPECT_LT(gm().melody.musicIndex, 5);
    }
}

TEST_F(LevelMelody, NotesSplitAtCommasWithOneTrailingCommaDropped) {
    EXPECT_EQ(CubeGameManager::ParseNotes("C4,E4,G4,"), (std::vector<std::string>{"C4", "E4", "G4"}));
    EXPECT_EQ(CubeGameManager::ParseNotes("C4,,G4"), (std::vector<std::string>{"C4", "", "G4"}));
    EXPECT_EQ(CubeGameManager::ParseNotes("C4,,"), (std::vector<std::string>{"C4", ""}));
    EXPECT_EQ(CubeGameManager::ParseNotes(" A4 "), std::vector<std::string>{" A4 "});  // nothing trimmed
}

TEST_F(LevelMelody, OneNotePerRemovalWrappingAndRestingOnEmptyNames) {
    remove(2);  // before any level: combo steps, no notes
    EXPECT_EQ(combo->combosNum, 2);
    EXPECT_TRUE(played.empty());

    table(1, "C4,E4,G4,");
    gm().GenMusic(1);
    remove(4);
    EXPECT_EQ(played, (std::vector<std::string>{"C4", "E4", "G4", "C4"}));

    played.clear();
    table(1, "C4,,G4");
    gm().GenMusic(1);
    remove(3);
    EXPECT_EQ(played, (std::vector<std::string>{"C4", "G4"}));  // the empty name is a rest
    EXPECT_EQ(gm().melody.noteIndex, 3);

    // A new level starts its tune from the first note; an empty table plays nothing.
    played.clear();
    gm().GenMusic(1);
    remove(1);
    EXPECT_EQ(played, std::vector<std::string>{"C4"});
    table(0);
    gm().GenMusic(4);
    remove(2);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_FALSE(gm().GetSongName());
}

// With sound effects off no note sounds, yet every removal still moves the tune on: switching
// effects back on after five removals plays the sixth note.
TEST_F(LevelMelody, WithEffectsOffTheTuneMovesOnSilently) {
    struct Switches : ISoundSwitches {
        bool sfx = false;
        bool GetSfx() override { return sfx; }
        bool GetMusic() override { return true; }
    };
    const auto switches = std::make_shared<Switches>();
    std::string notes;
    for (int i = 1; i <= 7; ++i) {
        writeAsset("Notes/n" + std::to_string(i) + ".mp3", "ID3");
        notes += "n" + std::to_string(i) + ",";
    }
    AssetLoader::Create(app());
    AudioMgr* audio = app().scene().createNode("AudioMgr")->addComponent<AudioMgr>();
    audio->SetSoundSwitches(switches);
    PuzzleHooks::Get().PlayNote = PuzzleHooks::Defaults().PlayNote;  // through the audio manager
    const auto& sounded = app().nullAudio().played;

    table(1, notes);
    gm().GenMusic(1);
    remove(5);
    t->frames(3);
    EXPECT_EQ(combo->combosNum, 5);
    EXPECT_TRUE(sounded.empty());
    EXPECT_EQ(gm().melody.noteIndex, 5);
    switches->sfx = true;
    remove(2);
    t->frames(3);
    ASSERT_EQ(sounded.size(), 2u);
    EXPECT_EQ(sounded[0].clip, "n6");
    EXPECT_EQ(sounded[1].clip, "n7");
}
