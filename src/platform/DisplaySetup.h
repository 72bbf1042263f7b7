#pragma once

#include <QString>
#include <optional>

// Settings that must be made before the application object exists.
// Wayland lets no program move or stack its own windows, so the clock asks for X11 through
// XWayland where that is there; pixel art wants whole-number scale factors; and the clock, which
// paints its own look, does without the desktop's platform theme unless the user asks for one;
// its small windows go to the X server without shared memory.
void prepareDisplay();

// Neither an X display nor a Wayland compositor is named, and no other platform is asked for: Qt
// would find nothing to show the windows on and abort.
bool displayMissing();

// The display named for the clock cannot be opened: DISPLAY names an X server that does not
// answer or refuses us, or WAYLAND_DISPLAY a compositor socket that is not there, and nothing else
// would do. Qt would abort there; this gives what could not be opened, as "DISPLAY=:1". Nothing
// where the display opens, or where QT_QPA_PLATFORM asks for some other platform.
std::optional<QString> unreachableDisplay();
