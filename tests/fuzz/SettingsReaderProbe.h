#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// What load settings makes of the bytes of a set.DATA: every value it applies, in order, as
// "target=value" ("unchanged" where the line leaves its control alone, "taken" for the lines
// whose content is dropped), and the message of the error that stopped it. broken names a rule
// of the reader that the bytes made it break; it is empty for every input.
struct SettingsReaderOutcome {
    QStringList applied;
    QString error;
    QString broken;
};

// The two messages with which load settings stops on the bytes of a file, as the user reads them:
// the first index the file lacks, and a line that is no number, quoted, by its first 40 characters
// and an ellipsis where it is longer.
QString missingIndexMessage(int index);
QString notAnIntegerMessage(const QString &line);

// Runs the reader on bytes the way load settings does, on the given day, and checks its rules.
SettingsReaderOutcome probeSettingsReader(const QByteArray &bytes, QDate today);
