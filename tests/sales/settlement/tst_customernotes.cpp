#include "../documents/SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // every right of customer notes and the amounts
constexpr int Blind = 5;    // every right of customer notes, not the amounts
constexpr int Reader = 6;   // the notes' window only
constexpr int Approver = 7; // confirms and returns, enters nothing
constexpr int Stranger = 4; // a clerk of company 2
constexpr int Clerk2 = 8;   // a second clerk of company 1
constexpr int Outsider = 9; // every right of customer notes, but the sale process is hidden from him
constexpr int Poster = 10;  // the notes' rights, the amounts, the sales posting and the note's voucher

const QList<int> NoteRights{3241, 3270, 3271, 3272, 3273, 3274};

// Company 1: customers 100 (active), 101 (inactive); factors 22 (decreasing), 15 (increasing), 16
// (neutral); currency 1; the invoice form 20 (IndexSpecial 2) and a pro-forma 21 (1); document 90 a
// confirmed invoice of 100, 91 a temporary invoice of 100, 92 a confirmed pro-forma of 100, 93 a confirmed
// invoice of 101. Company 2: its customer 100 and factor 22.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) VALUES"
    " (1, 601, '601', 'علی', 'رضایی'), (1, 602, '602', 'مینا', 'کاظمی'), (2, 601, '601', 'رضا', 'احمدی');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) VALUES"
    " (1, 100, '100', 1, 601), (1, 101, '101', 0, 602), (2, 100, '100', 1, 601);"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
    "IndexDistrictSale) VALUES (1, 1, '1', 'عوامل', 2, 4), (2, 1, '1', 'عوامل', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IsActive) VALUES (1, 22, 1, '101', 'تخفیف ویژه', 1, 2, 1), (1, 15, 1, '102', 'عوارض', "
    "2, "
    "1, 1), (1, 16, 1, '103', 'خنثی', 3, 3, 1), (2, 22, 1, '101', 'تخفیف', 1, 2, 1);"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeFormal, CodeValuta) VALUES"
    " (1, 1, 'ریال', '1', 1), (2, 1, 'ریال', '1', 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES"
    " (1, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) VALUES"
    " (1, 20, '20', 'فاکتور', 3002, 2), (1, 21, '21', 'پیش فاکتور', 3001, 1);"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, RefProcess, "
    "RefForm, "
    "RefCustomer, IndexStatus, SumTot) VALUES (1, 90, '1403/01/01', 90, '1403/02/01', 1, 20, 100, 2, 5000),"
    " (1, 91, '1403/01/01', 91, '1403/02/01', 1, 20, 100, 1, 6000), (1, 92, '1403/01/01', 92, '1403/02/01', "
    "1, "
    "21, 100, 2, 7000), (1, 93, '1403/01/01', 93, '1403/02/01', 1, 20, 101, 2, 8000);");

const QString Lines =
    QStringLiteral("'[{\"RefBelong\": 22, \"RefValuta\": 1, \"Amount\": 1500, \"Des\": \"تخفیف\"},"
                   " {\"RefBelong\": 15, \"RefValuta\": 1, \"Amount\": 200}]'");

// The save of a note as the user connected, a stored one with its version as read now; its Id through key.
QString fSave(int id, const QString &lines = Lines, const QString &documents = QStringLiteral("'[90]'"),
              const QString &customer = QStringLiteral("100"),
              const QString &date = QStringLiteral("1403/03/01"), int company = 1, QString *key = nullptr)
{
    return fUserMessage(
        QStringLiteral("SELECT Sal.SP_SaveCustomerNote(%1, %2, '1403/01/01', '%3', %4, %5::jsonb, "
                       "%6::jsonb, Main.Fun_RecordVersion('sal.customernote', %1, ARRAY['%2']))")
            .arg(company)
            .arg(id)
            .arg(date, customer, lines, documents),
        {}, key);
}

