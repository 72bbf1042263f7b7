// The yardstick for the clock's memory and start-up: the least a Qt Widgets program needs to show
// one line of Japanese text in a window of its own. With --tick the label shows the time and is
// set again every second: the least a Qt Widgets clock readout costs, beside xclock's.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("てくてくどけい"));
    QTimer tick;
    if (app.arguments().contains(QStringLiteral("--tick"))) {
        QObject::connect(&tick, &QTimer::timeout, &label,
                         [&label] { label.setText(QTime::currentTime().toString()); });
        tick.start(1000);
    }
    label.show();
    return app.exec();
}
