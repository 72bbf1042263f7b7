#pragma once

// Settings that must be made before the application object exists.
// Wayland lets no program move or stack its own windows, so the clock asks for X11 through
// XWayland where that is there; and pixel art wants whole-number scale factors.
void prepareDisplay();
