#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

// set.DATA as the tests write and read it themselves, apart from the program.

// The lines, each followed by CR LF, as the program writes them.
inline QByteArray crlfLines(const QList<QByteArray> &lines) {
    QByteArray bytes;
    for (const QByteArray &line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The whole file, or nothing where there is none.
inline QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFileBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}
