#pragma once

#include <QDir>

// The two pictures of the usage explanation: the scene window with its digital clock and the
// mouse pointer at its left or right edge, where the window hops away sideways. They are built
// from the scene's own pictures in the assets folder, so those are painted first.
void paintUsagePictures(const QDir &assets);
