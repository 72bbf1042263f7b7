// The menu's start-at-login item: its check mark follows the entry on the disk each time the menu
// opens, and choosing it writes or removes the entry; a failure reaches the error box.
#include "platform/AutostartEntry.h"
#include "support/ReportedErrors.h"
#include "ui/StartAtLoginItem.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

class TestStartAtLoginItem : public QObject {
    Q_OBJECT

    // Each test starts from a fresh home with a menu that holds the item.
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<AutostartEntry> entry;
    std::unique_ptr<QMenu> menu;
    QAction *item = nullptr;

  private:
    // Opens and closes the menu, as a user looking at the item does.
    static void openAndClose(QMenu &menu) {
        menu.popup(QPoint(0, 0));
        menu.hide();
    }

  private slots:
    void init() {
        reportedErrors().clear();
        keepReportedErrors();
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        entry = std::make_unique<AutostartEntry>(home->path(), "io.example.clock", "tekuteku");
        menu = std::make_unique<QMenu>();
        item = addStartAtLoginItem(*menu, *entry);
    }
    void cleanup() {
        menu.reset();
        entry.reset();
        home.reset();
    }

    void fromAFreshHomeAndBack() {
        QCOMPARE(item->text(), QStringLiteral("ログイン時に起動する"));
        QVERIFY(item->isCheckable());
        openAndClose(*menu);
        QVERIFY(!item->isChecked());

        item->trigger();
        QVERIFY(entry->present());
        openAndClose(*menu);
        QVERIFY(item->isChecked());

        item->trigger();
        QVERIFY(!QFile::exists(entry->path()));
        openAndClose(*menu);
        QVERIFY(!item->isChecked());
        QCOMPARE(reportedErrors(), QStringList());
    }

    // The entry removed by hand, or written by another clock, while the menu was closed.
    void followsTheDiskWhenTheMenuOpens() {
        item->trigger();
        QVERIFY(QFile::remove(entry->path()));
        openAndClose(*menu);
        QVERIFY(!item->isChecked());

        entry->write();
        openAndClose(*menu);
        QVERIFY(item->isChecked());
    }

    // A removal that fails shows the error box, as a write that fails does; the check mark then
    // shows what is left on the disk.
    void failedRemovalShowsTheErrorBox_data() {
        QTest::addColumn<bool>("folderInThePlace"); // else the autostart folder is read-only
        QTest::addColumn<bool>("checkedAfterwards");
        // A folder in the entry's place stops the removal even for root.
        QTest::newRow("a folder in the entry's place") << true << false;
        QTest::newRow("an autostart folder this user may not change") << false << true;
    }
    void failedRemovalShowsTheErrorBox() {
        QFETCH(bool, folderInThePlace);
        QFETCH(bool, checkedAfterwards);
        if (!folderInThePlace && ::geteuid() == 0) {
            QSKIP("root may change any folder");
        }
        item->trigger();
        openAndClose(*menu);
        QVERIFY(item->isChecked());
        const QString folder = home->filePath("autostart");
        if (folderInThePlace) {
            QVERIFY(QFile::remove(entry->path()));
            QVERIFY(QDir().mkpath(entry->path() + "/inside"));
        } else {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        item->trigger();
        const QStringList errors = reportedErrors();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(
                     QStringLiteral("ファイル \"%1\" を削除できません。").arg(entry->path())),
                 qPrintable(errors[0]));
        openAndClose(*menu);
        QCOMPARE(item->isChecked(), checkedAfterwards);
    }

    void unwritableFolderShowsTheErrorBox() {
        QFile inTheWay(home->filePath("autostart"));
        QVERIFY(inTheWay.open(QIODevice::WriteOnly));
        inTheWay.close();
        item->trigger();
        QCOMPARE(reportedErrors().size(), 1);
        QVERIFY2(reportedErrors()[0].contains(entry->path()), qPrintable(reportedErrors()[0]));
        openAndClose(*menu);
        QVERIFY(!item->isChecked());
    }
};

QTEST_MAIN(TestStartAtLoginItem)
#include "test_start_at_login_item.moc"
