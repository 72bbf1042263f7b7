#pragma once

#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QPoint;
class QSystemTrayIcon;
class QWidget;

// The popup menu that the scene and the tray icon share, with the tray icon that offers it: the
// items given, and "ログイン時に起動する" just before the last of them.
class SceneMenu {
  public:
    // A command of the menu; one without a command is a separator.
    struct Item {
        const char *name;
        QString caption;
        std::function<void()> command;
    };

    SceneMenu(QWidget &owner, const std::vector<Item> &items);

    void popup(QPoint screenPoint);

  private:
    void createTrayIcon(QWidget &owner);

    QMenu *menu_;
    QSystemTrayIcon *trayIcon_;
};