QString fNote(int id)
{
    return fValue(
        QStringLiteral(
            "SELECT concat(n.StatusIndex, ' ', n.Date, ' ', n.RefCustomer, ' ', n.IssuantId, ' ', "
            "n.SeconderId, ' | ', (SELECT string_agg(concat(i.RefBelong, ':', trim_scale(i.Amount)), "
            "' ' ORDER BY i.Id) FROM Sal.Tbl_CustomerDebtorCreditorInfo i WHERE i.Company = "
            "n.Company AND i.RefId = n.Id), ' | ', (SELECT string_agg(d.RefSaleDocument::text, ' ' "
            "ORDER BY d.RefSaleDocument) FROM Sal.Tbl_CustomerDebtorCreditorDocumentsInfo d WHERE "
            "d.Company = n.Company AND d.RefId = n.Id)) FROM Sal.Tbl_CustomerDebtorCreditor n WHERE "
            "n.Id = %1")
            .arg(id));
}

// The installation's statement's refusal: the server's message, empty when it went through.
QString fInstallationMessage(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    if (q.exec(sql)) return {};
    return q.lastError()
        .databaseText()
        .section(u'\n', 0, 0)
        .remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
}

// A note of company 1 laid out by the installation's role with one line of factor 22 and document 90, then
// brought to `status` by the steps' own ways; its Id.
int fLay(int status)
{
    const int id =
        fValue(QStringLiteral("INSERT INTO Sal.Tbl_CustomerDebtorCreditor (Company, StatusIndex, FiscalYear, "
                              "Date, RefCustomer, IssuantId) VALUES (1, 1, '1403/01/01', '1403/03/01', 100, "
                              "1) RETURNING Id"))
            .toInt();
    fRun(QStringLiteral(
             "INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, Amount) "
             "VALUES (1, %1, 22, 1, 1000); INSERT INTO Sal.Tbl_CustomerDebtorCreditorDocumentsInfo (Company, "
             "RefId, RefSaleDocument) VALUES (1, %1, 90);")
             .arg(id));
    if (status >= 2)
        fRun(QStringLiteral(
                 "UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 2, SeconderId = 1 WHERE Id = %1")
                 .arg(id));
    if (status == 3)
        fRunAsSteps(
            QStringLiteral("SELECT Main.SP_SwitchRule('Sal.NotePosting', true); UPDATE "
                           "Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 3, AdvertNo = 5 WHERE Id = %1;")
                .arg(id));
    return id;
}
} // namespace

