/*
 * Runs one load at a time: it fetches the cube template, then the level's text, parses it, and
 * passes the blocks to the plan's `spawn` in batches. The `fetch` routine covers everything up to
 * the parsing and then starts `spawn`, which ends with the plan's `then` steps. Both work on a
 * shared `State` that asset answers hold only weakly, so a late answer can tell that its owner is
 * gone. `run` tells it whether a newer load has begun.
 */
#include "game/puzzle/LevelLoadRoutine.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "game/puzzle/LevelPack.h"

struct LevelLoadRoutine::State {
    fx::TemplatePtr cubeTemplate;
    std::shared_ptr<fx::TextAsset> text;
    bool holdsText = false;  // a level-text request is out or its text not yet parsed
    int run = 0;  // the current load; asset answers meant for an older one see it changed
    fx::AssetSystem* assets = nullptr;
    fx::RoutineHandle fetch, spawn;
};

LevelLoadRoutine::LevelLoadRoutine() : _state(std::make_shared<State>()) {}

// `spawn` is started from inside the last step of `fetch`, so there is no gap between the two in
// which a load looks finished.
bool LevelLoadRoutine::IsRunning() const { return _state->fetch.running() || _state->spawn.running(); }
const fx::TemplatePtr& LevelLoadRoutine::Template() const { return _state->cubeTemplate; }

// Ends the load but keeps the template for the next one. If the text request is still out, there
// is no text to release here; its answer finds `run` changed and releases the text itself.
void LevelLoadRoutine::Stop() {
    State& s = *_state;
    s.fetch.Stop();
    s.spawn.Stop();
    ++s.run;
    if (s.holdsText) {
        if (s.text && s.assets) s.assets->Release(s.text);
        s.text.reset();
        s.holdsText = false;
    }
}

