/*
 * Turns picture names into embedded PNG resources and decodes them into the format each kind
 * needs. The small sprites are loaded together on first use and stay for the life of the program.
 * The large path and sky pair is decoded afresh at each request, so its caller owns the copy and
 * decides how long to hold it.
 */
#include "ui/scene/ScenePictures.h"

#include "ui/EmbeddedPicture.h"

#include <QString>

namespace {

QString resourceOf(const QString &name) {
    return QStringLiteral(":/scene/%1.png").arg(name);
}

QImage load(const QString &name, QImage::Format format) {
    return decodeEmbeddedPicture(resourceOf(name)).convertToFormat(format);
}

QImage opaque(const QString &name) {
    return load(name, QImage::Format_RGB32);
}
QImage masked(const QString &name) {
    return load(name, QImage::Format_ARGB32_Premultiplied);
}

ScenePictures loadAll() {
    ScenePictures p;
    for (int hour = 0; hour <= 12; ++hour) {
        // Pads the hour to two digits, as the resource names need: hour 3 gives "03" and so
        // "walker_a_03".
        const QString number = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
        p.walkerA[hour] = masked("walker_a_" + number);
        p.walkerB[hour] = masked("walker_b_" + number);
    }
    p.shadowShort = masked("shadow_short");
    p.shadowMedium = masked("shadow_medium");
    p.shadowLong = masked("shadow_long");
    p.sunA = masked("sun_a");
    p.sunB = masked("sun_b");
    p.moonA = masked("moon_a");
    p.moonB = masked("moon_b");
    p.airplane = masked("airplane");
    p.ufo = masked("ufo");
    p.crowA = masked("crow_a");
    p.crowB = masked("crow_b");
    return p;
}

} // namespace

const ScenePictures &ScenePictures::instance() {
    static const ScenePictures pictures = loadAll();
    return pictures;
}

PhasePictures PhasePictures::decode(DayPhase phase) {
    // Indexed by the numeric value of the phase, so the order here must follow that of DayPhase.
    static constexpr std::array<const char *, 3> names = {"day", "evening", "night"};
    const QString name = QString::fromLatin1(names[static_cast<std::size_t>(phase)]);
    return PhasePictures{opaque("path_" + name), opaque("sky_" + name)};
}

QSize PhasePictures::pathSize() {
    return embeddedPictureSize(resourceOf(QStringLiteral("path_day")));
}

QSize PhasePictures::skySize() {
    return embeddedPictureSize(resourceOf(QStringLiteral("sky_day")));
}
