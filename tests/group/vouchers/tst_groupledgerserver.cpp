#include "GroupLedgerFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using GroupLedgerFixture::fStored;

namespace {
using GroupLedgerFixture::pAs;
using GroupLedgerFixture::Password;
const QString Year = QStringLiteral("1403/01/01");
constexpr int Accountant = 3; // company 1, the head: every voucher right
constexpr int Member = 4;     // company 2: every voucher right
constexpr int Reader = 5;     // company 1: no voucher right
constexpr int Outsider = 6;   // company 4, a tree of its own

// Head company 1 with members 2 and 3, and company 4 apart. Each has the year 1403 numbered 1..50 and the
// Moeins 10 (cash) and 11 (sales) of its own chart; the members' Moein 10 links to the head's 10, their
// Moein 11 has no link.
const QString Fixture =
    QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
        " (1, 'مادر', 0, 1), (2, 'عضو دو', 1, 0), (3, 'عضو سه', 1, 0), (4, 'جدا', 0, 0);"
        "%1"
        "UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = 10 WHERE Company IN (2, 3) AND "
        "RecNo = 10;"
        // Moein 12 of the head asks for a person, a cost centre and an activity.
        "UPDATE Tbl_Acc_DefineMoein SET Formal = '{2}{4}{5}' WHERE Company = 1 AND RecNo = 12;"
        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 40, '40', "
        "'شخص');"
        "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES "
        "(1, 41, '41', 'مرکز');"
        "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, 42, '42', "
        "'فعالیت')")
        .arg(GroupLedgerFixture::Books);

// The session user's scratch lines of company: (moein, debit, credit) triples.
QString fLines(int company, int user, const QList<std::tuple<int, int, int>> &lines)
{
    QString error = fUserMessage(QStringLiteral("DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp"));
    int row = 0;
    for (const auto &[moein, debit, credit] : lines) {
        if (!error.isEmpty()) return error;
        error = fUserMessage(
            QStringLiteral("INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (Company, UserID, Row, RNMoein, "
                           "Debtor, Creditor, Des) VALUES (?, ?, ?, ?, ?, ?, 'شرح')"),
            {company, user, ++row, moein, debit, credit});
    }
    return error;
}

// Saves the scratch lines as a voucher of company: empty when saved (number through number), else the
// server's message.
QString fSave(int company, int state, const QString &date, int recNo = 0, int species = 100,
              QString *number = nullptr)
{
    return fUserMessage(QStringLiteral("SELECT DocumentNo FROM dbo.SP_Arm_SaveDocument(?, ?, ?, ?, ?, ?, "
                                       "'سند', 0, 0)"),
                        {company, recNo, state, Year, date, species}, number);
}

QString fBalanced(int company, int user, const QString &date, int state = 2, int species = 100)
{
    QString number;
    const QString error = fLines(company, user, {{10, 500, 0}, {11, 0, 500}});
    if (!error.isEmpty()) return error;
    const QString saved = fSave(company, state, date, 0, species, &number);
    return saved.isEmpty() ? number : saved;
}

// The numbers of the group's vouchers, "company:recno=number/advert/days" in key order.
QString fNumbers()
{
    return fValue(QStringLiteral("SELECT string_agg(Company || ':' || RecNo || '=' || DocumentNo || '/' || "
                                 "AdvertNo || '/' || DaysNo, ' ' "
                                 "ORDER BY Company, RecNo) FROM Tbl_Arm_HeadDocumentAccounting"));
}
} // namespace

