#pragma once

#include <QByteArray>
#include <QString>

// set.DATA is tiny; anything larger than this is not a settings file and is refused rather than
// read into memory.
inline constexpr qint64 settingsFileSizeLimit = 1024 * 1024;

// The whole file. A file that cannot be opened or read, a folder, or a file larger than the
// limit raises the open error with the system's text for the cause.
QByteArray readSettingsFile(const QString &path);

// Replaces the file as a whole: the bytes go to a temporary file in the same folder, which then
// takes the file's place, so that a write cut off half-way leaves the old file untouched. Any
// failure raises the create error with the system's text for the cause.
void writeSettingsFile(const QString &path, const QByteArray &bytes);
