#pragma once

#include <QString>

// Finds a sound file by name in a folder: the exact name first, then the name without regard
// to case, as the sound names were made for a case-insensitive file system ("Tori1.wav" and
// "tori1.wav" name one file). Gives the full path, or an empty string when nothing matches.
QString findSoundFile(const QString &folder, const QString &name);
