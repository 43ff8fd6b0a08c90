#include "ListAnswer.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "pricing/Unit_Sal_DetailBelong.h"
#include "pricing/Unit_Sal_DetailQtyBelong.h"
#include "pricing/Unit_Sal_FactorEvaluation.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // a sales clerk of company 1
constexpr int Stranger = 4; // a clerk of company 2

// Company 1: goods 1 (screw), 2 (nut), 3 (pipe: main unit 101, secondary 102, 1 = 12) and service 5;
// warehouse 500. Factor groups 1 (rial, goods and services), 2 (gifts of goods), 3 (taxes, goods and
// services). Factors, all of 1403 unless said (inactive here; each case switches its own on):
//  11 5 % off each row (amount tier);
//  12 off per row for goods 1 and 3: goods 1 by its quantity, 1-9 units 100 a unit, 10-20 1,000 per 5 units;
//     goods 3 in the secondary unit, 12-24 50 per 12;
//  13 a carriage of 1,000,000 added on the document total, spread by quantity;
//  14 100 off the document total, spread equally;
//  15 value-added tax, definitive, priority 2: 1402 9 %, 1403 10 %;
//  17 100 added to each row, priority 1;
//  18 1,001 off the document total for 1-1,000 units per 3 units, spread by amount;
//  21 a gift of goods 2 (warehouse 500) for goods 1, 10-20 units, one per 5;
//  22 an optional 100 off the document total, spread equally.
//  23 3 % off each row sold by method 1 (in person);
//  24 two of goods 2 free with a document of any amount;
//  25 an optional gift for goods 1, 10-20 units, one per 5, of goods 2 or of goods 1 itself.
// Goods 2 is declared at 480 from 1403/06/01.
// Company 2 has a factor 11 of its own: 1 % off each row.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_HeadClause; DELETE FROM Sal.Tbl_DefineBelong;"
    "DELETE FROM Sal.Tbl_DefineGroupBelong; DELETE FROM Tbl_Clr_DefineObject; DELETE FROM "
    "Sal.Tbl_DefineService;"
    "DELETE FROM Tbl_Clr_DefineCellar;"
    "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple) VALUES (1, 101, 'عدد'), (1, 102, 'بسته')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0), (1, 2, '1002', 'مهره', 101, NULL, 0, 0),"
    " (1, 3, '1003', 'لوله', 101, 102, 1, 12);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple) VALUES"
    " (1, 5, '01', 'نصب', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (500, 1, '101', "
    "'انبار');"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
    " (1, 1, '1403/01/01', '1403/12/30');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta, "
    "RefIssuant,"
    " IndexStatus) VALUES (1, 60, '1403/01/01', 1, '1403/06/01', 1, 1, 1);"
    "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject, "
    "RefScruple,"
    " LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 6001, 60, 1, 1, 2, 101, 1, 1000, 480, 1);"
    "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 60;"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, '01', "
    "'حضوری'),"
    " (1, 2, '02', 'تلفنی') ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
    " IndexDistrictSale) VALUES (1, 1, '1', 'تخفیفات', 2, 4), (1, 2, '2', 'اشانتیون', 1, 1),"
    " (1, 3, '3', 'مالیات', 2, 4), (2, 1, '1', 'تخفیفات', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES"
    " (1, 11, 1, '101', 'تخفیف درصدی', 1, 2, 2, 1, 1, 2, 1, 2, 1, 0),"
    " (1, 12, 1, '102', 'تخفیف پلکانی', 1, 2, 2, 1, 1, 2, 2, 1, 1, 0),"
    " (1, 13, 1, '103', 'هزینه حمل', 1, 1, 1, 1, 1, 2, 1, 1, 1, 0),"
    " (1, 14, 1, '104', 'تخفیف مساوی', 1, 2, 1, 1, 3, 2, 1, 1, 1, 0),"
    " (1, 15, 3, '301', 'مالیات بر ارزش افزوده', 2, 1, 2, 1, 1, 1, 1, 2, 2, 0),"
    " (1, 17, 1, '105', 'افزایش ثابت', 1, 1, 2, 1, 1, 2, 1, 1, 1, 0),"
    " (1, 18, 1, '106', 'تخفیف مبلغی', 1, 2, 1, 1, 2, 2, 1, 1, 1, 0),"
    " (1, 21, 2, '201', 'اشانتیون پیچ', 1, 1, 2, 1, 1, 2, 2, 1, 1, 0),"
    " (1, 22, 1, '107', 'تخفیف ویژه', 1, 2, 1, 2, 3, 2, 1, 1, 1, 0),"
    " (1, 23, 1, '108', 'تخفیف فروش حضوری', 1, 2, 2, 1, 1, 2, 7, 2, 1, 0),"
    " (1, 24, 2, '202', 'اشانتیون فاکتور', 1, 1, 1, 1, 1, 2, 1, 1, 1, 0),"
    " (1, 25, 2, '203', 'اشانتیون انتخابی', 1, 1, 2, 2, 1, 2, 2, 1, 1, 0),"
    " (2, 11, 1, '101', 'تخفیف دو', 1, 2, 2, 1, 1, 2, 1, 2, 1, 1);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 111, 11, '1403/01/01', '1403/12/30', 2), (1, 121, 12, '1403/01/01', '1403/12/30', 1),"
    " (1, 131, 13, '1403/01/01', '1403/12/30', 2), (1, 141, 14, '1403/01/01', '1403/12/30', 2),"
    " (1, 151, 15, '1402/01/01', '1402/12/29', 2), (1, 152, 15, '1403/01/01', '1403/12/30', 2),"
    " (1, 171, 17, '1403/01/01', '1403/12/30', 2), (1, 181, 18, '1403/01/01', '1403/12/30', 1),"
    " (1, 211, 21, '1403/01/01', '1403/12/30', 1), (1, 221, 22, '1403/01/01', '1403/12/30', 2),"
    " (1, 231, 23, '1403/01/01', '1403/12/30', 2), (1, 241, 24, '1403/01/01', '1403/12/30', 2),"
    " (1, 251, 25, '1403/01/01', '1403/12/30', 1),"
    " (2, 911, 11, '1403/01/01', '1403/12/30', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple) "
    "VALUES"
    " (1, 1111, 111, NULL, NULL, NULL), (1, 1211, 121, 1, 1, 101), (1, 1212, 121, 3, 1, 102),"
    " (1, 1311, 131, NULL, NULL, NULL), (1, 1411, 141, NULL, NULL, NULL), (1, 1511, 151, NULL, NULL, NULL),"
    " (1, 1521, 152, NULL, NULL, NULL), (1, 1711, 171, NULL, NULL, NULL), (1, 1811, 181, NULL, NULL, NULL),"
    " (1, 2111, 211, 1, 1, 101), (1, 2211, 221, NULL, NULL, NULL), (1, 2411, 241, NULL, NULL, NULL),"
    " (1, 2511, 251, 1, 1, 101),"
    " (2, 9111, 911, NULL, NULL, NULL);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefSaleMethod) VALUES (1, 2311, 231, 1);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount, RefCellar,"
    " RefObject, KindOfService, RefScruple) VALUES"
    " (1, 11111, 1111, 1, 999999999999, 1, 5, NULL, NULL, NULL, NULL),"
    " (1, 12111, 1211, 1, 9, 1, 100, NULL, NULL, NULL, NULL),"
    " (1, 12112, 1211, 10, 20, 5, 1000, NULL, NULL, NULL, NULL),"
    " (1, 12121, 1212, 12, 24, 12, 50, NULL, NULL, NULL, NULL),"
    " (1, 13111, 1311, 1, 999999999999, 1, 1000000, NULL, NULL, NULL, NULL),"
    " (1, 14111, 1411, 1, 999999999999, 1, 100, NULL, NULL, NULL, NULL),"
    " (1, 15111, 1511, 1, 999999999999, 1, 9, NULL, NULL, NULL, NULL),"
    " (1, 15211, 1521, 1, 999999999999, 1, 10, NULL, NULL, NULL, NULL),"
    " (1, 17111, 1711, 1, 999999999999, 1, 100, NULL, NULL, NULL, NULL),"
    " (1, 18111, 1811, 1, 1000, 3, 1001, NULL, NULL, NULL, NULL),"
    " (1, 21111, 2111, 10, 20, 5, 1, 500, 2, 1, 101),"
    " (1, 22111, 2211, 1, 999999999999, 1, 100, NULL, NULL, NULL, NULL),"
    " (1, 23111, 2311, 1, 999999999999, 1, 3, NULL, NULL, NULL, NULL),"
    " (1, 24111, 2411, 1, 999999999999, 1, 2, 500, 2, 1, 101),"
    " (1, 25111, 2511, 10, 20, 5, 1, 500, 2, 1, 101), (1, 25112, 2511, 10, 20, 5, 1, 500, 1, 1, 101),"
    " (2, 91111, 9111, 1, 999999999999, 1, 1, NULL, NULL, NULL, NULL);");

