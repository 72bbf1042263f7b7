#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QStyle;
class QWidget;

// A box for the notification's hour or minute: a drop-down list of the whole numbers 0 to last
// over an edit field that takes one or two digits of that range. Its list always opens on the
// number the field shows, and a key the field refuses leaves the selected text selected.
QComboBox *numberBox(QWidget *parent, const char *name, int last, QRect geometry,
                     const QString &text, QStyle *style);
