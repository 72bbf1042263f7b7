/*
 * Shows an error message in a modal box, blocking the caller until it is closed.
 */
#include "ui/ErrorBox.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QMessageBox>

QString errorBoxText(const QString &message) {
    // The empty test must come first, as back() needs a character. "!" and a space sort below "."
    // and get no full stop; "?" gets one.
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) {
        return message;
    }
    return message + QLatin1Char('.');
}

void showErrorBox(const QString &message) {
    QMessageBox box(QMessageBox::Critical, applicationTitle, errorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setFont(messageFont());
    box.exec();
}
