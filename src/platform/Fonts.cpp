/*
 * Registers two font files with Qt and builds fonts by pixel size from a list of fallback
 * families.
 */
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

void loadTahoma() {
    for (const char *file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        // A file that cannot be loaded gives -1, ignored here because tahoma() names other
        // families to fall back on.
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

QFont tahoma(int pixelSize, bool bold, bool italic) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
