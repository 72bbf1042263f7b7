#include "ui/scene/SceneMenu.h"

#include "platform/AutostartEntry.h"
#include "ui/HandlerGuard.h"
#include "ui/StartAtLoginItem.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

SceneMenu::SceneMenu(QWidget &owner, const QImage &trayPicture, const std::vector<Item> &items) {
    menu_ = new QMenu(&owner);
    menu_->setObjectName("menu");
    for (const Item &item : items) {
        // Just above the last item, the end, so that the items above keep their places.
        if (&item == &items.back())
            addStartAtLoginItem(*menu_, autostartEntryOfThisProgram());
        if (!item.command) {
            menu_->addSeparator()->setObjectName(item.name);
            continue;
        }
        QAction *action = menu_->addAction(item.caption);
        action->setObjectName(item.name);
        QObject::connect(action, &QAction::triggered, &owner, guarded(item.command));
    }
    createTrayIcon(owner, trayPicture);
}

void SceneMenu::createTrayIcon(QWidget &owner, const QImage &picture) {
    trayIcon_ = new QSystemTrayIcon(&owner);
    trayIcon_->setObjectName("trayIcon");
    trayIcon_->setIcon(QIcon(QPixmap::fromImage(picture)));
    trayIcon_->setToolTip(QStringLiteral("tikkel_2"));
    trayIcon_->setContextMenu(menu_);
    // Shown once the event loop runs, just after the first window: finding the tray may mean
    // asking the session bus, or starting one, which would hold that window back.
    QTimer::singleShot(0, trayIcon_, &QSystemTrayIcon::show);
}

void SceneMenu::popup(QPoint screenPoint) {
    menu_->popup(screenPoint);
}
