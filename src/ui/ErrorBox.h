#pragma once

#include <QString>

// The application's title: the caption of every error box.
inline const QString applicationTitle = QStringLiteral("てくてくどけい");

// The text the error box shows: the message, with "." appended unless it already ends in a
// character whose code is at or below that of ".".
QString errorBoxText(const QString &message);

// The standard error box: the application's title, an error icon, one OK button.
void showErrorBox(const QString &message);
