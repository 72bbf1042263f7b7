#pragma once

#include <QDir>

// Each painter writes its pictures as PNG files into the given assets folder. They are
// deterministic: the same code always paints the same pixels, so the art is reviewable code.
void paintPathPictures(const QDir &assets);
void paintSkyStrips(const QDir &assets);
void paintSceneIcons(const QDir &assets);
void paintSettingsPictures(const QDir &assets);
void paintGrassField(const QDir &assets);
// The program's icon for the desktop's menus, in the sizes of the hicolor theme.
void paintDesktopIcons(const QDir &assets);