// Customer debit and credit notes on the server: written only through their functions, each under its
// right, a note with its lines and documents in one step; a confirmed or posted note changes for no writer
// but by its own return from confirmation, and a line a receipt row takes stays, with its note.
class tst_CustomerNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + Fixture));
        pAddUser(Clerk, QStringLiteral("کارمند اعلامیه"), Password, NoteRights + QList<int>{3341});
        pAddUser(Clerk2, QStringLiteral("کارمند دوم"), Password, NoteRights + QList<int>{3341});
        pAddUser(Blind, QStringLiteral("بی مبلغ"), Password, NoteRights);
        pAddUser(Reader, QStringLiteral("بیننده"), Password, {3241, 3341});
        pAddUser(Approver, QStringLiteral("تایید کننده"), Password, {3241, 3273, 3274, 3341});
        pAddUser(Stranger, QStringLiteral("کارمند دیگر"), Password, NoteRights + QList<int>{3341}, 2);
        pAddUser(Outsider, QStringLiteral("بیرون از فرایند"), Password, NoteRights + QList<int>{3341});
        pAddUser(Poster, QStringLiteral("صادر کننده سند"), Password,
                 NoteRights + QList<int>{3341, 3138, 3275, 457});
        // The ledger's numbering and accounts: receivable 10 (persons' detail), discount 40, duties 30; the
        // factors' accounts, the customer's side on the discount's own counter account, the duties' on the
        // customer group's receivable.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 10, '1301', 'حساب دریافتنی', '{2}', 1), (1, 30, '3401', 'عوارض', '', 1), (1, 40, '6201', "
            "'تخفیف', '', 1);"
            "UPDATE Sal.Tbl_DefineBelong SET RefMoein = 40, DRefMoein = 10 WHERE Company = 1 AND RecNo = 22;"
            "UPDATE Sal.Tbl_DefineBelong SET RefMoein = 30 WHERE Company = 1 AND RecNo = 15;"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode, "
            "RefMoein2)"
            " VALUES (1, 1, 'همه', 1, 0, '', NULL), (1, 2, 'عمده', 1, 1, '01', 10);"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (RecNo, Company, RefGroup, RefCustomer) VALUES (1, 1, "
            "2, 100);")));
        // Process 1 in view of every user of company 1 but the outsider.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, "
                           "IsView) SELECT 1, u.UserID, 1, 20, u.UserID, 1 FROM Tbl_Main_DefineUser u "
                           "WHERE u.Company = 1 AND u.UserID IN (%1, %2, %3, %4, %5)")
                .arg(Clerk)
                .arg(Clerk2)
                .arg(Blind)
                .arg(Reader)
                .arg(Approver)
                .replace(QStringLiteral("IN ("), QStringLiteral("IN (%1, ").arg(Poster))));
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
            "Acc.Tbl_PostedDocuments;"
            "DELETE FROM Sal.Tbl_RecieveInfo; DELETE FROM Sal.Tbl_HeadRecieveInfo;"
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer) VALUES (1, 7, 100);"
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY["
            "'Sal.NoteTakeBackPosting', 'Sal.NoteCancelConfirm']) r;"
            "UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 2, AdvertNo = NULL WHERE StatusIndex = "
            "3;"
            "UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 1, SeconderId = NULL WHERE StatusIndex "
            "= 2;"
            "DELETE FROM Sal.Tbl_CustomerDebtorCreditor;")));
    }

    // A note saved, changed, confirmed, returned and deleted by a clerk; the issuer and confirmer are the
    // session's user.
    void lifecycle()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString id;
        QCOMPARE(fSave(0, Lines, QStringLiteral("'[90]'"), QStringLiteral("100"),
                       QStringLiteral("1403/03/01"), 1, &id),
                 QString());
        QCOMPARE(fNote(id.toInt()), QStringLiteral("1 1403/03/01 100 3  | 22:1500 15:200 | 90"));
        // The first line kept by its Id, the second dropped, a third added.
        const QString first =
            fValue(QStringLiteral("SELECT min(Id) FROM Sal.Tbl_CustomerDebtorCreditorInfo"));
        const QString changed =
            QStringLiteral("'[{\"Id\": %1, \"RefBelong\": 22, \"RefValuta\": 1, \"Amount\": 1500, "
                           "\"Des\": \"تخفیف\"}, {\"RefBelong\": 15, \"RefValuta\": 1, \"Amount\": "
                           "300}]'")
                .arg(first);
        QCOMPARE(fSave(id.toInt(), changed, QStringLiteral("'[]'")), QString());
        QCOMPARE(fNote(id.toInt()), QStringLiteral("1 1403/03/01 100 3  | 22:1500 15:300 | "));
        QCOMPARE(fValue(QStringLiteral("SELECT min(Id) FROM Sal.Tbl_CustomerDebtorCreditorInfo")), first);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SetCustomerNoteStatus(1, %1, true)").arg(id)),
                 QString());
        QCOMPARE(fNote(id.toInt()), QStringLiteral("2 1403/03/01 100 3 3 | 22:1500 15:300 | "));
        QCOMPARE(fSave(id.toInt(), changed, QStringLiteral("'[]'")),
                 QStringLiteral("اعلامیه تایید شده قابل تغییر نیست."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteCustomerNote(1, %1)").arg(id)),
                 QStringLiteral("اعلامیه تایید شده قابل حذف نیست."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SetCustomerNoteStatus(1, %1, false)").arg(id)),
                 QString());
        QCOMPARE(fNote(id.toInt()), QStringLiteral("1 1403/03/01 100 3  | 22:1500 15:300 | "));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteCustomerNote(1, %1)").arg(id)), QString());
        QCOMPARE(fNote(id.toInt()), QString());
    }

    // What the save refuses, in its order, with nothing written.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        const QString none = QStringLiteral("'[]'");
        const QString doc90 = QStringLiteral("'[90]'");
        const QString c100 = QStringLiteral("100");
        const QString date = QStringLiteral("1403/03/01");
        QTest::newRow("no date") << Lines << doc90 << c100 << QString()
                                 << QStringLiteral("لطفا تاریخ رسید را وارد کنيد.");
        QTest::newRow("before the year") << Lines << doc90 << c100 << QStringLiteral("1402/12/29")
                                         << QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد.");
        QTest::newRow("after the year") << Lines << doc90 << c100 << QStringLiteral("1404/01/01")
                                        << QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد.");
        QTest::newRow("no line") << none << doc90 << c100 << date
                                 << QStringLiteral("لطفا جزییات عوامل را وارد کنيد.");
        QTest::newRow("no factor") << QStringLiteral("'[{\"RefValuta\": 1, \"Amount\": 1}]'") << doc90 << c100
                                   << date << QStringLiteral("نوع عامل فروش را وارد کنید.");
        QTest::newRow("neutral factor")
            << QStringLiteral("'[{\"RefBelong\": 16, \"RefValuta\": 1, \"Amount\": 1}]'") << doc90 << c100
            << date << QStringLiteral("نوع عامل فروش را وارد کنید.");
        QTest::newRow("other company's factor")
            << QStringLiteral("'[{\"RefBelong\": 99, \"RefValuta\": 1, \"Amount\": 1}]'") << doc90 << c100
            << date << QStringLiteral("نوع عامل فروش را وارد کنید.");
        QTest::newRow("no currency") << QStringLiteral("'[{\"RefBelong\": 22, \"Amount\": 1}]'") << doc90
                                     << c100 << date << QStringLiteral("نوع ارز را وارد کنید");
        QTest::newRow("zero amount") << QStringLiteral(
                                            "'[{\"RefBelong\": 22, \"RefValuta\": 1, \"Amount\": 0}]'")
                                     << doc90 << c100 << date << QStringLiteral("مبلغ ریالی را وارد کنید.");
        QTest::newRow("another note's line")
            << QStringLiteral("'[{\"Id\": 999999, \"RefBelong\": 22, \"RefValuta\": 1, \"Amount\": 1}]'")
            << doc90 << c100 << date << QStringLiteral("ردیف اعلامیه یافت نشد.");
        QTest::newRow("inactive customer")
            << Lines << none << QStringLiteral("101") << date << QStringLiteral("مشتری انتخابی معتبر نیست.");
        QTest::newRow("documents without customer")
            << Lines << doc90 << QStringLiteral("NULL") << date << QStringLiteral("هیچ مشتری انتخاب نشده");
        QTest::newRow("temporary invoice") << Lines << QStringLiteral("'[91]'") << c100 << date
                                           << QStringLiteral("سند انتخابی فاکتور تایید شده این مشتری نیست.");
        QTest::newRow("pro-forma") << Lines << QStringLiteral("'[92]'") << c100 << date
                                   << QStringLiteral("سند انتخابی فاکتور تایید شده این مشتری نیست.");
        QTest::newRow("hidden process") << Lines << doc90 << c100 << date
                                        << QStringLiteral("سند انتخابی فاکتور تایید شده این مشتری نیست.");
        QTest::newRow("another customer's invoice")
            << Lines << QStringLiteral("'[93]'") << c100 << date
            << QStringLiteral("سند انتخابی فاکتور تایید شده این مشتری نیست.");
    }

    void saveRefusals()
    {
        QFETCH(QString, lines);
        QFETCH(QString, documents);
        QFETCH(QString, customer);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        const bool outside = QByteArray(QTest::currentDataTag()) == "hidden process";
        QCOMPARE(fConnectAs(1, outside ? Outsider : Clerk, Password), QString());
        QCOMPARE(fSave(0, lines, documents, customer, date), refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_CustomerDebtorCreditor")),
                 QStringLiteral("0"));
    }

    // Each action as a user without its right, direct statements as a user, and another company's notes:
    // refused, the note as it was.
    void userRefusals_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        const QString save =
            QStringLiteral("SELECT Sal.SP_SaveCustomerNote(1, :id, '1403/01/01', '1403/03/05', 100, "
                           "'[{\"RefBelong\": 22, \"RefValuta\": 1, \"Amount\": 9}]', '[]')");
        QTest::newRow("new without its right")
            << 1 << Reader
            << QStringLiteral(
                   "SELECT Sal.SP_SaveCustomerNote(1, 0, '1403/01/01', '1403/03/05', 100, '[{\"RefBelong\": "
                   "22, \"RefValuta\": 1, \"Amount\": 9}]', '[]')")
            << denied;
        QTest::newRow("edit without its right") << 1 << Approver << save << denied;
        QTest::newRow("edit without the amounts") << 1 << Blind << save << denied;
        QTest::newRow("delete without its right")
            << 1 << Approver << QStringLiteral("SELECT Sal.SP_DeleteCustomerNote(1, :id)") << denied;
        QTest::newRow("confirm without its right")
            << 1 << Reader << QStringLiteral("SELECT Sal.SP_SetCustomerNoteStatus(1, :id, true)") << denied;
        QTest::newRow("direct insert")
            << 1 << Clerk
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, "
                   "Amount) VALUES (1, :id, 22, 1, 5)")
            << denied;
        QTest::newRow("direct update")
            << 1 << Clerk << QStringLiteral("UPDATE Sal.Tbl_CustomerDebtorCreditor SET Date = '1403/04/01'")
            << denied;
        QTest::newRow("direct confirm")
            << 1 << Clerk
            << QStringLiteral("UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 2, SeconderId = 3")
            << denied;
        QTest::newRow("direct delete")
            << 1 << Clerk << QStringLiteral("DELETE FROM Sal.Tbl_CustomerDebtorCreditor") << denied;
        QTest::newRow("amounts read")
            << 1 << Clerk << QStringLiteral("SELECT Amount FROM Sal.Tbl_CustomerDebtorCreditorInfo")
            << denied;
        QTest::newRow("rule switched by hand")
            << 1 << Clerk << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.NoteCancelConfirm', true)")
            << denied;
        QTest::newRow("other company's save") << 2 << Stranger << save << denied;
        QTest::newRow("other company's delete")
            << 2 << Stranger << QStringLiteral("SELECT Sal.SP_DeleteCustomerNote(1, :id)") << denied;
        QTest::newRow("other company's lines")
            << 2 << Stranger << QStringLiteral("SELECT * FROM Sal.Fun_CustomerNoteLines(1, :id)") << denied;
        QTest::newRow("other company's note as its own")
            << 2 << Stranger << QStringLiteral("SELECT Sal.SP_DeleteCustomerNote(2, :id)")
            << QStringLiteral("اعلامیه انتخابی یافت نشد.");
    }

    void userRefusals()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const int id = fLay(1);
        const QString before = fNote(id);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString message =
            fUserMessage(QString(sql).replace(QStringLiteral(":id"), QString::number(id)));
        QVERIFY2(message.startsWith(refusal), qPrintable(message));
        pRestoreInstallation();
        QCOMPARE(fNote(id), before);
    }

    // The installation's own statements on a confirmed note, and on a line a receipt row took: refused.
    void installationRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString held = QStringLiteral("اعلامیه تایید شده قابل تغییر نیست.");
        const QString used = QStringLiteral("از اعلامیه انتخابی در اطلاعات وصول استفاده شده است.");
        QTest::newRow("confirmed note's date")
            << 2 << false << QStringLiteral("UPDATE Sal.Tbl_CustomerDebtorCreditor SET Date = '1403/04/01'")
            << held;
        QTest::newRow("confirmed note returned by hand")
            << 2 << false
            << QStringLiteral("UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 1, SeconderId = NULL")
            << held;
        QTest::newRow("confirmed note deleted")
            << 2 << false << QStringLiteral("DELETE FROM Sal.Tbl_CustomerDebtorCreditor")
            << QStringLiteral("اعلامیه تایید شده قابل حذف نیست.");
        QTest::newRow("posted note deleted")
            << 3 << false << QStringLiteral("DELETE FROM Sal.Tbl_CustomerDebtorCreditor")
            << QStringLiteral("اعلامیه تایید شده قابل حذف نیست.");
        QTest::newRow("confirmed note's line added")
            << 2 << false
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, "
                   "Amount) SELECT 1, Id, 15, 1, 5 FROM Sal.Tbl_CustomerDebtorCreditor")
            << held;
        QTest::newRow("confirmed note's amount")
            << 2 << false << QStringLiteral("UPDATE Sal.Tbl_CustomerDebtorCreditorInfo SET Amount = 5")
            << held;
        QTest::newRow("confirmed note's document dropped")
            << 2 << false << QStringLiteral("DELETE FROM Sal.Tbl_CustomerDebtorCreditorDocumentsInfo")
            << held;
        QTest::newRow("confirmation changing the date")
            << 1 << false
            << QStringLiteral(
                   "UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 2, SeconderId = 1, Date = "
                   "'1403/04/01'")
            << QStringLiteral("تایید اعلامیه جز وضعیت و تایید کننده چیزی را تغییر نمی دهد.");
        QTest::newRow("taken line's amount")
            << 1 << true << QStringLiteral("UPDATE Sal.Tbl_CustomerDebtorCreditorInfo SET Amount = 5")
            << used;
        QTest::newRow("taken line deleted")
            << 1 << true << QStringLiteral("DELETE FROM Sal.Tbl_CustomerDebtorCreditorInfo") << used;
        QTest::newRow("taken line's note deleted")
            << 1 << true << QStringLiteral("DELETE FROM Sal.Tbl_CustomerDebtorCreditor") << used;
    }

    void installationRefusals()
    {
        QFETCH(int, status);
        QFETCH(bool, taken);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const int id = fLay(status);
        if (taken)
            QVERIFY(
                fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_RecieveInfo (Company, RefRecNo, IndexKind, DebtorCreditorId, "
                         "Num, Rate) SELECT 1, 7, 7, Id, 1000, 1 FROM Sal.Tbl_CustomerDebtorCreditorInfo "
                         "WHERE RefId = %1")
                         .arg(id)));
        const QString before = fNote(id);
        QCOMPARE(fInstallationMessage(sql), refusal);
        QCOMPARE(fNote(id), before);
    }

    // A sale document a note names is kept from deletion with its own message.
    void documentUse()
    {
        fLay(1);
        QCOMPARE(fValue(QStringLiteral("SELECT Sal.Fun_DocumentUse(1, 90)")),
                 QStringLiteral("از سند فوق در اعلامیه بدهکار/بستانکار مشتری استفاده شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(Sal.Fun_DocumentUse(1, 93), '-')")),
                 QStringLiteral("-"));
    }

    // A confirmed note posted and taken back: two lines a note line, the customer on the receivable with his
    // person; the posted note held until its voucher is taken back.
    void posting()
    {
        const int id = fLay(2);
        QVERIFY(
            fRun(QStringLiteral(
                     "SELECT Main.SP_SwitchRule('Sal.NoteCancelConfirm', true);"
                     "UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 1, SeconderId = NULL;"
                     "INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, "
                     "Amount) VALUES (1, %1, 15, 1, 200);"
                     "UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 2, SeconderId = 1;")
                     .arg(id)));
        const QString post =
            QStringLiteral("SELECT AdvertNo FROM Sal.SP_CustomerDebtorCreditorAccounting(1, '1403/01/01', "
                           "%1, 0, 0, 0, '%2')")
                .arg(id);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(
            fUserMessage(post.arg(QStringLiteral("Save"))).startsWith(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString advert;
        QCOMPARE(fUserMessage(post.arg(QStringLiteral("Save")), {}, &advert), QString());
        QVERIFY(advert.toInt() > 0);
        const QString lines = QStringLiteral("SELECT string_agg(format('%s/%s:%s:%s', l.RNMoein, "
                                             "coalesce(l.RNPersona, 0), trim_scale(l.Debtor), "
                                             "trim_scale(l.Creditor)), ' ' ORDER BY l.RNMoein, l.Debtor) "
                                             "FROM Tbl_Acc_DetailDocumentAccounting l");
        pRestoreInstallation();
        // The discount credits the customer, the duties charge him.
        QCOMPARE(fValue(lines), QStringLiteral("10/601:0:1000 10/601:200:0 30/0:0:200 40/0:1000:0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(StatusIndex, ' ', AdvertNo) FROM Sal.Tbl_CustomerDebtorCreditor")),
                 QStringLiteral("3 ") + advert);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SetCustomerNoteStatus(1, %1, false)").arg(id)),
                 QStringLiteral("اعلامیه انتخابی در وضعیت تایید نیست."));
        QCOMPARE(fUserMessage(post.arg(QStringLiteral("Save"))),
                 QStringLiteral("اعلامیه انتخابی در وضعیت تایید نیست."));
        // A voucher the ledger has checked stays, and so does the note's posting.
        pRestoreInstallation();
        const QString state =
            fValue(QStringLiteral("SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fUserMessage(post.arg(QStringLiteral("Delete"))),
                 QStringLiteral("سند در وضعیت موقت قرار ندارد!"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT StatusIndex FROM Sal.Tbl_CustomerDebtorCreditor")),
                 QStringLiteral("3"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ?"), {state}));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fUserMessage(post.arg(QStringLiteral("Delete"))), QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat(StatusIndex, ' ', AdvertNo, ' ', (SELECT count(*) FROM "
                                  "Tbl_Acc_DetailDocumentAccounting)) FROM Sal.Tbl_CustomerDebtorCreditor")),
            QStringLiteral("2  0"));
        // A factor without its accounts stops the posting, nothing written.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineBelong SET RefMoein = NULL WHERE Company = 1 AND RecNo = 15")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fUserMessage(post.arg(QStringLiteral("Save"))),
                 QStringLiteral("حساب معین عامل «عوارض» یا طرف آن تعریف نشده است."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineBelong SET RefMoein = 30 WHERE Company = 1 AND RecNo = 15")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // What a receipt row may take of a note: a decreasing line of the receipt's customer, for no more than
    // its amount, in a row of kind 7.
    void receiptRows_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the line") << QStringLiteral("7, 7, :line, 1000, 1") << QString();
        QTest::newRow("part of it") << QStringLiteral("7, 7, :line, 400, 1") << QString();
        QTest::newRow("more than the line") << QStringLiteral("7, 7, :line, 1001, 1")
                                            << QStringLiteral("مبلغ ردیف از مبلغ اعلامیه بیشتر است.");
        QTest::newRow("another kind")
            << QStringLiteral("7, 3, :line, 1000, 1")
            << QStringLiteral("ردیف اعلامیه تنها در ردیف نوع اعلامیه بدهکار بستانکار ثبت می شود.");
        QTest::newRow("another customer's receipt")
            << QStringLiteral("8, 7, :line, 1000, 1")
            << QStringLiteral("ردیف اعلامیه کاهنده ای از این مشتری نیست.");
        QTest::newRow("an increasing line") << QStringLiteral("7, 7, :increasing, 100, 1")
                                            << QStringLiteral("ردیف اعلامیه کاهنده ای از این مشتری نیست.");
    }

    void receiptRows()
    {
        QFETCH(QString, values);
        QFETCH(QString, refusal);
        const int id = fLay(1);
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, "
                     "Amount) VALUES (1, %1, 15, 1, 100);"
                     "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer) VALUES (1, 8, 101);")
                     .arg(id)));
        const QString line = fValue(QStringLiteral("SELECT min(Id) FROM Sal.Tbl_CustomerDebtorCreditorInfo"));
        const QString increasing =
            fValue(QStringLiteral("SELECT max(Id) FROM Sal.Tbl_CustomerDebtorCreditorInfo"));
        QCOMPARE(fInstallationMessage(
                     QStringLiteral("INSERT INTO Sal.Tbl_RecieveInfo (Company, RefRecNo, IndexKind, "
                                    "DebtorCreditorId, Num, Rate) VALUES (1, %1)")
                         .arg(QString(values)
                                  .replace(QStringLiteral(":line"), line)
                                  .replace(QStringLiteral(":increasing"), increasing))),
                 refusal);
    }

    // A note's line changed (its amount, the line kept) while a receipt takes it: the change waits and then
    // finds the line taken.
    void lineTakenMeanwhile()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString id;
        QCOMPARE(fSave(0, Lines, QStringLiteral("'[]'"), QStringLiteral("100"), QStringLiteral("1403/03/01"),
                       1, &id),
                 QString());
        pRestoreInstallation();
        const QString line = fValue(QStringLiteral("SELECT min(Id) FROM Sal.Tbl_CustomerDebtorCreditorInfo"));
        QVERIFY(fRun(QStringLiteral("GRANT INSERT ON Sal.Tbl_RecieveInfo TO %1")
                         .arg(fQuotedIdent(fRoleName(1, Clerk)))));
        const QString take =
            QStringLiteral("INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, IndexKind, "
                           "DebtorCreditorId, Num, Rate) VALUES (1, 77, 7, 7, %1, 1500, 1)")
                .arg(line);
        // The line's own change, so that no other row the two share orders them.
        QVERIFY(fRun(QStringLiteral("GRANT UPDATE ON Sal.Tbl_CustomerDebtorCreditorInfo TO %1")
                         .arg(fQuotedIdent(fRoleName(1, Clerk2)))));
        const QString change =
            QStringLiteral("UPDATE Sal.Tbl_CustomerDebtorCreditorInfo SET Des = 'x' WHERE Id = %1").arg(line);
        const QString second = fSecondOfTwoSessions(take, change, Clerk, Clerk2, Password);
        QVERIFY(fRun(QStringLiteral("REVOKE INSERT ON Sal.Tbl_RecieveInfo FROM %1; REVOKE UPDATE ON "
                                    "Sal.Tbl_CustomerDebtorCreditorInfo FROM %2")
                         .arg(fQuotedIdent(fRoleName(1, Clerk)), fQuotedIdent(fRoleName(1, Clerk2)))));
        QVERIFY2(second.contains(QStringLiteral("از اعلامیه انتخابی در اطلاعات وصول استفاده شده است.")),
                 qPrintable(second));
        QCOMPARE(fNote(id.toInt()), QStringLiteral("1 1403/03/01 100 3  | 22:1500 15:200 | "));
    }

    // A confirmation and a line written at the same moment: the second waits for the first and is refused.
    void twoSessions()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString id;
        QCOMPARE(fSave(0, Lines, QStringLiteral("'[]'"), QStringLiteral("100"), QStringLiteral("1403/03/01"),
                       1, &id),
                 QString());
        pRestoreInstallation();
        const QString confirm = QStringLiteral("SELECT Sal.SP_SetCustomerNoteStatus(1, %1, true)").arg(id);
        const QString change =
            QStringLiteral("SELECT Sal.SP_SaveCustomerNote(1, %1, '1403/01/01', '1403/03/09', 100, "
                           "'[{\"RefBelong\": 22, \"RefValuta\": 1, \"Amount\": 9}]', '[]')")
                .arg(id);
        const QString second = fSecondOfTwoSessions(confirm, change, Clerk, Clerk2, Password);
        QVERIFY2(second.contains(QStringLiteral("اعلامیه تایید شده قابل تغییر نیست.")), qPrintable(second));
        QCOMPARE(fNote(id.toInt()), QStringLiteral("2 1403/03/01 100 3 3 | 22:1500 15:200 | "));
    }

    // The lines and documents read back, without amounts for a user without the amounts right.
    void hiddenAmounts()
    {
        const int id = fLay(1);
        QString value;
        QCOMPARE(fConnectAs(1, Blind, Password), QString());
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT concat(l.BelongName, ' ', l.KindBelong, ' ', coalesce(l.Amount::text, "
                               "'-'), ' ', (SELECT concat(d.DocumentNo, ' ', coalesce(d.SumTot::text, '-')) "
                               "FROM Sal.Fun_CustomerNoteDocuments(1, ?, NULL) d)) FROM "
                               "Sal.Fun_CustomerNoteLines(1, ?) l"),
                {id, id}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("تخفیف ویژه کاهنده - 90 -"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral(
                         "SELECT concat(trim_scale(l.Amount), ' ', (SELECT string_agg(concat(d.DocumentNo, "
                         "':', trim_scale(d.SumTot)), ' ') FROM Sal.Fun_CustomerNoteDocuments(1, 0, 100) "
                         "d)) FROM Sal.Fun_CustomerNoteLines(1, ?) l"),
                     {id}, &value),
                 QString());
        // The candidates: the customer's confirmed invoices only.
        QCOMPARE(value, QStringLiteral("1000 90:5000"));
        // None of a process hidden from the user, neither offered nor shown on the note.
        QCOMPARE(fConnectAs(1, Outsider, Password), QString());
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT (SELECT count(*) FROM Sal.Fun_CustomerNoteDocuments(1, 0, 100)) + "
                               "(SELECT count(*) FROM Sal.Fun_CustomerNoteDocuments(1, ?, NULL)) + (SELECT "
                               "count(*) FROM Sal.Tbl_CustomerDebtorCreditorDocumentsInfo)"),
                {id}, &value),
            QString());
        QCOMPARE(value, QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_CustomerNotes)
#include "tst_customernotes.moc"
