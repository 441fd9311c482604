/*
 * Teaches the component registry to fill input fields and sliders from template fields. Each kind
 * registers a function that copies settings and part references into the component, then sets its
 * text or value last, through a setter that does not notify.
 */
#include "engine/ui/Widgets.h"

#include "engine/assets/Template.h"

namespace fx {

void RegisterWidgetComponents(ComponentRegistry& registry) {
    // Fields naming other parts of the widget are paths from the template root.
    registry.Register<InputField>("InputField", [](InputField& f, const TemplateFields& t) {
        t.component("textComponent", f.textComponent);
        t.component("placeholder", f.placeholder);
        t.get("characterLimit", f.characterLimit);
        t.get("interactable", f.interactable);
        t.get("caretBlinkRate", f.caretBlinkRate);
        std::string type;
        t.get("contentType", type);
        // The match is exact; any other name leaves the content type as it was.
        if (type == "IntegerNumber") f.contentType = InputContentType::IntegerNumber;
        std::string text;
        t.get("text", text);
        // Comes after the character limit and content type, so both are in place when the text
        // arrives.
        f.SetTextWithoutNotify(text);
    });
    registry.Register<Slider>("Slider", [](Slider& s, const TemplateFields& t) {
        t.component("fillRect", s.fillRect);
        t.component("handleRect", s.handleRect);
        t.get("minValue", s.minValue);
        t.get("maxValue", s.maxValue);
        t.get("wholeNumbers", s.wholeNumbers);
        t.get("interactable", s.interactable);
        std::string dir;
        t.get("direction", dir);
        if (dir == "RightToLeft") s.direction = SliderDirection::RightToLeft;
        if (dir == "BottomToTop") s.direction = SliderDirection::BottomToTop;
        if (dir == "TopToBottom") s.direction = SliderDirection::TopToBottom;
        // Starts from the minimum just read, so the range must be read before the value.
        float v = s.minValue;
        t.get("value", v);
        s.SetValueWithoutNotify(v);  // the visuals follow on Awake, once the references resolve
    });
}

}  // namespace fx
