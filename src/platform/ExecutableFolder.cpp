#include "platform/ExecutableFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString executableFilePath() {
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString executableFolder() {
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    return QDir::toNativeSeparators(folder + QLatin1Char('/'));
}
