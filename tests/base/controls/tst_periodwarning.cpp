#include "controls/Unit_PeriodWarning.h"

#include <QTest>
#include <QTimer>

namespace {
const QString Text = QStringLiteral("محدوده اسناد تغيير کرده دکمه اعمال فيلتر را کليک کنيد.");
}

class tst_PeriodWarning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blinksUntilStopped_data()
    {
        QTest::addColumn<int>("blink");
        QTest::addColumn<QString>("color");
        QTest::newRow("steady") << int(TPeriodWarning::blSteady) << QStringLiteral("red");
        QTest::newRow("hide") << int(TPeriodWarning::blHide) << QStringLiteral("#c00000");
        QTest::newRow("blank") << int(TPeriodWarning::blBlank) << QStringLiteral("red");
    }
    // Each way shows the notice at once, blinks its own way (or not at all), and a stop caught halfway
    // through a blink leaves it hidden and the next start whole again.
    void blinksUntilStopped()
    {
        QFETCH(int, blink);
        QFETCH(QString, color);
        const auto mode = TPeriodWarning::TBlink(blink);
        QWidget window;
        auto *warning = new TPeriodWarning(&window, mode, color);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(warning->objectName(), QStringLiteral("Label_Warning"));
        QVERIFY(warning->styleSheet().contains(color));
        QVERIFY(warning->isHidden() && !warning->fOn());

        warning->pStart();
        QVERIFY(warning->fOn() && !warning->isHidden());
        QCOMPARE(warning->text(), Text);
        switch (mode) {
        case TPeriodWarning::blSteady:
            QTest::qWait(1200);
            QVERIFY(!warning->isHidden());
            QCOMPARE(warning->text(), Text);
            break;
        case TPeriodWarning::blHide:
            QTRY_VERIFY_WITH_TIMEOUT(warning->isHidden(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!warning->isHidden(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(warning->isHidden(), 5000);
            break;
        case TPeriodWarning::blBlank:
            QTRY_VERIFY_WITH_TIMEOUT(warning->text().isEmpty(), 5000);
            QVERIFY(!warning->isHidden());
            QTRY_COMPARE_WITH_TIMEOUT(warning->text(), Text, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(warning->text().isEmpty(), 5000);
            break;
        }

        warning->pStop();
        QVERIFY(warning->isHidden() && !warning->fOn());
        QVERIFY(!warning->findChild<QTimer *>()->isActive());
        QTest::qWait(1200);
        QVERIFY(warning->isHidden());

        warning->pStart();
        QVERIFY(warning->fOn() && !warning->isHidden());
        QCOMPARE(warning->text(), Text);
        QCOMPARE(warning->findChild<QTimer *>()->isActive(), mode != TPeriodWarning::blSteady);
    }
};

QTEST_MAIN(tst_PeriodWarning)
#include "tst_periodwarning.moc"
