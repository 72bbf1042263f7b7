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

// Whether the entry's lines switch it off, read by the Desktop Entry rules: only the keys of the
// [Desktop Entry] group count, spaces around "=" do not, and of a key given twice the later value
// holds, as GLib and KDE read it.
class SwitchReader {
  public:
    void read(const QByteArray &rawLine) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inEntryGroup_ = line == "[Desktop Entry]";
            return;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inEntryGroup_ || line.startsWith('#') || equals < 0) {
            return;
        }
        const QByteArray key = line.first(equals).trimmed();
        const QByteArray value = line.sliced(equals + 1).trimmed();
        if (key == "Hidden") {
            hidden_ = value == "true";
        } else if (key == "X-GNOME-Autostart-enabled") {
            gnomeDisabled_ = value == "false";
        }
    }
    bool switchedOff() const { return hidden_ || gnomeDisabled_; }

  private:
    bool inEntryGroup_ = false;
    bool hidden_ = false;
    bool gnomeDisabled_ = false;
};

// GLib's desktops (GNOME's session, and systemd's generator of autostart services) look the Exec
// line's first word up as a file before they undo its "%%", and skip an entry whose program they
// do not find: a program path with a percent sign is handed to env instead, which they find on
// the PATH and which gets the path with the percent sign restored. env would take a word with "="
// for a variable to set, so a path with both cannot be started that way.
bool runThroughEnv(const QString &program) {
    return program.contains(QLatin1Char('%'));
}

bool startableAtLogin(const QString &program) {
    return !runThroughEnv(program) || !program.contains(QLatin1Char('='));
}

// An entry that is a link, to a file kept elsewhere, is replaced as an entry of its own: writing
// through it would change the file it names, which may belong to another folder or another
// program.
void unlinkIfALink(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && S_ISLNK(status.st_mode) &&
        ::unlink(name.constData()) != 0) {
        failToCreate(path, errno);
    }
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
    SwitchReader reader;
    while (!file.atEnd()) {
        reader.read(file.readLine());
    }
    return !reader.switchedOff();
}

QByteArray AutostartEntry::contents() const {
    const QString program = runThroughEnv(program_) ? QLatin1String("env ") + execArgument(program_)
                                                    : execArgument(program_);
    // Whoever chose the item has seen the settings window: at login the clock goes straight to
    // the scene.
    const QString exec = program + QLatin1String(" --start");
    // TryExec keeps a login quiet once the program is gone: the desktop then skips the entry.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tekuteku Clock\n"
                                        "Name[ja]=てくてくどけい\n"
                                        "Exec=%1\n"
                                        "TryExec=%2\n"
                                        "Icon=%3\n"
                                        "Terminal=false\n")
                             .arg(exec, escapedAsString(program_), appId_);
    return text.toUtf8();
}

// Written as set.DATA is: whole or not at all, never half an entry for the desktop to read.
void AutostartEntry::write() const {
    // A program whose folder cannot be named (see executableFilePath) cannot be named to the
    // desktop either: an entry without it would start nothing at every login.
    if (program_.isEmpty()) {
        throw AppError(createErrorMessage(
            path_,
            QStringLiteral("プログラムのフォルダーの名前が、このシステムの文字で表せません")));
    }
    if (!QDir().mkpath(folder_)) {
        // Qt keeps the reason to itself: the last step, tried again, tells it.
        ::mkdir(QFile::encodeName(folder_).constData(), 0700);
        failToCreate(path_, errno);
    }
    if (!startableAtLogin(program_)) {
        throw AppError(createErrorMessage(
            path_,
            QStringLiteral("プログラムのパスに % と = の両方があり、ログイン時に起動できません")));
    }
    unlinkIfALink(path_);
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
