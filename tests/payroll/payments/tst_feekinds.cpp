#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "payments/Unit_Fee_DefineKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // every right of both kinds
constexpr int Viewer = 4;   // opens the windows only
constexpr int Stranger = 7; // the officer's rights in company 2
const QList<int> OfficerRights{671, 672, 673, 674, 675, 680, 681, 682, 683, 684};

// Company 1: loan kind 1 "مساعده" (credit 1,000,000, loan 500,000) and 2 "ضروری" used by a work record's
// instalment; insurance kind 1 "دی" and 2 "ایران" used by a payslip. Company 2: loan kind 1 "دیگری".
const QString Seed = QStringLiteral(
    "DELETE FROM Tbl_Fee_MonthInfoItems; DELETE FROM Tbl_Fee_MonthFeeItems;"
    "DELETE FROM Tbl_Fee_RequestLoan; DELETE FROM Tbl_Fee_RequestComIns;"
    "DELETE FROM Tbl_Fee_DefineLoan; DELETE FROM Tbl_Fee_DefineComIns;"
    "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan, CeilCredit, CeilPersonel) "
    "VALUES"
    " (1, 1, 'مساعده', 'L1', 1000000, 500000), (1, 2, 'ضروری', 'L2', 0, 0), (2, 1, 'دیگری', 'L1', 0, 0);"
    "INSERT INTO Tbl_Fee_DefineComIns (Company, CodeComIns, FarsiComIns, LatinComIns) VALUES"
    " (1, 1, 'دی', 'C1'), (1, 2, 'ایران', 'C2');"
    "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount) VALUES"
    " (1, '000001', 1403, 1, 'L2', 250000), (1, '000001', 1403, 1, 'L1', 0), (1, '000001', 1403, 1, 'C1', 0);"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, ItemName, Amount) VALUES"
    " (1, '000001', 1403, 1, 'C2', 80000);"
    "SELECT dbo.ManageDuplicatePK(1, 'dbo', 'Tbl_Fee_DefineLoan');"
    "SELECT dbo.ManageDuplicatePK(1, 'dbo', 'Tbl_Fee_DefineComIns');");

QString kinds()
{
    return fValue(QStringLiteral(
               "SELECT string_agg(Company || ':' || CodeLoan || ':' || FarsiLoan || ':' || LatinLoan, ','"
               " ORDER BY Company, CodeLoan) FROM Tbl_Fee_DefineLoan")) +
           QLatin1Char('|') +
           fValue(QStringLiteral("SELECT string_agg(Company || ':' || CodeComIns || ':' || FarsiComIns || "
                                 "':' || LatinComIns, ','"
                                 " ORDER BY Company, CodeComIns) FROM Tbl_Fee_DefineComIns")) +
           QLatin1Char('|') + fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthInfoItems"));
}
} // namespace

