#include "SettingsReaderProbe.h"

#include "core/AppError.h"
#include "core/settings/SettingsCodec.h"
#include "core/settings/SettingsLoad.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString shown(const std::optional<bool> &checked) {
    return checked ? (*checked ? QStringLiteral("1") : QStringLiteral("0"))
                   : QStringLiteral("unchanged");
}

QString shown(const std::optional<int> &season) {
    return season ? QString::number(*season) : QStringLiteral("unchanged");
}

// Writes down every value the load hands over, in order.
class RecordingTarget final : public SettingsTarget {
  public:
    explicit RecordingTarget(QStringList &applied) : applied_(applied) {}

    void applyVoiceAllowed(std::optional<bool> checked) override {
        applied_ << u"voice="_s + shown(checked);
    }
    void applyClockHidden(std::optional<bool> checked) override {
        applied_ << u"hideClock="_s + shown(checked);
    }
    void applySeasonFixed(std::optional<bool> checked) override {
        applied_ << u"fixSeason="_s + shown(checked);
    }
    void applySeason(std::optional<int> season) override {
        applied_ << u"season="_s + shown(season);
    }
    void applySceneLeft(int left) override { applied_ << u"left="_s + QString::number(left); }
    void applySceneTop(int top) override { applied_ << u"top="_s + QString::number(top); }
    void applyFrameColour(int colour) override {
        applied_ << u"colour="_s + QString::number(colour);
    }
    void applyNotifyHour(const QString &hour) override { applied_ << u"hour="_s + hour; }
    void applyNotifyMinute(const QString &minute) override { applied_ << u"minute="_s + minute; }
    void applyDateLabel(const QString &label) override { applied_ << u"noteDate="_s + label; }
    void applyNotifyState(const QString &state) override { applied_ << u"state="_s + state; }

  private:
    QStringList &applied_;
};

// The load may stop only at the first line the file lacks, or at a position or colour line that
// is no number, and then with that line's own message; any other error, such as one of the code
// page converter's, would reach the user as a message load settings never gives.
bool isReaderError(const QString &error, const QStringList &lines) {
    if (error.isEmpty())
        return true;
    if (lines.size() < settingsLineCount && error == missingIndexMessage(int(lines.size())))
        return true;
    for (const int index : {SceneLeftLine, SceneTopLine, FrameColourLine})
        if (index < lines.size() && error == notAnIntegerMessage(lines[index]))
            return true;
    return false;
}

// The rules every input must keep: every error is one the reader gives, lines hold no break, and
// once the lines have been saved and read back, saving them again writes the very same bytes.
QString brokenRule(const QStringList &lines, const QString &error) {
    if (!isReaderError(error, lines))
        return u"an error load settings never gives: "_s + error;
    for (const QString &line : lines)
        if (line.contains(u'\r') || line.contains(u'\n'))
            return QStringLiteral("a line holds a line break");
    const QByteArray saved = encodeSettingsFile(lines);
    const QStringList reread = decodeSettingsFile(saved);
    if (reread.size() != lines.size())
        return QStringLiteral("saving and reading changed the number of lines");
    if (encodeSettingsFile(reread) != saved)
        return QStringLiteral("a second save wrote other bytes");
    return {};
}

} // namespace

QString missingIndexMessage(int index) {
    return u"リストのインデックスが範囲を超えています (%1)"_s.arg(index);
}

QString notAnIntegerMessage(const QString &line) {
    QString quoted = line;
    if (quoted.size() > 40) {
        quoted.truncate(40);
        if (quoted.back().isHighSurrogate())
            quoted.chop(1);
        quoted += u'…';
    }
    return u"''"_s + quoted + u"'' は整数ではありません"_s;
}

SettingsReaderOutcome probeSettingsReader(const QByteArray &bytes, QDate today) {
    SettingsReaderOutcome outcome;
    QStringList lines;
    try {
        lines = decodeSettingsFile(bytes);
        RecordingTarget target(outcome.applied);
        applySettingsLines(lines, today, target);
    } catch (const AppError &error) {
        outcome.error = error.message();
    }
    outcome.broken = brokenRule(lines, outcome.error);
    return outcome;
}
