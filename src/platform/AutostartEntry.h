#pragma once

#include <QString>

// The entry in the user's autostart folder by which the desktop starts the clock at login
// ($XDG_CONFIG_HOME/autostart/<app id>.desktop, where freedesktop.org's autostart rules put it).
// It names the program to run: the installed command, or a portable folder's program by its
// absolute path, which may hold spaces or Japanese letters; a path with a percent sign runs
// through env, so that GLib's desktops find a program to start, and one with both "%" and "="
// cannot be written. An entry that is a link is replaced by one of its own, its target left alone.
class AutostartEntry {
  public:
    AutostartEntry(const QString &configHome, const QString &appId, const QString &program);

    // Whether the desktop starts the clock at login: an entry that the user or the desktop's
    // settings removed, or switched off in place, does not.
    bool present() const;
    // Replaces the entry as a whole, so that a login never reads half of one. Throws AppError
    // where the folder or the file cannot be written, or there is no program to name.
    void write() const;
    // Throws AppError where an entry that is there cannot be removed.
    void remove() const;

    const QString &path() const { return path_; }
    QByteArray contents() const;

  private:
    QString folder_;
    QString path_;
    QString appId_;
    QString program_;
};

// The entry for this run of the program, named by the application's desktop entry: the command on
// the PATH when installed, else the program's own absolute path.
AutostartEntry autostartEntryOfThisProgram();

// A program path as one argument of a desktop entry's Exec key: quoted where the Desktop Entry
// rules ask for it, and escaped as the key's string value.
QString execArgument(const QString &program);
