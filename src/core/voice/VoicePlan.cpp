#include "core/voice/VoicePlan.h"

#include "core/voice/TenMinuteMark.h"

namespace {
constexpr int firstBirdHour = 7;
constexpr int lastBirdHour = 15;

QString amPmFile(int hour) {
    return hour < 12 ? QStringLiteral("AM.wav") : QStringLiteral("PM.wav");
}

// The recordings stop at "12時": the afternoon reuses the morning's hours.
QString hourFile(int hour) {
    return QStringLiteral("%1時.wav").arg(hour > 12 ? hour - 12 : hour, 2, 10, QLatin1Char('0'));
}

// The words for the ten-minute mark `time` falls in.
QList<VoiceCue> announcementCues(const QTime &time) {
    const int hour = time.hour();
    // The closing word gives way to whatever sound comes next, a bird call of the next tick or
    // the chirp of a save made while the words played.
    const VoiceCue closing{QStringLiteral("DESU.wav"), PlayMode::UntilNext};
    if (time.minute() == 0) {
        // At noon the opening stands in for the AM/PM word.
        if (hour == 12) {
            return {{QStringLiteral("op.wav"), PlayMode::Whole},
                    {hourFile(hour), PlayMode::Whole},
                    closing};
        }
        return {{QStringLiteral("op.wav"), PlayMode::Whole},
                {amPmFile(hour), PlayMode::Whole},
                {hourFile(hour), PlayMode::Whole},
                closing};
    }
    return {{QStringLiteral("pp1.wav"), PlayMode::Whole},
            {amPmFile(hour), PlayMode::Whole},
            {hourFile(hour), PlayMode::Whole},
            {QStringLiteral("%1分.wav").arg(time.minute()), PlayMode::Whole},
            closing};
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

VoicePlan planVoice(const QDateTime &previousReading, const QDateTime &reading, int draw) {
    const QTime time = reading.time();
    const bool announces = announcesTenMinuteMark(previousReading, reading);
    return {announces ? announcementCues(time) : QList<VoiceCue>{},
            birdCallCues(time.hour(), draw)};
}
