/*
 * Shifts the border between a combo box's edit field and its arrow button, leaving other controls
 * and parts to the base style.
 */
#include "ui/notify/NumberBoxStyle.h"

#include <algorithm>

namespace {

constexpr int buttonWidth = 13;

} // namespace

QRect NumberBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                     SubControl part, const QWidget *widget) const {
    const QRect usual = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField)) {
        return usual;
    }
    const QRect usualButton =
        QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    // A usual button of 19 pixels gives 6, by which the arrow's left edge and the field's right
    // edge both move; one of 13 or less gives 0.
    const int spare = std::max(0, usualButton.width() - buttonWidth);
    if (part == SC_ComboBoxArrow) {
        return usual.adjusted(spare, 0, 0, 0);
    }
    return usual.adjusted(0, 0, spare, 0);
}
