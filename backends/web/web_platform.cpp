#ifdef __EMSCRIPTEN__
#include "backends/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/app/App.h"
#include "engine/log/Log.h"

// The page keeps one history entry of its own above the one it was opened with: the back gesture
// pops it, is counted here, and the entry is put back so that the next gesture is ours as well.
EM_JS(void, flyout_back_install, (), {
    if (globalThis.flyoutBacks !== undefined) return;
    globalThis.flyoutBacks = 0;
    history.pushState({flyout: true}, "");
    globalThis.addEventListener("popstate", () => {
        globalThis.flyoutBacks++;
        history.pushState({flyout: true}, "");
    });
});
EM_JS(void, flyout_back_leave, (), { history.go(-2); });
EM_JS(int, flyout_back_take, (), {
    const n = globalThis.flyoutBacks || 0;
    globalThis.flyoutBacks = 0;
    return n;
});

// The hidden input a field edits through. It sits in the canvas's frame, out of sight but
// focusable; 16 px text keeps a phone from zooming in on focus. The page's value and caret are
// read once a frame; while a composition runs nothing is read, so composed text arrives whole.
EM_JS(void, flyout_text_install, (const char* canvas), {
    if (globalThis.flyoutText) return;
    const c = document.querySelector(UTF8ToString(canvas));
    const el = document.createElement("input");
    el.id = "flyout-text";
    el.type = "text";
    el.setAttribute("autocomplete", "off");
    el.setAttribute("autocorrect", "off");
    el.setAttribute("autocapitalize", "off");
    el.setAttribute("spellcheck", "false");
    el.setAttribute("enterkeyhint", "done");
    el.setAttribute("aria-label", "text entry");
    el.style.cssText = "position:absolute;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;margin:0;font-size:16px;pointer-events:none;";
    ((c && c.parentElement) || document.body).appendChild(el);
    const T = {el : el, active : false, composing : false, closed : false, value : "", caret : 0, ours : false};
    el.addEventListener("compositionstart", () => { T.composing = true; });
    el.addEventListener("compositionend", () => { T.composing = false; });
    el.addEventListener("blur", () => { if (T.active && !T.ours) T.closed = true; });
    globalThis.flyoutText = T;
});
EM_JS(void, flyout_text_open, (int numeric, const char* text, int caret), {
    const T = globalThis.flyoutText;
    if (!T) return;
    const el = T.el;
    const mode = numeric ? "numeric" : "text";
    T.ours = true;
    if (document.activeElement === el && el.getAttribute("inputmode") !== mode) el.blur();  // the keyboard changes with the mode
    el.setAttribute("inputmode", mode);
    if (numeric) el.setAttribute("pattern", "[0-9]*");
    else el.removeAttribute("pattern");
    el.value = UTF8ToString(text);
    T.active = true;
    T.closed = false;
    T.composing = false;
    el.focus({preventScroll : true});
    T.ours = false;
    el.setSelectionRange(caret, caret);
    T.value = el.value;
    T.caret = caret;
});
EM_JS(void, flyout_text_set, (const char* text, int caret), {
    const T = globalThis.flyoutText;
    if (!T || !T.active) return;
    T.el.value = UTF8ToString(text);
    T.el.setSelectionRange(caret, caret);
    T.value = T.el.value;
    T.caret = caret;
});
EM_JS(void, flyout_text_close, (), {
    const T = globalThis.flyoutText;
    if (!T) return;
    T.active = false;
    T.composing = false;
    T.ours = true;
    T.el.blur();
    T.ours = false;
    T.el.value = "";
});
// Some phones open the keyboard only for a focus given while a finger or a click is handled,
// not in the frame callback where the field starts its edit: the finger's release (a field
// selects on the press) gives the focus again.
EM_JS(void, flyout_text_refocus, (), {
    const T = globalThis.flyoutText;
    if (!T || !T.active || document.activeElement === T.el) return;
    T.ours = true;
    T.el.focus({preventScroll : true});
    T.ours = false;
});
EM_JS(int, flyout_text_composing, (), { return globalThis.flyoutText && globalThis.flyoutText.composing ? 1 : 0; });
// 1: the value or caret changed (the value in *text, malloc'd), 2: the input lost the focus.
EM_JS(int, flyout_text_take, (char** text, int* caret), {
    const T = globalThis.flyoutText;
    if (!T || !T.active) return 0;
    if (T.closed) {
        T.closed = false;
        T.active = false;
        return 2;
    }
    if (T.composing) return 0;
    const v = T.el.value;
    const at = T.el.selectionEnd === null ? v.length : T.el.selectionEnd;
    if (v === T.value && at === T.caret) return 0;
    T.value = v;
    T.caret = at;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    HEAP32[text >> 2] = p;
    HEAP32[caret >> 2] = at;
    return 1;
});
// The browser's safe-area insets (notch, rounded corners, home indicator) in CSS pixels, read
// from a hidden probe padded by env(safe-area-inset-*): left, bottom, right, top.
EM_JS(void, flyout_safe_insets, (float* out), {
    let probe = globalThis.flyoutSafeProbe;
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "safe-area";
        probe.setAttribute("aria-hidden", "true");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
        globalThis.flyoutSafeProbe = probe;
    }
    const css = getComputedStyle(probe);
    const at = out >> 2;
    HEAPF32[at] = parseFloat(css.paddingLeft) || 0;
    HEAPF32[at + 1] = parseFloat(css.paddingBottom) || 0;
    HEAPF32[at + 2] = parseFloat(css.paddingRight) || 0;
    HEAPF32[at + 3] = parseFloat(css.paddingTop) || 0;
});

