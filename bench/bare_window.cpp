// The yardstick for the clock's memory and start-up: the least a Qt Widgets program needs to show
// one line of Japanese text in a window of its own.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("てくてくどけい"));
    label.show();
    return app.exec();
}
