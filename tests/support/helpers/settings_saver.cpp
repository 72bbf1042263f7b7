// Saves a settings file again and again, taking turns between two whole contents, until it is
// killed: the test of killed saves stops it at random moments of a save. The contents come in hex,
// as no code page may touch them on the way. Says "saving" once the first save is in place.
#include "core/AppError.h"
#include "core/settings/SettingsFile.h"

#include <QFile>
#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fputs("usage: settings_saver FILE HEX-CONTENTS HEX-OTHER-CONTENTS\n", stderr);
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    const QByteArray contents[] = {QByteArray::fromHex(argv[2]), QByteArray::fromHex(argv[3])};
    try {
        writeSettingsFile(path, contents[0]);
        std::fputs("saving\n", stdout);
        std::fflush(stdout);
        for (unsigned long save = 1;; ++save) {
            writeSettingsFile(path, contents[save % 2]);
        }
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
