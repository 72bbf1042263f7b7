#include "core/AppError.h"
#include "ui/ErrorBox.h"
#include "ui/HandlerGuard.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QStringList reported;

const QString openError = QStringLiteral("ファイル x は開けません。 No such file ");

[[noreturn]] void failingHandler() {
    throw AppError(openError);
}

} // namespace

class TestErrorGuard : public QObject {
    Q_OBJECT

  private slots:
    void init() { reported.clear(); }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain word") << "abc"
                                    << "abc.";
        QTest::newRow("ideographic full stop is above '.'") << "できません。"
                                                            << "できません。.";
        QTest::newRow("trailing space") << "エラー "
                                        << "エラー ";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("closing parenthesis") << "範囲を超えています (12)"
                                             << "範囲を超えています (12)";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("slash is above '.'") << "a/"
                                            << "a/.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(::errorBoxText(message), shown);
    }

    // The error ends the handler and every handler of ours it called, and nothing more.
    void errorEndsTheHandlerChainOnly() {
        QStringList steps;
        const auto inner = [&] {
            steps << "inner";
            failingHandler();
        };
        const bool ran = runGuarded([&] {
            steps << "outer";
            inner();
            steps << "after inner";
        });
        QVERIFY(!ran);
        QCOMPARE(steps, QStringList({"outer", "inner"}));
        QCOMPARE(reported, QStringList{openError});
        QVERIFY(runGuarded([&] { steps << "next"; }));
        QCOMPARE(reported.size(), 1);
    }

    void swallowedErrorsSayNothing() {
        QVERIFY(!runGuarded(failingHandler, OnError::Swallow));
        QVERIFY(reported.isEmpty());
    }

    // A click whose slot fails leaves the button and the event loop as they were: the button
    // is released and clicks again, and a timer queued behind it still runs.
    void aFailingSlotLeavesQtWorking() {
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, &button, guarded([&] {
            ++clicks;
            failingHandler();
        }));
        bool timerRanAfterwards = false;
        QTimer::singleShot(0, [&] { timerRanAfterwards = true; });
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!button.isDown());
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_VERIFY(timerRanAfterwards);
        QCOMPARE(clicks, 2);
        QCOMPARE(reported, QStringList(2, openError));
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    setErrorReporter([](const QString &message) { reported << message; });
    TestErrorGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_guard.moc"
