/*
 * Runs the painters in turn on one assets folder. An exception stops the run with status 1,
 * leaving later painters undone; a wrong argument count gives 2.
 */
#include "Painters.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>

// Usage: tekuteku-paint ASSETS_FOLDER
int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // painting needs no display
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tekuteku-paint ASSETS_FOLDER\n");
        return 2;
    }
    try {
        const QDir assets(QString::fromLocal8Bit(argv[1]));
        paintPathPictures(assets);
        paintSkyStrips(assets);
        // The usage pictures load scene files from disk, so scene painting precedes the settings
        // pictures.
        paintSceneIcons(assets);
        paintSettingsPictures(assets);
        paintGrassField(assets);
        paintDesktopIcons(assets);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tekuteku-paint: %s\n", error.what());
        return 1;
    }
    return 0;
}
