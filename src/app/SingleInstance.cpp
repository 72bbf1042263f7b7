/*
 * Finds out through a lock in the runtime folder whether the clock is running already, and lets a
 * second start reach the first through a socket beside that lock. The holder of the lock gets a
 * server for raise requests; a start that finds it busy shows the notice and then sends one. The
 * caller gets the lock's state back either way.
 */
#include "app/SingleInstance.h"

#include "ui/Fonts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int noticeMargin = 16;

} // namespace

QString instanceLockPath(const QString &runtimeFolder) {
    return runtimeFolder + QStringLiteral("/tikkel_2.lock");
}

QString raiseRequestSocketPath(const QString &runtimeFolder) {
    return runtimeFolder + QStringLiteral("/tikkel_2.socket");
}

// Not the toolkit's message box: without an icon it still indents the text on the left, for the
// icon, and not on the right, so that the line ran to the right edge.
void showDoubleStartNotice(const QString &caption, const QString &text) {
    QDialog box;
    box.setWindowTitle(caption);
    box.setFont(messageFont());
    auto *words = new QLabel(text, &box);
    words->setObjectName("text");
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto *layout = new QVBoxLayout(&box);
    layout->setContentsMargins(noticeMargin, noticeMargin, noticeMargin, noticeMargin / 2);
    layout->setSpacing(noticeMargin);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(words);
    layout->addWidget(buttons);
    // Blocks until the box is closed, which is what holds back the raise request in
    // checkSingleInstance until then.
    box.exec();
}

SingleInstance checkSingleInstance(const std::optional<QString> &runtimeFolder,
                                   const DoubleStartNotice &notice,
                                   RaiseRequestServer::Raise raiseSceneWindow) {
    // No folder means no lock and no server: the state stays Unavailable.
    if (!runtimeFolder) {
        return {};
    }
    const QString socket = raiseRequestSocketPath(*runtimeFolder);
    SingleInstance instance{holdInstanceLock(instanceLockPath(*runtimeFolder)), nullptr};
    if (instance.lock == InstanceLockState::Held) {
        // May come back null when the socket cannot be set up; the lock is still held then.
        instance.raiseRequests = RaiseRequestServer::listen(socket, std::move(raiseSceneWindow));
    } else if (instance.lock == InstanceLockState::Busy) {
        notice(doubleStartCaption, doubleStartText);
        sendRaiseRequest(socket);
    }
    return instance;
}
