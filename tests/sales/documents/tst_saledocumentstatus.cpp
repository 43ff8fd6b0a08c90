#include "SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentStatus.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QScopeGuard>
#include <QTest>
#include <functional>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // every right of process 1's forms and of the status steps
constexpr int Second = 5; // another such clerk
constexpr int Viewer = 6; // views the process's documents; holds the steps' rights but no process permission
constexpr int Stranger = 4; // a clerk of company 2 with the steps' rights

// Company 1: the pro-forma 22 (kind 3003) and the invoice 20 (kind 3001, its process's reserving form, which
// reserves from confirmation on) of process 1, both with a confirmation step; warehouse 500 holding 5 of
// item 1 and 10 of item 2; customer 100 in group 2.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "UPDATE Tbl_Clr_SetupDocuments SET NameKind = 'حواله فروش' WHERE Company = 1 AND IndexKind = 1124;"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " VALUES (1, 8, '801', 'فروش شمال', 1);"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, 8, '01');"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, '01', "
    "'حضوری');"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (1, 1, '01', 'مرکز');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, '100', 1),"
    " (1, 101, '101', 1);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod, Conf) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1, 1), (1, 22, '22', 'پیش فاکتور', "
    "3003, "
    "1, 1, 0, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, RefFormRsv,"
    " ReserveStatus) VALUES (1, 1, 'P1', 'فروش', 1, 20, 2);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 22, 1, 1), (1, 2, 1, 20, 2, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date)"
    " VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0), (1, 2, 22, '1403/01/01', 1, 99999, 1, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 20, 5, 1, 1, 1, 1, 1, 1, 1), (1, 3, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0),"
    " (1, 4, 1, 22, 3, 1, 1, 1, 1, 1, 1, 1);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5, 6]) u;");

const QString Clear = QStringLiteral(
    "DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM "
    "Tbl_Clr_HeadDocument;"
    "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Clr.Tbl_DetailWeight; DELETE FROM Clr.Tbl_HeadWeight;"
    "DELETE FROM Sal.Tbl_ReceiptAndRefined; DELETE FROM Tbl_Exr_HeadDocument; DELETE FROM "
    "Sal.Tbl_CreditCustomer;"
    "DELETE FROM Clr.Tbl_Stock; INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty)"
    " VALUES (1, 500, 1, 0, 5), (1, 500, 2, 0, 10);");

// A document as the installation's role lays it out: the header at status, its rows (item 1 of qty, item
// 2 of 1) at the same status, in warehouse 500; a form 20 invoice by default.
QString fDocumentSql(int recNo, int status, const QString &qty = QStringLiteral("2"), int form = 20)
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
               "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar,"
               " RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID, "
               "Reserve, SumTot, IndexSell, IndexDeliveryStatus) VALUES"
               " (1, %1, '1403/01/01', %1, 'F %1', %4, '1403/02/01', %5, 1, 100, 2, 500, 1, 1, 1, 1, %2, 3,"
               " 1, 1000, 1, 1);"
               "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
               " RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES"
               " (1, %1 * 10 + 1, %1, 1, 1, 1, 101, 500, %3, %3, 400, %2),"
               " (1, %1 * 10 + 2, %1, 2, 1, 2, 101, 500, 1, 1, 200, %2);")
        .arg(recNo)
        .arg(status)
        .arg(qty)
        .arg(form == 20 ? 3001 : 3003)
        .arg(form);
}

QString fStep(int recNo, SaleStatusStep step, int dRecNo = 0)
{
    try {
        SaleDocumentStatus::fSetStatus(recNo, step, dRecNo);
    } catch (const SaleDocumentRefused &refused) {
        return refused.text;
    } catch (const SqlError &error) {
        return error.text;
    }
    return QStringLiteral("done");
}

// The header's status and seconder, and its rows' statuses in row order: "2 3|2,2".
QString fStatuses(int recNo)
{
    return fValue(
        QStringLiteral("SELECT concat(h.IndexStatus, ' ', h.SeconderID, '|', (SELECT string_agg("
                       "d.DIndexStatus::text, ',' ORDER BY d.Row) FROM Sal.Tbl_DetailDocument d WHERE "
                       "d.Company = 1 AND d.RefRecNo = h.RecNo)) FROM Sal.Tbl_HeadDocument h WHERE "
                       "h.Company = 1 AND h.RecNo = %1")
            .arg(recNo));
}

