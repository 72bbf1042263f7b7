/*
 * Decodes all the scene's embedded PNGs in one pass and keeps them until the program ends. The
 * first call of instance() pays for the whole of loadAll(), and a missing picture surfaces there
 * as an AppError.
 */
#include "scene/ScenePictures.h"

#include "platform/AppError.h"

#include <QString>

namespace {

QImage load(const QString &name, QImage::Format format) {
    const QImage image(QStringLiteral(":/scene/%1.png").arg(name));
    if (image.isNull()) {
        throw AppError(QStringLiteral("picture %1 is missing").arg(name));
    }
    return image.convertToFormat(format);
}

// RGB32 carries no alpha, so these backgrounds are painted without blending; the figures that go
// over them come through masked().
QImage opaque(const QString &name) {
    return load(name, QImage::Format_RGB32);
}
QImage masked(const QString &name) {
    return load(name, QImage::Format_ARGB32_Premultiplied);
}

ScenePictures loadAll() {
    ScenePictures p;
    p.pathDay = opaque("path_day");
    p.pathEvening = opaque("path_evening");
    p.pathNight = opaque("path_night");
    p.skyDay = opaque("sky_day");
    p.skyEvening = opaque("sky_evening");
    p.skyNight = opaque("sky_night");
    for (int hour = 0; hour <= 12; ++hour) {
        // Padded to two digits to match the resource names: hour 7 loads walker_a_07 and
        // walker_b_07.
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
    // Should loadAll() throw, the static stays uninitialised and the next call loads everything
    // again.
    static const ScenePictures pictures = loadAll();
    return pictures;
}
