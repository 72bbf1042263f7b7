#pragma once

#include <QString>
#include <optional>

// The instance lock and the raise-request socket live in a folder that belongs to the user alone,
// so that another user can neither take our lock nor reach our windows.

// $XDG_RUNTIME_DIR when it is such a folder, else "tikkel_2-<uid>" under /tmp, made private when
// it is not there yet. Nothing when neither can be trusted.
std::optional<QString> privateRuntimeFolder();

// The folder "<name>-<uid>" under base, made with mode 0700 when missing. Nothing when what is
// there fails isPrivateFolder: someone else may have put it there for us to use.
std::optional<QString> privateFolderUnder(const QString &base, const QString &name);

// A real folder (no symlink) of the effective user that no one else can write into.
bool isPrivateFolder(const QString &path);

// Makes folder the runtime folder of Qt and of the D-Bus library too, before the application
// object exists: Qt warns about an XDG_RUNTIME_DIR that is not set or not private and makes one of
// its own. Without a session bus named, the D-Bus library looks for the user's bus in that folder
// and, finding none, starts a bus through dbus-launch that outlives the clock; the clock keeps to
// the user's bus where there is one and otherwise does without.
void shareRuntimeFolder(const QString &folder);
