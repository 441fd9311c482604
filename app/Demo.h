#pragma once
// `flyout --demo NAME`: opens the view NAME (a UIID name such as PanelDemo) through the UI
// manager over the main scene, creating the managers it needs when they are missing.
#include <string>

#include "engine/app/App.h"

// False (with a log line) when NAME is no view.
bool OpenDemo(fx::App& app, const std::string& name);
