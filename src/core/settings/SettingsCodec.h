#pragma once

#include "core/scene/SceneTypes.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The 13 lines of set.DATA: what save settings writes, how load settings reads each line back,
// and the texts of the errors both report. Pure: no widgets, no file, no clock.

// Where each value sits in the file, counted from 0.
enum SettingsLine : int {
    VoiceAllowedLine = 0,
    ClockHiddenLine = 1,
    SeasonFixedLine = 2,
    SeasonLine = 3,
    SeasonIfFixedLine = 4,
    SceneLeftLine = 5,
    SceneTopLine = 6,
    FrameColourLine = 7,
    ReservedLine = 8,
    NotifyHourLine = 9,
    NotifyMinuteLine = 10,
    DateLabelLine = 11,
    NotifyStateLine = 12,
};
inline constexpr int settingsLineCount = 13;

// Cream, the frame colour of a fresh settings window, as a colour value.
inline constexpr int creamColourValue = colourValueOf(cream);

// The values save settings gathers from the two windows; the defaults are the windows' own
// start state, apart from the date label, which the scene window sets to today.
struct SettingsRecord {
    bool voiceAllowed = true;                  // the voice switch
    bool clockHidden = false;                  // the switch that hides the clock
    bool seasonFixed = false;                  // the switch that fixes the season
    int checkedSeason = 1;                     // spring .. winter as 1 .. 4; 0 when none is checked
    int sceneLeft = 0;                         // scene window's left edge
    int sceneTop = 0;                          // scene window's top edge
    int frameColour = creamColourValue;        // colour value of the frame swatch
    QString notifyHour = QStringLiteral("12"); // the notification hour box
    QString notifyMinute = QStringLiteral("0");  // the notification minute box
    QString dateLabel;                           // the note date label
    QString notifyState = QStringLiteral("OFF"); // the notification state

    friend bool operator==(const SettingsRecord &, const SettingsRecord &) = default;
};

// The 13 lines in file order: line 4 repeats line 3 unless the season is fixed, when it is "1";
// line 8 stays empty; numbers are decimal, negative ones with "-".
QStringList settingsLines(const SettingsRecord &record);

// CP932, every line (the last one too) followed by CR LF, no byte-order mark.
QByteArray encodeSettingsFile(const QStringList &lines);

// A UTF-8 or UTF-16 byte-order mark selects that encoding, otherwise CP932. Lines end at CR LF,
// CR or LF; a break at the very end adds no empty line. Every line is kept, however many.
QStringList decodeSettingsFile(const QByteArray &bytes);

// The line at index; a file too short for it is an error naming the index.
const QString &settingsLine(const QStringList &lines, int index);

// Lines 0 to 2: "1" checks, "0" unchecks, any other text leaves the check box as it is.
std::optional<bool> checkStateFromLine(const QString &line);

// Line 3: "1" to "4" check that season button; any other text ("0" too) leaves the buttons alone.
std::optional<int> seasonFromLine(const QString &line);

// Lines 5 to 7: a 32-bit signed decimal integer, or an error quoting the line, or its first 40
// characters and an ellipsis where it is longer.
int integerFromLine(const QString &line);

// Lines 9 to 12 are taken verbatim; an empty line stands for its default.
QString notifyHourFromLine(const QString &line);
QString notifyMinuteFromLine(const QString &line);
QString dateLabelFromLine(const QString &line, QDate today);
QString notifyStateFromLine(const QString &line);

// The messages of the file operations, given the full path of set.DATA and the system's text.
QString openErrorMessage(const QString &path, const QString &systemText);
QString createErrorMessage(const QString &path, const QString &systemText);
