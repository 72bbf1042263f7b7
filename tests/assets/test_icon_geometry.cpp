// Holds the committed scene icons to the geometry the scene window relies on: where the walker's
// feet meet the ruler, where the cap number sits, which rows the sky sprites may use, and
// that each animation pair changes only what is meant to change.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

using PixelTest = std::function<bool(QRgb)>;

// Loads the scene's PNGs and tests their pixels directly. Small colour predicates pick out the
// pixels that matter, pixelsWhere gathers their positions, and boundsOf, largestShape and runCount
// turn those positions into a rectangle, a connected body or a number of separate strokes that a
// test can compare with fixed rows and columns. Each test loads its pictures afresh and shares no
// state with the others, so they can run in any order. Slots ending in _data supply the rows for
// the test of the same name.
constexpr QRgb capNumberYellow = qRgb(255, 255, 0);
constexpr QRgb shadowGrey = qRgb(102, 102, 102);
constexpr QRgb sunRed = qRgb(255, 0, 0);
constexpr QRgb moonYellow = qRgb(255, 255, 0);

const QStringList allIconNames{
    "walker_a_00", "walker_a_01", "walker_a_02",  "walker_a_03",   "walker_a_04", "walker_a_05",
    "walker_a_06", "walker_a_07", "walker_a_08",  "walker_a_09",   "walker_a_10", "walker_a_11",
    "walker_a_12", "walker_b_00", "walker_b_01",  "walker_b_02",   "walker_b_03", "walker_b_04",
    "walker_b_05", "walker_b_06", "walker_b_07",  "walker_b_08",   "walker_b_09", "walker_b_10",
    "walker_b_11", "walker_b_12", "shadow_short", "shadow_medium", "shadow_long", "sun_a",
    "sun_b",       "moon_a",      "moon_b",       "airplane",      "ufo",         "crow_a",
    "crow_b",
};

// A missing or unreadable file gives a null image instead of an error here; everyIconIsA32x32Mask
// is what reports it by name. Converting to one format lets pictures be compared by pixel value
// however their PNGs are stored.
QImage loadIcon(const QString &name) {
    const QImage icon(QStringLiteral(TEKUTEKU_SOURCE_DIR "/assets/scene/") + name +
                      QStringLiteral(".png"));
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QString walkerName(QChar frame, int hour) {
    // Pads the hour to two digits, so frame a at hour 3 gives walker_a_03, matching the file
    // names.
    return QStringLiteral("walker_%1_%2").arg(frame).arg(hour, 2, 10, QLatin1Char('0'));
}

bool isOpaque(QRgb pixel) {
    return qAlpha(pixel) == 255;
}

// Exact match, for colours that must be one fixed value. The looks... tests below accept a range
// of shades instead.
PixelTest isColour(QRgb colour) {
    return [colour](QRgb pixel) {
        return isOpaque(pixel) && qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == colour;
    };
}

bool looksRed(QRgb p) {
    return isOpaque(p) && qRed(p) >= 192 && qGreen(p) <= 96 && qBlue(p) <= 96;
}
bool looksBlue(QRgb p) {
    return isOpaque(p) && qBlue(p) >= 160 && qRed(p) <= 96;
}
// The green limits keep red and yellow apart: red allows at most 96 and yellow needs at least 160,
// so no pixel counts as both. The blue limit separates yellow from white in the same way.
bool looksYellow(QRgb p) {
    return isOpaque(p) && qRed(p) >= 192 && qGreen(p) >= 160 && qBlue(p) <= 96;
}
bool looksWhite(QRgb p) {
    return isOpaque(p) && qRed(p) >= 240 && qGreen(p) >= 240 && qBlue(p) >= 240;
}
bool looksBlack(QRgb p) {
    return isOpaque(p) && std::max({qRed(p), qGreen(p), qBlue(p)}) <= 64;
}

QList<QPoint> pixelsWhere(const QImage &icon, const PixelTest &test) {
    QList<QPoint> found;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (test(icon.pixel(x, y))) {
                found.append(QPoint(x, y));
            }
        }
    }
    return found;
}

QRect boundsOf(const QList<QPoint> &pixels) {
    // Starts as a null rectangle, which unites with the first pixel to give just that pixel. An
    // empty list therefore returns an invalid rectangle, and callers can use isValid() to learn
    // that nothing was found.
    QRect bounds;
    for (const QPoint &pixel : pixels) {
        bounds |= QRect(pixel, QSize(1, 1));
    }
    return bounds;
}

