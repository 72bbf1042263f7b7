#pragma once

#include "app/RaiseRequest.h"
#include "platform/InstanceLock.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

inline const QString doubleStartCaption = QStringLiteral("二重起動のお知らせ");
inline const QString doubleStartText =
    QStringLiteral("********** てくてくどけいは既に起動されています。**********");

// Tells the user that the clock is running already and returns when they have read it.
using DoubleStartNotice = std::function<void(const QString &caption, const QString &text)>;

// Where the lock file and the raise-request socket sit in the runtime folder.
QString instanceLockPath(const QString &runtimeFolder);
QString raiseRequestSocketPath(const QString &runtimeFolder);

// The notice as the user meets it: a modal box without an icon and with a single OK button.
void showDoubleStartNotice(const QString &caption, const QString &text);

struct SingleInstance {
    InstanceLockState lock = InstanceLockState::Unavailable;
    // Hears the raise requests of later starts while this process holds the lock; it must live
    // as long as the program.
    std::unique_ptr<RaiseRequestServer> raiseRequests;
};

// The single-instance test, run before any window of ours exists. Holding the lock, this start
// serves raise requests by calling raiseSceneWindow. Finding it busy, it shows the notice and,
// once the user has read it, asks the running instance to raise its scene window. Either way,
// and also when the lock or the request fails, start-up goes on in full afterwards.
SingleInstance checkSingleInstance(const std::optional<QString> &runtimeFolder,
                                   const DoubleStartNotice &notice,
                                   RaiseRequestServer::Raise raiseSceneWindow);
