#include "app/SingleInstance.h"
#include "ui/ErrorBox.h"

#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <functional>

namespace {

QLabel *labelShowing(const QWidget &box, const QString &text) {
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

// Runs the look at the box that shows modally next, then closes it.
void whenTheBoxShows(const std::function<void(QWidget &)> &look) {
    QTimer::singleShot(0, [look] {
        QWidget *box = QApplication::activeModalWidget();
        if (box) {
            look(*box);
            box->close();
        }
    });
}

// The family of the font that draws the character at index of the label's text.
QString fontDrawing(const QLabel &label, int index) {
    QTextLayout layout(label.text(), label.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(index, 1);
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

} // namespace

// The two boxes the program shows without a window of its own behind them: the error box and the
// notice of a second start.
class TestMessageBoxes : public QObject {
    Q_OBJECT

  private slots:
    // The quotes around a file name look alike: one font draws both, the one beside a kana and
    // the one beside a letter.
    void errorBoxDrawsBothQuotesAlike() {
        const QString message = QStringLiteral(
            "ファイル \"/home/user/tekuteku/set.DATA\" を作成できません。 ディレクトリです");
        QStringList quoteFonts;
        whenTheBoxShows([&](QWidget &box) {
            const QLabel *label = labelShowing(box, errorBoxText(message));
            QVERIFY(label);
            for (qsizetype at = label->text().indexOf('"'); at >= 0;
                 at = label->text().indexOf('"', at + 1)) {
                quoteFonts << fontDrawing(*label, int(at));
            }
        });
        showErrorBox(message);
        QCOMPARE(quoteFonts.size(), 2);
        QVERIFY(!quoteFonts[0].isEmpty());
        QCOMPARE(quoteFonts[1], quoteFonts[0]);
    }

    // The notice's line sits with as much room on its right as on its left.
    void doubleStartNoticeHasEvenMargins() {
        QString caption;
        int buttons = 0;
        int left = -1;
        int right = -1;
        whenTheBoxShows([&](QWidget &box) {
            caption = box.windowTitle();
            buttons = int(box.findChildren<QPushButton *>().size());
            const QLabel *label = labelShowing(box, doubleStartText);
            QVERIFY(label);
            const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect line(label->mapTo(&box, QPoint(0, 0)), label->size());
            const QRgb background = shot.pixel(0, line.center().y());
            int first = shot.width();
            int last = -1;
            for (int y = line.top(); y <= line.bottom(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    if (shot.pixel(x, y) != background) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
                }
            }
            left = first;
            right = shot.width() - 1 - last;
        });
        showDoubleStartNotice(doubleStartCaption, doubleStartText);
        QCOMPARE(caption, doubleStartCaption);
        QCOMPARE(buttons, 1);
        QVERIFY2(left > 0 && right > 0 && qAbs(left - right) <= 2,
                 qPrintable(QStringLiteral("left %1, right %2").arg(left).arg(right)));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