QRect opaqueBounds(const QImage &icon) {
    return boundsOf(pixelsWhere(icon, isOpaque));
}

// The rows in which two pictures differ, as a set of row numbers.
QSet<int> differingRows(const QImage &a, const QImage &b) {
    // Walks a's size and reads b at the same coordinates, so both pictures must be equally large.
    QSet<int> rows;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                rows.insert(y);
            }
        }
    }
    return rows;
}

// The 4-connected shape that holds the most pixels passing the test.
QSet<QPoint> largestShape(const QImage &icon, const PixelTest &test) {
    // Shared by all the fills below, so a pixel belongs to one shape only and a start inside an
    // earlier shape is skipped.
    QSet<QPoint> seen;
    QSet<QPoint> largest;
    for (const QPoint &start : pixelsWhere(icon, test)) {
        if (seen.contains(start)) {
            continue;
        }
        QSet<QPoint> shape{start};
        QList<QPoint> open{start};
        // Pixels are marked when they are queued, not when they are taken out, so none is queued
        // twice by two neighbours.
        seen.insert(start);
        while (!open.isEmpty()) {
            const QPoint at = open.takeLast();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint next = at + step;
                // The bounds check has to come first, because icon.pixel() may only be asked for
                // positions inside the picture.
                if (icon.rect().contains(next) && !seen.contains(next) && test(icon.pixel(next))) {
                    seen.insert(next);
                    shape.insert(next);
                    open.append(next);
                }
            }
        }
        // Strictly larger, so of two equal shapes the one met first, reading row by row from the
        // top, is kept.
        if (shape.size() > largest.size()) {
            largest = shape;
        }
    }
    return largest;
}

// Runs of neighbouring columns (or rows) that hold at least one of the given pixels.
int runCount(QList<int> positions) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    int runs = 0;
    for (int i = 0; i < positions.size(); ++i) {
        if (i == 0 || positions[i] != positions[i - 1] + 1) {
            ++runs;
        }
    }
    return runs;
}

} // namespace

class IconGeometryTest : public QObject {
    Q_OBJECT

  private slots:
    void everyIconIsA32x32Mask_data();
    void everyIconIsA32x32Mask();
    void capNumberSitsOnTheCap_data();
    void capNumberSitsOnTheCap();
    void walkingFramesDifferOnlyInTheLegs_data();
    void walkingFramesDifferOnlyInTheLegs();
    void hoursDifferOnlyInTheCapRows_data();
    void hoursDifferOnlyInTheCapRows();
    void feetStandOnTheRulerRow_data();
    void feetStandOnTheRulerRow();
    void shadowHangsFromTheFeet_data();
    void shadowHangsFromTheFeet();
    void sunAndMoonTwinkleAroundAFixedBody_data();
    void sunAndMoonTwinkleAroundAFixedBody();
    void flyersKeepToTheirRows_data();
    void flyersKeepToTheirRows();
    void airplaneFliesLeftAheadOfItsContrail();
    void ufoTrailsThreeSpeedLines();
    void crowFacesLeft_data();
    void crowFacesLeft();
};

void IconGeometryTest::everyIconIsA32x32Mask_data() {
    QTest::addColumn<QString>("name");
    for (const QString &name : allIconNames) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void IconGeometryTest::everyIconIsA32x32Mask() {
    QFETCH(QString, name);
    const QImage icon = loadIcon(name);
    QVERIFY2(!icon.isNull(), "missing or unreadable PNG");
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255,
                     qPrintable(QStringLiteral("partial alpha at %1,%2").arg(x).arg(y)));
            // Fully transparent pixels are left out of the palette count, so an empty picture ends
            // with no colours and is caught below.
            if (alpha == 255) {
                colours.insert(icon.pixel(x, y));
            }
        }
    }
    QVERIFY2(!colours.isEmpty(), "nothing drawn");
    QVERIFY(colours.size() <= 256);
}

void IconGeometryTest::capNumberSitsOnTheCap_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("digits");
    for (const QChar frame : {u'a', u'b'}) {
        for (int hour = 0; hour <= 12; ++hour) {
            const QString name = walkerName(frame, hour);
            // Hours 10 to 12 need two digits on the cap, and hour 0 is drawn with one.
            QTest::newRow(qPrintable(name)) << name << (hour >= 10 ? 2 : 1);
        }
    }
}

