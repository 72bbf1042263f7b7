// The floor under the clock's running cost: the least a Qt program needs to show what the clock's
// scene window shows, without widgets. One raster window of the scene window's size with a backing
// store of its own; every 800 ms the walker takes its other frame on the day path, every second
// the readout shows the time. Each tick paints only its own rectangle and flushes only that one,
// so that what the X server gets is the visible change and nothing more.
#include "core/scene/SceneTypes.h"
#include "ui/Fonts.h"
#include "ui/scene/ScenePictures.h"

#include <QBackingStore>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

const QRect sceneArea(0, 0, 72, 72);
const QRect readoutArea(3, 71, 69, 15);
// The readout lies over the scene's bottom row, so a scene tick paints the rows above it: the
// three pixels of that row left of the readout never change, the walker keeps off them.
const QRect sceneChanging(0, 0, 72, 71);
const QPoint pathPlace(2, 20);
const QPoint walkerPlace(10, 15);

// The walker's picture for the hour on the clock's face: 12 stays 12, the others count from 0.
int walkerHour(int hour) {
    return hour == 12 ? 12 : hour % 12;
}

class FloorWindow : public QWindow {
  public:
    FloorWindow() : store_(this), path_(PhasePictures::decode(DayPhase::Day).path) {
        setSurfaceType(QSurface::RasterSurface);
        setFlags(Qt::Tool | Qt::FramelessWindowHint);
        resize(75, 89);
        store_.resize(size());
        readoutFont_ = tahoma(12);

        sceneTimer_.setInterval(800);
        QObject::connect(&sceneTimer_, &QTimer::timeout, this, [this] {
            walkerFrameB_ = !walkerFrameB_;
            repaint(sceneChanging, [this](QPainter &painter) { paintScene(painter); });
        });
        clockTimer_.setInterval(1000);
        QObject::connect(&clockTimer_, &QTimer::timeout, this, [this] {
            repaint(readoutArea, [this](QPainter &painter) { paintReadout(painter); });
        });
        sceneTimer_.start();
        clockTimer_.start();
    }

  protected:
    void exposeEvent(QExposeEvent *) override {
        if (isExposed()) {
            repaint(QRect(QPoint(0, 0), size()), [this](QPainter &painter) {
                painter.fillRect(QRect(QPoint(0, 0), size()), creamColour());
                paintScene(painter);
                paintReadout(painter);
            });
        }
    }

  private:
    static QColor creamColour() { return QColor(cream.red, cream.green, cream.blue); }

    void repaint(const QRect &area, const std::function<void(QPainter &)> &paint) {
        if (!isExposed()) {
            return;
        }
        store_.beginPaint(area);
        {
            QPainter painter(store_.paintDevice());
            painter.setClipRect(area);
            paint(painter);
        }
        store_.endPaint();
        store_.flush(area);
    }

    void paintScene(QPainter &painter) const {
        painter.save();
        painter.setClipRect(sceneArea, Qt::IntersectClip);
        painter.fillRect(sceneArea, creamColour());
        painter.drawImage(pathPlace, path_);
        const ScenePictures &pictures = ScenePictures::instance();
        const auto &frames = walkerFrameB_ ? pictures.walkerB : pictures.walkerA;
        painter.drawImage(walkerPlace, frames[walkerHour(QTime::currentTime().hour())]);
        painter.restore();
    }

    void paintReadout(QPainter &painter) const {
        painter.fillRect(readoutArea, QColor(0, 0, 128));
        painter.setPen(QColor(192, 192, 192));
        painter.setFont(readoutFont_);
        painter.drawText(readoutArea, Qt::AlignCenter,
                         QTime::currentTime().toString(QStringLiteral("h:mm:ss")));
    }

    QBackingStore store_;
    QImage path_;
    QFont readoutFont_;
    QTimer sceneTimer_;
    QTimer clockTimer_;
    bool walkerFrameB_ = false;
};

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    loadTahoma();
    FloorWindow window;
    window.show();
    return app.exec();
}
