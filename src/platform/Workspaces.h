#pragma once

class QWindow;

// Asks an X11 window manager to show the window on every virtual desktop (workspace), as desktop
// clocks are: switching workspaces never hides it. Called while the window is about to map: a
// window manager drops the hints whenever a window is hidden, so each showing asks again. Does
// nothing on other platforms.
// The hints also keep the window out of the taskbar and the pager.
void showOnEveryWorkspace(QWindow &window);

// Every workspace asked again of a window that is mapped now, in the message a window manager must
// obey even where it took the hints of the map otherwise. Does nothing for a hidden window.
void askAgainOnceMapped(QWindow &window);