void IconGeometryTest::capNumberSitsOnTheCap() {
    QFETCH(QString, name);
    QFETCH(int, digits);
    const QImage walker = loadIcon(name);
    const QList<QPoint> number = pixelsWhere(walker, isColour(capNumberYellow));
    QVERIFY2(!number.isEmpty(), "no yellow number on the cap");
    const QRect bounds = boundsOf(number);
    QVERIFY2(bounds.top() >= 2 && bounds.bottom() <= 7, "the number leaves the cap rows 2..7");

    // Yellow on blue: every pixel touching the number is either number or cap.
    const QSet<QPoint> numberPixels(number.begin(), number.end());
    for (const QPoint &pixel : number) {
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = pixel + step;
            if (!numberPixels.contains(next)) {
                // valid() guards the pixel read: a number touching the picture's edge fails here
                // instead of reading outside it.
                QVERIFY2(walker.valid(next) && looksBlue(walker.pixel(next)),
                         qPrintable(QStringLiteral("the number touches a non-cap pixel at %1,%2")
                                        .arg(next.x())
                                        .arg(next.y())));
            }
        }
    }

    QList<int> columns;
    for (const QPoint &pixel : number) {
        columns.append(pixel.x());
    }
    // Counting runs of columns works only while each digit is unbroken from left to right and at
    // least one empty column parts the two. Hour 12 must give two runs; digits that touch would
    // merge into one.
    QCOMPARE(runCount(columns), digits);
}

void IconGeometryTest::walkingFramesDifferOnlyInTheLegs_data() {
    QTest::addColumn<int>("hour");
    for (int hour = 0; hour <= 12; ++hour) {
        QTest::newRow(qPrintable(QStringLiteral("hour %1").arg(hour))) << hour;
    }
}

void IconGeometryTest::walkingFramesDifferOnlyInTheLegs() {
    QFETCH(int, hour);
    const QSet<int> rows =
        differingRows(loadIcon(walkerName(u'a', hour)), loadIcon(walkerName(u'b', hour)));
    QVERIFY2(!rows.isEmpty(), "frames A and B are the same picture");
    // The check above returns on an empty set, so min_element has something to point at. Rows 25
    // to 31 may change between the frames; everything higher, cap and number included, must stay
    // the same.
    QVERIFY2(*std::min_element(rows.begin(), rows.end()) >= 25,
             "frames A and B differ above row 25");
}

void IconGeometryTest::hoursDifferOnlyInTheCapRows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QChar>("frame");
    QTest::addColumn<int>("hour");
    for (const QChar frame : {u'a', u'b'}) {
        for (int hour = 0; hour <= 12; ++hour) {
            const QString name = walkerName(frame, hour);
            QTest::newRow(qPrintable(name)) << name << frame << hour;
        }
    }
}

void IconGeometryTest::hoursDifferOnlyInTheCapRows() {
    QFETCH(QString, name);
    QFETCH(QChar, frame);
    QFETCH(int, hour);
    const QImage walker = loadIcon(name);
    for (int other = 0; other <= 12; ++other) {
        if (other == hour) {
            continue;
        }
        // Compares within one frame only, so the moving legs don't count as a difference between
        // hours.
        const QSet<int> rows = differingRows(walker, loadIcon(walkerName(frame, other)));
        const QByteArray against = QByteArray::number(other);
        QVERIFY2(!rows.isEmpty(), "looks the same as hour " + against);
        for (const int row : rows) {
            QVERIFY2(row >= 2 && row <= 7, "differs from hour " + against + " outside the cap");
        }
    }
}

void IconGeometryTest::feetStandOnTheRulerRow_data() {
    // Borrows the same list of 26 walkers; the digits column is simply not fetched.
    capNumberSitsOnTheCap_data();
}

