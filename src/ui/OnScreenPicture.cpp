/*
 * Decodes its picture when shown and drops it when hidden, so only the resource name is kept in
 * between.
 */
#include "ui/OnScreenPicture.h"

#include "ui/EmbeddedPicture.h"

#include <QPixmap>

OnScreenPicture::OnScreenPicture(const QString &resource, QWidget *parent)
    : Guarded<QLabel>(parent), resource_(resource) {}

void OnScreenPicture::showEvent(QShowEvent *event) {
    // A repeated show without a hide keeps the pixels already decoded.
    if (pixmap().isNull()) {
        setPixmap(QPixmap::fromImage(decodeEmbeddedPicture(resource_)));
    }
    QLabel::showEvent(event);
}

void OnScreenPicture::hideEvent(QHideEvent *event) {
    clear();
    QLabel::hideEvent(event);
}
