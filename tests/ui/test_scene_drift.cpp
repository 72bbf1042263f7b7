#include "core/scene/SceneStep.h"
#include "support/Controls.h"
#include "support/ProgramWindows.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

struct Placement {
    int left = 0;
    int top = 0;
    bool visible = false;
    bool operator==(const Placement &) const = default;
};

Placement placementOf(const Sprite &sprite) {
    return {sprite.left, sprite.top, sprite.visible};
}

QString describe(const Placement &placement) {
    return QStringLiteral("left %1, top %2, %3")
        .arg(placement.left)
        .arg(placement.top)
        .arg(placement.visible ? "shown" : "hidden");
}

// Empty when the sprite lies where the step says, else what differs at which tick.
QByteArray mismatch(int tick, const Sprite &sprite, const Placement &expected) {
    const Placement actual = placementOf(sprite);
    if (actual == expected) {
        return {};
    }
    return QStringLiteral("tick %1: %2 at %3, the step says %4")
        .arg(tick)
        .arg(sprite.name, describe(actual), describe(expected))
        .toUtf8();
}

// One stretch of ticks at one hour.
struct Stretch {
    int hour = 0;
    int ticks = 0;
};

} // namespace

Q_DECLARE_METATYPE(QList<Stretch>)

// The night UFO and the evening crow drift across the sky from tick to tick. Each tick of the
// window must put them where the pure step puts them, step after step from the window's
// creation, with the step's own counters carried along beside the window.
class TestSceneDrift : public QObject {
    Q_OBJECT

  private slots:
    void flyersFollowTheStep_data() {
        QTest::addColumn<QList<Stretch>>("stretches");
        QTest::addColumn<int>("ufoTicks");  // ticks with the UFO in the sky
        QTest::addColumn<int>("crowTicks"); // ticks with a crow frame in the sky
        // 160 ticks take the UFO (3 pixels every other tick) and the crow (6) past -100 and back
        // to 100 at least once.
        QTest::newRow("night from creation") << QList<Stretch>{{22, 160}} << 160 << 0;
        QTest::newRow("evening from creation") << QList<Stretch>{{17, 160}} << 0 << 160;
        QTest::newRow("evening hides the UFO for the night after")
            << QList<Stretch>{{17, 3}, {22, 160}} << 0 << 3;
        QTest::newRow("night, a day tick, night again")
            << QList<Stretch>{{2, 41}, {7, 1}, {3, 60}} << 41 << 0;
    }
    void flyersFollowTheStep() {
        QFETCH(QList<Stretch>, stretches);
        QFETCH(int, ufoTicks);
        QFETCH(int, crowTicks);
        ProgramWindows windows(QDateTime(QDate(2024, 10, 15), QTime(0, 0)));
        SceneWindow &sceneWindow = windows.sceneWindow;
        SceneCounters counters; // the scene's memory as creation leaves it
        int ufoSeen = 0;
        int crowSeen = 0;
        int tick = 0;
        for (const Stretch &stretch : stretches) {
            for (int i = 0; i < stretch.ticks; ++i, ++tick) {
                const QTime time(stretch.hour, (7 * tick) % 60, 0);
                windows.clock.set(QDateTime(QDate(2024, 10, 15), time));
                SceneInput input;
                input.month = 10;
                input.hour = time.hour();
                input.minute = time.minute();
                input.voiceOn = control<QCheckBox>(windows.settingsWindow, "voiceBox")->isChecked();
                input.clockHidden =
                    control<QCheckBox>(windows.settingsWindow, "hideClockBox")->isChecked();
                input.seasonFixed =
                    control<QCheckBox>(windows.settingsWindow, "fixSeasonBox")->isChecked();
                input.checkedSeason = windows.session.settings().options.season;
                const SceneStepResult step = SceneStep(input, counters);
                counters = step.counters;

                sceneWindow.sceneTick();

                const SceneOutput &out = step.output;
                for (const auto &[flyer, expected] :
                     {std::pair{&sprite(sceneWindow, "ufo"),
                                Placement{out.airplaneLeft, -2, out.ufoVisible}},
                      std::pair{&sprite(sceneWindow, "airplane"),
                                Placement{out.airplaneLeft, -2, out.airplaneVisible}},
                      std::pair{&sprite(sceneWindow, "crowA"),
                                Placement{out.crowLeft, 1, out.crowAVisible}},
                      std::pair{&sprite(sceneWindow, "crowB"),
                                Placement{out.crowLeft, -3, out.crowBVisible}}}) {
                    const QByteArray problem = mismatch(tick, *flyer, expected);
                    QVERIFY2(problem.isEmpty(), problem.constData());
                }
                QVERIFY2(sceneWindow.counters() == counters,
                         qPrintable(QStringLiteral("tick %1").arg(tick)));
                ufoSeen += sprite(sceneWindow, "ufo").visible;
                crowSeen +=
                    sprite(sceneWindow, "crowA").visible || sprite(sceneWindow, "crowB").visible;
            }
        }
        QCOMPARE(ufoSeen, ufoTicks);
        QCOMPARE(crowSeen, crowTicks);
    }
};

QTEST_MAIN(TestSceneDrift)
#include "test_scene_drift.moc"
