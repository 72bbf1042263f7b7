/*
 * Builds the program's fonts from ordered family lists: a character the first family lacks is
 * drawn from a later one. Sizes are in pixels, so the texts do not grow with the screen's DPI.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

void loadTahoma() {
    for (const char *file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        // A file that is not there merely makes this return -1, and the family lists then fall
        // back. Application fonts need the QGuiApplication to exist first.
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

namespace {

QFont font(const QStringList &families, int pixelSize, bool bold, bool italic) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

QFont tahoma(int pixelSize, bool bold, bool italic) {
    return font({QStringLiteral("Tahoma"), QStringLiteral("IPAPGothic"),
                 QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP")},
                pixelSize, bold, italic);
}

QFont japaneseGothic(int pixelSize, bool bold) {
    return font({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")}, pixelSize, bold,
                false);
}

QFont messageFont() {
    return font({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")}, 12, false,
                false);
}