// The payroll's loan and complementary insurance kinds: their rights, codes, titles, ceilings and use held
// by the server for every writer, and the window's flows over them.
class tst_FeeKinds : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql)
    {
        const QString error = fConnectAs(user == Stranger ? 2 : 1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql);
        pRestoreInstallation();
        return message;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'),"
                           " (2, 'دو') ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {671, 672, 680, 681});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        ScriptedResponder::clear();
        QVERIFY(fRun(Seed));
    }

    // Every way round the rules as a user's role; "" means it went through.
    void serverRules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("officer adds a loan kind") << Officer
                                                  << "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, "
                                                     "FarsiLoan, LatinLoan) VALUES (1, 5, ' قرض ', 'L5')"
                                                  << "";
        QTest::newRow("a loan kind without its right")
            << Viewer
            << "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (1, 5, "
               "'قرض', 'L5')"
            << "right 673";
        QTest::newRow("a loan kind changed without its right")
            << Viewer << "UPDATE Tbl_Fee_DefineLoan SET ON_OFF = 0 WHERE Company = 1 AND CodeLoan = 1"
            << "right 674";
        QTest::newRow("a loan kind deleted without its right")
            << Viewer << "DELETE FROM Tbl_Fee_DefineLoan WHERE Company = 1 AND CodeLoan = 1"
            << "right 675";
        QTest::newRow("another company's loan kind")
            << Stranger << "UPDATE Tbl_Fee_DefineLoan SET FarsiLoan = 'x' WHERE Company = 1 RETURNING 1"
            << "";
        QTest::newRow("a loan kind written for another company")
            << Stranger
            << "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (1, 9, "
               "'قرض', 'L9')"
            << "row-level security";
        QTest::newRow("a loan code changed")
            << Officer << "UPDATE Tbl_Fee_DefineLoan SET CodeLoan = 9 WHERE Company = 1 AND CodeLoan = 1"
            << "کد وام قابل تغییر نمی باشد";
        QTest::newRow("a loan column renamed")
            << Officer
            << "UPDATE Tbl_Fee_DefineLoan SET LatinLoan = 'P101' WHERE Company = 1 AND CodeLoan = 1"
            << "";
        QTest::newRow("a loan title twice, blanks round it")
            << Officer
            << "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (1, 5, ' "
               "مساعده ', 'L5')"
            << "duplicate key";
        QTest::newRow("a loan ceiling above the credit")
            << Officer
            << "UPDATE Tbl_Fee_DefineLoan SET CeilPersonel = 2000000 WHERE Company = 1 AND CodeLoan = 1"
            << "tbl_fee_defineloan_ceilings";
        QTest::newRow("a loan ceiling under no credit ceiling")
            << Officer
            << "UPDATE Tbl_Fee_DefineLoan SET CeilPersonel = 2000000 WHERE Company = 1 AND CodeLoan = 2"
            << "";
        QTest::newRow("a used loan kind deleted")
            << Officer << "DELETE FROM Tbl_Fee_DefineLoan WHERE Company = 1 AND CodeLoan = 2"
            << "امکان حذف وام وجود ندارد .";
        QTest::newRow("an unused loan kind deleted")
            << Officer << "DELETE FROM Tbl_Fee_DefineLoan WHERE Company = 1 AND CodeLoan = 1"
            << "";
        QTest::newRow("an insurance kind without its right")
            << Viewer
            << "INSERT INTO Tbl_Fee_DefineComIns (Company, CodeComIns, FarsiComIns, LatinComIns) VALUES (1, "
               "5, 'x', 'C5')"
            << "right 682";
        QTest::newRow("an insurance kind deleted without its right")
            << Viewer << "DELETE FROM Tbl_Fee_DefineComIns WHERE Company = 1 AND CodeComIns = 1"
            << "right 684";
        QTest::newRow("an insurance code changed")
            << Officer
            << "UPDATE Tbl_Fee_DefineComIns SET CodeComIns = 9 WHERE Company = 1 AND CodeComIns = 1"
            << "کد بیمه تکمیلی قابل تغییر نمی باشد";
        QTest::newRow("an insurance title twice") << Officer
                                                  << "INSERT INTO Tbl_Fee_DefineComIns (Company, CodeComIns, "
                                                     "FarsiComIns, LatinComIns) VALUES (1, 5, 'دی', 'C5')"
                                                  << "duplicate key";
        QTest::newRow("a used insurance kind deleted")
            << Officer << "DELETE FROM Tbl_Fee_DefineComIns WHERE Company = 1 AND CodeComIns = 2"
            << "امکان حذف بیمه تکمیلی وجود ندارد .";
        QTest::newRow("another company's use asked") << Stranger << "SELECT dbo.Fun_Fee_KindUses(1, 'L', 2)"
                                                     << "another company";
    }
    void serverRules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString before = kinds();
        const QString message = as(user, sql);
        if (refusal.isEmpty()) {
            QCOMPARE(message, QString());
        } else {
            QVERIFY2(message.contains(refusal), qPrintable(message));
            QCOMPARE(kinds(), before);
        }
    }

    // A kind that a loan request or an insurance enrolment names stays, though no work record uses it yet.
    void kindsOfRequestsKept()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_RequestLoan (Company, RequestNO, PersonelCode, CodeLoan) VALUES (1, 1, "
            "'000001', 1);"
            "INSERT INTO Tbl_Fee_RequestComIns (Company, RequestNO, PersonelCode, CodeComIns) VALUES"
            " (1, 1, '000001', 1)")));
        const QString before = kinds();
        QVERIFY(
            as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_DefineLoan WHERE Company = 1 AND CodeLoan = 1"))
                .contains(QStringLiteral("امکان حذف وام وجود ندارد .")));
        QVERIFY(as(Officer,
                   QStringLiteral("DELETE FROM Tbl_Fee_DefineComIns WHERE Company = 1 AND CodeComIns = 1"))
                    .contains(QStringLiteral("امکان حذف بیمه تکمیلی وجود ندارد .")));
        QCOMPARE(kinds(), before);
    }

    // What the server writes whatever the writer sent: the trimmed title and the column name of the code;
    // another company's rows are not seen; an unused kind deleted takes its empty rows with it.
    void serverWrites()
    {
        QCOMPARE(as(Officer,
                    QStringLiteral("INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan,"
                                   " LatinLoan) VALUES (1, 5, ' قرض ', 'L5');"
                                   "UPDATE Tbl_Fee_DefineLoan SET LatinLoan = 'P101' WHERE CodeLoan = 1")),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(CodeLoan || FarsiLoan || LatinLoan, ',' ORDER BY CodeLoan)"
                     " FROM Tbl_Fee_DefineLoan WHERE Company = 1")),
                 QStringLiteral("1مساعدهL1,2ضروریL2,5قرضL5"));
        QCOMPARE(fValue(QStringLiteral("SELECT FarsiLoan FROM Tbl_Fee_DefineLoan WHERE Company = 2")),
                 QStringLiteral("دیگری"));
        QCOMPARE(as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_DefineLoan WHERE CodeLoan = 1;"
                                            "DELETE FROM Tbl_Fee_DefineComIns WHERE CodeComIns = 1")),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(ItemName, ',' ORDER BY ItemName) FROM Tbl_Fee_MonthInfoItems")),
                 QStringLiteral("L2"));
        QCOMPARE(fValue(QStringLiteral("SELECT FarsiLoan FROM Tbl_Fee_DefineLoan WHERE Company = 2")),
                 QStringLiteral("دیگری"));
    }

    // A kind's item names in the work record and the payslip, with their initial values.
    void itemColumns()
    {
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(ItemName || '=' || Initial::text, ',' ORDER BY ItemName)"
                                  " FROM dbo.Fun_Fee_ItemColumns(1, 'MonthInfo') WHERE ItemName ~ '^(L|C)'")),
            QStringLiteral("C1=0,C2=0,L1=0,L2=0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(ItemName || '=' || Initial::text, ',' ORDER BY ItemName)"
                                  " FROM dbo.Fun_Fee_ItemColumns(1, 'MonthFee') WHERE ItemName ~ '^(L|C)'")),
            QStringLiteral("C1=0,C2=0,L1=0,L2=0,LD1=\"\",LD2=\"\""));
    }

    // The loan window as an officer: the checks before a save in their order, a credit ceiling of 0 taking
    // any loan ceiling, a new kind's code from the key counter, an edit keeping the code, a used kind kept.
    void loanWindow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<QString>("message");
        QTest::newRow("no title") << "  "
                                  << ""
                                  << ""
                                  << "عنوان وام را وارد کنید .";
        QTest::newRow("ceiling above credit") << "قرض"
                                              << "1,000"
                                              << "2,000"
                                              << "مبلغ سقف وام نمیتواند بیشتر از مبلغ اعتبار وام باشد .";
        QTest::newRow("a title taken") << " مساعده"
                                       << ""
                                       << ""
                                       << "تکراري مي باشد";
        QTest::newRow("no credit ceiling") << "قرض"
                                           << ""
                                           << "5,000,000"
                                           << "";
    }
    void loanWindow()
    {
        QFETCH(QString, title);
        QFETCH(QString, credit);
        QFETCH(QString, ceiling);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
        TForm_Fee_DefineLoan form;
        form.AclNew->trigger();
        QVERIFY(form.CheckBox_Active->isChecked());
        QVERIFY(form.RadioButton_Debris->isChecked());
        form.MyEdit_Title->setText(title);
        form.MyEdit_CeilCredit->setText(credit);
        form.MyEdit_CeilPersonel->setText(ceiling);
        form.RadioButton_Pay->setChecked(true);
        form.AclOk->trigger();
        const QStringList shown = fShownMessages();
        pRestoreInstallation();
        if (message.isEmpty()) {
            QCOMPARE(shown, QStringList());
            QVERIFY(!form.fEditing());
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT CodeLoan || LatinLoan || CeilCredit::int || '/' || CeilPersonel::int"
                         " || ShowDebris || ON_OFF FROM Tbl_Fee_DefineLoan WHERE FarsiLoan = 'قرض'")),
                     QStringLiteral("3L30/500000001"));
            QCOMPARE(form.ADO_List->value(QStringLiteral("CodeLoan")).toInt(), 3);
        } else {
            QVERIFY2(shown.value(0).contains(message.trimmed()), qPrintable(shown.join(u'|')));
            QVERIFY(form.fEditing());
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefineLoan WHERE Company = 1")),
                     QStringLiteral("2"));
        }
    }

    // Editing keeps the code and may keep the title; a used kind stays, an unused one goes after the
    // question.
    void editAndDelete()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
        TForm_Fee_DefineCompleteIns form;
        QVERIFY(form.ADO_List->locate({QStringLiteral("CodeComIns")}, {1}));
        form.AclEdit->trigger();
        form.CheckBox_Active->setChecked(false);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(form.ADO_List->locate({QStringLiteral("CodeComIns")}, {2}));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("امکان حذف بیمه تکمیلی وجود ندارد .")});
        ScriptedResponder::clear();
        QVERIFY(form.ADO_List->locate({QStringLiteral("CodeComIns")}, {1}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeComIns || LatinComIns || ON_OFF, ',') FROM"
                                       " Tbl_Fee_DefineComIns")),
                 QStringLiteral("2C21"));
    }
};

QTEST_MAIN(tst_FeeKinds)
#include "tst_feekinds.moc"
