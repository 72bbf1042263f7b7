/*
 * Runs the renderer as a separate process and judges it by its exit code, its error output and the
 * size and pixels of the PNG it writes. Every run that gets an output path writes to the same
 * scene.png in one temporary folder, so a test that compares two runs loads the first picture into
 * a QImage before it starts the second. The _data slots supply the option rows, and the slots of
 * the same name run once for each row.
 */
#include "support/FirstDifference.h"
#include "support/ProgramRun.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

ProgramRun render(const QStringList &arguments) {
    // The program's path is joined from string literals at compile time, so TEKUTEKU_BUILD_DIR has
    // to be defined as a quoted string.
    return runProgram(QStringLiteral(TEKUTEKU_BUILD_DIR "/tekuteku-render"), arguments,
                      QProcessEnvironment::systemEnvironment(), 60000);
}

} // namespace

class TestRenderer : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString out() const { return folder.filePath("scene.png"); }

  private slots:
    void writesTheClientArea_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        QTest::newRow("one tick") << QStringList{"--at", "2024-04-09 09:30:00"} << QSize(75, 89);
        QTest::newRow("clock hidden") << QStringList{"--clock-hidden"} << QSize(75, 75);
        QTest::newRow("creation layout") << QStringList{"--ticks", "0"} << QSize(265, 163);
        // Scaling covers the readout too: 3 × 75 = 225 wide and 3 × 89 = 267 high.
        QTest::newRow("enlarged") << QStringList{"--scale", "3", "--season", "4"}
                                  << QSize(225, 267);
    }
    void writesTheClientArea() {
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        // Without this, a run that wrote nothing could pass on an earlier row's picture; a missing
        // file loads as a null image of size 0 × 0, which matches no row.
        QFile::remove(out());
        const ProgramRun run = render(options + QStringList{"--out", out()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QImage(out()).size(), size);
    }

    // What the scene looks like, against pictures a person has looked at: the sprites' places,
    // their drawing order, the frame and the clock's line in each light and season.
    void matchesTheReviewedPictures_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("picture");
        QTest::newRow("as created") << QStringList{"--ticks", "0"} << "created";
        QTest::newRow("spring day")
            << QStringList{"--at", "2024-04-09 09:30:00", "--ticks", "46"} << "spring-day";
        QTest::newRow("spring evening")
            << QStringList{"--at", "2024-04-09 17:20:00", "--ticks", "24"} << "spring-evening";
        QTest::newRow("spring night")
            << QStringList{"--at", "2024-04-09 21:40:00", "--ticks", "46"} << "spring-night";
        QTest::newRow("winter day, clock hidden")
            << QStringList{"--at", "2025-01-20 09:30:00", "--ticks", "46", "--clock-hidden"}
            << "winter-day-clock-hidden";
        QTest::newRow("summer noon, autumn fixed")
            << QStringList{"--at", "2024-07-20 12:00:00", "--ticks", "3", "--season", "3"}
            << "summer-noon-autumn-fixed";
    }
    void matchesTheReviewedPictures() {
        QFETCH(QStringList, options);
        QFETCH(QString, picture);
        QCOMPARE(render(options + QStringList{"--out", out()}).exitCode, 0);
        // QImage's comparison also takes the pixel format into account, and a PNG's format depends
        // on how it was stored, so both pictures are brought to one format first.
        const QImage rendered = QImage(out()).convertToFormat(QImage::Format_RGB32);
        const QImage reviewed =
            QImage(QStringLiteral(TEKUTEKU_SOURCE_DIR "/tests/fixtures/scene/") + picture + ".png")
                .convertToFormat(QImage::Format_RGB32);
        // Two null images compare equal, so a missing fixture has to fail here rather than match a
        // rendering that could not be loaded.
        QVERIFY(!reviewed.isNull());
        QCOMPARE(rendered.size(), reviewed.size());
        QVERIFY2(rendered == reviewed,
                 firstDifference(rendered, reviewed, QStringLiteral("is"), QStringLiteral("was")));
    }

    void sameMomentSamePicture() {
        const QStringList options = {"--at", "2024-10-10 17:41:00", "--ticks", "7"};
        QCOMPARE(render(options + QStringList{"--out", out()}).exitCode, 0);
        const QImage first(out());
        QCOMPARE(render(options + QStringList{"--out", out()}).exitCode, 0);
        QCOMPARE(QImage(out()), first);
    }

    void fixedSeasonMovesThePath() {
        const QStringList at = {"--at", "2024-04-09 10:20:00", "--out", out()};
        QCOMPARE(render(at).exitCode, 0);
        const QImage spring(out());
        QCOMPARE(render(at + QStringList{"--season", "1"}).exitCode, 0);
        // The date alone, in April, gives the same picture as fixing season 1, while season 3 must
        // change it at the same moment.
        QCOMPARE(QImage(out()), spring);
        QCOMPARE(render(at + QStringList{"--season", "3"}).exitCode, 0);
        QVERIFY(QImage(out()) != spring);
    }

    // Seven seconds apart within one minute, the scene is the same and only the readout, rows 71
    // to 85, tells the two pictures apart.
    void readoutShowsTheTime() {
        const auto renderAt = [this](const QString &moment) {
            const ProgramRun run = render({"--at", moment, "--out", out()});
            // A failed run yields a null image, which the size check or the comparison of the
            // upper parts below then turns into a failure.
            return run.exitCode == 0 ? QImage(out()) : QImage();
        };
        const QImage atNought = renderAt("2024-04-09 09:30:00");
        const QImage atSeven = renderAt("2024-04-09 09:30:07");
        QCOMPARE(atNought.size(), QSize(75, 89));
        // Starts at row 71 and is 15 rows high, so it ends at row 85; the part above covers rows 0
        // to 70, and rows 86 to 88 belong to neither.
        const QRect readout(0, 71, 75, 15);
        const QRect aboveReadout(0, 0, 75, 71);
        QCOMPARE(atSeven.copy(aboveReadout), atNought.copy(aboveReadout));
        QVERIFY(atSeven.copy(readout) != atNought.copy(readout));
    }

    void badOptionsEndWithExitCode2_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("no output") << QStringList{} << "--out";
        QTest::newRow("bad time") << QStringList{"--at", "2024-13-01 10:00:00"} << "--at";
        QTest::newRow("time without seconds") << QStringList{"--at", "2024-01-01 10:00"} << "--at";
        QTest::newRow("season 5") << QStringList{"--season", "5"} << "--season";
        QTest::newRow("season word") << QStringList{"--season", "spring"} << "--season";
        QTest::newRow("negative ticks") << QStringList{"--ticks", "-1"} << "--ticks";
        QTest::newRow("scale 0") << QStringList{"--scale", "0"} << "--scale";
        QTest::newRow("unknown option") << QStringList{"--colour"} << "colour";
        QTest::newRow("stray argument") << QStringList{"extra"} << "extra";
    }
    void badOptionsEndWithExitCode2() {
        QFETCH(QStringList, options);
        QFETCH(QString, complaint);
        // Only the row about the missing output goes without --out; the others get a usable path,
        // so that their own bad option is the one complained about.
        const bool needsOut = complaint != "--out";
        const ProgramRun run =
            render(options + (needsOut ? QStringList{"--out", out()} : QStringList{}));
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(complaint), qPrintable(run.err));
    }
};

// The guiless main creates no GUI application; loading and comparing QImages needs none, so the
// test process itself runs without a display.
QTEST_GUILESS_MAIN(TestRenderer)
#include "test_renderer.moc"
