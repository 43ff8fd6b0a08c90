#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // the fund's every right
constexpr int Second = 5; // another clerk with the same rights
constexpr int Loader = 4; // loads and saves statements, confirms nothing
const QList<int> ClerkRights{1012,  1014,  14020, 14021, 14022, 14023, 14024, 14025, 14026, 14060,
                             14061, 14062, 14063, 14064, 14070, 14071, 14072, 14073, 14074};
const QString Hostile = QStringLiteral("'); DELETE FROM Tbl_Loan_DefinePersonnel; --");

QString rows(const QList<QStringList> &cells, int first = 4)
{
    QJsonArray array;
    int row = first;
    for (const QStringList &line : cells) {
        QJsonObject object{{QStringLiteral("Row"), row++}};
        for (int i = 0; i < line.size(); ++i)
            object.insert(QString(QChar(u'A' + i)), line[i]);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
// A kind-0 row of member 12 and kind 5: its request number and amount, ten instalments of 1.
QStringList line(const QString &request, const QString &amount)
{
    return {request,
            QStringLiteral("12"),
            QStringLiteral("1"),
            QStringLiteral("5"),
            QStringLiteral("1403/01/10"),
            QStringLiteral("1403/01/15"),
            QStringLiteral("1403/02/01"),
            amount,
            QStringLiteral("10"),
            QStringLiteral("1")};
}
} // namespace

// Bank statements on the server, whoever writes: workbook cells bound as values, each user's loaded rows
// their own until saved, a statement's key from its own insert, confirmation and cancellation under their
// rights making and settling requests, and a comparison that lists what an independent count finds.
class tst_LoanBankFiles : public QObject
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

    // The refused rows of a load ("row:reason;..."), or the server's refusal.
    static QString load(int user, int domain, int kind, const QString &json)
    {
        QString value;
        const QString message =
            as(user,
               QStringLiteral("SELECT string_agg(SheetRow || ':' || ErrorText, ';' ORDER BY SheetRow) FROM"
                              " dbo.SP_Loan_InsertBankFile(1, ?, ?, ?::jsonb)"),
               {domain, kind, json}, &value);
        return message.isEmpty() ? value : message;
    }

    static int save(int user, int domain, int kind, int id = 0)
    {
        QString value;
        const QString message =
            as(user,
               QStringLiteral("SELECT dbo.SP_Loan_SaveHeadFiles(1, ?, '1403/02/01', ?, ?,"
                              " Main.Fun_RecordVersion('loan.bankfile', 1, ARRAY[?::text]))"),
               {id, kind, domain, id}, &value);
        if (!message.isEmpty()) qWarning() << message;
        return value.toInt();
    }

    // The statement's rows, or only the chosen ones.
    static QString confirm(int user, int head, int operation, const QList<int> &chosen = {}, int fresh = 0)
    {
        QString value;
        const QString message =
            as(user,
               QStringLiteral("SELECT coalesce(string_agg(SheetRow || ':' || ErrorText, ';'), '')"
                              " FROM dbo.SP_Loan_ConfirmBankFile(1, ?, ?, ?::integer[], ?)"),
               {head, operation,
                chosen.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fSqlIntArray(chosen)),
                fresh},
               &value);
        return message.isEmpty() ? value : message;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                    "'یک') ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password, ClerkRights);
        pAddUser(Second, QStringLiteral("کارمند دوم"), Password, ClerkRights);
        pAddUser(Loader, QStringLiteral("بارگذار"), Password, {1014, 14070, 14071});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (9001, 1, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " SELECT 1, r, '100' || r, 'نام' || r, 'خانواده' || r FROM generate_series(1, 2) r;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی');"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'), (1, "
            "2, 10, 'تهران')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, NationalCode, "
            "BirthPlaceCode,"
            " EmissionPlaceCode, RefCountery, IndexDutyState, Certificate) VALUES"
            " (1, '12', 1, '0012345679', 10, 10, 98, 0, '12'),"
            " (1, '13', 2, '0012345680', 10, 10, 98, 0, '13');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " SELECT 1, 9070, '970', 'اداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
            " WHERE RecNo = 9070);"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, "
            "StartDate, EndDate, RNCostCenter, IsActive)"
            " SELECT 1, Id, 1, '1400/01/01', '1409/12/29', 9070, 1 FROM Tbl_Loan_DefinePersonnel;"
            "INSERT INTO Tbl_Loan_GroupLoan (Id, Company, GroupName) VALUES (1, 1, 'وام ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES (1, 1, 1, '5', "
            "'ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title, MaxLoan, MaxPaymentNumber)"
            " VALUES (1, 1, 1, 'قرارداد', 50000000, 36);")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Loan.BankFileState', true);"
                                "DELETE FROM Tbl_Loan_DetailFiles WHERE Id_Payment IS NOT NULL;"
                                "DELETE FROM Tbl_Loan_PaymentLoan; DELETE FROM Tbl_Loan_RequestLoanJournal;"
                                " DELETE FROM Tbl_Loan_RequestLoan; DELETE FROM Tbl_Loan_HeadFiles;"
                                " DELETE FROM Tbl_Loan_DetailFiles;")));
    }

    // Every cell is a value: a description that reads as SQL is stored as it is and runs nowhere; a row
    // whose member or kind is unknown is returned with its sheet row; a second load replaces the first.
    void cellsAreValues()
    {
        const QString first = rows(
            {{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("0012345679"), QStringLiteral("5"),
              QStringLiteral("1403/01/10"), QStringLiteral("1403/01/15"), QStringLiteral("1403/02/01"),
              QStringLiteral("1,200,000"), QStringLiteral("12"), QStringLiteral("100000"), Hostile},
             {QStringLiteral("2"), QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("5"),
              QStringLiteral("1403/01/10")},
             {QStringLiteral("3"), QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("8"),
              QStringLiteral("1403/01/10")}});
        QCOMPARE(load(Clerk, 1, 0, first),
                 QStringLiteral("5:کد پرسنلی در سیستم ثبت نشده است.;6:کد تسهیلات در سیستم ثبت نشده است."));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Des || '|' || Amount_Loan::bigint || '|' || Row FROM Tbl_Loan_DetailFiles")),
                 Hostile + QStringLiteral("|1200000|4"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("2"));
        // The insurance layout: the same cell in its description.
        QCOMPARE(load(Clerk, 2, 0,
                      rows({{QString(), QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("x"),
                             QStringLiteral("1"), QStringLiteral("1403/01/01")}},
                           1)),
                 QStringLiteral("1:کد بیمه در سیستم ثبت نشده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DetailFiles")), QStringLiteral("0"));
    }

    // Two clerks loading and saving at once: each statement holds its own clerk's rows, its key the one its
    // insert gave; one clerk cannot delete another's unattached rows.
    void eachKeepsOwnRows()
    {
        QCOMPARE(load(Clerk, 1, 0, rows({line("1", "1000"), line("2", "2000")})), QString());
        QCOMPARE(load(Second, 1, 0, rows({line("3", "5000")})), QString());
        QVERIFY(
            !as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_DetailFiles WHERE RequestNo = '3'")).isEmpty());
        const int second = save(Second, 1, 0);
        const int first = save(Clerk, 1, 0);
        QVERIFY(first > 0 && second > 0 && first != second);
        const QString owned =
            QStringLiteral("SELECT h.IssuantID || ':' || h.SumAmount::bigint || ':' ||"
                           " string_agg(d.RequestNo || '/' || d.Row, ',' ORDER BY d.Row)"
                           " FROM Tbl_Loan_HeadFiles h JOIN Tbl_Loan_DetailFiles d ON d.Id_Head = h.Id"
                           " WHERE h.Id = ? GROUP BY h.Id");
        QCOMPARE(fValue(owned, {first}), QStringLiteral("3:3000:1/1,2/2"));
        QCOMPARE(fValue(owned, {second}), QStringLiteral("5:5000:3/1"));
        // Users write heads and rows only through the functions.
        QVERIFY(!as(Clerk, QStringLiteral(
                               "INSERT INTO Tbl_Loan_HeadFiles (Company, DocumentDate, IndexState, IndexType)"
                               " VALUES (1, '1403/01/01', 0, 1)"))
                     .isEmpty());
        QVERIFY(!as(Clerk, QStringLiteral("UPDATE Tbl_Loan_DetailFiles SET Id_Payment = 1")).isEmpty());
    }

    // The rows a window edits are saved as bound cells and read as the workbook's: each clerk changes only
    // the rows that are their own (unattached and loaded by them, or of the statement saved), never a
    // confirmed one; a cell that does not read refuses its row.
    void rowEditing()
    {
        QCOMPARE(load(Clerk, 1, 0, rows({line("1", "1000"), line("2", "2000")})), QString());
        const QString first = fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Loan_DetailFiles"));
        const QString second = fValue(QStringLiteral("SELECT max(Id) FROM Tbl_Loan_DetailFiles"));
        const auto edit = [](int user, int head, const QJsonArray &changed) {
            QString value;
            const QString message =
                as(user,
                   QStringLiteral(
                       "SELECT coalesce(string_agg(SheetRow || ':' || ErrorText, ';' ORDER BY SheetRow),"
                       " '') FROM dbo.SP_Loan_SaveDetailFiles(1, 1, 0, ?, ?::jsonb,"
                       " Main.Fun_RecordVersion('loan.bankfile', 1, ARRAY[?::text]))"),
                   {head, QString::fromUtf8(QJsonDocument(changed).toJson(QJsonDocument::Compact)), head},
                   &value);
            return message.isEmpty() ? value : message;
        };
        const auto row = [](const QString &id, const QString &amount, const QString &des) {
            QJsonObject o{{QStringLiteral("Id"), id},
                          {QStringLiteral("Row"), 4},
                          {QStringLiteral("RequestNo"), QStringLiteral("1")},
                          {QStringLiteral("PersonelCode"), QStringLiteral("13")},
                          {QStringLiteral("NationalCode"), QJsonValue()},
                          {QStringLiteral("Id_Loan"), QStringLiteral("5")},
                          {QStringLiteral("RequestDate_Loan"), QStringLiteral("1403/01/11")},
                          {QStringLiteral("ConfirmDate_Loan"), QStringLiteral("1403/01/15")},
                          {QStringLiteral("PayStartDate_Loan"), QStringLiteral("1403/02/01")},
                          {QStringLiteral("Amount_Loan"), amount},
                          {QStringLiteral("PaymentNumber_Loan"), QStringLiteral("10")},
                          {QStringLiteral("PaymentAmount_Loan"), QStringLiteral("1")},
                          {QStringLiteral("Des"), des}};
            if (id.isEmpty()) o.remove(QStringLiteral("Id"));
            return o;
        };
        // Another clerk can neither change nor delete the first clerk's loaded rows.
        QCOMPARE(edit(Second, 0, {row(first, "5000", "x")}),
                 QStringLiteral("4:این ردیف در دست کاربر دیگری است."));
        QCOMPARE(edit(Second, 0, {QJsonObject{{"Id", second}, {"Deleted", true}}}),
                 QStringLiteral("1:این ردیف در دست کاربر دیگری است."));
        // The clerk changes a row (its member another, its description a text that reads as SQL), adds one
        // and deletes one; a cell that does not read is refused with its row.
        QCOMPARE(edit(Clerk, 0,
                      {row(first, "1,500", Hostile), row(QString(), "700", "تازه"),
                       QJsonObject{{"Id", second}, {"Deleted", true}}}),
                 QString());
        QCOMPARE(edit(Clerk, 0, {row(first, "abc", "x")}).startsWith(QStringLiteral("4:مقدار نامعتبر")),
                 true);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RequestDate_Loan || '/' || RecNoPersona || '/' ||"
                     " Amount_Loan::bigint || '/' || Des, ',' ORDER BY Id) FROM Tbl_Loan_DetailFiles")),
                 QStringLiteral("1403/01/11/2/1500/") + Hostile + QStringLiteral(",1403/01/11/2/700/تازه"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("2"));
        // Saved and confirmed, the statement's rows are the clerk's and the other's alike, but not once
        // confirmed.
        const int head = save(Clerk, 1, 0);
        QCOMPARE(edit(Second, head, {row(first, "1600", "y")}), QString());
        QCOMPARE(edit(Second, 0, {row(first, "1700", "y")}),
                 QStringLiteral("4:این ردیف در دست کاربر دیگری است."));
        QCOMPARE(confirm(Clerk, head, 1), QString());
        QCOMPARE(edit(Clerk, head, {row(first, "1800", "z")}),
                 QStringLiteral("4:اسناد ابتدا باید از تایید برگردن بعد حذف شوند"));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT Amount_Loan::bigint || '/' || Des FROM Tbl_Loan_DetailFiles WHERE Id = ?"),
                   {first}),
            QStringLiteral("1600/y"));
        QCOMPARE(confirm(Clerk, head, 2), QString());
    }

    // Confirming a kind-0 statement makes its loans, paid out as the statement says; it needs its right, and
    // so does cancelling; a confirmed row and its statement are kept until cancelled.
    void confirmMakesLoans()
    {
        QCOMPARE(load(Clerk, 1, 0,
                      rows({{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("1"),
                             QStringLiteral("5"), QStringLiteral("1403/01/10"), QStringLiteral("1403/01/15"),
                             QStringLiteral("1403/02/01"), QStringLiteral("1200000"), QStringLiteral("12"),
                             QStringLiteral("100000")},
                            {QStringLiteral("8"), QStringLiteral("13"), QStringLiteral("1"),
                             QStringLiteral("5"), QStringLiteral("1403/01/10"), QStringLiteral("1403/01/15"),
                             QStringLiteral("1403/02/01"), QStringLiteral("1200000"), QStringLiteral("12"),
                             QStringLiteral("90000")}})),
                 QString());
        const int head = save(Clerk, 1, 0);
        QVERIFY(!confirm(Loader, head, 1).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_RequestLoan")), QStringLiteral("0"));
        // Only the chosen rows: the second alone, made and taken back.
        const int second =
            fValue(
                QStringLiteral("SELECT Id FROM Tbl_Loan_DetailFiles WHERE Id_Head = ? AND RequestNo = '8'"),
                {head})
                .toInt();
        QCOMPARE(confirm(Clerk, head, 1, {second}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RequestNo::text, ',') FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("8"));
        QCOMPARE(confirm(Clerk, head, 2, {second}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_RequestLoan")), QStringLiteral("0"));
        QCOMPARE(confirm(Clerk, head, 1), QString());
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT r.RequestNo || '|' || r.RequestStatus_Index || '|' || r.RequestInsertMethod_Index"
                " || '|' || r.ConfirmedAmount::bigint || '|' || r.Payment_Number || '|' ||"
                " (SELECT sum(Amount)::bigint || '/' || min(Usance_Date) FROM Tbl_Loan_PaymentLoan p"
                " WHERE p.Id_RequestLoan = r.Id)"
                " FROM Tbl_Loan_RequestLoan r JOIN Tbl_Loan_DetailFiles d ON d.Id_Payment = r.Id"
                " WHERE r.RequestNo = 7")),
            QStringLiteral("7|3|1|1200000|12|1200000/1403/02/01"));
        // Confirming again does nothing more.
        QCOMPARE(confirm(Clerk, head, 1), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_RequestLoan")), QStringLiteral("2"));
        QVERIFY(!as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_HeadFiles")).isEmpty());
        QVERIFY(!as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_DetailFiles")).isEmpty());
        // The comparison: the first instalment (the earliest due) is 100,000 for both; the second row's
        // differs.
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(PersonelCode || '/' || PaymentAmount_Loan::bigint || '/' ||"
                            " MyAmount::bigint, ',') FROM dbo.Fun_Loan_CompareBankFile(1, ?, '', '')"),
                        {head}),
                 QStringLiteral("13/90000/100000"));
        QVERIFY(!confirm(Loader, head, 2).isEmpty());
        QCOMPARE(confirm(Clerk, head, 2), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) || '|' || (SELECT count(*) FROM Tbl_Loan_DetailFiles WHERE Id_Payment"
                     " IS NOT NULL) FROM Tbl_Loan_RequestLoan")),
                 QStringLiteral("0|0"));
        QCOMPARE(as(Clerk, QStringLiteral("DELETE FROM Tbl_Loan_HeadFiles")), QString());
    }

    // An insurance statement's row names the member's request of its kind and number where the fund holds
    // one, and only with the second pass's yes makes a request where it holds none (the first pass returns
    // such a row marked «خطا2»); cancelling takes back only the requests the statement made.
    void insuranceNewRequestsAsked()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Loan_RequestInsurance; DELETE FROM Tbl_Loan_InsuranceTreaty;"
            " DELETE FROM Tbl_Loan_DefineInsurance;"
            "INSERT INTO Tbl_Loan_DefineInsurance (Id, Company, Code, Name, InsuranceTypeIndex)"
            " VALUES (2, 1, '8', 'درمان', 1);"
            "INSERT INTO Tbl_Loan_InsuranceTreaty (Id, Company, Id_Insurance, Title, AgeRange, BelowAgeAmount,"
            " AboveAgeAmount, ExecuteDate, ExpireDate) VALUES (20, 1, 2, 'درمان', 60, 1200000, 2400000,"
            " '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Loan_RequestInsurance (Company, RequestNo, RecNoPersona, Id_Insurance,"
            " Id_InsuranceTreaty, RequestType_Index, RequestDate, StartDate, EndDate)"
            " VALUES (1, '5', 1, 2, 20, 0, '1403/01/01', '1403/01/01', '1403/12/29')")));
        const QString held = fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_RequestInsurance"));
        const auto line = [](const char *request, const char *member) {
            return QStringList{QLatin1String(request), QStringLiteral("0"), QLatin1String(member),
                               QStringLiteral("8"),    QStringLiteral("1200000"),
                               QStringLiteral("1403/02/01"), QStringLiteral("1403/12/29")};
        };
        QCOMPARE(load(Clerk, 2, 0, rows({line("5", "12"), line("6", "13"), line("5", "13")}, 1)), QString());
        const int head = save(Clerk, 2, 0);
        QVERIFY(head > 0);
        const QString state = QStringLiteral(
            "SELECT (SELECT string_agg(Row || ':' || coalesce(Id_Payment::text, '-'), ' ' ORDER BY Row)"
            " FROM Tbl_Loan_DetailFiles WHERE Id_Head = ?) || ' | ' || (SELECT string_agg(RequestNo || '/'"
            " || RecNoPersona || '/' || RequestInsertMethod_Index, ' ' ORDER BY Id) FROM"
            " Tbl_Loan_RequestInsurance)");
        // Row 1 names the held request; rows 2 and 3 (another member's number 5) name none.
        const QString first = confirm(Clerk, head, 1);
        QCOMPARE(first.count(QStringLiteral("خطا2")), 2);
        QVERIFY(first.startsWith(QStringLiteral("2:")) || first.startsWith(QStringLiteral("3:")));
        QCOMPARE(fValue(state, {head}), QStringLiteral("1:%1 2:- 3:- | 5/1/0").arg(held));
        // The second pass needs the confirmation right as well.
        QVERIFY(!confirm(Loader, head, 1, {}, 1).isEmpty());
        QCOMPARE(confirm(Clerk, head, 1, {}, 1), QString());
        const QString after = fValue(state, {head});
        QVERIFY2(after.endsWith(QStringLiteral("| 5/1/0 6/2/1 5/2/1")), qPrintable(after));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DetailFiles d JOIN Tbl_Loan_RequestInsurance r"
                                       " ON r.Id = d.Id_Payment AND r.Id_DetailFiles = d.Id WHERE d.Id_Head = ?"),
                        {head}),
                 QStringLiteral("2"));
        // Cancelling: the statement's two requests go, the fund's own stays.
        QCOMPARE(confirm(Clerk, head, 2), QString());
        QCOMPARE(fValue(state, {head}), QStringLiteral("1:- 2:- 3:- | 5/1/0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Loan_RequestInsurance")));
    }

    // A monthly statement settles the instalments it carries (the one due on its date), cancelling unsettles
    // them; its comparison over a period lists exactly the instalments an independent query finds differing:
    // those the statement lacks, whose amount differs, or that are not settled.
    void monthlyStatementAndComparison()
    {
        QCOMPARE(load(Clerk, 1, 0,
                      rows({{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("1"),
                             QStringLiteral("5"), QStringLiteral("1403/01/10"), QStringLiteral("1403/01/15"),
                             QStringLiteral("1403/02/01"), QStringLiteral("1200000"), QStringLiteral("12"),
                             QStringLiteral("100000")}})),
                 QString());
        QCOMPARE(confirm(Clerk, save(Clerk, 1, 0), 1), QString());
        const QString request = fValue(QStringLiteral("SELECT Id FROM Tbl_Loan_RequestLoan"));
        // Months 2 and 3 at the system's amount, month 4 short, month 5 absent.
        QCOMPARE(load(Clerk, 1, 1,
                      rows({{request, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("5"),
                             QStringLiteral("1403/03/01"), QStringLiteral("100000")},
                            {request, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("5"),
                             QStringLiteral("1403/02/01"), QStringLiteral("100000")},
                            {request, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("5"),
                             QStringLiteral("1403/04/01"), QStringLiteral("90000")}})),
                 QString());
        const int head = save(Clerk, 1, 1);
        QCOMPARE(confirm(Clerk, head, 1), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Usance_Date || '=' || Status_Index, ',' ORDER BY Usance_Date)"
                     " FROM Tbl_Loan_PaymentLoan WHERE Usance_Date <= '1403/05/01'")),
                 QStringLiteral("1403/02/01=2,1403/03/01=2,1403/04/01=2,1403/05/01=0"));
        // Each row settled the instalment due on its own date.
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT count(*) FROM Tbl_Loan_DetailFiles d JOIN Tbl_Loan_PaymentLoan p ON"
                       " p.Id = d.Id_Payment AND p.Usance_Date = d.ConfirmDate_Loan WHERE d.Id_Head = ?"),
                   {head}),
            QStringLiteral("3"));
        const QString listed = QStringLiteral(
            "SELECT string_agg(coalesce(PaymentAmount_Loan::bigint::text, '-') || '/' || MyAmount::bigint,"
            " ',' ORDER BY MyPayAmount, PaymentAmount_Loan) FROM dbo.Fun_Loan_CompareBankFile(1, ?,"
            " '1403/02/01', '1403/05/31')");
        const QString independent = QStringLiteral(
            "SELECT count(*) FROM Tbl_Loan_PaymentLoan p LEFT JOIN Tbl_Loan_DetailFiles d ON d.Id_Head = ? "
            "AND"
            " d.ConfirmDate_Loan = p.Usance_Date WHERE p.Usance_Date BETWEEN '1403/02/01' AND '1403/05/31' "
            "AND"
            " (d.Id IS NULL OR d.PaymentAmount_Loan <> p.Amount + p.ProfitAmount OR d.PaymentAmount_Loan <>"
            " coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0))");
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT count(*) FROM dbo.Fun_Loan_CompareBankFile(1, ?, '1403/02/01', '1403/05/31')"),
                   {head}),
            fValue(independent, {head}));
        QVERIFY(fValue(listed, {head}).contains(QStringLiteral("-/100000")));
        QVERIFY(fValue(listed, {head}).contains(QStringLiteral("90000/100000")));
        QCOMPARE(confirm(Clerk, head, 2), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_PaymentLoan WHERE Status_Index = 2")),
                 QStringLiteral("0"));
    }
    // The review's totals by member and by kind equal a direct grouping of the instalments of the period;
    // a filter is an array of keys, and a text that reads as SQL is a value that matches nothing.
    void reviewTotals()
    {
        QCOMPARE(load(Clerk, 1, 0,
                      rows({{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("1"),
                             QStringLiteral("5"), QStringLiteral("1403/01/10"), QStringLiteral("1403/01/15"),
                             QStringLiteral("1403/02/01"), QStringLiteral("1200000"), QStringLiteral("12"),
                             QStringLiteral("100000")},
                            {QStringLiteral("8"), QStringLiteral("13"), QStringLiteral("1"),
                             QStringLiteral("5"), QStringLiteral("1403/01/10"), QStringLiteral("1403/01/15"),
                             QStringLiteral("1403/03/01"), QStringLiteral("700000"), QStringLiteral("7"),
                             QStringLiteral("100000")}})),
                 QString());
        QCOMPARE(confirm(Clerk, save(Clerk, 1, 0), 1), QString());
        const QString first = fValue(QStringLiteral("SELECT min(Id) FROM Tbl_Loan_PaymentLoan"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Loan_PaymentLoan SET Status_Index = 2, PayAmount = Amount,"
                                    " PayProfitAmount = 0 WHERE Id = ?"),
                     {first}));
        const QString review = QStringLiteral(
            "SELECT string_agg(Code || ':' || SumAmount::bigint || '/' || SumTotalAmount::bigint || '/' ||"
            " SumPayAmount::bigint || '/' || SumDebrisAmount::bigint, ' ' ORDER BY Code) FROM "
            "dbo.Fun_Loan_Perusal(1,"
            " ?, 0, '1403/01/01', '1403/06/31', p_personnel => ?::integer[])");
        const QString direct =
            QStringLiteral("SELECT string_agg(c || ':' || a || '/' || t || '/' || p || '/' || (t - p), ' ' "
                           "ORDER BY c) FROM (SELECT %1 AS c,"
                           " sum(p.Amount)::bigint AS a, sum(p.Amount + p.ProfitAmount)::bigint AS t,"
                           " sum(coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0))::bigint AS p "
                           "FROM Tbl_Loan_PaymentLoan p"
                           " JOIN Tbl_Loan_RequestLoan r ON r.Id = p.Id_RequestLoan JOIN "
                           "Tbl_Loan_DefinePersonnel m ON m.RecNoPersona"
                           " = r.RecNoPersona JOIN Tbl_Loan_DefineLoan k ON k.Id = r.Id_Loan WHERE "
                           "p.Usance_Date BETWEEN '1403/01/01'"
                           " AND '1403/06/31' AND (%2) GROUP BY 1) g");
        const QVariant all(QMetaType(QMetaType::QString));
        QString value;
        QCOMPARE(as(Clerk, review, {QStringLiteral("Personnel"), all}, &value), QString());
        QCOMPARE(value, fValue(direct.arg(QStringLiteral("m.PersonelCode"), QStringLiteral("true"))));
        QVERIFY(value.contains(u' '));
        QCOMPARE(as(Clerk, review, {QStringLiteral("Loan"), all}, &value), QString());
        QCOMPARE(value, fValue(direct.arg(QStringLiteral("k.Code"), QStringLiteral("true"))));
        QCOMPARE(as(Clerk, review, {QStringLiteral("Personnel"), QStringLiteral("{2}")}, &value), QString());
        QCOMPARE(value,
                 fValue(direct.arg(QStringLiteral("m.PersonelCode"), QStringLiteral("r.RecNoPersona = 2"))));
        QCOMPARE(as(Clerk,
                    QStringLiteral(
                        "SELECT count(*) FROM dbo.Fun_Loan_Perusal(1, 'City', 0, '1403/01/01', '1403/06/31',"
                        " p_cities => ARRAY[?])"),
                    {Hostile}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(tst_LoanBankFiles)
#include "tst_loanbankfiles.moc"
