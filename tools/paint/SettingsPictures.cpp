#include "Painters.h"

void paintSettingsPictures(const QDir &) {}
