#pragma once

#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"

#include <QComboBox>
#include <QObject>
#include <QString>
#include <QtGlobal>

// A window's control, found by its object name, as a person finds it by what it shows. A name
// that is not there ends the test program at once, naming it: a renamed control must never turn
// a check into one that passes on nothing.
template <typename Control = QWidget> Control *control(const QObject &window, const char *name) {
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no %s named \"%s\" in %s", Control::staticMetaObject.className(), name,
               qPrintable(window.objectName()));
    }
    return found;
}

// The scene's notification panel while it shows, or null: it exists only then (a closed one is
// dropped once the event loop comes round).
inline NotificationPanel *openPanelOf(const SceneWindow &scene) {
    for (auto *panel :
         scene.findChildren<NotificationPanel *>(QStringLiteral("notificationPanel"))) {
        if (!panel->isHidden()) {
            return panel;
        }
    }
    return nullptr;
}

inline bool notificationPanelOpen(const SceneWindow &scene) {
    return openPanelOf(scene) != nullptr;
}

// The scene's notification panel, which must show; the test program ends at once if it does not.
inline NotificationPanel *panelOf(const SceneWindow &scene) {
    NotificationPanel *panel = openPanelOf(scene);
    if (panel == nullptr) {
        qFatal("the notification panel is not open");
    }
    return panel;
}

// The panel's box of the hour or of the minute, named by its unit as tables of cases name it:
// "hour" or "minute". Any other name ends the test program.
inline QComboBox *timeBox(const NotificationPanel &panel, const QString &unit) {
    if (unit != QLatin1String("hour") && unit != QLatin1String("minute")) {
        qFatal("no time box for \"%s\"", qPrintable(unit));
    }
    return control<QComboBox>(panel, qPrintable(unit + QLatin1String("Box")));
}

// A sprite of the scene by its name; a name that is not there ends the test program.
inline const Sprite &sprite(const SceneWindow &scene, const char *name) {
    for (const Sprite &candidate : scene.sprites()) {
        if (QLatin1String(candidate.name) == QLatin1String(name)) {
            return candidate;
        }
    }
    qFatal("no sprite named \"%s\"", name);
}
