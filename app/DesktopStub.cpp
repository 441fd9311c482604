/*
 * Supplies the desktop entry points, reporting failure, when FLYOUT_HAVE_DESKTOP is undefined.
 */
#include "app/FrontEnd.h"

#ifndef FLYOUT_HAVE_DESKTOP
bool DesktopAvailable() { return false; }
int RunDesktop(fx::App&, const Options&, BotRun&) { return 1; }
#endif
