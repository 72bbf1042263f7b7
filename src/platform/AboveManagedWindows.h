#pragma once

class QWindow;

// Keeps an X window above every managed window in the X server's stacking order while it shows
// and bypasses the window manager. Under XWayland the compositor draws unmanaged windows above the
// managed ones whatever that order says, but the X server hands the pointer to the window that is
// topmost in it: once the window manager had raised a window it had just focused, the pointer
// would go through the clock to the window drawn below it. Does nothing on other platforms.
void keepAboveManagedWindows(QWindow &window);
