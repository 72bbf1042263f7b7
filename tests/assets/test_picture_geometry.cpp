// Holds the committed pictures to the geometry the scene relies on: sizes, the season columns,
// the minute ruler row by row, the dusk versions and the sky strips.
#include "core/scene/SceneStep.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// qRgb sets alpha to 255, so pixels compared with these constants must carry full alpha too;
// several helpers below force it with 0xff000000.
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);

// Reads from the source tree rather than a build copy. An unreadable file gives a null image with
// no pixels, so the size test checks isNull before it looks at anything else.
QImage asset(const QString &relativePath) {
    return QImage(QStringLiteral(TEKUTEKU_SOURCE_DIR "/assets/") + relativePath);
}

// The weights add up to 1, so the result runs from 0 for black to 255 for white. For example,
// qRgb(88, 40, 8) gives about 26.3 + 23.5 + 0.9 = 50.7, which counts as dark against the limit of
// 64 used below.
double luminance(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// One season column of the path picture and its ruler colours.
struct SeasonColumn {
    const char *name;
    Season season;
    int start; // first picture x of the column
    // Colour of the digits. It may equal the tick or the mark colour, so colour alone cannot tell
    // a label from the ruler strokes beside it.
    QRgb label;
    // Colour of the minutes that are not multiples of five.
    QRgb tick;
    // Colour of the minutes that are multiples of five, the full tens included.
    QRgb mark;
};

// Columns start 80 pixels apart, which leaves five separator pixels after each of the first three:
// 75 to 79, 155 to 159 and 235 to 239. Winter ends at x 314.
constexpr int columnWidth = 75;
// The window shows the scene through its columns 3 .. 71.
constexpr int firstWindowColumn = 3;
constexpr int lastWindowColumn = 71;
// The walker's feet fill icon columns 7 .. 26 and end on window row 54.
constexpr int feetRightInIcon = 26;
// Window row, not picture row; tickRowsOfThePicture converts it by subtracting the top of the path
// picture.
constexpr int feetRow = 54;

// The tests receive an index into this table. Winter uses black for labels and ticks, so any black
// pixel inside its column is read as part of the ruler.
const std::array<SeasonColumn, 4> seasons{{
    {"spring", Season::Spring, 0, qRgb(0, 0, 255), white, qRgb(0, 0, 255)},
    {"summer", Season::Summer, 80, white, white, qRgb(255, 0, 255)},
    {"autumn", Season::Autumn, 160, qRgb(255, 255, 0), white, qRgb(88, 40, 8)},
    {"winter", Season::Winter, 240, black, black, qRgb(255, 0, 0)},
}};

// Window x where the column starts once the scene has picked its season.
int windowStartOf(const SeasonColumn &column) {
    // Adding a column-relative x to this value gives a window x, and subtracting it from a window
    // x leads back.
    return pathLeftForSeason(column.season) + column.start;
}

// A picture row that the scene brings under the feet, and its minute. Above the current hour
// the picture shows the end of the hour before, below it the start of the hour after.
struct TickRow {
    int row;
    int minute;
};

// Lists the rows in ascending order, because hours and minutes both run upwards; the tick test
// relies on this when it takes front() and back() as the outermost rows.
std::vector<TickRow> tickRowsOfThePicture() {
    std::vector<TickRow> rows;
    for (int hour = -1; hour <= 1; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            // An hour covers 120 rows, two for each minute. Minute 0 lies on row 49, so minute 40
            // of the hour before lies on 49 + 80 - 120 = 9, the mark row under the first label.
            const int row = feetRow - pathTopAtMinute(minute) + 120 * hour;
            // Row 199 is left out because it is the dark bottom line and carries no ruler.
            if (row >= 0 && row < 199) {
                rows.push_back({row, minute});
            }
        }
    }
    return rows;
}

// The ruler repeats every 20 rows, with the label on the first nine. Row 29 gives 9 and is
// outside: it holds the mark under the label of rows 20 to 28.
bool inLabelBand(int row) {
    return row % 20 <= 8;
}

// A run of one ruler colour along a row, in column-relative x.
struct Stroke {
    int left;
    int right;
    QRgb colour;
    // Both ends belong to the stroke, so a single pixel with left equal to right has length 1.
    int length() const { return right - left + 1; }
};

