#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyImports.h"
#include "invoices/Unit_Buy_BuyDailyLifecycleData.h"
#include "invoices/Unit_Buy_InvoiceAllocationData.h"
#include "posting/Unit_Clr_PostingData.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Buyer = 3;     // every right of the invoice, its confirmation and its voucher
constexpr int Clerk = 4;     // the invoice and its pricing, but no take-back, delete or voucher
constexpr int Stranger = 6;  // every right, in company 2
constexpr int Second = 8;    // a second user with every right
constexpr int Purchaser = 9; // the invoice's twins under the purchasing module, and the receipts' view
constexpr int Typist = 10;   // those twins but the confirmation's

QVariantMap fHeader()
{
    return {{QStringLiteral("RecNo"), 0},
            {QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNCellar"), 500},
            {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), 1}};
}

QVariantMap fLine(int item, const QString &value)
{
    return {{QStringLiteral("RNObject"), item},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), value},
            {QStringLiteral("DRecNo"), 0}};
}

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fOutcome(const std::function<void()> &call)
{
    try {
        call();
    } catch (const SqlError &e) {
        return e.text.section(u'\n', 0, 0).remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    }
    return {};
}

int fRowKey(int recNo, int row)
{
    return fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = ?"),
                  {recNo, row})
        .toInt();
}

int fState(int recNo)
{
    return fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo})
        .toInt();
}

// What the steps may change, invoice side and ledger side, in one text.
QString fSnapshot()
{
    return fValue(QStringLiteral(
        "SELECT concat_ws('|', (SELECT string_agg(RecNo || ':' || IndexState || ':' || coalesce(SeconderID, "
        "0), "
        "',' ORDER BY RecNo) FROM Tbl_Clr_HeadDocument), (SELECT string_agg(DRecNo || ':' || DIndexState || "
        "':' || coalesce(RNAccounting, 0), ',' ORDER BY DRecNo) FROM Tbl_Clr_DetailDocument), (SELECT "
        "string_agg(RecNo || ':' || trim_scale(Tot) || ':' || coalesce(AdvertNo, 0), ',' ORDER BY RecNo) "
        "FROM "
        "Tbl_Clr_CardexObject), (SELECT count(*) FROM Tbl_Clr_DetailPrice), (SELECT count(*) FROM "
        "Tbl_Acc_HeadDocumentAccounting) || '/' || (SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting) "
        "|| '/' || (SELECT count(*) FROM Acc.Tbl_PostedDocuments))"));
}

// An account's net side in the voucher, "code debit/credit" by code.
const QString VoucherSums = QStringLiteral(
    "SELECT string_agg(concat(m.CodeMoein, ' ', trim_scale(s.D - least(s.D, s.C)), '/', "
    "trim_scale(s.C - least(s.D, s.C))), ' ' ORDER BY m.CodeMoein) FROM (SELECT l.RNMoein, sum(l.Debtor) AS "
    "D, "
    "sum(l.Creditor) AS C FROM Tbl_Acc_DetailDocumentAccounting l JOIN Tbl_Acc_HeadDocumentAccounting h ON "
    "h.Company = l.Company AND h.RecNo = l.RefRecNo WHERE h.AdvertNo = ? GROUP BY l.RNMoein) s "
    "JOIN Tbl_Acc_DefineMoein m ON m.Company = 1 AND m.RecNo = s.RNMoein");

// The same sums worked out from the invoice's actual price rows alone: the cost without freight and other
// costs on stock (items of group 900) or the interim order account (group 901), tax and duty, prepayment,
// deductions, and the supplier owed the rest.
const QString IndependentSums = QStringLiteral(
    "WITH p AS (SELECT p.*, g.RNGroup FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d "
    "ON d.Company = p.Company AND d.DRecNo = p.RefRecNo JOIN Tbl_Clr_GroupObject g ON g.Company = d.Company "
    "AND g.RNObject = d.RNObject WHERE p.IndexKind = 2 AND d.RefRecNo = ?), "
    "k AS (SELECT coalesce(sum(SumDeductions), 0) AS Ded FROM Tbl_Buy_SelectDeductionsTreaty), "
    "c AS (SELECT p.*, p.Tot - coalesce(p.CostCarry, 0) - coalesce(p.CostCarryGeneric, 0) - "
    "coalesce(p.Other, 0) "
    "AS Cost FROM p) "
    "SELECT concat_ws(' ', "
    "'1101 ' || trim_scale(sum(Cost) FILTER (WHERE RNGroup = 900)) || '/0', "
    "CASE WHEN sum(Prepayment) <> 0 THEN '1401 0/' || trim_scale(sum(Prepayment)) END, "
    "'3101 0/' || trim_scale(sum(Cost - Prepayment + RialTax + RialToll) - (SELECT Ded FROM k)), "
    "CASE WHEN sum(RialTax) <> 0 THEN '3301 ' || trim_scale(sum(RialTax)) || '/0' END, "
    "CASE WHEN sum(RialToll) <> 0 THEN '3302 ' || trim_scale(sum(RialToll)) || '/0' END, "
    "'3401 ' || trim_scale(sum(Cost) FILTER (WHERE RNGroup = 901)) || '/0', "
    "CASE WHEN (SELECT Ded FROM k) > 0 THEN '3501 0/' || trim_scale((SELECT Ded FROM k)) END) FROM c");
// A priced invoice 1 as the installation writes it (state 3): rows 10+i, each with its actual price row
// 100+i and its stock-card row 100+i; a row is "item:kind:tot" plus price columns ("RialTax=90").
QString fInvoice(const QStringList &rows)
{
    QString sql = QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                                 "DocumentDate, DayNo, IndexDocument, RNCellar, RNFormal, IndexState) VALUES "
                                 "(1, 1, 1, '1403/01/01', '1403/02/10', 1, 1169, 500, 7, 3);");
    for (int i = 1; i <= rows.size(); ++i) {
        const QStringList parts = rows.at(i - 1).split(u' ');
        const QStringList head = parts.first().split(u':');
        const bool service = head.at(1) == QLatin1String("2");
        QStringList columns, values;
        for (const QString &part : parts.mid(1)) {
            columns << part.section(u'=', 0, 0);
            values << part.section(u'=', 1);
        }
        const QString more =
            columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "));
        const QString moreValues =
            values.isEmpty() ? QString() : QStringLiteral(", ") + values.join(QStringLiteral(", "));
        sql += QStringLiteral(
                   "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNService, "
                   "KindOfService, PriValue, Value, DIndexDocument, DRNCellar, DIndexState, AccRNMoein) "
                   "VALUES (1, %1, 1, %2, %3, %4, %5, 1, 1, 1169, 500, 3, 30);"
                   "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, SumTot, "
                   "TotFactor%6) "
                   "VALUES (%7, 1, %1, 2, %8, %8, %8%9);"
                   "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RefPrice, RNCellar, "
                   "RNObject, IndexKind, Tot, Value, PriValue, IsPrice, IndexDocument, Date, DocumentDate) "
                   "VALUES (1, %7, %1, %7, 500, %3, 2, %8, 1, 1, 1, 1169, '1403/02/10', '1403/02/10');")
                   .arg(10 + i)
                   .arg(i)
                   .arg(service ? QStringLiteral("NULL") : head.at(0))
                   .arg(service ? head.at(0) : QStringLiteral("NULL"))
                   .arg(head.at(1))
                   .arg(more)
                   .arg(100 + i)
                   .arg(head.at(2))
                   .arg(moreValues);
    }
    return sql;
}