// Warehouse 500 keeps goods 1 to 3 in its place, not goods 4; goods 3 is inactive; the clerk sees 500 but
// not 501.
const QString GiftPlaces = QStringLiteral(
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
    " (1, 4, '1004', 'واشر', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (501, 1, '102', 'انبار "
    "دو');"
    "INSERT INTO Tbl_Clr_PhysicalPlace (Company, RecNo, RNCellar, CodePhysical, NamePhysical) VALUES"
    " (1, 901, 500, '101901', 'قفسه');"
    "INSERT INTO Tbl_Clr_PhysicalPlaceObject (Company, RecNo, RNObject, RNPhysical) VALUES (1, 900, 1, 901),"
    " (1, 901, 2, 901), (1, 902, 3, 901);"
    "INSERT INTO Tbl_Clr_PermissionCellar (Company, RecNo, RNCellar, UserID, ViewDocument) VALUES (1, 901, "
    "500, 3, 1);"
    "UPDATE Tbl_Clr_DefineObject SET Active = 0 WHERE Company = 1 AND RecNo = 3;");
const QString GiftPlacesUndone =
    QStringLiteral("DELETE FROM Tbl_Clr_PermissionCellar WHERE RecNo = 901; DELETE FROM "
                   "Tbl_Clr_PhysicalPlaceObject WHERE RecNo"
                   " IN (900, 901, 902); DELETE FROM Tbl_Clr_PhysicalPlace WHERE RecNo = 901; DELETE FROM "
                   "Tbl_Clr_DefineCellar WHERE"
                   " RecNo = 501;"
                   "UPDATE Tbl_Clr_DefineObject SET Active = 1 WHERE Company = 1 AND RecNo = 3;"
                   "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 4;");

// The lines of an evaluation, one text: "kind:row:factor=amount" for amount lines, gifts with their item,
// quantity and price ("?" for none), in calculation order per row; the document totals only when asked.
const QString Lines = QStringLiteral(
    "SELECT coalesce(string_agg(CASE WHEN l.LineKind = 2 THEN format('2:%s:%s item%s %sx%s=%s', l.RowKey,"
    " l.RefBelong, l.RefObject, trim_scale(l.Qty), coalesce(trim_scale(l.RateGift)::text, '?'),"
    " trim_scale(l.AmountBelong)) ELSE format('%s:%s:%s=%s', l.LineKind, coalesce(l.RowKey::text, '-'),"
    " l.RefBelong, trim_scale(l.AmountBelong)) END, '; ' ORDER BY l.LineKind <> 0, l.LineKind, l.RowKey,"
    " l.CalOrdering, l.RefBelong), '')"
    " FROM Sal.SP_BelongTODetailDocument(1, ?::jsonb, ?::jsonb, ?::jsonb) l WHERE l.LineKind > 0 OR ?");

QString fDocument(const QString &date)
{
    return QStringLiteral("{\"Date\": \"%1\", \"Customer\": 7}").arg(date);
}

// The lines, or the refusal in angle brackets, as the connection's role sees them.
QString fEvaluate(const QString &document, const QString &rows, const QString &choices = QStringLiteral("[]"),
                  bool totals = false)
{
    QString value;
    const QString error = fUserMessage(Lines, {document, rows, choices, totals}, &value);
    return error.isEmpty() ? value : u'<' + error + u'>';
}

// Three sold rows of a document as the sale window holds them.
QList<SaleFactorRow> fWindowRows()
{
    QList<SaleFactorRow> rows;
    for (int i = 1; i <= 3; ++i) {
        SaleFactorRow row;
        row.Key = 100 + i;
        row.Row = i;
        row.Object = i == 1 ? 1 : 3;
        row.Scruple = 101;
        row.Qty = *Money::fromText(i == 1 ? u"17" : u"1");
        row.Rate = *Money::fromText(u"1000");
        row.Code = QStringLiteral("100%1").arg(i);
        row.Name = QStringLiteral("کالا %1").arg(i);
        rows << row;
    }
    return rows;
}

// The codes of the factors a window lists, and the cells of a column of its rows grid.
QString fListed(const TForm_Sal_DocumentFactors &form)
{
    QStringList codes;
    for (int r = 0; r < form.ADO_DefineBelong->rowCount(); ++r)
        codes << form.ADO_DefineBelong->item(r, 0)->text();
    return codes.join(u' ');
}

QString fColumn(const TForm_Sal_DocumentFactors &form, int column)
{
    QStringList cells;
    for (int r = 0; r < form.ADO_Exportation->rowCount(); ++r)
        cells << form.ADO_Exportation->item(r, column)->text();
    return cells.join(u' ');
}

void pActivate(const QList<int> &factors)
{
    QStringList keys;
    for (int f : factors)
        keys << QString::number(f);
    QVERIFY(fRun(
        QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IsActive = (RecNo = ANY('{%1}'::integer[]))::integer"
                       " WHERE Company = 1")
            .arg(keys.join(u','))));
}
} // namespace

