#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Where two pictures of the same size first differ, in reading order, as a message naming the
// pixel and both values; empty when they are the same.
inline QByteArray firstDifference(const QImage &actual, const QImage &expected,
                                  const QString &actualName = QStringLiteral("is"),
                                  const QString &expectedName = QStringLiteral("not")) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2) %3 %4, %5 %6")
                    .arg(x)
                    .arg(y)
                    .arg(actualName)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expectedName)
                    .arg(expected.pixel(x, y), 8, 16)
                    .toUtf8();
            }
        }
    }
    return {};
}
