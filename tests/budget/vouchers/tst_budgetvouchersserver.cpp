#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Planner = 3; // enters, changes and deletes budget vouchers, defines kinds, reads reports
constexpr int Second = 4;  // a second planner of company 1
constexpr int Reader = 5;  // no right
constexpr int Other = 6;   // a planner of company 2

const QList<int> PlannerRights{7099, 7114, 7115, 451, 452, 453, 7124};

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

// The user's scratch lines: Moein 6 ("10101", cost centre asked) with centre 2, a debit and a credit;
// empty when written.
QString fLines(int user, double debit, double credit, int company = 1)
{
    const QString cleared =
        fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_TempExportation WHERE UserID = ?"), {user});
    if (!cleared.isEmpty()) return cleared;
    return fUserMessage(
        QStringLiteral(
            "INSERT INTO Tbl_Bud_TempExportation (Company, UserID, Row, RNMoein, RNCostCenter, Des, "
            "Debtor, Creditor) VALUES (?, ?, 1, 6, 2, 'خرید', ?, 0), (?, ?, 2, 7, NULL, 'پرداخت', 0, ?)"),
        {company, user, debit, company, user, credit});
}

// The save of the user's scratch lines as voucher recNo (0: new) in state, answering its numbers or refusal.
QString fSave(int recNo, int state, int kind = 0, const QString &date = QStringLiteral("1403/02/01"))
{
    QString numbers;
    const QString refusal = fUserMessage(
        QStringLiteral("SELECT RecNo || '/' || DocumentNo || '/' || AdvertNo || '/' || DaysNo FROM "
                       "dbo.SP_Bud_SaveDocument(?, ?, ?, ?, ?, 100, 'شرح', 0, 0, 11, ?)"),
        {Session.CompanyCode, recNo, state, Year, date, kind}, &numbers);
    return refusal.isEmpty() ? numbers : refusal;
}
} // namespace

