#pragma once
// The loops that drive the app: headless (fixed simulated step) and the desktop window.
#include "app/Options.h"
#include "app/Sandbox.h"
#include "engine/app/App.h"

int RunHeadless(fx::App& app, const Options& options, Sandbox& sandbox);
// Only in builds with the desktop backends; returns the process exit code.
int RunDesktop(fx::App& app, const Options& options, Sandbox& sandbox);
bool DesktopAvailable();
