/*
 * Paints each scene icon and writes it under the name made from its subject and its frame, hour or
 * length. The walker is drawn for the hours 0 to 12 in two frames, which gives 26 icons, and 11
 * others follow. Nothing is kept between icons, so their order does not matter.
 */
#include "MaskedIconWriter.h"
#include "Painters.h"
#include "SceneIconArt.h"

namespace {

QString twoDigits(int hour) {
    // Pads to two places with a zero, so hour 7 gives "07" and the walker's file becomes
    // walker_a_07.png.
    return QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
}

} // namespace

void paintSceneIcons(const QDir &assets) {
    const auto write = [&assets](const QImage &icon, const QString &name) {
        writeMaskedIcon(icon, assets, QStringLiteral("scene/") + name + QStringLiteral(".png"));
    };
    // Both ends are included: hour 0 has its own pair of icons beside hour 12.
    for (int hour = 0; hour <= 12; ++hour) {
        write(paintWalker(hour, Frame::A), QStringLiteral("walker_a_") + twoDigits(hour));
        write(paintWalker(hour, Frame::B), QStringLiteral("walker_b_") + twoDigits(hour));
    }
    write(paintShadow(ShadowLength::Short), QStringLiteral("shadow_short"));
    write(paintShadow(ShadowLength::Medium), QStringLiteral("shadow_medium"));
    write(paintShadow(ShadowLength::Long), QStringLiteral("shadow_long"));
    write(paintSun(Frame::A), QStringLiteral("sun_a"));
    write(paintSun(Frame::B), QStringLiteral("sun_b"));
    write(paintMoon(Frame::A), QStringLiteral("moon_a"));
    write(paintMoon(Frame::B), QStringLiteral("moon_b"));
    write(paintAirplane(), QStringLiteral("airplane"));
    write(paintUfo(), QStringLiteral("ufo"));
    write(paintCrow(Frame::A), QStringLiteral("crow_a"));
    write(paintCrow(Frame::B), QStringLiteral("crow_b"));
}
