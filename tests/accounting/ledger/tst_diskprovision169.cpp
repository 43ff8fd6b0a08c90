#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_CreateDiskProvision169.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The seasonal purchase and sale file: the rows of the summer's three purchase invoices and three sale
// invoices, their totals against the documents, the merge of marked rows, the currency rate, the file the
// window writes read back with openpyxl, and what a user's role may do: run only with right 510, in its
// own company, and touch only its own rows' ticks.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 2;    // the file and Excel
constexpr int Refused = 3;  // Excel only
constexpr int Stranger = 4; // company 2
constexpr int Second = 5;   // another user of company 1 with the file

const QString Fixture = QString::fromUtf8(R"sql(
INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO NOTHING;
INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)
 VALUES (1, 1, '1403', '1403/01/01', '1403/12/30'), (2, 2, '1403', '1403/01/01', '1403/12/30');
INSERT INTO Tbl_TTMS_Base (F1, F2, F3) VALUES ('KalaType', '1', 'کالای ساخت داخل'), ('KalaType', '12', 'خدمات');
INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, TTMS_GoodsType) VALUES
 (1, 1, '1001', 'پیچ', 101, 1), (1, 2, '1002', 'مهره', 101, 1), (2, 1, '1001', 'دیگر', 101, 1);
INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService) VALUES
 (1, 1, '5001', 'نصب', 101, 2);
INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani) VALUES
 (500, 1, '101', 'انبار الف', '001', 1, 0), (500, 2, '101', 'دیگر', '001', 1, 0);
INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, NationalCode, PostalCode,
 Tel, Address, KindPersona, TTMS_Ostan, TTMS_Shahr) VALUES
 (1, 11, '11', 'علی', 'احمدی', '0012345678', '1234567890', '02188888888', 'تهران، خیابان یک', 1, '23', '2301001'),
 (2, 11, '11', 'دیگر', 'کس', '0099999999', NULL, NULL, NULL, 0, NULL, NULL);
INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, TypeCompany, CodeEconomic, NationalCode,
 PostalCode, Tel, Address, KindPersona, TTMS_Ostan, TTMS_Shahr) VALUES
 (1, 12, '12', 'شرکت نمونه', 1, '411111111111', '10101010101', '9876543210', '02177777777', 'تهران، خیابان دو', 0,
  '23', '2301001');
INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal, TTMS_Value) VALUES
 (1, 2, 'دلار', 2, '02', '840') ON CONFLICT DO NOTHING;
-- Purchase invoices 11, 12 and 13 of the summer; a receipt issued from invoice 11, a spring invoice and company 2's
-- invoice stay out.
INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, IndexDocument,
 IndexState, RNCellar, RNFormal) VALUES
 (1, 801, 11, '1403/01/01', '1403/04/10', 1, 1169, 3, 500, 11),
 (1, 802, 12, '1403/01/01', '1403/05/10', 1, 1169, 3, 500, 12),
 (1, 803, 13, '1403/01/01', '1403/06/10', 1, 1169, 3, 500, 12),
 (1, 804, 14, '1403/01/01', '1403/04/11', 1, 1002, 3, 500, 11),
 (1, 805, 15, '1403/01/01', '1403/03/10', 1, 1169, 3, 500, 11),
 (2, 801, 91, '1403/01/01', '1403/04/10', 1, 1169, 3, 500, 11);
INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, DRNCellar, PriValue,
 ForValue, DIndexState, DIndexDocument, DDocumentDate, RecNoAdvert, IndexAdvert) VALUES
 (1, 8011, 801, 1, 1, 1, 500, 2, 0, 3, 1169, '1403/04/10', NULL, NULL),
 (1, 8012, 801, 2, 2, 1, 500, 1, 0, 3, 1169, '1403/04/10', NULL, NULL),
 (1, 8021, 802, 1, 1, 1, 500, 1, 0, 3, 1169, '1403/05/10', NULL, NULL),
 (1, 8031, 803, 1, 2, 1, 500, 1, 0, 3, 1169, '1403/06/10', NULL, NULL),
 (1, 8041, 804, 1, 1, 1, 500, 2, 0, 3, 1002, '1403/04/11', 8011, 1169),
 (1, 8051, 805, 1, 1, 1, 500, 1, 0, 3, 1169, '1403/03/10', NULL, NULL),
 (2, 8011, 801, 1, 1, 1, 500, 1, 0, 3, 1169, '1403/04/10', NULL, NULL);
INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, TotFactor, RialTax, RialToll, RialDiscount,
 RefValuta, TotValuta) VALUES
 (8011, 1, 8011, 1, 2000000, 180000, 0, 100000, NULL, NULL),
 (8012, 1, 8012, 1, 500000, 45000, 0, NULL, NULL, NULL),
 (8021, 1, 8021, 1, 3000000, 270000, 30000, NULL, NULL, NULL),
 (8031, 1, 8031, 1, 50000000, 0, 0, NULL, 2, 100),
 (8041, 1, 8041, 1, 2000000, 180000, 0, NULL, NULL, NULL),
 (8051, 1, 8051, 1, 400000, 0, 0, NULL, NULL, NULL),
 (8011, 2, 8011, 1, 999, 0, 0, NULL, NULL, NULL);
INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, IndexKind, Tot, RNObject, RNCellar, AdvertNo) VALUES
 (1, 8021, 8021, 1, 3000000, 1, 500, 7001);
INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, DocumentDate, DaysNo,
 DocumentStateNo, CodeDocumentSpecies) VALUES
 (1, 70, '1403/01/01', 70, 7001, '1403/05/11', 1, 2, 100),
 (1, 90, '1403/01/01', 90, 9001, '1403/06/06', 1, 2, 100);
