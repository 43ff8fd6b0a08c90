#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forecasts/Unit_Bud_DefineMoeinCostcenterAction.h"
#include "forecasts/Unit_Bud_EstimatCost.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {
QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}

// The saved rows of a budget station: account/behaviour/fixed/variable/basis, in account order.
QString fStored(int station)
{
    return value(
        QStringLiteral("SELECT string_agg(concat_ws('/', RNMoein1, BehaviorIndex, trim_scale(FixPrecent), "
                       "trim_scale(ValiablePrecent), SharingBasisId), ' ' ORDER BY RNMoein1) FROM "
                       "Tbl_Cos_CostFactorsBehavior WHERE RNStation1 = ?"),
        {station});
}

// Moves to the line of the account.
void pLine(DataSet &lines, int account)
{
    for (int row = 1; row <= lines.recordCount(); ++row) {
        lines.setRecNo(row);
        if (lines.value(QStringLiteral("RNMoein")).toInt() == account) return;
    }
    QFAIL("no line of the account");
}
} // namespace

// The budget's cost behaviour window as a planner uses it: budget accounts given a behaviour at a station,
// the mixed parts made whole, the bulk panel reaching only the lines not saved yet, and a station's rows
// copied and pasted as new rows of another station.
class tst_BudgetCostBehaviourWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = QStringLiteral("1405/01/01");
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive, Parent) VALUES (1, 1, '1405/01/01', 'بهار', '1405/01/01', '1405/03/31', 1, 0);"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, Day, PersianDate) SELECT 1, 1, "
            "0, m, "
            "d, '1405/0' || m || '/' || lpad(d::text, 2, '0') FROM generate_series(1, 3) m, "
            "generate_series(1, "
            "30) d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 1, '01', 'تولید'), (2, 1, '02', 'بسته بندی');"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'هزینه');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'سربار', 4);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal, "
            "EssenceAccount) VALUES (6, 1, '10101', 'آب و برق', 5, '', 0), (7, 1, '10102', 'اجاره', 5, '', "
            "0), (9, 1, '10104', 'تعمیرات', 5, '', 0);"
            "INSERT INTO Tbl_Cos_SharingAccountsBasis (Company, Title) VALUES (1, 'متراژ')")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    // A line made mixed shows fixed 100; typing a variable 30 makes the fixed 70 by the save. Saved lines
    // keep their behaviour and basis when the bulk panel gives a new line variable and a basis.
    void behaviourAndBulk()
    {
        TForm_Bud_DefineMoeinCostcenterAction form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.Selection->pSetStation(1, QStringLiteral("01 تولید"));
        form.pAddAccounts({6, 7});
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        DataSet &lines = form.ADO_TempOperation;
        QCOMPARE(lines.recordCount(), 2);
        pLine(lines, 6);
        form.pSetBehaviour(2);
        QCOMPARE(lines.value(QStringLiteral("OverHeadTime")).toDouble(), 100.0);
        lines.edit();
        lines.setValue(QStringLiteral("OverHeadTime1"), 30);
        lines.post();
        pLine(lines, 7);
        form.pSetBehaviour(0);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fStored(1), QStringLiteral("6/2/70/30 7/0/100/0"));

        form.pAddAccounts({9});
        form.AclEdit->trigger();
        form.ComboBox_Behaviour->setCurrentIndex(1);
        form.findChild<QAction *>(QStringLiteral("AclApplyBehaviour"))->trigger();
        form.ComboBox_Basis->setCurrentIndex(0);
        form.findChild<QAction *>(QStringLiteral("AclApplyBasis"))->trigger();
        form.AclOk->trigger();
        const QString basis = value(QStringLiteral("SELECT Id FROM Tbl_Cos_SharingAccountsBasis"));
        QCOMPARE(fStored(1), QStringLiteral("6/2/70/30 7/0/100/0 9/1/0/100/") + basis);
    }

    // The account group narrows the picker to its general accounts' accounts, a general account to its own;
    // choosing a group again drops the general account.
    void accountFilter()
    {
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (44, 1, '2', "
            "'درآمد');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES (55, 1, "
            "'102', 'اداری', 4), (56, 1, '201', 'فروش', 44);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal, "
            "EssenceAccount) VALUES (10, 1, '10201', 'پست', 55, '', 0), (11, 1, '20101', 'کالا', 56, '', "
            "0)")));
        TForm_Bud_DefineMoeinCostcenterAction form;
        const auto picked = [&form] {
            QVariantList values;
            const QString condition = form.Filter->fCondition(values);
            return value(QStringLiteral("SELECT string_agg(RecNo::text, ' ' ORDER BY RecNo) FROM "
                                        "Tbl_Bud_DefineMoein WHERE Company = 1") +
                             condition,
                         values);
        };
        QCOMPARE(picked(), QStringLiteral("6 7 9 10 11"));
        form.Filter->pSetGroup(44, QStringLiteral("درآمد"));
        QCOMPARE(picked(), QStringLiteral("11"));
        form.Filter->pSetTotal(55, QStringLiteral("اداری"));
        QCOMPARE(picked(), QStringLiteral("10"));
        form.Filter->pSetGroup(4, QStringLiteral("هزینه"));
        QCOMPARE(form.Filter->vRefTotal, 0);
        QCOMPARE(picked(), QStringLiteral("6 7 9 10"));
    }

    // Copy at station 1, choose station 2, paste while browsing (nothing, the button stays in paste mode),
    // Edit, paste and save: station 2 holds station 1's rows as rows of its own, station 1 keeps them.
    void copyAndPaste()
    {
        TForm_Bud_DefineMoeinCostcenterAction form;
        form.show();
        form.pSetPeriod(1, QStringLiteral("بهار"));
        form.Selection->pSetStation(1, QStringLiteral("01 تولید"));
        const QString before = fStored(1);
        form.AclCopyPaste->trigger();
        QCOMPARE(form.AclCopyPaste->toolTip(), QStringLiteral("چسباندن"));
        form.Selection->pSetStation(2, QStringLiteral("02 بسته بندی"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 0);
        form.AclCopyPaste->trigger();
        QVERIFY(form.vPasteMode);
        QCOMPARE(form.ADO_TempOperation.recordCount(), 0);
        form.AclEdit->trigger();
        form.AclCopyPaste->trigger();
        QCOMPARE(form.AclCopyPaste->toolTip(), QStringLiteral("کپی"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 3);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fStored(2), before);
        QCOMPARE(fStored(1), before);
        QCOMPARE(value(QStringLiteral("SELECT count(DISTINCT Id) FROM Tbl_Cos_CostFactorsBehavior")),
                 QStringLiteral("6"));
    }
};

QTEST_MAIN(tst_BudgetCostBehaviourWindows)
#include "tst_budgetcostbehaviourwindows.moc"
