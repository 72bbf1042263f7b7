#pragma once

class AutostartEntry;
class QAction;
class QMenu;

// The menu's "ログイン時に起動する": checked whenever the menu opens while the desktop starts the
// clock at login, so that an entry removed by hand or by the desktop's settings shows unchecked;
// choosing it writes or removes the entry.
QAction *addStartAtLoginItem(QMenu &menu, const AutostartEntry &entry);