// Budget vouchers and their kinds as the server keeps them for users' own statements: numbers in the
// numbering range under its lock, the balance of a temporary voucher, the edit mark, deletes with their
// lines, the rights, the branch and the company; and the budget-versus-actual report against a query of
// its own over the same lines.
class tst_BudgetVouchersServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1),"
            " (2, 'دو', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, BudLenGroup, BudLenTotal, BudLenMoein, AccLenGroup,"
            " AccLenTotal, AccLenMoein) VALUES (1, 1, 3, 5, 1, 3, 5), (2, 1, 3, 5, 1, 3, 5)"
            " ON CONFLICT (Company) DO UPDATE SET BudLenGroup = 1, BudLenTotal = 3, BudLenMoein = 5;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (9001, 1, '1403', '1403/01/01', '1403/12/30'), (9002, 2, '1403', '1403/01/01', "
            "'1403/12/30');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, Parent, StartDate, "
            "EndDate)"
            " VALUES (1, 11, '1403/01/01', 'سال ۱۴۰۳', 0, '1403/01/01', '1403/12/30'),"
            " (2, 11, '1403/01/01', 'سال ۱۴۰۳', 0, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'هزینه'), (4, 2, '1', 'هزینه');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'خرید', 4), (5, 2, '101', 'خرید', 4);"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES"
            " (2, 1, '01', 'ایستگاه برش');"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal,"
            " EssenceAccount) VALUES (6, 1, '10101', 'مواد', 5, '{4}', 0), (7, 1, '10102', 'بانک', 5, '', 0),"
            " (6, 2, '10101', 'مواد', 5, '', 0), (7, 2, '10102', 'بانک', 5, '', 0);")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, PlannerRights);
        pAddUser(Second, QStringLiteral("دومی"), Password, PlannerRights);
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
        pAddUser(Other, QStringLiteral("دیگری"), Password, PlannerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    // A company has the system kinds from its creation; users add kinds numbered from 1, never 100 (the
    // general kind) even when 99 is taken, rename a system kind but delete none, nor a kind in use.
    void kinds()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM "
                                       "Tbl_Bud_DefineDocumentSpecies WHERE Company = 2")),
                 QStringLiteral("100,104,105,106,108,109,111,112"));
        pAs(Planner);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.Fun_Bud_NextDocumentSpecies(1)"), {}, nullptr),
                 QString());
        QString next;
        fUserMessage(QStringLiteral("SELECT dbo.Fun_Bud_NextDocumentSpecies(1)"), {}, &next);
        QCOMPARE(next, QStringLiteral("1"));
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_DefineDocumentSpecies (Company, RecNo, "
                                             "NameDocumentSpecies) VALUES (1, 99, 'نود و نه')")),
                 QString());
        fUserMessage(QStringLiteral("SELECT dbo.Fun_Bud_NextDocumentSpecies(1)"), {}, &next);
        QCOMPARE(next, QStringLiteral("1000"));
        for (const char *number : {"100", "150"})
            QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_DefineDocumentSpecies (Company, RecNo, "
                                                "NameDocumentSpecies) VALUES (1, %1, 'سیستمی')")
                                     .arg(QLatin1String(number)))
                        .contains(QStringLiteral("check constraint")));
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_DefineDocumentSpecies (Company, RecNo, "
                                             "NameDocumentSpecies, NoDelete) VALUES (1, 98, 'قفل', 1)")),
                 QStringLiteral("نوع سند سیستمی فقط توسط سیستم ایجاد می شود"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_DefineDocumentSpecies SET NameDocumentSpecies = "
                                             "'عمومی بودجه' WHERE Company = 1 AND RecNo = 100")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "DELETE FROM Tbl_Bud_DefineDocumentSpecies WHERE Company = 1 AND RecNo = 105")),
                 QStringLiteral("نوع سند جزء اسناد سيستمي مي باشد و قابل حذف نمي باشد."));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_DefineDocumentSpecies SET NoDelete = 0 WHERE "
                                             "Company = 1 AND RecNo = 105")),
                 QStringLiteral("کد نوع سند قابل تغییر نمی باشد"));
        pAs(Reader);
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_DefineDocumentSpecies (Company, RecNo, "
                                             "NameDocumentSpecies) VALUES (1, 2, 'دو')"))
                     .isEmpty());
        pAs(Other, 2);
        QCOMPARE(fUserMessage(QStringLiteral(
                     "DELETE FROM Tbl_Bud_DefineDocumentSpecies WHERE Company = 1 AND RecNo = 99")),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineDocumentSpecies WHERE Company = 1 AND "
                                  "RecNo = 99")),
            QStringLiteral("1"));
    }

    // The budget voucher's kind is the budget system's built-in one: a user without the numbering right
    // (21) may give it to the own company under its own title, as the numbering-bases window does, but
    // not under another title, nor to another company.
    void budgetDocumentKind()
    {
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT b.NameDocument FROM Tbl_Main_BuiltInDocument b JOIN"
                     " Tbl_Main_TableSystems s ON s.CodeSystem = b.CodeSystem WHERE"
                     " b.CodeSystem = 8 AND b.IndexDocument BETWEEN s.StartIndex AND s.EndIndex")),
                 QStringLiteral("سند بودجه"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_TableDocument WHERE IndexDocument = 100")));
        pAs(Planner);
        QVERIFY(!fUserMessage(QStringLiteral(
                                  "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)"
                                  " VALUES (1, 100, 'سند دیگر')"))
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral(
                                  "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)"
                                  " VALUES (2, 100, 'سند بودجه')"))
                     .isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)"
                     " SELECT 1, IndexDocument, NameDocument FROM Tbl_Main_BuiltInDocument"
                     " WHERE CodeSystem = 8 ON CONFLICT (Company, IndexDocument) DO NOTHING")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Company || ':' || NameDocument, ',' ORDER BY Company) FROM"
                     " Tbl_Main_TableDocument WHERE IndexDocument = 100")),
                 QStringLiteral("1:سند بودجه"));
    }

    // Without a numbering range nothing is saved; a note may be unbalanced (its total 0), a temporary
    // voucher must balance in whole rials and have its lines complete; numbers follow the range, a
    // re-dated voucher takes the next daily number of its date. Nobody writes the ledger directly.
    void saves()
    {
        pAs(Planner);
        QVERIFY(fLines(Planner, 100, 90).isEmpty());
        QCOMPARE(fSave(0, 1), QStringLiteral("نوع شماره گذاری سند مشخص نشده است."));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 9001, '1403/01/01', 1, 1, 3), (2, 9002, '1403/01/01', 1, 1, 50);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 100), "
            "(2, 9002, 100)")));
        QCOMPARE(fSave(0, 2), QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        const QString note = fSave(0, 1);
        QVERIFY2(note.endsWith(QStringLiteral("/1/1/1")), qPrintable(note));
        const int first = note.section(u'/', 0, 0).toInt();
        QCOMPARE(fValue(QStringLiteral("SELECT Tot || '/' || DocumentStateNo || '/' || (SELECT count(*) FROM "
                                       "Tbl_Bud_DetailDocumentAccounting d WHERE d.RefRecNo = h.RecNo) FROM "
                                       "Tbl_Bud_HeadDocumentAccounting h WHERE RecNo = ?"),
                        {first}),
                 QStringLiteral("0.0000/1/2"));
        // 100.4 against 100 balances in whole rials; a line without the centre its Moein asks for does not
        // go.
        QVERIFY(fLines(Planner, 100.4, 100).isEmpty());
        QVERIFY(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_TempExportation SET RNCostCenter = NULL")).isEmpty());
        QCOMPARE(fSave(0, 2), QStringLiteral("لطفا كد مركز مسئولیت (ردیف 1) را وارد کنيد."));
        QVERIFY(fLines(Planner, 100.4, 100).isEmpty());
        const QString second = fSave(0, 2, 1, QStringLiteral("1403/02/02"));
        QVERIFY2(second.endsWith(QStringLiteral("/2/2/1")), qPrintable(second));
        // Re-dated: the next daily number of the new date, its numbers kept; its lines rewritten.
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_FetchDocument(1, ?)"), {first}).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_TempExportation WHERE UserID = ?"),
                        {Planner}),
                 QStringLiteral("2"));
        QVERIFY(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_TempExportation SET Creditor = 100, SaveRecord = 1 "
                                        "WHERE Row = 2"))
                .isEmpty());
        QCOMPARE(fSave(first, 2, 0, QStringLiteral("1403/02/02")), QStringLiteral("%1/1/1/2").arg(first));
        QCOMPARE(
            fValue(QStringLiteral("SELECT Tot || '/' || DocumentStateNo FROM Tbl_Bud_HeadDocumentAccounting "
                                  "WHERE RecNo = ?"),
                   {first}),
            QStringLiteral("100.0000/2"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DISTINCT BudgetKind::text, ',') FROM "
                                       "Tbl_Bud_DetailDocumentAccounting WHERE RefRecNo = ?"),
                        {second.section(u'/', 0, 0).toInt()}),
                 QStringLiteral("1"));
        // The range's last number taken: the next new voucher is refused, nothing left behind.
        QVERIFY(fLines(Planner, 5, 5).isEmpty());
        QVERIFY(fSave(0, 1).endsWith(QStringLiteral("/3/3/1")));
        QVERIFY(fLines(Planner, 5, 5).isEmpty());
        QCOMPARE(fSave(0, 1), QStringLiteral("شماره سند در محدوده تعریف شده نمی باشد."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting WHERE Company = 1")),
            QStringLiteral("3"));
        // Straight writes of the ledger.
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Bud_HeadDocumentAccounting SET isbusy = 0"),
              QStringLiteral("UPDATE Tbl_Bud_HeadDocumentAccounting SET DocumentStateNo = 4"),
              QStringLiteral("DELETE FROM Tbl_Bud_DetailDocumentAccounting"),
              QStringLiteral(
                  "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear) VALUES (1, "
                  "999, '1403/01/01')")})
            QVERIFY2(fUserMessage(sql).contains(QStringLiteral("permission denied")), qPrintable(sql));
        pAs(Reader);
        QVERIFY(fLines(Reader, 5, 5).isEmpty());
        QCOMPARE(fSave(0, 1), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        // Another company's user neither sees company 1's vouchers nor saves into it.
        pAs(Other, 2);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting WHERE Company = 1")),
            QStringLiteral("3"));
        QString seen;
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting"), {}, &seen);
        QCOMPARE(seen, QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_FetchDocument(1, ?)"), {first}),
                 QStringLiteral("کاربر نامعتبر است"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {first}),
                 QStringLiteral("کاربر نامعتبر است"));
    }

    // The edit mark: one user's session takes it, another user's take names the holder and a save or
    // delete of the voucher by that other user is refused; once the holder's session ends (also while a
    // later backend has its process number) the mark holds nothing. Two sessions taking it at once: one of
    // them gets it.
    void editMark()
    {
        const int recNo = fValue(QStringLiteral("SELECT min(RecNo) FROM Tbl_Bud_HeadDocumentAccounting WHERE "
                                                "Company = 1"))
                              .toInt();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, "
                           "AccessEdit, AccessDelete) VALUES (1, %1, %2, 1000, 1, 1, 1)")
                .arg(Second)
                .arg(Planner)));
        QCOMPARE(fConnectAs(1, Planner, Password, QStringLiteral("Holder")), QString());
        {
            QSqlDatabase holder = QSqlDatabase::database(QStringLiteral("Holder"));
            QSqlQuery q(holder);
            QVERIFY(q.exec(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(1, %1, true)").arg(recNo)));
            QVERIFY(q.next());
            QVERIFY(q.isNull(0));
        }
        pAs(Second);
        QString answer;
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(1, ?, true)"), {recNo}, &answer)
                    .isEmpty());
        QCOMPARE(answer, QStringLiteral("این سند در حال ویرایش توسط کاربر برنامه ریز می باشد"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_FetchDocument(1, ?)"), {recNo}).isEmpty());
        QCOMPARE(fSave(recNo, 1), QStringLiteral("این سند در حال ویرایش توسط کاربر برنامه ریز می باشد"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}),
                 QStringLiteral("این سند در حال ویرایش توسط کاربر برنامه ریز می باشد"));
        // A mark of a crashed session whose process number a live backend (the holder's) has since been
        // given, with an older start, holds nothing.
        const QString mark = fValue(QStringLiteral("SELECT isbusy || ',' || BusyPid || ',' || BusySession "
                                                   "FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = ?"),
                                    {recNo});
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Bud_HeadDocumentAccounting SET BusySession = "
                                "split_part(BusySession, '@', 1) || '@20000101000000000000' WHERE RecNo = ?"),
                 {recNo}));
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(1, ?, true)"), {recNo}, &answer)
                    .isEmpty());
        QCOMPARE(answer, QString());
        QVERIFY(fRun(QStringLiteral(
                         "UPDATE Tbl_Bud_HeadDocumentAccounting SET isbusy = split_part(?, ',', 1)::integer, "
                         "BusyPid = split_part(?, ',', 2)::integer, BusySession = split_part(?, ',', 3) "
                         "WHERE RecNo = ?"),
                     {mark, mark, mark, recNo}));
        QSqlDatabase::database(QStringLiteral("Holder")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("Holder"));
        for (int i = 0;
             i < 100 && fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = (SELECT "
                                              "BusyPid FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = "
                                              "?)"),
                               {recNo}) != QLatin1String("0");
             ++i)
            QTest::qWait(50);
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(1, ?, true)"), {recNo}, &answer)
                    .isEmpty());
        QCOMPARE(answer, QString());
        QCOMPARE(fValue(QStringLiteral("SELECT isbusy FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = ?"),
                        {recNo}),
                 QString::number(Second));
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(1, NULL, false)")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT isbusy FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_GroupUser")));
    }

    // A delete takes the voucher's lines and their marks with it in one go; a voucher issued by another
    // system (from forecasts), a reviewed one, one of a branch the user may not delete in, or of an issuer
    // whose vouchers the user may not delete, is refused and keeps everything.
    // A voucher's files: written by who may change budget vouchers and sees the voucher, of its company
    // only; the voucher's count follows them, and the voucher's delete (next) takes them with it.
    void attachments()
    {
        const int recNo = fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Bud_HeadDocumentAccounting WHERE "
                                                "Company = 1"))
                              .toInt();
        const QString add =
            QStringLiteral("INSERT INTO dbo.Tbl_Bud_AttachFileDocument (RecNo, Company, "
                           "RefDocument, Suffix, FileName, FileStock) VALUES (?, ?, ?, 'pdf', "
                           "'نامه', '\\x25504446')");
        pAs(Reader);
        QCOMPARE(fUserMessage(add, {1, 1, recNo}), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Other, 2);
        QVERIFY(!fUserMessage(add, {1, 1, recNo}).isEmpty());
        QCOMPARE(fUserMessage(add, {1, 2, recNo}), QStringLiteral("سند مورد نظر یافت نشد"));
        pAs(Planner);
        QCOMPARE(fUserMessage(add, {1, 1, recNo}), QString());
        QCOMPARE(fUserMessage(add, {2, 1, recNo}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Attach FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = %1")
                            .arg(recNo)),
                 QStringLiteral("2"));
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE dbo.Tbl_Bud_AttachFileDocument SET RefDocument = "
                                             "RefDocument + 1 WHERE RecNo = 2"))
                     .isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Bud_AttachFileDocument WHERE RecNo = 2")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Attach FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = %1")
                            .arg(recNo)),
                 QStringLiteral("1"));
    }

    void deletes()
    {
        const int recNo = fValue(QStringLiteral("SELECT max(RecNo) FROM Tbl_Bud_HeadDocumentAccounting WHERE "
                                                "Company = 1"))
                              .toInt();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Bud_Decomposition (Company, DRecNo) SELECT 1, DRecNo FROM "
                                "Tbl_Bud_DetailDocumentAccounting WHERE RefRecNo = %1;"
                                "INSERT INTO Tbl_Bud_CashCircuit (Company, DRecNo) SELECT 1, DRecNo FROM "
                                "Tbl_Bud_DetailDocumentAccounting WHERE RefRecNo = %1")
                     .arg(recNo)));
        pAs(Second);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}),
                 QStringLiteral("سند مورد نظر یافت نشد"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, "
                           "AccessEdit, AccessDelete) VALUES (1, %1, %2, 1000, 1, 1, 0)")
                .arg(Second)
                .arg(Planner)));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}),
                 QStringLiteral("شما مجوز تغییر اسناد این کاربر را ندارید"));
        pAs(Planner);
        for (const QString &change :
             {QStringLiteral("BuildID = 11"), QStringLiteral("DocumentStateNo = 3")}) {
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Bud_HeadDocumentAccounting SET %1 WHERE RecNo = %2")
                             .arg(change)
                             .arg(recNo)));
            QVERIFY(
                !fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}).isEmpty());
            QVERIFY(fRun(
                QStringLiteral("UPDATE Tbl_Bud_HeadDocumentAccounting SET BuildID = 2, DocumentStateNo = 1 "
                               "WHERE RecNo = %1")
                    .arg(recNo)));
        }
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, NameArm) VALUES (1, 5, 'مرکزی');"
                           "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, "
                           "AccessEdit, AccessDelete) VALUES (1, 1, %1, 5, 1, 1, 0);"
                           "UPDATE Tbl_Bud_HeadDocumentAccounting SET RNArm = 5 WHERE RecNo = %2")
                .arg(Planner)
                .arg(recNo)));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}),
                 QStringLiteral("کاربر به شعبه \"مرکزی\" دسترسی حذف  ندارد."));
        pAs(Second);
        QString seen;
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = ?"),
                     {recNo}, &seen);
        QCOMPARE(seen, QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_ArmUsers SET AccessDelete = 1")));
        pAs(Planner);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}), QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT (SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = %1)"
                            " + (SELECT count(*) FROM Tbl_Bud_DetailDocumentAccounting WHERE RefRecNo = %1)"
                            " + (SELECT count(*) FROM Tbl_Bud_Decomposition) + (SELECT count(*) FROM "
                            "Tbl_Bud_CashCircuit) + (SELECT count(*) FROM dbo.Tbl_Bud_AttachFileDocument)")
                            .arg(recNo)),
                 QStringLiteral("0"));
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_ArmUsers; DELETE FROM Tbl_Main_DefineArm; DELETE FROM "
                                "Tbl_Main_GroupUser")));
    }

    // A temporary voucher's line on a Moein that asks for a currency needs the currency and a currency
    // amount; a voucher whose stored lines use an account made inactive since is neither taken for editing
    // nor deleted, the account named.
    void currencyAndInactiveAccounts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal,"
            " EssenceAccount) VALUES (8, 1, '10103', 'ارزی', 5, '{8}', 0);"
            "INSERT INTO Tbl_Bud_DefineValuta (RecNo, Company, CodeFormal, CodeValuta, NameValuta) VALUES"
            " (1, 1, '01', 1, 'دلار');"
            "UPDATE Tbl_Main_FiscalYearNumber SET EndNumber = 50 WHERE Company = 1")));
        pAs(Planner);
        QVERIFY(fLines(Planner, 10, 10).isEmpty());
        QVERIFY(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_TempExportation SET RNMoein = 8, RNCostCenter = NULL "
                                        "WHERE Row = 1"))
                .isEmpty());
        QCOMPARE(fSave(0, 2), QStringLiteral("لطفا کد ارز (ردیف 1) را وارد کنيد."));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_TempExportation SET RNValuta = 1 WHERE Row = 1"))
                    .isEmpty());
        QCOMPARE(fSave(0, 2), QStringLiteral("لطفا مبلغ بدهکار و بستانکار ارزی (ردیف 1) را وارد کنيد."));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_TempExportation SET VDebtor = 2 WHERE Row = 1"))
                    .isEmpty());
        const int recNo = fSave(0, 2).section(u'/', 0, 0).toInt();
        QVERIFY(recNo > 0);
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Bud_DefineMoein SET Active = 0 WHERE Company = 1 AND RecNo = 8")));
        const QString inactive = QStringLiteral("کد معین \"10103\" غیر فعال می باشد.");
        QString answer;
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(1, ?, true)"), {recNo}, &answer)
                    .isEmpty());
        QCOMPARE(answer, inactive);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}), inactive);
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Bud_DefineMoein SET Active = 1 WHERE Company = 1 AND RecNo = 8")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}), QString());
    }

    // Vouchers from a workbook go through the voucher save for the session's own user: its right to issue
    // (7099) and company; checking rows needs the workbook window's right (7122).
    void workbookRights()
    {
        const QString rows = QStringLiteral(
            "[{\"Line\": 2, \"B\": \"1\", \"C\": \"1403/03/01\", \"D\": \"1\", \"E\": \"10102\", "
            "\"J\": \"5\", \"K\": \"0\", \"O\": \"x\"}, {\"Line\": 3, \"B\": \"1\", \"C\": "
            "\"1403/03/01\", \"D\": \"2\", \"E\": \"10102\", \"J\": \"0\", \"K\": \"5\", \"O\": "
            "\"y\"}]");
        const QString issue = QStringLiteral(
            "SELECT count(*) FROM dbo.SP_Bud_ImportDocuments(1, '1403/01/01', 11, ?::jsonb, true)");
        pAs(Reader);
        QCOMPARE(fUserMessage(issue, {rows}), QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Other, 2);
        QCOMPARE(fUserMessage(issue, {rows}), QStringLiteral("کاربر نامعتبر است"));
        pAs(Planner);
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) FROM dbo.SP_Bud_ImportDocuments(1, '1403/01/01', 11, "
                                    "?::jsonb, false)"),
                     {rows}),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        QString issued;
        QCOMPARE(fUserMessage(issue, {rows}, &issued), QString());
        QCOMPARE(issued, QStringLiteral("1"));
    }

    // A voucher's window names the budget system's numbering base when it is missing: a user given the
    // budget's whole tree reaches the system menu and that window with its actions through the tree's twins.
    void budgetTreeHoldsNumberingBase_data()
    {
        QTest::addColumn<int>("right");
        QTest::newRow("system menu") << 1;
        QTest::newRow("numbering base") << 20;
        QTest::newRow("numbering base, new") << 21;
        QTest::newRow("numbering base, edit") << 22;
    }
    void budgetTreeHoldsNumberingBase()
    {
        QFETCH(int, right);
        constexpr int Officer = 7;
        if (fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE UserID = ?"), {Officer}) == u"0") {
            pAddUser(Officer, QStringLiteral("مسئول بودجه"), Password, {});
            QVERIFY(fGiveModuleTree(Officer, -14));
        }
        const QString holds = QStringLiteral("SELECT Main.Fun_HasRight(?)");
        QString held;
        pAs(Officer);
        QCOMPARE(fUserMessage(holds, {right}, &held), QString());
        QCOMPARE(held, QStringLiteral("true"));
        pAs(Reader);
        QCOMPARE(fUserMessage(holds, {right}, &held), QString());
        QCOMPARE(held, QStringLiteral("false"));
    }
};

QTEST_MAIN(tst_BudgetVouchersServer)
#include "tst_budgetvouchersserver.moc"