// The kept reserved stock against the one recomputed from the documents: empty when they agree.
QString fReservedMismatch()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat(coalesce(k.RNCellar, r.RNCellar), '/', coalesce(k.RNObject, r.RNObject), ' "
        "kept ',"
        " trim_scale(k.Qty), ' recomputed ', trim_scale(r.Qty)), '; ') FROM (SELECT * FROM "
        "Sal.Tbl_ReservedStock"
        " WHERE Company = 1 AND Qty <> 0) k FULL JOIN Sal.Fun_RecomputeReservedStock(1) r"
        " ON r.RNCellar = k.RNCellar AND r.RNObject = k.RNObject WHERE k.Qty IS DISTINCT FROM r.Qty"));
}

QString fReserved(int item)
{
    return fValue(QStringLiteral("SELECT coalesce(trim_scale(sum(Qty)), 0) FROM Sal.Tbl_ReservedStock WHERE "
                                 "Company = 1 AND RNObject = %1")
                      .arg(item));
}

// A warehouse delivery of the invoice's first row, issued from the sale window, at a state.
QString fDeliverySql(int recNo, int state, int qty = 1)
{
    return QStringLiteral(
               "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
               "DayNo,"
               " IndexDocument, IndexState, RNCellar, RefSale) VALUES (1, %1 + 7000, %1, '1403/01/01', "
               "'1403/02/02', 1, 1124, %2, 500, %1);"
               "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, "
               "PriValue,"
               " RecNoAdvert, IndexAdvert, DIndexState, DIndexDocument) VALUES (1, %1 + 7000, %1 + 7000, 1, "
               "1,"
               " 500, %3, %1 * 10 + 1, 3001, %2, 1124);")
        .arg(recNo)
        .arg(state)
        .arg(qty);
}

const QString NotInStatus = QStringLiteral("سند بايستي در وضعيت تاييد باشد.");

// The refusal the connected user gets for a missing right: a process right of form 20 (the server's
// refusal naming user, form and process, its wording held by tst_SaleDocumentSave) or a catalogue right
// by number, with where it is given.
QString fRefusalFor(const QString &missing)
{
    bool number = false;
    const int right = missing.toInt(&number);
    if (number)
        return QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید. ") +
               fValue(QStringLiteral("SELECT Main.Fun_RightPlace(?)"), {right});
    QString refusal;
    fUserMessage(QStringLiteral("SELECT Sal.Fun_ProcessRightRefusal(1, 20, ?)"), {missing}, &refusal);
    return refusal.contains(QStringLiteral("«دسترسي کاربران»")) ? refusal : QStringLiteral("<none>");
}
} // namespace

