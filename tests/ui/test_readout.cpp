/*
 * Compares the pixels Readout paints with two references: a real QLineEdit, and text drawn
 * directly with QPainter. The line edit covers chosen texts and colours, and the cheaper direct
 * drawing makes it practical to go through a whole day. A last test checks the rectangles that the
 * setters return for repainting. The font has to be loaded before either side draws.
 */
#include "core/scene/TimeTexts.h"
#include "support/FirstDifference.h"
#include "ui/Fonts.h"
#include "ui/WidgetLook.h"
#include "ui/scene/Readout.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {

// Starts at the origin, so a readout painted into an image of this size lines up with the line
// edit's own picture.
const QRect box(0, 0, 69, 15);

// The readout as the line edit it replaces drew it: frameless, read-only, centred, Tahoma 12.
QImage asLineEdit(const QString &text, const QColor &background, const QColor &textColour) {
    QLineEdit edit;
    edit.setFrame(false);
    edit.setAlignment(Qt::AlignCenter);
    edit.setReadOnly(true);
    edit.setTextMargins(0, 0, 0, 0);
    edit.setFont(tahoma(12));
    setPaletteColour(&edit, QPalette::Base, background);
    setPaletteColour(&edit, QPalette::Text, textColour);
    edit.setGeometry(box);
    edit.setText(text);
    // The edit is never shown; grab() renders it off screen at the geometry set above.
    return edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Works only for a readout whose box lies at the origin, since the image has the size of that box
// and no offset is applied.
QImage painted(Readout &readout) {
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta); // shows any pixel the readout leaves unpainted
    QPainter painter(&image);
    readout.paint(painter);
    return image;
}

} // namespace

class TestReadout : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs this once, ahead of the other tests.
    void initTestCase() { loadTahoma(); }

    // The painted line looks as the line edit did, pixel for pixel, in every colour it takes.
    void looksAsTheLineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("textColour");
        const QColor navy(0, 0, 128), silver(192, 192, 192);
        QTest::newRow("short hour") << "9:5:07" << navy << silver;
        QTest::newRow("widest time") << "23:59:59" << navy << silver;
        QTest::newRow("midnight") << "0:0:00" << navy << silver;
        QTest::newRow("day colours") << "12:34:56" << QColor(Qt::white) << QColor(0, 0, 255);
        QTest::newRow("evening colours")
            << "17:48:21" << QColor(248, 201, 122) << QColor(128, 0, 0);
        QTest::newRow("night colours") << "22:10:09" << QColor(18, 75, 1) << silver;
        QTest::newRow("another separator") << "9.5.07" << navy << silver;
        QTest::newRow("the date") << "2025/01/01" << QColor(Qt::white) << QColor(0, 0, 255);
        // With no text the whole box must still be filled, or the magenta would show.
        QTest::newRow("empty") << "" << navy << silver;
        // setText() leaves the edit's cursor at the end, and the edit scrolls to keep it in view.
        QTest::newRow("wider than the line: its end shows")
            << "2025/01/01 12:34:56" << QColor(Qt::white) << QColor(0, 0, 255);
    }
    void looksAsTheLineEdit() {
        QFETCH(QString, text);
        QFETCH(QColor, background);
        QFETCH(QColor, textColour);
        Readout readout("readout", box, background, textColour);
        readout.setText(text);
        const QByteArray problem =
            firstDifference(painted(readout), asLineEdit(text, background, textColour));
        QVERIFY2(problem.isEmpty(), problem.constData());
    }

    // Every time of the day, drawn from the glyph pictures, is the text engine's own drawing of
    // the whole line; also after the colours changed and the pictures were made again.
    void everySecondOfTheDayIsTheTextEnginesDrawing() {
        Readout readout("readout", box, QColor(0, 0, 128), QColor(192, 192, 192));
        QImage expected(box.size(), QImage::Format_RGB32);
        const QColor colours[][2] = {{QColor(0, 0, 128), QColor(192, 192, 192)},
                                     {QColor(248, 201, 122), QColor(128, 0, 0)}};
        for (int second = 0; second < 24 * 60 * 60; ++second) {
            // Integer division picks the first pair up to 11:59:59 (43199 / 43200 = 0) and the
            // second from 12:00:00 on, so the colours really change once, halfway through. That
            // second is also a full hour, so the first picture after the change is checked against
            // the line edit.
            const QColor *pair = colours[second / (12 * 60 * 60)];
            readout.setColours(pair[0], pair[1]);
            const QString text = clockText(QTime(0, 0).addSecs(second), QStringLiteral(":"));
            readout.setText(text);
            if (second % 3600 == 0) { // the line edit itself, once an hour
                const QByteArray problem =
                    firstDifference(painted(readout), asLineEdit(text, pair[0], pair[1]));
                QVERIFY2(problem.isEmpty(), qPrintable(text + ": " + problem));
                continue;
            }
            // The image is reused, so the fill also wipes the previous second's text.
            expected.fill(pair[0]);
            {
                // The inner scope ends the painter before the image is compared.
                QPainter painter(&expected);
                painter.setFont(tahoma(12));
                painter.setPen(pair[1]);
                const QFontMetrics metrics(tahoma(12));
                // 65 is the box width of 69 less 2 pixels at either side. If the advance rounds to
                // 41, the text counts as 42 wide and starts at 2 + 23 / 2 = 13, the half pixel
                // being dropped.
                const int left =
                    2 + (65 - (qRound(QFontMetricsF(tahoma(12)).horizontalAdvance(text)) + 1)) / 2;
                // drawText() takes the baseline, hence the ascent. The + 1 puts an odd spare pixel
                // above the text: a height of 12 leaves 3, and the line starts at 4 / 2 = 2.
                painter.drawText(QPointF(left, (15 - metrics.height() + 1) / 2 + metrics.ascent()),
                                 text);
            }
            const QByteArray problem = firstDifference(painted(readout), expected);
            QVERIFY2(problem.isEmpty(), qPrintable(text + ": " + problem));
        }
    }

    // What each change asks to paint again: the box where the change shows, nothing otherwise.
    void changesAskForTheirBox() {
        // The calls below build on one another: each expected rectangle depends on the place, text
        // and visibility left by those before it.
        Readout readout("readout", {3, 71, 69, 15}, Qt::white, Qt::blue);
        QCOMPARE(readout.setText(QStringLiteral("9:5:07")), QRect(3, 71, 69, 15));
        QCOMPARE(readout.setText(QStringLiteral("9:5:07")), QRect());
        QCOMPARE(readout.setColours(Qt::white, Qt::blue), QRect());
        // Old and new place together: from -200 to the old right edge at 3 + 69 = 72 makes a width
        // of 272.
        QCOMPARE(readout.moveTo(-200), QRect(-200, 71, 272, 15));
        QCOMPARE(readout.setVisible(false), QRect(-200, 71, 69, 15));
        QCOMPARE(readout.setText(QStringLiteral("9:5:08")), QRect()); // hidden: nothing shows
        QCOMPARE(readout.moveTo(3), QRect());
        // The move made while hidden was kept, though it asked for no painting: the box comes back
        // at 3, not at -200.
        QCOMPARE(readout.setVisible(true), QRect(3, 71, 69, 15));
    }
};

QTEST_MAIN(TestReadout)
#include "test_readout.moc"
