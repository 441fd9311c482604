/*
 * Plays clips through the browser's Web Audio, with the logic in the EM_JS functions and the C++
 * methods as thin wrappers over them. The constructor installs the shared page object, so a
 * WebAudio has to exist before decoding or playing has an effect. Playing stores a voice under a
 * number, and later calls find the voice by it. A buffer source cannot be started twice, so
 * pausing saves the position and resuming builds a new source.
 */
#ifdef __EMSCRIPTEN__
#include "backends/web/web_audio.h"

#include <emscripten.h>

// The page side: Module.flyoutAudio holds the context, the decoded buffers by address and the
// voices. A voice asked for before its clip is decoded starts when the decoding ends.
EM_JS(void, flyout_audio_init, (), {
    if (Module.flyoutAudio) return;
    const A = {ctx: null, buffers: {}, waiting: {}, voices: {}, next: 1};
    const AC = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (AC) {
        try { A.ctx = new AC(); } catch (e) { A.ctx = null; }
    }
    A.start = function(v) {
        // Called for a new voice, after decoding and on resume; it does nothing unless the voice
        // has a buffer and is neither stopped nor paused, so callers skip those checks.
        if (!A.ctx || !v.buffer || v.stopped || v.paused) return;
        const src = A.ctx.createBufferSource();
        src.buffer = v.buffer;
        src.loop = v.loop;
        src.connect(v.gain);
        // A looping voice's offset can exceed the clip: 7 seconds into a 3 second clip restarts at
        // 1.
        const offset = v.offset % v.buffer.duration;
        src.onended = function() { if (v.source === src && !v.loop) v.ended = true; };
        src.start(0, offset);
        v.source = src;
        v.startedAt = A.ctx.currentTime - offset;
    };
    A.halt = function(v) {
        if (v.source) {
            // Stopping a source fires its ended event too, and that must not mark a paused voice
            // as ended.
            v.source.onended = null;
            try { v.source.stop(); } catch (e) {}
            v.source.disconnect();
            v.source = null;
        }
    };
    A.decode = function(address, bytes) {
        if (!A.ctx || A.buffers[address] || A.waiting[address]) return;
        A.waiting[address] = [];
        // decodeAudioData detaches the buffer it is given, so it gets its own copy of just these
        // bytes.
        A.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)).then(function(buf) {
            A.buffers[address] = buf;
            const list = A.waiting[address] || [];
            delete A.waiting[address];
            for (const v of list) { v.buffer = buf; A.start(v); }
        }, function(err) {
            console.warn("[Audio] could not decode " + address + ": " + err);
            delete A.waiting[address];
        });
    };
    // Browsers start audio only after a gesture.
    const unlock = function() {
        A.touched = true;
        if (A.ctx && A.ctx.state === "suspended" && !A.allPaused) A.ctx.resume();
    };
    if (globalThis.addEventListener) {
        for (const t of ["pointerdown", "touchend", "keydown", "mousedown"]) globalThis.addEventListener(t, unlock, {capture: true});
    }
    Module.flyoutAudio = A;
});

EM_JS(void, flyout_audio_decode, (const char* address, const void* bytes, int size), {
    if (Module.flyoutAudio) Module.flyoutAudio.decode(UTF8ToString(address), HEAPU8.slice(bytes, bytes + size));
});

// Returns a voice number from 1 up, or -1 without a context or when the clip is neither decoded
// nor decoding. A.decode fills A.waiting before it returns, so a first play already finds the list
// to join.
EM_JS(int, flyout_audio_play, (const char* address, const void* bytes, int size, float volume, int loop), {
    const A = Module.flyoutAudio;
    if (!A || !A.ctx) return -1;
    const key = UTF8ToString(address);
    if (!A.buffers[key] && !A.waiting[key] && size > 0) A.decode(key, HEAPU8.slice(bytes, bytes + size));
    const v = {buffer: A.buffers[key] || null, loop: !!loop, gain: A.ctx.createGain(), offset: 0, source: null, paused: false, stopped: false, ended: false};
    v.gain.gain.value = volume;
    v.gain.connect(A.ctx.destination);
    const id = A.next++;
    A.voices[id] = v;
    if (v.buffer) A.start(v);
    else if (A.waiting[key]) A.waiting[key].push(v);
    else { delete A.voices[id]; return -1; }
    return id;
});

EM_JS(void, flyout_audio_voice, (int id, int what, float value), {
    const A = Module.flyoutAudio;
    const v = A && A.voices[id];
    if (!v) return;
    if (what === 0) {  // stop
        // A voice still in a waiting list stays there; this flag keeps A.start from sounding it
        // once decoded.
        v.stopped = true;
        A.halt(v);
        v.gain.disconnect();
        delete A.voices[id];
    } else if (what === 1) {  // pause
        if (v.paused || v.stopped) return;
        // startedAt is the context time at which offset 0 would have played: started at 10 and
        // paused at 13 gives offset 3; resumed at 20, startedAt becomes 17.
        if (v.source) v.offset = A.ctx.currentTime - v.startedAt;
        v.paused = true;
        A.halt(v);
    } else if (what === 2) {  // resume
        if (!v.paused) return;
        v.paused = false;
        A.start(v);
    } else if (what === 3) {
        v.gain.gain.value = value;
    }
});

// A voice still waiting for its clip to decode counts as playing.
EM_JS(int, flyout_audio_playing, (int id), {
    const A = Module.flyoutAudio;
    const v = A && A.voices[id];
    if (!v || v.stopped || v.paused || v.ended) return 0;
    return 1;
});

// Suspending the context freezes currentTime, so the voices keep their positions and their own
// paused flags.
EM_JS(void, flyout_audio_pause_all, (int paused), {
    const A = Module.flyoutAudio;
    if (!A || !A.ctx) return;
    A.allPaused = !!paused;
    if (paused) A.ctx.suspend(); else A.ctx.resume();
});

EM_JS(int, flyout_audio_touched, (), {
    const A = Module.flyoutAudio;
    return A && A.touched ? 1 : 0;
});

namespace fx {

WebAudio::WebAudio() { flyout_audio_init(); }

void WebAudio::Decode(const std::string& address, const void* bytes, int size) { flyout_audio_decode(address.c_str(), bytes, size); }

int WebAudio::play(AudioClip& clip, float volume, bool loop) {
    return flyout_audio_play(clip.address.c_str(), clip.bytes.data(), static_cast<int>(clip.bytes.size()), volume, loop ? 1 : 0);
}
void WebAudio::stop(int voice) { flyout_audio_voice(voice, 0, 0); }
void WebAudio::pause(int voice) { flyout_audio_voice(voice, 1, 0); }
void WebAudio::resume(int voice) { flyout_audio_voice(voice, 2, 0); }
void WebAudio::setVolume(int voice, float volume) { flyout_audio_voice(voice, 3, volume); }
bool WebAudio::isPlaying(int voice) const { return flyout_audio_playing(voice) != 0; }
void WebAudio::pauseAll(bool paused) { flyout_audio_pause_all(paused ? 1 : 0); }
bool WebAudio::waitsForGesture() const { return flyout_audio_touched() == 0; }

}  // namespace fx
#endif
