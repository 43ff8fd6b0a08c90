#include "PayrollPostingRows.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // makes bank files and keeps the payroll bank accounts
constexpr int Viewer = 4; // opens the windows only
const QString Select =
    QStringLiteral("SELECT dbo.SP_Fee_BankFilesSelectToSave(1, ?, 1, 1, 1403, 1, '', 0, 1, 0, 0, 0, ?)");
} // namespace

// What the server holds for bank files: the payments listed, each person's net pay under the payroll bank
// account's default accounts, account and Sheba numbers checked (mod 97) before a file is kept, the rights
// (644's children, 773 and 774), and a payroll bank account in use that stays.
class tst_BankFilesServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
    {
        const QString error = fConnectAs(1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, values, value);
        pRestoreInstallation();
        return message;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')"
                                " ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("کارگزینی"), Password, {644, 723, 724, 725, 710, 773, 774});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {644, 710});
        pPayrollPostingRows();
        pPayrollPostingPayslips();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملی');"
                           "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount, IndexAccount) "
                           "VALUES (1, 1, 'حقوق', 21);"
                           "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, "
                           "CodeBank, AccountNumber,"
                           " Active) VALUES (1, '1', 1, 1, 1, 'IR820540102680020817909002', 1),"
                           " (1, '2', 1, 1, 1, 'IR820540102680020817909003', 1)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void payments()
    {
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Kind || ' ' || KindIndex || ' ' || Persons || ' ' || trim_scale(Pay)"
                     " FROM dbo.SP_FeeBankFilesListPay(1, '1403/01/01', '1403/12/30', 0)")),
                 QStringLiteral("فیش حقوقی 1 2 1800002"));
    }

    // The scratch rows are the clerk's own; a Sheba number failing its check keeps the file from the
    // history, a right one lets it in.
    void accountsChecked()
    {
        QVERIFY(!as(Viewer, Select, {Viewer, 0}).isEmpty());
        QVERIFY(!as(Clerk, Select, {Viewer, 0}).isEmpty());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(Select, {Clerk, 1}), QString());
        QCOMPARE(fUserMessage(Select, {Clerk, 0}), QString());
        QString count;
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT count(*) || ' ' || trim_scale(sum(Pay)) FROM Tbl_Fee_TempBankFiles"),
                {}, &count),
            QString());
        QCOMPARE(count, QStringLiteral("2 1800002"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Fee_SaveBankFile(1)"))
                    .contains(QStringLiteral("2 (IR820540102680020817909003)")));
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Tbl_Fee_TempBankFiles (Company, UserID, RNAccount,"
                                         " AccountNumber, PersonelCode, Year, Month, Pay, PayDate, KindIndex)"
                                         " VALUES (1, 3, 1, '1', '1', 1403, 1, 5, '', 0)"))
                 .isEmpty());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFiles")), QStringLiteral("0"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_PersonelAccount SET AccountNumber = 'IR062960000000100324200001'"
                           " WHERE PersonelCode = '2'")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(Select, {Clerk, 1}), QString());
        QCOMPARE(fUserMessage(Select, {Clerk, 0}), QString());
        QString kept;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Fee_SaveBankFile(1)"), {}, &kept), QString());
        QCOMPARE(kept, QStringLiteral("2"));
        // The lines written are the clerk's own, one a person, summing to the history's rows: the clerk
        // writes them only through the save and the clear.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(RowNo || ':' || trim_scale(Pay), ' ' ORDER BY"
                                             " RowNo) FROM Tbl_Fee_BankFileLines"),
                              {}, &kept),
                 QString());
        QCOMPARE(kept, fValue(QStringLiteral(
                           "SELECT string_agg(n || ':' || trim_scale(Pay), ' ' ORDER BY n) FROM (SELECT"
                           " row_number() OVER (ORDER BY v.PersonelName, h.AccountNumber) AS n, h.Pay"
                           " FROM Tbl_Fee_BankFiles h JOIN View_Fee_PersonelName v ON v.Company = h.Company"
                           " AND v.PersonelCode = h.PersonelCode) s")));
        for (const char *write :
             {"DELETE FROM Tbl_Fee_BankFileLines", "UPDATE Tbl_Fee_BankFileLines SET Pay = 1",
              "INSERT INTO Tbl_Fee_BankFileLines (Company, UserID, RowNo, RNAccount,"
              " AccountNumber, Pay) VALUES (1, 3, 9, 1, '1', 5)"})
            QVERIFY(!fUserMessage(QLatin1String(write)).isEmpty());
        pRestoreInstallation();
        QVERIFY(!as(Viewer, QStringLiteral("SELECT dbo.SP_Fee_ClearBankFileLines(1)")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFileLines")), QStringLiteral("2"));
        QCOMPARE(as(Viewer, QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFileLines"), {}, &kept),
                 QString());
        QCOMPARE(kept, QStringLiteral("0"));
        QCOMPARE(as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_ClearBankFileLines(1)")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFileLines")), QStringLiteral("0"));
    }

    void validation_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("valid");
        QTest::newRow("sheba") << QStringLiteral("IR820540102680020817909002") << 21 << true;
        QTest::newRow("sheba, one digit off") << QStringLiteral("IR820540102680020817909003") << 21 << false;
        QTest::newRow("sheba too short") << QStringLiteral("IR82054010268002081790900") << 21 << false;
        QTest::newRow("plain number for sheba format") << QStringLiteral("1234567890") << 21 << false;
        QTest::newRow("plain number") << QStringLiteral("0101-1234/5") << 0 << true;
        QTest::newRow("letters") << QStringLiteral("12a4") << 0 << false;
        QTest::newRow("empty") << QString() << 0 << false;
    }
    void validation()
    {
        QFETCH(QString, account);
        QFETCH(int, format);
        QFETCH(bool, valid);
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Fee_BankAccountValid(?, ?)"), {account, format}),
                 valid ? QStringLiteral("true") : QStringLiteral("false"));
    }

    // The payroll bank accounts are kept under 644's rights; one a person's account names stays.
    void bankAccounts()
    {
        const QString insert = QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount, IndexAccount) VALUES (1, 2,"
            " 'پاداش', %1)");
        QVERIFY(!as(Viewer, insert.arg(0)).isEmpty());
        QVERIFY(!as(Clerk, insert.arg(22)).isEmpty());
        QCOMPARE(as(Clerk, insert.arg(0)), QString());
        QVERIFY(!as(Viewer, QStringLiteral("DELETE FROM Tbl_Fee_DefineAccount WHERE RecNo = 2")).isEmpty());
        QCOMPARE(as(Clerk, QStringLiteral("DELETE FROM Tbl_Fee_DefineAccount WHERE RecNo = 2")), QString());
        QVERIFY(as(Clerk, QStringLiteral("DELETE FROM Tbl_Fee_DefineAccount WHERE RecNo = 1"))
                    .contains(QStringLiteral("قابل حذف نمی باشد")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefineAccount")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_BankFilesServer)
#include "tst_bankfilesserver.moc"
