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
