// The menu's start-at-login item: its check mark follows the entry on the disk each time the menu
// opens, and choosing it writes or removes the entry; a failure reaches the error box.
#include "platform/AutostartEntry.h"
#include "support/ReportedErrors.h"
#include "ui/StartAtLoginItem.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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
