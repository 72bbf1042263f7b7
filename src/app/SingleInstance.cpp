#include "app/SingleInstance.h"

#include <QMessageBox>

QString instanceLockPath(const QString &runtimeFolder) {
    return runtimeFolder + QStringLiteral("/tikkel_2.lock");
}

QString raiseRequestSocketPath(const QString &runtimeFolder) {
    return runtimeFolder + QStringLiteral("/tikkel_2.socket");
}

void showDoubleStartNotice(const QString &caption, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

SingleInstance checkSingleInstance(const std::optional<QString> &runtimeFolder,
                                   const DoubleStartNotice &notice,
                                   RaiseRequestServer::Raise raiseSceneWindow) {
    if (!runtimeFolder) {
        return {};
    }
    const QString socket = raiseRequestSocketPath(*runtimeFolder);
    SingleInstance instance{holdInstanceLock(instanceLockPath(*runtimeFolder)), nullptr};
    if (instance.lock == InstanceLockState::Held) {
        instance.raiseRequests = RaiseRequestServer::listen(socket, std::move(raiseSceneWindow));
    } else if (instance.lock == InstanceLockState::Busy) {
        notice(doubleStartCaption, doubleStartText);
        sendRaiseRequest(socket);
    }
    return instance;
}
