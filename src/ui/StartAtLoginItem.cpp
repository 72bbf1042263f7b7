/*
 * Keeps no state of its own between the menu and the autostart entry: the tick is read back from
 * the entry, and a choice goes straight to it.
 */
#include "ui/StartAtLoginItem.h"

#include "platform/AutostartEntry.h"
#include "ui/HandlerGuard.h"

#include <QAction>
#include <QMenu>
#include <memory>

QAction *addStartAtLoginItem(QMenu &menu, const AutostartEntry &entry) {
    QAction *item = menu.addAction(QStringLiteral("ログイン時に起動する"));
    item->setObjectName("startAtLogin");
    item->setCheckable(true);
    // Both handlers outlive this call, so they share one copy of the entry.
    const auto shared = std::make_shared<const AutostartEntry>(entry);
    QObject::connect(&menu, &QMenu::aboutToShow, item,
                     guarded([item, shared] { item->setChecked(shared->present()); }));
    // setChecked does not emit triggered, so refreshing the tick above never touches the entry.
    QObject::connect(item, &QAction::triggered, item, guarded<bool>([shared](bool checked) {
                         if (checked) {
                             shared->write();
                         } else {
                             shared->remove();
                         }
                     }));
    return item;
}