void LevelLoadRoutine::Start(fx::App& app, fx::Node* bound, Plan plan) {
    Stop();
    _state->assets = &app.assets();
    // Read after `Stop`, which has just raised it, so the number belongs to this load alone.
    const int run = _state->run;
    const std::weak_ptr<State> ws = _state;
    // The steps run after `Start` has returned, so the plan, the failure flag and the address live
    // in shared objects that the steps hold by value.
    const auto p = std::make_shared<const Plan>(std::move(plan));
    const auto failed = std::make_shared<bool>(false);
    const auto address = std::make_shared<std::string>();
    fx::App* a = &app;
    const fx::Weak<fx::Node> owner(bound);
    // A failed request also calls `done`, as the wait would otherwise never end; this step then
    // stops the routine before the next stage.
    auto stopOnFailure = [failed](fx::Routine& r) {
        if (*failed) r.Stop();
        return true;
    };
    _state->fetch = app.routines().Start(
        [&](fx::Routine& r) {
            r.Await([ws, p, failed, a](std::function<void()> done) {
                auto s = ws.lock();
                if (!s) return;
                // After the first successful load the template is at hand, and this stage ends at
                // once.
                if (s->cubeTemplate) {
                    done();
                    return;
                }
                const std::string where = p->templateAddress;
                a->assets().Load<fx::TemplateAsset>(
                    where,
                    [ws, done](std::shared_ptr<fx::TemplateAsset> t) {
                        // Kept even when a newer load took over meanwhile: every load uses it.
                        if (auto s2 = ws.lock()) s2->cubeTemplate = t;
                        done();
                    },
                    [p, failed, done, where](fx::LoadFault fault) {
                        // An unreachable file goes to `onTemplateFailed` when the plan has no
                        // `onUnreachable`, so one handler can serve both cases.
                        if (fault == fx::LoadFault::Unreachable && p->onUnreachable)
                            p->onUnreachable(where);
                        else if (p->onTemplateFailed)
                            p->onTemplateFailed(where);
                        *failed = true;
                        done();
                    });
            });
            r.Then(stopOnFailure);
            // The plan is asked for the address only now, once the template is there, so the
            // answer reflects the state at this moment and not at the call to `Start`.
            r.Await([ws, p, failed, address, a, run](std::function<void()> done) {
                auto s = ws.lock();
                if (!s) return;
                *address = p->levelAddress ? p->levelAddress() : std::string();
                const std::string where = *address;
                // Set before the request goes out, because the answer may clear it again.
                s->holdsText = true;
                // The packed twin the game ships comes first (from the level archive where there
                // is one); a level file by hand still loads.
                a->assets().mountArchive(a->assets().root() + kLevelArchiveAddress);
                a->assets().LoadFirst<fx::TextAsset>(
                    {PackedLevelAddress(where)}, where,
                    [ws, run, a, address, done](std::shared_ptr<fx::TextAsset> t) {
                        auto s2 = ws.lock();
                        // Text for a stopped load must not be stored: `State` may already hold
                        // that of a newer one.
                        if (!s2 || s2->run != run) {
                            a->assets().Release(t);  // the load was stopped meanwhile
                            return;
                        }
                        s2->text = t;
                        *address = t->address;  // a parse failure names the file that was read
                        done();
                    },
                    [ws, run, p, failed, done, where](fx::LoadFault fault) {
                        if (fault == fx::LoadFault::Unreachable && p->onUnreachable)
                            p->onUnreachable(where);
                        else if (p->onTextFailed)
                            p->onTextFailed(where);
                        // Only the current load may clear the flag; an older failure would
                        // otherwise make `Stop` forget a text the newer load holds.
                        if (auto s2 = ws.lock(); s2 && s2->run == run) s2->holdsText = false;
                        *failed = true;
                        done();
                    });
            });
            r.Then(stopOnFailure);
            r.Then([ws, p, address, a, owner](fx::Routine& rr) {
                auto s = ws.lock();
                if (!s) {
                    rr.Stop();
                    return true;
                }
                std::string error;
                // The parser reads a view into the asset, so the text is released only afterwards.
                auto parsed = ParseLevelBytes(s->text ? std::string_view(s->text->text) : std::string_view(), &error);
                if (s->text) a->assets().Release(s->text);
                s->text.reset();
                s->holdsText = false;
                if (!parsed) {
                    if (p->onParseFailed) p->onParseFailed(*address, error);
                    rr.Stop();
                    return true;
                }
                const auto level = std::make_shared<const LevelJson>(std::move(*parsed));
                std::optional<std::vector<int>> order = p->onParsed ? p->onParsed(*level) : std::nullopt;
                // The load ends quietly without an order, which includes a plan with no
                // `onParsed`. The owner is checked after that callback, which may have destroyed
                // the node.
                if (!order || !owner) {
                    rr.Stop();
                    return true;
                }
                // The entries, a batch per step with a pause between; the first batch comes in
                // this same frame.
                const auto ord = std::make_shared<const std::vector<int>>(std::move(*order));
                // A second routine, because its steps are laid out in advance and their number is
                // known only once the level is parsed.
                s->spawn = a->routines().Start(
                    [&](fx::Routine& sr) {
                        const size_t n = ord->size();
                        // About the square root of the count, so batch size and number of batches
                        // grow together: 938 entries go in 31 batches of up to 31, with 30 pauses.
                        // An empty order gives no batch, and `then` still runs.
                        const size_t batch = std::max<size_t>(1, static_cast<size_t>(std::lround(std::sqrt(static_cast<double>(n)))));
                        for (size_t start = 0; start < n; start += batch) {
                            const size_t end = std::min(n, start + batch);
                            sr.Do([p, level, ord, start, end] {
                                for (size_t i = start; i < end; ++i) {
                                    const int e = (*ord)[i];
                                    // An index outside the level is skipped, so the order may
                                    // leave entries out but cannot read past the blocks.
                                    if (e >= 0 && static_cast<size_t>(e) < level->blocks.size() && p->spawn) p->spawn(level->blocks[static_cast<size_t>(e)]);
                                }
                            });
                            // No pause after the last batch: the steps of `then` follow directly.
                            if (end < n) sr.Wait(p->batchInterval, fx::TimeKind::Game);
                        }
                        // `then` adds its steps to this same routine, so `IsRunning` stays true
                        // until they too have ended.
                        if (p->then) p->then(sr);
                    },
                    owner.get());
                return true;
            });
        },
        bound);
}
