#pragma once

#include <QProxyStyle>

// The notification time's boxes are 36 pixels wide. The usual drop-down button takes 19 of them
// and leaves the edit field room for one digit only, so that a typed "35" scrolls its first digit
// out of sight; this style draws the button 13 pixels wide and gives the field the room.
class NumberBoxStyle final : public QProxyStyle {
  public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
};
