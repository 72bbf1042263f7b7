#include "ui/scene/SceneMenu.h"

#include "platform/AutostartEntry.h"
#include "ui/EmbeddedPicture.h"
#include "ui/HandlerGuard.h"
#include "ui/StartAtLoginItem.h"

#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// The walker in each size the icon painter makes, as the desktop's icon theme has him: a tray
// takes the one its slot fits, pixel for pixel. Scaled down from 32 pixels into a slot of 22 or
// 24, he would be smoothed and the hour on his cap would blur.
QIcon walkerIcon() {
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString &name : icons.entryList({QStringLiteral("tekuteku-*.png")}, QDir::Files)) {
        icon.addPixmap(QPixmap::fromImage(decodeEmbeddedPicture(icons.filePath(name))));
    }
    return icon;
}

} // namespace

SceneMenu::SceneMenu(QWidget &owner, const std::vector<Item> &items) {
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
    createTrayIcon(owner);
}

void SceneMenu::createTrayIcon(QWidget &owner) {
    trayIcon_ = new QSystemTrayIcon(&owner);
    trayIcon_->setObjectName("trayIcon");
    trayIcon_->setIcon(walkerIcon());
    trayIcon_->setToolTip(QStringLiteral("tikkel_2"));
    trayIcon_->setContextMenu(menu_);
    // Shown once the event loop runs, just after the first window: finding the tray may mean
    // asking the session bus, or starting one, which would hold that window back.
    QTimer::singleShot(0, trayIcon_, &QSystemTrayIcon::show);
}

void SceneMenu::popup(QPoint screenPoint) {
    menu_->popup(screenPoint);
}