-- Sale invoices 1, 2 and 3 of the summer; a gift row, a void invoice, a pro-forma, a spring invoice and company 2's
-- invoice stay out.
INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode, IndexKind, IsActive) VALUES
 (1, 100, 11, '100', 1, 1), (1, 101, 12, '101', 1, 1), (2, 100, 11, '100', 1, 1);
INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES
 (1, 1, '001', 'فروش', 1), (2, 1, '001', 'فروش', 1);
INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, IsActive, IndexSpecial) VALUES
 (1, 20, 3001, '20', 'فاکتور فروش', 1, 2), (1, 22, 3003, '22', 'پیش فاکتور', 1, 1), (2, 20, 3001, '20', 'فاکتور فروش', 1, 2);
INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', 'عوامل');
INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering, IndexBelongType, IndexSpecial) VALUES
 (1, 1, 1, '101', 'تخفیف', 1, 2, 1), (1, 2, 1, '102', 'مالیات', 2, 1, 2), (1, 3, 1, '103', 'عوارض', 3, 1, 3);
INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, DayNo, IndexDocument, RefForm,
 RefProcess, RefCustomer, RefCellar, IndexStatus, AdvertNo) VALUES
 (1, 1, '1403/01/01', 1, '1403/04/05', 1, 3001, 20, 1, 100, 500, 1, NULL),
 (1, 2, '1403/01/01', 2, '1403/05/05', 1, 3001, 20, 1, 101, 500, 1, NULL),
 (1, 3, '1403/01/01', 3, '1403/06/05', 1, 3001, 20, 1, 100, 500, 1, 9001),
 (1, 4, '1403/01/01', 4, '1403/04/06', 1, 3001, 20, 1, 100, 500, 1, NULL),
 (1, 5, '1403/01/01', 1, '1403/04/07', 1, 3003, 22, 1, 100, 500, 1, NULL),
 (1, 6, '1403/01/01', 5, '1403/02/07', 1, 3001, 20, 1, 100, 500, 1, NULL),
 (2, 1, '1403/01/01', 1, '1403/04/05', 1, 3001, 20, 1, 100, 500, 1, NULL);
INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple, Qty, PriQty,
 ForQty, Rate, DIndexStatus, RNCellar, IsGift, RNValuta, CurRate) VALUES
 (1, 11, 1, 1, 1, 1, 101, 2, 2, 0, 1000000, 1, 500, 0, NULL, NULL),
 (1, 12, 1, 2, 1, 2, 101, 1, 1, 0, 500000, 1, 500, 1, NULL, NULL),
 (1, 21, 2, 1, 2, 1, 101, 1, 1, 0, 700000, 1, NULL, 0, NULL, NULL),
 (1, 31, 3, 1, 1, 2, 101, 3, 3, 0, 100000, 1, 500, 0, 2, 1),
 (1, 41, 4, 1, 1, 1, 101, 1, 1, 0, 800000, 1, 500, 0, NULL, NULL),
 (1, 51, 5, 1, 1, 1, 101, 1, 1, 0, 800000, 1, 500, 0, NULL, NULL),
 (1, 61, 6, 1, 1, 1, 101, 1, 1, 0, 800000, 1, 500, 0, NULL, NULL),
 (2, 11, 1, 1, 1, 1, 101, 7, 7, 0, 77, 1, 500, 0, NULL, NULL);
INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, AmountBelong) VALUES
 (1, 1, 1, 11, 1, 2, 100000), (1, 2, 1, 11, 2, 1, 180000), (1, 3, 2, 21, 2, 1, 63000), (1, 4, 2, 21, 3, 1, 7000);
UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 3 WHERE Company = 1 AND RecNo = 4;
UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 3 WHERE Company = 1 AND RefRecNo = 4;
)sql");

QString run(const QString &function, int group, int company = 1)
{
    return fUserMessage(QStringLiteral("SELECT Acc.%1(?, '1403/04/01', '1403/06/31', ?)").arg(function),
                        {company, group});
}

// The user's rows as the fields a colon apart, a row a space apart, in their order, or the refusal.
QString rows(const QString &table, const QString &fields)
{
    QStringList list;
    for (const QString &field : fields.split(u','))
        list << QStringLiteral("coalesce(CASE WHEN pg_typeof(%1) = 'numeric'::regtype THEN "
                               "trim_scale(%1::text::numeric)::text ELSE %1::text END, '-')")
                    .arg(field.trimmed());
    QString value;
    const QString refusal = fUserMessage(
        QStringLiteral("SELECT string_agg(concat_ws(':', %1), ' ' ORDER BY AutoNumber) FROM Acc.%2")
            .arg(list.join(u','), table),
        {}, &value);
    return refusal.isEmpty() ? value : u'<' + refusal + u'>';
}

// A sheet's row as its cells' values from column A on, "-" for an empty cell, up to the last column set.
QStringList sheetRow(const QJsonObject &sheet, int row, int columns)
{
    QStringList values;
    for (int c = 0; c < columns; ++c) {
        QString reference;
        int n = c;
        do {
            reference.prepend(QChar(u'A' + n % 26));
            n = n / 26 - 1;
        } while (n >= 0);
        const QJsonValue v =
            XlsxCheck::fCell(sheet, reference + QString::number(row)).value(QStringLiteral("v"));
        values << (v.isNull() || v.isUndefined() ? QStringLiteral("-")
                   : v.isDouble()                ? QString::number(v.toDouble(), 'f', 0)
                                                 : v.toString());
    }
    return values;
}
} // namespace

