#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "product/Unit_Cos_CostRateBeginning.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 3; // may change a station's product lines
constexpr int Viewer = 4;     // none of their rights
constexpr int Other = 5;      // a cost accountant of company 2

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.CompanyCode = company;
    Session.UserCode = user;
}

// The stored rates of line 1 of company 1, or "none".
QString fStored()
{
    const QString rates = fValue(QStringLiteral(
        "SELECT concat_ws(',', trim_scale(Inventory), trim_scale(MaterialRates), trim_scale(DVariableWage), "
        "trim_scale(DFixedWages), trim_scale(DVariableOverload), trim_scale(DFixedOverload), "
        "trim_scale(IFixedOverload), trim_scale(IVariableOverload)) FROM dbo.Tbl_Cos_RatesBeginningCourse "
        "WHERE Company = 1 AND RefRecNo = 1"));
    return rates.isEmpty() ? QStringLiteral("none") : rates;
}
} // namespace

// The opening rates of a station's product line, through the window and as users' own statements: zeros
// for a line without them, one row however often it is saved, the line's change right and the company held
// by the server, and the rates gone with their line.
class tst_OpeningRates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, "
            "RNProduct) VALUES (1, 1, 1, 8, 1, 5), (2, 1, 1, 8, 1, 6), (1, 2, 1, 8, 1, 5)")));
        pAddUser(Accountant, QStringLiteral("بهایاب"), Password, {7177, 7178});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {7088});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7176, 7177, 7178}, 2);
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void windowSavesOneRow()
    {
        pAs(Accountant);
        TForm_Cos_CostRateBeginning form;
        form.pLoad(1);
        QCOMPARE(form.vEdits.size(), 8);
        for (TMyEdit *edit : form.vEdits)
            QCOMPARE(edit->MainValue(), QStringLiteral("0"));
        const QStringList typed = {
            QStringLiteral("1200"), QStringLiteral("35.5"), QStringLiteral("x"), QString(),
            QStringLiteral("4"),    QStringLiteral("5"),    QStringLiteral("6"), QStringLiteral("7")};
        for (int i = 0; i < 8; ++i)
            form.vEdits[i]->setText(typed[i]);
        QVERIFY(form.fSave());
        QCOMPARE(fStored(), QStringLiteral("1200,35.5,0,0,4,5,6,7"));
        form.vEdits[0]->setText(QStringLiteral("1500"));
        QVERIFY(form.fSave());
        QCOMPARE(fStored(), QStringLiteral("1500,35.5,0,0,4,5,6,7"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_Cos_RatesBeginningCourse")),
                 QStringLiteral("1"));
        TForm_Cos_CostRateBeginning again;
        again.pLoad(1);
        QCOMPARE(again.vEdits[0]->MainValue(), QStringLiteral("1500"));
        QCOMPARE(again.vEdits[1]->MainValue(), QStringLiteral("35.5"));
    }

    // What each role's own statements get: refused without the line's change right, by direct writes as
    // much as by the save; another company neither sees nor names company 1's lines.
    void rightsAndCompanyHold_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        const QString save = QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(1, 1, '{9,9}', "
                                            "Main.Fun_RecordVersion('cos.openingrates', 1, ARRAY['1']))");
        QTest::newRow("save without the right") << Viewer << 1 << save;
        QTest::newRow("insert without the right")
            << Viewer << 1
            << QStringLiteral(
                   "INSERT INTO dbo.Tbl_Cos_RatesBeginningCourse (Company, RefRecNo) VALUES (1, 2)");
        QTest::newRow("update without the right")
            << Viewer << 1 << QStringLiteral("UPDATE dbo.Tbl_Cos_RatesBeginningCourse SET Inventory = 9");
        QTest::newRow("another company's save") << Other << 2 << save;
        QTest::newRow("another company's line")
            << Other << 2 << QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(2, 2, '{9}')");
        QTest::newRow("line of no company")
            << Accountant << 1 << QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(1, 99, '{9}')");
    }
    void rightsAndCompanyHold()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(1, 1, '{1,2}', "
                                             "Main.Fun_RecordVersion('cos.openingrates', 1, ARRAY['1']))")),
                 QString());
        pAs(user, company);
        QVERIFY(!fUserMessage(sql).isEmpty());
        QCOMPARE(fStored(), QStringLiteral("1,2,0,0,0,0,0,0"));
    }

    void ratesGoWithTheirLine()
    {
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(1, 1, '{3}', "
                                             "Main.Fun_RecordVersion('cos.openingrates', 1, ARRAY['1']))")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Cos_DefineObjectStation WHERE RecNo = 1")),
                 QString());
        QCOMPARE(fStored(), QStringLiteral("none"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_Cos_DefineObjectStation")),
                 QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_OpeningRates)
#include "tst_openingrates.moc"