// Works by exact colour only, so the artwork around the ruler must not use these three colours; a
// stray pixel of one of them counts as a stroke.
bool isRulerColour(QRgb c, const SeasonColumn &season) {
    return c == season.label || c == season.tick || c == season.mark;
}

// Scans from left to right, so the strokes come out ordered and front() is the leftmost, which the
// callers take to be the tick. The row is a picture row, while x is relative to the column.
std::vector<Stroke> strokesOnRow(const QImage &picture, const SeasonColumn &season, int row) {
    std::vector<Stroke> strokes;
    for (int x = 0; x < columnWidth; ++x) {
        const QRgb c = picture.pixel(season.start + x, row) | 0xff000000u;
        if (!isRulerColour(c, season)) {
            continue;
        }
        // A gap or a change of colour starts a new stroke. White at 10 to 12, blue at 13 and blue
        // at 20 give three strokes: 10 to 12, 13 to 13 and 20 to 20.
        if (!strokes.empty() && strokes.back().right == x - 1 && strokes.back().colour == c) {
            strokes.back().right = x;
        } else {
            strokes.push_back({x, x, c});
        }
    }
    return strokes;
}

// The label of band k: every ruler pixel of its rows except the minute ticks, relative to the
// label's own top-left corner.
struct Label {
    // Positions are relative to the label's left edge and its band's first row, so equal digits
    // give equal sets wherever they are drawn.
    QSet<QPair<int, int>> pixels;
    // Left and right start beyond the opposite ends of the column, so the first stroke replaces
    // both. They keep these values when the band has no label.
    int left = columnWidth;
    int right = -1;
    bool allInLabelColour = true;
};

// Covers rows 20 * band to 20 * band + 8. The caller must keep the band within the picture, here 0
// to 9.
Label labelOfBand(const QImage &picture, const SeasonColumn &season, int band) {
    Label label;
    // Kept in column coordinates at first, because the label's left edge is known only after its
    // last row has been read.
    std::vector<QPair<int, int>> found;
    for (int row = 20 * band; row <= 20 * band + 8; ++row) {
        std::vector<Stroke> strokes = strokesOnRow(picture, season, row);
        // Odd rows carry a minute tick as their leftmost stroke, which is not part of the label.
        // Digits need a gap from a tick of the same colour, or both would form one stroke and be
        // dropped together.
        if (row % 2 == 1 && !strokes.empty()) {
            strokes.erase(strokes.begin());
        }
        for (const Stroke &stroke : strokes) {
            label.allInLabelColour = label.allInLabelColour && stroke.colour == season.label;
            label.left = std::min(label.left, stroke.left);
            label.right = std::max(label.right, stroke.right);
            for (int x = stroke.left; x <= stroke.right; ++x) {
                found.push_back({x, row - 20 * band});
            }
        }
    }
    for (const auto &[x, y] : found) {
        label.pixels.insert({x - label.left, y});
    }
    return label;
}

// QRect's bottom() and right() are the last row and column inside the area, hence the <= in both
// loops. The area is not clipped, so it must lie within the picture. Alpha is ignored.
QSet<QRgb> coloursOf(const QImage &picture, QRect area) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(picture.pixel(x, y) | 0xff000000u);
        }
    }
    return colours;
}

double meanLuminance(const QImage &picture) {
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            sum += luminance(picture.pixel(x, y));
        }
    }
    return sum / (picture.width() * picture.height());
}

// Divides the totals of the whole picture, so a black pixel adds nothing and needs no special
// case. A grey picture gives one third, and dimming all channels by the same factor leaves the
// share unchanged.
double greenShare(const QImage &picture) {
    double green = 0;
    double all = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            green += qGreen(c);
            all += qRed(c) + qGreen(c) + qBlue(c);
        }
    }
    return green / all;
}

// The index travels through the test table as a plain int, and each test uses it to look up its
// entry in seasons.
void addSeasonRows() {
    QTest::addColumn<int>("seasonIndex");
    for (std::size_t i = 0; i < seasons.size(); ++i) {
        QTest::newRow(seasons[i].name) << static_cast<int>(i);
    }
}

