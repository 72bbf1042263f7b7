#pragma once

#include <QString>

enum class InstanceLockState {
    Held,       // ours now, until the process ends
    Busy,       // another running process holds it
    Unavailable // the lock file cannot be opened or locked; nothing can be said
};

// Takes the exclusive lock on the lock file without waiting. Once held, the lock stays ours for
// the life of the process: its file stays open and is never unlocked, and the kernel frees it
// however the process ends, a crash or SIGKILL included, so a later start finds it free.
InstanceLockState holdInstanceLock(const QString &lockFilePath);
