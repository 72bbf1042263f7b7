#pragma once

// Settings that must be made before the application object exists.
// Wayland lets no program move or stack its own windows, so the clock asks for X11 through
// XWayland where that is there; pixel art wants whole-number scale factors; and the clock, which
// paints its own look, does without the desktop's platform theme unless the user asks for one;
// its small windows go to the X server without shared memory.
void prepareDisplay();

// Neither an X display nor a Wayland compositor is named, and no other platform is asked for: Qt
// would find nothing to show the windows on and abort.
bool displayMissing();
