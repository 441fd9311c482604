// The input field and the slider, driven through the event system as a player would.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestApp.h"
#include "engine/assets/Template.h"
#include "engine/ui/Widgets.h"

using namespace fx;

namespace {

AppConfig ReferenceScreen() {
    AppConfig c;
    c.screenSize = {750, 1334};
    return c;
}

// A canvas with an input field at (200, 200) size 300x60 and a slider track from x=100 to 500 at y=600.
const char* kWidgets = R"({
  "root": { "name": "Root", "components": [ {"type": "RectTransform"}, {"type": "Canvas"} ],
    "children": [
      { "name": "Field", "components": [
          {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [200,200], "sizeDelta": [300,60]},
          {"type": "Image"},
          {"type": "InputField", "textComponent": "Field/Label", "placeholder": "Field/Hint", "contentType": "IntegerNumber",
           "characterLimit": 4} ],
        "children": [
          { "name": "Label", "components": [ {"type": "RectTransform"}, {"type": "Text"} ] },
          { "name": "Hint", "components": [ {"type": "RectTransform"}, {"type": "Text", "text": "输入关卡"} ] } ] },
      { "name": "Slider", "components": [
          {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [300,600], "sizeDelta": [400,40]},
          {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "fillRect": "Slider/Area/Fill",
           "handleRect": "Slider/Area/Handle"} ],
        "children": [
          { "name": "Area", "components": [ {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
                                           {"type": "Image"} ],
            "children": [
              { "name": "Fill", "components": [ {"type": "RectTransform", "sizeDelta": [0,0]}, {"type": "Image"} ] },
              { "name": "Handle", "components": [ {"type": "RectTransform", "sizeDelta": [30,50]}, {"type": "Image"} ] } ] } ] }
    ] } })";

// A platform's text editor that writes down what it was asked.
struct EditorLog : ITextInputBackend {
    static std::string Describe(const char* what, const TextInputState& s) {
        return std::string(what) + (s.kind == TextInputKind::Number ? " number " : " text ") + s.text + " @" + std::to_string(s.caret);
    }
    void startTextInput(const TextInputState& s) override { calls.push_back(Describe("start", s)); }
    void updateTextInput(const TextInputState& s) override { calls.push_back(Describe("update", s)); }
    void stopTextInput() override { calls.push_back("stop"); }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};
using Calls = std::vector<std::string>;

class Widgets : public ::testing::Test {
protected:
    Widgets() : t(ReferenceScreen()) {
        t.app().input().mousePresent = false;
        std::string error;
        tpl = TemplateAsset::Parse(kWidgets, "widgets.tpl", error);
        root = Instantiate(t.scene(), *tpl, nullptr);
        field = root->find("Field")->getComponent<InputField>();
        slider = root->find("Slider")->getComponent<Slider>();
        label = root->find("Field/Label")->getComponent<Text>();
        hint = root->find("Field/Hint")->getComponent<Text>();
        field->caretBlinkRate = 0.0f;  // caret always shown: stable texts
        field->onValueChanged = [this](const std::string& s) { changes.push_back(s); };
        field->onSubmit = [this](const std::string& s) { submitted.push_back(s); };
        field->onEndEdit = [this](const std::string& s) { ended.push_back(s); };
        t.step();
    }
    // What the platform's editor holds after the player typed (the page's hidden input).
    void edit(const std::string& text, size_t caret, std::vector<Key> keys = {}) {
        t.input.edit = Input::TextEdit{text, caret};
        t.input.keys = std::move(keys);
        t.step();
    }
    void type(const std::string& text, std::vector<Key> keys = {}) {
        t.input.text = text;
        t.input.keys = std::move(keys);
        t.step();
    }
    // Declared before the app: the field reports its last edit while the app tears down.
    std::vector<std::string> changes, submitted, ended;
    fxtest::TestApp t;
    std::shared_ptr<TemplateAsset> tpl;
    Node* root = nullptr;
    InputField* field = nullptr;
    Slider* slider = nullptr;
    Text *label = nullptr, *hint = nullptr;
};

}  // namespace

