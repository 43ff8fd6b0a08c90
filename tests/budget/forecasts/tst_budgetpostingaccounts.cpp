#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forecasts/Unit_Bud_BudgetMoeinAccount.h"
#include "forecasts/Unit_Bud_BudgetMoeinAccountData.h"
#include "forms/ScriptedResponder.h"

#include <QComboBox>

#include <QAction>
#include <QScopeGuard>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {
bool run(const QString &sql)
{
    if (fExecSQL(sql)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString covered()
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(RNObject::text, ',' ORDER BY RNObject), '') FROM "
                       "Tbl_Bud_CellarKindMoein WHERE RNObject IS NOT NULL"));
}
} // namespace

// What the server refuses of the posting accounts' copy and coverage reaches the caller and the user, and the
// refused write leaves what the row covered (a read that took a refusal for a result said nothing and closed
// the window as saved).
class tst_BudgetPostingAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple)"
            " SELECT 1, 51, '12001', 'ورق', min(RecNo) FROM Tbl_Clr_DefineScruple WHERE Company = 1;"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'نقد', 4);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal) VALUES"
            " (7, 1, '10101', 'صندوق', 5), (8, 1, '10102', 'فروش قدیم', 5), (9, 1, '10103', 'تخفیف', 5);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) VALUES"
            " (1, 80, '1403/01/01', 'بهار', '1403/01/01');"
            "INSERT INTO Tbl_Bud_BudgetMoeinAccount (Company, RecNo, RNPeriod, KindOfService, Sal_DRNMoein1)"
            " VALUES (1, 90, 80, 1, 7)")));
        pBudSavePostingObjects(90, BudKindOfService::Goods, {51},
                               fRecordVersion(QStringLiteral("bud.postingrow"), {QStringLiteral("90")}));
        QCOMPARE(covered(), QStringLiteral("51"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    void refusalsThrown_data()
    {
        QTest::addColumn<std::function<void()>>("write");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a period copied onto itself")
            << std::function<void()>([] { pBudCopyPostingRows(80, 80); })
            << QStringLiteral("دوره مبدا و مقصد یکسان است");
        QTest::newRow("an item that is not the company's") << std::function<void()>([] {
            pBudSavePostingObjects(90, BudKindOfService::Goods, {51, 999},
                                   fRecordVersion(QStringLiteral("bud.postingrow"), {QStringLiteral("90")}));
        }) << QStringLiteral("کالا \"999\" وجود ندارد");
    }
    void refusalsThrown()
    {
        QFETCH(std::function<void()>, write);
        QFETCH(QString, refusal);
        QString thrown;
        try {
            write();
        } catch (const SqlError &e) {
            thrown = e.text;
        }
        QVERIFY2(thrown.contains(refusal), qPrintable(thrown));
        QCOMPARE(covered(), QStringLiteral("51"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_BudgetMoeinAccount")),
                 QStringLiteral("1"));
    }

    // A saved account that is no longer active is not offered, and a change of another account keeps it; a
    // new row starts with none.
    void inactiveAccountKept()
    {
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Bud_BudgetMoeinAccount SET Sal_CRNMoein1 = 8 WHERE RecNo = 90;"
                                   "UPDATE Tbl_Bud_DefineMoein SET Active = 0 WHERE RecNo = 8")));
        const auto restore = qScopeGuard([] {
            run(QStringLiteral(
                "UPDATE Tbl_Bud_DefineMoein SET Active = 1 WHERE RecNo = 8;"
                "UPDATE Tbl_Bud_BudgetMoeinAccount SET Sal_CRNMoein1 = NULL, Sal_DRNMoein2 = NULL "
                "WHERE RecNo = 90"));
        });
        TForm_Bud_BudgetMoeinAccount form;
        QCOMPARE(form.fPeriod(), 80);
        QComboBox *sold = form.vAccounts.value(QStringLiteral("Sal_CRNMoein1"));
        QCOMPARE(sold->findData(8), -1);
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QComboBox *discount = form.vAccounts.value(QStringLiteral("Sal_DRNMoein2"));
        discount->setCurrentIndex(discount->findData(9));
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT Sal_DRNMoein1 || '/' || Sal_DRNMoein2 || '/' || Sal_CRNMoein1 FROM "
                     "Tbl_Bud_BudgetMoeinAccount WHERE RecNo = 90")),
                 QStringLiteral("7/9/8"));
        form.AclNew->trigger();
        QCOMPARE(sold->currentText(), QString());
        QCOMPARE(form.vAccounts.value(QStringLiteral("Sal_DRNMoein1"))->currentText(), QString());
        form.AclUndo->trigger();
    }

    // The goods window keeps itself open over a refused save and shows the server's words.
    void refusedCoverageTold()
    {
        TForm_Bud_SelectBudgetMoeinObjects objects;
        objects.pManageForm(90, BudKindOfService::Goods);
        QCOMPARE(objects.vChosen, QList<int>{51});
        objects.vChosen << 999;
        objects.AclSave->trigger();
        QVERIFY(objects.result() != QDialog::Accepted);
        QVERIFY2(
            ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral("کالا \"999\" وجود ندارد")),
            qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(covered(), QStringLiteral("51"));
    }
};

QTEST_MAIN(tst_BudgetPostingAccounts)
#include "tst_budgetpostingaccounts.moc"
