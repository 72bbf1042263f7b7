/*
 * Checks the arithmetic of a window's hops to the right and left, and the two ways a date is
 * written out. The slots ending in _data fill tables, and Qt Test runs the slot of the same name
 * once per row, so column names and types must match what QFETCH asks for.
 */
#include "core/scene/EdgeHop.h"
#include "core/scene/TimeTexts.h"

#include <QTest>

class TestWindowArithmetic : public QObject {
    Q_OBJECT

  private slots:
    void edgeHops_data() {
        QTest::addColumn<bool>("rightZone");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("after");
        // A 75-pixel window on a 1920-pixel primary screen.
        QTest::newRow("right hop") << true << 1000 << 1150;
        // A plain hop is 150 pixels, twice the window's width. Here 1800 + 150 = 1950 would pass
        // 1920, so the hop is turned round: 1800 - 150 = 1650.
        QTest::newRow("right hop past the screen comes back") << true << 1800 << 1650;
        QTest::newRow("right edge exactly") << true << 1920 << 1770;
        // Starting past the edge doubles the way back: 1930 - 300 = 1630, while 1920 itself still
        // gives 1920 - 150 = 1770.
        QTest::newRow("beyond the right edge") << true << 1930 << 1630;
        QTest::newRow("left hop") << false << 500 << 350;
        QTest::newRow("left hop off the screen stays") << false << 0 << -150;
        QTest::newRow("left hop past a screen width comes back") << false << -1900 << -1750;
        QTest::newRow("a screen width left exactly") << false << -1920 << -1770;
        QTest::newRow("beyond a screen width left") << false << -1930 << -1630;
    }
    void edgeHops() {
        QFETCH(bool, rightZone);
        QFETCH(int, left);
        QFETCH(int, after);
        QCOMPARE(rightZone ? leftAfterRightHop(left, 75, 1920) : leftAfterLeftHop(left, 75, 1920),
                 after);
    }

    void dateTexts_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("readout");
        QTest::newRow("single digits") << QDate(2024, 3, 7) << "2024年3月7日"
                                       << "2024/03/07";
        QTest::newRow("new year") << QDate(2025, 1, 1) << "2025年1月1日"
                                  << "2025/01/01";
        QTest::newRow("double digits") << QDate(2024, 12, 31) << "2024年12月31日"
                                       << "2024/12/31";
        // Pins the year to four digits in both texts, though the label leaves month and day
        // unpadded.
        QTest::newRow("early year") << QDate(999, 5, 3) << "0999年5月3日"
                                    << "0999/05/03";
    }
    void dateTexts() {
        QFETCH(QDate, date);
        QFETCH(QString, label);
        QFETCH(QString, readout);
        QCOMPARE(dateLabel(date), label);
        QCOMPARE(dateReadoutText(date), readout);
    }
};

QTEST_APPLESS_MAIN(TestWindowArithmetic)
#include "test_window_arithmetic.moc"
