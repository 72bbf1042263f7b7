#include "Painters.h"

void paintSkyStrips(const QDir &) {}
