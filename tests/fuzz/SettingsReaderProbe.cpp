#include "SettingsReaderProbe.h"

#include "platform/AppError.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsLoad.h"

#include <optional>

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
        applied_ << u"CheckBox1="_qs + shown(checked);
    }
    void applyClockHidden(std::optional<bool> checked) override {
        applied_ << u"CheckBox2="_qs + shown(checked);
    }
    void applySeasonFixed(std::optional<bool> checked) override {
        applied_ << u"CheckBox3="_qs + shown(checked);
    }
    void applySeason(std::optional<int> season) override {
        applied_ << u"season="_qs + shown(season);
    }
    void applySceneLeft(int left) override { applied_ << u"left="_qs + QString::number(left); }
    void applySceneTop(int top) override { applied_ << u"top="_qs + QString::number(top); }
    void applyFrameColour(int colour) override {
        applied_ << u"colour="_qs + QString::number(colour);
    }
    void applyNotifyHour(const QString &hour) override { applied_ << u"tt1="_qs + hour; }
    void applyNotifyMinute(const QString &minute) override { applied_ << u"tt2="_qs + minute; }
    void applyDateLabel(const QString &label) override { applied_ << u"dd1="_qs + label; }
    void applyNotifyState(const QString &state) override { applied_ << u"arm1="_qs + state; }

  private:
    QStringList &applied_;
};

// The rules every input must keep: lines hold no break, and once the lines have been saved and
// read back, saving them again writes the very same bytes.
QString brokenRule(const QStringList &lines) {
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

SettingsReaderOutcome probeSettingsReader(const QByteArray &bytes, QDate today) {
    SettingsReaderOutcome outcome;
    const QStringList lines = decodeSettingsFile(bytes);
    try {
        RecordingTarget target(outcome.applied);
        applySettingsLines(lines, today, target);
    } catch (const AppError &error) {
        outcome.error = error.message();
    }
    outcome.broken = brokenRule(lines);
    return outcome;
}