void IconGeometryTest::feetStandOnTheRulerRow() {
    QFETCH(QString, name);
    const QImage walker = loadIcon(name);
    const QImage feet = walker.copy(0, 24, 32, 8);
    // The copy numbers its rows from 0, so the result is moved down by 24 to speak in icon rows
    // again: row 7 of the copy is row 31 of the icon.
    const QRect bounds = opaqueBounds(feet).translated(0, 24);
    QVERIFY2(bounds.left() >= 7 && bounds.right() <= 26, "the feet leave columns 7..26");
    // The minute's ruler tick lies under icon row 31, and the shadow starts there too.
    QCOMPARE(bounds.bottom(), 31);
    QVERIFY2(!pixelsWhere(walker.copy(0, 25, 32, 7), looksRed).isEmpty(), "no red shoes");
}

void IconGeometryTest::shadowHangsFromTheFeet_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lastRow");
    QTest::newRow("short") << "shadow_short" << 3;
    QTest::newRow("medium") << "shadow_medium" << 11;
    QTest::newRow("long") << "shadow_long" << 31;
}

void IconGeometryTest::shadowHangsFromTheFeet() {
    QFETCH(QString, name);
    QFETCH(int, lastRow);
    const QImage shadow = loadIcon(name);
    const QList<QPoint> opaque = pixelsWhere(shadow, isOpaque);
    // Every pixel of the exact grey is also opaque, so equal counts mean that nothing opaque has
    // another colour.
    QCOMPARE(pixelsWhere(shadow, isColour(shadowGrey)).size(), opaque.size());
    const QRect bounds = boundsOf(opaque);
    QVERIFY2(bounds.left() >= 7 && bounds.right() <= 26, "the shadow leaves columns 7..26");
    // Row 0 stays empty at every length; only the last row grows from short to long.
    QCOMPARE(bounds.top(), 1);
    QCOMPARE(bounds.bottom(), lastRow);
    // The largest connected shape holding every opaque pixel means the shadow is in one piece,
    // with no stray dots. Pixels that meet only at a corner count as separate.
    QCOMPARE(largestShape(shadow, isOpaque).size(), opaque.size());
}

void IconGeometryTest::sunAndMoonTwinkleAroundAFixedBody_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<bool>("round");
    QTest::newRow("sun") << "sun" << sunRed << true;
    QTest::newRow("moon") << "moon" << moonYellow << false;
}

void IconGeometryTest::sunAndMoonTwinkleAroundAFixedBody() {
    QFETCH(QString, body);
    QFETCH(QRgb, colour);
    QFETCH(bool, round);
    const QImage frameA = loadIcon(body + "_a");
    const QImage frameB = loadIcon(body + "_b");
    for (const QImage &frame : {frameA, frameB}) {
        const QRect bounds = opaqueBounds(frame);
        // Both corners are inclusive, which leaves 18 columns by 17 rows.
        QVERIFY2(QRect(QPoint(7, 7), QPoint(24, 23)).contains(bounds),
                 "drawn outside columns 7..24, rows 7..23");
    }
    QVERIFY2(frameA != frameB, "the two frames are the same picture");

    const QSet<QPoint> shape = largestShape(frameA, isColour(colour));
    // Compares sets of positions, so the body may neither move nor change by a pixel between the
    // frames. Only what isn't joined to it in the same colour is free to twinkle.
    QCOMPARE(largestShape(frameB, isColour(colour)), shape);
    QVERIFY2(shape.size() >= 40, "the body is too small to read");

    QRect bounds;
    for (const QPoint &pixel : shape) {
        bounds |= QRect(pixel, QSize(1, 1));
    }
    // Share of the bounding box that the body covers. A circle fills about 0.785 of its box (pi /
    // 4), inside the 0.7 to 0.9 asked of the sun, while a full square would reach 1. The moon must
    // stay under half and leave the box's centre dark.
    const double fill = double(shape.size()) / (bounds.width() * bounds.height());
    const bool middleLit = shape.contains(bounds.center());
    if (round) {
        QVERIFY2(qAbs(bounds.width() - bounds.height()) <= 1, "the disc is not round");
        QVERIFY2(fill > 0.7 && fill < 0.9, "the disc is not a disc");
        QVERIFY(middleLit);
    } else {
        QVERIFY2(fill < 0.5 && !middleLit, "the crescent is filled in");
    }
}

void IconGeometryTest::flyersKeepToTheirRows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::newRow("airplane") << "airplane" << 12 << 17;
    QTest::newRow("ufo") << "ufo" << 12 << 18;
    QTest::newRow("crow wings up") << "crow_a" << 2 << 22;
    QTest::newRow("crow wings down") << "crow_b" << 8 << 23;
}

