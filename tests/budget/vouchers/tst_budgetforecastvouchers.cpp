#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Bud_Documents.h"
#include "vouchers/Unit_Bud_DocumentsData.h"

#include <QAction>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1405/01/01");
constexpr int Planner = 3; // issues, takes back; no forecast right
constexpr int Reader = 4;  // no right
constexpr int Other = 5;   // a planner of company 2

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fSeen(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString error = fUserMessage(sql, values, &value);
    return error.isEmpty() ? value : error;
}

int fDay(int day)
{
    return fValue(QStringLiteral("SELECT Id FROM Tbl_Cos_Calendar WHERE Company = 1 AND RNPeriod = 1 AND "
                                 "PersianDate = ?"),
                  {QStringLiteral("1405/01/%1").arg(day, 2, 10, QLatin1Char('0'))})
        .toInt();
}

QString fDays(const QList<int> &days)
{
    QStringList ids;
    for (int day : days)
        ids << QString::number(fDay(day));
    return u'{' + ids.join(u',') + u'}';
}

// The issue of the sales days as the session's user: the voucher's key and reference number, or the refusal.
QString fIssue(const QList<int> &days, const QString &date, const QString &des = QStringLiteral("فروش"))
{
    return fSeen(
        QStringLiteral("SELECT RecNo || '/' || AdvertNo FROM dbo.SP_Bud_IssueForecastDocument(1, ?, 1, 1, "
                       "1, 0, 0, ?::integer[], ?, ?, false, true, true)"),
        {Year, fDays(days), date, des});
}

// The issue of one day of a forecast kind as the session's user: the voucher's key and reference number, or
// the refusal.
QString fIssueDay(int kind, int day)
{
    return fSeen(
        QStringLiteral("SELECT RecNo || '/' || AdvertNo FROM dbo.SP_Bud_IssueForecastDocument(1, ?, 1, 1, "
                       "?, 0, 0, ?::integer[], ?, 'پیش بینی', false, true, true)"),
        {Year, kind, fDays({day}), QStringLiteral("1405/01/%1").arg(day, 2, 10, QLatin1Char('0'))});
}

// A voucher's total and the difference of its debits and credits.
QString fVoucherSums(int recNo)
{
    return fValue(
        QStringLiteral("SELECT trim_scale(Tot) || '/' || trim_scale((SELECT sum(Debtor) - sum(Creditor) "
                       "FROM Tbl_Bud_DetailDocumentAccounting WHERE RefRecNo = h.RecNo)) FROM "
                       "Tbl_Bud_HeadDocumentAccounting h WHERE RecNo = ?"),
        {recNo});
}

// The lines the days would be issued as: Moein, debit and credit, and the fault mark, in order.
QString fLines(const QList<int> &days, bool byItem = false)
{
    return fSeen(
        QStringLiteral("SELECT string_agg(coalesce(CodeMoein, '-') || ':' || Debtor::numeric(19,0) || ':' || "
                       "Creditor::numeric(19,0) || coalesce(Error, ''), ' ' ORDER BY RowNo) FROM "
                       "dbo.SP_Bud_ForecastDocumentLines(1, 1, 1, 1, 0, 0, ?::integer[], ?, true, true)"),
        {fDays(days), byItem});
}

QString fMarks()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(coalesce(d.AdvertNo::text, '-'), ',' ORDER BY c.PersianDate, d.RNSalObject) || ' "
        "' || "
        "(SELECT string_agg(coalesce(AdvertNo::text, '-'), ',') FROM Tbl_Bud_RecoveryInstallMents) "
        "FROM Tbl_Bud_SalObjectDetail d JOIN Tbl_Cos_Calendar c ON c.Id = d.RNCalendar"));
}
} // namespace