// The group ledger's rules as users' own statements and as any other writer: balance from the temporary
// state on, checked and definitive vouchers frozen, numbers unique over the group and inside the range, the
// closing voucher and definitive dates, renumbering under its lock, the edit mark of a live session, what a
// user sees, and members' lines read through the standard links.
class tst_GroupLedgerServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(Fixture));
        pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {455, 456, 457, 458, 459});
        pAddUser(Member, QStringLiteral("حسابدار عضو"), Password, {455, 456, 457, 458, 459}, 2);
        pAddUser(Reader, QStringLiteral("بیننده"), Password, {});
        pAddUser(Outsider, QStringLiteral("بیرونی"), Password, {455, 456, 457}, 4);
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
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 3 WHERE "
                                    "DocumentStateNo = 4;"
                                    "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE "
                                    "DocumentStateNo = 3;"
                                    "DELETE FROM Tbl_Arm_DetailDocumentAccounting;"
                                    "DELETE FROM Tbl_Arm_HeadDocumentAccounting;"
                                    "DELETE FROM Tbl_Arm_DocumentTotal;"
                                    "DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp;"
                                    "DELETE FROM Acc.Tbl_Arm_AttachFileDocument;"
                                    "UPDATE Tbl_Acc_DefineMoein SET Active = 1;"
                                    "UPDATE Tbl_Acc_DefinePersona SET Active = 1;"
                                    "UPDATE Tbl_Acc_DefineCostCenter SET Active = 1;"
                                    "UPDATE Tbl_Acc_DefineProject SET Active = 1")));
        pAs(Accountant);
    }

    // A note may be unbalanced; a temporary voucher must balance with an amount; numbers run over the head
    // and its members together.
    void balanceAndNumbersOverTheGroup()
    {
        QCOMPARE(fLines(1, Accountant, {{10, 300, 0}}), QString());
        QCOMPARE(fSave(1, 1, QStringLiteral("1403/02/01")), QString());
        QCOMPARE(fLines(1, Accountant, {{10, 300, 0}, {11, 0, 200}}), QString());
        QCOMPARE(fSave(1, 2, QStringLiteral("1403/02/01")),
                 QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/02/01")), QStringLiteral("2"));
        pAs(Member, 2);
        QCOMPARE(fBalanced(2, Member, QStringLiteral("1403/02/01")), QStringLiteral("3"));
        // Company 4 is another tree: its numbers start again.
        pAs(Outsider, 4);
        QCOMPARE(fBalanced(4, Outsider, QStringLiteral("1403/02/01")), QStringLiteral("1"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DaysNo::text, ',' ORDER BY Company, RecNo) FROM "
                                       "Tbl_Arm_HeadDocumentAccounting WHERE Company IN (1, 2)")),
                 QStringLiteral("1,2,3"));
        // Without a right nothing is saved.
        pAs(Reader);
        QCOMPARE(fLines(1, Reader, {{10, 5, 0}, {11, 0, 5}}), QString());
        QCOMPARE(fSave(1, 2, QStringLiteral("1403/02/01")),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
    }

    // A user's role writes the ledger only through its functions.
    void directWritesAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("insert") << QStringLiteral(
            "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate) VALUES (900, 1, '1403/01/01', 40, 40, '1403/02/02')");
        QTest::newRow("state") << QStringLiteral(
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 4");
        QTest::newRow("lines") << QStringLiteral("UPDATE Tbl_Arm_DetailDocumentAccounting SET Debtor = 1");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM Tbl_Arm_HeadDocumentAccounting");
    }
    void directWritesAreRefused()
    {
        QFETCH(QString, sql);
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/02/01")), QStringLiteral("1"));
        QVERIFY(fUserMessage(sql).startsWith(QStringLiteral("permission denied")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT DocumentStateNo || '/' || Tot FROM Tbl_Arm_HeadDocumentAccounting")),
                 QStringLiteral("2/500.0000"));
    }

    // Whoever writes (here the installation's role, as any later writer would): a checked or definitive
    // voucher changes only by a state step, no voucher is born checked, a temporary one balances, and
    // numbers stay in the range and unique over the group.
    void rulesHoldForEveryWriter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString frozen = QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست");
        QTest::newRow("checked description")
            << QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentDes = 'x' WHERE RecNo = 2")
            << frozen;
        QTest::newRow("checked number")
            << QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentNo = 9 WHERE RecNo = 2")
            << frozen;
        QTest::newRow("checked line")
            << QStringLiteral("UPDATE Tbl_Arm_DetailDocumentAccounting SET Des = 'x' WHERE RefRecNo = 2")
            << frozen;
        QTest::newRow("checked deleted")
            << QStringLiteral("DELETE FROM Tbl_Arm_DetailDocumentAccounting WHERE RefRecNo = 2") << frozen;
        QTest::newRow("definitive back to note")
            << QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 1 WHERE RecNo = 3")
            << frozen;
        QTest::newRow("born checked")
            << QStringLiteral(
                   "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, "
                   "AdvertNo, "
                   "DocumentDate, DocumentStateNo) VALUES (9, 1, '1403/01/01', 9, 9, '1403/06/01', 3)")
            << QStringLiteral("سند جدید فقط با وضعیت یادداشت یا موقت ثبت می شود");
        QTest::newRow("unbalanced temporary")
            << QStringLiteral("UPDATE Tbl_Arm_DetailDocumentAccounting SET Creditor = 99 WHERE RefRecNo = 1 "
                              "AND Creditor > 0")
            << QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)");
        QTest::newRow("number of a member")
            << QStringLiteral(
                   "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentNo = 4 WHERE Company = 1 AND "
                   "RecNo = 1")
            << QStringLiteral("شماره سند یا عطف 4 در گروه تکراری است");
        QTest::newRow("out of range")
            << QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET AdvertNo = 51 WHERE Company = 1 AND "
                              "RecNo = 1")
            << QStringLiteral("شماره عطف در محدوده تعریف شده نمی باشد.");
    }
    void rulesHoldForEveryWriter()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QVERIFY(fStored(1, 1, 1, QStringLiteral("1403/06/01")));
        QVERIFY(fStored(1, 2, 2, QStringLiteral("1403/06/01"), 3));
        QVERIFY(fStored(1, 3, 3, QStringLiteral("1403/06/01"), 4));
        QVERIFY(fStored(2, 1, 4, QStringLiteral("1403/06/01")));
        const QString before = fNumbers();
        pAs(Accountant);
        pRestoreInstallation();
        const PgResult r = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
        QVERIFY(!r.ok());
        QVERIFY2(r.error().contains(message), qPrintable(r.error()));
        QCOMPARE(fNumbers(), before);
        // A state step is the one change of a checked voucher.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2, SeconderID = "
                                "NULL WHERE Company = 1 AND RecNo = 2")));
    }

    // A temporary voucher's lines carry what their Moein asks for, a description and an amount, whoever
    // sends them (here the user's own scratch rows, written straight); a note carries them as they are.
    void rowRulesOfATemporaryVoucher_data()
    {
        QTest::addColumn<QString>(
            "lines"); // (Row, RNMoein, RNPersona, RNCostCenter, RNProject, Des, Debtor, Creditor)
        QTest::addColumn<QString>("message");
        const auto cash = [](const QString &more) -> QString {
            return QStringLiteral("(1, 10, NULL::integer, NULL::integer, NULL::integer, 'شرح', 0, 500), ") +
                   more;
        };
        QTest::newRow("complete") << cash(QStringLiteral("(2, 12, 40, 41, 42, 'شرح', 500, 0)")) << QString();
        QTest::newRow("no detail account") << cash(QStringLiteral("(2, 12, NULL, 41, 42, 'شرح', 500, 0)"))
                                           << QStringLiteral("در ردیف(2) کد تفضیلی وارد نشده یا نامعتبر است");
        QTest::newRow("no cost centre")
            << cash(QStringLiteral("(2, 12, 40, NULL, 42, 'شرح', 500, 0)"))
            << QStringLiteral("در ردیف(2) کد مرکز مسئولیت وارد نشده یا نامعتبر است");
        QTest::newRow("no activity") << cash(QStringLiteral("(2, 12, 40, 41, NULL, 'شرح', 500, 0)"))
                                     << QStringLiteral("در ردیف(2) کد فعالیت وارد نشده یا نامعتبر است");
        QTest::newRow("a cost centre its Moein does not take")
            << cash(QStringLiteral("(2, 11, NULL, 41, NULL, 'شرح', 500, 0)"))
            << QStringLiteral("در ردیف(2) کد مرکز مسئولیت  نامعتبر است");
        QTest::newRow("no description")
            << QStringLiteral("(1, 10, NULL::integer, NULL::integer, NULL::integer, '  ', 0, 500), "
                              "(2, 11, NULL, NULL, NULL, 'شرح', 500, 0)")
            << QStringLiteral("در ردیف(1) شرح وارد نشده یا نامعتبر است");
        QTest::newRow("zero amount")
            << cash(QStringLiteral("(2, 11, NULL, NULL, NULL, 'شرح', 500, 0), (3, 11, NULL, NULL, NULL, "
                                   "'شرح', 0, 0)"))
            << QStringLiteral("در ردیف(3) مبلغ بدهکار یا بستانکار وارد نشده است");
    }
    void rowRulesOfATemporaryVoucher()
    {
        QFETCH(QString, lines);
        QFETCH(QString, message);
        const QString write =
            QStringLiteral(
                "INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (Company, UserID, Row, RNMoein, RNPersona, "
                "RNCostCenter, RNProject, Des, Debtor, Creditor) SELECT 1, %1, l.* FROM (VALUES %2) l")
                .arg(Accountant)
                .arg(lines);
        QCOMPARE(fUserMessage(write), QString());
        QCOMPARE(fSave(1, 2, QStringLiteral("1403/02/01")), message);
        if (!message.isEmpty()) {
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_HeadDocumentAccounting")),
                     QStringLiteral("0"));
            // The same lines as a note are kept; a new temporary save of them, or the note saved again as
            // temporary, is refused alike.
            QCOMPARE(fSave(1, 1, QStringLiteral("1403/02/01")), QString());
            const int recNo =
                fValue(QStringLiteral("SELECT RecNo FROM Tbl_Arm_HeadDocumentAccounting")).toInt();
            QCOMPARE(fUserMessage(write), QString());
            QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Arm_AccountingDocumentIssueTemp t SET DRecNo = "
                                                 "d.DRecNo FROM Tbl_Arm_DetailDocumentAccounting d WHERE "
                                                 "d.Row = t.Row")),
                     QString());
            QCOMPARE(fSave(1, 2, QStringLiteral("1403/02/01"), recNo), message);
            QCOMPARE(fValue(QStringLiteral("SELECT DocumentStateNo FROM Tbl_Arm_HeadDocumentAccounting")),
                     QStringLiteral("1"));
            // Nor does the user write the stored lines or the state past the save.
            QVERIFY(
                fUserMessage(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2"))
                    .startsWith(QStringLiteral("permission denied")));
        }
        // Another company's user saves nothing under this company, whatever the lines.
        pAs(Outsider, 4);
        QCOMPARE(fSave(1, 2, QStringLiteral("1403/02/01")).isEmpty(), false);
    }

    // A voucher with an inactive code on a line is neither taken for edit, saved as an edit, nor deleted;
    // the first line in order decides, within it the Moein, the detail account, the cost centre, the
    // activity. Active again, it is taken.
    void inactiveCodeStopsEditAndDelete_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("Moein of a line without the others")
            << QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE Company = 1 AND RecNo = 11")
            << QStringLiteral("کد معین \"1102\" غیر فعال می باشد.");
        QTest::newRow("detail account")
            << QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Active = 0 WHERE Company = 1")
            << QStringLiteral("کد تفضیلی \"40\" غیر فعال می باشد.");
        QTest::newRow("cost centre")
            << QStringLiteral("UPDATE Tbl_Acc_DefineCostCenter SET Active = 0 WHERE Company = 1")
            << QStringLiteral("کد مرکز هزینه \"41\" غیر فعال می باشد.");
        QTest::newRow("activity") << QStringLiteral(
                                         "UPDATE Tbl_Acc_DefineProject SET Active = 0 WHERE Company = 1")
                                  << QStringLiteral("کد فعالیت \"42\" غیر فعال می باشد.");
        QTest::newRow("the Moein before the activity of its line")
            << QStringLiteral("UPDATE Tbl_Acc_DefineProject SET Active = 0 WHERE Company = 1; UPDATE "
                              "Tbl_Acc_DefineMoein SET Active = 0 WHERE Company = 1 AND RecNo = 12")
            << QStringLiteral("کد معین \"1103\" غیر فعال می باشد.");
        QTest::newRow("another company's code is not this voucher's")
            << QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE Company = 2") << QString();
    }
    void inactiveCodeStopsEditAndDelete()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        pRestoreInstallation();
        QVERIFY(fStored(1, 1, 1, QStringLiteral("1403/06/01")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET IssuantID = %1; "
                                "UPDATE Tbl_Arm_DetailDocumentAccounting SET RNMoein = 12, RNPersona = 40, "
                                "RNCostCenter = 41, RNProject = 42 WHERE Company = 1 AND Row = 1; %2")
                     .arg(Accountant)
                     .arg(change)));
        pAs(Accountant);
        QString refusal;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(1, 1, 1, true)"), {}, &refusal),
                 QString());
        QCOMPARE(refusal, message);
        if (!message.isEmpty()) {
            QCOMPARE(fValue(QStringLiteral("SELECT isbusy FROM Tbl_Arm_HeadDocumentAccounting")),
                     QStringLiteral("0"));
            // The save of an edit that was not taken, and the delete, refuse alike.
            QCOMPARE(
                fUserMessage(QStringLiteral("INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (Company, "
                                            "UserID, Row, DRecNo, SaveRecord, RNMoein, Des, Debtor, "
                                            "Creditor) VALUES (1, ?, 1, 11, 1, 10, 'شرح', 7, 0), (1, ?, 2, "
                                            "0, 1, 10, 'شرح', 0, 7)"),
                             {Accountant, Accountant}),
                QString());
            QCOMPARE(fSave(1, 1, QStringLiteral("1403/06/01"), 1), message);
            QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(1, 1, 1)")), message);
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_DetailDocumentAccounting WHERE "
                                           "Debtor = 100")),
                     QStringLiteral("1"));
            pRestoreInstallation();
            QVERIFY(
                fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 1; UPDATE "
                                    "Tbl_Acc_DefinePersona SET Active = 1; UPDATE Tbl_Acc_DefineCostCenter "
                                    "SET Active = 1; UPDATE Tbl_Acc_DefineProject SET Active = 1")));
            pAs(Accountant);
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(1, 1, 1, true)"), {}, &refusal),
                QString());
            QCOMPARE(refusal, QString());
        }
    }

    // A deleted voucher takes its own attachments along, whichever company's window attached them, and
    // leaves another company's voucher of the same key its own; the accounting ledger's line analyses of
    // the same line key stay.
    void deleteTakesTheAttachments()
    {
        pRestoreInstallation();
        QVERIFY(fStored(1, 1, 1, QStringLiteral("1403/06/01")));
        QVERIFY(fStored(2, 1, 2, QStringLiteral("1403/06/01")));
        QVERIFY(fRun(
            QStringLiteral(
                "UPDATE Tbl_Arm_HeadDocumentAccounting SET IssuantID = %1;"
                "INSERT INTO Acc.Tbl_Arm_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
                "FileStock, Tag) VALUES (1, 1, 1, 'pdf', 'a', 'x', 1), (2, 2, 1, 'pdf', 'b', 'x', 1), "
                "(3, 1, 1, 'pdf', 'c', 'x', 2)")
                .arg(Accountant)));
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(1, 1, 1)")), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(FileName, ',' ORDER BY RecNo) FROM "
                                       "Acc.Tbl_Arm_AttachFileDocument")),
                 QStringLiteral("c"));
        QCOMPARE(fNumbers(), QStringLiteral("2:1=2/2/1"));
    }

    // Once a closing voucher of the branch stands in the year no voucher is started or edited, except the
    // closing voucher itself and statement corrections; a temporary voucher is not dated before a
    // definitive one, a note may be.
    void closingVoucherAndDefinitiveDates()
    {
        QVERIFY(fStored(2, 7, 7, QStringLiteral("1403/05/01"), 4));
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/04/01")),
                 QStringLiteral("در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست."));
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/04/01"), 1), QStringLiteral("8"));
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/05/02")), QStringLiteral("9"));
        pRestoreInstallation();
        QVERIFY(fStored(3, 8, 20, QStringLiteral("1403/12/29"), 2, 2));
        pAs(Accountant);
        const QString closed =
            QStringLiteral("امکان صدور سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.");
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/12/29")), closed);
        const QString recNo =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Arm_HeadDocumentAccounting WHERE Company "
                                  "= 1 AND DocumentNo = 9"));
        QCOMPARE(fLines(1, Accountant, {{10, 7, 0}, {11, 0, 7}}), QString());
        QCOMPARE(fSave(1, 2, QStringLiteral("1403/12/29"), recNo.toInt()), closed);
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/12/29"), 2, 200), QStringLiteral("21"));
    }

    // Renumbering closes the gaps of movable vouchers in date order; checked, definitive and summarised
    // vouchers keep their numbers; unfinished vouchers inside the checked part refuse it, the head's own too.
    void renumbering()
    {
        pRestoreInstallation();
        QVERIFY(fStored(1, 1, 5, QStringLiteral("1403/03/01"), 3));
        QVERIFY(fStored(2, 2, 9, QStringLiteral("1403/02/01"), 4));
        QVERIFY(fStored(1, 3, 12, QStringLiteral("1403/04/01"), 2));
        QVERIFY(fStored(3, 4, 11, QStringLiteral("1403/05/01"), 2));
        QVERIFY(fStored(1, 5, 7, QStringLiteral("1403/05/01"), 2));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Arm_DocumentTotal (RecNo, Company, FiscalYear, StartNo, "
                                    "EndNo) VALUES (1, 1, '1403/01/01', 12, 12)")));
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', 1)"), {Year}), QString());
        QCOMPARE(fNumbers(), QStringLiteral("1:1=5/5/1 1:3=12/12/1 1:5=1/1/1 2:2=9/9/1 3:4=2/2/2"));
        // A temporary voucher on the last checked date names itself; one before it refuses too.
        pRestoreInstallation();
        QVERIFY(fStored(1, 6, 20, QStringLiteral("1403/03/01"), 2));
        pAs(Accountant);
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', 1)"), {Year})
                .startsWith(QStringLiteral("سندی با وضعیت موقت و هم تاریخ با اسناد بررسی شده وجود دارد")));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentDate = '1403/02/15' WHERE "
                                "Company = 1 AND RecNo = 6")));
        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', 1)"), {Year}),
                 QStringLiteral("بین اسناد موقت یا یاداشت اسناد بررسی یا قطعی وجود دارد."));
        pAs(Reader);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', 1)"), {Year}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
    }

    // While one session saves (it shares the renumbering lock to its end), renumbering is refused; while one
    // renumbers, saves are refused.
    void renumberingLock()
    {
        QCOMPARE(fConnectAs(1, Accountant, Password, QStringLiteral("Other")), QString());
        QSqlDatabase other = QSqlDatabase::database(QStringLiteral("Other"));
        QVERIFY(fExecText(other, QStringLiteral("BEGIN; SELECT dbo.Fun_Arm_RenumberingLock(1, true)")).ok());
        QCOMPARE(fBalanced(1, Accountant, QStringLiteral("1403/02/01")),
                 QStringLiteral("کاربر دیگری در حال شماره گذاری می باشد"));
        QVERIFY(
            fExecText(other, QStringLiteral("ROLLBACK; BEGIN; SELECT dbo.Fun_Arm_RenumberingLock(2, false)"))
                .ok());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', 1)"), {Year}),
                 QStringLiteral("کاربر دیگری در حال شماره گذاری می باشد"));
        QVERIFY(fExecText(other, QStringLiteral("ROLLBACK")).ok());
        other = QSqlDatabase();
        QSqlDatabase::database(QStringLiteral("Other")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("Other"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SortDocument(?, '', 1)"), {Year}), QString());
    }

    // The head company sees its members' vouchers, a member only its own; a voucher of a branch only with
    // the branch's view right. Lines of a member's voucher read in the head's chart through the links, and
    // a line without a link keeps its own account rather than vanishing; a copy takes only linked lines.
    void visibilityAndMemberLines()
    {
        QVERIFY(fStored(1, 1, 1, QStringLiteral("1403/02/01")));
        QVERIFY(fStored(2, 1, 2, QStringLiteral("1403/02/01")));
        QVERIFY(fStored(3, 1, 3, QStringLiteral("1403/02/01")));
        QVERIFY(fStored(4, 1, 1, QStringLiteral("1403/02/01")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, NameArm) VALUES (1, 5, 'شعبه');"
                           "UPDATE Tbl_Arm_HeadDocumentAccounting SET RNArm = 5 WHERE Company = 1")));
        const QString visible = QStringLiteral("SELECT string_agg(Company::text, ',' ORDER BY Company) FROM "
                                               "View_Arm_HeadDocumentAccounting");
        QString seen;
        QCOMPARE(fUserMessage(visible, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("2,3"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView) "
                                "VALUES (1, 1, ?, 5, 1)"),
                 {Accountant}));
        QCOMPARE(fUserMessage(visible, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("1,2,3"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Arm_DetailDocumentAccounting"), {}, &seen),
            QString());
        QCOMPARE(seen, QStringLiteral("6"));
        pAs(Member, 2);
        QCOMPARE(fUserMessage(visible, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("2"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_FetchDocument(2, 3, 1)")),
                 QStringLiteral("سند مورد نظر یافت نشد"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(2, 1, 1)")),
                 QStringLiteral("سند مورد نظر یافت نشد"));

        pAs(Accountant);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_FetchDocument(1, 2, 1)"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(ChartCompany || ':' || RNMoein || ':' || NameMoein, ' | ' "
                     "ORDER BY Row) FROM Tbl_Arm_AccountingDocumentIssueTemp")),
                 QStringLiteral("1:10:معین 10 شرکت 1 | 2:11:معین 11 شرکت 2"));
        const QString copy =
            QStringLiteral("SELECT DocumentNo FROM dbo.SP_Arm_CopyDocument(1, 2, 1, ?, '1403/06/01')");
        QCOMPARE(fUserMessage(copy, {Year}), QStringLiteral("ردیف 2 سند به کدینگ استاندارد مرتبط نیست"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = 11 WHERE "
                           "Company = 2 AND RecNo = 11")));
        QCOMPARE(fUserMessage(copy, {Year}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("4"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT h.DocumentStateNo || '/' || h.BuildID || '/' || h.Tot || '/' || string_agg(d.Company "
                "|| ':' "
                "|| d.RNMoein, ',' ORDER BY d.Row) FROM Tbl_Arm_HeadDocumentAccounting h JOIN "
                "Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE "
                "h.Company = 1 AND h.DocumentNo = 4 GROUP BY h.DocumentStateNo, h.BuildID, h.Tot")),
            QStringLiteral("1/2/100.0000/1:10,1:11"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = NULL, RefMasterKey = NULL "
                                "WHERE Company = 2 AND RecNo = 11; DELETE FROM Tbl_Main_ArmUsers;"
                                "DELETE FROM Tbl_Main_DefineArm")));
        // The head deletes its member's voucher with its lines.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(1, 2, 1)")), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_DetailDocumentAccounting WHERE Company = 2")),
            QStringLiteral("0"));
    }

    // The edit mark is taken once; another user is refused with the holder's name until the holder's
    // session ends; the holder's own save frees it.
    void editMarkOfALiveSession()
    {
        pAs(Member, 2);
        QCOMPARE(fBalanced(2, Member, QStringLiteral("1403/02/01"), 1), QStringLiteral("1"));
        const int recNo = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Arm_HeadDocumentAccounting")).toInt();
        QCOMPARE(fConnectAs(1, Accountant, Password, QStringLiteral("Other")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("Other")));
            QVERIFY(q.exec(QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(1, 2, %1, true)").arg(recNo)));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QString());
        }
        const QString take = QStringLiteral("SELECT dbo.SP_Arm_TakeDocument(2, 2, ?, true)");
        QString refusal;
        QCOMPARE(fUserMessage(take, {recNo}, &refusal), QString());
        QCOMPARE(refusal, QStringLiteral("این سند در حال ویرایش توسط کاربر حسابدار می باشد"));
        QCOMPARE(fLines(2, Member, {{10, 1, 0}, {11, 0, 1}}), QString());
        QCOMPARE(fSave(2, 1, QStringLiteral("1403/02/01"), recNo), refusal);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(2, 2, ?)"), {recNo}), refusal);
        // The holder's session ends: its mark holds nothing any more.
        QSqlDatabase::database(QStringLiteral("Other")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("Other"));
        QTRY_COMPARE_WITH_TIMEOUT(
            fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = ?"),
                   {fRoleName(1, Accountant)}),
            QStringLiteral("0"), 30000);
        QCOMPARE(fUserMessage(take, {recNo}, &refusal), QString());
        QCOMPARE(refusal, QString());
        QCOMPARE(fSave(2, 1, QStringLiteral("1403/02/01"), recNo), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT isbusy || '/' || coalesce(BusyPid, 0) FROM "
                                       "Tbl_Arm_HeadDocumentAccounting")),
                 QStringLiteral("0/0"));
    }
};

QTEST_MAIN(tst_GroupLedgerServer)
#include "tst_groupledgerserver.moc"