// The status steps of sale documents and rows on the server: which moves each step takes and refuses, its
// rights, the checks of what was built on a document, the deliveries a return takes back, and the stock the
// confirmed documents hold in reserve, kept by delta and held within the stock on hand.
class tst_SaleDocumentStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::Companies + SaleDocumentTestData::CustomerGroups + Fixture));
        const QList<int> steps{3183, 3184, 3113, 3186};
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, steps);
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, steps);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, steps);
        pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, steps, 2);
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear));
    }

    // Each step from each status: what it gives the header and the rows, or its refusal. A header step
    // moves the rows in a status it accepts (row 2 is voided alone where the case says so); a row step moves
    // its row only; a posted header moves for no step.
    void steps_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("outcome");
        const auto s = [](SaleStatusStep step) { return int(step); };
        const QString voidRow2 =
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 3 WHERE DRecNo = 902;");
        const QString posted = QStringLiteral(
            "SELECT Main.SP_SwitchRule('Sal.Posting', true); UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 57 "
            "WHERE RecNo = 90;");
        QTest::newRow("confirm") << 1 << QString() << s(SaleStatusStep::Confirm) << false
                                 << QStringLiteral("2 3|2,2");
        QTest::newRow("confirm keeps a void row")
            << 1 << voidRow2 << s(SaleStatusStep::Confirm) << false << QStringLiteral("2 3|2,3");
        QTest::newRow("confirm a confirmed")
            << 2 << QString() << s(SaleStatusStep::Confirm) << false << NotInStatus;
        QTest::newRow("return from confirmation")
            << 2 << QString() << s(SaleStatusStep::CancelConfirm) << false << QStringLiteral("1 |1,1");
        QTest::newRow("return a temporary")
            << 1 << QString() << s(SaleStatusStep::CancelConfirm) << false << NotInStatus;
        QTest::newRow("void a temporary")
            << 1 << QString() << s(SaleStatusStep::Void) << false << QStringLiteral("3 3|3,3");
        QTest::newRow("void a confirmed")
            << 2 << QString() << s(SaleStatusStep::Void) << false << QStringLiteral("3 3|3,3");
        QTest::newRow("resume to the saving status")
            << 3 << QString() << s(SaleStatusStep::Resume) << false << QStringLiteral("1 |1,1");
        QTest::newRow("close a temporary")
            << 1 << QString() << s(SaleStatusStep::Close) << false << NotInStatus;
        QTest::newRow("close") << 2 << QString() << s(SaleStatusStep::Close) << false
                               << QStringLiteral("4 3|4,4");
        QTest::newRow("reopen to confirmed")
            << 4 << QString() << s(SaleStatusStep::Reopen) << false << QStringLiteral("2 3|2,2");
        QTest::newRow("posted: confirm") << 1 << posted << s(SaleStatusStep::Confirm) << false << NotInStatus;
        QTest::newRow("posted: void") << 2 << posted << s(SaleStatusStep::Void) << false << NotInStatus;
        QTest::newRow("posted: return")
            << 2 << posted << s(SaleStatusStep::CancelConfirm) << false
            << QStringLiteral("بدليل صدور سند حسابداري امکان برگشت از تاييد وجود ندارد.");
        QTest::newRow("posted: a row's void")
            << 2 << posted << s(SaleStatusStep::Void) << true
            << QStringLiteral("به دلیل صدور سند حسابداری، ردیف 1 قابل تغییر نیست.");
        QTest::newRow("row confirm on a temporary header")
            << 1 << QString() << s(SaleStatusStep::Confirm) << true
            << QStringLiteral("ابتدا کل سند را تاييد کنيد.");
        QTest::newRow("row void on a temporary header") << 1 << QString() << s(SaleStatusStep::Void) << true
                                                        << QStringLiteral("ابتدا کل سند را تاييد کنيد.");
        QTest::newRow("row return from confirmation")
            << 2 << QString() << s(SaleStatusStep::CancelConfirm) << true << QStringLiteral("2 3|1,2");
        QTest::newRow("row void") << 2 << QString() << s(SaleStatusStep::Void) << true
                                  << QStringLiteral("2 3|3,2");
        QTest::newRow("row close") << 2 << QString() << s(SaleStatusStep::Close) << true
                                   << QStringLiteral("2 3|4,2");
        QTest::newRow("row reopen of a temporary row")
            << 2 << QString() << s(SaleStatusStep::Reopen) << true << NotInStatus;
    }

    void steps()
    {
        QFETCH(int, status);
        QFETCH(QString, prepare);
        QFETCH(int, step);
        QFETCH(bool, row);
        QFETCH(QString, outcome);
        QVERIFY(
            fRunAsSteps(fDocumentSql(90, status) +
                        QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SeconderID = %1 WHERE RecNo = 90;")
                            .arg(status >= 2 ? QStringLiteral("3") : QStringLiteral("NULL")) +
                        prepare));
        const QString before = fStatuses(90);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString result = fStep(90, SaleStatusStep(step), row ? 901 : 0);
        if (result == QStringLiteral("done")) {
            QCOMPARE(fStatuses(90), outcome);
        } else {
            QCOMPARE(result, outcome);
            QCOMPARE(fStatuses(90), before);
        }
        QCOMPARE(fReservedMismatch(), QString());
    }

    // The steps ask the process permission of the form and the step's right, for a row as for the whole
    // document; a user's own settings do not stand for them. The refusal is the process's (naming the
    // user, form and process) or says where the missing right of the catalogue is given.
    void rights_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("user");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("row");
        const int confirm = int(SaleStatusStep::Confirm);
        QTest::newRow("no confirm permission")
            << QStringLiteral("confirm") << Viewer << QList<int>{3183, 3184, 3113} << 1 << confirm << false;
        QTest::newRow("no confirm permission, a row")
            << QStringLiteral("unconfirm") << Viewer << QList<int>{3183, 3184, 3113} << 2
            << int(SaleStatusStep::CancelConfirm) << true;
        QTest::newRow("no confirm right")
            << QStringLiteral("3184") << Clerk << QList<int>{3183, 3113} << 1 << confirm << false;
        QTest::newRow("no void right") << QStringLiteral("3183") << Clerk << QList<int>{3184, 3113} << 2
                                       << int(SaleStatusStep::Void) << false;
        QTest::newRow("no void right, a row") << QStringLiteral("3183") << Clerk << QList<int>{3184, 3113}
                                              << 2 << int(SaleStatusStep::Void) << true;
        QTest::newRow("no resume right") << QStringLiteral("3113") << Clerk << QList<int>{3183, 3184} << 3
                                         << int(SaleStatusStep::Resume) << false;
        QTest::newRow("no reopen right, a row") << QStringLiteral("3113") << Clerk << QList<int>{3183, 3184}
                                                << 4 << int(SaleStatusStep::Reopen) << true;
    }

    void rights()
    {
        QFETCH(QString, missing);
        QFETCH(int, user);
        QFETCH(QList<int>, rights);
        QFETCH(int, status);
        QFETCH(int, step);
        QFETCH(bool, row);
        QVERIFY(fRunAsSteps(fDocumentSql(90, status)));
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = %1 AND "
                                "StateIndex IN (3183, 3184, 3113)")
                     .arg(user)));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, "
                           "%1, r FROM unnest(?::int[]) r")
                .arg(user),
            {QStringLiteral("{%1}").arg([&] {
                QStringList list;
                for (int r : rights)
                    list << QString::number(r);
                return list.join(u',');
            }())}));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral(
                "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, u, r"
                " FROM unnest(ARRAY[3, 6]) u, unnest(ARRAY[3183, 3184, 3113]) r ON CONFLICT DO "
                "NOTHING"));
        });
        const QString before = fStatuses(90);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QString refusal = fRefusalFor(missing);
        for (const QString &setting :
             {QString(),
              QStringLiteral("SELECT set_config('tarvanel.rules_off', 'Sal.CancelConfirm,Sal.ResumeVoid,"
                             "Sal.ReturnClose', false)")}) {
            if (!setting.isEmpty()) QCOMPARE(fUserMessage(setting), QString());
            QCOMPARE(fStep(90, SaleStatusStep(step), row ? 901 : 0), refusal);
            QCOMPARE(fStatuses(90), before);
        }
    }

    // A sales clerk given the step rights of the sales processes (the twins of the shop's sale form rights)
    // takes each step as a holder of the shop's does; the twin of another step does not stand for it.
    void twinRights_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("done");
        QTest::newRow("confirm") << QList<int>{3344} << 1 << int(SaleStatusStep::Confirm) << true;
        QTest::newRow("void") << QList<int>{3343} << 2 << int(SaleStatusStep::Void) << true;
        QTest::newRow("resume") << QList<int>{3346} << 3 << int(SaleStatusStep::Resume) << true;
        QTest::newRow("confirm with the edit twin only")
            << QList<int>{3343, 3346} << 1 << int(SaleStatusStep::Confirm) << false;
    }
    void twinRights()
    {
        QFETCH(QList<int>, rights);
        QFETCH(int, status);
        QFETCH(int, step);
        QFETCH(bool, done);
        QVERIFY(
            fRunAsSteps(fDocumentSql(90, status) +
                        QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SeconderID = %1 WHERE RecNo = 90;")
                            .arg(status >= 2 ? QStringLiteral("3") : QStringLiteral("NULL"))));
        QStringList list;
        for (int r : rights)
            list << QString::number(r);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = %1 "
                                    "AND StateIndex IN (3183, 3184, 3113);"
                                    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) "
                                    "SELECT 1, %1, unnest('{%2}'::int[])")
                         .arg(Clerk)
                         .arg(list.join(u','))));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral(
                "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex BETWEEN 3343 AND 3360;"
                "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, 3, r"
                " FROM unnest(ARRAY[3183, 3184, 3113]) r ON CONFLICT DO NOTHING"));
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString result = fStep(90, SaleStatusStep(step));
        QCOMPARE(result, done ? QStringLiteral("done") : fRefusalFor(QStringLiteral("3184")));
    }

    // Another company's clerk finds none of company 1's documents, whichever company the call names.
    void otherCompany()
    {
        QVERIFY(fRunAsSteps(fDocumentSql(90, 1)));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fStep(90, SaleStatusStep::Confirm),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        QCOMPARE(fStep(90, SaleStatusStep::Void, 901),
                 QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        pRestoreInstallation();
        QCOMPARE(fStatuses(90), QStringLiteral("1 |1,1"));
    }

    // A confirmed invoice's quantity changes for no writer: not through the save, not by a user's direct
    // statement (whatever the session set), not by the installation role's; its status goes back only
    // through the return from confirmation.
    void confirmedQuantityHeld()
    {
        QVERIFY(fRunAsSteps(fDocumentSql(90, 1)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(90, SaleStatusStep::Confirm), QStringLiteral("done"));
        QCOMPARE(fStatuses(90), QStringLiteral("2 3|2,2"));
        // The stored document named by its number alone.
        QVariantMap header = SaleDocumentTestData::fHeader(
            {{QStringLiteral("DocumentNo"), 90}, {QStringLiteral("IndexStatus"), 2}});
        header.remove(QStringLiteral("RecNo"));
        QVariantMap line = SaleDocumentTestData::fWith(
            SaleDocumentTestData::fLine(1, 1, QStringLiteral("3"), QStringLiteral("400")),
            {{QStringLiteral("DRecNo"), 901}});
        QVariantMap saved = header;
        saved.insert(QStringLiteral("RecNo"), 90);
        saved.insert(QStringLiteral("RecordVersion"), SaleDocumentTestData::fVersion(90));
        QString refusal;
        try {
            SaleDocumentsData::fSave(saved, {{line}});
        } catch (const SaleDocumentRefused &refused) {
            refusal = refused.text;
        }
        QCOMPARE(refusal, QStringLiteral("سند در وضعیت \"تایید\" می باشد و قابل ویرایش نیست."));
        const QString quantity =
            QStringLiteral("SELECT trim_scale(Qty) FROM Sal.Tbl_DetailDocument WHERE DRecNo = 901");
        for (const QString &write :
             {QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Qty = 3, PriQty = 3 WHERE DRecNo = 901"),
              QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE DRecNo = 901"),
              QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE RecNo = 90"),
              QStringLiteral(
                  "UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 101, SumTot = 1 WHERE RecNo = 90"),
              QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 901")}) {
            QVERIFY2(!fUserMessage(write).isEmpty(), qPrintable(write));
            QVERIFY(fUserMessage(
                        QStringLiteral("SELECT set_config('tarvanel.rules_off', 'Sal.CancelConfirm', false),"
                                       " set_config('tarvanel.company', '1', false)"))
                        .isEmpty());
            QVERIFY2(!fUserMessage(write).isEmpty(), qPrintable(write));
        }
        pRestoreInstallation();
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Qty = 3, PriQty = 3 WHERE DRecNo = 901")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE RecNo = 90")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 101 WHERE RecNo = 90")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SumTot = 1 WHERE RecNo = 90")));
        QCOMPARE(fValue(quantity), QStringLiteral("2"));
        QCOMPARE(fStatuses(90), QStringLiteral("2 3|2,2"));
    }

    // What was built on a document holds its status: a basis still temporary refuses the confirmation;
    // later sale rows, warehouse rows, weighings, a voucher, a settlement or a treasury row refuse the
    // return from confirmation (and the first two the void); a document taken whole refuses the closing.
    void builtOn_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("refusal");
        const QString laterInvoice =
            fDocumentSql(91, 1) +
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET RecNoAdvert = 901, IndexAdvert = "
                           "3001 WHERE DRecNo = 911;");
        const QString builtOn = QStringLiteral("امکان برگشت از تاييد وجود ندارد زيرا:\n\nفاکتور به شماره 91 "
                                               "در مورخه 1403/02/01 بر مبناي اين سند صادر "
                                               "گرديده است.");
        QTest::newRow("basis temporary")
            << fDocumentSql(80, 1, QStringLiteral("2"), 22) +
                   QStringLiteral(
                       "UPDATE Sal.Tbl_DetailDocument SET RecNoAdvert = 801, IndexAdvert = 3003 WHERE "
                       "DRecNo = 901;")
            << 1 << int(SaleStatusStep::Confirm)
            << QStringLiteral(
                   "سند مبناي کالاي \"1001 پیچ\n(پیش فاکتور به شماره 80 در مورخه 1403/02/01)\n\" تاييد "
                   "نشده است.");
        QTest::newRow("later invoice: return")
            << laterInvoice << 2 << int(SaleStatusStep::CancelConfirm) << builtOn;
        QTest::newRow("later invoice: void")
            << laterInvoice << 2 << int(SaleStatusStep::Void)
            << QStringLiteral(
                   "امکان ابطال سند وجود ندارد زيرا:\n\nفاکتور به شماره 91 در مورخه 1403/02/01 بر مبناي "
                   "اين سند صادر گرديده است.");
        QTest::newRow("warehouse document: return")
            << fDeliverySql(90, 1).replace(QStringLiteral(", 500, %1);").arg(90),
                                           QStringLiteral(", 500, NULL);"))
            << 2 << int(SaleStatusStep::CancelConfirm)
            << QStringLiteral(
                   "امکان برگشت از تاييد وجود ندارد زيرا:\n\nحواله فروش با شماره 90 در مورخه 1403/02/02 "
                   "بر مبناي اين سند صادر گرديده است.");
        QTest::newRow("delivery past temporary")
            << fDeliverySql(90, 2) << 2 << int(SaleStatusStep::CancelConfirm)
            << QStringLiteral("حواله تحويل فروش اين فاکتور در وضعيت موقت نيست");
        QTest::newRow("weighing") << QStringLiteral(
                                         "INSERT INTO Clr.Tbl_HeadWeight (Company, RecNo, FiscalYear, "
                                         "DocumentNo, DocumentDate, IndexBase, "
                                         "IndexStatus) VALUES (1, 1, '1403/01/01', 1, '1403/02/03', 2, 2);"
                                         "INSERT INTO Clr.Tbl_DetailWeight (DRecNo, RefRecNo, Company, Row, "
                                         "RecNoAdvert, IndexAdvert,"
                                         " RNObject) VALUES (1, 1, 1, 1, 901, 3001, 1);")
                                  << 2 << int(SaleStatusStep::CancelConfirm)
                                  << QStringLiteral("سند شماره \"F 90\" در توزين استفاده شده است.");
        QTest::newRow("settlement") << QStringLiteral("INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, "
                                                      "RefCustomer, RefSalDoc) VALUES (1, 100, 90);")
                                    << 2 << int(SaleStatusStep::Close)
                                    << QStringLiteral(
                                           "از رکورد انتخابی در \"فرم وصول وتسويه \" استفاده شده است.");
        QTest::newRow("treasury row")
            << QStringLiteral(
                   "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                   "DocumentNo, AdvertNo, DayNo, DocumentDate, IndexState) VALUES (1, 1, '1403/01/01', 1, 1, "
                   "1,"
                   " 1, '1403/02/03', 1);"
                   "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, AdvertIndex, AdvertRecNo)"
                   " VALUES (1, 1, 1, 3998, 90);")
            << 2 << int(SaleStatusStep::CancelConfirm)
            << QStringLiteral("از رکورد انتخابی در \"اسناد خزانه\" استفاده شده است.");
        QTest::newRow("taken whole: close")
            << fDocumentSql(91, 1) +
                   QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET RecNoAdvert = 902, IndexAdvert = "
                                  "3001 WHERE DRecNo = 912;")
            << 2 << int(SaleStatusStep::Close)
            << QStringLiteral(
                   "امکان اختتام اين سند وجود ندارد زيرا:\n\nکليه اقلام موجود در اين سند در فاکتور به شماره "
                   "91 در مورخه 1403/02/01استفاده شده است");
    }

    void builtOn()
    {
        QFETCH(QString, prepare);
        QFETCH(int, status);
        QFETCH(int, step);
        QFETCH(QString, refusal);
        QVERIFY(fRunAsSteps(fDocumentSql(90, status) + prepare));
        const QString before = fStatuses(90);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(90, SaleStatusStep(step)), refusal);
        QCOMPARE(fStatuses(90), before);
    }

    // A return from confirmation takes back the invoice's temporary deliveries (their rows, the headers left
    // empty) and marks it undelivered; a row's return takes back only that row's.
    void returnTakesBackTemporaryDeliveries()
    {
        QVERIFY(fRunAsSteps(
            fDocumentSql(90, 2) + fDeliverySql(90, 1) +
            QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear,"
                           " DocumentDate, DayNo, IndexDocument, IndexState, RNCellar, RefSale) VALUES"
                           " (1, 7100, 91, '1403/01/01', '1403/02/02', 1, 1124, 1, 500, 90);"
                           "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                           "RNObject, DRNCellar, PriValue, RecNoAdvert, IndexAdvert, DIndexState, "
                           "DIndexDocument) VALUES (1, 7101, 7100, 1, 2, 500, 1, 902, 3001, 1, 1124);"
                           "UPDATE Sal.Tbl_HeadDocument SET IndexSell = 3, IndexDeliveryStatus = 2 "
                           "WHERE RecNo = 90;")));
        QCOMPARE(fReserved(1), QStringLiteral("1"));
        QCOMPARE(fReserved(2), QStringLiteral("0"));
        const QString deliveries = QStringLiteral("SELECT concat((SELECT string_agg(RecNo::text, ',' ORDER "
                                                  "BY RecNo) FROM Tbl_Clr_HeadDocument WHERE "
                                                  "Company = 1), '|', (SELECT concat(IndexSell, "
                                                  "IndexDeliveryStatus) FROM Sal.Tbl_HeadDocument WHERE "
                                                  "RecNo = 90))");
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(90, SaleStatusStep::CancelConfirm, 902), QStringLiteral("done"));
        QCOMPARE(fValue(deliveries), QStringLiteral("7090|32"));
        QCOMPARE(fStep(90, SaleStatusStep::CancelConfirm), QStringLiteral("done"));
        QCOMPARE(fValue(deliveries), QStringLiteral("|11"));
        QCOMPARE(fStatuses(90), QStringLiteral("1 |1,1"));
        QCOMPARE(fReservedMismatch(), QString());
        QCOMPARE(fReserved(1), QStringLiteral("0"));
    }

    // Confirmation reserves the invoice's goods; a delivery takes from the reservation, the return and the
    // void give it back; the kept figure equals the recomputed one after each. A reservation past the stock
    // on hand is refused, but in a warehouse that allows negative stock.
    void reservations()
    {
        QVERIFY(fRunAsSteps(fDocumentSql(90, 1) + fDocumentSql(91, 1, QStringLiteral("4"))));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(90, SaleStatusStep::Confirm), QStringLiteral("done"));
        QCOMPARE(fReserved(1), QStringLiteral("2"));
        QCOMPARE(fReserved(2), QStringLiteral("1"));
        QCOMPARE(fStep(91, SaleStatusStep::Confirm),
                 QStringLiteral(
                     "موجودی کالای \"پیچ\" در انبار \"انبار الف\" برای رزرو کافی نیست.\nموجودی 5، رزرو شده "
                     "با این سند 6"));
        QCOMPARE(fStatuses(91), QStringLiteral("1 |1,1"));
        QCOMPARE(fReservedMismatch(), QString());
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(fDeliverySql(90, 1)));
        QCOMPARE(fReserved(1), QStringLiteral("1"));
        QCOMPARE(fReservedMismatch(), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET AllowNegative = 1 WHERE RecNo = 500")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET AllowNegative = 0 WHERE RecNo = 500"));
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(91, SaleStatusStep::Confirm), QStringLiteral("done"));
        QCOMPARE(fReserved(1), QStringLiteral("5"));
        QCOMPARE(fStep(90, SaleStatusStep::CancelConfirm), QStringLiteral("done"));
        QCOMPARE(fStep(91, SaleStatusStep::Void), QStringLiteral("done"));
        QCOMPARE(fReserved(1), QStringLiteral("0"));
        QCOMPARE(fReservedMismatch(), QString());
    }

    // The row triggers keep the plans of a session's first statement: a clerk who confirms an invoice of two
    // rows and then one of a thousand gets the second's reservation right, and its return from
    // confirmation gives it all back.
    void smallConfirmationFirstThenLargeOne()
    {
        QVERIFY(
            fRunAsSteps(fDocumentSql(90, 1) + fDocumentSql(91, 1) +
                        QStringLiteral("INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                       "KindOfService, RNObject, RNScruple, RNCellar, Qty, PriQty, Rate, "
                                       "DIndexStatus) SELECT 1, 10000 + g, 90, 2 + g, 1, 2, 101, 500, 1, 1, "
                                       "200, 1 FROM generate_series(1, 1000) g;")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET AllowNegative = 1 WHERE RecNo = 500")));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET AllowNegative = 0 WHERE RecNo = 500"));
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fStep(91, SaleStatusStep::Confirm), QStringLiteral("done"));
        QCOMPARE(fStep(90, SaleStatusStep::Confirm), QStringLiteral("done"));
        QCOMPARE(fReserved(1), QStringLiteral("4"));
        QCOMPARE(fReserved(2), QStringLiteral("1002"));
        QCOMPARE(fReservedMismatch(), QString());
        QCOMPARE(fStep(90, SaleStatusStep::CancelConfirm), QStringLiteral("done"));
        QCOMPARE(fReserved(2), QStringLiteral("1"));
        QCOMPARE(fReservedMismatch(), QString());
    }

    // Rows written straight in, in one statement for two confirmed documents, one of whose headers
    // reserves: only that document's rows hold stock, and a row whose key held some before gives it back
    // under a header that does not reserve.
    void newRowsReserveByTheirHeader_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("reserved");
        QTest::newRow("two documents") << QString() << QStringLiteral("2");
        QTest::newRow("a key held before")
            << QStringLiteral("INSERT INTO Sal.Tbl_ReservedStockRow (Company, DRecNo, RNCellar, RNObject, Qty)"
                              " VALUES (1, 921, 500, 1, 3);"
                              "INSERT INTO Sal.Tbl_ReservedStock AS s (Company, RNCellar, RNObject, Qty)"
                              " VALUES (1, 500, 1, 3) ON CONFLICT (Company, RNObject, RNCellar)"
                              " DO UPDATE SET Qty = s.Qty + 3;")
            << QStringLiteral("2");
    }

    void newRowsReserveByTheirHeader()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, reserved);
        QVERIFY(fRunAsSteps(
            prepare +
            QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar,"
                " RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID, "
                "Reserve, SumTot, IndexSell, IndexDeliveryStatus) SELECT 1, r, '1403/01/01', r, 'F ' || r, "
                "3001, '1403/02/01', 20, 1, 100, 2, 500, 1, 1, 1, 1, 2, 3, r - 92, 1000, 1, 1"
                " FROM unnest(ARRAY[92, 93]) r;"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES"
                " (1, 921, 92, 1, 1, 1, 101, 500, 1, 1, 400, 2), (1, 931, 93, 1, 1, 1, 101, 500, 2, 2, 400, 2);")));
        QCOMPARE(fReserved(1), reserved);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY DRecNo) FROM "
                                       "Sal.Tbl_ReservedStockRow WHERE Company = 1")),
                 QStringLiteral("931"));
        QCOMPARE(fReservedMismatch(), QString());
    }

    // A form without a confirmation step confirms its documents as they are saved: the save reserves their
    // goods under the same limit.
    void saveReservesWithinStock()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Conf = 0 WHERE Company = 1 AND RefForm = 20")));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(
                QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Conf = 1 WHERE Company = 1 AND RefForm = 20"));
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QVariantMap header = SaleDocumentTestData::fHeader({{QStringLiteral("Reserve"), 1}});
        const auto line = [](const QString &qty) {
            return SaleDocumentTestData::fWith(SaleDocumentTestData::fLine(1, 1, qty, QStringLiteral("400")),
                                               {{QStringLiteral("RNCellar"), 500}});
        };
        QString refusal;
        try {
            SaleDocumentsData::fSave(header, {{line(QStringLiteral("6"))}});
        } catch (const SqlError &error) {
            refusal = error.text;
        }
        QVERIFY2(refusal.contains(QStringLiteral("برای رزرو کافی نیست")), qPrintable(refusal));
        QCOMPARE(fReserved(1), QStringLiteral("0"));
        SaleSavedDocument saved;
        try {
            saved = SaleDocumentsData::fSave(header, {{line(QStringLiteral("5"))}});
        } catch (const SqlError &error) {
            QFAIL(qPrintable(error.text));
        }
        QCOMPARE(saved.IndexStatus, 2);
        QCOMPARE(fReserved(1), QStringLiteral("5"));
        QCOMPARE(fReservedMismatch(), QString());
    }

    // Two clerks confirm invoices of two customers for the last units at once: the second waits for the
    // first's lock on the reserved figure and is then refused; the reserved stock is the recomputed one.
    void twoClerksTakeTheLastUnits()
    {
        QVERIFY(fRunAsSteps(
            fDocumentSql(90, 1, QStringLiteral("3")) + fDocumentSql(91, 1, QStringLiteral("3")) +
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 101 WHERE RecNo = 91;")));
        const QString first = QStringLiteral("SELECT Sal.SP_SetDocumentStatus(90, 1, NULL, 1, 1)");
        const QString second = QStringLiteral("SELECT Sal.SP_SetDocumentStatus(91, 1, NULL, 1, 1)");
        const QString outcome = fSecondOfTwoSessions(first, second, Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral("برای رزرو کافی نیست")), qPrintable(outcome));
        QCOMPARE(fStatuses(90), QStringLiteral("2 3|2,2"));
        QCOMPARE(fStatuses(91), QStringLiteral("1 |1,1"));
        QCOMPARE(fReserved(1), QStringLiteral("3"));
        QCOMPARE(fReservedMismatch(), QString());
    }

    // Confirmation weighs the customer's credit on the server: a ceiling that refuses refuses the step.
    void creditRefusesConfirmation()
    {
        QVERIFY(fRunAsSteps(
            fDocumentSql(90, 1) +
            QStringLiteral("INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta,"
                           " IndexKind, Date, Amount, Rate, Debtor, Creditor) VALUES (1, 1, 100, 1, 0,"
                           " '1403/01/01', 500, 1, 0, 0);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(SaleDocumentStatus::fCreditOutcome(90), 1);
        QCOMPARE(fStep(90, SaleStatusStep::Confirm),
                 QStringLiteral("ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است"));
        QCOMPARE(fStatuses(90), QStringLiteral("1 |1,1"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleDocumentStatus)
#include "tst_saledocumentstatus.moc"
