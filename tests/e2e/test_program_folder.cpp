// A portable clock unpacked into a folder whose name the system's code page cannot spell, as unzip
// leaves a Japanese archive's folder: the program must not take some other folder for its own.

#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// The program, with oto/ and set.DATA beside it, in a folder of root named by these bytes. It is
// started through a link of a plain name, as Qt can neither start a program by such a name nor
// remove such a folder: the folder takes a plain name again before the root goes.
class PortableFolder {
  public:
    PortableFolder(const QTemporaryDir &root, const QByteArray &name)
        : plain_(QFile::encodeName(root.filePath("unpacked"))),
          named_(QFile::encodeName(root.path()) + '/' + name) {
        const QDir base(root.path());
        QFile settings(base.filePath("unpacked/set.DATA"));
        if (!base.mkpath("unpacked/oto") ||
            !QFile::copy(QStringLiteral(TEKUTEKU_PROGRAM), base.filePath("unpacked/tekuteku")) ||
            !settings.open(QIODevice::WriteOnly) || settings.write("1\r\n") != 3) {
            return;
        }
        settings.close();
        if (::rename(plain_.constData(), named_.constData()) != 0) {
            return;
        }
        renamed_ = true;
        if (::symlink(name.constData(), QFile::encodeName(base.filePath("started")).constData()) ==
            0) {
            program_ = base.filePath("started/tekuteku");
        }
    }
    ~PortableFolder() {
        if (renamed_) {
            ::rename(named_.constData(), plain_.constData());
        }
    }
    PortableFolder(const PortableFolder &) = delete;
    PortableFolder &operator=(const PortableFolder &) = delete;

    // The path to start, empty when the folder could not be made.
    const QString &program() const { return program_; }

  private:
    QByteArray plain_;
    QByteArray named_;
    bool renamed_ = false;
    QString program_;
};

ProgramRun help(const QString &program, const QString &root) {
    return runProgram(program, {"--help"}, environmentWithoutDisplay(root, "C.UTF-8"), 20000);
}

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT

  private slots:
    void placesOfAPortableFolder_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("nameable");

        QTest::newRow("Japanese in UTF-8") << QStringLiteral("てくてくどけい").toUtf8() << true;
        QTest::newRow("Japanese in Shift_JIS")
            << QByteArray("\x82\xc4\x82\xad\x82\xc4\x82\xad\x82\xc7\x82\xaf\x82\xa2") << false;
        QTest::newRow("bytes of no code page") << QByteArray("bad\xff\xfeutf8") << false;
    }
    // The help names the places the clock would use: beside the program, by its name where Qt can
    // spell it, else through a descriptor on the folder itself, and never a folder that merely
    // looks like the program's.
    void placesOfAPortableFolder() {
        QFETCH(QByteArray, name);
        QFETCH(bool, nameable);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const PortableFolder folder(root, name);
        QVERIFY(!folder.program().isEmpty());

        const ProgramRun answer = help(folder.program(), root.path());
        QCOMPARE(answer.exitCode, 0);
        QCOMPARE(answer.err, QString());
        const QStringList lines = answer.out.split('\n');
        if (nameable) {
            const QString beside = root.path() + '/' + QString::fromUtf8(name);
            QVERIFY2(lines.contains("Settings: " + beside + "/set.DATA"), qPrintable(answer.out));
            QVERIFY2(lines.contains("Sounds: " + beside + "/oto"), qPrintable(answer.out));
            return;
        }
        static const QRegularExpression throughADescriptor(
            "^Settings: /proc/self/fd/[0-9]+/set.DATA\nSounds: /proc/self/fd/[0-9]+/oto\n\\(The "
            "program's own folder, reached through a descriptor",
            QRegularExpression::MultilineOption);
        QVERIFY2(throughADescriptor.match(answer.out).hasMatch(), qPrintable(answer.out));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
