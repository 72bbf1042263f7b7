#pragma once

#include <QProxyStyle>

// The toolkit's style, but the check box or radio button that has the keyboard focus shows it
// with a dotted frame around its text, whether the focus came with a key or with a click. The
// style's own mark shows only once a key has moved the focus, and is too faint to see on the
// coloured panels of the settings window. A radio button's text sits a little nearer its circle,
// which leaves the frame room around a one-character text.
class FocusMarkStyle final : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
};
