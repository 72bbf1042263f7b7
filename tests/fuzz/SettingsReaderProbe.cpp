#include "SettingsReaderProbe.h"

#include "platform/AppError.h"
#include "settings/SettingsCodec.h"

#include <optional>

namespace {

QString shown(const std::optional<bool> &checked) {
    return checked ? (*checked ? QStringLiteral("1") : QStringLiteral("0"))
                   : QStringLiteral("unchanged");
}

QString shown(const std::optional<int> &season) {
    return season ? QString::number(*season) : QStringLiteral("unchanged");
}

void applyLines(const QStringList &lines, QDate today, QStringList &applied) {
    const auto line = [&](int index) { return settingsLine(lines, index); };
    applied << u"CheckBox1="_qs + shown(checkStateFromLine(line(VoiceAllowedLine)));
    applied << u"CheckBox2="_qs + shown(checkStateFromLine(line(ClockHiddenLine)));
    applied << u"CheckBox3="_qs + shown(checkStateFromLine(line(SeasonFixedLine)));
    applied << u"season="_qs + shown(seasonFromLine(line(SeasonLine)));
    line(SeasonIfFixedLine);
    applied << u"line4=taken"_qs;
    applied << u"left="_qs + QString::number(integerFromLine(line(SceneLeftLine)));
    applied << u"top="_qs + QString::number(integerFromLine(line(SceneTopLine)));
    applied << u"colour="_qs + QString::number(integerFromLine(line(FrameColourLine)));
    line(ReservedLine);
    applied << u"line8=taken"_qs;
    applied << u"tt1="_qs + notifyHourFromLine(line(NotifyHourLine));
    applied << u"tt2="_qs + notifyMinuteFromLine(line(NotifyMinuteLine));
    applied << u"dd1="_qs + dateLabelFromLine(line(DateLabelLine), today);
    applied << u"arm1="_qs + notifyStateFromLine(line(NotifyStateLine));
}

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
        applyLines(lines, today, outcome.applied);
    } catch (const AppError &error) {
        outcome.error = error.message();
    }
    outcome.broken = brokenRule(lines);
    return outcome;
}
