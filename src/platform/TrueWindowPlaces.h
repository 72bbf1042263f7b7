#pragma once

class QGuiApplication;

// Keeps Qt's idea of where our windows are in step with the X server's under a window manager.
//
// Qt takes the place in a ConfigureNotify as unreliable and asks the server where the window is
// when it reads the event. An event from a window that was hidden (a child of the root window,
// its place in root coordinates) is often read only after the window has been shown again, when
// the window manager has already put it into a new frame that still lies at 0,0: Qt then believes
// the window is at 0,0, and its next resize puts it there. Such an event's own coordinates are
// exact, and Qt is told to take them as they are.
void keepWindowPlacesTrue(QGuiApplication &application);
