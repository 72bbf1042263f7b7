#pragma once

class QWidget;

// Places a window at the top of the always-on-top band without moving or resizing it; a visible
// window is activated as well. A hidden window joins the band as it is next shown.
void raiseIntoTopmostBand(QWidget &window);

// Moves a window so that it sits in the middle of its screen's work area.
void centreInWorkArea(QWidget &window);

// The window shows on every workspace, each time it shows.
void keepOnEveryWorkspace(QWidget &window);