TEST_F(Widgets, NumericFieldTakesDigitsAndOneLeadingMinusUpToItsLimit) {
    EXPECT_TRUE(hint->enabled());
    type("12");  // not selected yet: ignored
    EXPECT_EQ(field->text(), "");
    t.tapTouch({200, 200});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(label->text, "|");
    type("1a2-3.");
    EXPECT_EQ(field->text(), "123");
    EXPECT_FALSE(hint->enabled());
    type("", {Key::Home});
    type("-");
    EXPECT_EQ(field->text(), "-123");
    type("9");  // nothing may go before the sign; the limit is reached anyway
    type("", {Key::End});
    type("45");
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(label->text, "-123|");
    type("", {Key::Left, Key::Backspace});
    EXPECT_EQ(field->text(), "-13");
    EXPECT_EQ(label->text, "-1|3");
    type("", {Key::Delete, Key::Enter});
    EXPECT_EQ(field->text(), "-1");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text, "-1");
    EXPECT_EQ(submitted, (std::vector<std::string>{"-1"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"-1"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"123", "-123", "-13", "-1"}));
    field->setText("x7y");
    EXPECT_EQ(field->text(), "7");
}

TEST_F(Widgets, StandardFieldEditsWholeCharactersAndEndsOnAPressElsewhere) {
    field->contentType = InputContentType::Standard;
    field->characterLimit = 0;
    t.tapTouch({200, 200});
    type("关卡\x01\n\xff" "12");  // control characters and a stray byte are dropped
    EXPECT_EQ(field->text(), "关卡12");
    type("", {Key::Left, Key::Left, Key::Backspace});
    EXPECT_EQ(field->text(), "关12");
    EXPECT_EQ(field->caretPosition(), std::string("关").size());
    type("<b>");
    EXPECT_EQ(label->text, "关<b>|12");
    EXPECT_FALSE(label->richText);
    t.tapTouch({700, 1300});  // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"关<b>12"}));
    EXPECT_TRUE(submitted.empty());
    // Escape gives back the text the edit started with.
    t.tapTouch({200, 200});
    type("zz", {Key::Escape});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "关<b>12");
    EXPECT_EQ(ended.back(), "关<b>12");
}

TEST_F(Widgets, AnEditOpensThePlatformEditorAndMirrorsItsTextAndCaret) {
    EditorLog editor;
    t.app().textInput().setBackend(&editor);
    edit("55", 2);  // no edit running: the editor's text is nobody's
    EXPECT_EQ(field->text(), "");
    t.input.edit = Input::TextEdit{"66", 2};  // read in the frame of the press, before the field took the editor
    t.tapTouch({200, 200});
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(editor.take(), (Calls{"start number  @0"}));
    EXPECT_TRUE(t.app().textInput().editing(field));
    // What the filter drops goes back to the editor, and the caret stays after the kept text.
    edit("12a3", 3);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(field->caretPosition(), 2u);
    EXPECT_EQ(label->text, "12|3");
    EXPECT_EQ(editor.take(), (Calls{"update number 123 @2"}));
    edit("1203", 3);  // what the editor holds is kept as it is
    EXPECT_EQ(label->text, "120|3");
    EXPECT_TRUE(editor.take().empty());
    // The last text and Enter in one frame: the text first, then the submit, which closes it.
    edit("120345", 6, {Key::Enter});
    EXPECT_EQ(submitted, (Calls{"1203"}));
    EXPECT_EQ(editor.take(), (Calls{"update number 1203 @4", "stop"}));
    EXPECT_FALSE(t.app().textInput().active());
    EXPECT_EQ(changes, (Calls{"123", "1203"}));

    // A text field; the editor going away on its own ends the edit with the text kept.
    field->contentType = InputContentType::Standard;
    field->characterLimit = 0;
    field->SetTextWithoutNotify("");
    t.tapTouch({200, 200});
    edit("关卡😀", std::string("关").size());
    EXPECT_EQ(label->text, "关|卡😀");
    field->setText("code");  // the game sets the text while it edits
    t.input.editClosed = true;
    t.step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "code");
    EXPECT_EQ(ended.back(), "code");
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_EQ(editor.take(), (Calls{"start text  @0", "update text code @3", "stop"}));
    t.app().textInput().setBackend(nullptr);
}

