#include "platform/SoundLibraries.h"

#include <QTest>

// A library that is missing, or that lacks one of the functions, must give nothing rather than a
// table with a null function in it that the first sound would call.
class TestSoundLibraries : public QObject {
    Q_OBJECT

  private slots:
    void onlyACompleteLibraryLoads_data();
    void onlyACompleteLibraryLoads();
};

enum class Functions { Pulse, Sndfile };

void TestSoundLibraries::onlyACompleteLibraryLoads_data() {
    QTest::addColumn<Functions>("functions");
    QTest::addColumn<QByteArray>("libraryName");
    QTest::addColumn<bool>("loads");

    QTest::newRow("libpulse-simple")
        << Functions::Pulse << QByteArray("libpulse-simple.so.0") << true;
    QTest::newRow("libsndfile") << Functions::Sndfile << QByteArray("libsndfile.so.1") << true;
    // Has pa_usec_to_bytes, looked up last, but none of the pa_simple functions.
    QTest::newRow("libpulse alone") << Functions::Pulse << QByteArray("libpulse.so.0") << false;
    QTest::newRow("pulse from libsndfile")
        << Functions::Pulse << QByteArray("libsndfile.so.1") << false;
    QTest::newRow("sndfile from libm") << Functions::Sndfile << QByteArray("libm.so.6") << false;
    QTest::newRow("pulse not installed")
        << Functions::Pulse << QByteArray("libtekuteku-absent.so.0") << false;
    QTest::newRow("sndfile not installed")
        << Functions::Sndfile << QByteArray("libtekuteku-absent.so.0") << false;
}

void TestSoundLibraries::onlyACompleteLibraryLoads() {
    QFETCH(Functions, functions);
    QFETCH(QByteArray, libraryName);
    QFETCH(bool, loads);

    const bool loaded = functions == Functions::Pulse
                            ? loadPulseFunctions(libraryName.constData()).has_value()
                            : loadSndfileFunctions(libraryName.constData()).has_value();
    QCOMPARE(loaded, loads);
}

QTEST_GUILESS_MAIN(TestSoundLibraries)
#include "test_sound_libraries.moc"