namespace fx {

struct WebPlatformEvents {
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto* p = static_cast<WebPlatform*>(user);
        WebEvent w;
        w.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebEvent::Kind::MouseDown : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebEvent::Kind::MouseUp : WebEvent::Kind::MouseMove;
        w.x = static_cast<float>(e->targetX);
        w.y = static_cast<float>(e->targetY);
        w.button = e->button;
        p->input_.handle(w);
        if (type == EMSCRIPTEN_EVENT_MOUSEUP && p->editing_) flyout_text_refocus();
        return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
    }
    static EM_BOOL Wheel(int, const EmscriptenWheelEvent* e, void* user) {
        auto* p = static_cast<WebPlatform*>(user);
        WebEvent w;
        w.kind = WebEvent::Kind::Wheel;
        w.wheelY = WebInputMapper::WheelNotches(e->deltaY, static_cast<int>(e->deltaMode));
        p->input_.handle(w);
        return EM_TRUE;
    }
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto* p = static_cast<WebPlatform*>(user);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            WebEvent w;
            w.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? WebEvent::Kind::TouchStart
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebEvent::Kind::TouchMove
                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebEvent::Kind::TouchEnd
                                                          : WebEvent::Kind::TouchCancel;
            w.touch = t.identifier;
            w.x = static_cast<float>(t.targetX);
            w.y = static_cast<float>(t.targetY);
            p->input_.handle(w);
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHEND && p->editing_) flyout_text_refocus();
        return EM_TRUE;  // no emulated mouse events after a touch
    }
    static EM_BOOL Key(int, const EmscriptenKeyboardEvent* e, void* user) {
        auto* p = static_cast<WebPlatform*>(user);
        const std::string key = e->key;
        WebEvent w;
        if (p->editing_) {
            // The hidden input edits for itself (its value comes over once a frame); only Enter
            // and Escape end the edit, and not while they finish a composition.
            if ((key != "Enter" && key != "Escape") || flyout_text_composing()) return EM_FALSE;
            w.kind = WebEvent::Kind::KeyDown;
            w.text = key;
            w.repeat = e->repeat;
            p->input_.handle(w);
            return EM_TRUE;
        }
        if (WebInputMapper::MapKey(key) != fx::Key::None) {
            w.kind = WebEvent::Kind::KeyDown;
            w.text = key;
            w.repeat = e->repeat;
            p->input_.handle(w);
            return EM_TRUE;
        }
        // A printable key gives its character (the DOM names other keys with several letters).
        const bool printable = !key.empty() && (key.size() == 1 || static_cast<unsigned char>(key[0]) >= 0x80) && !e->ctrlKey && !e->metaKey;
        if (!printable) return EM_FALSE;
        w.kind = WebEvent::Kind::Text;
        w.text = key;
        p->input_.handle(w);
        return EM_TRUE;
    }
    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        if (e->hidden) static_cast<WebPlatform*>(user)->input_.cancelAll();
        return EM_FALSE;
    }
};

