#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program that a test ran to its end: its exit code, -1 when it could not start, crashed or
// outlived the wait, and what it wrote to each stream.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;

    QString all() const { return out + err; }
};

inline ProgramRun
runProgram(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
           int waitMilliseconds = 120000) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        return {-1, QString(), program + QStringLiteral(" cannot be started")};
    }
    if (!process.waitForFinished(waitMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return {-1, QString(), program + QStringLiteral(" did not end in time")};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// This process's environment with no display, in that language, and with the runtime, config
// and data folders in root: a run of the program as a user's terminal starts it, that touches
// none of this machine's own places.
inline QProcessEnvironment environmentWithoutDisplay(const QString &root, const QString &language) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LANG"), language);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    return environment;
}
