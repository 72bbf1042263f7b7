/*
 * Checks the step that turns the time, the date and the user's switches into what the scene shows
 * for one tick. The step takes an input and the counters of the tick before, and returns new
 * counters together with the output to draw. Whatever must last from tick to tick, such as the
 * walker's frame, the drifting positions and the UFO, lives in those counters, so a caller has to
 * hand them on. The tests either take one step from fresh counters or feed the returned counters
 * back in a loop.
 */
#include "core/scene/SceneStep.h"

#include <QTest>

namespace {

// Sets just the time; the other fields keep their defaults, among them a voice that is on.
SceneInput at(int month, int hour, int minute) {
    SceneInput input;
    input.month = month;
    input.hour = hour;
    input.minute = minute;
    return input;
}

// Runs the same input for a number of ticks and returns the last result, dropping the ones
// between. From fresh counters one tick ends on frame B and two end on frame A. With zero ticks
// the output is a default one that no step has filled.
SceneStepResult tickFromCreation(const SceneInput &input, int ticks) {
    SceneStepResult result{SceneCounters{}, {}};
    for (int i = 0; i < ticks; ++i) {
        // The counters must go back in; with fresh ones on each round the scene would stay on its
        // first tick.
        result = SceneStep(input, result.counters);
    }
    return result;
}

} // namespace

class TestSceneStep : public QObject {
    Q_OBJECT

