/*
 * Checks how an error message is made ready for display and what becomes of an exception thrown
 * inside an event handler. main builds a GuardedApplication whose callback appends each message to
 * the shared list reported, then runs the tests under it. The handler test posts events to an
 * object that throws and reads that list once the event loop has gone on.
 */
#include "platform/AppError.h"
#include "platform/ErrorBox.h"
#include "platform/GuardedApplication.h"

#include <QTest>
#include <QTimer>

namespace {

QStringList reported;

// Throws from inside its event handler, as any handler of the program may.
class FailingHandler final : public QObject {
  public:
    int handled = 0;
    bool event(QEvent *event) override {
        if (event->type() == QEvent::User) {
            ++handled;
            throw AppError(QStringLiteral("ファイル x は開けません。 No such file "));
        }
        return QObject::event(event);
    }
};

} // namespace

class TestErrorGuard : public QObject {
    Q_OBJECT

  private slots:
    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows close in on one boundary: a last character above '.' (0x2E) gets a full stop
        // added, as '/' (0x2F) does, while '-' (0x2D), ')' (0x29) and a space (0x20) do not.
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
        // The leading :: is needed, as the slot of the same name hides the free function inside
        // the class.
        QCOMPARE(::errorBoxText(message), shown);
    }

    void errorEndsTheHandlerAndTheLoopGoesOn() {
        reported.clear();
        FailingHandler handler;
        // The queue owns posted events and delivers them only when the loop runs, so both are
        // waiting before the first throw.
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        bool timerRanAfterwards = false;
        QTimer::singleShot(0, [&] { timerRanAfterwards = true; });
        QTRY_VERIFY(timerRanAfterwards);
        QCOMPARE(handler.handled, 2);
        QCOMPARE(reported,
                 QStringList(2, QStringLiteral("ファイル x は開けません。 No such file ")));
    }
};

int main(int argc, char **argv) {
    GuardedApplication app(argc, argv, [](const QString &message) { reported << message; });
    TestErrorGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_guard.moc"
