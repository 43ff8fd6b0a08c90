#include "TestDatabase.h"
#include "chart/Unit_Acc_DefineTotal.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}
} // namespace

// The Kol window: the code rules of its save, the cash Kol, activity reaching the Moeins, deletes refused
// while Moeins lie under a Kol.
class tst_DefineTotal : public QObject
{
    Q_OBJECT

    QSet<int> m_rights;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([this](int, int, int right) { return m_rights.contains(right); });
        Session.CompanyCode = 1;
        Session.CompanyIsPrimary = true;
        Session.AccLenGroup = 1;
        Session.AccLenTotal = 2;
        Session.AccLenMoein = 4;
        QVERIFY(run(QStringLiteral(
            "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
            " INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " VALUES (1, 1, 2, 4);"
            " INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup)"
            " VALUES (1, 1, '1', 'دارایی'), (1, 2, '2', 'بدهی')")));
    }

    void cleanupTestCase()
    {
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        m_rights = {406, 407, 408, 409};
        QVERIFY(run(
            QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein; DELETE FROM Tbl_Acc_DefineTotal;"
                           " INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal,"
                           " IsCash) VALUES (1, 10, 1, '11', 'صندوق', 1);"
                           " INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein)"
                           " VALUES (1, 20, 10, '1101', 'صندوق ریالی')")));
    }

    // Opened for group 1 the code box starts with 1 and only Kols of group 1 are saved.
    void saveHoldsTheCodeRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("message");
        QTest::newRow("15 taken") << "15"
                                  << "بانک" << false << "";
        QTest::newRow("25 not of group 1") << "25"
                                           << "بانک" << false << "کد گروه باید \"1\" باشد.";
        QTest::newRow("1 too short") << "1"
                                     << "بانک" << false << "";
        QTest::newRow("no title") << "15"
                                  << "" << false << "";
        QTest::newRow("same code") << "11"
                                   << "بانک" << false << "";
        QTest::newRow("same title") << "15"
                                    << "صندوق" << false << "";
        QTest::newRow("second cash Kol") << "15"
                                         << "بانک" << true << "حساب کل موجودی نقد انتخاب شده است.";
    }
    void saveHoldsTheCodeRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, cash);
        QFETCH(QString, message);
        TForm_Acc_DefineTotal form;
        form.pManagerForm(QStringLiteral("1"), QStringLiteral("دارایی"), 1);
        form.AclNewExecute();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_CodeTotal->text(), QStringLiteral("1"));
        form.MyEdit_CodeTotal->setText(code);
        form.MyEdit_NameTotal->setText(name);
        form.CheckBox_IsCash->setChecked(cash);
        form.AclOk->trigger();
        const bool taken = QTest::currentDataTag() == QLatin1String("15 taken");
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineTotal WHERE CodeTotal = '15'")),
                 taken ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(form.AclOk->isEnabled(), !taken);
        if (!message.isEmpty())
            QVERIFY2(ScriptedResponder::shownTexts().contains(message),
                     qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        if (taken)
            QCOMPARE(
                fSqlValue(QStringLiteral("SELECT RefGroup FROM Tbl_Acc_DefineTotal WHERE CodeTotal = '15'")),
                QStringLiteral("1"));
    }

    // Opened for every group, a typed code takes its group from its first digits, whatever row was
    // current before.
    void typedCodeTakesItsGroup()
    {
        TForm_Acc_DefineTotal form;
        form.pManagerForm(QString(), QString(), 0);
        form.AclNewExecute();
        QVERIFY(form.AclOk->isEnabled());
        form.MyEdit_CodeTotal->setText(QStringLiteral("25"));
        form.MyEdit_NameTotal->setText(QStringLiteral("بدهی"));
        form.AclOk->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT RefGroup FROM Tbl_Acc_DefineTotal WHERE CodeTotal = '25'")),
                 QStringLiteral("2"));
    }

    // A whole code typed after the group digit New fills in replaces it, where the box's length cut
    // «1» + «13» to «11»; a code typed to finish the digit stays as typed.
    void typedOverGroupDigit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("whole code") << QStringLiteral("13") << QStringLiteral("13");
        QTest::newRow("own digit") << QStringLiteral("3") << QStringLiteral("13");
        QTest::newRow("another group's code") << QStringLiteral("23") << QStringLiteral("23");
    }
    void typedOverGroupDigit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        TForm_Acc_DefineTotal form;
        form.pManagerForm(QStringLiteral("1"), QStringLiteral("دارایی"), 1);
        form.AclNewExecute();
        QCOMPARE(form.MyEdit_CodeTotal->text(), QStringLiteral("1"));
        QTest::keyClicks(form.MyEdit_CodeTotal, typed);
        QCOMPARE(form.MyEdit_CodeTotal->text(), code);
    }

    // Clearing the Kol's activity (with right 409) clears its Moeins'; without the right they stay.
    void activityReachesTheMoeins_data()
    {
        QTest::addColumn<bool>("right409");
        QTest::addColumn<QString>("moeinActive");
        QTest::newRow("with 409") << true << "0";
        QTest::newRow("without 409") << false << "1";
    }
    void activityReachesTheMoeins()
    {
        QFETCH(bool, right409);
        QFETCH(QString, moeinActive);
        if (!right409) m_rights.remove(409);
        TForm_Acc_DefineTotal form;
        form.AclEditExecute();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY(form.MyEdit_CodeTotal->isReadOnly());
        form.CheckBox_Active->setChecked(false);
        form.MyEdit_NameTotalEN->setText(QStringLiteral("Cash"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Active FROM Tbl_Acc_DefineMoein WHERE RecNo = 20")),
                 moeinActive);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT NameTotalEN FROM Tbl_Acc_DefineTotal WHERE RecNo = 10")),
                 QStringLiteral("Cash"));
    }

    void deleteRefusedUnderMoeins()
    {
        TForm_Acc_DefineTotal form;
        form.AclDeleteExecute();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineTotal")), QStringLiteral("1"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteExecute();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineTotal")), QStringLiteral("0"));
    }

    // The import first opens its guide: the Kol workbook's six columns and their codes.
    void importOpensItsGuide()
    {
        TForm_Acc_DefineTotal form;
        ScriptedResponder::clear();
        form.AclImportExcelExecute(QStringLiteral("/nonexistent/kol.xlsx"));
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().kind, QStringLiteral("OpenFile"));
        QVERIFY(shown.first().text.endsWith(QStringLiteral("SalePrice.txt")));
        QFile guide(shown.first().text);
        QVERIFY(guide.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(guide.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\""));
        QCOMPARE(lines.value(3), QStringLiteral(" تعداد ستون های فایل اکسل  6 و شروع سطر داده ها از سطر 4 می باشد"));
        QCOMPARE(lines.value(4), QString(48, u'_'));
        QCOMPARE(lines.value(11), QStringLiteral("مهم نیست =0  ، بدهکار =1  ، بستانکار = 2"));
        QCOMPARE(lines.size(), 14); // thirteen lines, each ended
        QCOMPARE(shown.last().text, QStringLiteral("خطا در خواندن فایل اکسل"));
    }
};

QTEST_MAIN(tst_DefineTotal)
#include "tst_definetotal.moc"
