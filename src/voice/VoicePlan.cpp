#include "voice/VoicePlan.h"

namespace {
constexpr int firstBirdHour = 7;
constexpr int lastBirdHour = 15;

bool isTenthMinute(const QString &minuteText) {
    return minuteText == QLatin1String("10") || minuteText == QLatin1String("20") ||
           minuteText == QLatin1String("30") || minuteText == QLatin1String("40") ||
           minuteText == QLatin1String("50");
}

QString amPmFile(int hour) {
    return hour < 12 ? QStringLiteral("AM.wav") : QStringLiteral("PM.wav");
}

// The recordings stop at "12時": the afternoon reuses the morning's hours.
QString hourFile(const QString &hourText, int hour) {
    const QString hourWord =
        hour > 12 ? QStringLiteral("%1").arg(hour - 12, 2, 10, QLatin1Char('0')) : hourText;
    return hourWord + QStringLiteral("時.wav");
}

QList<VoiceCue> announcementCues(const QString &hourText, int hour, const QString &minuteText,
                                 const QString &secondText) {
    if (secondText != QLatin1String("00")) {
        return {};
    }
    // The closing word gives way to whatever sound comes next, a bird call of the next tick or
    // the chirp of a save made while the words played.
    const VoiceCue closing{QStringLiteral("DESU.wav"), PlayMode::UntilNext};
    if (minuteText == QLatin1String("0")) {
        // At noon the opening stands in for the AM/PM word.
        if (hourText == QLatin1String("12")) {
            return {{QStringLiteral("op.wav"), PlayMode::Whole},
                    {hourFile(hourText, hour), PlayMode::Whole},
                    closing};
        }
        return {{QStringLiteral("op.wav"), PlayMode::Whole},
                {amPmFile(hour), PlayMode::Whole},
                {hourFile(hourText, hour), PlayMode::Whole},
                closing};
    }
    if (isTenthMinute(minuteText)) {
        return {{QStringLiteral("pp1.wav"), PlayMode::Whole},
                {amPmFile(hour), PlayMode::Whole},
                {hourFile(hourText, hour), PlayMode::Whole},
                {minuteText + QStringLiteral("分.wav"), PlayMode::Whole},
                closing};
    }
    return {};
}

QList<VoiceCue> birdCallCues(int hour, int draw) {
    if (hour < firstBirdHour || hour > lastBirdHour) {
        return {};
    }
    if (draw == 1) {
        return {{QStringLiteral("tori1.wav"), PlayMode::Whole}};
    }
    if (draw == 2) {
        return {{QStringLiteral("tori2.wav"), PlayMode::Whole}};
    }
    return {};
}
} // namespace

VoicePlan planVoice(const QString &hourText, int hour, const QString &minuteText,
                    const QString &secondText, int draw) {
    return {announcementCues(hourText, hour, minuteText, secondText), birdCallCues(hour, draw)};
}
