#pragma once

#include <QString>

// The running executable's full path, and its folder with a trailing separator; the settings
// file and the sound folder live next to the executable.
QString executableFilePath();
QString executableFolder();
