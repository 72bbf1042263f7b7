#include "Painters.h"

void paintPathPictures(const QDir &) {}
