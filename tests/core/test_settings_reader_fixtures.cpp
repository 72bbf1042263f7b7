#include "fuzz/SettingsReaderProbe.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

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
    return {u"voice=1"_s,         u"hideClock=0"_s,
            u"fixSeason=0"_s,     u"season=1"_s,
            u"left=0"_s,          u"top=0"_s,
            u"colour=15793151"_s, u"hour=12"_s,
            u"minute=0"_s,        u"noteDate=2024年5月3日"_s,
            u"state=OFF"_s};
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
    const QStringList unchangedSwitches{u"voice=unchanged"_s, u"hideClock=unchanged"_s,
                                        u"fixSeason=unchanged"_s};
    return {
        {u"example.DATA"_s, exampleApplied(), {}},
        {u"utf8-mark.DATA"_s, exampleApplied(), {}},
        {u"utf16-big-endian.DATA"_s, exampleApplied(), {}},
        // The odd byte makes a 14th line, which the load never takes.
        {u"utf16-odd-length.DATA"_s, exampleApplied(), {}},
        {u"extra-lines.DATA"_s, exampleApplied(), {}},
        // Without its last byte the mark is no mark: its first byte is no character, and the
        // second a half-width katakana glued to line 0.
        {u"broken-utf8-mark.DATA"_s, exampleWith({{u"voice"_s, u"unchanged"_s}}), {}},
        {u"twelve-lines.DATA"_s, before(exampleApplied(), u"state"_s), missingIndexMessage(12)},
        {u"truncated-in-a-character.DATA"_s,
         before(exampleWith({{u"noteDate"_s, u"2024\uFFFD"_s}}), u"state"_s),
         missingIndexMessage(12)},
        {u"empty.DATA"_s, {}, missingIndexMessage(0)},
        {u"every-byte.DATA"_s, unchangedSwitches, missingIndexMessage(3)},
        {u"lead-byte-before-break.DATA"_s,
         {u"voice=unchanged"_s, u"hideClock=0"_s},
         missingIndexMessage(2)},
        {u"empty-line-7.DATA"_s, before(exampleApplied(), u"colour"_s), notAnIntegerMessage({})},
        {u"only-line-breaks.DATA"_s, unchangedSwitches + QStringList{u"season=unchanged"_s},
         notAnIntegerMessage({})},
        {u"huge-line.DATA"_s, before(exampleApplied(), u"left"_s),
         u"''"_s + QString(40, u'9') + u"…'' は整数ではありません"_s},
        {u"left-out-of-range.DATA"_s, before(exampleApplied(), u"left"_s),
         notAnIntegerMessage(u"2147483648"_s)},
        {u"top-out-of-range.DATA"_s, before(exampleApplied(), u"top"_s),
         notAnIntegerMessage(u"-2147483649"_s)},
        {u"hex-colour.DATA"_s, before(exampleApplied(), u"colour"_s),
         notAnIntegerMessage(u"$FFFFFF"_s)},
        {u"numbers-at-the-limits.DATA"_s,
         exampleWith(
             {{u"left"_s, u"-2147483648"_s}, {u"top"_s, u"2147483647"_s}, {u"colour"_s, u"0"_s}}),
         {}},
        {u"negative-position.DATA"_s,
         exampleWith({{u"left"_s, u"-1200"_s}, {u"top"_s, u"-30"_s}}),
         {}},
        {u"mixed-line-breaks.DATA"_s,
         exampleWith({{u"season"_s, u"2"_s},
                      {u"left"_s, u"5"_s},
                      {u"top"_s, u"6"_s},
                      {u"colour"_s, u"7"_s},
                      {u"state"_s, u"ON"_s}}),
         {}},
        {u"empty-notification-lines.DATA"_s,
         exampleWith({{u"noteDate"_s, u"2030年12月01日"_s}, {u"state"_s, u"ON"_s}}),
         {}},
        {u"near-misses-on-switch-lines.DATA"_s,
         exampleWith({{u"voice"_s, u"unchanged"_s},
                      {u"hideClock"_s, u"unchanged"_s},
                      {u"fixSeason"_s, u"unchanged"_s},
                      {u"season"_s, u"unchanged"_s}}),
         {}},
        {u"every-switch-turned.DATA"_s,
         exampleWith({{u"voice"_s, u"0"_s},
                      {u"hideClock"_s, u"1"_s},
                      {u"fixSeason"_s, u"1"_s},
                      {u"season"_s, u"4"_s},
                      {u"state"_s, u"ON"_s}}),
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
    QCOMPARE(QDir(fixtureFolder()).entryList({u"*.DATA"_s}, QDir::Files, QDir::Name), listed);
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