class tst_DiskProvision169 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/05/01");
        Session.ModuleFlags.ShowSale = Session.ModuleFlags.ShowCellar = Session.ModuleFlags.ShowAccounting =
            true;
        QVERIFY(fRunAsSteps(Fixture));
        pAddUser(Clerk, QStringLiteral("حسابدار"), Password, {510, 30});
        pAddUser(Refused, QStringLiteral("کارمند"), Password, {30});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {510}, 2);
        pAddUser(Second, QStringLiteral("حسابدار دوم"), Password, {510});
    }
    void init()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::clear();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Invoice 11 has two goods; 12 and 13 are the company's; the receipt issued from invoice 11, the spring
    // invoice and company 2's invoice stay out. Invoice 12 has its voucher through the stock card; invoice 13
    // is 100 dollars for 50,000,000 rials.
    void purchases_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("expected");
        QTest::newRow("per invoice") << 1
                                     << "11:2500000:225000:100000:-:- 13:50000000:0:0:-:500000 "
                                        "12:3000000:300000:0:70:-";
        QTest::newRow("per goods") << 0
                                   << "11:2000000:180000:100000:-:- 11:500000:45000:0:-:- "
                                      "13:50000000:0:0:-:500000 12:3000000:300000:0:70:-";
        QTest::newRow("per seller") << 2 << "0:2500000:225000:100000:-:- 0:53000000:300000:0:70:530000";
    }
    void purchases()
    {
        QFETCH(int, group);
        QFETCH(QString, expected);
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), group), QString());
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailBuy169"),
                      QStringLiteral(
                          "FactorNo, Price, MaliatArzeshAfzoodeh, TakhfifPrice, SanadNO, ArzBarabari_Price")),
                 expected);
    }

    // The rows add up to the documents: the priced rows of the summer's purchase invoices and the sold rows
    // (gifts aside) of its sale invoices, void ones and pro-formas left out.
    void totalsEqualDocuments()
    {
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1), QString());
        QString total;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT trim_scale(sum(Price))::text || ':' || "
                                             "trim_scale(sum(MaliatArzeshAfzoodeh))::text || ':' || count(*) "
                                             "FROM Acc.Tbl_TempDetailBuy169"),
                              {}, &total),
                 QString());
        QCOMPARE(total,
                 fValue(QStringLiteral(
                     "SELECT trim_scale(sum(p.TotFactor))::text || ':' || "
                     "trim_scale(sum(p.RialTax + p.RialToll))::text || ':' || count(DISTINCT h.RecNo) "
                     "FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company "
                     "AND d.RefRecNo = h.RecNo JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND "
                     "p.RefRecNo = d.DRecNo WHERE h.Company = 1 AND h.IndexDocument = 1169 AND "
                     "h.DocumentDate BETWEEN '1403/04/01' AND '1403/06/31'")));
        QCOMPARE(total, QStringLiteral("55500000:525000:3"));
        QCOMPARE(run(QStringLiteral("SP_ReportDetailSale_169"), 1), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT trim_scale(sum(Price))::text || ':' || "
                                             "trim_scale(sum(MaliatArzeshAfzoodeh))::text || ':' || count(*) "
                                             "FROM Acc.Tbl_TempDetailSale169"),
                              {}, &total),
                 QString());
        QCOMPARE(total,
                 fValue(QStringLiteral(
                     "SELECT trim_scale(sum(d.Qty * d.Rate))::text || ':' || "
                     "(SELECT trim_scale(sum(b.AmountBelong))::text FROM Sal.Tbl_DetailBelong b "
                     "WHERE b.Company = 1 AND b.RefRecNo IN (1, 2, 3) AND b.IndexType = 1) || ':' || "
                     "count(DISTINCT h.RecNo) FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d "
                     "ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = 1 AND "
                     "h.RefForm = 20 AND h.IndexStatus <> 3 AND d.IsGift = 0 AND "
                     "h.DocumentDate BETWEEN '1403/04/01' AND '1403/06/31'")));
        QCOMPARE(total, QStringLiteral("3000000:250000:3"));
    }

    // Per goods the tax and the duties stay apart; per invoice both are in the tax. The buyer is the
    // customer's person or company; invoice 3 is 3 dollars for 300,000 rials.
    void sales_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("expected");
        QTest::newRow("per invoice")
            << 1
            << "1:2000000:180000:-:100000:1:احمدی:-:- "
               "2:700000:70000:-:0:2:شرکت نمونه:-:- 3:300000:0:-:0:1:احمدی:90:100000";
        QTest::newRow("per goods")
            << 0
            << "1:2000000:180000:0:100000:1:احمدی:-:- "
               "2:700000:63000:7000:0:2:شرکت نمونه:-:- 3:300000:0:0:0:1:احمدی:90:100000";
    }
    void sales()
    {
        QFETCH(int, group);
        QFETCH(QString, expected);
        QCOMPARE(run(QStringLiteral("SP_ReportDetailSale_169"), group), QString());
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailSale169"),
                      QStringLiteral(
                          "FactorNo, Price, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, TakhfifPrice, "
                          "HCKharidarTypeCode, KharidarLastNameSherkatName, SanadNO, ArzBarabari_Price")),
                 expected);
    }

    // Marked rows become one lump-sum row per return flag; without marks the rows come back as they were,
    // their row numbers emptied.
    void merge()
    {
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 10), QString());
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailBuy169"), QStringLiteral("FactorNo, Price, Sarjam, Row")),
                 QStringLiteral("11:2500000:0:- 13:50000000:0:- 12:3000000:0:-"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Acc.Tbl_TempDetailBuy169 SET IsCategory = 1 "
                                             "WHERE FactorNo IN ('11', '12')")),
                 QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 10), QString());
        QCOMPARE(
            rows(QStringLiteral("Tbl_TempDetailBuy169"),
                 QStringLiteral("FactorNo, Price, MaliatArzeshAfzoodeh, TakhfifPrice, Sarjam, IsSelected")),
            QStringLiteral("13:50000000:0:0:0:1 -:5500000:525000:100000:1:1"));
    }

    // Without right 510, or for another company, the server runs nothing; the user's ticks are the only
    // columns a role may change, and only on its own rows.
    void refused()
    {
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1, 2),
                 QStringLiteral("permission denied: company 2 is not the session's"));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Acc.Tbl_TempDetailBuy169 SET Price = 1"))
                    .startsWith(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Acc.Tbl_TempDetailBuy169 (Company, UserID) VALUES (1, 2)"))
                    .startsWith(QStringLiteral("permission denied")));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Acc.Tbl_TempDetailBuy169 SET IsSelected = 0 WHERE FactorNo = '13'")),
                 QString());

        QCOMPARE(fConnectAs(1, Refused, Password), QString());
        for (const char *function : {"SP_ReportDetailBuy_169", "SP_ReportDetailSale_169"})
            QCOMPARE(run(QLatin1String(function), 1),
                     QStringLiteral("permission denied: right 510 of company 1 is not held"));

        QCOMPARE(fConnectAs(1, Second, Password), QString());
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailBuy169"), QStringLiteral("FactorNo")), QString());
        QString changed;
        QCOMPARE(fUserMessage(QStringLiteral("WITH u AS (UPDATE Acc.Tbl_TempDetailBuy169 SET IsSelected = 1 "
                                             "RETURNING 1) SELECT count(*) FROM u"),
                              {}, &changed),
                 QString());
        QCOMPARE(changed, QStringLiteral("0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(FactorNo || ':' || IsSelected, ' ' ORDER BY AutoNumber) "
                                  "FROM Acc.Tbl_TempDetailBuy169 WHERE Company = 1 AND UserID = ?"),
                   {Clerk}),
            QStringLiteral("11:1 13:0 12:1"));
        {
            // The window tells the refusal and shows no rows of an earlier run.
            TForm_Acc_CreateDiskProvision169 form;
            form.RadioGroup_Season->button(1)->click();
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            QVERIFY(form.fViewBuy());
            QCOMPARE(form.ADO_Report->rowCount(), 3);
            QCOMPARE(fConnectAs(1, Refused, Password), QString());
            ScriptedResponder::clear();
            QVERIFY(!form.fViewBuy());
            QVERIFY(!form.ADO_Report->isOpen());
            const QStringList shown = fShownMessages();
            QCOMPARE(shown.size(), 1);
            QVERIFY(shown.first().startsWith(QStringLiteral("در هنگام اجرای گزارش خطایی رخ داده است : ")));
            QVERIFY(shown.first().contains(QStringLiteral("right 510 of company 1 is not held")));
        }
    }

    // Another company's documents never appear: company 2's user gets its own invoices only, and company 1's
    // rows are not its to see.
    void otherCompany()
    {
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailSale_169"), 1), QString());
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1, 2), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailSale_169"), 1, 2), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1, 1),
                 QStringLiteral("permission denied: company 1 is not the session's"));
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailBuy169"), QStringLiteral("Company, FactorNo, Price")),
                 QStringLiteral("2:91:999"));
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailSale169"), QStringLiteral("Company, FactorNo, Price")),
                 QStringLiteral("2:1:539"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Acc.Tbl_TempDetailBuy169 WHERE Company = 1 AND "
                                       "FactorNo = '91'")),
                 QStringLiteral("0"));
    }

    // The window: no report without a season; the summer's purchases, one unticked, written to the file
    // in the purchase table's layout (the currency block only on the currency row); the sales in theirs.
    void windowFile()
    {
        TForm_Acc_CreateDiskProvision169 form;
        QVERIFY(!form.fViewBuy());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا بازه تاریخی گزارش ها را وارد کنيد.")});
        QCOMPARE(form.ComboBox_Year->count(), 1);
        form.RadioGroup_Season->button(1)->click();
        QCOMPARE(form.vStartDate + u'-' + form.vEndDate, QStringLiteral("1403/04/01-1403/06/31"));
        form.RadioGroup_Season->button(3)->click();
        QCOMPARE(form.vEndDate, QStringLiteral("1403/12/30"));
        form.RadioGroup_Season->button(1)->click();
        QVERIFY(form.fViewBuy());
        QCOMPARE(form.ADO_Report->rowCount(), 3);
        QCOMPARE(form.PageControl->currentIndex(), 1);
        QVERIFY(form.AclCategory->isEnabled());
        QCOMPARE(form.Label_Count->text(), QStringLiteral(" تعداد: 3"));
        // The merge column's title marks every row, and again unmarks them.
        TColumn *category = form.MyDBGrid_Report->Columns().Items(1);
        QCOMPARE(category->FieldName(), QStringLiteral("IsCategory"));
        Q_EMIT form.MyDBGrid_Report->OnTitleClick(category);
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailBuy169"), QStringLiteral("IsCategory")),
                 QStringLiteral("1 1 1"));
        Q_EMIT form.MyDBGrid_Report->OnTitleClick(category);
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailBuy169"), QStringLiteral("IsCategory")),
                 QStringLiteral("0 0 0"));
        form.ADO_Report->locate({QStringLiteral("FactorNo")}, {QStringLiteral("12")});
        form.ADO_Report->setValue(QStringLiteral("IsSelected"), 0);
        form.ADO_Report->post();
        QCOMPARE(
            fValue(QStringLiteral("SELECT IsSelected FROM Acc.Tbl_TempDetailBuy169 WHERE Company = 1 AND "
                                  "UserID = ? AND FactorNo = '12'"),
                   {Clerk}),
            QStringLiteral("0"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kharid.xlsx"));
        ScriptedResponder::queueAnswer(path);
        form.AclSendExecute();
        QVERIFY(fShownMessages().last().contains(path));
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("Kharid_Detail"));
        QCOMPARE(
            sheetRow(sheet, 1, 39).join(u' '),
            QStringLiteral(
                "Sarjam IsHagholAmalKari KalaType KalaKhadamatName KalaCode BargashtType Price "
                "MaliatArzeshAfzoodeh AvarezArzeshAfzoodeh SayerAvarez TakhfifPrice MaliatMaksoore "
                "HCForoushandeTypeCode ForoushandePostCode ForoushandePerCityCode ForoushandeTell "
                "ForoushandeAddress ForoushandeName ForoushandeLastNameSherkatName ForoushandeEconomicNO "
                "ForoushandeNationalCode HCForoushandeType1Code StateCode CityCode ArzType Arz_Price "
                "ArzBarabari_Price ArzBarabari_TakhfifPrice Arz_MaliatArzeshAfzoodeh "
                "Arz_AvarezArzeshAfzoodeh "
                "Arz_SayerAvarez Arz_TakhfifPrice MoadelRialiPrice MoadelRialiTakhfifPrice FactorNo "
                "FactorDate "
                "SanadNO SanadDate -"));
        QCOMPARE(sheetRow(sheet, 2, 39).join(u'|'),
                 QStringLiteral("0|0|1|مهره|0|-|2500000|225000|-|0|100000|0|1|1234567890|-|02188888888|"
                                "تهران، خیابان یک|علی|احمدی|0|0012345678|6|23|2301001|-|-|-|-|-|-|-|-|-|-|"
                                "11|1403/04/10|-|-|-"));
        QCOMPARE(
            sheetRow(sheet, 3, 39).join(u'|'),
            QStringLiteral("0|0|1|مهره|0|-|50000000|0|-|0|0|0|2|9876543210|-|02177777777|تهران، خیابان دو|-|"
                           "شرکت نمونه|411111111111|10101010101|5|23|2301001|840|100|500000|0|0|0|0|0|"
                           "50000000|0|13|1403/06/10|-|-|-"));
        QCOMPARE(sheetRow(sheet, 4, 1).join(u'|'), QStringLiteral("-"));

        QVERIFY(form.fViewSale());
        QVERIFY(!form.AclCategory->isEnabled());
        QCOMPARE(form.ADO_Report->rowCount(), 3);
        QString error;
        const QString salePath = dir.filePath(QStringLiteral("foroush.xlsx"));
        QVERIFY2(form.fWriteFile(salePath, error), qPrintable(error));
        const QJsonObject sales = XlsxCheck::fSheet(XlsxCheck::fReadBack(salePath), 0);
        QCOMPARE(sales.value(QStringLiteral("name")).toString(), QStringLiteral("Foroush_Detail"));
        QCOMPARE(sheetRow(sales, 1, 38).mid(12, 10).join(u' '),
                 QStringLiteral(
                     "HCKharidarTypeCode KharidarPostCode KharidarPerCityCode KharidarTell KharidarAddress "
                     "KharidarName KharidarLastNameSherkatName KharidarEconomicNO KharidarNationalCode "
                     "HCKharidarType1Code"));
        QCOMPARE(sheetRow(sales, 1, 38).mid(26, 8).join(u' '),
                 QStringLiteral(
                     "Arz_MaliatArzeshAfzoodeh Arz_AvarezArzeshAfzoodeh Arz_SayerAvarez Arz_TakhfifPrice "
                     "ArzBarabari_Price ArzBarabari_TakhfifPrice MoadelRialiPrice MoadelRialiTakhfifPrice"));
        QStringList invoices;
        for (int row = 2; row <= 4; ++row)
            invoices << sheetRow(sales, row, 38).at(34) + u':' + sheetRow(sales, row, 38).at(6);
        QCOMPARE(invoices.join(u' '), QStringLiteral("1:2000000 2:700000 3:300000"));
        QCOMPARE(sheetRow(sales, 4, 38).at(30), QStringLiteral("100000"));
    }

    // The taxpayer's details come from the company definition; without a city code the send stops and
    // writes nothing.
    void taxpayerFile()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET KindOfCompany = 1, EconomicCode = "
                                    "'411222333444', PostalCode = '0123456789', AddressCompany = 'تهران' "
                                    "WHERE CompanyID = 1")));
        TForm_Acc_CreateDiskProvision169 form;
        form.RadioGroup_Season->button(4)->click();
        QVERIFY(form.fViewTaxpayer());
        QCOMPARE(form.ADO_Report->rowCount(), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("moshakhasat.xlsx"));
        ScriptedResponder::queueAnswer(path);
        form.AclSendExecute();
        QCOMPARE(fShownMessages().last(), QStringLiteral("کد شهر نمی تواند خالی باشد (کد 7 رقمی)."));
        QVERIFY(!QFile::exists(path));

        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Acc.Tbl_DefineFiscalDomain (Id, Name, Code, OstanCode) VALUES "
                                "(7, 'حوزه هفت', 107, 2301001);"
                                "UPDATE Tbl_Main_DefineCompany SET RefDomain = 7 WHERE CompanyID = 1")));
        QVERIFY(form.fViewTaxpayer());
        ScriptedResponder::queueAnswer(path);
        form.AclSendExecute();
        QVERIFY(fShownMessages().last().contains(path));
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("Moshakhasat"));
        QCOMPARE(sheetRow(sheet, 1, 3).join(u' '),
                 QStringLiteral("companyNameField oldEconomicNoField newEconomicNoField"));
        QCOMPARE(
            sheetRow(sheet, 2, 21).join(u'|'),
            QStringLiteral("یک|-|411222333444|-|1|0123456789|ايران|-|-|-|-|107|تهران|2301001|-|-|-|-|-|-|-"));
    }

    // The download page is only shown, as a link the system's browser opens.
    void downloadDialog()
    {
        TForm_Acc_DownloadClause169 dialog;
        QVERIFY(dialog.Label_Address->text().contains(TForm_Acc_DownloadClause169::fAddress()));
    }

    // Service purchases (SystemTag 1) and purchases recorded in vouchers on service-purchase Moeins with
    // their tax line (SystemTag 2) join the invoices; the window shows the sources ticked.
    // Last: the priced service purchase stays.
    void otherSources()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO dbo.Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, RNFormal, IndexState, IssuantID, SeconderID) VALUES (601, 1, '1403/01/01', 1013, "
            "21, '1403/05/20', 11, 3, 2, 2);"
            "INSERT INTO dbo.Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value, "
            "PriValue, "
            "DIndexDocument, DIndexState) VALUES (6011, 601, 1, 1, 1, 1, 1, 1013, 3);"
            "INSERT INTO dbo.Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, TotFactor, RialTax, "
            "RialToll)"
            " VALUES (6011, 1, 6011, 1, 400000, 36000, 0);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, MoeinType) VALUES"
            " (1, 960, '9601', 'خرید خدمات', 1), (1, 961, '9602', 'مالیات خدمات', 2), (1, 962, '9603', "
            "'بانک', 0);"
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DaysNo, DocumentStateNo, CodeDocumentSpecies) VALUES"
            " (1, 95, '1403/01/01', 95, 9501, '1403/05/25', 1, 2, 100);"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, RNPersona, "
            "Debtor, "
            "Creditor) VALUES (1, 951, 95, 960, 11, 800000, 0), (1, 952, 95, 961, 11, 72000, 0),"
            " (1, 953, 95, 962, NULL, 0, 872000);")));
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1), QString());
        QCOMPARE(
            rows(QStringLiteral("Tbl_TempDetailBuy169"),
                 QStringLiteral("FactorNo, Price, MaliatArzeshAfzoodeh, KalaType, BargashtType, SystemTag")),
            QStringLiteral("11:2500000:225000:1:-:1 13:50000000:0:1:-:1 21:400000:36000:12:0:1 "
                           "12:3000000:300000:1:-:1 95:800000:72000:12:0:2"));
        {
            TForm_Acc_CreateDiskProvision169 form;
            form.RadioGroup_Season->button(1)->click();
            form.CheckBox_Accounting->setChecked(false);
            QVERIFY(form.fViewBuy());
            QStringList shown;
            for (int row = 0; row < form.ADO_Report->rowCount(); ++row)
                shown << form.ADO_Report->valueAt(row, QStringLiteral("FactorNo")).toString();
            QCOMPARE(shown.join(u' '), QStringLiteral("11 13 21 12"));
        }
    }

    // Fixed-asset purchases (SystemTag 3), an asset a row: the summer's acquisition at its first state only
    // (its second state, an establishment, a spring acquisition and company 2's left out) with its voucher,
    // and the price change by renewal (a revaluation left out); none under grouping by seller; the window
    // shows them while «دارایی ثابت» is ticked.
    void assetPurchases()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, "
            "RNPersona, RNCompany, AdvertNo) VALUES (1, 701, '1403/01/01', 3501, 31, '1403/05/02', NULL, 12, 9001),"
            " (1, 702, '1403/01/01', 3502, 32, '1403/05/03', NULL, 12, 0),"
            " (1, 703, '1403/01/01', 3501, 33, '1403/02/03', NULL, 12, 0),"
            " (2, 701, '1403/01/01', 3501, 31, '1403/05/02', NULL, 12, 0);"
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset, Price, RialTax, RialToll, "
            "RialDiscount, RialCentDiscount) VALUES (1, 7011, 701, 'خودرو', 10000000, 900000, 100000, 200000, "
            "50000), (1, 7021, 702, 'ساختمان', 7000000, 0, 0, 0, 0), (1, 7031, 703, 'میز', 1000000, 0, 0, 0, 0),"
            " (2, 7011, 701, 'دیگر', 5, 0, 0, 0, 0);"
            "INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking) VALUES (1, 70111, 7011, 1),"
            " (1, 70112, 7011, 2);"
            "INSERT INTO Tbl_Ass_HeadModify (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, "
            "OperativeDate, IndexStatus, Price, RNPersona, RialTax) VALUES (1, 7101, '1403/01/01', 3543, 41, "
            "'1403/06/02', '1403/06/01', 1, 3000000, 11, 270000), (1, 7102, '1403/01/01', 3543, 42, '1403/06/03', "
            "'1403/06/01', 3, 4000000, 11, 0);"
            "INSERT INTO Tbl_Ass_DetailModify (Company, RecNo, RefRecNo, RNAsset) VALUES (1, 7101, 7101, 7011),"
            " (1, 7102, 7102, 7011)")));
        const auto clear = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Ass_DetailModify; DELETE FROM Tbl_Ass_HeadModify;"
                                "DELETE FROM Tbl_Ass_AssetModify; DELETE FROM Tbl_Ass_DetailAsset;"
                                "DELETE FROM Tbl_Ass_HeadAsset"));
        });
        const QString assets = QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws(':', FactorNo, KalaKhadamatName, KalaType, BargashtType, "
            "trim_scale(Price), trim_scale(MaliatArzeshAfzoodeh), trim_scale(TakhfifPrice), "
            "HCForoushandeTypeCode, ForoushandeLastNameSherkatName, coalesce(SanadNO::text, '-')), ' ' ORDER BY "
            "AutoNumber), '') FROM Acc.Tbl_TempDetailBuy169 WHERE UserID = ? AND SystemTag = 3");
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 1), QString());
        QCOMPARE(fValue(assets, {Clerk}),
                 QStringLiteral("41:خودرو:12:0:3000000:270000:0:1:احمدی:- "
                                "31:خودرو:12:0:10000000:1000000:250000:2:شرکت نمونه:90"));
        QCOMPARE(run(QStringLiteral("SP_ReportDetailBuy_169"), 2), QString());
        QCOMPARE(fValue(assets, {Clerk}), QString());

        TForm_Acc_CreateDiskProvision169 form;
        QVERIFY(form.CheckBox_Asset->isEnabled() && form.CheckBox_Asset->isChecked());
        form.RadioGroup_Season->button(1)->click();
        const auto shown = [&form] {
            [&] { QVERIFY(form.fViewBuy()); }();
            QStringList numbers;
            for (int row = 0; row < form.ADO_Report->rowCount(); ++row)
                numbers << form.ADO_Report->valueAt(row, QStringLiteral("FactorNo")).toString();
            return numbers;
        };
        QVERIFY(shown().contains(QStringLiteral("31")));
        form.CheckBox_Asset->setChecked(false);
        QVERIFY(!shown().contains(QStringLiteral("31")));
    }

    // A customer not of kind 1 is named by the document's one-off address; the city prefix is the code of
    // the geography entry under the city of the address (the customer's chosen address, else the one-off).
    void oneOffCustomer()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 95050, 95000, "
            "'23', 'تهران'),"
            " (1, 95051, 95050, '021', 'پیش شماره'), (1, 95060, 95001, '31', 'اصفهان'), (1, 95061, 95060, "
            "'031', 'پیش شماره');"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, RefCity, Address) VALUES"
            " (1, 1, 100, 95050, 'نشانی');"
            "UPDATE Sal.Tbl_HeadDocument SET RefAddress = 1 WHERE Company = 1 AND RecNo = 1;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 13, '13', 'مشتریان', 'گذری');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode, IndexKind, "
            "IsActive) "
            "VALUES (1, 102, 13, '102', 2, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, DayNo, "
            "IndexDocument, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus) VALUES"
            " (1, 7, '1403/01/01', 7, '1403/06/20', 1, 3001, 20, 1, 102, 500, 1);"
            "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName, RefCity) VALUES"
            " (1, 1, 7, 'مشتری گذری', 95060);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, ForQty, Rate, DIndexStatus, RNCellar, IsGift) VALUES"
            " (1, 71, 7, 1, 1, 1, 101, 1, 1, 0, 50000, 1, 500, 0);")));
        QCOMPARE(run(QStringLiteral("SP_ReportDetailSale_169"), 1), QString());
        QCOMPARE(
            rows(QStringLiteral("Tbl_TempDetailSale169"),
                 QStringLiteral("FactorNo, KharidarName, KharidarLastNameSherkatName, KharidarPerCityCode")),
            QStringLiteral("1:علی:احمدی:021 2:-:شرکت نمونه:- 7:مشتری گذری:مشتری گذری:031 3:علی:احمدی:-"));
    }

    // The sale contracts: one row per invoice of a contract in the period (an invoice of no contract, or of
    // the spring, stays out), the contract's total net of its decrease, its party a company or a person, the
    // currency block only on the currency invoice; run only with right 510 in the session's company, the rows
    // the user's own and only their ticks writable; the window writes them in the contract table's layout.
    void saleContracts()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 60, '60', 'پروژه', 1);"
            "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNCompany, Subject, "
            "IsActive) VALUES (1, 70, 'T-70', 60, 12, 'ساخت پل', 1);"
            "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNPersona, IsActive) "
            "VALUES (1, 73, 'T-73', 60, 11, 1);"
            "INSERT INTO Sal.Tbl_DetailTreaty (Company, RecNo, RefTreaty, DTreatyNo, DocumentDate, "
            "StartDate, "
            "EndDate, Priority, IndexKind, TotAmount) VALUES"
            " (1, 71, 70, 'T-70', '1403/03/01', '1403/03/01', '1403/12/29', 1, 1, 10000000),"
            " (1, 74, 73, 'T-73', '1403/02/01', '1403/02/01', '1403/12/29', 1, 1, 400000);"
            "INSERT INTO Sal.Tbl_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, "
            "RefScruple, Qty, PriQty, Rate) VALUES (1, 1, 71, 1, 2, 1, 101, 10, 10, 1000000),"
            " (3, 1, 74, 1, 1, 2, 101, 3, 3, 100000), (4, 1, 74, 2, 1, 1, 101, 1, 1, 100000);"
            "INSERT INTO Sal.Tbl_DetailTreaty (Company, RecNo, RefTreaty, DTreatyNo, DocumentDate, "
            "StartDate, "
            "EndDate, Priority, IndexKind, TotAmount) VALUES"
            " (1, 72, 70, 'T-70-1', '1403/05/01', '1403/05/01', '1403/12/29', 2, -1, 1000000);"
            "INSERT INTO Sal.Tbl_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, "
            "RefScruple, Qty, PriQty, Rate) VALUES (2, 1, 72, 1, 2, 1, 101, 1, 1, 1000000);"
            "UPDATE Sal.Tbl_HeadDocument SET RefTreaty = 70 WHERE Company = 1 AND RecNo = 2;"
            "UPDATE Sal.Tbl_HeadDocument SET RefTreaty = 73 WHERE Company = 1 AND RecNo IN (3, 6);")));
        const QString fields = QStringLiteral(
            "SuratVaziatNumber, GharardadNumber, GharardadSubject, GharardadDate, TotalPrice, Nakhales, "
            "KhalesPrice, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, K_TypeCode, K_LastNameSherkatName, "
            "K_EconomicNO, ArzType, Arz_Nakhales, ArzBarabari_NaKhales, MoadelRialiNaKhales, SanadNO");
        QCOMPARE(run(QStringLiteral("SP_ReportDetailTreatySale_169"), 0), QString());
        const QString expected = QStringLiteral(
            "2:T-70:ساخت پل:1403/03/01:9000000:700000:700000:63000:7000:2:شرکت نمونه:411111111111:-:-:-:-:- "
            "3:T-73:-:1403/02/01:400000:300000:300000:0:0:1:احمدی:-:840:3:100000:300000:90");
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailTreatySale169"), fields), expected);
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Acc.Tbl_TempDetailTreatySale169 SET Nakhales = 1"))
                    .startsWith(QStringLiteral("permission denied")));
        QVERIFY(
            fUserMessage(
                QStringLiteral("INSERT INTO Acc.Tbl_TempDetailTreatySale169 (Company, UserID) VALUES (1, 2)"))
                .startsWith(QStringLiteral("permission denied")));

        QCOMPARE(fConnectAs(1, Refused, Password), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailTreatySale_169"), 0),
                 QStringLiteral("permission denied: right 510 of company 1 is not held"));
        QCOMPARE(fConnectAs(1, Second, Password), QString());
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailTreatySale169"), QStringLiteral("Radif")), QString());
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(run(QStringLiteral("SP_ReportDetailTreatySale_169"), 0, 1),
                 QStringLiteral("permission denied: company 1 is not the session's"));
        QCOMPARE(run(QStringLiteral("SP_ReportDetailTreatySale_169"), 0, 2), QString());
        QCOMPARE(rows(QStringLiteral("Tbl_TempDetailTreatySale169"), QStringLiteral("Radif")), QString());

        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Acc_CreateDiskProvision169 form;
        form.RadioGroup_Season->button(1)->click();
        QVERIFY(form.fViewTreaty());
        QVERIFY(!form.AclCategory->isEnabled());
        QCOMPARE(form.vCurrentReport, QStringLiteral("Daryaft_Detail"));
        QCOMPARE(form.ADO_Report->rowCount(), 2);
        QCOMPARE(form.Label_Sums->text().section(QStringLiteral("   "), 1, 1), QStringLiteral("1,000,000"));
        form.ADO_Report->locate({QStringLiteral("SuratVaziatNumber")}, {QStringLiteral("2")});
        form.ADO_Report->setValue(QStringLiteral("IsSelected"), 0);
        form.ADO_Report->post();
        QTemporaryDir dir;
        QString error;
        const QString path = dir.filePath(QStringLiteral("daryaft.xlsx"));
        QVERIFY2(form.fWriteFile(path, error), qPrintable(error));
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("Daryaft_Detail"));
        QCOMPARE(
            sheetRow(sheet, 1, 49).join(u' '),
            QStringLiteral(
                "ReportType BargashtType K_TypeCode K_Name K_LastNameSherkatName K_Tabeiat K_NationalCode "
                "K_EconomicNO K_PostCode K_TellPishCode K_Tell K_Address StateCode CityCode "
                "GharardadSubject GharardadDate GharardadNumber TotalPrice SuratVaziatNumber "
                "SuratVaziatDate DaryaftDate Nakhales KhalesPrice MaliatMaksooreh MaliatArzeshAfzoodeh "
                "AvarezArzeshAfzoodeh SayerAvarez ArzType Arz_TotalPrice Arz_Nakhales Arz_Khales "
                "Arz_MaliatMaksooreh Arz_MaliatArzeshAfzoodeh Arz_AvarezArzeshAfzoodeh Arz_SayerAvarez "
                "ArzBarabari_NaKhales ArzBarabari_Khales ArzBarabari_MaliatMaksooreh "
                "ArzBarabari_MaliatArzeshAfzoodeh ArzBarabari_SayerAvarez MoadelRialiNaKhales "
                "MoadelRialiKosoorat MoadelRialiKhales MoadelRialiMaliatArzeshAfzoodeh "
                "MoadelRialiAvarezArzeshAfzoodeh MoadelRialiSayerAvarez SanadNO SanadDate -"));
        QCOMPARE(sheetRow(sheet, 2, 49).join(u'|'),
                 QStringLiteral("-|0|1|علی|احمدی|-|0012345678|-|1234567890|-|02188888888|"
                                "تهران، خیابان یک|23|2301001|-|1403/02/01|T-73|400000|3|1403/06/05|"
                                "1403/06/05|300000|300000|0|0|0|0|840|0|3|3|0|0|0|0|100000|100000|0|0|0|"
                                "300000|0|300000|0|0|0|90|1403/06/06|-"));
        QCOMPARE(sheetRow(sheet, 3, 1).join(u'|'), QStringLiteral("-"));
    }
};

QTEST_MAIN(tst_DiskProvision169)
#include "tst_diskprovision169.moc"
