#pragma once

#include <QString>
#include <QStringList>

// Where this run keeps its settings and finds its sounds. The clock lives on a machine in one
// of two ways, told apart by what lies beside the program, never by whether a write fails:
// - installed, when "../share/tekuteku/oto" is a folder beside the program's own (bin/): each
//   user's set.DATA is in $XDG_CONFIG_HOME/tekuteku, made from the installed default at their
//   first start, and a sound is taken from $XDG_DATA_HOME/tekuteku/oto when the user put one of
//   that name there, else from the installed folder;
// - portable otherwise: set.DATA and oto/ beside the program, as the folder a user unpacks;
// - but a program whose folder cannot be reached at all (an empty executableFolder, see
//   ExecutableFolder.h) can reach nothing beside it: its settings are in the user's own
//   $XDG_CONFIG_HOME/tekuteku and its sounds in $XDG_DATA_HOME/tekuteku/oto, with no default to
//   begin from, rather than in a folder that merely looks like its own.
struct ProgramPlaces {
    bool installed = false;
    QString settingsFile;
    // Installed only: the settings a user's first start begins with.
    QString defaultSettingsFile;
    // Looked up in this order, file by file.
    QStringList soundFolders;
    // The program's folder cannot be reached: the places are the user's own.
    bool folderUnnamed = false;
};

// The user's base folders: the XDG variable when it holds an absolute path, else the default
// under $HOME.
QString userConfigHome();
QString userDataHome();

ProgramPlaces programPlaces(const QString &executableFolder, const QString &configHome,
                            const QString &dataHome);
ProgramPlaces portablePlaces(const QString &executableFolder);

// Installed: gives the user a settings file of their own from the default where they have none.
// A file that is there, even an unreadable one, is never replaced. Where the copy cannot be
// made, the load that follows reports the missing file by its name. Where the program's folder
// cannot be named, only the user's settings folder is made, for the first save to go into.
void placeUserSettings(const ProgramPlaces &places);
