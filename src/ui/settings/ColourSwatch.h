#pragma once

#include "ui/GuardedWidget.h"

#include <QFrame>
#include <functional>

// The frame-colour swatch: a plain panel that shows a colour value and reacts to a click.
class ColourSwatch final : public Guarded<QFrame> {
    Q_OBJECT

  public:
    explicit ColourSwatch(QWidget *parent);

    // The stored colour value: red in the lowest byte, then green, then blue. It is kept as it
    // was set, so that a value from the settings file is written back unchanged.
    int colourValue() const { return colourValue_; }
    void setColourValue(int value);
    QColor colour() const;

    std::function<void()> onClick;

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    int colourValue_ = 0;
};