// The user's review lines as "code debit/credit", in a fixed order ("*" marks a line in error).
QString fLines()
{
    return fValue(QStringLiteral("SELECT string_agg(concat(CodeMoein, ' ', trim_scale(Debtor), '/', "
                                 "trim_scale(Creditor), Error), ' ' ORDER BY CodeMoein, Debtor, Creditor) "
                                 "FROM Tbl_Clr_TempAccounting WHERE UserID = ?"),
                  {Buyer});
}
} // namespace

// A purchase invoice's confirmation taken back, its deletion, and its voucher issued through the warehouse's
// posting run and taken back: what each step may do is held by the server for every writer.
class tst_BuyInvoiceLifecycle : public QObject
{
    Q_OBJECT

    // A stored invoice of three rows (items 1 and 5 of a group posted on stock, 3 of a group with an interim
    // order account), confirmed and each row priced as typed: state 3. Returns its RecNo.
    int fPriced(const QStringList &typed = {})
    {
        pAs(Buyer);
        const int recNo =
            BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{fLine(1, QStringLiteral("2")),
                                                                       fLine(3, QStringLiteral("1")),
                                                                       fLine(5, QStringLiteral("4"))})
                .RecNo;
        BuyDailyDocumentsData::fConfirm(recNo, 1);
        const QStringList prices =
            typed.isEmpty()
                ? QStringList{R"("totfactor": 1000, "ratefactor": 500, "tax": 9, "toll": 1)",
                              R"("totfactor": 700, "ratefactor": 700, "costcarry": 70, "other": 30)",
                              R"("totfactor": 2000, "ratefactor": 500, "rialdiscount": 100, )"
                              R"("tax": 9, "prepayment": 400)"}
                : typed;
        for (int i = 0; i < prices.size(); ++i) {
            const int row = fRowKey(recNo, i + 1);
            const QString loaded = fValue(
                QStringLiteral("SELECT format('\"recno\": %s, \"stamp\": %s', coalesce(max(p.RecNo), 0), "
                               "coalesce(to_jsonb(dbo.Fun_Buy_InvoicePriceStamp(1, ?))::text, '\"\"')) "
                               "FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = ? AND p.IndexKind = 2"),
                {row, row});
            const QString message =
                fUserMessage(QStringLiteral("SELECT SumTot FROM dbo.SP_Buy_SaveInvoicePrice(?, ?, ?::jsonb)"),
                             {row, fState(recNo), QStringLiteral("{%1, %2}").arg(loaded, prices.at(i))});
            if (!message.isEmpty()) qWarning() << message;
        }
        // The rows' counter account, as the account assignment gives it.
        pRestoreInstallation();
        fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 30 WHERE RefRecNo = ?"),
                    {recNo});
        pAs(Buyer);
        return recNo;
    }

    int fPost(int recNo)
    {
        fBuildPosting({recNo}, {}, {});
        return fSendPosting(QStringLiteral("1403/02/20"), QStringLiteral("خرید"), 0, true, true);
    }

    // A purchase receipt built on the invoice's first row, at a state.
    void pReceipt(int recNo, int state)
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo, IndexDocument, RNCellar, IndexState) VALUES (1, 990000, 990000, '1403/01/01', "
                "'1403/02/05', 1, 1002, 500, %1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
                "Value, DIndexDocument, DRNCellar, DIndexState, RecNoAdvert, IndexAdvert) VALUES (1, 990001, "
                "990000, 1, 1, 1, 1, 1002, 500, %1, %2, 1169)")
                .arg(state)
                .arg(fRowKey(recNo, 1))));
    }

    // An invoice saved in the window with its rows' typed prices, temporary: items 1 (2 at 500) and 5 (4 for
    // 2000), both of a group posted on stock.
    void pTypedSaved()
    {
        QVariantMap first = fLine(1, QStringLiteral("2")), second = fLine(5, QStringLiteral("4"));
        first.insert(QStringLiteral("RateActual"), QStringLiteral("500"));
        second.insert(QStringLiteral("TotRepair"), QStringLiteral("2000"));
        BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{first, second});
    }

    int fLastInvoice()
    {
        return fValue(
                   QStringLiteral("SELECT max(RecNo) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1169"))
            .toInt();
    }

    // The deductions of a contract chosen for an invoice, each row's share in its price row.
    void pDeducted(int recNo)
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
                " VALUES (1, 50, '50', 'طرح', 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, "
                "IsGeneral) VALUES "
                "(80, 1, 'T-80', 50, 7, 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, IndexKind) VALUES "
                "(1, 1, 80, "
                "1, 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, "
                "Rate, RNMoein)"
                " VALUES (30, 1, 1, 1, 'بیمه', 5, 80) ON CONFLICT DO NOTHING;"
                "ALTER TABLE Tbl_Clr_DetailPrice DISABLE TRIGGER USER;"
                "UPDATE Tbl_Clr_DetailPrice p SET StatutoryDeductions = round(p.Tot * 0.05) FROM "
                "Tbl_Clr_DetailDocument d "
                "WHERE d.DRecNo = p.RefRecNo AND d.RefRecNo = %1;"
                "ALTER TABLE Tbl_Clr_DetailPrice ENABLE TRIGGER USER;"
                "INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, "
                "Rate, "
                "IndexCost, SumDeductions) SELECT 1, %1, 1169, 30, 5, 2, sum(p.StatutoryDeductions) FROM "
                "Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE "
                "d.RefRecNo = %1")
                .arg(recNo)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal, StylePrice) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 1), "
            "(3, 1, '1003', 'میز', 101, NULL, 0, 0, 1), (5, 1, '1005', 'مهره', 101, NULL, 0, 0, 1), "
            "(7, 1, '1007', 'بی گروه', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 10, '1101', 'موجودی', '', 1), (1, 20, '6102', 'خرید برآوردی', '', 1),"
            " (1, 30, '3101', 'بستانکاران', '', 1), (1, 40, '1401', 'پیش پرداخت', '', 1),"
            " (1, 50, '3301', 'مالیات', '', 1), (1, 60, '3302', 'عوارض', '', 1),"
            " (1, 70, '3401', 'واسط سفارش', '', 1), (1, 80, '3501', 'کسور قرارداد', '', 1),"
            " (1, 15, '6101', 'خرید خدمات', '', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نصب', 101, 1), (1, 2, 'S2', 'حمل', 101, 1);"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNService, RNMoein1, "
            "RNMoein2, "
            "RNMoein3, RNMoein4) VALUES (3, 1, 2, 1, 15, 20, 40, NULL), (4, 1, 2, 2, 15, 20, 40, 70);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
            " (900, 1, 0, '101', 'قطعات'), (901, 1, 0, '102', 'اثاثیه');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 900), (1, 3, 901), "
            "(1, 5, 900);"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein1, "
            "RNMoein2, "
            "RNMoein3, RNMoein4) VALUES (1, 1, 1, 900, 10, 20, 40, NULL), (2, 1, 1, 901, 10, 20, 40, 70);"
            "INSERT INTO Tbl_Clr_DefineFixMoein (Company, RecNo, NameFix, RNMoein) VALUES (1, 5, 'مالیات', "
            "50),"
            " (1, 6, 'عوارض', 60);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE IndexKind = 1169")));
        const QList<int> all{2146, 2147, 2148, 2149, 2150, 2151, 1268, 1269, 1280, 1282, 1283, 1388};
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, all);
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2146, 2147, 2148, 2150, 1268, 1280});
        pAddUser(Stranger, QStringLiteral("کارپرداز دیگر"), Password, all, 2);
        pAddUser(Second, QStringLiteral("حسابدار خرید"), Password, all);
        pAddUser(Purchaser, QStringLiteral("کارمند خرید"), Password, {2163, 2164, 2165, 2167, 2169, 1059});
        pAddUser(Typist, QStringLiteral("ثبت کننده خرید"), Password, {2163, 2164, 2165, 2167, 1059});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
            " SELECT row_number() OVER (), 1, 500, u, 1, 1, 1, 1, 1, 1 FROM unnest(ARRAY[3, 4, 8, 9, 10]) u;"
            "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, "
            "AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 1), (1, 8, 3, 2500, 1, 1, 1)")));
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
        Session.UserCode = 0;
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
            "Acc.Tbl_PostedDocuments;"
            "DELETE FROM Clr.Tbl_TempAccountingCardex; DELETE FROM Clr.Tbl_TempListRecNo;"
            "DELETE FROM Clr.Tbl_TempAccountingRaw; DELETE FROM Tbl_Clr_TempAccounting;"
            // (a posted invoice's deductions go once its card is gone, its prices after them)
            "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject;"
            "DELETE FROM Tbl_Clr_CostCarry; DELETE FROM Tbl_Clr_CostDiscount;"
            "DELETE FROM Tbl_Buy_SelectDeductionsTreaty; DELETE FROM Tbl_Clr_DetailPrice;"
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
            "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Main_DocumentNumber;"
            "DELETE FROM Tbl_Main_FiscalYearNumber;"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400)")));
    }

    // The acceptance path: an invoice of three priced rows posted through the warehouse's run; the voucher
    // (code 112 of the warehouse's mark, species 119) equals what the price rows give worked out apart, to
    // the rial; the invoice and its rows are posted; posting again adds nothing; the take-back returns
    // everything as it was; with the prices removed and the confirmation taken back it is deleted.
    void postTakeBackDelete()
    {
        const int recNo = fPriced();
        QCOMPARE(fState(recNo), 3);
        const QString priced = fSnapshot();
        const int advert = fPost(recNo);
        QVERIFY(advert > 0);
        pRestoreInstallation();
        QCOMPARE(fValue(VoucherSums, {advert}), fValue(IndependentSums, {recNo}));
        QCOMPARE(
            fValue(QStringLiteral("SELECT CodeDocumentSpecies || '/' || BuildID || '/' || trim_scale(Tot) "
                                  "FROM Tbl_Acc_HeadDocumentAccounting WHERE AdvertNo = ?"),
                   {advert}),
            QStringLiteral("119/5/") +
                fValue(
                    QStringLiteral("SELECT trim_scale(sum(Debtor)) FROM Tbl_Acc_DetailDocumentAccounting")));
        QCOMPARE(fValue(QStringLiteral("SELECT h.IndexState || ':' || string_agg(d.DIndexState || '/' || "
                                       "d.RNAccounting, ',' ORDER BY d.Row) FROM Tbl_Clr_HeadDocument h JOIN "
                                       "Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo WHERE h.RecNo = ? "
                                       "GROUP BY h.IndexState"),
                        {recNo}),
                 QStringLiteral("5:5/%1,5/%1,5/%1").arg(advert));
        const QString posted = fSnapshot();
        pAs(Buyer);
        QVERIFY(!fOutcome([&] { fPost(recNo); }).isEmpty());
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), posted);

        pAs(Buyer);
        QString message;
        QCOMPARE(fTakeBackPosting(advert, &message), 7);
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), priced);

        // Priced rows stay priced: the deletion waits for their prices to go and the confirmation.
        pAs(Buyer);
        QCOMPARE(fOutcome([&] { BuyInvoiceLifecycleData::pDelete(recNo, 3); }),
                 QStringLiteral("بعضی از اقلام وضعیت قیمت گذاری دارند."));
        for (int row = 1; row <= 3; ++row) {
            const int drecno = fRowKey(recNo, row);
            pRestoreInstallation();
            const QString price = fValue(
                QStringLiteral("SELECT RecNo FROM Tbl_Clr_DetailPrice WHERE RefRecNo = ? AND IndexKind = 2"),
                {drecno});
            const QString stamp =
                fValue(QStringLiteral("SELECT dbo.Fun_Buy_InvoicePriceStamp(1, ?)"), {drecno});
            const int state = fState(recNo);
            pAs(Buyer);
            QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_DeleteInvoicePrice(?, ?, ?, ?)"),
                                  {drecno, state, price, stamp}),
                     QString());
        }
        QCOMPARE(fState(recNo), 2);
        QCOMPARE(BuyInvoiceLifecycleData::fCancel(recNo, 2), 1);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DIndexState::text, ',') || '/' || (SELECT SeconderID "
                                  "FROM Tbl_Clr_HeadDocument WHERE RecNo = ?) FROM Tbl_Clr_DetailDocument "
                                  "WHERE RefRecNo = ?"),
                   {recNo, recNo}),
            QStringLiteral("1,1,1/0"));
        BuyInvoiceLifecycleData::pDelete(recNo, 1);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT count(*) FROM Tbl_Clr_HeadDocument) + (SELECT count(*) "
                     "FROM Tbl_Clr_DetailDocument) + (SELECT count(*) FROM Tbl_Clr_DetailPrice)")),
                 QStringLiteral("0"));
    }

    // The lines each kind of invoice row makes, as the user reviews them before the issue; each case
    // balances (a line in error aside).
    void lines_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("lines");
        QTest::newRow("goods on stock with tax and duty") << QStringList{"1:1:1000 RialTax=90 RialToll=10"}
                                                          << "1101 1000/0 3101 0/1100 3301 90/0 3302 10/0";
        QTest::newRow("goods of a group with an interim account, freight and other costs")
            << QStringList{"3:1:800 CostCarry=70 Other=30"} << "3101 0/700 3401 700/0";
        // Freight and a discount: the stock takes the card's whole cost, the freight is owed apart.
        QTest::newRow("goods on stock with freight and a discount")
            << QStringList{"1:1:1070 CostCarry=100 RialDiscount=30"} << "1101 1070/0 3101 0/100 3101 0/970";
        QTest::newRow("goods with prepayment") << QStringList{"5:1:1900 RialTax=171 Prepayment=400"}
                                               << "1101 1900/0 1401 0/400 3101 0/1671 3301 171/0";
        QTest::newRow("service with tax")
            << QStringList{"1:2:500 RialTax=45"} << "3101 0/545 3301 45/0 6101 500/0";
        QTest::newRow("service with freight")
            << QStringList{"1:2:550 CostCarry=50"} << "3101 0/50 3101 0/500 6101 550/0";
        QTest::newRow("service with an interim account")
            << QStringList{"2:2:600"} << "3101 0/600 3401 600/0 6101 0/600 6101 600/0";
        QTest::newRow("goods and service in one invoice")
            << QStringList{"1:1:1000", "1:2:500"} << "1101 1000/0 3101 0/500 3101 0/1000 6101 500/0";
        QTest::newRow("goods of no group") << QStringList{"7:1:400"} << "3101 0/400  400/0*";
        // A real price over an estimate already posted: the stock card holds the difference, the estimate is
        // cleared and the supplier credited with the whole real price.
        QTest::newRow("goods over a posted estimate")
            << QStringList{"1:1:100", "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                      "Tot, SumTot) VALUES "
                                      "(201, 1, 11, 1, 900, 900); INSERT INTO Tbl_Clr_CardexObject (Company, "
                                      "RecNo, RefDRecNo, "
                                      "RefPrice, RNCellar, RNObject, IndexKind, Tot, Value, PriValue, "
                                      "IsPrice, IndexDocument, "
                                      "Date, DocumentDate, AdvertNo) VALUES (1, 201, 11, 201, 500, 1, 1, "
                                      "900, 1, 1, 1, 1169, "
                                      "'1403/02/01', '1403/02/01', 999)"}
            << "1101 100/0 3101 0/1000 6102 900/0";
    }

    void lines()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, lines);
        // A row written as SQL is the fixture's own.
        QStringList invoiceRows, extra;
        for (const QString &row : rows)
            (row.startsWith(QLatin1String("INSERT")) ? extra : invoiceRows) << row;
        QVERIFY(fRunAsSteps(fInvoice(invoiceRows) + extra.join(u';')));
        pAs(Buyer);
        const PostingTotals totals = fBuildPosting({1}, {}, {});
        QCOMPARE(fLines(), lines);
        QCOMPARE(totals.Debtor.toString(), totals.Creditor.toString());
    }

    // An invoice on a confirmed receipt, priced as typed and confirmed, posts where the stock account takes
    // warehouse details and the supplier's persons: each line carries the detail its account takes (the
    // stock line the warehouse, the supplier line the supplier) and the voucher balances. An account taking
    // a kind the line has none of is refused naming the document, the row, the account and its kinds.
    void detailsAsAccountsTake()
    {
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '' WHERE RecNo IN (10, 30)"));
        });
        QVERIFY(fRunAsSteps(QStringLiteral(
            "UPDATE Tbl_Acc_DefineMoein SET Formal = '{9}' WHERE RecNo = 10;"
            "UPDATE Tbl_Acc_DefineMoein SET Formal = '{2}' WHERE RecNo = 30;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, RNFormal, IndexState) VALUES (1, 910, 1, '1403/01/01', '1403/01/20', "
            "1, "
            "1002, 500, 7, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, DIndexDocument, DRNCellar, DDocumentDate, DFiscalYear, DIndexState) VALUES "
            "(1, 9100, 910, 1, 1, 101, 2, 2, 1002, 500, '1403/01/20', '1403/01/01', 2)")));
        QVariantMap line = fLine(1, QStringLiteral("2"));
        line.insert(QStringLiteral("RecNoAdvert"), 9100);
        line.insert(QStringLiteral("IndexAdvert"), 1002);
        line.insert(QStringLiteral("AdvertNo"), 1);
        line.insert(QStringLiteral("RateActual"), QStringLiteral("500"));
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexBase"), 1002);
        pAs(Buyer);
        const int recNo = BuyDailyDocumentsData::fSave(header, QList<QVariantMap>{line}).RecNo;
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 3);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 30 WHERE RefRecNo = %1")
                .arg(recNo)));
        const int documentNo =
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo})
                .toInt();

        // The supplier's account taking companies only: the supplier (a person) cannot stand on it.
        fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '{3}' WHERE RecNo = 30"));
        pAs(Buyer);
        fBuildPosting({recNo}, {}, {});
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DesError, ' | ') FROM Tbl_Clr_TempAccounting "
                                       "WHERE UserID = ? AND Error = '*'"),
                        {Buyer}),
                 QStringLiteral("سند %1 ردیف 1 حساب 3101 بستانکاران (تفضیلی شرکتها): کد تفضیلی وارد نشده یا "
                                "نامعتبر است")
                     .arg(documentNo));
        QVERIFY(!fOutcome([&] {
                     fSendPosting(QStringLiteral("1403/02/20"), QStringLiteral("خرید"), 0, true, true);
                 }).isEmpty());

        pRestoreInstallation();
        fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '{2}' WHERE RecNo = 30"));
        pAs(Buyer);
        const int advert = fPost(recNo);
        QVERIFY(advert > 0);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(concat(m.CodeMoein, ' ', trim_scale(l.Debtor), '/', "
                       "trim_scale(l.Creditor), ' ', coalesce(l.RNCellar::text, '-'), ' ', "
                       "coalesce(l.RNPersona::text, '-')), ' ' ORDER BY m.CodeMoein) || ' ' || "
                       "trim_scale(sum(l.Debtor) - sum(l.Creditor)) FROM Tbl_Acc_DetailDocumentAccounting l "
                       "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = l.Company AND h.RecNo = "
                       "l.RefRecNo JOIN Tbl_Acc_DefineMoein m ON m.Company = l.Company AND m.RecNo = "
                       "l.RNMoein WHERE h.AdvertNo = ?"),
                   {advert}),
            QStringLiteral("1101 1000/0 500 - 3101 0/1000 - 7 0"));
    }

    // A deleted invoice takes its rows' attribute sets with it.
    void deleteTakesAttributes()
    {
        pAs(Buyer);
        const int recNo =
            BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{fLine(1, QStringLiteral("2"))}).RecNo;
        const int row = fRowKey(recNo, 1);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, "
                                    "RefDRecNo, RNGroup, RNObject)"
                                    " VALUES (990001, 1, 1, %1, 900, 1);"
                                    "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, "
                                    "SpecialID, SpecialValue)"
                                    " VALUES (1, 990001, 2, '40')")
                         .arg(row)));
        pAs(Buyer);
        BuyInvoiceLifecycleData::pDelete(recNo, 1);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT (SELECT count(*) FROM Clr.Tbl_DetailDocumentSpecial WHERE RefDRecNo = ?) "
                            "|| '/' || (SELECT count(*) FROM Clr.Tbl_DetailDocumentSpecialAndValue WHERE "
                            "refRecNo = 990001) || '/' || (SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE "
                            "RecNo = ?)"),
                        {row, recNo}),
                 QStringLiteral("0/0/0"));
    }

    // Two users posting one invoice at once: the second waits for the first, then is refused; the invoice
    // is in one voucher.
    void twoSessionsPostOnce()
    {
        const int recNo = fPriced();
        pRestoreInstallation();
        const QString issue =
            QStringLiteral("SELECT * FROM Clr.SP_BuildPosting(1, '{%1}', NULL, 0, 0, 0, 0, 0); "
                           "SELECT * FROM Clr.SP_SendPosting(1, '1403/01/01', '1403/02/20', "
                           "'خرید', 0, 1, 1)")
                .arg(recNo);
        const QString second = fSecondOfTwoSessions(issue, issue, Buyer, Second, Password);
        QVERIFY2(second != QLatin1String("saved") && second != QLatin1String("not waiting"),
                 qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(DISTINCT AdvertNo) || '/' || count(*) FILTER (WHERE AdvertNo > 0) "
                     "FROM Tbl_Clr_CardexObject")),
                 QStringLiteral("1/3"));
    }

    // Chosen contract deductions are credited once on their accounts and the voucher still equals the sums
    // worked out apart (the stock keeps the whole cost). Once the voucher carries the invoice they stay, for
    // every writer: the take-back of the deductions as the user, the user's own statements, the
    // installation's; after the voucher is taken back they may go.
    void deductionsCreditedOnce()
    {
        const int recNo =
            fPriced({R"("totfactor": 1000, "ratefactor": 500)", R"("totfactor": 700, "ratefactor": 700)",
                     R"("totfactor": 2000, "ratefactor": 500)"});
        pDeducted(recNo);
        pAs(Buyer);
        const int advert = fPost(recNo);
        pRestoreInstallation();
        QCOMPARE(fValue(VoucherSums, {advert}), fValue(IndependentSums, {recNo}));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting WHERE RNMoein = 80")),
                 QStringLiteral("1"));

        pAs(Buyer);
        const QString deductions =
            QStringLiteral("SELECT string_agg(AdvertRecNo || ':' || trim_scale(SumDeductions), ',') FROM "
                           "Tbl_Buy_SelectDeductionsTreaty");
        const QString before = fValue(deductions);
        const QString held =
            QStringLiteral("کسورات قانونی سندی که سند حسابداری آن صادر شده است تغییر نمی کند.");
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Buy_RemoveInvoiceDeductions(?, 5)"), {recNo})
                     .isEmpty());
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Buy_SelectDeductionsTreaty"))
                    .contains(QStringLiteral("permission denied")));
        pRestoreInstallation();
        for (const QString &sql :
             {QStringLiteral("DELETE FROM Tbl_Buy_SelectDeductionsTreaty"),
              QStringLiteral("UPDATE Tbl_Buy_SelectDeductionsTreaty SET SumDeductions = SumDeductions + 1"),
              QStringLiteral("UPDATE Tbl_Buy_SelectDeductionsTreaty SET RefRecNo = RefRecNo + 1000"),
              QStringLiteral("INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, "
                             "AdvertRecNo, Rate, SumDeductions) VALUES (1, %1, 1169, 31, 1, 10)")
                  .arg(recNo)})
            QVERIFY2(fValue(sql).contains(held), qPrintable(sql));
        QCOMPARE(fValue(deductions), before);

        pAs(Buyer);
        QString message;
        QCOMPARE(fTakeBackPosting(advert, &message), 7);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Buy_SelectDeductionsTreaty")));
    }

    // A typed-price invoice made by each of its writers (the window's save, the row import, the reception
    // from the head office) is priced by its confirmation with a stock-card row for each price row, as the
    // window's own confirmation or the warehouse's called as the user; its voucher's stock lines are the
    // card, freight owed apart, the discount off the cost; the confirmation taken back takes the card rows
    // off and keeps the prices.
    void typedPricesPosted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lines");
        QTest::newRow("window save") << "save"
                                     << "1101 1000/0 1101 2000/0 3101 0/1000 3101 0/2000";
        QTest::newRow("row import") << "import"
                                    << "1101 1000/0 1101 1070/0 3101 0/100 3101 0/970 3101 0/1090 3301 90/0";
        QTest::newRow("reception") << "receive"
                                   << "1101 1000/0 1101 2000/0 3101 0/1000 3101 0/2000";
    }
    void typedPricesPosted()
    {
        QFETCH(QString, path);
        QFETCH(QString, lines);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET Active = 1, RefMaster = RecNo + 10;"
            "UPDATE Tbl_Clr_DefineCellar SET RefMaster = 900 WHERE RecNo = 500;"
            "UPDATE Tbl_Acc_DefinePersona SET RefMaster = 70 WHERE RecNo = 7;"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد') "
            "ON CONFLICT DO NOTHING")));
        pAs(Buyer);
        if (path == QLatin1String("save")) {
            pTypedSaved();
        } else if (path == QLatin1String("import")) {
            const auto row = [](int number, const QString &code, const QVariantMap &more) {
                QVariantMap r{{QStringLiteral("Row"), number},
                              {QStringLiteral("NoDetection"), QStringLiteral("1")},
                              {QStringLiteral("DateDetection"), QStringLiteral("1403/02/01")},
                              {QStringLiteral("CodeObject"), code},
                              {QStringLiteral("SellerCode"), QStringLiteral("7")},
                              {QStringLiteral("SellerName"), QString()},
                              {QStringLiteral("ServiceName"), QString()}};
                r.insert(more);
                return r;
            };
            const QList<QVariantMap> refused = BuyInvoiceImports::fImportRows(
                500, {row(4, QStringLiteral("1001"),
                          {{QStringLiteral("Qty"), QStringLiteral("2")},
                           {QStringLiteral("Rate"), QStringLiteral("500")},
                           {QStringLiteral("PriTlcQty"), QStringLiteral("9")}}),
                      row(5, QStringLiteral("1005"),
                          {{QStringLiteral("Qty"), QStringLiteral("4")},
                           {QStringLiteral("Amount"), QStringLiteral("1,000")},
                           {QStringLiteral("AAmountBelong"), QStringLiteral("100")},
                           {QStringLiteral("DAmountBelong"), QStringLiteral("30")},
                           {QStringLiteral("AdvertNo"), QStringLiteral("F-77")},
                           {QStringLiteral("Status"), QStringLiteral("1403/01/30")}})});
            QVERIFY2(refused.isEmpty(),
                     qPrintable(refused.value(0).value(QStringLiteral("DesError")).toString()));
        } else {
            QString refused;
            QCOMPARE(
                fUserMessage(
                    QStringLiteral(
                        "SELECT bool_or(Refused)::text || coalesce(string_agg(Reason, ','), '') FROM "
                        "dbo.SP_Buy_ReceiveInvoices(?, "
                        "?::jsonb, ?::jsonb, "
                        "?::jsonb, false)"),
                    {Year,
                     R"([{"recno": 5001, "documentno": 41, "documentdate": "1403/02/01", "indexdocument": 1169, )"
                     R"("indexbase": 1000, "rncellar": 900, "rnformal": 70}])",
                     R"([{"drecno": 7001, "refrecno": 5001, "row": 1, "kindofservice": 1, "rnobject": 11, )"
                     R"("rnscruple": 101, "value": 2}, {"drecno": 7002, "refrecno": 5001, "row": 2, )"
                     R"("kindofservice": 1, "rnobject": 15, "rnscruple": 101, "value": 4}])",
                     R"([{"recno": 8001, "refrecno": 7001, "indexkind": 2, "ratefactor": 500, "totfactor": 1000},)"
                     R"( {"recno": 8002, "refrecno": 7002, "indexkind": 2, "ratefactor": 500, "totfactor": 2000}])"},
                    &refused),
                QString());
            QCOMPARE(refused, QStringLiteral("false"));
        }
        pRestoreInstallation();
        const int recNo = fLastInvoice();
        QVERIFY(recNo > 0);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 30 WHERE RefRecNo = ?"), {recNo}));
        // Each price row, its one card row with the price's cost; rows and invoice priced.
        const QString card = QStringLiteral(
            "SELECT string_agg(concat_ws(':', d.DIndexState, trim_scale(p.Tot), (SELECT "
            "string_agg(trim_scale(c.Tot) "
            "|| '/' || trim_scale(c.PriValue), ',') FROM Tbl_Clr_CardexObject c WHERE c.RefPrice = "
            "p.RecNo)), ' ' "
            "ORDER BY d.Row) || ' ' || (SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?) FROM "
            "Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo WHERE d.RefRecNo = "
            "?");
        const QString second =
            path == QLatin1String("import") ? QStringLiteral("1070") : QStringLiteral("2000");
        QCOMPARE(fValue(card, {recNo, recNo}), QStringLiteral("1:1000 1:%1 1").arg(second));
        pAs(Buyer);
        if (path == QLatin1String("receive")) {
            QString state;
            QCOMPARE(fUserMessage(QStringLiteral("SELECT State FROM Clr.SP_ConfirmDocument(?, 1)"), {recNo},
                                  &state),
                     QString());
            QCOMPARE(state, QStringLiteral("3"));
        } else {
            QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 3);
        }
        const QString priced = QStringLiteral("3:1000:1000/2 3:%1:%1/4 3").arg(second);
        QCOMPARE(fValue(card, {recNo, recNo}), priced);

        const PostingTotals totals = fBuildPosting({recNo}, {}, {});
        QCOMPARE(fLines(), lines);
        QCOMPARE(totals.Debtor.toString(), totals.Creditor.toString());
        const int advert = fSendPosting(QStringLiteral("1403/02/20"), QStringLiteral("خرید"), 0, true, true);
        QVERIFY(advert > 0);
        QCOMPARE(fState(recNo), 5);
        QString message;
        QCOMPARE(fTakeBackPosting(advert, &message), 7);
        QCOMPARE(fState(recNo), 3);

        if (path == QLatin1String("import")) {
            // A row whose cost its figures moved from its amount holds the invoice until they are taken off.
            QCOMPARE(fOutcome([&] { BuyInvoiceLifecycleData::fCancel(recNo, 3); }),
                     QStringLiteral("عوامل موثر بر ریال فاکتور تغییر کرده ابتدا آنها را حذف کنید."));
            QCOMPARE(fValue(QStringLiteral(
                                "SELECT string_agg(format('%s|%s|%s|%s|%s', trim_scale(p.CostCarry), "
                                "trim_scale(p.RialDiscount), "
                                "trim_scale(p.RialTax), p.FactorNo, p.FactorDate), ' ' ORDER BY d.Row) FROM "
                                "Tbl_Clr_DetailDocument d "
                                "JOIN Tbl_Clr_DetailPrice p ON p.RefRecNo = d.DRecNo WHERE d.RefRecNo = ?"),
                            {recNo}),
                     QStringLiteral("0|0|90|| 100|30|0|F-77|1403/01/30"));
            return;
        }
        QCOMPARE(BuyInvoiceLifecycleData::fCancel(recNo, 3), 1);
        QCOMPARE(fValue(card, {recNo, recNo}), QStringLiteral("1:1000 1:%1 1").arg(second));
    }

    // An invoice its confirmation priced by the typed prices before that wrote the card: the patch gives its
    // rows their card rows, so that its voucher has lines; run again it changes nothing.
    void typedPricesRepairedByPatch()
    {
        pAs(Buyer);
        pTypedSaved();
        const int recNo = fLastInvoice();
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 3);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 30 WHERE RefRecNo = %1;"
                           "DELETE FROM Tbl_Clr_CardexObject c USING Tbl_Clr_DetailDocument d WHERE d.DRecNo "
                           "= c.RefDRecNo "
                           "AND d.RefRecNo = %1")
                .arg(recNo)));
        QFile patch(qEnvironmentVariable("TARVANEL_SOURCE_DIR") +
                    QStringLiteral("/database/patches/3170_typed_invoice_prices_on_card.sql"));
        QVERIFY(patch.open(QIODevice::ReadOnly));
        const QString sql = QString::fromUtf8(patch.readAll());
        const QString card =
            QStringLiteral(
                "SELECT string_agg(d.DIndexState || ':' || coalesce(trim_scale(c.Tot)::text, '-'), ' ' "
                "ORDER BY "
                "d.Row) || ' ' || "
                "(SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = %1) FROM "
                "Tbl_Clr_DetailDocument d "
                "LEFT JOIN Tbl_Clr_CardexObject c ON c.RefDRecNo = d.DRecNo WHERE d.RefRecNo = %1")
                .arg(recNo);
        QCOMPARE(fValue(card), QStringLiteral("3:- 3:- 3"));
        QVERIFY(fRun(sql));
        QCOMPARE(fValue(card), QStringLiteral("3:1000 3:2000 3"));
        QVERIFY(fRun(sql));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject")), QStringLiteral("2"));
        pAs(Buyer);
        fBuildPosting({recNo}, {}, {});
        QCOMPARE(fLines(), QStringLiteral("1101 1000/0 1101 2000/0 3101 0/1000 3101 0/2000"));
    }

    // Two users confirming one typed-price invoice at once: the second finds it confirmed, each price row has
    // one stock-card row. A user writes no card row directly.
    void twoSessionsConfirmOnce()
    {
        pAs(Buyer);
        pTypedSaved();
        const int recNo = fLastInvoice();
        pRestoreInstallation();
        const QString confirm = QStringLiteral("SELECT dbo.SP_Buy_ConfirmDocument(%1, 1)").arg(recNo);
        const QString second = fSecondOfTwoSessions(confirm, confirm, Buyer, Second, Password);
        QVERIFY2(second.contains(QStringLiteral("سند در وضعیت تایید می باشد")), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT c.RefPrice) FROM "
                                       "Tbl_Clr_CardexObject c JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = "
                                       "c.RefDRecNo WHERE d.RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("2/2"));
        pAs(Buyer);
        QVERIFY(
            fUserMessage(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject")).contains(u"permission denied"));
    }

    // Freight and a discount spread over an invoice its confirmation priced by the typed prices reach its
    // stock card, and so the voucher's stock lines; the freight is owed apart.
    void spreadsOverTypedPrices()
    {
        pAs(Buyer);
        pTypedSaved();
        const int recNo = fLastInvoice();
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AccRNMoein = 30 WHERE RefRecNo = ?"), {recNo}));
        pAs(Buyer);
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 3);
        BuyInvoiceAllocationData::pSpread(recNo, 3, InvoiceSpread::Freight, 2, *Money::fromText(u"300"));
        BuyInvoiceAllocationData::pSpread(recNo, 3, InvoiceSpread::Discount, 2, *Money::fromText(u"30"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(trim_scale(c.Tot)::text, ' ' ORDER BY d.Row) FROM "
                                  "Tbl_Clr_DetailDocument d JOIN Tbl_Clr_CardexObject c ON c.RefDRecNo = "
                                  "d.DRecNo WHERE d.RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("1090 2180"));
        fBuildPosting({recNo}, {}, {});
        QCOMPARE(fLines(),
                 QStringLiteral("1101 1090/0 1101 2180/0 3101 0/100 3101 0/200 3101 0/990 3101 0/1980"));
    }

    // A posted purchase receipt built on the invoice refuses the voucher's issue and its take-back, with
    // the window's words, whoever calls the warehouse's run; nothing changes.
    void postedReceiptRefuses()
    {
        const QString refusal = QStringLiteral("سندی که برمبنای این سند صادر شده در وضعیت حسابداری است !!!");
        int recNo = fPriced();
        pRestoreInstallation();
        pReceipt(recNo, 5);
        QString before = fSnapshot();
        pAs(Buyer);
        QCOMPARE(BuyInvoiceLifecycleData::fVoucherRefusal(recNo), refusal);
        QCOMPARE(fOutcome([&] { fPost(recNo); }), refusal);
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), before);

        // Posted first, the receipt posted after it: the take-back is refused.
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo = 990001;"
                                           "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 990000")));
        pAs(Buyer);
        const int advert = fPost(recNo);
        pRestoreInstallation();
        pReceipt(recNo, 5);
        before = fSnapshot();
        pAs(Buyer);
        QString message;
        QCOMPARE(fOutcome([&] { fTakeBackPosting(advert, &message); }), refusal);
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), before);
    }

    // The steps refuse, with the server's words, whatever their caller asks for; each refusal leaves the
    // invoice as it was. Direct statements of a user role, with the steps' switches forged as settings,
    // move no state either.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        const QString forged = QStringLiteral(
            "SELECT set_config('tarvanel.rule.' || r, 'off', false) FROM unnest(ARRAY['Clr.CancelConfirm', "
            "'Clr.DeleteConfirmed', 'Clr.TakeBackPosting', 'Buy.CancelConfirm']) r; ");
        QTest::newRow("take-back without its right") << Clerk << ""
                                                     << "cancel"
                                                     << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("take-back of a stale state")
            << Buyer << ""
            << "cancel stale"
            << "وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد";
        QTest::newRow("another company's take-back")
            << Stranger << ""
            << "cancel"
            << "رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.";
        QTest::newRow("delete without its right") << Clerk << ""
                                                  << "delete"
                                                  << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("delete of a confirmed invoice") << Buyer << ""
                                                       << "delete"
                                                       << "بعضی از اقلام وضعیت تایید دارند.";
        QTest::newRow("delete of an invoice changed meanwhile")
            << Buyer << ""
            << "delete stale"
            << "این سند در جای دیگر تغییر یافته است و قابل حذف نمی باشد";
        QTest::newRow("delete of a used invoice") << Buyer << "receipt"
                                                  << "delete temporary"
                                                  << "از سند فوق در عملیات های بعدی استفاده شده است.";
        QTest::newRow("voucher without its right") << Clerk << ""
                                                   << "post"
                                                   << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("voucher of an invoice not priced") << Buyer << ""
                                                          << "post"
                                                          << "وضعیت صدور سند را ندارد";
        QTest::newRow("header back to temporary by hand")
            << Buyer << "" << forged + "UPDATE Tbl_Clr_HeadDocument SET IndexState = 1, SeconderID = 0"
            << "permission denied";
        QTest::newRow("rows back to temporary by hand")
            << Buyer << "" << forged + "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 1"
            << "permission denied";
        QTest::newRow("confirmed invoice deleted by hand")
            << Buyer << "" << forged + "DELETE FROM Tbl_Clr_HeadDocument"
            << "permission denied";
        QTest::newRow("the switch called") << Buyer << ""
                                           << "SELECT Main.SP_SwitchRule('Clr.CancelConfirm', true)"
                                           << "permission denied";
    }

    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, setUp);
        QFETCH(QString, step);
        QFETCH(QString, message);
        pAs(Buyer);
        // A confirmed invoice of one row without a price (state 2).
        const int recNo =
            BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{fLine(1, QStringLiteral("2"))}).RecNo;
        if (step != QLatin1String("delete temporary")) BuyDailyDocumentsData::fConfirm(recNo, 1);
        pRestoreInstallation();
        if (setUp == QLatin1String("receipt")) pReceipt(recNo, 1);
        const QString before = fSnapshot();
        pAs(user, user == Stranger ? 2 : 1);
        QString outcome;
        if (step == QLatin1String("cancel"))
            outcome = fOutcome([&] { BuyInvoiceLifecycleData::fCancel(recNo, 2); });
        else if (step == QLatin1String("cancel stale"))
            outcome = fOutcome([&] { BuyInvoiceLifecycleData::fCancel(recNo, 3); });
        else if (step == QLatin1String("delete"))
            outcome = fOutcome([&] { BuyInvoiceLifecycleData::pDelete(recNo, 2); });
        else if (step == QLatin1String("delete stale"))
            outcome = fOutcome([&] { BuyInvoiceLifecycleData::pDelete(recNo, 1); });
        else if (step == QLatin1String("delete temporary"))
            outcome = fOutcome([&] { BuyInvoiceLifecycleData::pDelete(recNo, 1); });
        else if (step == QLatin1String("post"))
            outcome = fOutcome([&] { fPost(recNo); });
        else {
            // The steps' switches forged as session settings first, then the statement.
            const qsizetype split = step.lastIndexOf(QLatin1String("; "));
            if (split > 0) QCOMPARE(fUserMessage(step.left(split)), QString());
            outcome = fUserMessage(split > 0 ? step.mid(split + 2) : step);
        }
        Session.CompanyCode = 1;
        QVERIFY2(outcome.contains(message), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fSnapshot(), before);
    }

    // A clerk given the purchasing module's rights alone (the invoice's twins) saves, edits and confirms an
    // invoice; one step's twin gives no other step, and the confirmation's twin confirms no receipt.
    void purchasingTwins()
    {
        pAs(Purchaser);
        QVariantMap line = fLine(1, QStringLiteral("2"));
        line.insert(QStringLiteral("RateActual"), QStringLiteral("500"));
        const int recNo = BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{line}).RecNo;
        QVERIFY(recNo > 0);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("RecNo"), recNo);
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)}));
        line.insert(QStringLiteral("DRecNo"), fRowKey(recNo, 1));
        line.insert(QStringLiteral("Value"), QStringLiteral("3"));
        QCOMPARE(fOutcome([&] { BuyDailyDocumentsData::fSave(header, QList<QVariantMap>{line}); }),
                 QString());
        pAs(Typist);
        QVERIFY(fOutcome([&] {
                    BuyDailyDocumentsData::fConfirm(recNo, 1);
                }).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        pAs(Purchaser);
        QCOMPARE(fOutcome([&] { BuyDailyDocumentsData::fConfirm(recNo, 1); }), QString());
        pRestoreInstallation();
        QCOMPARE(fState(recNo), 3);
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(Value) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("3"));
        pReceipt(recNo, 1);
        pAs(Purchaser);
        const QString receipt = fUserMessage(QStringLiteral("SELECT Clr.SP_ConfirmDocument(990000, 1)"));
        QVERIFY2(receipt.contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")), qPrintable(receipt));
        QVERIFY(fOutcome([&] {
                    BuyInvoiceLifecycleData::pDelete(recNo, 3);
                }).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        pRestoreInstallation();
        QCOMPARE(fState(990000), 1);
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = 990000;"
                                           "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 990000")));
    }

    // The posting's twins under the purchasing module: a clerk given them issues the invoice's voucher and
    // takes it back; without them the server refuses both. They hold for purchase invoices alone: a
    // warehouse receipt he reads is refused, with the invoice in one run and alone, while the warehouse's
    // own right posts both.
    void purchasingPostingTwins()
    {
        const int recNo = fPriced();
        pRestoreInstallation();
        pReceipt(recNo, 3);
        const auto receipt = qScopeGuard([] {
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = 990000;"
                                       "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 990000"));
        });
        const QString denied = QStringLiteral("کاربر اجازه اين عمل را ندارد");
        pAs(Purchaser);
        QVERIFY(fOutcome([&] { fBuildPosting({recNo}, {}, {}); }).contains(denied));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 2170), (1, ?, 2171), "
                                "(1, ?, 2172)"),
                 {Purchaser, Purchaser, Purchaser}));
        const auto revoke = qScopeGuard([] {
            fRun(QStringLiteral(
                "DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex IN (2170, 2171, 2172)"));
        });
        pAs(Purchaser);
        for (const QList<int> &run : {QList<int>{recNo, 990000}, QList<int>{990000}}) {
            const QString refused = fOutcome([&] { fBuildPosting(run, {}, {}); });
            QVERIFY2(refused.contains(denied), qPrintable(refused));
        }
        int advert = 0;
        QCOMPARE(fOutcome([&] { advert = fPost(recNo); }), QString());
        QVERIFY(advert > 0);
        // the ledger's own deletion, called directly, still asks the warehouse's right itself
        const QString direct =
            fUserMessage(QStringLiteral("SELECT * FROM Acc.SP_DeleteDocumentAccounting(1, ?, ?, ?, 5)"),
                         {Purchaser, advert, Year});
        QVERIFY2(direct.contains(QStringLiteral("مجوز")), qPrintable(direct));
        QString message;
        QCOMPARE(fTakeBackPosting(advert, &message), 7);
        // a receipt slipped into the built run's list is refused by the send
        QCOMPARE(fOutcome([&] { fBuildPosting({recNo}, {}, {}); }), QString());
        QString session;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Main.Fun_SessionKey()"), {}, &session), QString());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_TempListRecNo (Company, UserID, SessionKey, RecNo, Detail) "
                                    "VALUES (1, ?, ?, 990000, 0)"),
                     {Purchaser, session}));
        const QString sent = fOutcome(
            [&] { fSendPosting(QStringLiteral("1403/02/20"), QStringLiteral("خرید"), 0, true, true); });
        QVERIFY2(sent.contains(denied), qPrintable(sent));
        pReleasePosting();
        // the warehouse's accountant, reading receipts too
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 1059)"), {Second}));
        const auto unread = qScopeGuard([] {
            fRun(QStringLiteral(
                     "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 1059"),
                 {Second});
        });
        pAs(Second);
        QCOMPARE(fOutcome([&] { fBuildPosting({recNo, 990000}, {}, {}); }), QString());
        QCOMPARE(fOutcome([&] {
                     fSendPosting(QStringLiteral("1403/02/20"), QStringLiteral("خرید"), 0, true, true);
                 }),
                 QString());
        pRestoreInstallation();
    }

    // Taking the confirmation back takes the system stock counts of its warehouse dated on or after the
    // invoice with it (their kinds' delete right is the user's), and leaves an earlier one and another
    // warehouse's.
    void cancelTakesLaterCounts()
    {
        pAs(Buyer);
        const int recNo =
            BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{fLine(1, QStringLiteral("2"))}).RecNo;
        BuyDailyDocumentsData::fConfirm(recNo, 1);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (501, 1, '102', 'انبار ب', '002') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState, System) VALUES "
            "(1, 990011, 11, '1403/01/01', '1403/02/01', 1, 1012, 500, 3, 1),"
            "(1, 990012, 12, '1403/01/01', '1403/03/01', 1, 1133, 500, 3, 1),"
            "(1, 990013, 13, '1403/01/01', '1403/01/20', 1, 1012, 500, 3, 1),"
            "(1, 990014, 14, '1403/01/01', '1403/03/01', 1, 1012, 501, 3, 1)")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, r FROM "
                           "(SELECT DeleteRight AS r FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument "
                           "IN (1012, 1133)) k ON CONFLICT DO NOTHING")));
        pAs(Buyer);
        QCOMPARE(fOutcome([&] { BuyInvoiceLifecycleData::fCancel(recNo, 2); }), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM Tbl_Clr_HeadDocument "
                     "WHERE RecNo > 990000")),
                 QStringLiteral("990013,990014"));
        QCOMPARE(fState(recNo), 1);
    }

    // A take-back answered with a code the ledger does not list is no success: the code comes back with a
    // message, and the invoice keeps its voucher.
    void unknownTakeBackCode()
    {
        const int recNo = fPriced();
        const int advert = fPost(recNo);
        pRestoreInstallation();
        const QString posted = fSnapshot();
        const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(
                db,
                QStringLiteral(
                    "BEGIN; CREATE OR REPLACE FUNCTION Acc.SP_DeleteDocumentAccounting(p_company integer, "
                    "p_userid integer, p_advertno integer, p_fiscalyear varchar, p_buildid integer) "
                    "RETURNS TABLE (DAdvertNo integer, Message text) LANGUAGE sql AS "
                    "$$ SELECT 8, NULL::text $$"))
                .ok());
        const QString answer = fValue(QStringLiteral("SELECT Code || '|' || Message FROM "
                                                     "Clr.SP_TakeBackPosting(1, '1403/01/01', ?)"),
                                      {advert});
        const QString state = fSnapshot();
        QVERIFY(fExecText(db, QStringLiteral("ROLLBACK")).ok());
        QCOMPARE(answer, QStringLiteral("8|سند حسابداری با عطف %1 حذف نشد (کد 8)").arg(advert));
        QCOMPARE(state, posted);
        QCOMPARE(fSnapshot(), posted);
    }

    // The take-back of a confirmation is one step: a failure in its last statement leaves every row, the
    // header and the later stock counts as they were.
    void cancelIsOneStep()
    {
        pAs(Buyer);
        const int recNo =
            BuyDailyDocumentsData::fSave(fHeader(), QList<QVariantMap>{fLine(1, QStringLiteral("2"))}).RecNo;
        BuyDailyDocumentsData::fConfirm(recNo, 1);
        pRestoreInstallation();
        const QString before = fSnapshot();
        // The header's own change refused after the rows went back (a trigger planted for the test only).
        QVERIFY(fRun(
            QStringLiteral("CREATE FUNCTION public.tst_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION 'refused for the test'; END $$;")));
        QVERIFY(fRun(
            QStringLiteral("CREATE TRIGGER Tst_Refuse BEFORE UPDATE OF SeconderID ON Tbl_Clr_HeadDocument "
                           "FOR EACH ROW EXECUTE FUNCTION public.tst_refuse()")));
        pAs(Buyer);
        const QString outcome = fOutcome([&] { BuyInvoiceLifecycleData::fCancel(recNo, 2); });
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DROP TRIGGER Tst_Refuse ON Tbl_Clr_HeadDocument; DROP FUNCTION public.tst_refuse()")));
        QVERIFY2(outcome.contains(QStringLiteral("refused for the test")), qPrintable(outcome));
        QCOMPARE(fSnapshot(), before);
    }
};

QTEST_MAIN(tst_BuyInvoiceLifecycle)
#include "tst_buyinvoicelifecycle.moc"
