#pragma once

class QWindow;

// Asks an X11 window manager to show the window on every virtual desktop (workspace), as desktop
// clocks are: switching workspaces never hides it. Called while the window is about to map: a
// window manager drops the hints whenever a window is hidden, so each showing asks again. Does
// nothing on other platforms.
void showOnEveryWorkspace(QWindow &window);
