#pragma once
// The loops that drive the app: headless (fixed simulated step) and the desktop window.
#include "app/Options.h"
#include "app/BotRun.h"
#include "engine/app/App.h"

int RunHeadless(fx::App& app, const Options& options, BotRun& run);
// Only in builds with the desktop backends; returns the process exit code.
int RunDesktop(fx::App& app, const Options& options, BotRun& run);
bool DesktopAvailable();