TEST(TextInput, OneFieldEditsAtATimeAndALateStopLeavesTheNewOneOpen) {
    EditorLog editor;
    TextInput ti;
    int a = 0, b = 0;
    ti.start(&a, {TextInputKind::Text, "x", 1});
    ti.setBackend(&editor);  // a backend arriving mid-edit opens it
    ti.start(&b, {TextInputKind::Number, "7", 1});
    ti.update(&a, {TextInputKind::Text, "xy", 2});
    ti.stop(&a);
    EXPECT_TRUE(ti.editing(&b));
    ti.reported(&b, {TextInputKind::Number, "78", 2});
    ti.update(&b, {TextInputKind::Number, "78", 2});  // the editor holds it already
    ti.update(&b, {TextInputKind::Number, "8", 0});
    ti.stop(&b);
    ti.stop(&b);
    EXPECT_FALSE(ti.active());
    EXPECT_EQ(editor.take(), (Calls{"start text x @1", "start number 7 @1", "update number 8 @0", "stop"}));
}

TEST_F(Widgets, TypedTextTakesOnlyWhatTheFontsCanDraw) {
    // Fonts cut to digits, Latin capitals and one CJK character.
    struct CutFonts : IRenderer {
        void render(const DrawData&) override {}
        bool canDraw(uint32_t cp) override { return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || cp == 0x5173; }
    } fonts;
    t.app().setRenderer(&fonts);
    field->contentType = InputContentType::Standard;
    field->characterLimit = 6;
    t.tapTouch({200, 200});
    type("AB\xe5\x8d\xa1" "c7\xe5\x85\xb3Z9Q");  // 卡 and c cannot be drawn; the limit counts what stays
    EXPECT_EQ(field->text(), "AB7\xe5\x85\xb3Z9");
    t.app().setRenderer(nullptr);
}

TEST_F(Widgets, CaretBlinksOnRealTime) {
    field->caretBlinkRate = 1.0f;  // on for 0.5 s, off for 0.5 s
    t.tapTouch({200, 200});
    type("7");
    EXPECT_EQ(field->displayText(), "7|");
    t.app().time().timeScale = 0.0f;  // a paused game still blinks
    t.runFor(0.6);
    EXPECT_EQ(field->displayText(), "7");
    t.runFor(0.5);
    EXPECT_EQ(field->displayText(), "7|");
}

TEST_F(Widgets, SliderFollowsPressAndDragAlongItsTrack) {
    std::vector<float> values;
    slider->onValueChanged = [&](float v) { values.push_back(v); };
    auto* fill = root->find("Slider/Area/Fill")->getComponent<RectTransform>();
    auto* handle = root->find("Slider/Area/Handle")->getComponent<RectTransform>();
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);  // set up from the template once the paths resolve
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f);

    t.drag({200, 600}, {450, 600}, 5);  // track runs from x=100 to x=500
    EXPECT_FLOAT_EQ(slider->value(), 8.75f);
    EXPECT_FLOAT_EQ(values.front(), 2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.875f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.875f);

    t.drag({450, 600}, {900, 600}, 2);  // beyond the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);

    slider->wholeNumbers = true;
    values.clear();
    t.tapTouch({161, 600});  // 15.25 % of the way: 1.525 rounds to 2
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(values, (std::vector<float>{2.0f}));
    slider->setValue(2.2f);  // rounds to the same value: no notice
    EXPECT_EQ(values.size(), 1u);

    slider->interactable = false;
    t.tapTouch({400, 600});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}