void IconGeometryTest::flyersKeepToTheirRows() {
    QFETCH(QString, name);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    const QRect bounds = opaqueBounds(loadIcon(name));
    QCOMPARE(bounds.top(), firstRow);
    QCOMPARE(bounds.bottom(), lastRow);
}

void IconGeometryTest::airplaneFliesLeftAheadOfItsContrail() {
    const QImage airplane = loadIcon("airplane");
    const QRect windows = boundsOf(pixelsWhere(airplane, looksBlue));
    const QRect tailLight = boundsOf(pixelsWhere(airplane, looksRed));
    QVERIFY2(windows.isValid(), "no blue windows");
    QVERIFY2(tailLight.isValid(), "no red tail light");
    // Strictly to the right of the last window column: the tail comes after the windows, so the
    // nose points left.
    QVERIFY2(tailLight.left() > windows.right(), "the tail light is not behind the windows");
    const QRect bounds = opaqueBounds(airplane);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const QRgb pixel = airplane.pixel(bounds.right(), y);
        // Transparent pixels are let through, since the trail needn't fill the whole height. The
        // column comes from the opaque bounds, so at least one pixel in it is really tested.
        QVERIFY2(!isOpaque(pixel) || looksWhite(pixel), "the trail behind the plane is not white");
    }
}

void IconGeometryTest::ufoTrailsThreeSpeedLines() {
    const QImage ufo = loadIcon("ufo");
    QVERIFY2(!pixelsWhere(ufo, looksRed).isEmpty(), "no red lights");
    // Everything opaque that isn't white marks the saucer's extent. White pixels within that
    // extent are then ignored below, and only those beyond its right edge count as speed lines.
    const auto saucer = [](QRgb p) { return isOpaque(p) && !looksWhite(p); };
    const int saucerRight = boundsOf(pixelsWhere(ufo, saucer)).right();
    QList<int> lineRows;
    for (const QPoint &pixel : pixelsWhere(ufo, looksWhite)) {
        if (pixel.x() > saucerRight) {
            lineRows.append(pixel.y());
        }
    }
    // Rows are counted in runs, so a line two pixels thick is still one line, but there must be a
    // free row between lines.
    QCOMPARE(runCount(lineRows), 3);
}

void IconGeometryTest::crowFacesLeft_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("beakOpen");
    QTest::addColumn<bool>("feetShown");
    QTest::newRow("wings up") << "crow_a" << false << true;
    QTest::newRow("wings down") << "crow_b" << true << false;
}

void IconGeometryTest::crowFacesLeft() {
    QFETCH(QString, name);
    QFETCH(bool, beakOpen);
    QFETCH(bool, feetShown);
    const QImage crow = loadIcon(name);
    const QList<QPoint> opaque = pixelsWhere(crow, isOpaque);
    // More than half of the opaque pixels must be black, which leaves room for beak, feet and
    // other details.
    QVERIFY2(pixelsWhere(crow, looksBlack).size() * 2 > opaque.size(), "the crow is not black");
    const QRect bounds = boundsOf(opaque);
    bool beakAtTheLeft = false;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const QRgb pixel = crow.pixel(bounds.left(), y);
        // The leftmost opaque column must hold no black at all and at least one yellow pixel, so
        // the beak is the foremost part.
        QVERIFY2(!looksBlack(pixel), "feathers at the front: the crow does not face left");
        beakAtTheLeft = beakAtTheLeft || looksYellow(pixel);
    }
    QVERIFY2(beakAtTheLeft, "no yellow beak at the front");
    // Red anywhere in the picture stands for the open beak, so the frame with the closed beak must
    // contain no red pixel.
    QCOMPARE(!pixelsWhere(crow, looksRed).isEmpty(), beakOpen);
    if (feetShown) {
        // Only the lowest drawn row is searched, so yellow from the beak higher up can't pass for
        // feet.
        const QImage bottomRow = crow.copy(0, bounds.bottom(), 32, 1);
        QVERIFY2(!pixelsWhere(bottomRow, looksYellow).isEmpty(), "no yellow feet hanging below");
    }
}

// QImage needs no window system, so the tests run without a display.
QTEST_GUILESS_MAIN(IconGeometryTest)
#include "test_icon_geometry.moc"