// The evaluation of a sale document's factors on the server: the values of its conditions and tiers, hand
// worked to the rial; how a document amount is spread without losing a rial and refused where it cannot be;
// the user's choices; the company a user's role is kept to; and how gift rows go with their factor.
class tst_SaleFactorEvaluation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), "
                           "(2, 'دو')")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, {}, 2);
        QVERIFY(fRun(Fixture));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { pRestoreInstallation(); }

    void factorCases_data()
    {
        QTest::addColumn<QList<int>>("factors");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("lines");

        const QString date = QStringLiteral("1403/05/01");
        // 5 % of 2,000,002 is 100,000.1; of a service row of 333, 16.65.
        QTest::newRow("percent of each row, goods and services")
            << QList<int>{11} << date
            << QStringLiteral("[{\"Key\": 1, \"Kind\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 2,"
                              " \"Rate\": 1000001}, {\"Key\": 2, \"Kind\": 2, \"Object\": 5, \"Qty\": 1,"
                              " \"Rate\": 333}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:11=100000; 1:2:11=17");
        QTest::newRow("percent not on a fixed asset")
            << QList<int>{11} << date
            << QStringLiteral("[{\"Key\": 1, \"Kind\": 3, \"Object\": 9, \"Qty\": 1, \"Rate\": 1000}]")
            << QStringLiteral("[]") << QString();
        QTest::newRow("stepwise, first tier: 100 a unit")
            << QList<int>{12} << date
            << QStringLiteral(
                   "[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"PriScruple\": 101, \"Qty\": 9,"
                   " \"Rate\": 100}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:12=900");
        QTest::newRow("stepwise, second tier: 1,000 per 5 units of 17")
            << QList<int>{12} << date
            << QStringLiteral(
                   "[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"PriScruple\": 101, \"Qty\": 17,"
                   " \"Rate\": 100}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:12=3000");
        QTest::newRow("stepwise, above the tiers")
            << QList<int>{12} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 21, \"Rate\": 100}]")
            << QStringLiteral("[]") << QString();
        QTest::newRow("stepwise, other goods")
            << QList<int>{12} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 2, \"Scruple\": 101, \"Qty\": 17, \"Rate\": 100}]")
            << QStringLiteral("[]") << QString();
        // Two main units of the pipe are 24 in the secondary unit its tier counts: 2 x 50.
        QTest::newRow("quantity basis in the secondary unit")
            << QList<int>{12} << date
            << QStringLiteral(
                   "[{\"Key\": 1, \"Object\": 3, \"Scruple\": 101, \"PriScruple\": 101,"
                   " \"ForScruple\": 102, \"Qty\": 2, \"PriQty\": 2, \"ForQty\": 24, \"Rate\": 1000}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:12=100");
        QTest::newRow("document total spread 2:3 by quantity")
            << QList<int>{13} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 2, \"Rate\": 100},"
                              " {\"Key\": 2, \"Object\": 2, \"Qty\": 3, \"Rate\": 100}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:13=400000; 1:2:13=600000");
        QTest::newRow("100 equally over three rows: 33, 33, 34")
            << QList<int>{14} << date
            << QStringLiteral("[{\"Key\": 1, \"Row\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 100},"
                              " {\"Key\": 2, \"Row\": 2, \"Object\": 2, \"Qty\": 5, \"Rate\": 70},"
                              " {\"Key\": 3, \"Row\": 3, \"Object\": 3, \"Qty\": 1, \"Rate\": 9}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:14=33; 1:2:14=33; 1:3:14=34");
        QTest::newRow("the remainder goes to the last row in row order")
            << QList<int>{14} << date
            << QStringLiteral("[{\"Key\": 7, \"Row\": 3, \"Object\": 1, \"Qty\": 1, \"Rate\": 100},"
                              " {\"Key\": 8, \"Row\": 1, \"Object\": 2, \"Qty\": 1, \"Rate\": 100},"
                              " {\"Key\": 9, \"Row\": 2, \"Object\": 3, \"Qty\": 1, \"Rate\": 100}]")
            << QStringLiteral("[]") << QStringLiteral("1:7:14=34; 1:8:14=33; 1:9:14=33");
        // 1,001 over 1,000, 2,000 and 3,000: 166.83, 333.67, 500.5 round to 167, 334, 501, one rial too many,
        // which the largest share gives back.
        QTest::newRow("by amount, the largest share takes the difference")
            << QList<int>{18} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000},"
                              " {\"Key\": 2, \"Object\": 2, \"Qty\": 1, \"Rate\": 2000},"
                              " {\"Key\": 3, \"Object\": 3, \"Qty\": 1, \"Rate\": 3000}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:18=167; 1:2:18=334; 1:3:18=500");
        QTest::newRow("value-added tax of 1402: 9 %")
            << QList<int>{15} << QStringLiteral("1402/12/29")
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000001}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:15=90000");
        QTest::newRow("value-added tax of 1403: 10 %")
            << QList<int>{15} << QStringLiteral("1403/01/01")
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000001}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:15=100000");
        QTest::newRow("no tax before its first condition")
            << QList<int>{15} << QStringLiteral("1401/12/29")
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000001}]")
            << QStringLiteral("[]") << QString();
        QTest::newRow("tax on the row with its lower-priority addition")
            << QList<int>{15, 17} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:17=100; 1:1:15=110");
        QTest::newRow("tax after a percent discount")
            << QList<int>{11, 15} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 4, \"Rate\": 2500}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:11=500; 1:1:15=950");
        QTest::newRow("a gift of 3 for 17 units, priced by its sold row")
            << QList<int>{21} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 17, \"Rate\": 100},"
                              " {\"Key\": 2, \"Object\": 2, \"Scruple\": 101, \"Qty\": 1, \"Rate\": 500}]")
            << QStringLiteral("[]") << QStringLiteral("2:1:21 item2 3x500=1500");
        QTest::newRow("a gift without a price has none")
            << QList<int>{21} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 17, \"Rate\": 100}]")
            << QStringLiteral("[]") << QStringLiteral("2:1:21 item2 3x?=0");
        QTest::newRow("a gift priced by its declaration from 1403/06/01")
            << QList<int>{21} << QStringLiteral("1403/07/01")
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 17, \"Rate\": 100}]")
            << QStringLiteral("[]") << QStringLiteral("2:1:21 item2 3x480=1440");
        QTest::newRow("no gift for 9 units")
            << QList<int>{21} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 9, \"Rate\": 100}]")
            << QStringLiteral("[]") << QString();
        QTest::newRow("a gift changed by hand")
            << QList<int>{21} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 17, \"Rate\": 100}]")
            << QStringLiteral("[{\"Belong\": 21, \"Key\": 1, \"Gift\": 2, \"Qty\": 2, \"Rate\": 450}]")
            << QStringLiteral("2:1:21 item2 2x450=900");
        QTest::newRow("a gift set to nothing")
            << QList<int>{21} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 17, \"Rate\": 100}]")
            << QStringLiteral("[{\"Belong\": 21, \"Key\": 1, \"Gift\": 2, \"Qty\": 0}]") << QString();
        QTest::newRow("an optional factor not chosen")
            << QList<int>{22} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 100}]")
            << QStringLiteral("[]") << QString();
        QTest::newRow("an optional factor chosen, valued by its tier")
            << QList<int>{22} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 100},"
                              " {\"Key\": 2, \"Object\": 2, \"Qty\": 1, \"Rate\": 100}]")
            << QStringLiteral("[{\"Belong\": 22}]") << QStringLiteral("1:1:22=50; 1:2:22=50");
        QTest::newRow("one parameter for the document, spread equally")
            << QList<int>{22} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 100},"
                              " {\"Key\": 2, \"Object\": 2, \"Qty\": 1, \"Rate\": 100},"
                              " {\"Key\": 3, \"Object\": 3, \"Qty\": 1, \"Rate\": 100}]")
            << QStringLiteral("[{\"Belong\": 22, \"Parameter\": 200}]")
            << QStringLiteral("1:1:22=67; 1:2:22=67; 1:3:22=66");
        QTest::newRow("a row's percent set by hand")
            << QList<int>{11} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000},"
                              " {\"Key\": 2, \"Object\": 2, \"Qty\": 1, \"Rate\": 1000}]")
            << QStringLiteral("[{\"Belong\": 11, \"Key\": 2, \"Parameter\": 12.5}]")
            << QStringLiteral("1:1:11=50; 1:2:11=125");
        QTest::newRow("gift rows of the buffer are not sold rows")
            << QList<int>{11} << date
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000},"
                              " {\"Key\": 2, \"Object\": 2, \"Qty\": 1, \"Rate\": 1000, \"IsGift\": 1}]")
            << QStringLiteral("[]") << QStringLiteral("1:1:11=50");
    }

    void factorCases()
    {
        QFETCH(QList<int>, factors);
        QFETCH(QString, date);
        QFETCH(QString, rows);
        QFETCH(QString, choices);
        QFETCH(QString, lines);
        pActivate(factors);
        QCOMPARE(fEvaluate(fDocument(date), rows, choices), lines);
    }

    // What a factor's condition names is taken from the row where the row says it, else from the document;
    // a gift on the document total goes once, on the first row in row order.
    void relationsAndDocumentGifts_data()
    {
        QTest::addColumn<QList<int>>("factors");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("lines");
        const QString rows =
            QStringLiteral("[{\"Key\": 8, \"Row\": 2, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000},"
                           " {\"Key\": 9, \"Row\": 1, \"Object\": 3, \"Qty\": 1, \"Rate\": 2000}]");
        QTest::newRow("method of the document")
            << QList<int>{23} << QStringLiteral("{\"Date\": \"1403/05/01\", \"SaleMethod\": 1}") << rows
            << QStringLiteral("1:8:23=30; 1:9:23=60");
        QTest::newRow("another method")
            << QList<int>{23} << QStringLiteral("{\"Date\": \"1403/05/01\", \"SaleMethod\": 2}") << rows
            << QString();
        QTest::newRow("a row's own method")
            << QList<int>{23} << QStringLiteral("{\"Date\": \"1403/05/01\", \"SaleMethod\": 2}")
            << QStringLiteral("[{\"Key\": 8, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000, \"SaleMethod\": 1},"
                              " {\"Key\": 9, \"Object\": 3, \"Qty\": 1, \"Rate\": 2000}]")
            << QStringLiteral("1:8:23=30");
        QTest::newRow("a document's gift on its first row")
            << QList<int>{24} << QStringLiteral("{\"Date\": \"1403/05/01\"}") << rows
            << QStringLiteral("2:9:24 item2 2x?=0");
    }

    void relationsAndDocumentGifts()
    {
        QFETCH(QList<int>, factors);
        QFETCH(QString, document);
        QFETCH(QString, rows);
        QFETCH(QString, lines);
        pActivate(factors);
        QCOMPARE(fEvaluate(document, rows), lines);
    }

    // Each factor's total over the document comes with its lines: the shares add up to the tier's amount.
    void documentTotals()
    {
        pActivate({13, 14});
        QCOMPARE(fEvaluate(fDocument(QStringLiteral("1403/05/01")),
                           QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 100},"
                                          " {\"Key\": 2, \"Object\": 2, \"Qty\": 1, \"Rate\": 100},"
                                          " {\"Key\": 3, \"Object\": 3, \"Qty\": 1, \"Rate\": 100}]"),
                           QStringLiteral("[]"), true),
                 QStringLiteral("0:-:13=1000000; 0:-:14=100; 1:1:13=333333; 1:1:14=33; 1:2:13=333333; "
                                "1:2:14=33; 1:3:13=333334; 1:3:14=34"));
    }

    // A document amount over rows whose quantities, or amounts, sum to nothing is refused, never divided.
    void zeroSumRefused_data()
    {
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("by quantity")
            << 13
            << QStringLiteral("[{\"Key\": 1, \"Kind\": 2, \"Object\": 5, \"Qty\": 0,"
                              " \"Amount\": 5000}]")
            << QStringLiteral("جمع مقدار ردیف‌های سند صفر است و مبلغ عامل "
                              "«هزینه "
                              "حمل» بر "
                              "آنها تسهیم نمی‌شود.");
        QTest::newRow("by amount")
            << 18
            << QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 0},"
                              " {\"Key\": 2, \"Object\": 2, \"Qty\": 2, \"Rate\": 0}]")
            << QStringLiteral(
                   "جمع مبلغ ردیف‌های سند صفر است و مبلغ عامل «تخفیف "
                   "مبلغی» بر "
                   "آنها تسهیم نمی‌شود.");
    }

    void zeroSumRefused()
    {
        QFETCH(int, factor);
        QFETCH(QString, rows);
        QFETCH(QString, message);
        pActivate({factor});
        QCOMPARE(fEvaluate(fDocument(QStringLiteral("1403/05/01")), rows), u'<' + message + u'>');
    }

    // What the user chooses is checked again: a definitive factor's value, a row not in the document, a
    // factor of nobody's, a parameter on a row without an amount, a discount over the document's amount.
    void choicesChecked_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("message");
        QTest::newRow("definitive") << QStringLiteral("[{\"Belong\": 15, \"Key\": 1, \"Parameter\": 1}]")
                                    << QStringLiteral("عامل انتخابی قطعی می باشد.");
        QTest::newRow("no such row") << QStringLiteral("[{\"Belong\": 11, \"Key\": 9, \"Parameter\": 1}]")
                                     << QStringLiteral("ردیف انتخابی برای عامل «تخفیف درصدی» در سند نیست.");
        QTest::newRow("no such factor") << QStringLiteral("[{\"Belong\": 99}]")
                                        << QStringLiteral("عامل انتخابی در این شرکت تعریف نشده است.");
        QTest::newRow("row without an amount")
            << QStringLiteral("[{\"Belong\": 11, \"Key\": 2, \"Parameter\": 3}]")
            << QStringLiteral("برای کالاهای بدون مبلغ نمی توان عامل تعریف کرد");
        QTest::newRow("discount over the document")
            << QStringLiteral("[{\"Belong\": 22, \"Parameter\": 1001}]")
            << QStringLiteral("مبلغ تخفیف نمی تواند از جمع مبلغ فاکتور بیشتر باشد!");
    }

    void choicesChecked()
    {
        QFETCH(QString, choices);
        QFETCH(QString, message);
        pActivate({11, 15, 22});
        QCOMPARE(fEvaluate(fDocument(QStringLiteral("1403/05/01")),
                           QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Qty\": 1, \"Rate\": 1000},"
                                          " {\"Key\": 2, \"Object\": 2, \"Qty\": 1, \"Rate\": 0}]"),
                           choices),
                 u'<' + message + u'>');
    }

    // What a gift may give, as the user reads it: the company's active goods (in a warehouse, those kept in
    // its places, and only a warehouse the user may see) or services; nothing of another company.
    void giftItems_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cellar");
        QTest::addColumn<QString>("codes");
        QTest::newRow("active goods") << Clerk << 1 << 0 << QStringLiteral("1001 1002 1004");
        QTest::newRow("kept in the warehouse") << Clerk << 1 << 500 << QStringLiteral("1001 1002");
        QTest::newRow("warehouse not seen") << Clerk << 1 << 501 << QString();
        QTest::newRow("services") << Clerk << 2 << 0 << QStringLiteral("01");
        QTest::newRow("another company's goods") << Stranger << 1 << 0 << QString();
        QTest::newRow("another company's warehouse") << Stranger << 1 << 500 << QString();
    }

    void giftItems()
    {
        QFETCH(int, user);
        QFETCH(int, kind);
        QFETCH(int, cellar);
        QFETCH(QString, codes);
        QVERIFY(fRun(GiftPlaces));
        const auto undo = qScopeGuard([] { QVERIFY(fRun(GiftPlacesUndone)); });
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        QString listed;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT coalesce(string_agg(Code, ' ' ORDER BY Code), '') FROM"
                                             " Sal.Fun_GiftItems(?, nullif(?, 0), 1)"),
                              {kind, cellar}, &listed),
                 QString());
        QCOMPARE(listed, codes);
        // The routine the pickers share reads the same.
        Session.CompanyCode = user == Stranger ? 2 : 1;
        const auto company = qScopeGuard([] { Session.CompanyCode = 1; });
        QCOMPARE(fGiftItem(kind, cellar, QStringLiteral("1002")).has_value(),
                 codes.contains(QStringLiteral("1002")));
        // So does the list they open, and its row taken is the item chosen.
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("Code"));
            return !offered.isEmpty();
        });
        const std::optional<SaleGiftItem> picked = fPickGiftItem(nullptr, kind, cellar);
        QStringList sorted = offered;
        sorted.sort();
        QCOMPARE(sorted.join(u' '), codes);
        QCOMPARE(picked ? picked->Code : QString(), offered.value(0));
    }

    // A gift's item or warehouse chosen by hand is one the gift may give, as the user may see it.
    void giftChoicesChecked_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("lines");
        QTest::newRow("another item of the warehouse")
            << QStringLiteral(
                   "[{\"Belong\": 21, \"Key\": 1, \"Gift\": 2, \"Object\": 1, \"Cellar\": 500, \"Rate\": 5}]")
            << QStringLiteral("2:1:21 item1 2x5=10");
        QTest::newRow("inactive item")
            << QStringLiteral("[{\"Belong\": 21, \"Key\": 1, \"Gift\": 2, \"Object\": 3}]")
            << QStringLiteral("<کالای انتخابی برای اشانتیون «اشانتیون پیچ» مجاز نیست.>");
        QTest::newRow("item not kept there")
            << QStringLiteral("[{\"Belong\": 21, \"Key\": 1, \"Gift\": 2, \"Object\": 4, \"Cellar\": 500}]")
            << QStringLiteral("<کالای انتخابی برای اشانتیون «اشانتیون پیچ» مجاز نیست.>");
        QTest::newRow("item of no company")
            << QStringLiteral("[{\"Belong\": 21, \"Key\": 1, \"Gift\": 2, \"Object\": 999}]")
            << QStringLiteral("<کالای انتخابی برای اشانتیون «اشانتیون پیچ» مجاز نیست.>");
        QTest::newRow("warehouse not seen")
            << QStringLiteral("[{\"Belong\": 21, \"Key\": 1, \"Gift\": 2, \"Cellar\": 501}]")
            << QStringLiteral("<انبار انتخابی برای اشانتیون «اشانتیون پیچ» مجاز نیست.>");
    }

    void giftChoicesChecked()
    {
        QFETCH(QString, choices);
        QFETCH(QString, lines);
        pActivate({21});
        QVERIFY(fRun(GiftPlaces));
        const auto undo = qScopeGuard([] { QVERIFY(fRun(GiftPlacesUndone)); });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fEvaluate(fDocument(QStringLiteral("1403/05/01")),
                           QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 10,"
                                          " \"Rate\": 1000}]"),
                           choices),
                 lines);
    }

    // The quantity window takes a gift item by its code, only one the gift may give.
    void quantityWindowGiftItem()
    {
        pActivate({21});
        QVERIFY(fRun(GiftPlaces));
        const auto undo = qScopeGuard([] { QVERIFY(fRun(GiftPlacesUndone)); });
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        TForm_Sal_DetailQtyBelong form;
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, true);
        // The gift without a price is asked for; cancelled, it stays to be typed.
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفا قیمت مهره را وارد کنید:")});
        ScriptedResponder::clear();
        form.show();
        form.AclEdit->trigger();
        QStandardItem *code = form.ADO_Exportation->item(0, TForm_Sal_DetailQtyBelong::ColGiftCode);
        QVERIFY(code->isEditable());
        code->setText(QStringLiteral("1003"));
        form.ADO_Exportation->item(0, TForm_Sal_DetailQtyBelong::ColRateGift)->setText(QStringLiteral("450"));
        form.AclOk->trigger();
        QVERIFY(!form.vChangeBelong);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("کد کالا نامعتبر مي باشد.")});
        ScriptedResponder::clear();
        form.ADO_Exportation->item(0, TForm_Sal_DetailQtyBelong::ColGiftCode)
            ->setText(QStringLiteral("1001"));
        form.AclOk->trigger();
        QVERIFY(form.vChangeBelong);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        ScriptedResponder::stop();
        const SaleFactorChoice gift = form.fChoices().first();
        QCOMPARE(
            QStringLiteral("%1 %2 %3 %4").arg(gift.Belong).arg(gift.Gift).arg(gift.Object).arg(gift.Scruple),
            QStringLiteral("21 2 1 101"));
    }

    // The quantity window asks the form and process before a gift is changed.
    void quantityWindowPermission_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("shown");
        QTest::newRow("invoice") << 31 << QString() << QString();
        QTest::newRow("return") << 30 << QString()
                                << QStringLiteral("امکان تغییر عوامل مقداری در این فرم وجود ندارد!");
        QTest::newRow("inactive process")
            << 31 << QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET IsActive = 0")
            << QStringLiteral("امکان تغییر اشانتیون وجود ندارد.");
    }

    void quantityWindowPermission()
    {
        QFETCH(int, form);
        QFETCH(QString, setup);
        QFETCH(QString, shown);
        pActivate({21});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "Cellar)"
            " VALUES (1, 30, '30', 'برگشت', 3002, 3, 1), (1, 31, '31', 'فاکتور', 3001, 2, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, 'P1', 'فروش', 1);")));
        const auto undo = qScopeGuard([] {
            QVERIFY(
                fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineProcess; DELETE FROM Sal.Tbl_DefineForm")));
        });
        if (!setup.isEmpty()) QVERIFY(fRun(setup));
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        TForm_Sal_DetailQtyBelong window;
        SaleFactorDocument document{QStringLiteral("1403/05/01"), 7};
        document.Process = 1;
        document.Form = form;
        window.pManagerForm(document, fWindowRows(), {}, true);
        ScriptedResponder::clear();
        window.show();
        window.AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(window.AclOk->isEnabled(), shown.isEmpty());
        ScriptedResponder::stop();
    }

    // A factor locked on a stored row comes back as it is stored, marked, and the windows neither change
    // nor remove it.
    void lockedFactorInWindows()
    {
        pActivate({22});
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentDate, IndexStatus)"
            " VALUES (1, 700, '1403/01/01', '1403/05/01', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 7001, 700, 1, 1, 1, 101, 17, 17, 1000, "
            "1);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType,"
            " SumAmount, Amount, AmountBelong, CurAmountBelong, IsChange, IsLock)"
            " VALUES (1, 70011, 700, 7001, 22, 2, 17000, 77, 77, 0, 1, 1);")));
        const auto undo =
            qScopeGuard([] { QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument"))); });
        QList<SaleFactorRow> rows = fWindowRows();
        rows[0].DRecNo = 7001;
        // The discount of 100 spread equally would give the rows 33, 33 and 34: locked, row 1 keeps its 77
        // and the others get none.
        QStringList lines;
        for (const SaleFactorLine &line :
             fEvaluateSaleFactors({QStringLiteral("1403/05/01"), 7}, rows, {{22}}))
            lines << QStringLiteral("%1:%2:%3=%4%5")
                         .arg(line.LineKind)
                         .arg(line.RowKey)
                         .arg(line.RefBelong)
                         .arg(line.AmountBelong.toString(),
                              line.IsLock ? QStringLiteral(" locked") : QString());
        QCOMPARE(lines.join(u' '), QStringLiteral("0:0:22=77 locked 1:101:22=77 locked"));
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        TForm_Sal_DetailBelong form;
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, rows, {{22}}, true);
        form.show();
        form.pSelectBelong(22);
        form.AclEdit->trigger();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 (QStringList{QStringLiteral("عامل انتخابی قابل تغییر نمی باشد."),
                              QStringLiteral("عامل انتخابی قابل حذف نمی باشد.")}));
        QVERIFY(!form.vChangeBelong);
        ScriptedResponder::stop();
    }

    // A user's role evaluates with its own company's factors, whatever company it names, and cannot be
    // given another company's factor; the clerk of company 1 gets company 1's.
    void companyOfTheSession()
    {
        pActivate({11, 21});
        const QString document = fDocument(QStringLiteral("1403/05/01"));
        const QString rows = QStringLiteral("[{\"Key\": 1, \"Object\": 1, \"Scruple\": 101, \"Qty\": 10,"
                                            " \"Rate\": 1000}]");
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fEvaluate(document, rows), QStringLiteral("1:1:11=500; 2:1:21 item2 2x?=0"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fEvaluate(document, rows), QStringLiteral("1:1:11=100"));
        QCOMPARE(fEvaluate(document, rows, QStringLiteral("[{\"Belong\": 22}]")),
                 QStringLiteral("<عامل انتخابی در این شرکت تعریف نشده است.>"));
        // The conditions and tiers themselves stay out of its reach.
        QCOMPARE(fEvaluate(document, QStringLiteral("[]"), QStringLiteral("[]")), QString());
        QString count;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailStepwise WHERE Company = 1"),
                              {}, &count),
                 QString());
        QCOMPARE(count, QStringLiteral("0"));
    }

    // The routine the windows and the save call: exact decimals go and come back as texts, the lines in
    // calculation order with the document's totals, a choice by hand weighed again.
    void evaluationRoutine()
    {
        pActivate({11, 15});
        SaleFactorRow row;
        row.Key = 5;
        row.Object = 1;
        row.Qty = *Money::fromText(u"3");
        row.Rate = *Money::fromText(u"3333.3333");
        row.CurEqualRate = *Decimal::fromText(u"4");
        const SaleFactorDocument document{QStringLiteral("1403/05/01"), 7};
        // 3 x 3,333.3333 is 10,000 to the rial: 5 % off is 500, then 10 % tax of 9,500.
        QList<SaleFactorLine> lines = fEvaluateSaleFactors(document, {row});
        QStringList texts;
        for (const SaleFactorLine &line : lines)
            texts << QStringLiteral("%1:%2:%3=%4/%5 on %6")
                         .arg(line.LineKind)
                         .arg(line.RowKey)
                         .arg(line.RefBelong)
                         .arg(line.AmountBelong.toString(), line.CurAmountBelong.toString(),
                              line.SumAmount.toString());
        QCOMPARE(texts.join(u' '), QStringLiteral("0:0:11=500/125 on 10000 1:5:11=500/125 on 10000 "
                                                  "0:0:15=950/237.5 on 9500 1:5:15=950/237.5 on 9500"));
        QCOMPARE(fSaleFactorsNet(lines).toString(), QStringLiteral("450"));
        SaleFactorChoice choice;
        choice.Belong = 11;
        choice.Key = 5;
        choice.Parameter = *Decimal::fromText(u"12.5");
        lines = fEvaluateSaleFactors(document, {row}, {choice});
        QCOMPARE(fSaleFactorsSum(lines, 2).toString(), QStringLiteral("1250"));
        QCOMPARE(fSaleFactorsSum(lines, 1).toString(), QStringLiteral("875"));
        choice.Belong = 15;
        QVERIFY_THROWS_EXCEPTION(SqlError, fEvaluateSaleFactors(document, {row}, {choice}));
    }

    // The amount factors' window on the rows in memory: the document's amount factors; a row's parameter
    // typed is weighed by the server and handed back as a choice; a definitive factor cannot be edited nor a
    // mandatory one removed; an undone edit leaves the choices as they were. It fits a 1366x768 screen.
    void amountWindow()
    {
        pActivate({11, 15, 21});
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        TForm_Sal_DetailBelong form;
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, true);
        form.show();
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768 - 32);
        QCOMPARE(fListed(form), QStringLiteral("101 301"));
        form.pSelectBelong(11);
        QCOMPARE(fColumn(form, TForm_Sal_DetailBelong::ColAmountBelong), QStringLiteral("850 50 50"));
        form.AclEdit->trigger();
        form.ADO_Exportation->item(1, TForm_Sal_DetailBelong::ColParameter)->setText(QStringLiteral("12.5"));
        form.AclOk->trigger();
        QVERIFY(form.vChangeBelong);
        QCOMPARE(fColumn(form, TForm_Sal_DetailBelong::ColAmountBelong), QStringLiteral("850 125 50"));
        QCOMPARE(form.fChoices().size(), 1);
        QCOMPARE(form.fChoices().first().Key, 102);
        QCOMPARE(form.fChoices().first().Parameter->toString(), QStringLiteral("12.5"));
        // 10 % tax of each row less its discount: 1,615 + 87.5 + 95, to the rial each.
        QCOMPARE(fSaleFactorsSum(form.fLines(), 1).toString(), QStringLiteral("1798"));
        form.AclEdit->trigger();
        form.ADO_Exportation->item(2, TForm_Sal_DetailBelong::ColParameter)->setText(QStringLiteral("30"));
        form.AclUndo->trigger();
        QCOMPARE(form.fChoices().size(), 1);
        QCOMPARE(fColumn(form, TForm_Sal_DetailBelong::ColAmountBelong), QStringLiteral("850 125 50"));
        form.pSelectBelong(15);
        form.AclEdit->trigger();
        form.pSelectBelong(11);
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList({QStringLiteral("عامل انتخابی قطعی می باشد."),
                              QStringLiteral("عامل انتخابی اجباری می باشد.")}));
        ScriptedResponder::clear();
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, false);
        form.AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("سند در وضعیت موقت نمی باشد.")});
        // A host that refuses a new factor has its word, and no factor is offered.
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, true);
        form.vAddRefused = [] {
            pMsgError(QStringLiteral("امکان اضافه کردن عامل در فرم \"فاکتور\" وجود ندارد."));
            return true;
        };
        ScriptedResponder::clear();
        form.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().join(u'|'),
                 QStringLiteral("MessageDlg: امکان اضافه کردن عامل در فرم \"فاکتور\" وجود ندارد."));
        ScriptedResponder::stop();
    }

    // The quantity factors' window: the gift the conditions give, without a price the user is told to type
    // one; the price and quantity typed come back as the gift's choice, weighed by the server.
    void quantityWindow()
    {
        pActivate({11, 21});
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        TForm_Sal_DetailQtyBelong form;
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, true);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفا قیمت مهره را وارد کنید:")});
        ScriptedResponder::clear();
        form.show();
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768 - 32);
        QCOMPARE(fListed(form), QStringLiteral("201"));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColGiftName), QStringLiteral("مهره"));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColCellarCode), QStringLiteral("101"));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColGiftQty), QStringLiteral("3"));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColRateGift), QString());
        QCOMPARE(
            form.Label_Price->text(),
            QStringLiteral("قیمت اشانتیون‌های بدون قیمت را وارد کنید."));
        form.AclEdit->trigger();
        // An emptied quantity is asked for, not taken as 0 (which drops the gift).
        form.ADO_Exportation->item(0, TForm_Sal_DetailQtyBelong::ColGiftQty)->setText(QString());
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("لطفا مقدار را وارد کنيد.")});
        QVERIFY(form.fEditing());
        ScriptedResponder::clear();
        form.ADO_Exportation->item(0, TForm_Sal_DetailQtyBelong::ColGiftQty)->setText(QStringLiteral("2"));
        form.ADO_Exportation->item(0, TForm_Sal_DetailQtyBelong::ColRateGift)->setText(QStringLiteral("450"));
        form.AclOk->trigger();
        QVERIFY(form.vChangeBelong);
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColAmountBelong), QStringLiteral("900"));
        QCOMPARE(form.Label_Price->text(), QString());
        QCOMPARE(form.fChoices().size(), 1);
        const SaleFactorChoice gift = form.fChoices().first();
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(gift.Belong)
                     .arg(gift.Key)
                     .arg(gift.Gift)
                     .arg(gift.Qty->toString(), gift.Rate->toString()),
                 QStringLiteral("21 101 2 2 450"));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        ScriptedResponder::stop();
    }

    // «جدید» offers the clerk the optional factors of the window's kind that are active, have a condition on
    // the document's date and are not on the document yet; the list is left without a choice.
    void newFactorOffered_data()
    {
        QTest::addColumn<bool>("gifts");
        QTest::addColumn<QList<int>>("active");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("offered");
        QTest::newRow("amounts: the optional one") << false << QList<int>{11, 22, 25}
                                                   << QStringLiteral("1403/05/01") << 0 << QStringLiteral("107");
        QTest::newRow("amounts: inactive") << false << QList<int>{11, 25} << QStringLiteral("1403/05/01") << 0
                                           << QString();
        QTest::newRow("amounts: no condition on the date") << false << QList<int>{22}
                                                           << QStringLiteral("1402/05/01") << 0 << QString();
        QTest::newRow("amounts: already chosen") << false << QList<int>{22} << QStringLiteral("1403/05/01")
                                                 << 22 << QString();
        QTest::newRow("gifts: the optional one") << true << QList<int>{21, 22, 25}
                                                 << QStringLiteral("1403/05/01") << 0 << QStringLiteral("203");
    }

    void newFactorOffered()
    {
        QFETCH(bool, gifts);
        QFETCH(QList<int>, active);
        QFETCH(QString, date);
        QFETCH(int, chosen);
        QFETCH(QString, offered);
        pActivate(active);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        const auto stop = qScopeGuard([] { ScriptedResponder::stop(); });
        std::unique_ptr<TForm_Sal_DocumentFactors> form;
        if (gifts)
            form = std::make_unique<TForm_Sal_DetailQtyBelong>();
        else
            form = std::make_unique<TForm_Sal_DetailBelong>();
        QList<SaleFactorChoice> choices;
        if (chosen) {
            SaleFactorChoice choice;
            choice.Belong = chosen;
            choices << choice;
        }
        form->pManagerForm({date, 7}, fWindowRows(), choices, true);
        QStringList codes;
        bool listed = false;
        QTimer::singleShot(0, qApp, [&] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            listed = true;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                codes << list->ADO_MultiList->value(QStringLiteral("BelongCode")).toString();
            }
            list->reject();
        });
        const QList<SaleFactorChoice> before = form->fChoices();
        form->AclNew->trigger();
        QVERIFY(listed);
        QCOMPARE(codes.join(u' '), offered);
        QCOMPARE(form->fChoices().size(), before.size());
    }

    // An optional quantity factor added to a document whose sold row earns two gifts of it: the user marks
    // the gifts to keep in «لیست اشانتونهای », the others are dropped.
    void quantityWindowChoosesGifts()
    {
        pActivate({25});
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        TForm_Sal_DetailQtyBelong form;
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, true);
        QCOMPARE(fListed(form), QString());
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *factors = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!factors) return;
            QTimer::singleShot(0, qApp, [&offered] {
                auto *gifts = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!gifts) return;
                offered << gifts->StaticText_Title->text();
                for (int row = 1; row <= gifts->ADO_MultiList->recordCount(); ++row) {
                    gifts->ADO_MultiList->setRecNo(row);
                    offered << gifts->ADO_MultiList->value(QStringLiteral("CodeObject")).toString();
                }
                gifts->ADO_MultiList->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1002")});
                gifts->AclOk->trigger();
            });
            factors->ADO_MultiList->locate({QStringLiteral("RecNo")}, {25});
            factors->AclOk->trigger();
        });
        form.AclNew->trigger();
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("1001"), QStringLiteral("1002"),
                                       QStringLiteral("لیست اشانتونهای ")}));
        QCOMPARE(fListed(form), QStringLiteral("203"));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColGiftName), QStringLiteral("مهره"));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColGiftQty), QStringLiteral("3"));
        ScriptedResponder::stop();
    }

    // A gift without a price is asked for as the factors are valued: 0 asks again, the price typed comes
    // back as the gift's choice; a mandatory definitive factor is not edited; a confirmed document asks
    // nothing.
    void giftPricedWhenAsked()
    {
        pActivate({21});
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("0"));
        ScriptedResponder::queueAnswer(QStringLiteral("1,250"));
        TForm_Sal_DetailQtyBelong form;
        form.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, true);
        QCOMPARE(ScriptedResponder::shown().value(0).caption,
                 QStringLiteral("قیمت محصولات فاقد اعلامیه قیمت"));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 (QStringList{QStringLiteral("لطفا قیمت مهره را وارد کنید:"),
                              QStringLiteral("لطفا قیمت مهره را وارد کنید:")}));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColRateGift), QStringLiteral("1250"));
        QCOMPARE(fColumn(form, TForm_Sal_DetailQtyBelong::ColAmountBelong), QStringLiteral("3,750"));
        QCOMPARE(form.Label_Price->text(), QString());
        QCOMPARE(form.fChoices().size(), 1);
        QCOMPARE(form.fChoices().first().Rate->toString(), QStringLiteral("1250"));

        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IndexAmountType = 1 WHERE RecNo = 21")));
        const auto undo = qScopeGuard([] {
            QVERIFY(
                fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IndexAmountType = 2 WHERE RecNo = 21")));
        });
        ScriptedResponder::clear();
        TForm_Sal_DetailQtyBelong definitive;
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        definitive.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, true);
        ScriptedResponder::clear();
        definitive.show();
        definitive.AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("عامل انتخابی اجباری و قطعی می باشد.")});
        QVERIFY(!definitive.AclOk->isEnabled());

        ScriptedResponder::clear();
        TForm_Sal_DetailQtyBelong confirmed;
        confirmed.pManagerForm({QStringLiteral("1403/05/01"), 7}, fWindowRows(), {}, false);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        ScriptedResponder::stop();
    }

    // The gift rows the save writes: one per gift, with the sold row's number in its description, the gift's
    // value offset by its deduction; a gift without a price is refused there.
    void giftRows()
    {
        pActivate({21});
        const QString document = fDocument(QStringLiteral("1403/05/01"));
        const QString sql = QStringLiteral("SELECT string_agg(concat_ws(' ', RowKey, RefBelong, Gift, "
                                           "RNObject, RNCellar, RNScruple, trim_scale(Qty),"
                                           " trim_scale(PriQty), trim_scale(Rate), trim_scale(Amount), "
                                           "trim_scale(AmountBelong), Des), ' / ')"
                                           " FROM Sal.Fun_SaleFactorGifts(1, ?::jsonb, ?::jsonb, '[]')");
        QString value;
        QCOMPARE(
            fUserMessage(
                sql,
                {document, QStringLiteral("[{\"Key\": 40, \"Row\": 4, \"Object\": 1, \"Scruple\": 101,"
                                          " \"Qty\": 17, \"Rate\": 100}, {\"Key\": 41, \"Row\": 5,"
                                          " \"Object\": 2, \"Scruple\": 101, \"Qty\": 1, \"Rate\": 500}]")},
                &value),
            QString());
        QCOMPARE(value, QStringLiteral("40 21 2 2 500 101 3 3 500 1500 1500 تخفیف ردیف 4"));
        QCOMPARE(fUserMessage(sql, {document, QStringLiteral("[{\"Key\": 40, \"Object\": 1, \"Scruple\": 101,"
                                                             " \"Qty\": 17, \"Rate\": 100}]")}),
                 QStringLiteral("قیمت اشانتیون «مهره» مشخص نیست؛ قیمت آن را وارد کنید."));
    }

    // A gift row and its quantity-factor row go together, whichever is removed, for every writer; so does
    // the gift's deduction on it, and both go with the sold row.
    void giftGoesWithItsFactor_data()
    {
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("left");
        QTest::newRow("the factor row")
            << QStringLiteral("DELETE FROM Sal.Tbl_DetailQtyBelong WHERE RecNo = 1")
            << QStringLiteral("501,503 0 0");
        QTest::newRow("the gift row")
            << QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 502")
            << QStringLiteral("501,503 0 0");
        QTest::newRow("the sold row")
            << QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 501")
            << QStringLiteral("503 0 0");
        QTest::newRow("the factor row names no gift row any more")
            << QStringLiteral("UPDATE Sal.Tbl_DetailQtyBelong SET RefBaseDRecNo = NULL WHERE RecNo = 1")
            << QStringLiteral("501,503 1 0");
    }

    void giftGoesWithItsFactor()
    {
        QFETCH(QString, removal);
        QFETCH(QString, left);
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentDate, IndexStatus)"
            " VALUES (1, 50, '1403/01/01', '1403/05/01', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "Qty, Rate,"
            " DIndexStatus, IsGift, IsGiftForDRecNo) VALUES (1, 501, 50, 1, 1, 1, 17, 100, 1, 0, NULL),"
            " (1, 502, 50, 2, 1, 2, 3, 500, 1, 1, 501), (1, 503, 50, 3, 1, 2, 1, 500, 1, 0, NULL);"
            "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBaseDRecNo, "
            "RefBelong,"
            " RefCellar, RefObject, RefScruple, Qty, PriQty, RateGift) VALUES (1, 1, 50, 501, 502, 21, 500, "
            "2, 101,"
            " 3, 3, 500);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
            "SumAmount,"
            " Amount, AmountBelong) VALUES (1, 1, 50, 502, 21, 2, 1700, 500, 1500);")));
        QVERIFY(fRun(removal));
        const QString held = QStringLiteral(
            "SELECT concat_ws(' ', (SELECT string_agg(DRecNo::text, ',' ORDER BY DRecNo) FROM "
            "Sal.Tbl_DetailDocument"
            " WHERE RefRecNo = 50), (SELECT count(*) FROM Sal.Tbl_DetailQtyBelong WHERE RefRecNo = 50),"
            " (SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefRecNo = 50))");
        QCOMPARE(fValue(held), left);
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 50")));
    }
};

QTEST_MAIN(tst_SaleFactorEvaluation)
#include "tst_salefactorevaluation.moc"
