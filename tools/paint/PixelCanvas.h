#pragma once

#include <QImage>
#include <QRect>

// A crisp drawing surface over one rectangle of a picture. With wrapping rows, whatever is drawn
// past the bottom reappears at the top, so the drawing tiles vertically without a seam.
class PixelCanvas {
  public:
    enum class Rows { Clip, Wrap };

    PixelCanvas(QImage &image, QRect area, Rows rows = Rows::Clip);

    int width() const { return area.width(); }
    int height() const { return area.height(); }

    // Folds a row into the canvas when rows wrap; gives -1 for a row outside a clipping canvas.
    int row(int y) const;
    bool holds(int x, int y) const;

    void put(int x, int y, QRgb colour);
    QRgb at(int x, int y) const;
    void fill(QRgb colour);
    void horizontalLine(int x0, int x1, int y, QRgb colour);

  private:
    QImage &image;
    QRect area;
    Rows rows;
};
