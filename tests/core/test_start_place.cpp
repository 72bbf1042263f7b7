// A clock saved where no screen is any more (a monitor unplugged, a smaller screen, a place edited
// by hand) comes up where the user can see it; one tucked partly off a screen stays tucked.
#include "core/scene/StartPlace.h"

#include <QTest>

namespace {

// A 1920 × 1080 screen with a 32-pixel panel at its foot.
const ScreenArea wide{{0, 0, 1920, 1080}, {0, 0, 1920, 1048}};
// A smaller one to the right of it, its top level with the wide one's.
const ScreenArea rightOfWide{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}};
const ScreenArea small{{0, 0, 800, 600}, {0, 0, 800, 600}};
const QSize scene{75, 89};

} // namespace

class TestStartPlace : public QObject {
    Q_OBJECT

  private slots:
    void startPlace_data() {
        QTest::addColumn<QList<ScreenArea>>("screens");
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QPoint>("shown");

        const QList<ScreenArea> one{wide};
        const QList<ScreenArea> two{wide, rightOfWide};
        QTest::newRow("wholly on the screen: kept") << one << QPoint(500, 500) << QPoint(500, 500);
        QTest::newRow("half over the right edge: kept")
            << one << QPoint(1920 - 38, 500) << QPoint(1920 - 38, 500);
        QTest::newRow("in the top left corner, partly above it: kept")
            << one << QPoint(-20, -10) << QPoint(-20, -10);
        QTest::newRow("mostly over the right edge: brought in")
            << one << QPoint(1900, 500) << QPoint(1845, 500);
        QTest::newRow("far to the right, as 5000 by hand")
            << one << QPoint(5000, 500) << QPoint(1845, 500);
        QTest::newRow("far up and left, as -100000 by hand")
            << one << QPoint(-100000, -100000) << QPoint(0, 0);
        QTest::newRow("below the screen: above the panel")
            << one << QPoint(300, 1070) << QPoint(300, 1048 - 89);
        QTest::newRow("saved on a wide screen, started on a small one")
            << QList<ScreenArea>{small} << QPoint(1500, 900) << QPoint(725, 511);
        QTest::newRow("half on each of two screens: kept")
            << two << QPoint(1882, 500) << QPoint(1882, 500);
        QTest::newRow("on the second screen: kept")
            << two << QPoint(2500, 300) << QPoint(2500, 300);
        QTest::newRow("below the shorter second screen: onto it")
            << two << QPoint(2500, 1050) << QPoint(2500, 1024 - 89);
        QTest::newRow("in the corner between the two: onto the nearer")
            << two << QPoint(1950, 1040) << QPoint(1950, 1024 - 89);
        QTest::newRow("unplugged second screen: onto the first")
            << one << QPoint(2500, 300) << QPoint(1845, 300);
        QTest::newRow("no screen at all: kept")
            << QList<ScreenArea>{} << QPoint(5000, 500) << QPoint(5000, 500);
        QTest::newRow("a screen smaller than the clock: its top left corner")
            << QList<ScreenArea>{{{0, 0, 60, 60}, {0, 0, 60, 60}}} << QPoint(400, 400)
            << QPoint(0, 0);
        // Half is measured on the whole screen: the panel may cover a clock the user put there.
        QTest::newRow("over the panel, most of it on the screen: kept")
            << one << QPoint(300, 1010) << QPoint(300, 1010);
        // Nearest by its middle, which lies nearer the wide screen's edge than the second
        // screen's foot; its top left corner lies nearer the second screen.
        QTest::newRow("below the corner between the two: onto the screen its middle is nearer")
            << two << QPoint(1930, 1030) << QPoint(1920 - 75, 1048 - 89);
        // Places written by hand at the ends of what set.DATA holds: the clock's far edge lies
        // beyond the int range.
        QTest::newRow("as far right as set.DATA goes")
            << one << QPoint(2147483647, 500) << QPoint(1845, 500);
        QTest::newRow("its width short of as far right as set.DATA goes")
            << one << QPoint(2147483600, 500) << QPoint(1845, 500);
        QTest::newRow("as far down as set.DATA goes")
            << one << QPoint(500, 2147483647) << QPoint(500, 1048 - 89);
        QTest::newRow("as far up and left as set.DATA goes")
            << one << QPoint(-2147483647 - 1, -2147483647 - 1) << QPoint(0, 0);
        QTest::newRow("far right and far down, two screens: onto the nearer")
            << two << QPoint(2147483647, 2147483647) << QPoint(3200 - 75, 1024 - 89);
        QTest::newRow("far left, below the second screen: onto the wide one")
            << two << QPoint(-2147483647 - 1, 1050) << QPoint(0, 1048 - 89);
    }

    void startPlace() {
        QFETCH(QList<ScreenArea>, screens);
        QFETCH(QPoint, saved);
        QFETCH(QPoint, shown);
        QCOMPARE(::startPlace(saved, scene, screens), shown);
    }
};

QTEST_GUILESS_MAIN(TestStartPlace)
#include "test_start_place.moc"