  private slots:
    // Each season is a column of one wide path picture, brought into view by its left edge: 2 for
    // spring, -77 for summer, -157 for autumn and -237 for winter. The checked season counts when
    // the season is fixed and is ignored otherwise, as April with winter checked but not fixed
    // still gives 2.
    void seasonColumn_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("pathLeft");
        QTest::newRow("February is winter") << 2 << false << 1 << -237;
        QTest::newRow("March is spring") << 3 << false << 1 << 2;
        QTest::newRow("April is spring") << 4 << false << 4 << 2;
        QTest::newRow("May is spring") << 5 << false << 1 << 2;
        QTest::newRow("June is summer") << 6 << false << 1 << -77;
        QTest::newRow("August is summer") << 8 << false << 1 << -77;
        QTest::newRow("September is autumn") << 9 << false << 1 << -157;
        QTest::newRow("November is autumn") << 11 << false << 1 << -157;
        QTest::newRow("December is winter") << 12 << false << 1 << -237;
        QTest::newRow("January is winter") << 1 << false << 1 << -237;
        QTest::newRow("April fixed to winter") << 4 << true << 4 << -237;
        QTest::newRow("April fixed to summer") << 4 << true << 2 << -77;
        QTest::newRow("December fixed to spring") << 12 << true << 1 << 2;
        QTest::newRow("October fixed to autumn") << 10 << true << 3 << -157;
        QTest::newRow("fixed without a checked season") << 4 << true << 0 << 2;
    }
    void seasonColumn() {
        QFETCH(int, month);
        QFETCH(bool, fixed);
        QFETCH(int, checked);
        QFETCH(int, pathLeft);
        SceneInput input = at(month, 10, 0);
        input.seasonFixed = fixed;
        input.checkedSeason = checked;
        QCOMPARE(SceneStep(input, {}).output.pathLeft, pathLeft);
    }

    // The rows stand at the edges of the three phases: day from 7 to 15, evening from 16 to 18,
    // night from 19 to 6. The shadow follows its own split: short at noon, at 13 and by night,
    // medium for the other day hours, long in the evening.
    void dayPhase_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("shown"); // which of day, evening, night sky and path is shown
        QTest::addColumn<bool>("sun");
        QTest::addColumn<bool>("moon");
        QTest::addColumn<QString>("shadow"); // the one shadow that shows
        QTest::addColumn<bool>("airplane");
        QTest::addColumn<bool>("crow");
        QTest::addColumn<int>("sunTop");         // 99: left as it was
        QTest::addColumn<QList<int>>("readout"); // background r, g, b, text r, g, b
        const QList<int> dayReadout{255, 255, 255, 0, 0, 255};
        const QList<int> eveningReadout{248, 201, 122, 128, 0, 0};
        const QList<int> nightReadout{18, 75, 1, 192, 192, 192};
        QTest::newRow("00") << 0 << 2 << false << true << "short" << false << false << 99
                            << nightReadout;
        QTest::newRow("06") << 6 << 2 << false << true << "short" << false << false << 99
                            << nightReadout;
        QTest::newRow("07") << 7 << 0 << true << false << "medium" << true << false << -2
                            << dayReadout;
        QTest::newRow("11") << 11 << 0 << true << false << "medium" << true << false << -2
                            << dayReadout;
        QTest::newRow("12") << 12 << 0 << true << false << "short" << true << false << -2
                            << dayReadout;
        QTest::newRow("13") << 13 << 0 << true << false << "short" << true << false << -2
                            << dayReadout;
        QTest::newRow("14") << 14 << 0 << true << false << "medium" << true << false << -2
                            << dayReadout;
        QTest::newRow("15") << 15 << 0 << true << false << "medium" << true << false << -2
                            << dayReadout;
        QTest::newRow("16") << 16 << 1 << true << false << "long" << false << true << 1
                            << eveningReadout;
        QTest::newRow("18") << 18 << 1 << true << false << "long" << false << true << 1
                            << eveningReadout;
        QTest::newRow("19") << 19 << 2 << false << true << "short" << false << false << 99
                            << nightReadout;
        QTest::newRow("23") << 23 << 2 << false << true << "short" << false << false << 99
                            << nightReadout;
    }
    void dayPhase() {
        QFETCH(int, hour);
        QFETCH(int, shown);
        QFETCH(bool, sun);
        QFETCH(bool, moon);
        QFETCH(QString, shadow);
        QFETCH(bool, airplane);
        QFETCH(bool, crow);
        QFETCH(int, sunTop);
        QFETCH(QList<int>, readout);

        // Two ticks from creation: frame B, then frame A.
        const SceneOutput frameB = tickFromCreation(at(4, hour, 30), 1).output;
        const SceneOutput frameA = tickFromCreation(at(4, hour, 30), 2).output;
        // What is checked in this loop must be the same in both frames; the parts that alternate
        // are checked after it.
        for (const SceneOutput &out : {frameA, frameB}) {
            for (int picture = 0; picture < 3; ++picture) {
                // Sky and path must agree on the phase, and exactly one picture of three may show.
                // Two visible at once would cover each other.
                QCOMPARE(out.skyVisible[DayPhase(picture)], picture == shown);
                QCOMPARE(out.pathVisible[DayPhase(picture)], picture == shown);
            }
            QCOMPARE(out.mediumShadowVisible, shadow == "medium");
            QCOMPARE(out.shortShadowVisible, shadow == "short");
            QCOMPARE(out.longShadowVisible, shadow == "long");
            QCOMPARE(out.airplaneVisible, airplane);
            // An empty value tells the caller to leave the sun where it is, as happens by night.
            // 99 can stand for that because the rows with a sun use -2 and 1.
            QCOMPARE(out.sunTop.value_or(99), sunTop);
            QCOMPARE(out.clockBackground, (Rgb{std::uint8_t(readout[0]), std::uint8_t(readout[1]),
                                               std::uint8_t(readout[2])}));
            QCOMPARE(out.clockText, (Rgb{std::uint8_t(readout[3]), std::uint8_t(readout[4]),
                                         std::uint8_t(readout[5])}));
        }
        // The animated pairs show one frame at a time, in step with the walker.
        QCOMPARE(frameA.sunAVisible, sun);
        QCOMPARE(frameA.sunBVisible, false);
        QCOMPARE(frameB.sunAVisible, false);
        QCOMPARE(frameB.sunBVisible, sun);
        QCOMPARE(frameA.moonAVisible, moon);
        QCOMPARE(frameB.moonBVisible, moon);
        // Joins two conditions in one check: the result is false just when neither moon shows in
        // the other's frame.
        QCOMPARE(frameA.moonBVisible || frameB.moonAVisible, false);
        QCOMPARE(frameA.crowAVisible, crow);
        QCOMPARE(frameB.crowBVisible, crow);
        QCOMPARE(frameA.crowBVisible || frameB.crowAVisible, false);
    }

    // The path climbs two pixels a minute from 5, so its top is 5 - 2 * minute: minute 30 gives
    // -55 and minute 59 gives -113. The walker moves sideways in bands instead, and the rows sit
    // on both sides of each change, such as 10 and 11 or 49 and 50.
    void walkerAndPathByMinute_data() {
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("walkerLeft");
        QTest::addColumn<int>("pathTop");
        const QList<std::tuple<int, int, int>> rows = {
            {0, 16, 5},     {10, 16, -15},  {11, 19, -17},  {30, 19, -55},
            {49, 19, -93},  {50, 14, -95},  {54, 14, -103}, {55, 15, -105},
            {57, 15, -109}, {58, 16, -111}, {59, 16, -113}};
        for (const auto &[minute, left, top] : rows) {
            QTest::addRow("minute %d", minute) << minute << left << top;
        }
    }
    void walkerAndPathByMinute() {
        QFETCH(int, minute);
        QFETCH(int, walkerLeft);
        QFETCH(int, pathTop);
        const SceneOutput out = SceneStep(at(5, 9, minute), {}).output;
        QCOMPARE(out.walkerLeft, walkerLeft);
        QCOMPARE(out.visiblePathTop, pathTop);
        // The shadow has to share the walker's left edge at each of these minutes, or it would
        // come apart from the feet.
        QCOMPARE(out.shadowLeft, walkerLeft);
    }

    // The cap shows the hour on a twelve-hour dial, but midnight stays 0 and noon stays 12: 13
    // becomes 1 and 23 becomes 11. A plain remainder by 12 would turn noon into 0.
    void walkerPictureByHour_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("cap");
        const QList<std::pair<int, int>> rows = {{0, 0},  {1, 1},  {9, 9},   {11, 11}, {12, 12},
                                                 {13, 1}, {18, 6}, {22, 10}, {23, 11}};
        for (const auto &[hour, cap] : rows) {
            QTest::addRow("hour %d", hour) << hour << cap;
        }
    }
    void walkerPictureByHour() {
        QFETCH(int, hour);
        QFETCH(int, cap);
        const SceneOutput frameB = tickFromCreation(at(7, hour, 0), 1).output;
        const SceneOutput frameA = tickFromCreation(at(7, hour, 0), 2).output;
        QCOMPARE(frameA.walkerCapHour, cap);
        QCOMPARE(frameB.walkerCapHour, cap);
        // Frame B draws the walker, its copy on the panel and the shadow two pixels lower than
        // frame A: 23 and 25, 129 and 131, 53 and 55. The three must move together, while the cap
        // hour stays the same in both.
        QVERIFY(!frameA.walkerFrameB);
        QVERIFY(frameB.walkerFrameB);
        QCOMPARE(frameA.walkerTop, 23);
        QCOMPARE(frameB.walkerTop, 25);
        QCOMPARE(frameA.panelWalkerTop, 129);
        QCOMPARE(frameB.panelWalkerTop, 131);
        QCOMPARE(frameA.shadowTop, 53);
        QCOMPARE(frameB.shadowTop, 55);
    }

    // The first tick from fresh counters just changes the walker's frame to 1. Positions move on
    // the tick that brings the frame back to 0: the sky by 1, the airplane by 3 and the crow by 6
    // pixels to the left.
    void driftStartsOnTheSecondTick() {
        const SceneInput input = at(7, 10, 0);
        const SceneStepResult first = SceneStep(input, {});
        QCOMPARE(first.counters, (SceneCounters{1, 0, 100, 100, false}));
        const SceneStepResult second = SceneStep(input, first.counters);
        QCOMPARE(second.counters.walkerFrame, 0);
        QCOMPARE(second.counters.skyLeft, -1);
        QCOMPARE(second.counters.flyerLeft, 97);
        QCOMPARE(second.counters.crowLeft, 94);
        // The output must carry the positions just computed and not those of the tick before, so
        // it is compared with the same numbers as the counters.
        QCOMPARE(second.output.skyLeft, -1);
        QCOMPARE(second.output.airplaneLeft, 97);
        QCOMPARE(second.output.crowLeft, 94);
    }

    void driftWraps() {
        const SceneInput input = at(7, 10, 0);
        SceneCounters counters;
        QList<int> skyLefts, planeLefts, crowLefts;
        // Things move on every second tick, so 496 ticks make 248 moves, which is one full turn of
        // the sky.
        for (int tick = 0; tick < 2 * 248; ++tick) {
            counters = SceneStep(input, counters).counters;
            // Keeps the positions of the moving ticks alone, so entry n of a list is the place
            // after n + 1 moves.
            if (counters.walkerFrame == 0) {
                skyLefts << counters.skyLeft;
                planeLefts << counters.flyerLeft;
                crowLefts << counters.crowLeft;
            }
        }
        QCOMPARE(counters.skyLeft, 0); // 496 ticks make a whole sky cycle
        // After 247 moves the sky stands at -247, and the next move brings it back to 0 instead of
        // -248.
        QCOMPARE(skyLefts[246], -247);
        QCOMPARE(skyLefts[247], 0);
        QCOMPARE(*std::min_element(skyLefts.begin(), skyLefts.end()), -247);
        // The airplane passes 100, 97, .., -98 and starts again at 100: 67 places.
        QCOMPARE(planeLefts[65], -98);
        // Entry 65 is the 66th move, 100 - 3 * 66 = -98. The next move goes back to 100 exactly,
        // without carrying over a remainder.
        QCOMPARE(planeLefts[66], 100);
        QCOMPARE(planeLefts[67], 97);
        QCOMPARE(*std::min_element(planeLefts.begin(), planeLefts.end()), -98);
        // The crow passes 100, 94, .., -98: 34 places.
        QCOMPARE(crowLefts[32], -98);
        // The crow needs 33 moves for the same way, 100 - 6 * 33 = -98, and the 34th brings it
        // back to 100.
        QCOMPARE(crowLefts[33], 100);
        QCOMPARE(*std::min_element(crowLefts.begin(), crowLefts.end()), -98);
    }

    // Fresh counters have the UFO in sight and a night tick leaves it there. The tick at 16 clears
    // it in the counters, and the later night at 22 and 23 must not bring it back, so the flag
    // goes one way while the counters live.
    void ufoFliesUntilTheFirstDaylight() {
        SceneCounters counters;
        counters = SceneStep(at(1, 2, 0), counters).counters;
        QVERIFY(counters.ufoVisible);
        QVERIFY(SceneStep(at(1, 2, 0), counters).output.ufoVisible);
        counters = SceneStep(at(1, 16, 0), counters).counters;
        QVERIFY(!counters.ufoVisible);
        counters = SceneStep(at(1, 22, 0), counters).counters;
        QVERIFY(!counters.ufoVisible);
        QVERIFY(!SceneStep(at(1, 23, 0), counters).output.ufoVisible);
    }

    // Hiding the clock takes 14 pixels off the height, from 89 to 75. With the panel shown the
    // step gives no size at all, whatever the clock switch says.
    void windowSize_data() {
        QTest::addColumn<bool>("clockHidden");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<QSize>("size"); // invalid: left as it is
        QTest::newRow("clock shown") << false << false << QSize(75, 89);
        QTest::newRow("clock hidden") << true << false << QSize(75, 75);
        QTest::newRow("panel shown, clock shown") << false << true << QSize();
        QTest::newRow("panel shown, clock hidden") << true << true << QSize();
    }
    void windowSize() {
        QFETCH(bool, clockHidden);
        QFETCH(bool, panelShown);
        QFETCH(QSize, size);
        SceneInput input = at(3, 8, 0);
        input.clockHidden = clockHidden;
        input.panelShown = panelShown;
        const SceneOutput out = SceneStep(input, {}).output;
        QCOMPARE(out.readoutsVisible, !clockHidden);
        // A default QSize is invalid, which lets one column say both whether a size is expected
        // and which. The numbers are compared when the step gave one.
        QCOMPARE(out.clientSize.has_value(), size.isValid());
        if (out.clientSize) {
            QCOMPARE(QSize(out.clientSize->width, out.clientSize->height), size);
        }
    }

    // The first check relies on the input's default, which has the voice on; the second turns it
    // off and leaves the rest alone.
    void voiceFollowsTheSwitch() {
        SceneInput input = at(3, 8, 0);
        QVERIFY(SceneStep(input, {}).output.voiceOn);
        input.voiceOn = false;
        QVERIFY(!SceneStep(input, {}).output.voiceOn);
    }
};

QTEST_APPLESS_MAIN(TestSceneStep)
#include "test_scene_step.moc"
