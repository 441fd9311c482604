#pragma once
// The load of a level for a component that builds cubes from it, shared by the puzzle controller
// and the home preview: the cube template (fetched by the first load, then kept), the level
// text, the parse, and the entries in batches of round(sqrt n), with a pause of game time
// between batches. What differs between the two (log lines, how the parsed level is applied,
// how one entry is made, what follows the last batch) comes in as hooks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/time/Routine.h"
#include "game/puzzle/LevelJson.h"

namespace fx {
class App;
class Node;
}  // namespace fx

class LevelLoadRoutine {
public:
    struct Plan {
        std::string templateAddress;  // full address of the cube template
        // Gives the level file's full address, once the template is held, right before the request.
        std::function<std::string()> levelAddress;
        std::function<void(const std::string& address)> onTemplateFailed;
        std::function<void(const std::string& address)> onTextFailed;
        // A template or level text whose fetch failed (offline, say): a fault that may pass, told
        // apart from a file that is not there or cannot be read. Unset, it counts as a failure.
        std::function<void(const std::string& address)> onUnreachable;
        std::function<void(const std::string& address, const std::string& error)> onParseFailed;
        // Applies the parsed level and gives the order in which its entries are made (one index
        // per entry); nothing ends the load there.
        std::function<std::optional<std::vector<int>>(const LevelJson& level)> onParsed;
        // Makes one entry; the template is held by then.
        std::function<void(const BlockData& entry)> spawn;
        double batchInterval = 0.02;  // game seconds between two batches
        // Adds the steps that follow the last batch.
        std::function<void(fx::Routine&)> then;
    };

    LevelLoadRoutine();
    LevelLoadRoutine(const LevelLoadRoutine&) = delete;
    LevelLoadRoutine& operator=(const LevelLoadRoutine&) = delete;

    // Stops the running load, if any, and starts `plan` with routines bound to `bound`.
    void Start(fx::App& app, fx::Node* bound, Plan plan);
    // Stops the running load where it stands and releases a level text it holds; a request
    // still in flight is released when it arrives.
    void Stop();
    bool IsRunning() const;
    const fx::TemplatePtr& Template() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};
