#include "Painters.h"

void paintSceneIcons(const QDir &) {}
