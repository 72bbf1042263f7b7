#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The running executable's full path, and its folder with a trailing separator; the settings
// file and the sound folder live next to the executable. Both are taken from the file system's
// own bytes for the executable, and are empty where Qt cannot name them (see fileSystemName): a
// folder unpacked from a Japanese archive may carry its name in another code page than the
// system's, and a path that merely looks like it would lead elsewhere.
QString executableFilePath();
QString executableFolder();

// The name by which Qt's file functions reach exactly these bytes of a path; nothing where no
// name does, as the bytes are not in the code page of Qt's file names.
std::optional<QString> fileSystemName(const QByteArray &bytes);

// The folder part of an executable's path, with its trailing separator, named as fileSystemName
// names it; empty for a path without a folder or one that cannot be named.
QString folderOfExecutable(const QByteArray &executablePath);