void addPathRows() {
    QTest::addColumn<QString>("file");
    for (const char *phase : {"day", "evening", "night"}) {
        QTest::newRow(phase) << QStringLiteral("scene/path_%1.png").arg(phase);
    }
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. The tests share no members and load their own pictures, so they can run
// alone or in any order.
class TestPictureGeometry : public QObject {
    Q_OBJECT

  private slots:
    void picturesHaveTheirSizesAndAreOpaque_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (const char *phase : {"day", "evening", "night"}) {
            QTest::newRow(qPrintable(QStringLiteral("path %1").arg(phase)))
                << QStringLiteral("scene/path_%1.png").arg(phase) << QSize(350, 200);
            QTest::newRow(qPrintable(QStringLiteral("sky %1").arg(phase)))
                << QStringLiteral("scene/sky_%1.png").arg(phase) << QSize(320, 20);
        }
        QTest::newRow("settings meadow") << "settings/grass.png" << QSize(353, 455);
        QTest::newRow("grass field") << "notify/grass_field.png" << QSize(353, 455);
        QTest::newRow("usage, pointer left") << "settings/usage_left.png" << QSize(100, 100);
        QTest::newRow("usage, pointer right") << "settings/usage_right.png" << QSize(100, 100);
    }

    // Opacity is checked here for the other tests as well: coloursOf and strokesOnRow overwrite
    // alpha and would take a see-through pixel for a solid one.
    void picturesHaveTheirSizesAndAreOpaque() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage picture = asset(file);
        QVERIFY2(!picture.isNull(), qPrintable(file + " cannot be read"));
        QCOMPARE(picture.size(), size);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                QVERIFY2(qAlpha(picture.pixel(x, y)) == 255,
                         qPrintable(QStringLiteral("see-through pixel at %1, %2").arg(x).arg(y)));
            }
        }
    }

    void pathPicturesFitA256ColourPalette_data() { addPathRows(); }

    // An indexed PNG with 8 bits per pixel can hold at most 256 palette entries, so one more
    // colour would rule that format out.
    void pathPicturesFitA256ColourPalette() {
        QFETCH(QString, file);
        const QImage picture = asset(file);
        QVERIFY(coloursOf(picture, picture.rect()).size() <= 256);
    }

    void seasonColumnsAreSeparatedAndFramed_data() { addPathRows(); }

    void seasonColumnsAreSeparatedAndFramed() {
        QFETCH(QString, file);
        const QImage picture = asset(file);
        for (int separator : {75, 155, 235}) {
            for (int x = separator; x < separator + 5; ++x) {
                // The height of 199 covers rows 0 to 198; the bottom line has its own check below,
                // which asks only for darkness and not for pure black.
                QCOMPARE(coloursOf(picture, QRect(x, 0, 1, 199)), QSet<QRgb>{black});
            }
        }
        // Covers x 315 to 349, from the end of the winter column to the right edge of the picture.
        for (const QRgb c : coloursOf(picture, QRect(315, 0, 35, 199))) {
            QVERIFY2(luminance(c) < 64, "the filler right of the winter column is not dark");
        }
        for (const QRgb c : coloursOf(picture, QRect(0, 199, 350, 1))) {
            QVERIFY2(luminance(c) < 64, "the bottom row is not a dark line");
        }
        // A column drawn a pixel narrow or shifted leaves a black edge where its art should be.
        for (const SeasonColumn &season : seasons) {
            for (int x : {season.start, season.start + columnWidth - 1}) {
                int blackRows = 0;
                for (int y = 0; y < 199; ++y) {
                    // The comparison adds 1 for a black pixel and 0 otherwise. Up to 99 of the 199
                    // rows may be black, which leaves room for dark art and for winter's black
                    // ruler.
                    blackRows += (picture.pixel(x, y) | 0xff000000u) == black;
                }
                QVERIFY2(blackRows < 100,
                         qPrintable(QStringLiteral("x %1 is mostly black").arg(x)));
            }
        }
    }

    void everyMinuteHasOneTickAndTheMarksStandOut_data() { addSeasonRows(); }

    // Sorts the leftmost stroke of each minute row into three groups by length and compares only
    // the extremes, so a single badly drawn row is enough to fail.
    void everyMinuteHasOneTickAndTheMarksStandOut() {
        QFETCH(int, seasonIndex);
        const SeasonColumn &season = seasons[static_cast<std::size_t>(seasonIndex)];
        const QImage picture = asset("scene/path_day.png");
        // The longest values start at 0 and the shortest at the full column width, so the first
        // stroke measured in a group replaces them.
        int longestTick = 0;
        int shortestFive = columnWidth;
        int longestFive = 0;
        int shortestTen = columnWidth;
        const std::vector<TickRow> tickRows = tickRowsOfThePicture();
        // Every odd row from 1 to 197 is a minute of one of the three hours.
        QCOMPARE(tickRows.front().row, 1);
        // Row 197 is minute 14 of the hour after: 49 + 28 + 120.
        QCOMPARE(tickRows.back().row, 197);
        for (const auto &[row, minute] : tickRows) {
            QCOMPARE(row % 2, 1);
            const std::vector<Stroke> strokes = strokesOnRow(picture, season, row);
            QVERIFY2(!strokes.empty(), qPrintable(QStringLiteral("no tick on row %1").arg(row)));
            const Stroke &first = strokes.front();
            const QRgb expected = minute % 5 == 0 ? season.mark : season.tick;
            QVERIFY2(first.colour == expected,
                     qPrintable(QStringLiteral("row %1 (minute %2) starts in the wrong colour")
                                    .arg(row)
                                    .arg(minute)));
            // Tens must be tested before fives, since every multiple of ten is also a multiple of
            // five and would end up in the wrong group.
            if (minute % 10 == 0) {
                shortestTen = std::min(shortestTen, first.length());
            } else if (minute % 5 == 0) {
                shortestFive = std::min(shortestFive, first.length());
                longestFive = std::max(longestFive, first.length());
            } else {
                longestTick = std::max(longestTick, first.length());
            }
        }
        QVERIFY(longestTick >= 2);
        QVERIFY2(shortestFive > longestTick, "five-minute marks are no longer than the ticks");
        // Together with the check before it this also puts the tens above the plain ticks. Ticks
        // up to 3, fives of 5 to 6 and tens from 7 pass; one five of 7 pixels would fail.
        QVERIFY2(shortestTen > longestFive, "ten-minute marks do not stand out from the others");
    }

    void rowsBetweenTheLabelsCarryOnlyTheirTick_data() { addSeasonRows(); }

    // The mark rows, such as 9 and 29, lie outside the label bands and are therefore checked here
    // too.
    void rowsBetweenTheLabelsCarryOnlyTheirTick() {
        QFETCH(int, seasonIndex);
        const SeasonColumn &season = seasons[static_cast<std::size_t>(seasonIndex)];
        const QImage picture = asset("scene/path_day.png");
        for (int row = 0; row <= 198; ++row) {
            if (inLabelBand(row)) {
                continue;
            }
            // Odd rows need exactly one stroke and even rows none, so a missing tick fails just as
            // a stray pixel does.
            const std::size_t allowed = row % 2 == 1 ? 1 : 0;
            QVERIFY2(strokesOnRow(picture, season, row).size() == allowed,
                     qPrintable(QStringLiteral("row %1 carries stray ruler pixels").arg(row)));
        }
    }

    void labelsReadFortyFiftyZeroUpwardsAboveTheirMarks_data() { addSeasonRows(); }

    void labelsReadFortyFiftyZeroUpwardsAboveTheirMarks() {
        QFETCH(int, seasonIndex);
        const SeasonColumn &season = seasons[static_cast<std::size_t>(seasonIndex)];
        const QImage picture = asset("scene/path_day.png");
        std::vector<Label> labels;
        for (int band = 0; band <= 9; ++band) {
            const Label label = labelOfBand(picture, season, band);
            QVERIFY2(!label.pixels.isEmpty(),
                     qPrintable(QStringLiteral("band %1 has no label").arg(band)));
            QVERIFY2(label.allInLabelColour,
                     qPrintable(QStringLiteral("label %1 is in a wrong colour").arg(band)));
            // The row right below the label carries the ten-minute mark, for example row 49 for
            // band 2.
            const std::vector<Stroke> markRow = strokesOnRow(picture, season, 20 * band + 9);
            QVERIFY2(!markRow.empty(), qPrintable(QStringLiteral("band %1 has no mark").arg(band)));
            const Stroke &mark = markRow.front();
            // Above means within the mark's horizontal extent: a label that sticks out by one
            // pixel on either side fails.
            QVERIFY2(label.left >= mark.left && label.right <= mark.right,
                     qPrintable(QStringLiteral("label %1 is not above its mark").arg(band)));
            labels.push_back(label);
        }
        // 40, 50, 0, 10, 20, 30 and again 40, 50, 0, 10: six distinct labels, repeated an hour on.
        for (std::size_t band = 0; band < 6; ++band) {
            for (std::size_t other = band + 1; other < 6; ++other) {
                QVERIFY2(
                    labels[band].pixels != labels[other].pixels,
                    qPrintable(QStringLiteral("labels %1 and %2 look alike").arg(band).arg(other)));
            }
        }
        // Six bands of 20 rows make the 120 rows of an hour, so band 6 must show the same digits
        // as band 0, pixel for pixel.
        for (std::size_t band = 0; band < 4; ++band) {
            QCOMPARE(labels[band + 6].pixels, labels[band].pixels);
        }
        // "0" is the only one-digit label, so the narrowest labels are the third and the ninth.
        std::vector<int> widths;
        for (const Label &label : labels) {
            // One less than the number of pixels, which does no harm because the widths are only
            // compared with each other.
            widths.push_back(label.right - label.left);
        }
        const int narrowest = *std::min_element(widths.begin(), widths.end());
        std::vector<std::size_t> singleDigit;
        for (std::size_t band = 0; band < widths.size(); ++band) {
            if (widths[band] == narrowest) {
                singleDigit.push_back(band);
            }
        }
        // Bands 2 and 8 have their marks on rows 49 and 169, the two minute-0 rows of the picture.
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(singleDigit, (std::vector<std::size_t>{2, 8}));
    }

    void rulerShowsInTheWindowAndStaysClearOfTheFeet_data() { addSeasonRows(); }

    void rulerShowsInTheWindowAndStaysClearOfTheFeet() {
        QFETCH(int, seasonIndex);
        const SeasonColumn &season = seasons[static_cast<std::size_t>(seasonIndex)];
        const QImage picture = asset("scene/path_day.png");
        const int windowStart = windowStartOf(season);
        for (int row = 0; row <= 198; ++row) {
            for (const Stroke &stroke : strokesOnRow(picture, season, row)) {
                // Strokes are column-relative, so windowStart is added before comparing with the
                // visible window columns. Labels are covered as well as ticks.
                QVERIFY2(
                    stroke.left + windowStart >= firstWindowColumn &&
                        stroke.right + windowStart <= lastWindowColumn,
                    qPrintable(QStringLiteral("row %1 has ruler pixels out of sight").arg(row)));
            }
        }
        for (const auto &[row, minute] : tickRowsOfThePicture()) {
            const std::vector<Stroke> strokes = strokesOnRow(picture, season, row);
            QVERIFY2(!strokes.empty(), qPrintable(QStringLiteral("no tick on row %1").arg(row)));
            // The walker's position is a window x, so windowStart is taken off to compare it with
            // the stroke. With the icon at 10 and the column at 3, the feet end at 10 + 26 - 3 =
            // 33 and the tick may start at 34.
            const int feetRight = walkerLeftAtMinute(minute) + feetRightInIcon - windowStart;
            QVERIFY2(
                strokes.front().left > feetRight,
                qPrintable(QStringLiteral("the tick of minute %1 on row %2 runs under the feet")
                               .arg(minute)
                               .arg(row)));
        }
    }

    void hourTurnsOverWithoutAJump_data() { addPathRows(); }

    // At minute 59 the window shows rows 135 .. 184, at the next minute 0 rows 17 .. 66: those
    // must be the rows two further on, 137 .. 186, or the scene jumps as the hour turns.
    void hourTurnsOverWithoutAJump() {
        QFETCH(QString, file);
        const QImage picture = asset(file);
        for (int row = 17; row <= 66; ++row) {
            // Stops at the end of the winter column; the filler to its right need not repeat.
            for (int x = 0; x < 315; ++x) {
                // 120 rows are one hour of the ruler, so artwork and labels must both have this
                // period over the rows shown at the turn.
                QVERIFY2(picture.pixel(x, row) == picture.pixel(x, row + 120),
                         qPrintable(QStringLiteral("row %1 differs at x %2").arg(row).arg(x)));
            }
        }
    }

    void duskPicturesAreTheDayDimmedAndGreener_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("leastDimming");
        QTest::addColumn<double>("mostDimming");
        QTest::newRow("evening, about 6 %") << "scene/path_evening.png" << 0.03 << 0.09;
        QTest::newRow("night, about 10 %") << "scene/path_night.png" << 0.07 << 0.13;
    }

    // Checks the drawing first and then the brightness, since a mean could match even if the
    // picture showed something else.
    void duskPicturesAreTheDayDimmedAndGreener() {
        QFETCH(QString, file);
        QFETCH(double, leastDimming);
        QFETCH(double, mostDimming);
        const QImage day = asset("scene/path_day.png");
        const QImage dusk = asset(file);

        // The same drawing: each day colour turns into one dusk colour, and no two into the same.
        QHash<QRgb, QRgb> duskOf;
        // The reverse map catches two day colours that merge into one dusk colour, which duskOf
        // alone would accept.
        QHash<QRgb, QRgb> dayOf;
        for (int y = 0; y < day.height(); ++y) {
            for (int x = 0; x < day.width(); ++x) {
                const QRgb d = day.pixel(x, y);
                const QRgb n = dusk.pixel(x, y);
                // A colour not met before falls back to the current pixel and passes; the inserts
                // below then fix the pair. If one day colour maps to A here and to B further on,
                // the second place fails.
                QVERIFY2(duskOf.value(d, n) == n && dayOf.value(n, d) == d,
                         qPrintable(QStringLiteral("the drawing differs at %1, %2").arg(x).arg(y)));
                duskOf.insert(d, n);
                dayOf.insert(n, d);
            }
        }
        // The share of brightness lost: a mean of 100 by day and 94 at dusk gives 0.06.
        const double dimming = 1 - meanLuminance(dusk) / meanLuminance(day);
        QVERIFY2(dimming >= leastDimming && dimming <= mostDimming,
                 qPrintable(QStringLiteral("dimmed by %1").arg(dimming)));
        // Compares shares rather than amounts, because the green channel may itself get darker at
        // dusk.
        QVERIFY(greenShare(dusk) > greenShare(day));
    }

    // The limits allowed for evening and night overlap between 7 and 9 percent, so their order
    // needs a check of its own.
    void nightIsDarkerThanEvening() {
        QVERIFY(meanLuminance(asset("scene/path_night.png")) <
                meanLuminance(asset("scene/path_evening.png")));
    }

    void cloudySkiesRepeatTheirStart_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("day, cyan") << "scene/sky_day.png" << qRgb(4, 254, 252);
        QTest::newRow("evening, peach") << "scene/sky_evening.png" << qRgb(252, 194, 156);
    }

    void cloudySkiesRepeatTheirStart() {
        QFETCH(QString, file);
        QFETCH(QRgb, background);
        const QImage sky = asset(file);
        const QRgb cloud = qRgb(252, 254, 252);
        // The sets must be equal, so a single blended edge pixel fails, and so does a strip
        // without clouds.
        QCOMPARE(coloursOf(sky, sky.rect()), (QSet<QRgb>{background, cloud}));
        int cloudPixels = 0;
        for (int y = 0; y < sky.height(); ++y) {
            for (int x = 0; x < sky.width(); ++x) {
                cloudPixels += sky.pixel(x, y) == cloud;
            }
            // The last 80 columns must equal the first 80, with 240 matching 0 and 319 matching
            // 79, so 80 columns seen from x 240 look the same as from x 0.
            for (int x = 240; x < 320; ++x) {
                QVERIFY2(
                    sky.pixel(x, y) == sky.pixel(x - 240, y),
                    qPrintable(
                        QStringLiteral("column %1 does not repeat column %2").arg(x).arg(x - 240)));
            }
        }
        // Without the cast the integer division would give 0 for any partial cover.
        const double cover = static_cast<double>(cloudPixels) / (sky.width() * sky.height());
        QVERIFY2(cover > 0.05 && cover < 0.5,
                 qPrintable(QStringLiteral("cloud cover %1").arg(cover)));
    }

    // Compares where the clouds are, not the colours, since the backgrounds of the two strips
    // differ.
    void eveningCloudsAreTheDayClouds() {
        const QImage day = asset("scene/sky_day.png");
        const QImage evening = asset("scene/sky_evening.png");
        const QRgb cloud = qRgb(252, 254, 252);
        for (int y = 0; y < day.height(); ++y) {
            for (int x = 0; x < day.width(); ++x) {
                QCOMPARE(evening.pixel(x, y) == cloud, day.pixel(x, y) == cloud);
            }
        }
    }

    void nightSkyHasAboutFortySingleStars() {
        const QImage sky = asset("scene/sky_night.png");
        const QRgb navy = qRgb(4, 2, 68);
        const QRgb deepNavy = qRgb(4, 2, 60);
        const QRgb star = qRgb(244, 254, 4);
        QCOMPARE(coloursOf(sky, sky.rect()), (QSet<QRgb>{navy, deepNavy, star}));
        int stars = 0;
        for (int y = 0; y < sky.height(); ++y) {
            for (int x = 0; x < sky.width(); ++x) {
                if (sky.pixel(x, y) != star) {
                    continue;
                }
                ++stars;
                // Four of the eight neighbours are enough, because the scan visits both stars of a
                // pair. Stars at (5, 3) and (6, 2) are caught from (6, 2), through its lower left
                // neighbour.
                for (const QPoint &next : {QPoint(x + 1, y), QPoint(x - 1, y + 1), QPoint(x, y + 1),
                                           QPoint(x + 1, y + 1)}) {
                    // The valid() test comes first so that no pixel is read outside the strip when
                    // a star lies on its edge.
                    QVERIFY2(
                        !sky.valid(next) || sky.pixel(next) != star,
                        qPrintable(
                            QStringLiteral("the star at %1, %2 has a neighbour").arg(x).arg(y)));
                }
            }
        }
        QVERIFY2(stars >= 30 && stars <= 50, qPrintable(QStringLiteral("%1 stars").arg(stars)));
    }

    void grassFieldsAreGreen_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("settings meadow") << "settings/grass.png";
        QTest::newRow("grass field") << "notify/grass_field.png";
    }

    void grassFieldsAreGreen() {
        QFETCH(QString, file);
        const QImage grass = asset(file);
        int green = 0;
        for (int y = 0; y < grass.height(); ++y) {
            for (int x = 0; x < grass.width(); ++x) {
                const QRgb c = grass.pixel(x, y);
                // Green must lead both other channels by more than 40, so grey, brown and blue
                // pixels do not count: (60, 120, 50) does, (72, 148, 232) does not.
                green += qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
            }
        }
        // Multiplying before dividing keeps the integer limit exact to one pixel: 353 * 455 * 8 /
        // 10 is 128492, so at least 128493 pixels must be green.
        QVERIFY(green > grass.width() * grass.height() * 8 / 10);
    }

    // The notification panel shows the field's top left corner, about 297 x 203 pixels, and the
    // calendar window its top 227 rows: puddles, tree stumps and mushrooms must lie in both.
    void grassFieldShowsPuddlesStumpsAndMushroomsWhereItIsSeen_data() {
        QTest::addColumn<QRect>("seen");
        QTest::newRow("notification panel") << QRect(0, 0, 297, 203);
        // Starts at row 3 and ends at row 226, the last of the top 227 rows.
        QTest::newRow("calendar window") << QRect(0, 3, 320, 224);
    }

    // Looks for exact colours, so repainting an object in another shade fails even if it is still
    // there, while one matching pixel inside the area is enough to pass.
    void grassFieldShowsPuddlesStumpsAndMushroomsWhereItIsSeen() {
        QFETCH(QRect, seen);
        const QSet<QRgb> colours = coloursOf(asset("notify/grass_field.png"), seen);
        const QRgb water = qRgb(72, 148, 232);
        const QRgb bark = qRgb(124, 78, 40);
        const QRgb redCap = qRgb(216, 40, 32);
        const QRgb brownCap = qRgb(164, 96, 48);
        QVERIFY2(colours.contains(water), "no puddle");
        QVERIFY2(colours.contains(bark), "no tree stump");
        QVERIFY2(colours.contains(redCap) && colours.contains(brownCap), "no mushrooms");
        // Flowers belong to the settings meadow.
        const QRgb petalRed = qRgb(232, 52, 52);
        // Applies only to the area seen; the rest of the field is not examined.
        QVERIFY(!colours.contains(petalRed));
    }
};

// Runs the tests without a GUI application, which is enough because QImage needs no display.
QTEST_GUILESS_MAIN(TestPictureGeometry)
#include "test_picture_geometry.moc"