WebPlatform::WebPlatform(App& app, std::string canvas) : app_(app), canvas_(std::move(canvas)) {}

WebPlatform::~WebPlatform() {
    if (app_.textInput().backend() == this) app_.textInput().setBackend(nullptr);
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::open(std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;  // the renderer resolves its own multisampled targets
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attrs);
    if (context_ <= 0) {
        error = "no WebGL2 context on " + canvas_ + " (error " + std::to_string(context_) + ")";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    const char* c = canvas_.c_str();
    emscripten_set_mousedown_callback(c, this, EM_TRUE, &WebPlatformEvents::Mouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, &WebPlatformEvents::Mouse);
    // Releases outside the canvas still end the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPlatformEvents::Mouse);
    emscripten_set_wheel_callback(c, this, EM_TRUE, &WebPlatformEvents::Wheel);
    emscripten_set_touchstart_callback(c, this, EM_TRUE, &WebPlatformEvents::Touch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, &WebPlatformEvents::Touch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, &WebPlatformEvents::Touch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, &WebPlatformEvents::Touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPlatformEvents::Key);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlatformEvents::Visibility);
    flyout_back_install();
    flyout_text_install(canvas_.c_str());
    app_.textInput().setBackend(this);
    lastFrame_ = emscripten_get_now();
    updateSizes();
    return true;
}

void WebPlatform::leavePage() {
    Log::Info("[Web] leaving the page");
    flyout_back_leave();
}

void WebPlatform::pollBackGesture() {
    for (int n = flyout_back_take(); n > 0; --n) {
        WebEvent w;
        w.kind = WebEvent::Kind::Back;
        input_.handle(w);
    }
}

void WebPlatform::startTextInput(const TextInputState& state) {
    editing_ = true;
    flyout_text_open(state.kind == TextInputKind::Number ? 1 : 0, state.text.c_str(), WebInputMapper::ByteOffsetToUtf16(state.text, state.caret));
}

void WebPlatform::updateTextInput(const TextInputState& state) {
    flyout_text_set(state.text.c_str(), WebInputMapper::ByteOffsetToUtf16(state.text, state.caret));
}

void WebPlatform::stopTextInput() {
    editing_ = false;
    flyout_text_close();
}

void WebPlatform::pollTextInput() {
    char* text = nullptr;
    int caret = 0;
    const int what = flyout_text_take(&text, &caret);
    WebEvent w;
    if (what == 1 && text) {
        w.kind = WebEvent::Kind::TextEdit;
        w.text = text;
        w.caret = caret;
        input_.handle(w);
    } else if (what == 2) {
        editing_ = false;
        w.kind = WebEvent::Kind::TextEditClosed;
        input_.handle(w);
    }
    std::free(text);
}

void WebPlatform::updateSizes() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    const ivec2 pixels(std::max(1, static_cast<int>(w * ratio + 0.5)), std::max(1, static_cast<int>(h * ratio + 0.5)));
    if (pixels != pixels_) {
        emscripten_set_canvas_element_size(canvas_.c_str(), pixels.x, pixels.y);
        pixels_ = pixels;
        app_.setScreenSize(pixels);
    }
    css_ = vec2(static_cast<float>(w), static_cast<float>(h));
    input_.setSizes(css_, pixels_);
    // The engine keeps the insets in device pixels, like the screen size.
    float insets[4] = {0, 0, 0, 0};
    flyout_safe_insets(insets);
    const float r = static_cast<float>(ratio);
    const App::Insets safe{insets[0] * r, insets[1] * r, insets[2] * r, insets[3] * r};
    if (!(safe == app_.safeInsets())) app_.setSafeInsets(safe);
}

float WebPlatform::frameDelta() {
    const double now = emscripten_get_now();
    const double dt = (now - lastFrame_) / 1000.0;
    lastFrame_ = now;
    // The real length of the frame; the app caps the game's step. A clock that runs back reads 0.
    return static_cast<float>(std::clamp(dt, 0.0, 3600.0));
}

void* WebPlatform::GetProcAddress(const char* name) { return emscripten_webgl_get_proc_address(name); }

}  // namespace fx
#endif
