#pragma once
// The puzzle fixture with the aids' kinds registered, the combo widget from its template under a
// canvas, and the audio manager on a folder with a "Boom" effect.
#include <filesystem>
#include <fstream>
#include <string>

#include "../puzzle/PuzzleFixture.h"
#include "engine/assets/Template.h"
#include "engine/ui/UI.h"
#include "game/aids/AidsComponents.h"
#include "game/aids/ComboController.h"
#include "game/core/AssetLoader.h"
#include "game/core/AudioMgr.h"
#include "game/data/UserCacheMgr.h"

namespace aidstest {

inline fx::TemplatePtr ReadTemplate(const std::string& rel) {
    std::ifstream in(std::filesystem::path(FLYOUT_SOURCE_DIR) / rel);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto t = fx::TemplateAsset::Parse(text, rel, error);
    EXPECT_TRUE(t) << rel << ": " << error;
    return t;
}

class AidsTest : public puzzletest::PuzzleTest {
protected:
    ComboController* combo = nullptr;

    void SetUp() override {
        PuzzleTest::SetUp();
        RegisterAidsComponents(app().components());
        writeAsset("SFX/Boom.mp3", "ID3");
        AssetLoader::Create(app());
        UserCacheMgr::Create(app())->InitSaveLocalData();
        auto* audio = app().scene().createNode("AudioMgr")->addComponent<AudioMgr>();
        audio->SetSoundSwitches(UserCacheMgr::SoundSwitches());
    }
    // The combo widget as the main scene places it: from its template, under a canvas.
    ComboController* makeCombo() {
        fx::Node* ui = app().scene().createNode("PlayUI");
        ui->addComponent<fx::RectTransform>();
        ui->addComponent<fx::Canvas>();
        auto tpl = ReadTemplate("assets/Aids/ComboWidget.tpl");
        fx::Node* n = fx::Instantiate(app().scene(), *tpl, ui);
        combo = n->getComponent<ComboController>();
        return combo;
    }
    int boomsPlayed() {
        int n = 0;
        for (const auto& p : app().nullAudio().played) n += p.clip.find("Boom") != std::string::npos;
        return n;
    }
};

}  // namespace aidstest
