#include "platform/AutostartEntry.h"

#include "core/AppError.h"
#include "core/SystemText.h"
#include "core/settings/SettingsCodec.h"
#include "core/settings/SettingsFile.h"
#include "platform/ExecutableFolder.h"
#include "platform/ProgramPlaces.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failToCreate(const QString &path, int error) {
    throw AppError(createErrorMessage(path, systemText(error)));
}

// The escapes of a desktop entry's string values, which Exec's own quoting comes under.
QString escapedAsString(QString text) {
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

bool switchedOff(const QByteArray &line) {
    const QByteArray trimmed = line.trimmed();
    return trimmed == "Hidden=true" || trimmed == "X-GNOME-Autostart-enabled=false";
}

} // namespace

AutostartEntry::AutostartEntry(const QString &configHome, const QString &appId,
                               const QString &program)
    : folder_(configHome + QLatin1String("/autostart")),
      path_(folder_ + QLatin1Char('/') + appId + QLatin1String(".desktop")), appId_(appId),
      program_(program) {}

bool AutostartEntry::present() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    while (!file.atEnd()) {
        if (switchedOff(file.readLine())) {
            return false;
        }
    }
    return true;
}

QByteArray AutostartEntry::contents() const {
    // TryExec keeps a login quiet once the program is gone: the desktop then skips the entry.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tekuteku Clock\n"
                                        "Name[ja]=てくてくどけい\n"
                                        "Exec=%1\n"
                                        "TryExec=%2\n"
                                        "Icon=%3\n"
                                        "Terminal=false\n")
                             .arg(execArgument(program_), escapedAsString(program_), appId_);
    return text.toUtf8();
}

// Written as set.DATA is: whole or not at all, never half an entry for the desktop to read.
void AutostartEntry::write() const {
    if (!QDir().mkpath(folder_)) {
        // Qt keeps the reason to itself: the last step, tried again, tells it.
        ::mkdir(QFile::encodeName(folder_).constData(), 0700);
        failToCreate(path_, errno);
    }
    writeSettingsFile(path_, contents());
}

void AutostartEntry::remove() const {
    if (::unlink(QFile::encodeName(path_).constData()) != 0 && errno != ENOENT) {
        throw AppError(
            QStringLiteral("ファイル \"%1\" を削除できません。%2").arg(path_, systemText(errno)));
    }
}

AutostartEntry autostartEntryOfThisProgram() {
    const bool installed =
        programPlaces(executableFolder(), userConfigHome(), userDataHome()).installed;
    return AutostartEntry(userConfigHome(), QGuiApplication::desktopFileName(),
                          installed ? QStringLiteral("tekuteku") : executableFilePath());
}

QString execArgument(const QString &program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes = std::any_of(program.cbegin(), program.cend(),
                                         [](QChar letter) { return reserved.contains(letter); });
    QString argument = program;
    if (needsQuotes) {
        QString quoted;
        for (const QChar letter : program) {
            if (letter == QLatin1Char('"') || letter == QLatin1Char('`') ||
                letter == QLatin1Char('$') || letter == QLatin1Char('\\')) {
                quoted += QLatin1Char('\\');
            }
            quoted += letter;
        }
        argument = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // A lone percent sign would start a field code.
    argument.replace(QLatin1Char('%'), QLatin1String("%%"));
    return escapedAsString(argument);
}
