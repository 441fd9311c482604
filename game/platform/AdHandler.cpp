/*
 * Turns the ads host's text messages into calls of the callback slots. Awake() publishes Instance
 * and registers a receiver on the transport, whose messages go through HandleMessage();
 * OnDestroy() or the destructor undoes both.
 */
#include "game/platform/AdHandler.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/platform/HostBridge.h"

// Calling it again returns the existing receiver, so no second node is made.
AdHandler* AdHandler::CreateOnOwnNode(fx::App& app) {
    if (Instance) return Instance;
    fx::Node* n = app.scene().createNode("AdHandler");
    n->dontDestroyOnLoad = true;
    return n->addComponent<AdHandler>();
}

void AdHandler::Awake() {
    Instance = this;
    transport_ = HostBridge::TransportOf(*this);
    // The lambda holds a bare `this`, so the receiver has to be removed before this object dies.
    if (transport_) receiverId_ = transport_->addReceiver(kReceiverName, [this](const std::string& m, const std::string& t) { HandleMessage(m, t); });
}

void AdHandler::OnDestroy() {
    if (receiverId_ && transport_) transport_->removeReceiver(receiverId_);
    receiverId_ = 0;
    if (Instance == this) Instance = nullptr;
}

// Covers a component destroyed without OnDestroy(); after OnDestroy() the id is 0 and nothing is
// removed twice.
AdHandler::~AdHandler() {
    if (receiverId_ && transport_) transport_->removeReceiver(receiverId_);
    if (Instance == this) Instance = nullptr;
}

void AdHandler::HandleMessage(const std::string& method, const std::string& text) {
    const bool yes = text == "true";
    // Copies: a callback may replace its own slot.
    if (method == "OnVideoReward") {
        // Calling the slot itself would destroy the running function if the callback assigned a
        // new one.
        if (auto cb = callback) cb(yes, "");
    } else if (method == "OnInsert") {
        if (auto cb = insertCallback) cb();
    } else if (method == "OnCheck") {
        if (auto cb = CheckLoginCallback) cb(yes);
    } else if (method == "OnLogin") {
        if (auto cb = LoginCallback) cb(yes);
    } else if (method == "StartCheck") {
        if (auto cb = startCheckCallback) cb(yes);
    } else if (method == "OnExchange") {
        if (auto cb = exchangeCallback) cb(text);
    } else {
        fx::Log::Warning("[AdHandler] unknown host message: " + LogSafeText(method, 60));
    }
}
