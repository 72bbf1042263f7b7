#include "fuzz/SettingsReaderProbe.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <utility>
#include <vector>

// Every input in tests/fixtures/settings/ (the fuzzer's seed corpus and the cases it has found)
// run through the same entry as the fuzzer, with the outcome load settings must reach for each.

namespace {

const QDate today(2030, 12, 1);

QString fixtureFolder() {
    return QStringLiteral(TEKUTEKU_SOURCE_DIR "/tests/fixtures/settings");
}

// What the example file applies: talking clock on, clock shown, season spring not fixed, the
// scene window at 0, 0, cream, notification 12:0 off.
QStringList exampleApplied() {
    return {u"voice=1"_qs,         u"hideClock=0"_qs,
            u"fixSeason=0"_qs,     u"season=1"_qs,
            u"left=0"_qs,          u"top=0"_qs,
            u"colour=15793151"_qs, u"hour=12"_qs,
            u"minute=0"_qs,        u"noteDate=2024年5月3日"_qs,
            u"state=OFF"_qs};
}

// The example's values with some replaced, by target name.
QStringList exampleWith(const std::vector<std::pair<QString, QString>> &changes) {
    QStringList applied = exampleApplied();
    for (const auto &[target, value] : changes)
        for (QString &entry : applied)
            if (entry.startsWith(target + u'='))
                entry = target + u'=' + value;
    return applied;
}

// The values applied before the load stopped at the given target.
QStringList before(QStringList applied, const QString &target) {
    for (qsizetype at = 0; at < applied.size(); ++at)
        if (applied[at].startsWith(target + u'='))
            return applied.mid(0, at);
    return applied;
}

struct Fixture {
    QString file;
    QStringList applied;
    QString error;
};

std::vector<Fixture> fixtures() {
    const QStringList unchangedSwitches{u"voice=unchanged"_qs, u"hideClock=unchanged"_qs,
                                        u"fixSeason=unchanged"_qs};
    return {
        {u"example.DATA"_qs, exampleApplied(), {}},
        {u"utf8-mark.DATA"_qs, exampleApplied(), {}},
        {u"utf16-big-endian.DATA"_qs, exampleApplied(), {}},
        // The odd byte makes a 14th line, which the load never takes.
        {u"utf16-odd-length.DATA"_qs, exampleApplied(), {}},
        {u"extra-lines.DATA"_qs, exampleApplied(), {}},
        // Without its last byte the mark is no mark: its first byte is no character, and the
        // second a half-width katakana glued to line 0.
        {u"broken-utf8-mark.DATA"_qs, exampleWith({{u"voice"_qs, u"unchanged"_qs}}), {}},
        {u"twelve-lines.DATA"_qs, before(exampleApplied(), u"state"_qs), missingIndexMessage(12)},
        {u"truncated-in-a-character.DATA"_qs,
         before(exampleWith({{u"noteDate"_qs, u"2024\uFFFD"_qs}}), u"state"_qs),
         missingIndexMessage(12)},
        {u"empty.DATA"_qs, {}, missingIndexMessage(0)},
        {u"every-byte.DATA"_qs, unchangedSwitches, missingIndexMessage(3)},
        {u"lead-byte-before-break.DATA"_qs,
         {u"voice=unchanged"_qs, u"hideClock=0"_qs},
         missingIndexMessage(2)},
        {u"empty-line-7.DATA"_qs, before(exampleApplied(), u"colour"_qs), notAnIntegerMessage({})},
        {u"only-line-breaks.DATA"_qs, unchangedSwitches + QStringList{u"season=unchanged"_qs},
         notAnIntegerMessage({})},
        {u"huge-line.DATA"_qs, before(exampleApplied(), u"left"_qs),
         u"''"_qs + QString(40, u'9') + u"…'' は整数ではありません"_qs},
        {u"left-out-of-range.DATA"_qs, before(exampleApplied(), u"left"_qs),
         notAnIntegerMessage(u"2147483648"_qs)},
        {u"top-out-of-range.DATA"_qs, before(exampleApplied(), u"top"_qs),
         notAnIntegerMessage(u"-2147483649"_qs)},
        {u"hex-colour.DATA"_qs, before(exampleApplied(), u"colour"_qs),
         notAnIntegerMessage(u"$FFFFFF"_qs)},
        {u"numbers-at-the-limits.DATA"_qs,
         exampleWith({{u"left"_qs, u"-2147483648"_qs},
                      {u"top"_qs, u"2147483647"_qs},
                      {u"colour"_qs, u"0"_qs}}),
         {}},
        {u"negative-position.DATA"_qs,
         exampleWith({{u"left"_qs, u"-1200"_qs}, {u"top"_qs, u"-30"_qs}}),
         {}},
        {u"mixed-line-breaks.DATA"_qs,
         exampleWith({{u"season"_qs, u"2"_qs},
                      {u"left"_qs, u"5"_qs},
                      {u"top"_qs, u"6"_qs},
                      {u"colour"_qs, u"7"_qs},
                      {u"state"_qs, u"ON"_qs}}),
         {}},
        {u"empty-notification-lines.DATA"_qs,
         exampleWith({{u"noteDate"_qs, u"2030年12月01日"_qs}, {u"state"_qs, u"ON"_qs}}),
         {}},
        {u"near-misses-on-switch-lines.DATA"_qs,
         exampleWith({{u"voice"_qs, u"unchanged"_qs},
                      {u"hideClock"_qs, u"unchanged"_qs},
                      {u"fixSeason"_qs, u"unchanged"_qs},
                      {u"season"_qs, u"unchanged"_qs}}),
         {}},
        {u"every-switch-turned.DATA"_qs,
         exampleWith({{u"voice"_qs, u"0"_qs},
                      {u"hideClock"_qs, u"1"_qs},
                      {u"fixSeason"_qs, u"1"_qs},
                      {u"season"_qs, u"4"_qs},
                      {u"state"_qs, u"ON"_qs}}),
         {}},
    };
}

} // namespace

class TestSettingsReaderFixtures : public QObject {
    Q_OBJECT

  private slots:
    void everyFixtureHasAnOutcome();
    void fixture_data();
    void fixture();
};

// A case the fuzzer found is only guarded once its outcome is written down here.
void TestSettingsReaderFixtures::everyFixtureHasAnOutcome() {
    QStringList listed;
    for (const Fixture &fixture : fixtures())
        listed << fixture.file;
    listed.sort();
    QCOMPARE(QDir(fixtureFolder()).entryList({u"*.DATA"_qs}, QDir::Files, QDir::Name), listed);
}

void TestSettingsReaderFixtures::fixture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("applied");
    QTest::addColumn<QString>("error");
    for (const Fixture &fixture : fixtures())
        QTest::newRow(qPrintable(fixture.file)) << fixture.file << fixture.applied << fixture.error;
}

void TestSettingsReaderFixtures::fixture() {
    QFETCH(QString, file);
    QFETCH(QStringList, applied);
    QFETCH(QString, error);

    QFile input(fixtureFolder() + u'/' + file);
    QVERIFY2(input.open(QIODevice::ReadOnly), qPrintable(input.errorString()));
    const SettingsReaderOutcome outcome = probeSettingsReader(input.readAll(), today);
    QCOMPARE(outcome.applied, applied);
    QCOMPARE(outcome.error, error);
    QCOMPARE(outcome.broken, QString());
}

QTEST_GUILESS_MAIN(TestSettingsReaderFixtures)
#include "test_settings_reader_fixtures.moc"
