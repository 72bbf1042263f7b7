#pragma once

#include <QByteArray>
#include <QString>

// set.DATA is tiny; anything larger than this is not a settings file and is refused rather than
// read into memory.
inline constexpr qint64 settingsFileSizeLimit = 1024 * 1024;

// The whole file. A file that cannot be opened or read, a folder, or a file larger than the
// limit raises the open error with the system's text for the cause.
QByteArray readSettingsFile(const QString &path);

// Replaces the file as a whole: the bytes go to a new file in the same folder, which is flushed to
// the disk and then takes the file's place, so that the file is always either the old or the new
// one, never a part. The new file keeps the old one's permissions, and a link is followed to the
// file it names. A save cut short leaves at most one file of its own behind (the name with a dot
// before it and ".new" after it), which the next save takes over; saves of two running clocks at
// the same moment take turns, through a lock in the user's runtime folder ($XDG_RUNTIME_DIR) that
// no other user can hold; without a private one there, the turn is given up after a moment. Where
// the folder refuses this user a new file in the old one's place, as the folder of a clock
// installed by someone else does, the bytes are written over the file itself if this user may write
// it; that write, cut short, leaves the file short. A file this user may not write is left as it
// is. Any failure raises the create error with the system's text for the cause.
void writeSettingsFile(const QString &path, const QByteArray &bytes);
