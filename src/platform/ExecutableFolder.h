#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The running executable's full path, and its folder with a trailing separator; the settings
// file and the sound folder live next to the executable. Both are taken from the file system's
// own bytes for the executable. A folder unpacked from a Japanese archive may carry its name in
// another code page than the system's, which Qt cannot name (see fileSystemName), and a path that
// merely looks like it would lead elsewhere: the path is then empty, and the folder is reached
// through a descriptor held open on it (folderReachedByDescriptor); it is empty only where not
// even that opens.
QString executableFilePath();
QString executableFolder();

// Where a folder reached through a descriptor lies: under the process's own descriptors.
inline const QString descriptorFolderPrefix = QStringLiteral("/proc/self/fd/");

// The folder of these bytes as a name every file function reaches it by, whatever its own name is
// made of: a descriptor opened on it, under descriptorFolderPrefix, with a trailing separator.
// The descriptor stays open. Empty where the folder does not open.
QString folderReachedByDescriptor(const QByteArray &folder);

// The name by which Qt's file functions reach exactly these bytes of a path; nothing where no
// name does, as the bytes are not in the code page of Qt's file names.
std::optional<QString> fileSystemName(const QByteArray &bytes);

// The folder part of an executable's path, with its trailing separator, named as fileSystemName
// names it; empty for a path without a folder or one that cannot be named.
QString folderOfExecutable(const QByteArray &executablePath);
