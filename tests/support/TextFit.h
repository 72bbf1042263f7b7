#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>

// The texts of a window that are wider than the boxes they are drawn in, as
// "name: 'text' needs N px, has M": empty when every label, button, check box, radio button,
// readout and combo box of the window, shown or hidden, holds its text.
inline QStringList overflowingTexts(const QWidget &window) {
    QStringList overflows;
    const auto check = [&](const QWidget *widget, const QString &text, int needed, int room) {
        if (needed > room) {
            overflows << QStringLiteral("%1: '%2' needs %3 px, has %4")
                             .arg(widget->objectName(), text)
                             .arg(needed)
                             .arg(room);
        }
    };
    // From the pen position to the last inked pixel, and any ink left of the pen.
    const auto inkWidth = [](const QWidget *widget, const QString &text) {
        const QRect ink = widget->fontMetrics().tightBoundingRect(text);
        return ink.right() + 1 - std::min(0, ink.left());
    };
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->window() != &window) {
            continue; // a dialog of the window lays itself out
        }
        const QStyle *style = widget->style();
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (!label->text().isEmpty() && !label->wordWrap()) {
                check(label, label->text(), inkWidth(label, label->text()),
                      label->contentsRect().width());
            }
        } else if (const auto *box = qobject_cast<const QCheckBox *>(widget)) {
            check(box, box->text(),
                  style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                      inkWidth(box, box->text()),
                  box->width());
        } else if (const auto *radio = qobject_cast<const QRadioButton *>(widget)) {
            check(radio, radio->text(),
                  style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
                      style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio) +
                      inkWidth(radio, radio->text()),
                  radio->width());
        } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
            check(button, button->text(),
                  inkWidth(button, button->text()) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button),
                  button->width());
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            if (!edit->parentWidget() || !qobject_cast<QComboBox *>(edit->parentWidget())) {
                const QMargins margins = edit->textMargins();
                check(edit, edit->text(), inkWidth(edit, edit->text()),
                      edit->width() - margins.left() - margins.right());
            }
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i) {
                check(combo, combo->itemText(i), inkWidth(combo, combo->itemText(i)),
                      field.width());
            }
        }
    }
    return overflows;
}