// Budget vouchers issued from forecast days and taken back, as the server keeps them for users' own
// statements: the lines balanced and equal to the forecast rows' own sums, faults named, every row marked
// once in the issue's transaction and cleared with the whole voucher, a second session that cannot book the
// same days twice, and the rights and the company.
class tst_BudgetForecastVouchers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1405/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1),"
            " (2, 'دو', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, BudLenGroup, BudLenTotal, BudLenMoein) VALUES"
            " (1, 1, 3, 5), (2, 1, 3, 5) ON CONFLICT (Company) DO UPDATE SET BudLenGroup = 1, BudLenTotal = "
            "3,"
            " BudLenMoein = 5;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (9001, 1, '1405', '1405/01/01', '1405/12/29'), (9002, 2, '1405', '1405/01/01', "
            "'1405/12/29');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 9001, '1405/01/01', 1, 1, 90), (2, 9002, '1405/01/01', 1, 1, 90);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 100), "
            "(2, 9002, 100);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive,"
            " Parent) VALUES (1, 1, '1405/01/01', 'فروردین', '1405/01/01', '1405/01/31', 1, 0);"
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, DayNameFA, "
            "PersianDate) SELECT 1, 1, 0, 1, 'فروردین', d, 'روز', '1405/01/' || lpad(d::text, 2, '0') "
            "FROM generate_series(1, 31) d;"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'فروش');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'فروش', 4);"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask)"
            " VALUES (1, 1, '01', 'فروش', 1);"
            "INSERT INTO Tbl_Bud_DefinePersona (RecNo, Company, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (70, 1, '0001', 'علی', 'رضایی');"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal,"
            " EssenceAccount) VALUES (10, 1, '10101', 'دریافتی', 5, '{2}', 0), (11, 1, '10102', 'اقساط', 5, "
            "'', 0),"
            " (12, 1, '10103', 'تخفیف', 5, '', 0), (13, 1, '10104', 'فروش کالا', 5, '{4}', 0),"
            " (14, 1, '10105', 'مالیات', 5, '', 0), (15, 1, '10106', 'عوارض', 5, '', 0),"
            " (16, 1, '10107', 'لاوصول', 5, '', 0);"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
            "(1, 501, 'عدد آزمون', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 60, 'P60', 'میز', 501), (1, 61, 'P61', 'صندلی', 501);"
            "INSERT INTO Tbl_Bud_BudgetMoeinAccount (RecNo, Company, RNPeriod, KindOfService, Sal_DRNMoein1,"
            " Sal_DRNMoein2, Sal_DRNMoein3, Sal_DRNMoein4, Sal_CRNMoein1, Sal_CRNMoein4, Sal_CRNMoein5)"
            " VALUES (1, 1, 1, 1, 10, 12, 16, 11, 13, 15, 14);"
            "INSERT INTO Tbl_Bud_CellarKindMoein (RecNo, Company, RefRecNo, RNPeriod, KindOfService, "
            "RNObject)"
            " VALUES (1, 1, 1, 1, 1, 60);"
            "INSERT INTO Tbl_Bud_SalObject (RecNo, Company, Row, RefMaster, RNCostCenter, BudgetKind,"
            " KindOfService, RNObject, RNScruple, RNFormal, StateFormal) VALUES"
            " (1, 1, 1, 1, 1, 0, 1, 60, 501, 70, 2), (2, 1, 2, 1, 1, 0, 1, 61, 501, 70, 2);"
            // Day 1 split (cash, bad debt, instalments), day 2 and 3 not (all received); the chair has no
            // posting accounts.
            "INSERT INTO Tbl_Bud_SalObjectDetail (DRecNo, Company, RNSalObject, RNCalendar, Qty, Rate, "
            "Discount,"
            " RialTax, RialToll, Recovery, Blocked, NORecovery) SELECT 101, 1, 1, Id, 10, 1000, 500, 900, 0,"
            " 6000, 400, 4000 FROM Tbl_Cos_Calendar WHERE PersianDate = '1405/01/01';"
            "INSERT INTO Tbl_Bud_SalObjectDetail (DRecNo, Company, RNSalObject, RNCalendar, Qty, Rate)"
            " SELECT 100 + Day, 1, 1, Id, 6 - Day, 1000 FROM Tbl_Cos_Calendar WHERE Day IN (2, 3);"
            "INSERT INTO Tbl_Bud_SalObjectDetail (DRecNo, Company, RNSalObject, RNCalendar, Qty, Rate)"
            " SELECT 104, 1, 2, Id, 1, 100 FROM Tbl_Cos_Calendar WHERE Day = 4;"
            // Day 1's instalment of 1,000 falls due on day 3.
            "INSERT INTO Tbl_Bud_RecoveryInstallMents (Company, Kind, RNPeriod, RNCalendar, RecNoSale, "
            "DRecNoSale,"
            " Value1) SELECT 1, 1, 1, Id, 1, 101, 1000 FROM Tbl_Cos_Calendar WHERE Day = 3;"
            // Day 6: a loan of 1,000,000 with 100,000 interest, a use of 500,000 of which 200,000 in
            // instalments, and ten shares of nominal 1,000 sold at 1,500.
            "INSERT INTO Tbl_Bud_DefineResource (RecNo, Company, Code, Name) VALUES (1, 1, '1', 'وام بانکی');"
            "INSERT INTO Tbl_Bud_DefineCosts (RecNo, Company, Code, Name) VALUES (1, 1, '1', 'اجاره');"
            "INSERT INTO Tbl_Bud_DefineShareStock (RecNo, Company, StockTypeName, Name, MainValue, Fee, "
            "RNMoein)"
            " VALUES (1, 1, 'عادی', 'سهم الف', 1000, 1000, 14);"
            "INSERT INTO Tbl_Bud_EstimateRecieveResource (Company, RNPeriod, RNCostCenter, RNResource, "
            "RNCalendar,"
            " Tot, ProfitPrecent, ProfitPrice, RNMoein, RNMoein1, RNMoeinCreditor, RNMoeinCreditor1)"
            " SELECT 1, 1, 1, 1, Id, 1000000, 10, 100000, 11, 12, 14, 15 FROM Tbl_Cos_Calendar WHERE Day = 6;"
            "INSERT INTO Tbl_Bud_EstimateRecieveCosts (Company, RNPeriod, RNCostCenter, RNCosts, RNCalendar, "
            "Tot,"
            " ProfitPrecent, ProfitPrice, RNMoein, RNMoein1, RNMoeinProfit, RNMoeinProfit1)"
            " SELECT 1, 1, 1, 1, Id, 500000, 60, 200000, 11, 12, 14, 15 FROM Tbl_Cos_Calendar WHERE Day = 6;"
            "INSERT INTO Tbl_Bud_EstimateSaleStock (Company, RNPeriod, RNCostCenter, RNStock, RNCalendar, "
            "Value,"
            " FeeSale, RNMoein, RNMoein1) SELECT 1, 1, 1, 1, Id, 10, 1500, 11, 15 FROM Tbl_Cos_Calendar "
            "WHERE Day = 6;"
            // Days 8 and 9: a salary line of two people on 10103 against 10102, and an overhead row on the
            // same accounts; day 10 a salary line without its counter account.
            "INSERT INTO Tbl_Bud_EstimateSalaryOrganization (Id, Company, RNPeriod, RNStation, PeopleCount, "
            "BudgetKind) VALUES (1, 1, 1, 1, 2, 0);"
            "INSERT INTO Tbl_Bud_EstimateSalaryCosts (Id, Company, RefId, RNMoein, RNMoein1, "
            "PeopleAverageCost) VALUES (1, 1, 1, 12, 11, 3100), (2, 1, 1, 14, NULL, 3100);"
            "INSERT INTO Tbl_Bud_EstimateSalaryFee (RecNo, Company, RefId, RNPeriod, RNStation, RNMoein, "
            "RNDebMoein, BudgetKind) VALUES (1, 1, 1, 1, 1, 12, 11, 0), (2, 1, 2, 1, 1, 14, NULL, 0);"
            "INSERT INTO Tbl_Bud_EstimateSalaryFeeDetail (Company, RefRecNo, RNCalendar, CostFee, "
            "PortionValue, TotalCostFee, FeeSalary) SELECT 1, CASE WHEN Day = 10 THEN 2 ELSE 1 END, Id, "
            "Day * 5, 2, Day * 10, Day * 10 FROM Tbl_Cos_Calendar WHERE Day IN (8, 9, 10);"
            "INSERT INTO Tbl_Bud_EstimateCostOverhead (RecNo, Company, Row, RNStation, RNPeriod, RNMoein, "
            "RNMoein1, CostAmount, BudgetKind) VALUES (1, 1, 1, 1, 1, 12, 11, 3100, 0);"
            "INSERT INTO Tbl_Bud_EstimateCostOverheadDetail (Company, RefRecNo, RNCalendar, Cost, "
            "FeeOverHead)"
            " SELECT 1, 1, Id, Day * 7, Day * 7 FROM Tbl_Cos_Calendar WHERE Day IN (8, 9);")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {7098, 7099, 7114, 7115});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7098, 7099, 7114, 7115}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }
    void cleanup() { pRestoreInstallation(); }

    // The lines of chosen days balance and add up to the days' own amounts; a row without its accounts is
    // a line in fault naming the item, and per item the sale splits by item.
    void lines()
    {
        pAs(Planner);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT RecNo) FROM "
                                      "dbo.SP_Bud_ListDocuments(1, 1, 1, 1, 1, 0, 0)")),
                 QStringLiteral("4/4"));
        // Day 1: received 6,000 (with its person), instalments 4,000, bad debt 400, discount 500 against the
        // sale 10,000 (with its centre) and tax 900; day 2: 4,000 received against its sale.
        QCOMPARE(fLines({1, 2}),
                 QStringLiteral("10101:10000:0 10102:4000:0 10103:500:0 10107:400:0 10104:0:14000 "
                                "10105:0:900"));
        const QString sums =
            fSeen(QStringLiteral(
                      "SELECT sum(Debtor)::numeric(19,0) || '/' || sum(Creditor)::numeric(19,0) FROM "
                      "dbo.SP_Bud_ForecastDocumentLines(1, 1, 1, 1, 0, 0, ?::integer[], true, false, false)"),
                  {fDays({1, 2, 3})});
        const QString own = fValue(QStringLiteral("SELECT sum(Qty * Rate + coalesce(RialTax, 0) + "
                                                  "coalesce(RialToll, 0))::numeric(19,0) + 1000 FROM "
                                                  "Tbl_Bud_SalObjectDetail WHERE DRecNo IN (101, 102, 103)"));
        QCOMPARE(sums, own + u'/' + own);
        const QString faulty = fLines({4});
        QVERIFY2(faulty.contains(QStringLiteral("-:0:100*")), qPrintable(faulty));
        QVERIFY(fSeen(QStringLiteral(
                          "SELECT string_agg(DesError, ' ') FROM dbo.SP_Bud_ForecastDocumentLines(1, 1, "
                          "1, 1, 0, 0, ?::integer[], false, true, true)"),
                      {fDays({4})})
                    .contains(QStringLiteral("صندلی")));
    }

    // An issue books the chosen days, their instalments due then, as one temporary voucher of the sales kind,
    // its description verbatim; the marks are set only by it, a second issue of the days finds nothing, the
    // voucher is changed nowhere else, and its take-back (the voucher's delete) clears every mark at once.
    void issueAndTakeBack()
    {
        pAs(Planner);
        QVERIFY(fIssue({1, 4}, QStringLiteral("1405/01/05"))
                    .startsWith(QStringLiteral("امکان صدور سند به دلیل خطا")));
        QCOMPARE(fIssue({1, 2}, QStringLiteral("1405/01/01")),
                 QStringLiteral("تاریخ سند نمی تواند کوچکتر از 1405/01/02 باشد."));
        QCOMPARE(fIssue({1, 2}, QStringLiteral("1406/01/05")),
                 QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
        const QString issued =
            fIssue({1, 2, 3}, QStringLiteral("1405/01/03"), QStringLiteral("O'Brien فروش"));
        QVERIFY2(issued.contains(u'/'), qPrintable(issued));
        const int recNo = issued.section(u'/', 0, 0).toInt();
        const QString advert = issued.section(u'/', 1, 1);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT BuildID || '/' || ForecastKind || '/' || CodeDocumentSpecies || '/' || "
                            "DocumentStateNo || '/' || Tot::numeric(19,0) || '/' || DocumentDes FROM "
                            "Tbl_Bud_HeadDocumentAccounting WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("3/1/105/2/18900/O'Brien فروش"));
        QCOMPARE(fValue(QStringLiteral("SELECT (sum(Debtor) - sum(Creditor))::numeric(19,0) FROM "
                                       "Tbl_Bud_DetailDocumentAccounting WHERE RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("0"));
        QCOMPARE(fMarks(), QStringLiteral("%1,%1,%1,- %1").arg(advert));
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(DISTINCT AdvertNo || ':' || DocRecNo, ',') FROM "
                                      "dbo.SP_Bud_ListDocuments(1, 1, 1, 1, 2, 0, 0)")),
                 QStringLiteral("%1:%2").arg(advert).arg(recNo));
        QCOMPARE(fIssue({1, 2}, QStringLiteral("1405/01/05")),
                 QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد."));
        QVERIFY(!fUserMessage(
                     QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET AdvertNo = NULL WHERE DRecNo = 101"))
                     .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Bud_HeadDocumentAccounting SET BuildID = 2")).isEmpty());
        const QString taken = fSeen(QStringLiteral("SELECT dbo.SP_Bud_TakeDocument(1, ?, true)"), {recNo});
        QVERIFY2(taken.contains(QStringLiteral("سیستم دیگر")), qPrintable(taken));
        pAs(Reader);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}).isEmpty());
        QVERIFY(!fIssue({4}, QStringLiteral("1405/01/05")).contains(u'/'));
        pAs(Other, 2);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}).isEmpty());
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM dbo.SP_Bud_ListDocuments(1, 1, 1, 1, 2, 0, 0)")),
                 QStringLiteral("0"));
        QCOMPARE(fMarks(), QStringLiteral("%1,%1,%1,- %1").arg(advert));
        pAs(Planner);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}), QString());
        QCOMPARE(fMarks(), QStringLiteral("-,-,-,- -"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DetailDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // The data unit's issue is a unit of work that joins a caller's transaction: refused inside it, it takes
    // back only its own steps (what the caller did before stands and the transaction goes on); issued, it
    // stands or falls with the caller, so a caller that gives up leaves neither voucher nor mark.
    void issueJoinsCallersWork()
    {
        pAs(Planner);
        BudForecastChoice choice;
        choice.Period = 1;
        choice.Centre = 1;
        choice.Kind = ForecastKind::Sales;
        choice.Days = {fDay(1), fDay(2)};
        choice.LastDate = QStringLiteral("1405/01/02");
        const BudForecastGrouping grouping{.perItem = false, .sumIncreasing = true, .sumDecreasing = true};
        const auto probe = [] {
            return fSeen(QStringLiteral("SELECT current_setting('tarvanel.probe', true)"));
        };
        {
            TransactionScope caller;
            QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.probe', 'caller', true)")),
                     QString());
            QString refusal;
            try {
                fBudIssueForecastDocument(choice, grouping, QStringLiteral("1405/01/01"),
                                          QStringLiteral("x"));
            } catch (const SqlError &e) {
                refusal = e.text;
            }
            QVERIFY2(refusal.contains(QStringLiteral("نمی تواند کوچکتر از 1405/01/02")), qPrintable(refusal));
            QCOMPARE(probe(), QStringLiteral("caller"));
            QString advert;
            try {
                advert = fBudIssueForecastDocument(choice, grouping, QStringLiteral("1405/01/03"),
                                                   QStringLiteral("x"));
            } catch (const SqlError &e) {
                QFAIL(qPrintable(e.text));
            }
            QVERIFY(!advert.isEmpty());
            QCOMPARE(probe(), QStringLiteral("caller"));
            QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting")),
                     QStringLiteral("1"));
        }
        QCOMPARE(probe(), QString());
        QCOMPARE(fMarks(), QStringLiteral("-,-,-,- -"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // The windows: the list of a choice's days, the issue of two of them with its date checked against the
    // last, the issued list, and the take-back after its question, which lists the days as not issued again.
    void windows()
    {
        pAs(Planner);
        TForm_Bud_Documents form;
        QVERIFY(!form.AclTakeBack->isEnabled());
        form.pSetPeriod(1, QStringLiteral("فروردین"));
        QVERIFY(!form.ADO_Days.isOpen());
        form.pSetCentre(1, QStringLiteral("01"), QStringLiteral("فروش"));
        QCOMPARE(form.ADO_Days.recordCount(), 4);
        QCOMPARE(form.ADO_Rows.recordCount(), 1);
        BudForecastChoice choice = form.fChoice();
        QCOMPARE(choice.Days, QList<int>{fDay(1)});
        choice.Days = {fDay(1), fDay(2)};
        choice.LastDate = QStringLiteral("1405/01/02");
        TForm_Bud_SendToBudget send(choice);
        QCOMPARE(send.ADO_Lines.recordCount(), 6);
        QCOMPARE(send.MyEdit_Date->text(), QStringLiteral("1405/01/02"));
        send.MyEdit_Date->setText(QStringLiteral("1405/01/01"));
        QVERIFY(!send.pIssue());
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("تاریخ سند نمی تواند کوچکتر از 1405/01/02 باشد."));
        send.MyEdit_Date->setText(QStringLiteral("1405/01/02"));
        QVERIFY2(send.pIssue(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY(send.fSendDocument() && !send.AclIssue->isEnabled() && !send.AclRefresh->isEnabled());
        QVERIFY(
            ScriptedResponder::shownTexts().last().startsWith(QStringLiteral("سند بودجه با شماره عطف  ")));
        form.Radio_Issued->click();
        QCOMPARE(form.ADO_Days.recordCount(), 2);
        QVERIFY(form.AclTakeBack->isEnabled());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY2(form.AclTakeBackExecute(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(form.ADO_Days.recordCount(), 0);
        form.Radio_NotIssued->click();
        QCOMPARE(form.ADO_Days.recordCount(), 4);
        QCOMPARE(fMarks(), QStringLiteral("-,-,-,- -"));
        // The salary days show their account and costs, not the items'.
        form.Combo_Kind->setCurrentIndex(2);
        QCOMPARE(form.ADO_Days.recordCount(), 3);
        QCOMPARE(form.ADO_Rows.value(QStringLiteral("NameMoein")).toString(), QStringLiteral("تخفیف"));
        QCOMPARE(form.ADO_Rows.value(QStringLiteral("TotalCostFee")).toDouble(), 80.0);
        QVERIFY(form.MyDBGrid_Rows->Columns()[23]->Visible() && !form.MyDBGrid_Rows->Columns()[3]->Visible());
    }

    void otherKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("total");
        QTest::newRow("resources") << 5 << QStringLiteral("Tbl_Bud_EstimateRecieveResource")
                                   << QStringLiteral("1100000");
        QTest::newRow("uses") << 6 << QStringLiteral("Tbl_Bud_EstimateRecieveCosts")
                              << QStringLiteral("500000");
        QTest::newRow("shares") << 7 << QStringLiteral("Tbl_Bud_EstimateSaleStock")
                                << QStringLiteral("15000");
    }

    // Resources, uses and share sales are issued on their rows' own accounts, balanced, the row marked, and
    // taken back with the voucher.
    void otherKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, total);
        pAs(Planner);
        const QString issued = fIssueDay(kind, 6);
        const int recNo = issued.section(u'/', 0, 0).toInt();
        QVERIFY2(recNo > 0, qPrintable(issued));
        QCOMPARE(fVoucherSums(recNo), total + QStringLiteral("/0"));
        const QString marked =
            QStringLiteral("SELECT string_agg(coalesce(AdvertNo::text, '-'), ',') FROM dbo.%1").arg(table);
        QCOMPARE(fValue(marked), issued.section(u'/', 1, 1));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}), QString());
        QCOMPARE(fValue(marked), QStringLiteral("-"));
    }

    void fundInstalments_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("instalment");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("total");
        // Day 12: the loan's principal 300,000 repaid to 10107 and its interest 30,000 to the loan's
        // interest credit account 10106 (no repayment account given), both from its cash account 10102;
        // the use's instalment of 200,000 paid from 10102 against its instalment account 10103.
        QTest::newRow("resource")
            << 5
            << QStringLiteral("SELECT 1, 2, 1, Id, RecNoResource, Value1, Value2, RNMoein1 FROM (SELECT "
                              "RecNo AS RecNoResource, 300000 AS Value1, 30000 AS Value2, 16 AS RNMoein1 "
                              "FROM Tbl_Bud_EstimateRecieveResource) r, Tbl_Cos_Calendar WHERE Day = 12")
            << QStringLiteral("وام بانکی:1000000:100000:300000:30000")
            << QStringLiteral("10106:30000:0 10107:300000:0 10102:0:300000 10102:0:30000")
            << QStringLiteral("330000");
        QTest::newRow("use") << 6
                             << QStringLiteral(
                                    "SELECT 1, 3, 1, Id, RecNo, 200000, NULL::numeric, NULL::integer "
                                    "FROM Tbl_Bud_EstimateRecieveCosts, Tbl_Cos_Calendar "
                                    "WHERE Day = 12")
                             << QStringLiteral("اجاره:500000:200000:-:-")
                             << QStringLiteral("10103:200000:0 10102:0:200000") << QStringLiteral("200000");
    }

    // A resource's or use's instalment due on a day is listed on that day beside its row's figures, booked
    // by the day's voucher on its own accounts, marked by the issue alone (its row stays unissued) and
    // cleared by the take-back; the list window shows the principal and interest columns for resources only.
    void fundInstalments()
    {
        QFETCH(int, kind);
        QFETCH(QString, instalment);
        QFETCH(QString, listed);
        QFETCH(QString, lines);
        QFETCH(QString, total);
        const bool resource = kind == 5;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Bud_RecoveryInstallMents (Company, Kind, RNPeriod, "
                           "RNCalendar, %1, Value1, Value2, RNMoein1) %2")
                .arg(resource ? QStringLiteral("RecNoResource") : QStringLiteral("RecNoCosts"), instalment)));
        const auto dropInstalments = qScopeGuard(
            [] { fRun(QStringLiteral("DELETE FROM Tbl_Bud_RecoveryInstallMents WHERE Kind IN (2, 3)")); });
        pAs(Planner);
        const QString list = QStringLiteral(
            "SELECT string_agg(Name || ':' || trim_scale(Tot) || ':' || trim_scale(ProfitPrice) || ':' || "
            "coalesce(trim_scale(TotResource)::text, '-') || ':' || "
            "coalesce(trim_scale(ProfitResource)::text, "
            "'-') || coalesce('@' || AdvertNo, ''), ' ') FROM dbo.SP_Bud_ListDocuments(1, 1, 1, ?, ?, 0, 0) "
            "WHERE RecNo = ?");
        QCOMPARE(fSeen(list, {kind, 1, fDay(12)}), listed);
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(coalesce(CodeMoein, '-') || ':' || "
                                 "Debtor::numeric(19,0) || ':' || Creditor::numeric(19,0) || "
                                 "coalesce(Error, ''), ' ' ORDER BY RowNo) FROM "
                                 "dbo.SP_Bud_ForecastDocumentLines(1, 1, 1, ?, 0, 0, ?::integer[], false, "
                                 "true, true)"),
                  {kind, fDays({12})}),
            lines);
        const QString issued = fIssueDay(kind, 12);
        const int recNo = issued.section(u'/', 0, 0).toInt();
        QVERIFY2(recNo > 0, qPrintable(issued));
        QCOMPARE(fVoucherSums(recNo), total + QStringLiteral("/0"));
        const QString marks =
            QStringLiteral("SELECT string_agg(coalesce(AdvertNo::text, '-'), ',') FROM (SELECT AdvertNo FROM "
                           "Tbl_Bud_RecoveryInstallMents WHERE Kind IN (2, 3) UNION ALL SELECT NULL UNION "
                           "ALL SELECT AdvertNo "
                           "FROM dbo.%1) x")
                .arg(resource ? QStringLiteral("Tbl_Bud_EstimateRecieveResource")
                              : QStringLiteral("Tbl_Bud_EstimateRecieveCosts"));
        QCOMPARE(fValue(marks), issued.section(u'/', 1, 1) + QStringLiteral(",-,-"));
        QCOMPARE(fSeen(list, {kind, 1, fDay(12)}), QString());
        QCOMPARE(fSeen(list, {kind, 2, fDay(12)}), listed + u'@' + issued.section(u'/', 1, 1));

        TForm_Bud_Documents form;
        form.pSetPeriod(1, QStringLiteral("فروردین"));
        form.pSetCentre(1, QStringLiteral("01"), QStringLiteral("فروش"));
        form.Combo_Kind->setCurrentIndex(kind - 1);
        QStringList shown;
        for (int i = 0; i < form.MyDBGrid_Rows->Columns().Count(); ++i) {
            TColumn *column = form.MyDBGrid_Rows->Columns()[i];
            if (column->Visible() && column->FieldName().contains(QLatin1String("Resource")))
                shown << column->Title().Caption();
        }
        const QStringList resourceColumns{QStringLiteral("اصلا اقساط"), QStringLiteral("بهره اقساط")};
        QCOMPARE(shown, resource ? resourceColumns : QStringList());

        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}), QString());
        QCOMPARE(fValue(marks), QStringLiteral("-,-,-"));
    }

    void costKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("species");
        QTest::newRow("salaries") << 3
                                  << QStringLiteral("SELECT d.Id, d.FeeSalary AS Amount, d.AdvertNo FROM "
                                                    "Tbl_Bud_EstimateSalaryFeeDetail d WHERE d.RefRecNo = 1")
                                  << QStringLiteral("106");
        QTest::newRow("overheads") << 4
                                   << QStringLiteral("SELECT d.Id, d.Cost AS Amount, d.AdvertNo FROM "
                                                     "Tbl_Bud_EstimateCostOverheadDetail d")
                                   << QStringLiteral("108");
    }

    // Salary and overhead days are listed and issued as the other kinds are: on their rows' accounts, the
    // station as the centre, summing to the days' own amounts; a line without its counter account is a fault;
    // the days are marked in the issue, kept from a reader, a second session and a direct write, and cleared
    // by the take-back.
    void costKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, days);
        QFETCH(QString, species);
        const QString own = fValue(QStringLiteral("SELECT trim_scale(sum(Amount)) FROM (%1) x").arg(days));
        const QString marks =
            QStringLiteral("SELECT string_agg(coalesce(AdvertNo::text, '-'), ',' ORDER BY Id) "
                           "FROM (%1) x")
                .arg(days);
        pAs(Planner);
        QCOMPARE(
            fSeen(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT RecNo) || '/' || "
                                 "string_agg(DISTINCT NameMoein, ',') FROM dbo.SP_Bud_ListDocuments(1, 1, 1, "
                                 "?, 1, 0, 0) WHERE RecNo IN (?, ?)"),
                  {kind, fDay(8), fDay(9)}),
            QStringLiteral("2/2/تخفیف"));
        const QString lines = QStringLiteral(
            "SELECT string_agg(CodeMoein || ':' || trim_scale(Debtor) || ':' || trim_scale(Creditor) || "
            "coalesce(Error, ''), ' ' ORDER BY RowNo) FROM dbo.SP_Bud_ForecastDocumentLines(1, 1, 1, ?, 0, "
            "0, "
            "?::integer[], false, true, true)");
        QCOMPARE(fSeen(lines, {kind, fDays({8, 9})}), QStringLiteral("10103:%1:0 10102:0:%1").arg(own));
        if (kind == 3) {
            QVERIFY(fSeen(QStringLiteral("SELECT string_agg(DesError, ' ') FROM "
                                         "dbo.SP_Bud_ForecastDocumentLines(1, 1, 1, 3, 0, 0, ?::integer[], "
                                         "false, true, true)"),
                          {fDays({10})})
                        .contains(QStringLiteral("هزینه حقوق و دستمزد")));
            QVERIFY(fSeen(QStringLiteral(
                              "SELECT RecNo FROM dbo.SP_Bud_IssueForecastDocument(1, ?, 1, 1, 3, 0, 0, "
                              "?::integer[], '1405/01/10', 'حقوق', false, true, true)"),
                          {Year, fDays({9, 10})})
                        .startsWith(QStringLiteral("امکان صدور سند به دلیل خطا")));
        }
        pAs(Reader);
        QVERIFY(!fSeen(QStringLiteral(
                           "SELECT RecNo || '/' FROM dbo.SP_Bud_IssueForecastDocument(1, ?, 1, 1, ?, 0, "
                           "0, ?::integer[], '1405/01/09', 'حقوق', false, true, true)"),
                       {Year, kind, fDays({8, 9})})
                     .contains(u'/'));
        pAs(Planner);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        const QString issued = fSeen(
            QStringLiteral("SELECT RecNo || '/' || AdvertNo FROM dbo.SP_Bud_IssueForecastDocument(1, ?, 1, "
                           "1, ?, 0, 0, ?::integer[], '1405/01/09', 'هزینه', false, true, true)"),
            {Year, kind, fDays({8, 9})});
        QVERIFY2(issued.contains(u'/'), qPrintable(issued));
        const QString second = fSecondSessionAfterWait(
            1, Planner, Password,
            QStringLiteral("SELECT * FROM dbo.SP_Bud_IssueForecastDocument(1, '1405/01/01', 1, 1, %1, 0, 0, "
                           "'{%2,%3}', '1405/01/09', 'دوم', false, true, true)")
                .arg(kind)
                .arg(fDay(8))
                .arg(fDay(9)),
            [&main] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد.")), qPrintable(second));
        const int recNo = issued.section(u'/', 0, 0).toInt();
        const QString advert = issued.section(u'/', 1, 1);
        QCOMPARE(
            fValue(QStringLiteral("SELECT BuildID || '/' || ForecastKind || '/' || CodeDocumentSpecies || "
                                  "'/' || trim_scale(Tot) || '/' || (SELECT trim_scale(sum(Debtor) - "
                                  "sum(Creditor)) FROM "
                                  "Tbl_Bud_DetailDocumentAccounting WHERE RefRecNo = h.RecNo) FROM "
                                  "Tbl_Bud_HeadDocumentAccounting h"),
                   {}),
            QStringLiteral("3/%1/%2/%3/0").arg(kind).arg(species, own));
        QCOMPARE(fValue(marks), QStringLiteral("%1,%1").arg(advert));
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(DISTINCT AdvertNo || ':' || DocRecNo, ',') FROM "
                                      "dbo.SP_Bud_ListDocuments(1, 1, 1, ?, 2, 0, 0)"),
                       {kind}),
                 QStringLiteral("%1:%2").arg(advert).arg(recNo));
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateSalaryFeeDetail SET AdvertNo = NULL"))
                     .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Bud_EstimateCostOverheadDetail SET AdvertNo = NULL"))
                     .isEmpty());
        pAs(Reader);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}).isEmpty());
        pAs(Planner);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(1, ?)"), {recNo}), QString());
        QCOMPARE(fValue(marks), QStringLiteral("-,-"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // Two sessions issuing the same day: the second waits for the first and, once it has committed, finds
    // the day booked; one voucher holds it.
    void twoSessions()
    {
        pAs(Planner);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        const QString first = fIssue({2}, QStringLiteral("1405/01/05"));
        QVERIFY2(first.contains(u'/'), qPrintable(first));
        const QString second = fSecondSessionAfterWait(
            1, Planner, Password,
            QStringLiteral(
                "SELECT * FROM dbo.SP_Bud_IssueForecastDocument(1, '1405/01/01', 1, 1, 1, 0, 0, '{%1}', "
                "'1405/01/05', 'دوم', false, true, true)")
                .arg(fDay(2)),
            [&main] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد.")), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) || '/' || (SELECT count(*) FROM Tbl_Bud_SalObjectDetail WHERE "
                     "AdvertNo = h.AdvertNo) FROM Tbl_Bud_HeadDocumentAccounting h GROUP BY "
                     "h.AdvertNo")),
                 QStringLiteral("1/1"));
    }
};

QTEST_MAIN(tst_BudgetForecastVouchers)
#include "tst_budgetforecastvouchers.moc"
