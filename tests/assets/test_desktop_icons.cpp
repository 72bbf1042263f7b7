// The walker as the desktop's icon: every size drawn crisp, pixel for pixel from the scene's
// picture, never smoothed.

#include <QImage>
#include <QSet>
#include <QTest>

namespace {

// Checks the desktop icon PNGs by rebuilding each expected picture from the scene's walker and
// comparing whole images. The big sizes are compared with the walker enlarged by a whole factor,
// and 22 and 24 with the 16-pixel icon in a wider transparent border. That small icon has no
// source to be copied from, so it is tested on its own by its colours and coverage.
QImage argb(const QString &path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QImage desktopIcon(int size) {
    return argb(QStringLiteral(TEKUTEKU_SOURCE_DIR "/assets/icons/tekuteku-%1.png").arg(size));
}

const QImage &walker() {
    static const QImage picture = argb(TEKUTEKU_SOURCE_DIR "/assets/scene/walker_a_00.png");
    return picture;
}

// The art enlarged by copying each pixel into a factor x factor block, centred on a transparent
// square of the given size.
QImage blockScaledAndCentred(const QImage &art, int factor, int size) {
    QImage expected(size, size, QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    // Splits the spare width evenly: a 32-pixel walker at factor 1 in a 48 square gets 8 on each
    // side, and the 16-pixel icon in 22 gets 3. The same margin serves both directions, so the art
    // must be square.
    const int margin = (size - art.width() * factor) / 2;
    for (int y = 0; y < art.height() * factor; ++y) {
        for (int x = 0; x < art.width() * factor; ++x) {
            expected.setPixel(margin + x, margin + y, art.pixel(x / factor, y / factor));
        }
    }
    return expected;
}

} // namespace

class TestDesktopIcons : public QObject {
    Q_OBJECT

  private slots:
    void bigIconsAreTheWalkerBlockScaled_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("32") << 32 << 1;
        QTest::newRow("48, centred") << 48 << 1;
        QTest::newRow("64") << 64 << 2;
        QTest::newRow("128") << 128 << 4;
        QTest::newRow("256") << 256 << 8;
    }
    void bigIconsAreTheWalkerBlockScaled() {
        QFETCH(int, size);
        QFETCH(int, factor);
        QCOMPARE(desktopIcon(size), blockScaledAndCentred(walker(), factor, size));
    }

    void smallIconsAreTheSixteenPixelWalkerCentred_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("22") << 22;
        QTest::newRow("24") << 24;
    }
    void smallIconsAreTheSixteenPixelWalkerCentred() {
        QFETCH(int, size);
        QCOMPARE(desktopIcon(size), blockScaledAndCentred(desktopIcon(16), 1, size));
    }

    // Smoothing would show as half-transparent edges or as colours mixed from two neighbours.
    void sixteenPixelWalkerKeepsTheWalkersOwnColours() {
        const QImage icon = desktopIcon(16);
        QCOMPARE(icon.size(), QSize(16, 16));
        QSet<QRgb> walkerColours;
        for (int y = 0; y < walker().height(); ++y) {
            for (int x = 0; x < walker().width(); ++x) {
                walkerColours.insert(walker().pixel(x, y));
            }
        }
        int opaque = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                // Alpha is part of the value looked up, so a half-transparent shade of a walker
                // colour fails as well, unless the walker holds that very pixel.
                QVERIFY2(qAlpha(pixel) == 0 || walkerColours.contains(pixel),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                opaque += qAlpha(pixel) == 255 ? 1 : 0;
            }
        }
        // At least 129 of the 256 pixels must be opaque; without this an empty icon would pass the
        // colour check.
        QVERIFY2(opaque > 16 * 16 / 2, "the walker should fill most of the small icon");
    }
};

QTEST_GUILESS_MAIN(TestDesktopIcons)
#include "test_desktop_icons.moc"
