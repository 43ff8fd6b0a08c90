#include "SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "items/Unit_Clr_Quantity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // a sales clerk of company 1 with every right of process 1's invoice form
constexpr int Second = 5;   // another such clerk
constexpr int Viewer = 6;   // may only view the process's documents
constexpr int Stranger = 4; // a clerk of company 2
constexpr int Blind = 7;    // the sale window's edit right, no right on any process
constexpr int Maker = 8;    // may view and make process 1's invoices, no sale window right
constexpr int Editor = 9;   // may view and edit process 1's invoices, no sale window right
constexpr int Keeper = 10;  // the customers' attachment right alone

// Form 23, a copy of the pro-forma 22 of another kind, named by nothing yet.
const QString FormTwentyThree = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineForm SELECT (jsonb_populate_record(f, '{\"recno\": 23, \"formcode\": "
    "\"23\", \"indexkind\": 3004}')).* FROM Sal.Tbl_DefineForm f WHERE Company = 1 AND RecNo = 22");

// The refusal of a change to the steps of a process that sale documents name.
const QString ProcessInDocuments = QStringLiteral("از فرآیند انتخابی در اسناد فروش استفاده شده است و کد");

// Company 1: the invoice form 20 of process 1 (confirmed by its own step, numbered automatically with the
// date switch on, prefix "1403/R-"), warehouse 500 and the consignment warehouse 501, items 1-3, service 5,
// sale centre, method and site 1, customers 100 and 101 in group 2 and 102 in none; the clerks' rights.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1), (3, 1, '1003', 'واشر', 101, 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
    " VALUES (1, 5, '01', 'نصب', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0), (501, 1, '102', 'انبار امانی', '002', 1, 1);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, '100', 1),"
    " (1, 101, '101', 1), (1, 102, '102', 1);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1), (1, 21, '21', 'برگشت', 3002, 3, 1, 0),"
    " (1, 22, '22', 'پیش فاکتور', 3003, 1, 1, 0);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
    " VALUES (1, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 20, 1, 1), (1, 2, 1, 21, 2, 1), (1, 3, 1, 22, 3, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date,"
    " Title1, Separator1, Title2, Separator2) VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 1, 2, 2, 5, 1),"
    " (1, 2, 21, '1403/01/01', 1, 99999, 1, 1, 0, 0, 0, 0), (1, 3, 22, '1403/01/01', 1, 99999, 1, 1, 0, 0, "
    "0, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit,"
    " IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 20, 5, 1, 1, 1, 1, 1, 1, 1), (1, 3, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0),"
    " (1, 4, 1, 21, 3, 1, 1, 1, 1, 1, 1, 1), (1, 5, 1, 22, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 6, 1, 22, 5, 1, 1, 1, 1, 1, 1, 1);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, c, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[500, 501]) c,"
    " unnest(ARRAY[3, 5, 6]) u;"
    // Factors: 15 value-added tax of 10 % on every row (definitive, after the others), 22 an optional 100 off
    // the document total spread equally, 21 a gift of item 2 for 10-20 units of item 1, one per 5 (off until
    // a test switches it on).
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
    " IndexDistrictSale) VALUES (1, 1, '1', 'تخفیفات', 2, 4), (1, 2, '2', 'اشانتیون', 1, 1),"
    " (1, 3, '3', 'مالیات', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 15, 3, '301', 'مالیات بر ارزش افزوده', 2, 1, 2, 1, 1, 1, 1, 2, 2, "
    "1),"
    " (1, 22, 1, '107', 'تخفیف ویژه', 1, 2, 1, 2, 3, 2, 1, 1, 1, 1),"
    " (1, 21, 2, '201', 'اشانتیون پیچ', 1, 1, 2, 1, 1, 2, 2, 1, 1, 0);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 152, 15, '1403/01/01', '1403/12/30', 2), (1, 221, 22, '1403/01/01', '1403/12/30', 2),"
    " (1, 211, 21, '1403/01/01', '1403/12/30', 1);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple) "
    "VALUES"
    " (1, 1521, 152, NULL, NULL, NULL), (1, 2211, 221, NULL, NULL, NULL), (1, 2111, 211, 1, 1, 101);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount, RefCellar,"
    " RefObject, KindOfService, RefScruple) VALUES (1, 15211, 1521, 1, 999999999999, 1, 10, NULL, NULL, NULL,"
    " NULL), (1, 22111, 2211, 1, 999999999999, 1, 100, NULL, NULL, NULL, NULL),"
    " (1, 21111, 2111, 10, 20, 5, 1, 500, 2, 1, 101);");

// What every test starts from: no documents, no buffer rows.
const QString Clear = QStringLiteral(
    "DELETE FROM Clr.Tbl_DetailWeight; DELETE FROM Clr.Tbl_HeadWeight;"
    "DELETE FROM Sal.Tbl_ReceiptAndRefined; DELETE FROM Tbl_Exr_HeadDocument;"
    "UPDATE Sal.Tbl_DefineProcess SET IsActive = 1; UPDATE Sal.Tbl_DefineCustomer SET IsActive = 1;"
    "UPDATE Sal.Tbl_DefineForm SET CostCenter = 0; UPDATE Sal.Tbl_DefineForm SET Cellar = 1 WHERE RecNo = 21;"
    "UPDATE Sal.Tbl_DocumentNo SET Date = 1, Automatic = 1; UPDATE Sal.Tbl_DefineBelong SET IsActive = 0"
    " WHERE RecNo = 21; UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1 WHERE IndexStatus = 2;"
    "DELETE FROM Sal.Tbl_HeadSalePrice; DELETE FROM Clr.Tbl_DetailTempSpecial;");

using SaleDocumentTestData::fHeader;
using SaleDocumentTestData::fLine;

const QList<QVariantMap> TwoLines{fLine(1, 1, QStringLiteral("2"), QStringLiteral("1500.5")),
                                  fLine(2, 5, QStringLiteral("1"), QStringLiteral("250000"), 2)};
// The optional discount chosen: 100 off spread over the rows, then the tax on what is left.
const QList<SaleFactorChoice> Special{{22}};

// A document's factors, "row:factor=amount" in row and factor order.
const QString Factors = QStringLiteral(
    "SELECT string_agg(concat(d.Row, ':', b.RefBelong, '=', trim_scale(b.AmountBelong)), ', ' ORDER BY "
    "d.Row, "
    "b.RefBelong) FROM Sal.Tbl_DetailBelong b JOIN Sal.Tbl_DetailDocument d ON d.Company = b.Company AND "
    "d.DRecNo = b.RefDRecNo WHERE b.RefRecNo = %1");

// The optional discount's factor row on row 1 locked, as the system's own steps lock one.
const QString LockDiscount = QStringLiteral(
    "UPDATE Sal.Tbl_DetailBelong b SET IsLock = 1 FROM Sal.Tbl_DetailDocument d WHERE d.Company = b.Company"
    " AND d.DRecNo = b.RefDRecNo AND d.Row = 1 AND b.RefBelong = 22");
// The key of a stored document's row.
const QString StoredRow = QStringLiteral(
    "SELECT DRecNo FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1 AND Row = %2 AND IsGift = 0");

// The refusal's message, with its row and column ("message|line|field|question"), or "saved".
QString fSaveOutcome(const QVariantMap &header, const QList<QVariantMap> &lines)
{
    try {
        SaleDocumentsData::fSave(header, lines);
    } catch (const SaleDocumentRefused &refused) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(refused.text)
            .arg(refused.Line)
            .arg(refused.Field, refused.Question);
    } catch (const SqlError &error) {
        return QStringLiteral("<") + error.text + u'>';
    }
    return QStringLiteral("saved");
}

// What a user's role sees of a value (or the refusal, in angle brackets).
QString fCountAs(const QString &sql)
{
    QString value;
    const QString error = fUserMessage(sql, {}, &value);
    return error.isEmpty() ? value : u'<' + error + u'>';
}

QString fRefusal(const std::function<void()> &step)
{
    try {
        step();
    } catch (const SaleDocumentRefused &refused) {
        return refused.text;
    } catch (const SqlError &error) {
        return QStringLiteral("<") + error.text + u'>';
    }
    return QStringLiteral("done");
}

// A header and its rows as the installation's role writes them, for fixtures the save would not make.
QString fDocumentSql(int recNo, int status, int number, const QString &date = QStringLiteral("1403/02/01"))
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
               "IndexDocument,"
               " DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar, RefSaleCenter,"
               " RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID) VALUES"
               " (1, %1, '1403/01/01', %3, 'F %3', 3001, '%4', 20, 1, 100, 2, 500, 1, 1, 1, 1, %2, 3);"
               "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
               " RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES"
               " (1, %1 * 10 + 1, %1, 1, 1, 1, 101, 500, 2, 2, 1000, %2),"
               " (1, %1 * 10 + 2, %1, 2, 1, 2, 101, 500, 1, 1, 500, %2);")
        .arg(recNo)
        .arg(status)
        .arg(number)
        .arg(date);
}

// The save function's call text for a second session.
QString fSaveSql(int customer, int form = 20)
{
    QVariantMap header =
        fHeader({{QStringLiteral("RefCustomer"), customer}, {QStringLiteral("RefForm"), form}});
    header.insert(QStringLiteral("Company"), 1);
    return QStringLiteral("SELECT Sal.SP_SaveDocument(%1::jsonb, %2::jsonb)")
        .arg(fQuoted(SaleDocumentsData::fJson(header)), fQuoted(SaleDocumentsData::fJson(TwoLines)));
}
// Gives the clerk the amounts right (3341) or takes it.
void pSetAmountsRight(bool shown)
{
    QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = %1 AND "
                                "StateIndex = 3341")
                     .arg(Clerk)));
    if (shown)
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 3341)").arg(Clerk)));
}

// The session's buffer rows as a user's role reads them, as the lines the window sends back.
QList<QVariantMap> fBufferLines()
{
    QString json;
    if (!fUserMessage(
             QStringLiteral("SELECT jsonb_agg(to_jsonb(b) ORDER BY b.Row) FROM Sal.Fun_RowBuffer() b"), {},
             &json)
             .isEmpty())
        return {};
    QList<QVariantMap> lines;
    for (const QJsonValue &row : QJsonDocument::fromJson(json.toUtf8()).array())
        lines << row.toObject().toVariantMap();
    return lines;
}

// The stored rows: "row quantity second-unit-quantity price" in row order, and the header's totals.
const QString StoredRows = QStringLiteral(
    "SELECT concat(string_agg(concat_ws(' ', d.Row, trim_scale(d.Qty), trim_scale(d.ForQty), "
    "trim_scale(d.Rate), trim_scale(d.CurRate)), ', ' ORDER BY d.Row), ' | ', trim_scale(min(h.SumAmount))) "
    "FROM Sal.Tbl_DetailDocument d JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = "
    "d.RefRecNo WHERE d.RefRecNo = %1");

// The viewer's refusal for a missing process right on form 20 of process 1: the user, the right, the
// form, the process and the window that gives it.
QString fViewerRefused(const QString &right)
{
    return QStringLiteral(
               "شما مجوز دسترسی به این قسمت را ندارید: کاربر \"بیننده\" اجازه %1 اطلاعات را در فرم "
               "\"فاکتور\" فرآيند \"فروش\" ندارد؛ دسترسی را در «فروش» → «فرآيند فروش» → «معرفي "
               "فرآيند» → «دسترسي کاربران» بدهید.")
        .arg(right);
}
} // namespace

// The save, load, delete and copy of sale documents through their server functions: rights, the process's
// state, the checks with their messages and rows, numbers under the lock, master rows held against deletes,
// and each session's own row buffer.
class tst_SaleDocumentSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                     SaleDocumentTestData::CustomerGroups + Fixture));
        // Editing and copying documents; deleting customers and taking them out of their group.
        // The clerks price rows, so they see amounts (3341).
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3183, 3186, 3013, 3023, 3341});
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, {3183, 3186, 3013, 3023, 3341});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3183, 3186});
        pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, {3183, 3186}, 2);
        pAddUser(Blind, QStringLiteral("نابینا"), Password, {3183});
        pAddUser(Maker, QStringLiteral("سازنده"), Password);
        pAddUser(Editor, QStringLiteral("ویراستار"), Password);
        pAddUser(Keeper, QStringLiteral("بایگان"), Password, {3233});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, "
            "IsInsert,"
            " IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 20, 1, 20, 8, 1, 1, 0, 0, 1, 0, 0),"
            " (1, 21, 1, 20, 9, 1, 0, 1, 0, 1, 0, 0)")));
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(SaleDocumentTestData::ClearDocuments + Clear));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // In a company of several servers a document is made only on a server the company names, and changed
    // only on the server whose document it is; a server alone makes and changes as before.
    void branchServers()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        const auto edit = [&saved] {
            SaleDocumentsData::fSave(
                fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}),
                TwoLines);
        };
        const auto make = [] { SaleDocumentsData::fSave(fHeader(), TwoLines); };
        const auto servers = [](const QString &values) {
            pRestoreInstallation();
            const bool done =
                fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer;") +
                     (values.isEmpty() ? QString()
                                       : QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company,"
                                                        " RecNo, ServerCode, Self, Active, LowID,"
                                                        " HighID) VALUES ") +
                                             values));
            return done && fConnectAs(1, Clerk, Password).isEmpty();
        };
        // Servers named, none of them this one.
        QVERIFY(servers(QStringLiteral("(1, 1, 1, 0, 1, 1, 100000000)")));
        QCOMPARE(fRefusal(make), QStringLiteral("سرور جاري اجازه انجام چنين عملياتي را ندارد."));
        QCOMPARE(fRefusal(edit), QStringLiteral("سرور جاري اجازه انجام چنين عملياتي را ندارد."));
        // This one is server 2, the document lies in server 1's keys.
        QVERIFY(
            servers(QStringLiteral("(1, 1, 1, 0, 1, 1, 100000000), (1, 2, 2, 1, 1, 200000000, 300000000)")));
        QCOMPARE(fRefusal(edit), QStringLiteral("این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست"));
        QCOMPARE(fRefusal(make), QStringLiteral("done"));
        QVERIFY(servers({}));
        QCOMPARE(fRefusal(edit), QStringLiteral("done"));
    }

    // The delivery address a document names is one of its customer's own, for every writer: another
    // customer's address, or none that exists, is refused; a stored document changes to another of its own.
    void deliveryAddress_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("outcome");
        const QString refused = QStringLiteral("آدرس انتخاب شده از آدرس هاي مشتري نمي باشد.|0|RefAddress|");
        QTest::newRow("its own") << 900 << QStringLiteral("saved");
        QTest::newRow("another customer's") << 901 << refused;
        QTest::newRow("none such") << 999 << refused;
        QTest::newRow("none") << 0 << QStringLiteral("saved");
    }
    void deliveryAddress()
    {
        QFETCH(int, address);
        QFETCH(QString, outcome);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_InfoCustomer WHERE RecNo IN (900, 901, 902);"
                                    "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer) VALUES"
                                    " (1, 900, 100), (1, 901, 101), (1, 902, 100)")));
        // The next cases' customers are deleted: their addresses go with the documents that name them.
        const auto clear = qScopeGuard([] {
            pRestoreInstallation();
            QVERIFY(fRunAsSteps(
                SaleDocumentTestData::ClearDocuments +
                QStringLiteral(";DELETE FROM Sal.Tbl_InfoCustomer WHERE RecNo IN (900, 901, 902)")));
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSaveOutcome(fHeader({{QStringLiteral("RefAddress"), address}}), TwoLines), outcome);
        if (outcome != u"saved") return;
        const int recNo = fValue(QStringLiteral("SELECT max(RecNo) FROM Sal.Tbl_HeadDocument")).toInt();
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(RefAddress, 0) FROM Sal.Tbl_HeadDocument WHERE RecNo = ?"),
                   {recNo})
                .toInt(),
            address);
        const QVariantMap again = fHeader({{QStringLiteral("RecNo"), recNo},
                                           {QStringLiteral("IndexStatus"), 1},
                                           {QStringLiteral("RefAddress"), 902}});
        SaleDocumentsData::fLoad(recNo);
        QCOMPARE(fSaveOutcome(again, fBufferLines()), QStringLiteral("saved"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT RefAddress FROM Sal.Tbl_HeadDocument WHERE RecNo = ?"), {recNo})
                .toInt(),
            902);
        SaleDocumentsData::fLoad(recNo);
        QCOMPARE(fSaveOutcome(SaleDocumentTestData::fWith(again, {{QStringLiteral("RefAddress"), 901},
                                                                  {QStringLiteral("RecordVersion"),
                                                                   SaleDocumentTestData::fVersion(recNo)}}),
                              fBufferLines()),
                 QStringLiteral("آدرس انتخاب شده از آدرس هاي مشتري نمي باشد.|0|RefAddress|"));
        // A copy for the same customer keeps the address; one for another customer names none.
        for (const auto &[customer, date, kept] :
             {std::tuple{100, "1403/02/05", "902"}, std::tuple{101, "1403/02/06", "0"}}) {
            const SaleCopyResult copy = SaleDocumentsData::fCopy(recNo, QLatin1String(date), customer, 2);
            QCOMPARE(copy.Errors.value(0).DesError, QString());
            QCOMPARE(fValue(QStringLiteral(
                                "SELECT coalesce(RefAddress, 0) FROM Sal.Tbl_HeadDocument WHERE RecNo = ?"),
                            {copy.Saved.RecNo}),
                     QLatin1String(kept));
        }
    }

    // A new invoice: numbered in its series with its prefix, its rows, factors and totals as the server
    // keeps them, its issuer; saved again with a row gone and a price changed, it keeps its number and the
    // kept row's key, and the gone row's factor goes with it.
    void saveAndSaveAgain()
    {
        QCOMPARE(SaleDocumentsData::fProposedDocumentNo(20, 1, 1, 1), 1);
        const SaleSavedDocument saved = SaleDocumentsData::fSave(
            fHeader({{QStringLiteral("SumTot"), 1}, {QStringLiteral("IssuantID"), 99}}), TwoLines, Special);
        QCOMPARE(saved.DocumentNo, 1);
        QCOMPARE(saved.FinalNo, QStringLiteral("1403/R- 1"));
        QCOMPARE(saved.DayNo, 1);
        QCOMPARE(saved.IndexStatus, 1);
        QCOMPARE(SaleDocumentsData::fProposedDocumentNo(20, 1, 1, 1), 2);
        const QString header = QStringLiteral(
            "SELECT concat_ws(' ', DocumentNo, FinalNo, IssuantID, IndexStatus, trim_scale(SumAmount), "
            "trim_scale(SumAdd), trim_scale(SumDeduct), trim_scale(SumTot)) FROM Sal.Tbl_HeadDocument "
            "WHERE RecNo = %1");
        QCOMPARE(fValue(header.arg(saved.RecNo)), QStringLiteral("1 1403/R- 1 3 1 253001 25290 100 278191"));
        const QString rows = QStringLiteral(
            "SELECT string_agg(concat_ws(' ', d.Row, d.RNObject, d.RNCellar, d.DRefSaleMethod, "
            "d.DIndexRcptMethod, trim_scale(d.Rate)), ', ' ORDER BY d.Row) FROM Sal.Tbl_DetailDocument d "
            "WHERE d.RefRecNo = %1");
        QCOMPARE(fValue(rows.arg(saved.RecNo)), QStringLiteral("1 1 500 1 1 1500.5, 2 5 1 1 250000"));
        // The discount comes off each row before the tax of what is left.
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50"));

        // Saved again without the second row and at another price, with no choices sent: the discount the
        // document held is chosen again and valued on what is left.
        const QString kept =
            fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1 AND Row = 1")
                       .arg(saved.RecNo));
        QVariantMap line = TwoLines.at(0);
        line.insert(QStringLiteral("DRecNo"), kept);
        line.insert(QStringLiteral("Rate"), QStringLiteral("2000"));
        const SaleSavedDocument again = SaleDocumentsData::fSave(
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}), {{line}});
        QCOMPARE(again.DocumentNo, 1);
        QCOMPARE(fValue(rows.arg(saved.RecNo)), QStringLiteral("1 1 500 1 1 2000"));
        QCOMPARE(fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1")
                            .arg(saved.RecNo)),
                 kept);
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=390, 1:22=100"));
        QCOMPARE(fValue(header.arg(saved.RecNo)), QStringLiteral("1 1403/R- 1 3 1 4000 390 100 4290"));
        // A definitive factor's value is not the user's to set: the save refuses and keeps what was stored.
        QCOMPARE(
            fRefusal([&] {
                SaleDocumentsData::fSave(
                    fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}),
                    {{line}},
                    QList<SaleFactorChoice>{{15, 0, Decimal::fromText(QStringLiteral("1")).value()}});
            }),
            QStringLiteral("عامل انتخابی قطعی می باشد."));
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=390, 1:22=100"));
    }

    // A price the declarations fix holds the row's price, and the row names the declaration row it came
    // from; a price the declaration leaves open may be typed over.
    void declaredPrices()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant, IndexStatus) VALUES (1, 60, '1403/01/01', 1, '1403/01/10', 1, 3, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 601, 60, 1, 1, 1, 101, 1, 100, "
            "1500.5, 1),"
            " (1, 602, 60, 2, 2, 5, 101, 1, 100, 240000, 2);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 60;")));
        QVariantMap typed = TwoLines.at(0);
        typed.insert(QStringLiteral("Rate"), QStringLiteral("2000"));
        QCOMPARE(fSaveOutcome(fHeader(), {typed, TwoLines.at(1)}),
                 QStringLiteral("فی ردیف 1 بر اساس اعلامیه قیمت قطعی است و باید 1500.5 باشد.|1|Rate|"));
        // Nor does a row claim another declaration row than the one that fixes its price.
        QVariantMap claimed = TwoLines.at(0);
        claimed.insert(QStringLiteral("RefSalePrice"), 602);
        QCOMPARE(fSaveOutcome(fHeader(), {claimed}),
                 QStringLiteral("فی ردیف 1 بر اساس اعلامیه قیمت قطعی است و باید 1500.5 باشد.|1|Rate|"));
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(concat_ws(' ', Row, RefSalePrice), ', ' ORDER BY Row) FROM "
                            "Sal.Tbl_DetailDocument WHERE RefRecNo = %1")
                            .arg(saved.RecNo)),
                 QStringLiteral("1 601, 2"));
    }

    // A quantity factor's gift is the server's: a gift row with its factor row and deduction, given once,
    // also when the document comes back through the buffer with its gift row and is saved again.
    void giftsValuedAgain()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IsActive = 1 WHERE RecNo = 21")));
        const QList<QVariantMap> lines{fLine(1, 1, QStringLiteral("10"), QStringLiteral("1000")),
                                       fLine(2, 2, QStringLiteral("1"), QStringLiteral("300"))};
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), lines);
        const QString gifts = QStringLiteral(
            "SELECT string_agg(concat_ws(' ', g.Row, g.RNObject, trim_scale(g.Qty), trim_scale(g.Rate), "
            "s.Row, "
            "q.RefBelong, (SELECT trim_scale(b.AmountBelong) FROM Sal.Tbl_DetailBelong b WHERE b.Company = 1 "
            "AND "
            "b.RefDRecNo = g.DRecNo)), ', ') FROM Sal.Tbl_DetailDocument g JOIN Sal.Tbl_DetailDocument s ON "
            "s.Company = g.Company AND s.DRecNo = g.IsGiftForDRecNo JOIN Sal.Tbl_DetailQtyBelong q ON "
            "q.Company = "
            "g.Company AND q.RefBaseDRecNo = g.DRecNo WHERE g.RefRecNo = %1 AND g.IsGift = 1");
        QCOMPARE(fValue(gifts.arg(saved.RecNo)), QStringLiteral("3 2 2 300 1 21 600"));
        SaleDocumentsData::fLoad(saved.RecNo);
        QCOMPARE(fCountAs(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("3"));
        SaleDocumentsData::fSave(
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}));
        QCOMPARE(fValue(gifts.arg(saved.RecNo)), QStringLiteral("3 2 2 300 1 21 600"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1")
                            .arg(saved.RecNo)),
                 QStringLiteral("3"));
    }

    // A row's item attributes come from the user's scratch set of its buffer row, and go with the row.
    void rowAttributes()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        SaleDocumentsData::fLoad(saved.RecNo);
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNObject, "
                     "RefDRecNoSale, Selected)"
                     " SELECT 1, %1, 2, RNObject, AutoNumber, 1 FROM Sal.Tbl_TempExportation WHERE Row = 1;"
                     "INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, "
                     "SpecialValue)"
                     " SELECT 1, %1, AutoNumber, 7, ' قرمز ' FROM Clr.Tbl_DetailTempSpecial")
                     .arg(Clerk)));
        SaleDocumentsData::fSave(
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}));
        const QString stored =
            QStringLiteral("SELECT string_agg(concat_ws(' ', d.Row, v.SpecialID, v.SpecialValue), ', ') FROM "
                           "Clr.Tbl_DetailDocumentSpecial s JOIN Sal.Tbl_DetailDocument d ON d.Company = "
                           "s.Company AND d.DRecNo = "
                           "s.RefDRecNoSale JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = "
                           "s.Company AND v.refRecNo = "
                           "s.RecNo WHERE s.TagSystem = 2");
        QCOMPARE(fValue(stored), QStringLiteral("1 7 قرمز"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial")),
                 QStringLiteral("0"));
        // Row 1 gone: its attributes go with it.
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE Row = 1")).isEmpty());
        SaleDocumentsData::fSave(
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailDocumentSpecial")),
                 QStringLiteral("0"));
    }

    // The buffer path: a loaded document's rows go into the session's buffer with their display columns; a
    // save without lines takes the buffer rows and writes their keys back.
    void bufferLoadAndSave()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines, Special);
        const QVariantMap header = SaleDocumentsData::fLoad(saved.RecNo);
        QCOMPARE(header.value(QStringLiteral("finalno")).toString(), QStringLiteral("1403/R- 1"));
        const QString buffer = QStringLiteral("SELECT string_agg(concat_ws(' ', Row, ServiceName, "
                                              "CodeObject, NameObject, NameScruple, CodeCellar, "
                                              "trim_scale(Amount), SaleMethodName, RcptMethodName, Status, "
                                              "DRecNo > 0), ', ' ORDER BY Row) FROM "
                                              "Sal.Fun_RowBuffer()");
        QCOMPARE(fCountAs(buffer), QStringLiteral("1 کالا 1001 پیچ عدد 101 3001 حضوری نقدي موقت t, "
                                                  "2 خدمات 01 نصب عدد 250000 حضوری نقدي موقت t"));
        // A new row in the buffer, then the save of the buffer.
        QCOMPARE(
            fUserMessage(
                QStringLiteral(
                    "INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, DRefServiceName, RNObject, "
                    "RNScruple, Qty, PriQty, Rate) VALUES (1, %1, 3, 1, 3, 101, 4, 4, 10)")
                    .arg(Clerk)),
            QString());
        QVariantMap again =
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}});
        SaleDocumentsData::fSave(again);
        QCOMPARE(fCountAs(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation t JOIN "
                                         "Sal.Tbl_DetailDocument d ON d.Company = t.Company AND d.DRecNo = "
                                         "t.DRecNo AND t.SaveRecord = 0")),
                 QStringLiteral("3"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(SumAmount) FROM Sal.Tbl_HeadDocument WHERE RecNo = %1")
                       .arg(saved.RecNo)),
            QStringLiteral("253041"));
        SaleDocumentsData::pClearBuffer();
        QVERIFY(!SaleDocumentsData::fBufferInUse());
    }

    // Two sessions of one user each keep their own buffer: loading in the second leaves the first's rows.
    void bufferPerSession()
    {
        const SaleSavedDocument first = SaleDocumentsData::fSave(fHeader(), TwoLines);
        const SaleSavedDocument second = SaleDocumentsData::fSave(fHeader(), {{TwoLines.at(0)}});
        SaleDocumentsData::fLoad(first.RecNo);
        const QString other = QStringLiteral("clerk_second_session");
        QCOMPARE(fConnectAs(1, Clerk, Password, other), QString());
        {
            QSqlQuery q(QSqlDatabase::database(other));
            QVERIFY(q.exec(
                QStringLiteral("SELECT Sal.SP_DetailDocument(%1, '{DelTemp}{Fetch}', 1)").arg(second.RecNo)));
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")) && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
        QSqlDatabase::removeDatabase(other);
        QCOMPARE(fCountAs(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("2"));
    }

    // A user's role writes no document table by hand, with the process's rights or without.
    void directWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("header") << QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, RefProcess) VALUES (1, 77, 20, 1)");
        QTest::newRow("row") << QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo) VALUES (1, 77, 1)");
        QTest::newRow("number") << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET DocumentNo = 9");
        QTest::newRow("serial") << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET SerialNo = 5");
        QTest::newRow("price") << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Rate = 1");
        QTest::newRow("factor") << QStringLiteral("UPDATE Sal.Tbl_DetailBelong SET AmountBelong = 0");
        QTest::newRow("gift") << QStringLiteral("DELETE FROM Sal.Tbl_DetailQtyBelong");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument");
    }

    void directWritesRefused()
    {
        QFETCH(QString, sql);
        SaleDocumentsData::fSave(fHeader(), TwoLines, Special);
        const QString held =
            fValue(QStringLiteral("SELECT md5(concat((SELECT jsonb_agg(h) FROM Sal.Tbl_HeadDocument h),"
                                  "(SELECT jsonb_agg(d) FROM Sal.Tbl_DetailDocument d),"
                                  "(SELECT jsonb_agg(b) FROM Sal.Tbl_DetailBelong b)))"));
        for (int user : {Clerk, Viewer}) {
            QCOMPARE(fConnectAs(1, user, Password), QString());
            QVERIFY2(fUserMessage(sql).contains(QStringLiteral("permission denied")), qPrintable(sql));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT md5(concat((SELECT jsonb_agg(h) FROM Sal.Tbl_HeadDocument h),"
                                       "(SELECT jsonb_agg(d) FROM Sal.Tbl_DetailDocument d),"
                                       "(SELECT jsonb_agg(b) FROM Sal.Tbl_DetailBelong b)))")),
                 held);
    }

    // A new invoice's save writes its row history itself, as the history triggers write it: the header's
    // insert, its rows' keys in the order written, and its numbers' change with the values it replaced, each
    // recorded as the session's role. The triggers pass for the save's own statements only: a header and a
    // row inserted and a number changed straight after it in the same transaction by the installation's
    // role are recorded by the triggers (a user's role may not write the tables: directWritesRefused).
    void newInvoiceRecordsItsHistory_data()
    {
        QTest::addColumn<bool>("clerk");
        QTest::newRow("a clerk's role") << true;
        QTest::newRow("the installation's role") << false;
    }
    void newInvoiceRecordsItsHistory()
    {
        QFETCH(bool, clerk);
        if (!clerk) pRestoreInstallation();
        const QString last = fValue(QStringLiteral("SELECT coalesce(max(id_no), 0) FROM Tbl_Main_HistoryLog"));
        QString role;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT session_user"), {}, &role), QString());
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(fExecText(db, QStringLiteral("BEGIN")).ok());
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        if (!clerk) {
            const PgResult written = fExecText(db, QStringLiteral(
                         "INSERT INTO Sal.Tbl_HeadDocument SELECT (jsonb_populate_record(h, jsonb_build_object("
                         "'recno', 7001, 'documentno', 7001, 'finalno', '7001', 'serialno', NULL))).* "
                         "FROM Sal.Tbl_HeadDocument h WHERE h.Company = 1 AND h.RecNo = %1;"
                         "INSERT INTO Sal.Tbl_DetailDocument SELECT (jsonb_populate_record(d, jsonb_build_object("
                         "'drecno', 990001, 'refrecno', 7001))).* FROM Sal.Tbl_DetailDocument d "
                         "WHERE d.Company = 1 AND d.RefRecNo = %1 AND d.Row = 1;"
                         "UPDATE Sal.Tbl_HeadDocument SET DocumentNo = 7002 WHERE Company = 1 AND RecNo = 7001")
                                                          .arg(saved.RecNo));
            QVERIFY2(written.ok(), qPrintable(written.error()));
        }
        QVERIFY(fExecText(db, QStringLiteral("COMMIT")).ok());
        QVERIFY(saved.RecNo > 0);
        // Each record: its table and action, whether its writer is the session's role, the document it
        // names, whether its keys are the document's rows' in order (or its header's), and its before-image.
        const QString records = fValue(
            QStringLiteral(
                "SELECT string_agg(concat_ws(' ', h.table_name, h.action_type, h.sql_user = ?, v.RecNo, "
                "h.row_keys = CASE WHEN h.table_name = 'sal.tbl_detaildocument' THEN (SELECT jsonb_agg("
                "jsonb_build_object('company', d.Company, 'drecno', d.DRecNo) ORDER BY d.DRecNo) FROM "
                "Sal.Tbl_DetailDocument d WHERE d.Company = 1 AND d.RefRecNo = v.RecNo AND (v.RecNo <> 7001 "
                "OR h.TableId IS NULL)) ELSE jsonb_build_array(jsonb_build_object('company', 1, 'recno', "
                "v.RecNo)) END, h.TableCompanyId, h.TableId = v.RecNo, h.row_value), '|' ORDER BY h.id_no) "
                "FROM Tbl_Main_HistoryLog h CROSS JOIN LATERAL (SELECT coalesce(h.TableId, (SELECT "
                "x.RefRecNo FROM Sal.Tbl_DetailDocument x WHERE x.Company = 1 AND x.DRecNo = (h.row_keys -> 0 "
                "->> 'drecno')::integer)) AS RecNo) v WHERE h.id_no > ? AND h.table_name IN "
                "('sal.tbl_headdocument', 'sal.tbl_detaildocument')"),
            {role, last});
        const QString saves =
            QStringLiteral("sal.tbl_headdocument 1 t %1 t 1 t|sal.tbl_detaildocument 1 t %1 t 1|"
                           "sal.tbl_headdocument 2 t %1 t 1 t "
                           "[{\"dayno\": null, \"finalno\": null, \"documentno\": null, \"detectnumber\": null}]")
                .arg(saved.RecNo);
        QCOMPARE(records, saves + (clerk ? QString()
                                         : QStringLiteral("|sal.tbl_headdocument 1 t 7001 t 1 t|"
                                                          "sal.tbl_detaildocument 1 t 7001 t 1|"
                                                          "sal.tbl_headdocument 2 t 7001 t 1 t "
                                                          "[{\"documentno\": 7001}]")));
    }

    // A locked factor row keeps its figures against every writer: the installation's role by hand is
    // refused each change and the delete, a user's role writes no factor row at all.
    void lockedFactorRowHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString changed = QStringLiteral("عامل انتخابی قابل تغییر نمی باشد.");
        QTest::newRow("amount") << QStringLiteral(
                                       "UPDATE Sal.Tbl_DetailBelong SET AmountBelong = 1 WHERE IsLock = 1")
                                << changed;
        QTest::newRow("currency amount")
            << QStringLiteral("UPDATE Sal.Tbl_DetailBelong SET CurAmountBelong = 1 WHERE IsLock = 1")
            << changed;
        QTest::newRow("parameter") << QStringLiteral(
                                          "UPDATE Sal.Tbl_DetailBelong SET Amount = 7 WHERE IsLock = 1")
                                   << changed;
        QTest::newRow("base") << QStringLiteral(
                                     "UPDATE Sal.Tbl_DetailBelong SET SumAmount = 7 WHERE IsLock = 1")
                              << changed;
        QTest::newRow("kind") << QStringLiteral(
                                     "UPDATE Sal.Tbl_DetailBelong SET IndexType = 1 WHERE IsLock = 1")
                              << changed;
        QTest::newRow("factor") << QStringLiteral(
                                       "UPDATE Sal.Tbl_DetailBelong SET RefBelong = 15 WHERE IsLock = 1")
                                << changed;
        QTest::newRow("other row") << QStringLiteral("UPDATE Sal.Tbl_DetailBelong SET RefDRecNo = (SELECT "
                                                     "max(DRecNo) FROM Sal.Tbl_DetailDocument)"
                                                     " WHERE IsLock = 1")
                                   << changed;
        QTest::newRow("unlocked") << QStringLiteral(
                                         "UPDATE Sal.Tbl_DetailBelong SET IsLock = 0 WHERE IsLock = 1")
                                  << changed;
        QTest::newRow("deleted") << QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong WHERE IsLock = 1")
                                 << QStringLiteral("عامل انتخابی قابل حذف نمی باشد.");
    }

    void lockedFactorRowHeld()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines, Special);
        QVERIFY(fRun(LockDiscount));
        const QString held = QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50");
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), held);
        QVERIFY2(fValue(sql).contains(message), qPrintable(fValue(sql)));
        QVERIFY2(fUserMessage(sql).contains(QStringLiteral("permission denied")), qPrintable(sql));
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), held);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE IsLock = 1")),
                 QStringLiteral("1"));
    }

    // The saves value a document again around locked factors (the tax and the discount on row 1): their rows
    // stay as stored (the locked ones with their keys) whatever the new prices, the others follow them, a
    // choice that would change it is refused by the document's save and by the factors' own; the row taken
    // out takes the locked row along, and the factor is valued again on what is left.
    void lockedFactorKeptBySaves()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines, Special);
        QVERIFY(fRun(LockDiscount));
        QVERIFY(fRun(QString(LockDiscount)
                         .replace(QStringLiteral("RefBelong = 22"), QStringLiteral("RefBelong = 15"))));
        const QString locked = QStringLiteral(
            "SELECT string_agg(RecNo::text, ' ' ORDER BY RecNo) FROM Sal.Tbl_DetailBelong WHERE IsLock = 1");
        const QString key = fValue(locked);
        QVariantMap first = TwoLines.at(0);
        QVariantMap second = TwoLines.at(1);
        first.insert(QStringLiteral("DRecNo"), fValue(StoredRow.arg(saved.RecNo).arg(1)));
        second.insert(QStringLiteral("DRecNo"), fValue(StoredRow.arg(saved.RecNo).arg(2)));
        first.insert(QStringLiteral("Rate"), QStringLiteral("2000"));
        // The document as read again before each save.
        const auto again = [&] {
            return fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}});
        };
        SaleDocumentsData::fSave(again(), {{first, second}});
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50"));
        QCOMPARE(fValue(locked), key);
        const QList<SaleFactorChoice> changed{{22, 0, Decimal::fromText(QStringLiteral("300")).value()}};
        QCOMPARE(fRefusal([&] {
                     SaleDocumentsData::fSave(again(), {{first, second}}, changed);
                 }),
                 QStringLiteral("عامل انتخابی قابل تغییر نمی باشد."));
        QCOMPARE(fRefusal([&] { SaleDocumentsData::fSaveFactors(saved.RecNo, changed); }),
                 QStringLiteral("عامل انتخابی قابل تغییر نمی باشد."));
        SaleDocumentsData::fSaveFactors(saved.RecNo, QList<SaleFactorChoice>{});
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50"));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', trim_scale(SumAdd), trim_scale(SumDeduct)) FROM"
                                       " Sal.Tbl_HeadDocument WHERE RecNo = %1")
                            .arg(saved.RecNo)),
                 QStringLiteral("25290 100"));
        SaleDocumentsData::fSave(again(), {{second}});
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("2:15=24990, 2:22=100"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE IsLock = 1")),
                 QStringLiteral("0"));
    }

    // The factors of a stored document saved alone: valued over its stored rows with the choices, rows
    // named by their key, percentages on what the others left, the totals with them; saved again without
    // choices, what was chosen stays.
    void factorsSavedAlone()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=300, 2:15=25000"));
        const QString header = QStringLiteral(
            "SELECT concat_ws(' ', trim_scale(SumAmount), trim_scale(SumAdd), trim_scale(SumDeduct), "
            "trim_scale(SumTot)) FROM Sal.Tbl_HeadDocument WHERE RecNo = %1");
        const SaleSavedDocument kept =
            SaleDocumentsData::fSaveFactors(saved.RecNo, QList<SaleFactorChoice>{{22}});
        QCOMPARE(kept.RecNo, saved.RecNo);
        QCOMPARE(kept.DocumentNo, saved.DocumentNo);
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50"));
        QCOMPARE(fValue(header.arg(saved.RecNo)), QStringLiteral("253001 25290 100 278191"));
        const int second = fValue(StoredRow.arg(saved.RecNo).arg(2)).toInt();
        SaleDocumentsData::fSaveFactors(
            saved.RecNo,
            QList<SaleFactorChoice>{{22}, {22, second, Decimal::fromText(QStringLiteral("70")).value()}});
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24993, 2:22=70"));
        SaleDocumentsData::fSaveFactors(saved.RecNo);
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24993, 2:22=70"));
        QCOMPARE(fValue(header.arg(saved.RecNo)), QStringLiteral("253001 25288 120 278169"));

        // What the factor windows start from: the optional discount, and the row's parameter set by hand
        // (the row by its key) to a user who sees amounts; saved back as it is, the figures stay.
        const auto held = [&] {
            QStringList texts;
            for (const SaleFactorChoice &c : SaleDocumentsData::fFactorChoices(saved.RecNo))
                texts << QStringLiteral("%1:%2:%3")
                             .arg(c.Belong)
                             .arg(c.Key)
                             .arg(c.Parameter ? c.Parameter->toString() : QString());
            return texts.join(u' ');
        };
        const QString both = QStringLiteral("22:0: 22:%1:%2")
                                 .arg(second)
                                 .arg(Decimal::fromText(QStringLiteral("70")).value().toString());
        QCOMPARE(held(), both);
        SaleDocumentsData::fSaveFactors(saved.RecNo, SaleDocumentsData::fFactorChoices(saved.RecNo));
        QCOMPARE(fValue(header.arg(saved.RecNo)), QStringLiteral("253001 25288 120 278169"));
        for (const auto &[user, company, expected] :
             {std::tuple{Viewer, 1, QStringLiteral("22:0:")}, std::tuple{Blind, 1, QString()},
              std::tuple{Stranger, 2, QString()}, std::tuple{Clerk, 1, both}}) {
            QCOMPARE(fConnectAs(company, user, Password), QString());
            QCOMPARE(held(), expected);
        }
    }

    // What the factors' own save refuses, leaving the stored factors as they were.
    void factorsSavedAloneRefused_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("message");
        QTest::newRow("not temporary")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 0") << Clerk << 0 << QString()
            << QStringLiteral("سند در وضعیت موقت نمی باشد.");
        QTest::newRow("sold in the shop")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Des = ' فروش فروشگاهي ' WHERE Row = 2")
            << Clerk << 0 << QString() << QStringLiteral("از سند فوق در اسناد فروشگاه استفاده شده است.");
        QTest::newRow("row of no document")
            << QString() << Clerk << -1 << QStringLiteral("10")
            << QStringLiteral("<ردیف انتخابی برای عامل «تخفیف ویژه» در سند نیست.>");
        QTest::newRow("total below zero") << QString() << Clerk << 1 << QStringLiteral("1000000")
                                          << QStringLiteral("مبلغ سند منفی می شود.");
        QTest::newRow("no edit right")
            << QString() << Viewer << 0 << QString() << fViewerRefused(QStringLiteral("ويرايش"));
        QTest::newRow("another company")
            << QString() << Stranger << 0 << QString()
            << QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.");
    }

    void factorsSavedAloneRefused()
    {
        QFETCH(QString, setup);
        QFETCH(int, user);
        QFETCH(int, row);
        QFETCH(QString, parameter);
        QFETCH(QString, message);
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        if (!setup.isEmpty()) QVERIFY(fRunAsSteps(setup));
        const QString held = fValue(Factors.arg(saved.RecNo));
        QList<SaleFactorChoice> choices{{22}};
        if (row != 0)
            choices.append({22, row < 0 ? 999999 : fValue(StoredRow.arg(saved.RecNo).arg(row)).toInt(),
                            Decimal::fromText(parameter).value()});
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        QCOMPARE(fRefusal([&] { SaleDocumentsData::fSaveFactors(saved.RecNo, choices); }), message);
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), held);
    }

    // A document past temporary keeps its factors through both saves, a clerk's and the installation
    // role's: the document's save with another factor choice, the factors' own save.
    void factorsOfConfirmedHeldBySaves_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("alone");
        QTest::addColumn<QString>("message");
        const struct
        {
            int status;
            const char *name;
            const char *shown;
        } statuses[] = {{2, "confirmed", "تایید"}, {3, "void", "ابطال"}, {4, "closed", "اختتام"}};
        for (const auto &status : statuses) {
            QTest::addRow("%s: document's save", status.name)
                << status.status << false
                << QStringLiteral("سند در وضعیت \"%1\" می باشد و قابل ویرایش نیست.")
                       .arg(QString::fromUtf8(status.shown));
            QTest::addRow("%s: factors' save", status.name)
                << status.status << true << QStringLiteral("سند در وضعیت موقت نمی باشد.");
        }
    }

    void factorsOfConfirmedHeldBySaves()
    {
        QFETCH(int, status);
        QFETCH(bool, alone);
        QFETCH(QString, message);
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = %1 WHERE RecNo = %2;"
                           "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = %1 WHERE RefRecNo = %2")
                .arg(status)
                .arg(saved.RecNo)));
        const QString held = fValue(Factors.arg(saved.RecNo));
        QVariantMap first = TwoLines.at(0);
        QVariantMap second = TwoLines.at(1);
        first.insert(QStringLiteral("DRecNo"), fValue(StoredRow.arg(saved.RecNo).arg(1)));
        second.insert(QStringLiteral("DRecNo"), fValue(StoredRow.arg(saved.RecNo).arg(2)));
        const QVariantMap again =
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), status}});
        QCOMPARE(fRefusal([&] {
                     if (alone)
                         SaleDocumentsData::fSaveFactors(saved.RecNo, Special);
                     else
                         SaleDocumentsData::fSave(again, {{first, second}}, Special);
                 }),
                 message);
        // The installation role's own call of the same save, the stored document sent back as it is.
        const QString call =
            alone ? QStringLiteral(
                        "SELECT Sal.SP_SaveBelong(%1, '[{\"RefBelong\": 22}]'::jsonb, '[]'::jsonb, 1)")
                  : QStringLiteral(
                        "SELECT Sal.SP_SaveDocument((SELECT to_jsonb(h) || jsonb_build_object('company', 1, "
                        "'recordversion', Main.Fun_RecordVersion('sal.document', 1, ARRAY[h.RecNo::text])) "
                        "FROM Sal.Tbl_HeadDocument h WHERE h.RecNo = %1), (SELECT jsonb_agg(to_jsonb(d) - "
                        "ARRAY['company', 'refrecno', 'dindexstatus'] ORDER BY d.Row) FROM "
                        "Sal.Tbl_DetailDocument d "
                        "WHERE d.RefRecNo = %1), '[{\"RefBelong\": 22}]'::jsonb)");
        const PgResult result =
            fExecText(QSqlDatabase::database(TestDatabase::Installation, false), call.arg(saved.RecNo));
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(message), qPrintable(result.error()));
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), held);
    }

    // A new document of a form without a confirmation step is saved confirmed with its rows and factors;
    // once stored, they are held as any confirmed document's.
    void bornConfirmedWithFactors()
    {
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Conf = 0 WHERE RefForm = 20")));
        const auto restore = qScopeGuard([] {
            fRunAsSteps(SaleDocumentTestData::ClearDocuments + Clear +
                        QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Conf = 1 WHERE RefForm = 20"));
        });
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines, Special);
        QCOMPARE(saved.IndexStatus, 2);
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DIndexStatus::text, ',' ORDER BY Row) FROM "
                                       "Sal.Tbl_DetailDocument WHERE RefRecNo = %1")
                            .arg(saved.RecNo)),
                 QStringLiteral("2,2"));
        const PgResult result = fExecText(
            QSqlDatabase::database(TestDatabase::Installation, false),
            QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong WHERE RefRecNo = %1").arg(saved.RecNo));
        QVERIFY(!result.ok());
        QCOMPARE(fValue(Factors.arg(saved.RecNo)), QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50"));
    }

    // Who may change a document's factors, as the form and process allow the session's user.
    void factorPermissions_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("permission");
        QTest::newRow("invoice") << QString() << Clerk << 1 << 20 << 1;
        QTest::newRow("optional factors")
            << QStringLiteral("UPDATE Sal.Tbl_DefineForm SET AddBelong = 1 WHERE RecNo = 20") << Clerk << 1
            << 20 << 2;
        QTest::newRow("return") << QString() << Clerk << 1 << 21 << 3;
        QTest::newRow("no right of the form") << QString() << Viewer << 1 << 20 << 0;
        QTest::newRow("no step of the process") << QString() << Clerk << 1 << 99 << 0;
        QTest::newRow("inactive process")
            << QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET IsActive = 0") << Clerk << 1 << 20 << 0;
        QTest::newRow("another company named") << QString() << Clerk << 2 << 20 << 0;
        QTest::newRow("user of another company") << QString() << Stranger << 1 << 20 << 0;
    }

    void factorPermissions()
    {
        QFETCH(QString, setup);
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(int, form);
        QFETCH(int, permission);
        const auto reset =
            qScopeGuard([] { fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET AddBelong = 0")); });
        if (!setup.isEmpty()) QVERIFY(fRun(setup));
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        QCOMPARE(
            fCountAs(QStringLiteral("SELECT Sal.Fun_PermissionsAddBelong(%1, 1, %2)").arg(company).arg(form)),
            QString::number(permission));
    }

    // A gift changed by hand on a form that takes no quantity factors is refused by the save.
    void giftChangeHeld()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IsActive = 1 WHERE RecNo = 21")));
        const QList<QVariantMap> lines{fLine(1, 1, QStringLiteral("10"), QStringLiteral("1000"))};
        SaleFactorChoice gift{21, 1};
        gift.Gift = 2;
        gift.Qty = Money::fromText(QStringLiteral("1")).value();
        gift.Rate = Money::fromText(QStringLiteral("300")).value();
        QCOMPARE(fRefusal([&] {
                     SaleDocumentsData::fSave(fHeader({{QStringLiteral("RefForm"), 21}}), lines, {{gift}});
                 }),
                 QStringLiteral("امکان تغییر عوامل مقداری در این فرم وجود ندارد!"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("0"));
        SaleSavedDocument saved;
        QCOMPARE(fRefusal([&] { saved = SaleDocumentsData::fSave(fHeader(), lines, {{gift}}); }),
                 QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', trim_scale(Qty), trim_scale(Rate)) FROM"
                                       " Sal.Tbl_DetailDocument WHERE RefRecNo = %1 AND IsGift = 1")
                            .arg(saved.RecNo)),
                 QStringLiteral("1 300"));
    }

    // A gift nothing prices: the save's refusal names it (factor, sold row, gift) for the window that asks
    // its price; the price typed comes back with the header and the gift row takes it, held to the form's
    // gift rule as a gift changed in the factors window.
    void giftPriceTyped()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IsActive = 1 WHERE RecNo = 21")));
        const QList<QVariantMap> lines{fLine(1, 1, QStringLiteral("10"), QStringLiteral("1000"))};
        QJsonObject named;
        try {
            SaleDocumentsData::fSave(fHeader(), lines);
            QFAIL("saved without the gift's price");
        } catch (const SaleDocumentRefused &refused) {
            QCOMPARE(refused.text, QStringLiteral("قیمت اشانتیون «مهره» مشخص نیست؛ قیمت آن را وارد کنید."));
            named = QJsonDocument::fromJson(refused.Detail.toUtf8()).object().value("giftprice").toObject();
        }
        QCOMPARE(named.value("belong").toInt(), 21);
        QCOMPARE(named.value("row").toInt(), 1);
        QCOMPARE(named.value("name").toString(), QStringLiteral("مهره"));
        const QVariantList rates{QVariantMap{{"belong", 21},
                                             {"row", 1},
                                             {"gift", named.value("gift").toInt()},
                                             {"rate", QStringLiteral("250")}}};
        QCOMPARE(fRefusal([&] {
                     SaleDocumentsData::fSave(
                         fHeader({{QStringLiteral("RefForm"), 21}, {QStringLiteral("GiftRates"), rates}}),
                         lines);
                 }),
                 QStringLiteral("امکان تغییر عوامل مقداری در این فرم وجود ندارد!"));
        SaleSavedDocument saved;
        QCOMPARE(fRefusal([&] {
                     saved = SaleDocumentsData::fSave(fHeader({{QStringLiteral("GiftRates"), rates}}), lines);
                 }),
                 QStringLiteral("done"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(' ', RNObject, trim_scale(Qty), trim_scale(Rate)) FROM"
                                  " Sal.Tbl_DetailDocument WHERE RefRecNo = %1 AND IsGift = 1")
                       .arg(saved.RecNo)),
            QStringLiteral("2 2 250"));
    }

    // Without the process's right of the step, each step is refused through its function, naming the user,
    // the form, the process and the window that gives the right; without the edit right of the catalogue the
    // refusal says where that is given. A user of another company reaches none of company 1's documents and
    // learns no name of its processes.
    void processRightRefused()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        const QVariantMap edit =
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}});
        const QString denied = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        const QString editPlace = fValue(QStringLiteral("SELECT Main.Fun_RightPlace(3183)"));
        QVERIFY(editPlace.contains(QStringLiteral("«تنظيم محدوده دسترسي کاربران»")));
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(fRefusal([] { SaleDocumentsData::fSave(fHeader(), TwoLines); }),
                 fViewerRefused(QStringLiteral("ايجاد")));
        QCOMPARE(fRefusal([&] { SaleDocumentsData::fSave(edit, TwoLines); }),
                 fViewerRefused(QStringLiteral("ويرايش")));
        QCOMPARE(fRefusal([&] { SaleDocumentsData::pDelete(saved.RecNo, 1); }),
                 fViewerRefused(QStringLiteral("حذف")));
        QCOMPARE(SaleDocumentsData::fDeleteRefusal(saved.RecNo), fViewerRefused(QStringLiteral("حذف")));
        QCOMPARE(
            fRefusal([&] { SaleDocumentsData::fCopy(saved.RecNo, QStringLiteral("1403/02/05"), 100, 2); }),
            fViewerRefused(QStringLiteral("ايجاد")));
        // The edit right 3183 besides the process's.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = %1 "
                                    "AND StateIndex = 3183")
                         .arg(Second)));
        QCOMPARE(fConnectAs(1, Second, Password), QString());
        QCOMPARE(fRefusal([&] { SaleDocumentsData::fSave(edit, TwoLines); }),
                 denied + QStringLiteral(". ") + editPlace);
        QCOMPARE(fRefusal([] { SaleDocumentsData::fSave(fHeader(), TwoLines); }), QStringLiteral("done"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 3183)").arg(Second)));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        Session.CompanyCode = 2;
        QVERIFY(SaleDocumentsData::fLoad(saved.RecNo).isEmpty());
        QVERIFY(fRefusal([&] { SaleDocumentsData::pDelete(saved.RecNo, 1); }) != QLatin1String("done"));
        QCOMPARE(fValueAs(2, Stranger, Password,
                          QStringLiteral("SELECT Sal.Fun_ProcessRightRefusal(1, 20, 'insert')")),
                 denied);
        Session.CompanyCode = 1;
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE Company = 1")),
                 QStringLiteral("2"));
    }

    // An inactive process refuses a new document, an edit, a delete and a copy, with its name.
    void inactiveProcess()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET IsActive = 0")));
        const QString message = QStringLiteral("فرآينده \"فروش\" غير فعال شده است.");
        QCOMPARE(fRefusal([] { SaleDocumentsData::fSave(fHeader(), TwoLines); }), message);
        QCOMPARE(fRefusal([&] {
                     SaleDocumentsData::fSave(fHeader({{QStringLiteral("RecNo"), saved.RecNo},
                                                       {QStringLiteral("IndexStatus"), 1}}),
                                              TwoLines);
                 }),
                 message);
        QCOMPARE(fRefusal([&] { SaleDocumentsData::pDelete(saved.RecNo, 1); }), message);
        QCOMPARE(
            fRefusal([&] { SaleDocumentsData::fCopy(saved.RecNo, QStringLiteral("1403/02/05"), 100, 2); }),
            QStringLiteral("فرآيند انتخابي غير فعال مي باشد."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("1"));
    }

    // Every check of the save with its message, the row and the column at fault; a question only until
    // the user accepts it.
    void checks_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QString>("outcome");
        const auto with = [](QVariantMap line, const char *key, const QVariant &value) {
            line.insert(QString::fromLatin1(key), value);
            return line;
        };
        const QVariantMap line = TwoLines.at(0);
        QTest::newRow("no customer") << QString() << fHeader({{QStringLiteral("RefCustomer"), 0}}) << TwoLines
                                     << QStringLiteral("لطفا مشتري را وارد کنيد.|0|RefCustomer|");
        // Projects: 40 active, 41 inactive, 42 another company's; person 50 a supplier, 53 none.
        const QString links = QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 40, '040', 'پروژه', 1), (1, 41, '041', 'قدیم', 0), (2, 42, '042', 'دیگر', 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 50, '050', 'تامین'), (1, 53, '053', 'دیگری') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSupplier (Company, RecNo, RNPersona) VALUES (1, 60, 50)"
            " ON CONFLICT DO NOTHING;");
        const QString noProject = QStringLiteral("لطفا فعالیت را وارد کنيد.|0|RefProject|");
        const QString noSupplier = QStringLiteral("لطفا تامین کننده را وارد کنيد.|0|RNPersona_Supplier|");
        QTest::newRow("project") << links << fHeader({{QStringLiteral("RefProject"), 40}}) << TwoLines
                                 << QStringLiteral("saved");
        QTest::newRow("inactive project")
            << links << fHeader({{QStringLiteral("RefProject"), 41}}) << TwoLines << noProject;
        QTest::newRow("another company's project")
            << links << fHeader({{QStringLiteral("RefProject"), 42}}) << TwoLines << noProject;
        QTest::newRow("supplier") << links << fHeader({{QStringLiteral("RNPersona_Supplier"), 50}})
                                  << TwoLines << QStringLiteral("saved");
        QTest::newRow("a person who supplies nothing")
            << links << fHeader({{QStringLiteral("RNPersona_Supplier"), 53}}) << TwoLines << noSupplier;
        QTest::newRow("a supplier's person as a company")
            << links << fHeader({{QStringLiteral("RNCompany_Supplier"), 50}}) << TwoLines << noSupplier;
        QTest::newRow("unknown customer")
            << QString() << fHeader({{QStringLiteral("RefCustomer"), 999}}) << TwoLines
            << QStringLiteral("لطفا مشتري را وارد کنيد.|0|RefCustomer|");
        QTest::newRow("customer without the group")
            << QString() << fHeader({{QStringLiteral("RefCustomer"), 102}}) << TwoLines
            << QStringLiteral("برای مشتری \"\" گروه بندی مشتری انجام نشده است!|0|RefGroupCustomer|");
        QTest::newRow("invalid date")
            << QString() << fHeader({{QStringLiteral("DocumentDate"), QStringLiteral("1403/13/01")}})
            << TwoLines << QStringLiteral("تاريخ نامعتبر مي باشد.|0|DocumentDate|");
        QTest::newRow("outside the year")
            << QString() << fHeader({{QStringLiteral("DocumentDate"), QStringLiteral("1402/12/01")}})
            << TwoLines << QStringLiteral("تاريخ ورودي بايد در محدوده سال مالي باشد.|0|DocumentDate|");
        QTest::newRow("no warehouse") << QString() << fHeader({{QStringLiteral("RefCellar"), 0}}) << TwoLines
                                      << QStringLiteral("لطفا انبار را وارد کنيد.|0|RefCellar|");
        QTest::newRow("no sale centre")
            << QString() << fHeader({{QStringLiteral("RefSaleCenter"), 0}}) << TwoLines
            << QStringLiteral(
                   "مرکز فروش را مشخص کنيد. آن را در سربرگ سند انتخاب کنید؛ پیش فرض هر کاربر در «فروش» → "
                   "«فرآيند فروش» → «اطلاعات پيش فرض کاربر در سربرگ اسناد» تعیین می شود.|0|RefSaleCenter|");
        QTest::newRow("no receipt method")
            << QString() << fHeader({{QStringLiteral("IndexRcptMethod"), 0}}) << TwoLines
            << QStringLiteral("لطفا نحوه دريافت را وارد کنيد.|0|IndexRcptMethod|");
        QTest::newRow("no rows") << QString() << fHeader() << QList<QVariantMap>{}
                                 << QStringLiteral("هیچ ردیف اطلاعاتی برای ثبت وجود ندارد!|0||");
        QTest::newRow("unknown item")
            << QString() << fHeader() << QList<QVariantMap>{line, with(line, "RNObject", 999)}
            << QStringLiteral("کد کالا را وارد کنيد|2|CodeObject|");
        QTest::newRow("no unit") << QString() << fHeader()
                                 << QList<QVariantMap>{with(line, "RNScruple", QVariant())}
                                 << QStringLiteral("واحد سنجش را وارد کنيد|1|NameScruple|");
        QTest::newRow("no quantity") << QString() << fHeader()
                                     << QList<QVariantMap>{with(with(line, "Qty", 0), "PriQty", 0)}
                                     << QStringLiteral("مقدار کالا را وارد کنيد|1|Qty|");
        QTest::newRow("negative price")
            << QString() << fHeader() << QList<QVariantMap>{with(line, "Rate", -1)}
            << QStringLiteral("في ريالي را وارد کنيد.|1|Rate|");
        QTest::newRow("zero price asks")
            << QString() << fHeader() << QList<QVariantMap>{line, with(line, "Rate", 0)}
            << QStringLiteral("مبلغ وارد نشده است آيا مايل به ادامه هستيد؟|2|Rate|ZeroPrice");
        QTest::newRow("zero price accepted")
            << QString() << fHeader({{QStringLiteral("Accept"), QStringList{QStringLiteral("ZeroPrice")}}})
            << QList<QVariantMap>{with(line, "Rate", 0)} << QStringLiteral("saved");
        QTest::newRow("gift without price")
            << QString() << fHeader() << QList<QVariantMap>{with(with(line, "Rate", 0), "IsGift", 1)}
            << QStringLiteral("saved");
        QTest::newRow("quantity not converted")
            << QString() << fHeader() << QList<QVariantMap>{with(line, "PriQty", 5)}
            << QStringLiteral("مقدار رديف را دوباره وارد کنيد.|1|Qty|");
        QTest::newRow("second unit") << QString() << fHeader()
                                     << QList<QVariantMap>{with(with(line, "PriQty", 24), "ForQty", 2)}
                                     << QStringLiteral("saved");
        QTest::newRow("currency without rate")
            << QString() << fHeader() << QList<QVariantMap>{with(with(line, "RNValuta", 2), "CurRate", 10)}
            << QStringLiteral("نرخ برابری ارز را وارد کنيد.|1|CurEqualRate|");
        QTest::newRow("consignment warehouse")
            << QString() << fHeader() << QList<QVariantMap>{with(line, "RNCellar", 501)}
            << QStringLiteral("نمی توان از کالای امانی برای فروش استفاده کرد.|1|CodeCellar|");
        QTest::newRow("repeated item asks")
            << QString() << fHeader() << QList<QVariantMap>{line, TwoLines.at(1), with(line, "Row", 3)}
            << QStringLiteral("کد کالاي \"1001\" تکراري مي باشدآياسند ثبت شود.|3|Qty|RepeatedItem");
        QTest::newRow("repeated item accepted")
            << QString() << fHeader({{QStringLiteral("Accept"), QStringList{QStringLiteral("RepeatedItem")}}})
            << QList<QVariantMap>{line, with(line, "Row", 2)} << QStringLiteral("saved");
        // One unit's serial (stock 1 of item 1 with attribute "S-1") on two rows, and an attribute the
        // warehouse keeps enough of for both.
        const QString serialStock = QStringLiteral(
            "DELETE FROM Clr.Tbl_SpecialStock; INSERT INTO Clr.Tbl_SpecialStock (Company, RNCellar, RNObject,"
            " SerialObject, Qty) VALUES (1, 500, 1, 'S-1', 1), (1, 500, 1, 'S-2', 4)");
        const QVariantMap serial =
            with(with(with(line, "SerialObject", QStringLiteral("S-1")), "Qty", 1), "PriQty", 1);
        const QVariantMap repeatAccepted{
            {QStringLiteral("Accept"), QStringList{QStringLiteral("RepeatedItem")}}};
        QTest::newRow("one serial on two rows")
            << serialStock << fHeader(repeatAccepted)
            << QList<QVariantMap>{serial, TwoLines.at(1), with(serial, "Row", 3)}
            << QStringLiteral("کالای \"1001\" با ویژگی \"S-1\" در چند ردیف آمده و جمع مقدار آن (2) از "
                              "موجودی این ویژگی در انبار (1) بیشتر است.|3|SerialObject|");
        QTest::newRow("one serial on two rows of a return")
            << serialStock
            << fHeader({{QStringLiteral("RefForm"), 21},
                        {QStringLiteral("Accept"), QStringList{QStringLiteral("RepeatedItem")}}})
            << QList<QVariantMap>{serial, with(serial, "Row", 2)} << QStringLiteral("saved");
        QTest::newRow("one serial on two rows of a pro-forma")
            << serialStock
            << fHeader({{QStringLiteral("RefForm"), 22},
                        {QStringLiteral("Accept"), QStringList{QStringLiteral("RepeatedItem")}}})
            << QList<QVariantMap>{serial, with(serial, "Row", 2)} << QStringLiteral("saved");
        QTest::newRow("two serials of one item")
            << serialStock << fHeader(repeatAccepted)
            << QList<QVariantMap>{serial, with(with(serial, "Row", 2), "SerialObject", QStringLiteral("S-2"))}
            << QStringLiteral("saved");
        QTest::newRow("an attribute kept for both rows")
            << serialStock << fHeader(repeatAccepted)
            << QList<QVariantMap>{with(line, "SerialObject", QStringLiteral("S-2")),
                                  with(with(line, "SerialObject", QStringLiteral("S-2")), "Row", 2)}
            << QStringLiteral("saved");
        QTest::newRow("advance beyond the total")
            << QString() << fHeader({{QStringLiteral("PreAmountTot"), 999999}}) << TwoLines
            << QStringLiteral("مبلغ پيش دريافت بيشتر از جمع کل مي باشد.|0|PreAmountTot|");
        QTest::newRow("inactive customer")
            << QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IsActive = 0 WHERE RecNo = 100") << fHeader()
            << TwoLines << QStringLiteral("مشتري غير فعال است.|0|RefCustomer|");
        QTest::newRow("a shop sale's document")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Des = 'فروش  فروشگاهي' WHERE RefRecNo = 100")
            << fHeader({{QStringLiteral("RecNo"), 100}, {QStringLiteral("IndexStatus"), 1}}) << TwoLines
            << QStringLiteral("از سند فوق در اسناد فروشگاه استفاده شده است.|0||");
        QTest::newRow("basis form of another party")
            << QStringLiteral("UPDATE Sal.Tbl_DefineForm SET CostCenter = 1 WHERE RecNo = 20")
            << fHeader({{QStringLiteral("RefForm"), 21}}) << TwoLines
            << QStringLiteral("فرم \"فاکتور\" و \"برگشت\" در مشتري و مرکز مسئوليت تفاوت دارند.\n"
                              "در «فرآيند فروش» > «معرفي فرم فروش» > «تنظيمات» > «جزئيات بالاي فرم» «انتخاب "
                              "مرکز هزينه» دو فرم را يکسان کنيد.|0||");
        // A return after an invoice naming a warehouse names one too, and the refusal says where it is set.
        QTest::newRow("basis form with a warehouse")
            << QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Cellar = 0 WHERE RecNo = 21")
            << fHeader({{QStringLiteral("RefForm"), 21}}) << TwoLines
            << QStringLiteral(
                   "در فرم \"فاکتور\" انبار فعال مي باشد.\nفرم \"برگشت\" که پس از آن در فرآيند مي آيد "
                   "نيز انبار مي خواهد: در «فرآيند فروش» > «معرفي فرم فروش» فرم \"برگشت\" را برگزينيد و "
                   "در «تنظيمات» > «جزئيات بالاي فرم» «نوع موجودی» را تيک بزنيد.|0||");
        QTest::newRow("another document's row")
            << QString() << fHeader() << QList<QVariantMap>{with(line, "DRecNo", 1001)}
            << QStringLiteral("ردیف در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.|1||");
    }

    void checks()
    {
        QFETCH(QString, prepare);
        QFETCH(QVariantMap, header);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QString, outcome);
        QVERIFY(fRun(fDocumentSql(100, 1, 50, QStringLiteral("1403/01/15"))));
        if (!prepare.isEmpty()) QVERIFY(fRun(prepare));
        // A stored document as its window reads it, after the fixture.
        if (header.value(QStringLiteral("RecNo")).toInt() > 0)
            header.insert(QStringLiteral("RecordVersion"),
                          SaleDocumentTestData::fVersion(header.value(QStringLiteral("RecNo"))));
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument"));
        QCOMPARE(fSaveOutcome(header, lines), outcome);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")),
                 outcome == QLatin1String("saved") ? QString::number(before.toInt() + 1) : before);
    }

    // A centre refused as inactive or another company's, or with none active in the company, and a customer
    // missing while none is in a group, are told with the window that mends them.
    void centreRefusals_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("outcome");
        const QString centre = QStringLiteral("مرکز فروش را مشخص کنيد.");
        const QString centreField = QStringLiteral("RefSaleCenter");
        const QString notActive =
            centre + QStringLiteral(" مرکز فروش انتخاب شده فعال نیست یا از این شرکت نیست؛ آن را در «فروش» → "
                                    "«مراکز و نحوه فروش» → «مراکز فروش» فعال کنید یا دیگری انتخاب کنید.|0|"
                                    "RefSaleCenter|");
        QTest::newRow("inactive") << QString() << centreField << 2 << notActive;
        QTest::newRow("another company's") << QString() << centreField << 3 << notActive;
        QTest::newRow("none active")
            << QStringLiteral("UPDATE Sal.Tbl_DefineSaleCenter SET IsActive = 0 WHERE Company = 1")
            << centreField << 0
            << centre +
                   QStringLiteral(" مرکز فروش فعالی تعریف نشده است؛ آن را در «فروش» → «مراکز و نحوه فروش» →"
                                  " «مراکز فروش» تعریف کنید.|0|RefSaleCenter|");
        // Named as the header labels its field, «مکان تحویل».
        QTest::newRow("no delivery site active")
            << QStringLiteral("UPDATE Sal.Tbl_DefineDeliverySite SET IsActive = 0 WHERE Company = 1")
            << QStringLiteral("RefDeliverySite") << 0
            << QStringLiteral(
                   "مکان فروش را مشخص کنيد. مکان تحویل فعالی تعریف نشده است؛ آن را در «فروش» → «مراکز و"
                   " نحوه فروش» → «مکانهاي تحويل» تعریف کنید.|0|RefDeliverySite|");
        QTest::newRow("no customer in a group")
            << QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IsActive = 0")
            << QStringLiteral("RefCustomer") << 0
            << QStringLiteral(
                   "لطفا مشتري را وارد کنيد. مشتری فعالی در گروه مشتریان نیست؛ مشتری را در «فروش» → "
                   "«مشتريان» → «مشتريان» یا با «معرفی به عنوان مشتری» در معرفی اشخاص تعریف و در «گروه "
                   "بندي اصلي  مشتريان» به گروهی بیفزایید.|0|RefCustomer|");
    }
    void centreRefusals()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, outcome);
        QVERIFY(fRun(fDocumentSql(100, 1, 50, QStringLiteral("1403/01/15"))));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask)"
            " VALUES (1, 9, '802', 'فروش جنوب', 1), (2, 10, '803', 'دیگر', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode, IsActive) "
            "VALUES"
            " (1, 2, 9, '02', 0), (2, 3, 10, '03', 1) ON CONFLICT DO NOTHING")));
        // What the row's change takes away is given back for the tests after it.
        const QString active =
            fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',') FROM Sal.Tbl_DefineCustomer WHERE "
                                  "coalesce(IsActive, 1) = 1"));
        const auto restore = qScopeGuard([active] {
            fRun(QStringLiteral(
                "UPDATE Sal.Tbl_DefineSaleCenter SET IsActive = 1 WHERE Company = 1 AND RecNo = 1;"
                "UPDATE Sal.Tbl_DefineDeliverySite SET IsActive = 1 WHERE Company = 1 AND RecNo = 1"));
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IsActive = 1"
                                " WHERE RecNo = ANY (string_to_array(?, ',')::integer[])"),
                 {active});
        });
        if (!prepare.isEmpty()) QVERIFY(fRun(prepare));
        QCOMPARE(fSaveOutcome(fHeader({{field, key}}), TwoLines), outcome);
    }

    // A serial typed for a form that shows one lies in the range of its kind's numbering for the year, for
    // a user's role through the data layer and through a call of the save of its own; a stored document's
    // serial changed likewise; with the numbering issuing serials itself the range is not the typist's.
    void typedSerialRange_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<int>("serial");
        QTest::addColumn<QString>("outcome");
        const QString outside = QStringLiteral("سريال در محدوده تعريف شده نمي باشد.|0|SerialNo|");
        QTest::newRow("inside") << 0 << 150 << QStringLiteral("saved");
        QTest::newRow("first") << 0 << 100 << QStringLiteral("saved");
        QTest::newRow("last") << 0 << 199 << QStringLiteral("saved");
        QTest::newRow("below") << 0 << 99 << outside;
        QTest::newRow("above") << 0 << 200 << outside;
        QTest::newRow("issued by the numbering") << 1 << 5000 << QStringLiteral("saved");
    }
    void typedSerialRange()
    {
        QFETCH(int, automatic);
        QFETCH(int, serial);
        QFETCH(QString, outcome);
        // Serials of the invoice form's kind (3001) typed from 100 to 199 this year.
        QVERIFY(fRun(
            QStringLiteral(
                "UPDATE Sal.Tbl_DefineForm SET Serial = 1 WHERE Company = 1 AND RecNo = 20;"
                "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic,"
                " StartNumber, EndNumber) VALUES (1, 71, '1403/01/01', %1, 100, 199)"
                " ON CONFLICT (Company, RecNo) DO UPDATE SET Automatic = EXCLUDED.Automatic;"
                "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 71, 3001)"
                " ON CONFLICT DO NOTHING;")
                .arg(automatic)));
        const auto serialOff = qScopeGuard([] {
            QVERIFY(fRun(
                QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Serial = 0 WHERE Company = 1 AND RecNo = 20")));
        });
        const QString count = QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument");
        const QString before = fValue(count);
        const QVariantMap header = fHeader({{QStringLiteral("SerialNo"), serial}});
        QCOMPARE(fSaveOutcome(header, TwoLines), outcome);
        const bool saved = outcome == QLatin1String("saved");
        // The save called by hand refuses the same.
        if (!saved)
            QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveDocument(?::jsonb, ?::jsonb)"),
                                  {SaleDocumentsData::fJson(header), SaleDocumentsData::fJson(TwoLines)}),
                     outcome.section(u'|', 0, 0));
        QCOMPARE(fValue(count).toInt(), before.toInt() + (saved ? 1 : 0));
        if (!saved || automatic) return;
        // A stored document's serial changed out of the range is refused, and it keeps its serial.
        const int recNo =
            fValue(QStringLiteral("SELECT max(RecNo) FROM Sal.Tbl_HeadDocument WHERE SerialNo = ?"), {serial})
                .toInt();
        QVariantMap stored = fHeader(
            {{QStringLiteral("RecNo"), recNo},
             {QStringLiteral("IndexStatus"),
              fValue(QStringLiteral("SELECT IndexStatus FROM Sal.Tbl_HeadDocument WHERE RecNo = ?"),
                     {recNo})},
             {QStringLiteral("DocumentNo"), fValue(QStringLiteral("SELECT DocumentNo FROM "
                                                                  "Sal.Tbl_HeadDocument WHERE RecNo = ?"),
                                                   {recNo})},
             {QStringLiteral("SerialNo"), 300}});
        QCOMPARE(fSaveOutcome(stored, TwoLines),
                 QStringLiteral("سريال در محدوده تعريف شده نمي باشد.|0|SerialNo|"));
        QCOMPARE(fValue(QStringLiteral("SELECT SerialNo FROM Sal.Tbl_HeadDocument WHERE RecNo = ?"), {recNo}),
                 QString::number(serial));
    }

    // The grid's row check is the save's: the same refusal or question for one row, nothing when it passes.
    // The window's check before the save weighs the rows as the save does, and tells the row.
    void repeatedSerialsBeforeTheSave()
    {
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Clr.Tbl_SpecialStock; INSERT INTO Clr.Tbl_SpecialStock "
                           "(Company, RNCellar, RNObject, SerialObject, Qty) VALUES (1, 500, 1, 'S-1', 1)")));
        QVariantMap line = TwoLines.at(0);
        line.insert(QStringLiteral("SerialObject"), QStringLiteral("S-1"));
        line.insert(QStringLiteral("Qty"), 1);
        line.insert(QStringLiteral("PriQty"), 1);
        QVERIFY(!SaleDocumentsData::fCheckRepeatedSerials(fHeader(), {line}));
        QVariantMap second = line;
        second.insert(QStringLiteral("Row"), 2);
        const std::optional<SaleDocumentRefused> refused =
            SaleDocumentsData::fCheckRepeatedSerials(fHeader(), {line, second});
        QVERIFY(refused);
        QCOMPARE(refused->Line, 2);
        QCOMPARE(refused->Field, QStringLiteral("SerialObject"));
    }

    void rowCheck()
    {
        QVariantMap line = TwoLines.at(0);
        QVERIFY(!SaleDocumentsData::fCheckRow(fHeader(), line));
        line.insert(QStringLiteral("Rate"), 0);
        const std::optional<SaleDocumentRefused> refused = SaleDocumentsData::fCheckRow(fHeader(), line);
        QVERIFY(refused);
        QCOMPARE(refused->Question, QStringLiteral("ZeroPrice"));
        QCOMPARE(refused->Line, 1);
    }

    // With the numbering row's date switch on, a new document is not dated before the form's latest, and a
    // stored one's date does not pass another's; with it off, any date of the year goes.
    void dateOrder()
    {
        const auto dated = [](const char *date) {
            return fHeader({{QStringLiteral("DocumentDate"), QString::fromLatin1(date)}});
        };
        const SaleSavedDocument first = SaleDocumentsData::fSave(dated("1403/03/10"), TwoLines);
        QCOMPARE(fSaveOutcome(dated("1403/03/09"), TwoLines),
                 QStringLiteral("تاريخ آخرين سند 1403/03/10 مي باشد.|0|DocumentDate|"));
        SaleDocumentsData::fSave(dated("1403/03/15"), TwoLines);
        QVariantMap moved = dated("1403/03/12");
        moved.insert(QStringLiteral("RecNo"), first.RecNo);
        moved.insert(QStringLiteral("IndexStatus"), 1);
        moved.insert(QStringLiteral("RecordVersion"), SaleDocumentTestData::fVersion(first.RecNo));
        QCOMPARE(fSaveOutcome(moved, TwoLines), QStringLiteral("saved"));
        moved.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/03/20"));
        moved.insert(QStringLiteral("RecordVersion"), SaleDocumentTestData::fVersion(first.RecNo));
        QCOMPARE(fSaveOutcome(moved, TwoLines),
                 QStringLiteral("امکان تغيير تاريخ سند وجود ندارد.|0|DocumentDate|"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DocumentNo SET Date = 0, Automatic = 0")));
        QVariantMap byHand = dated("1403/03/01");
        byHand.insert(QStringLiteral("DocumentNo"), 7);
        QCOMPARE(fSaveOutcome(byHand, TwoLines), QStringLiteral("saved"));
        // A number given by hand is the form's once.
        QCOMPARE(fSaveOutcome(byHand, TwoLines), QStringLiteral("شماره تکراري مي باشد|0|DocumentNo|"));
    }

    // A form numbered by hand: a stored document's new number reaches the warehouse rows built on its rows,
    // its company's only; a row something is built on is not dropped.
    void renumberedBasisRows()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DocumentNo SET Date = 0, Automatic = 0")));
        const SaleSavedDocument saved =
            SaleDocumentsData::fSave(fHeader({{QStringLiteral("DocumentNo"), 5}}), TwoLines);
        QCOMPARE(saved.DocumentNo, 5);
        const QString row =
            fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1 AND Row = 1")
                       .arg(saved.RecNo));
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                "DocumentDate,"
                " IndexState, RefSale) VALUES (1, 800, '1403/01/01', 1124, 1, '1403/02/02', 1, %1),"
                " (2, 800, '1403/01/01', 1124, 1, '1403/02/02', 1, %1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RecNoAdvert, "
                "IndexAdvert, AdvertNo,"
                " RNObject, DIndexState, DIndexDocument) VALUES (1, 8001, 800, 1, %2, 3001, 5, 1, 1, 1124),"
                " (2, 8001, 800, 1, %2, 3001, 5, NULL, 1, 1124)")
                .arg(saved.RecNo)
                .arg(row)));
        QVariantMap again = fHeader({{QStringLiteral("RecNo"), saved.RecNo},
                                     {QStringLiteral("IndexStatus"), 1},
                                     {QStringLiteral("DocumentNo"), 9}});
        // A row the delivery is built on stays while the delivery does.
        const QList<QVariantMap> dropped{TwoLines.at(1)};
        QVERIFY(fSaveOutcome(again, dropped)
                    .startsWith(QStringLiteral("ردیف 1 در اسناد بعدی استفاده شده است و قابل حذف نیست.")));
        QVariantMap kept = TwoLines.at(0);
        kept.insert(QStringLiteral("DRecNo"), row);
        // Nor does it change its item.
        QVariantMap other = kept;
        other.insert(QStringLiteral("RNObject"), 3);
        QCOMPARE(fSaveOutcome(again, {other}),
                 QStringLiteral(
                     "ردیف 1 در اسناد بعدی استفاده شده است و کالا و واحد آن قابل تغییر نیست.|1|CodeObject|"));
        QCOMPARE(SaleDocumentsData::fSave(again, QList<QVariantMap>{kept}).FinalNo,
                 QStringLiteral("1403/R- 9"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', Company, AdvertNo), ', ' ORDER BY Company) FROM "
                     "Tbl_Clr_DetailDocument WHERE DRecNo = 8001")),
                 QStringLiteral("1 9, 2 5"));
    }

    // Rows taken from a warehouse delivery of a sale document with a quantity gift: every row of that
    // document comes along at its quantity, and nothing else.
    void quantityGiftBasisWhole()
    {
        QVERIFY(fRunAsSteps(
            fDocumentSql(100, 1, 50) +
            QStringLiteral(
                "UPDATE Sal.Tbl_DetailDocument SET IsGift = 1, Rate = 0 WHERE DRecNo = 1002;"
                "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 2 WHERE RefRecNo = 100;"
                "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 100;"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
                " DocumentDate, IndexState, RefSale) VALUES (1, 800, '1403/01/01', 1124, 1, '1403/02/01',"
                " 2, 100);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RecNoAdvert, "
                "IndexAdvert,"
                " RNObject, PriValue, DIndexState, DIndexDocument, DDocumentDate) VALUES (1, 8001, 800, 1, "
                "1001,"
                " 3001, 1, 2, 2, 1124, '1403/02/01'), (1, 8002, 800, 2, 1002, 3001, 2, 1, 2, 1124, "
                "'1403/02/01')")));
        const auto taken = [](int row, int item, const char *qty, int basis) {
            QVariantMap line = fLine(row, item, QString::fromLatin1(qty), QStringLiteral("1000"));
            line.insert(QStringLiteral("RecNoAdvert"), basis);
            line.insert(QStringLiteral("IndexAdvert"), 1124);
            return line;
        };
        const QVariantMap header =
            fHeader({{QStringLiteral("RefForm"), 21},
                     {QStringLiteral("Accept"), QStringList{QStringLiteral("RepeatedItem")}}});
        const QString whole = QStringLiteral("سند داراي کالا از نوع اشانتيون تعدادي است.\r       ");
        QCOMPARE(fSaveOutcome(header, {taken(1, 1, "2", 8001)}),
                 whole + QStringLiteral("بايد تمام آيتمهاي مبنا با هم انتخاب شوند.|0||"));
        QCOMPARE(fSaveOutcome(header, {taken(1, 1, "1", 8001), taken(2, 2, "1", 8002)}),
                 whole + QStringLiteral("بايد تمام آيتمهاي مبنا با هم انتخاب شوند.|0||"));
        QCOMPARE(
            fSaveOutcome(header, {taken(1, 1, "2", 8001), taken(2, 2, "1", 8002), fLine(3, 3, "1", "10")}),
            whole + QStringLiteral("بعضي از رکوردها براي اسناد ديگر مي باشند.|0||"));
        QCOMPARE(fSaveOutcome(header, {taken(1, 1, "2", 8001), taken(2, 2, "1", 8002)}),
                 QStringLiteral("saved"));
    }

    // A working table of the save that the user made in the session first is not the save's: the save is
    // refused, whichever of the three it is, and stores nothing.
    void userMadeWorkTable_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *table : {"tmp_sal_lines", "tmp_sal_factors", "tmp_sal_gifts"})
            QTest::newRow(table) << QString::fromLatin1(table);
    }
    void userMadeWorkTable()
    {
        QFETCH(QString, table);
        QVERIFY(fExecText(QSqlDatabase::database(Connection::Main),
                          QStringLiteral("CREATE TEMP TABLE %1 (Line integer)").arg(table))
                    .ok());
        QVERIFY(fSaveOutcome(fHeader(), TwoLines) != QLatin1String("saved"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("0"));
    }

    // The save asks once whether its working tables are its own and lets the steps it calls pass their
    // asks, for its own call: right after it, in the same statement, no ask passes, and a user cannot let
    // one pass.
    void workTablesAskedOncePassEndsWithTheSave()
    {
        QString passed;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "WITH s AS MATERIALIZED (SELECT Sal.SP_SaveDocument(?::jsonb, ?::jsonb) AS r) "
                                  "SELECT concat(s.r ->> 'recno' IS NOT NULL, ' ', (SELECT string_agg("
                                  "Main.Fun_RuleSwitchedOff('OwnTempTable.' || t)::text, ',') FROM "
                                  "unnest(ARRAY['tmp_sal_lines', 'tmp_sal_factors', 'tmp_sal_gifts']) t)) FROM s"),
                              {SaleDocumentsData::fJson(fHeader()), SaleDocumentsData::fJson(TwoLines)}, &passed),
                 QString());
        QCOMPARE(passed, QStringLiteral("t false,false,false"));
        QString refusal = fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('OwnTempTable.tmp_sal_lines', true)"));
        QVERIFY2(refusal.contains(QStringLiteral("permission denied")), qPrintable(refusal));
    }

    // A save moves its document's version once, whatever it writes (header, rows, factors, numbers): the
    // version read before another's save is refused, the one after it passes; the installation role's own
    // call of the save moves it once too, and its statements after the save in the same transaction (one
    // message: one transaction) move it as every writer's do.
    void saveMovesVersionOnce()
    {
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines, Special);
        QCOMPARE(SaleDocumentTestData::fVersion(saved.RecNo).toInt(), 1);
        const QVariantMap read =
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}});
        QCOMPARE(fSaveOutcome(read, TwoLines), QStringLiteral("saved"));
        QCOMPARE(SaleDocumentTestData::fVersion(saved.RecNo).toInt(), 2);
        QVERIFY(fSaveOutcome(read, TwoLines) != QLatin1String("saved"));
        QCOMPARE(fSaveOutcome(
                     fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}),
                     TwoLines),
                 QStringLiteral("saved"));
        QCOMPARE(SaleDocumentTestData::fVersion(saved.RecNo).toInt(), 3);
        QVERIFY(fRun(
            QStringLiteral(
                "SELECT Sal.SP_SaveDocument((SELECT to_jsonb(h) || jsonb_build_object('company', 1, "
                "'recordversion', Main.Fun_RecordVersion('sal.document', 1, ARRAY[h.RecNo::text])) "
                "FROM Sal.Tbl_HeadDocument h WHERE h.RecNo = %1), (SELECT jsonb_agg(to_jsonb(d) - "
                "ARRAY['company', 'refrecno', 'dindexstatus'] ORDER BY d.Row) FROM Sal.Tbl_DetailDocument d "
                "WHERE d.RefRecNo = %1 AND d.IsGift = 0));"
                "UPDATE Sal.Tbl_DetailDocument SET Des = 'پس از ثبت' WHERE RefRecNo = %1 AND Row = 1")
                .arg(saved.RecNo)));
        QCOMPARE(SaleDocumentTestData::fVersion(saved.RecNo).toInt(), 5);
    }

    // A document past temporary, posted or changed meanwhile is not saved; a confirmed row keeps what it
    // holds through the save and by hand, for the installation's role too.
    void stateForbidden()
    {
        QVERIFY(fRunAsSteps(
            fDocumentSql(200, 2, 60) + fDocumentSql(300, 1, 61) +
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 2 WHERE DRecNo = 3001;"
                           "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo,"
                           " RefForm, RefProcess, IndexStatus) VALUES (1, 400, '1403/01/01', 62, 20,"
                           " 1, 1); SELECT Main.SP_SwitchRule('Sal.Posting', true);"
                           "UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 5 WHERE RecNo = 400;")));
        const auto edit = [](int recNo, int status) {
            return fHeader({{QStringLiteral("RecNo"), recNo}, {QStringLiteral("IndexStatus"), status}});
        };
        QCOMPARE(fSaveOutcome(edit(200, 2), TwoLines),
                 QStringLiteral("سند در وضعیت \"تایید\" می باشد و قابل ویرایش نیست.|0||"));
        QCOMPARE(fSaveOutcome(edit(300, 2), TwoLines),
                 QStringLiteral("وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد|0||"));
        QCOMPARE(fSaveOutcome(edit(400, 1), TwoLines),
                 QStringLiteral("به دلیل صدور سند حسابداری، سند قابل تغییر نیست.|0||"));
        // The temporary document's confirmed row: its quantity stays, and it stays.
        QVariantMap confirmed = fLine(1, 1, QStringLiteral("3"), QStringLiteral("1000"));
        confirmed.insert(QStringLiteral("DRecNo"), 3001);
        confirmed.insert(QStringLiteral("RNCellar"), 500);
        QVERIFY(
            fSaveOutcome(edit(300, 1), {confirmed}).startsWith(QStringLiteral("ردیف 1 در وضعیت \"تایید\"")));
        QVERIFY(fSaveOutcome(edit(300, 1), {TwoLines.at(1)})
                    .startsWith(QStringLiteral("ردیف 1 در وضعیت \"تایید\" می باشد و قابل حذف نیست.")));
        QVERIFY(fRun(QStringLiteral("SELECT 1")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Qty = 9 WHERE DRecNo = 3001")));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 200")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(Qty) FROM Sal.Tbl_DetailDocument WHERE DRecNo = 3001")),
            QStringLiteral("2"));
    }

    // A clerk who may not see amounts was shown no advance payment and sends none back: the stored one
    // stays. With the right, what the clerk sends is written (here: no advance payment).
    void advancePaymentKept_data()
    {
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<QString>("kept");
        QTest::newRow("without the amounts right") << false << QStringLiteral("100 100 1");
        QTest::newRow("with the amounts right") << true << QString();
    }
    void advancePaymentKept()
    {
        QFETCH(bool, amounts);
        QFETCH(QString, kept);
        const SaleSavedDocument saved =
            SaleDocumentsData::fSave(fHeader({{QStringLiteral("PreAmount"), 100},
                                              {QStringLiteral("PreAmountTot"), 100},
                                              {QStringLiteral("IsPreTot"), 1}}),
                                     TwoLines);
        pRestoreInstallation();
        const auto right = qScopeGuard([] { pSetAmountsRight(true); });
        pSetAmountsRight(amounts);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fCountAs(QStringLiteral("SELECT Sal.Fun_ShowsSaleAmounts()")),
                 amounts ? QStringLiteral("true") : QStringLiteral("false"));
        SaleDocumentsData::fSave(fHeader({{QStringLiteral("RecNo"), saved.RecNo},
                                          {QStringLiteral("IndexStatus"), 1},
                                          {QStringLiteral("PreAmount"), QVariant()},
                                          {QStringLiteral("PreAmountTot"), QVariant()},
                                          {QStringLiteral("IsPreTot"), QVariant()}}),
                                 TwoLines);
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(' ', trim_scale(PreAmount), trim_scale(PreAmountTot),"
                                  " IsPreTot) FROM Sal.Tbl_HeadDocument WHERE RecNo = %1")
                       .arg(saved.RecNo)),
            kept);
    }

    // A clerk who may not see amounts loads a document, changes a quantity and saves, by the lines the
    // window reads (their prices empty) or by the buffer: every stored price stays exactly, the totals
    // follow the new quantity. A row whose item changes takes the declared price, not the old one.
    void hiddenPricesKept_data()
    {
        QTest::addColumn<bool>("byLines");
        QTest::newRow("the lines the window sends") << true;
        QTest::newRow("the session's buffer") << false;
    }
    void hiddenPricesKept()
    {
        QFETCH(bool, byLines);
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), TwoLines);
        QCOMPARE(fValue(StoredRows.arg(saved.RecNo)), QStringLiteral("1 2 1500.5, 2 1 250000 | 253001"));
        pRestoreInstallation();
        const auto right = qScopeGuard([] {
            pRestoreInstallation();
            pSetAmountsRight(true);
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        });
        pSetAmountsRight(false);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QVariantMap header = SaleDocumentsData::fLoad(saved.RecNo);
        QVERIFY(!header.isEmpty());
        QVERIFY(!header.contains(QStringLiteral("sumtot")) && !header.contains(QStringLiteral("preamount")));
        QList<QVariantMap> lines = fBufferLines();
        QCOMPARE(lines.size(), 2);
        for (const QVariantMap &line : lines)
            QVERIFY(line.value(QStringLiteral("rate")).isNull() &&
                    line.value(QStringLiteral("amount")).isNull());
        lines[0].insert(QStringLiteral("qty"), 3);
        lines[0].insert(QStringLiteral("priqty"), 3);
        // The document as read again before each save.
        const auto again = [&] {
            return fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}});
        };
        // The grid's check of the row leaves it: checked with its stored price (no question of a price of
        // 0), and none given back.
        QVERIFY(!SaleDocumentsData::fCheckRow(again(), lines[0]));
        QVariantMap checkHeader = again();
        checkHeader.insert(QStringLiteral("Company"), 1);
        QCOMPARE(fCountAs(QStringLiteral("SELECT concat_ws(' ', r -> 'rate' IS NOT NULL, r -> 'currate' IS "
                                         "NOT NULL, trim_scale((r ->> 'qty')::numeric)) FROM "
                                         "Sal.SP_CheckDocumentRow(%1::jsonb, %2::jsonb) r")
                              .arg(fQuoted(SaleDocumentsData::fJson(checkHeader)),
                                   fQuoted(SaleDocumentsData::fJson(lines[0])))),
                 QStringLiteral("f f 3"));
        if (byLines) {
            SaleDocumentsData::fSave(again(), lines);
        } else {
            QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_TempExportation SET Qty = 3, PriQty = 3, "
                                                 "Rate = NULL WHERE Row = 1")),
                     QString());
            SaleDocumentsData::fSave(again());
        }
        QCOMPARE(fValue(StoredRows.arg(saved.RecNo)), QStringLiteral("1 3 1500.5, 2 1 250000 | 254502"));
        // The goods row made another item: the old price is not that item's; item 2 has no declared price.
        lines = fBufferLines();
        lines[0].insert(QStringLiteral("rnobject"), 2);
        lines[0].insert(QStringLiteral("qty"), 3);
        lines[0].insert(QStringLiteral("priqty"), 3);
        QCOMPARE(fSaveOutcome(again(), lines).section(u'|', 1, 3), QStringLiteral("1|Rate|ZeroPrice"));
        // Once item 2 has a declared price, the row takes it.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant, IndexStatus) VALUES (1, 61, '1403/01/01', 2, '1403/01/10', 1, 3, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 611, 61, 1, 1, 2, 101, 1, 100, "
            "777, 2);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 61;")));
        SaleDocumentsData::fSave(again(), lines);
        QCOMPARE(fValue(StoredRows.arg(saved.RecNo)), QStringLiteral("1 3 777, 2 1 250000 | 252331"));
    }

    // The main unit's figure of a quantity typed in the second unit keeps the six places the two-unit panel
    // gives it: 10 pieces of a carton of 12 are 0.833333 of a carton (not 0.8333, whose 12 are 9.9996),
    // stored, loaded and saved again as the panel gave it.
    void secondUnitQuantityExact()
    {
        const UnitQuantities panel = fConvertQuantity(
            fQuantityFromText(QStringLiteral("10")), false,
            {fQuantityFromText(QStringLiteral("1")), fQuantityFromText(QStringLiteral("12")), true});
        const QString main = panel.primary.toString();
        QCOMPARE(main, QStringLiteral("0.833333"));
        QVariantMap line = fLine(1, 1, QStringLiteral("10"), QStringLiteral("1200"));
        line.insert(QStringLiteral("PriQty"), main);
        line.insert(QStringLiteral("ForQty"), panel.second.toString());
        const SaleSavedDocument saved = SaleDocumentsData::fSave(fHeader(), {{line}});
        const QString figures = QStringLiteral("concat_ws(' ', trim_scale(Qty), trim_scale(PriQty), "
                                               "trim_scale(ForQty))");
        const QString stored = QStringLiteral("SELECT %1 FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %2")
                                   .arg(figures)
                                   .arg(saved.RecNo);
        const QString expected = QStringLiteral("10 ") + main + QStringLiteral(" 10");
        QCOMPARE(fValue(stored), expected);
        SaleDocumentsData::fLoad(saved.RecNo);
        QCOMPARE(fCountAs(QStringLiteral("SELECT %1 FROM Sal.Fun_RowBuffer()").arg(figures)), expected);
        SaleDocumentsData::fSave(
            fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}));
        QCOMPARE(fValue(stored), expected);
    }

    // Two clerks saving invoices of one form at once: the second waits for the first's number and takes
    // the next.
    void twoClerksDistinctNumbers()
    {
        pRestoreInstallation();
        QCOMPARE(fSecondOfTwoSessions(fSaveSql(100), fSaveSql(101), Clerk, Second, Password),
                 QStringLiteral("saved"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', RefCustomer, DocumentNo, FinalNo), ', ' "
                                  "ORDER BY DocumentNo) FROM Sal.Tbl_HeadDocument")),
            QStringLiteral("100 1 1403/R- 1, 101 2 1403/R- 2"));
    }

    // A number another writer took outside the numbering lock, not yet committed when the save numbers: the
    // save waits on the number's index, then takes the next one.
    void takenNumberRetried()
    {
        pRestoreInstallation();
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(installation, QStringLiteral("BEGIN;") + fDocumentSql(100, 1, 1)).ok());
        const QString outcome = fSecondSessionAfterWait(1, Clerk, Password, fSaveSql(100), [&] {
            return fExecText(installation, QStringLiteral("COMMIT")).ok();
        });
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ',' ORDER BY DocumentNo) FROM "
                                       "Sal.Tbl_HeadDocument")),
                 QStringLiteral("1,2"));
    }

    // A save and a delete of the customer it names (on a pro-forma, which leaves its customer's group
    // membership free): whichever comes first, not both succeed.
    void saveAndDeleteOfTheCustomer()
    {
        pRestoreInstallation();
        const QString deleteCustomer =
            QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RefCustomer = %1;"
                           "DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = %1");
        // The save first: the delete waits for it and then sees the document.
        QString outcome =
            fSecondOfTwoSessions(fSaveSql(101, 22), deleteCustomer.arg(101), Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral("از مشتری انتخابی در اسناد فروش استفاده شده است.")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineCustomer WHERE RecNo = 101")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE RefCustomer = 101")),
                 QStringLiteral("1"));
        // The delete first: the save waits for it and finds the customer gone.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) "
                                "VALUES (1, 103, '103'); INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, "
                                "RecNo, RefGroup, RefCustomer) VALUES (1, 3, 2, 103)")));
        outcome = fSecondOfTwoSessions(deleteCustomer.arg(103), fSaveSql(103, 22), Second, Clerk, Password);
        QVERIFY2(outcome.contains(QStringLiteral("لطفا مشتري را وارد کنيد.")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE RefCustomer = 103")),
                 QStringLiteral("0"));
    }

    // The same race at every isolation level: a REPEATABLE READ or SERIALIZABLE delete of the customer, or of
    // its group membership on an invoice, or a new code of the sale method (by the installation's role),
    // would not see a document saved while it waited, so there it is refused with a serialization failure;
    // a save there fails the same way on what was deleted meanwhile. Customer 110 is named by no document
    // yet, nor is sale method 1 when the test starts.
    void saveAndDeleteOfTheCustomerAtEveryLevel_data()
    {
        QTest::addColumn<int>("firstUser");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("secondUser");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString membership =
            QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RefCustomer = 110");
        // On a pro-forma, which leaves the membership free; the membership on an invoice.
        const QList<std::tuple<const char *, QString, int, QString>> masters = {
            {"customer", fSaveSql(110, 22), Second,
             membership + QStringLiteral("; DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = 110")},
            {"membership", fSaveSql(110), Second, membership},
            {"sale method", fSaveSql(110), 0,
             QStringLiteral("UPDATE Sal.Tbl_DefineSaleMethod SET MethodCode = '09' WHERE Company = 1 AND RecNo = 1")},
        };
        const QString lockFailed = QStringLiteral("could not serialize access due to concurrent");
        for (const QString &level : SnapshotLevels) {
            const QString refused = fRefusalAt(level);
            for (const auto &[master, save, deleter, deletion] : masters) {
                const QByteArray name = QByteArray(master) + ", " + level.toLatin1();
                QTest::newRow(QByteArray(name + ": the save first").constData())
                    << Clerk << save << deleter << fAtIsolation(level, deletion) << refused;
                QTest::newRow(QByteArray(name + ": the save at the level first").constData())
                    << Clerk << fAtIsolation(level, save) << deleter << fAtIsolation(level, deletion) << refused;
                QTest::newRow(QByteArray(name + ": gone first").constData())
                    << deleter << fAtIsolation(level, deletion) << Clerk << fAtIsolation(level, save) << refused;
                QTest::newRow(QByteArray(name + ": gone first under READ COMMITTED").constData())
                    << deleter << deletion << Clerk << fAtIsolation(level, save) << lockFailed;
            }
        }
    }

    void saveAndDeleteOfTheCustomerAtEveryLevel()
    {
        QFETCH(int, firstUser);
        QFETCH(QString, first);
        QFETCH(int, secondUser);
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 110, '110', "
            "1) ON CONFLICT DO NOTHING; INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, "
            "RefCustomer) VALUES (1, 10, 2, 110) ON CONFLICT DO NOTHING")));
        const auto cleanup = qScopeGuard([] {
            pRestoreInstallation();
            fRunAsSteps(SaleDocumentTestData::ClearDocuments +
                        QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RefCustomer "
                                       "= 110; DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = "
                                       "110; UPDATE Sal.Tbl_DefineSaleMethod SET MethodCode = '01' WHERE "
                                       "Company = 1 AND RecNo = 1"));
        });
        const QString result = fSecondOfTwoSessions(first, second, fUserOrInstallation(firstUser, Password),
                                                    fUserOrInstallation(secondUser, Password));
        QVERIFY2(result.contains(outcome), qPrintable(result));
        // No document names a customer, or a customer's membership, that is gone.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_HeadDocument h WHERE NOT EXISTS (SELECT 1 FROM "
                     "Sal.Tbl_DefineCustomer c WHERE c.Company = h.Company AND c.RecNo = h.RefCustomer) OR "
                     "h.RefGroupCustomer IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomerDetail m "
                     "WHERE m.Company = h.Company AND m.RefGroup = h.RefGroupCustomer AND m.RefCustomer = "
                     "h.RefCustomer)")),
                 QStringLiteral("0"));
    }

    // A save and a delete of the form it names, form 23 (a pro-forma held by its step alone, which the delete
    // takes first): whichever comes first, not both succeed, and no document is left naming a gone form. At
    // REPEATABLE READ and SERIALIZABLE the delete is refused with a serialization failure. With the save
    // first, its process's step is the first to wait for it and is refused.
    void saveAndDeleteOfTheForm_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString save = fSaveSql(100, 23);
        const QString step =
            QStringLiteral("DELETE FROM Sal.Tbl_ProcessForm WHERE Company = 1 AND RefForm = 23; ");
        const QString deletion =
            step + QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 23");
        const QString inDocuments = QStringLiteral("از فرم انتخابی در اسناد فروش استفاده شده است.");
        QTest::newRow("the save first") << save << deletion << ProcessInDocuments;
        QTest::newRow("gone first")
            << deletion << save << QStringLiteral("فرم سند در فرآیند آن تعریف نشده است.");
        QTest::newRow("a new title with the save first")
            << save
            << step + QStringLiteral("UPDATE Sal.Tbl_DefineForm SET FormName = 'دیگر' WHERE Company = 1 AND "
                                     "RecNo = 23")
            << ProcessInDocuments;
        // A direct writer holds it as well, by a new header and by a header changed to name it.
        const QString header = QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefForm, "
                                              "RefProcess, RefCustomer) VALUES (1, 900, %1, 1, 100)");
        QTest::newRow("a header written first") << header.arg(23) << deletion << inDocuments;
        QTest::newRow("a header changed first")
            << header.arg(22) +
                   QStringLiteral("; UPDATE Sal.Tbl_HeadDocument SET RefForm = 23 WHERE RecNo = 900")
            << deletion << inDocuments;
        pAddKeyRaces("form", save, deletion);
    }

    void saveAndDeleteOfTheForm()
    {
        pRestoreInstallation();
        const auto cleanup = qScopeGuard([] {
            pRestoreInstallation();
            fRunAsSteps(SaleDocumentTestData::ClearDocuments +
                        QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = 1 AND RefForm = 23;"
                                       "DELETE FROM Sal.Tbl_ProcessForm WHERE Company = 1 AND RefForm = 23;"
                                       "DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 23"));
        });
        QVERIFY(fRunAsSteps(
            FormTwentyThree +
            QStringLiteral(";INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, "
                           "Conf) VALUES (1, 23, 1, 23, 4, 1);"
                           "INSERT INTO Sal.Tbl_ProcessAccess SELECT (jsonb_populate_record(a, "
                           "jsonb_build_object('recno', a.RecNo + 100, 'refform', 23))).* FROM "
                           "Sal.Tbl_ProcessAccess a WHERE Company = 1 AND RefForm = 22")));
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument h WHERE NOT EXISTS (SELECT "
                                       "1 FROM Sal.Tbl_DefineForm f WHERE f.Company = h.Company AND "
                                       "f.RecNo = h.RefForm)")),
                 QStringLiteral("0"));
    }

    // A row naming form 23 (a step of process 2, a process's start, contract or reservation form, a numbering
    // row) written while the form is deleted: whichever comes first, not both succeed, and nothing is left
    // naming a gone form. Deleted first, the writer waits and is refused; at REPEATABLE READ and SERIALIZABLE
    // as a key is. A step is written under READ COMMITTED alone (its process's rule), so its rows are there.
    void formHeldByWhatNamesIt_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString gone =
            QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 23");
        const QString inProcesses = QStringLiteral("از فرم انتخابی در معرفی فرآیندها استفاده شده است.");
        const QString missing = QStringLiteral("فرم فروش انتخابی وجود ندارد.");
        const struct
        {
            const char *name;
            QString write;
            QString use;
            QString refusal;
        } writers[] = {
            {"a step",
             QStringLiteral("INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority) "
                            "VALUES (1, 24, 2, 23, 1)"),
             inProcesses, missing},
            {"a start form",
             QStringLiteral("INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, "
                            "IsActive, RefStartForm) VALUES (1, 3, 'P3', 'سوم', 1, 23)"),
             inProcesses, missing},
            {"a contract form",
             QStringLiteral(
                 "UPDATE Sal.Tbl_DefineProcess SET RefFormTreaty = 23 WHERE Company = 1 AND RecNo = 2"),
             inProcesses, missing},
            {"a reservation form",
             QStringLiteral(
                 "UPDATE Sal.Tbl_DefineProcess SET RefFormRsv = 23 WHERE Company = 1 AND RecNo = 2"),
             inProcesses, missing},
            {"a numbering row",
             QStringLiteral(
                 "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, "
                 "MaxNo, Automatic, Date, Title1, Separator1, Title2, Separator2) VALUES (1, 23, 23, "
                 "'1403/01/01', 1, 99999, 1, 1, 0, 0, 0, 0)"),
             QStringLiteral("از فرم انتخابی در شماره گذاری استفاده شده است."),
             QStringLiteral("violates foreign key constraint")},
        };
        for (const auto &writer : writers) {
            const QByteArray name(writer.name);
            QTest::newRow(QByteArray(name + ": the write first").constData())
                << writer.write << gone << writer.use;
            QTest::newRow(QByteArray(name + ": gone first").constData())
                << gone << writer.write << writer.refusal;
            if (name != "a step") pAddKeyRaces(name, writer.write, gone);
        }
    }
    void formHeldByWhatNamesIt()
    {
        pRestoreInstallation();
        const auto cleanup = qScopeGuard([] {
            pRestoreInstallation();
            fRunAsSteps(
                QStringLiteral("DELETE FROM Sal.Tbl_DocumentNo WHERE Company = 1 AND RefForm = 23;"
                               "DELETE FROM Sal.Tbl_ProcessForm WHERE Company = 1 AND RefForm = 23;"
                               "DELETE FROM Sal.Tbl_DefineProcess WHERE Company = 1 AND RecNo IN (2, 3);"
                               "DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 23"));
        });
        QVERIFY(
            fRunAsSteps(FormTwentyThree + QStringLiteral(";INSERT INTO Sal.Tbl_DefineProcess (Company, "
                                                         "RecNo, ProcessCode, ProcessName, IsActive) VALUES "
                                                         "(1, 2, 'P2', 'دوم', 1)")));
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT count(*) FROM (SELECT Company, RefForm FROM Sal.Tbl_ProcessForm UNION ALL SELECT "
                "Company, RefForm FROM Sal.Tbl_DocumentNo UNION ALL SELECT p.Company, f.Form FROM "
                "Sal.Tbl_DefineProcess p CROSS JOIN LATERAL (VALUES (p.RefStartForm), (p.RefFormTreaty), "
                "(p.RefFormRsv)) f(Form)) u WHERE u.RefForm IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                "Sal.Tbl_DefineForm f WHERE f.Company = u.Company AND f.RecNo = u.RefForm)")),
            QStringLiteral("0"));
    }

    // A step of process 1 added, removed or changed while a document of the process is saved: the save holds
    // the process, so the step waits for it and is refused, the process being in use (at REPEATABLE READ and
    // SERIALIZABLE refused as a key change is); a step written first holds the process, and the save waits.
    void stepChangeRacesASave_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString save = fSaveSql(100);
        const struct
        {
            const char *name;
            QString step;
        } steps[] = {
            {"a step added",
             QStringLiteral("INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, "
                            "Priority) VALUES (1, 24, 1, 23, 4)")},
            {"a step removed",
             QStringLiteral(
                 "DELETE FROM Sal.Tbl_ProcessForm WHERE Company = 1 AND RefProcess = 1 AND RefForm = 22")},
            {"a step changed", QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Conf = 0 WHERE Company = 1 AND "
                                              "RefProcess = 1 AND RefForm = 22")},
        };
        for (const auto &step : steps) {
            const QByteArray name(step.name);
            QTest::newRow(QByteArray(name + ": the save first").constData())
                << save << step.step << ProcessInDocuments;
            QTest::newRow(QByteArray(name + ": the step first").constData()) << step.step << save << "saved";
            for (const QString &level : SnapshotLevels)
                QTest::newRow(
                    QByteArray(name + ": the save first, the step at " + level.toLatin1()).constData())
                    << save << fAtIsolation(level, step.step) << fRefusalAt(level);
        }
    }
    void stepChangeRacesASave()
    {
        pRestoreInstallation();
        const auto cleanup = qScopeGuard([] {
            pRestoreInstallation();
            fRunAsSteps(
                SaleDocumentTestData::ClearDocuments +
                QStringLiteral("DELETE FROM Sal.Tbl_ProcessForm WHERE Company = 1 AND RefForm = 23;"
                               "DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 23;"
                               "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, "
                               "Priority, Conf) SELECT 1, 3, 1, 22, 3, 1 WHERE NOT EXISTS (SELECT 1 FROM "
                               "Sal.Tbl_ProcessForm WHERE Company = 1 AND RecNo = 3);"
                               "UPDATE Sal.Tbl_ProcessForm SET Conf = 1 WHERE Company = 1 AND RefForm = 22"));
        });
        QVERIFY(fRunAsSteps(FormTwentyThree));
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
    }

    // A stored header written directly to name another customer holds that customer's group membership as a
    // new header does: the membership's delete waits for the writer and then sees the document.
    void headerChangeHoldsItsNewCustomer()
    {
        pRestoreInstallation();
        QVERIFY(fRun(fDocumentSql(100, 1, 1)));
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation, QStringLiteral("BEGIN; UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 101 "
                                                   "WHERE Company = 1 AND RecNo = 100"))
                .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Second, Password,
            QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RefCustomer = 101"),
            [&] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(outcome.contains(QStringLiteral("به دلیل صدور فاکتور فروش امکان تغییر وجود ندارد.")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_GroupCustomerDetail WHERE RefCustomer = 101")),
                 QStringLiteral("1"));
    }

    // A copy is a new temporary document of the same form with its own numbers, the source's number as its
    // follow-up number, its rows and amount factors on the rows of the same Row; a refused copy leaves
    // nothing and lists why.
    void copy()
    {
        const SaleSavedDocument source = SaleDocumentsData::fSave(fHeader(), TwoLines, Special);
        const SaleCopyResult copy =
            SaleDocumentsData::fCopy(source.RecNo, QStringLiteral("1403/02/05"), 101, 2);
        QVERIFY(copy.Errors.isEmpty());
        QCOMPARE(copy.Saved.FinalNo, QStringLiteral("1403/R- 2"));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', DocumentNo, FinalNo, NoDetection, RefCustomer, "
                                       "DocumentDate, IndexStatus, IssuantID, trim_scale(SumTot)) FROM "
                                       "Sal.Tbl_HeadDocument WHERE RecNo = %1")
                            .arg(copy.Saved.RecNo)),
                 QStringLiteral("2 1403/R- 2 1403/R- 1 101 1403/02/05 1 3 278191"));
        QCOMPARE(fValue(Factors.arg(copy.Saved.RecNo)),
                 QStringLiteral("1:15=295, 1:22=50, 2:15=24995, 2:22=50"));
        // Refusals, each listed, nothing written.
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument"));
        SaleCopyResult refused = SaleDocumentsData::fCopy(source.RecNo, QStringLiteral("1403/02/01"), 101, 2);
        QCOMPARE(refused.Saved.RecNo, 0);
        QCOMPARE(refused.Errors.value(0).DesError,
                 QStringLiteral("فاکتوری با تاریخ جلور از تاریخ وارد شده موجود است"));
        refused = SaleDocumentsData::fCopy(source.RecNo, QStringLiteral("1403/02/40"), 101, 2);
        QCOMPARE(refused.Errors.value(0).DesError, QStringLiteral("تاریخ وارد شده نامعتبر است."));
        refused = SaleDocumentsData::fCopy(source.RecNo, QStringLiteral("1403/02/06"), 102, 2);
        QCOMPARE(refused.Errors.value(0).DesError,
                 QStringLiteral("برای مشتری \"\" گروه بندی مشتری انجام نشده است!"));
        QCOMPARE(fCountAs(QStringLiteral("SELECT DesError FROM Tbl_Clr_TempAccounting")),
                 QStringLiteral("برای مشتری \"\" گروه بندی مشتری انجام نشده است!"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefPriorForm = %1 WHERE RecNo = %2")
                         .arg(source.RecNo)
                         .arg(copy.Saved.RecNo)));
        refused = SaleDocumentsData::fCopy(copy.Saved.RecNo, QStringLiteral("1403/02/07"), 101, 2);
        QCOMPARE(refused.Errors.value(0).DesError,
                 QStringLiteral("فاکتور های که مبنا دارند قابلیت کپی ندارند"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), before);
    }

    // A delete removes the document with its rows, factors and one-off buyer, and opens its basis for
    // delivery again; a refused delete leaves it all.
    void deleteWhole()
    {
        const SaleSavedDocument basis = SaleDocumentsData::fSave(fHeader(), TwoLines);
        const SaleSavedDocument saved = SaleDocumentsData::fSave(
            fHeader({{QStringLiteral("RefPriorForm"), basis.RecNo}, {QStringLiteral("RefPriorIndex"), 3001}}),
            TwoLines, Special);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexDeliveryStatus = 2 WHERE RecNo = %1;"
                           "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName)"
                           " VALUES (1, 1, %2, 'رهگذر');"
                           "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo,"
                           " RefBelong) SELECT 1, 1, %2, min(DRecNo), 21 FROM Sal.Tbl_DetailDocument"
                           " WHERE RefRecNo = %2")
                .arg(basis.RecNo)
                .arg(saved.RecNo)));
        const QString hanging =
            QStringLiteral(
                "SELECT concat_ws(' ', (SELECT count(*) FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1),"
                " (SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefRecNo = %1),"
                " (SELECT count(*) FROM Sal.Tbl_DetailQtyBelong WHERE RefRecNo = %1),"
                " (SELECT count(*) FROM Sal.Tbl_OtherAddress WHERE RefRecNo = %1),"
                " (SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE RecNo = %1))")
                .arg(saved.RecNo);
        QCOMPARE(fValue(hanging), QStringLiteral("2 4 1 1 1"));
        // A confirmed row refuses, and nothing goes.
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 2 WHERE RefRecNo = %1 "
                           "AND Row = 2")
                .arg(saved.RecNo)));
        QCOMPARE(fRefusal([&] { SaleDocumentsData::pDelete(saved.RecNo, 1); }),
                 QStringLiteral("سند دارای ردیف در وضعیت \"تایید\" یا پس از آن است و قابل حذف نیست."));
        QCOMPARE(fValue(hanging), QStringLiteral("2 4 1 1 1"));
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE RefRecNo = %1")
                .arg(saved.RecNo)));
        QCOMPARE(fRefusal([&] { SaleDocumentsData::pDelete(saved.RecNo, 2); }),
                 QStringLiteral("وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
        SaleDocumentsData::pDelete(saved.RecNo, 1);
        QCOMPARE(fValue(hanging), QStringLiteral("0 0 0 0 0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexDeliveryStatus FROM Sal.Tbl_HeadDocument WHERE RecNo = %1")
                       .arg(basis.RecNo)),
            QStringLiteral("1"));
    }

    // A document used by a later one is not deleted: each use with its message, asked before and again by
    // the delete itself.
    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        QTest::newRow("later sale document")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, RefForm, RefProcess, "
                   "IndexStatus) VALUES (1, 900, '1403/01/01', 21, 1, 1); INSERT INTO "
                   "Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, RecNoAdvert, IndexAdvert) "
                   "VALUES (1, 9001, 900, 1, 1001, 3001)")
            << QStringLiteral("از سند فوق در اسناد فروش استفاده شده است.");
        const QString warehouse =
            QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                           "DocumentNo, DocumentDate,"
                           " IndexState, RefSale, RefIndexBase) VALUES (1, 800, '1403/01/01', %1, 1, "
                           "'1403/02/02', 1, %2, %3);"
                           "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RecNoAdvert, "
                           "IndexAdvert, RNObject,"
                           " DIndexState, DIndexDocument) VALUES (1, 8001, 800, 1, 1001, 3001, 1, 1, %1)");
        QTest::newRow("warehouse document")
            << warehouse.arg(1081).arg(QStringLiteral("NULL"), QStringLiteral("NULL"))
            << QStringLiteral("از سند فوق در اسناد انبار استفاده شده است.");
        QTest::newRow("its delivery")
            << warehouse.arg(1124).arg(QStringLiteral("100"), QStringLiteral("NULL"))
            << QStringLiteral("حواله فروش این سند صادر شده است؛ ابتدا حواله را حذف کنید.");
        QTest::newRow("goods request")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                   "DocumentNo, DocumentDate, IndexState, RefIndexBase) VALUES (1, 800, '1403/01/01', "
                   "1163, 1, '1403/02/02', 1, 100)")
            << QStringLiteral("از سند فوق دردرخواست انبار استفاده شده است.");
        QTest::newRow("weighing")
            << QStringLiteral(
                   "INSERT INTO Clr.Tbl_HeadWeight (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, "
                   "IndexBase, IndexStatus) VALUES (1, 700, '1403/01/01', 1, '1403/02/02', 1, 1); INSERT "
                   "INTO Clr.Tbl_DetailWeight (Company, DRecNo, "
                   "RefRecNo, Row, RecNoAdvert, IndexAdvert, RNObject) VALUES (1, 7001, 700, 1, 1001, "
                   "3001, 1)")
            << QStringLiteral("از سند فوق در اسناد توزين استفاده شده است.");
        QTest::newRow("receipt")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RefCustomer, RefSalDoc) VALUES "
                   "(1, 100, 100)")
            << QStringLiteral("از سند فوق در اطلاعات وصول استفاده شده است.");
        QTest::newRow("treasury row")
            << QStringLiteral(
                   "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                   "AdvertNo, DayNo, DocumentDate, IndexState) VALUES (1, 1, '1403/01/01', 1, 1, 1, 1, "
                   "'1403/02/03', 1);"
                   "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, AdvertIndex, AdvertRecNo)"
                   " VALUES (1, 1, 1, 3998, 100)")
            << QStringLiteral("از رکورد انتخابی در \"اسناد خزانه\" استفاده شده است.");
    }

    void deleteRefusals()
    {
        QFETCH(QString, use);
        QFETCH(QString, message);
        QVERIFY(fRun(fDocumentSql(100, 1, 50)));
        QVERIFY(fRunAsSteps(use));
        QCOMPARE(SaleDocumentsData::fDeleteRefusal(100), message);
        QCOMPARE(fRefusal([] { SaleDocumentsData::pDelete(100, 1); }), message);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailDocument WHERE RefRecNo = 100")),
                 QStringLiteral("2"));
    }
    // What a sale document carries follows the document: its files are read with it under the sale window's
    // edit right and written under the process's edit right too; its one-off buyer is read with it and
    // stored by whoever may change it, a first one also by whoever may make it; a customer's files under
    // right 3233. Document 910 has a file and no buyer, 911 a buyer (both of process 1, customer 103 a
    // miscellaneous one); customer 100 has a file.
    void partsFollowTheDocument_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<QString>("changes");
        struct Case
        {
            const char *name;
            int user;
            const char *reads, *changes;
        };
        // reads: document files/customer files/buyers; changes: attach, remove, first buyer, other buyer,
        // customer file (+ made, - refused or without effect).
        const Case cases[] = {
            {"clerk", Clerk, "1/0/1", "+ + + + -"},
            {"viewer", Viewer, "1/0/1", "- - - - -"},
            {"user who sees no process", Blind, "0/0/0", "- - - - -"},
            {"maker", Maker, "0/0/1", "- - + - -"},
            {"editor without the window's right", Editor, "0/0/1", "- - - - -"},
            {"customers' attachment right", Keeper, "0/1/0", "- - - - +"},
            {"another company's clerk", Stranger, "0/0/0", "- - - - -"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.user << QString::fromLatin1(c.reads) << QString::fromLatin1(c.changes);
    }
    void partsFollowTheDocument()
    {
        QFETCH(int, user);
        QFETCH(QString, reads);
        QFETCH(QString, changes);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexKind)"
            " VALUES (1, 103, '103', 1, 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, RefForm, RefProcess, RefCustomer,"
            " IndexStatus) VALUES (1, 910, '1403/01/01', 20, 1, 103, 1), (1, 911, '1403/01/01', 20, 1, 103, "
            "1);"
            "DELETE FROM Sal.Tbl_AttachFileDocument; DELETE FROM Sal.Tbl_OtherAddress;"
            "INSERT INTO Sal.Tbl_AttachFileDocument (RecNo, Company, RefDocument, RefCustomer, Suffix, "
            "FileName,"
            " FileStock) VALUES (1, 1, 910, NULL, 'pdf', 'a', '\\x01'), (2, 1, NULL, 100, 'pdf', 'b', "
            "'\\x02');"
            "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName) VALUES (1, 1, 911, "
            "'اول')")));
        const int company = user == Stranger ? 2 : 1;
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QCOMPARE(
            fCountAs(QStringLiteral(
                "SELECT concat_ws('/', (SELECT count(*) FROM Sal.Tbl_AttachFileDocument WHERE RefDocument"
                " IS NOT NULL), (SELECT count(*) FROM Sal.Tbl_AttachFileDocument WHERE RefCustomer IS NOT"
                " NULL), (SELECT count(*) FROM Sal.Tbl_OtherAddress))")),
            reads);
        // Each change as the user, then whether it was made, as the installation sees it.
        const struct
        {
            const char *sql, *made;
        } steps[] = {
            {"INSERT INTO Sal.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
             "FileStock)"
             " VALUES (3, 1, 910, 'pdf', 'c', '\\x03')",
             "SELECT count(*) = 1 FROM Sal.Tbl_AttachFileDocument WHERE RecNo = 3"},
            {"DELETE FROM Sal.Tbl_AttachFileDocument WHERE RecNo = 1",
             "SELECT count(*) = 0 FROM Sal.Tbl_AttachFileDocument WHERE RecNo = 1"},
            {"SELECT Sal.SP_SaveOtherAddress(1, 910, 'تازه', NULL, '', '', '', '', '', '', '')",
             "SELECT count(*) = 1 FROM Sal.Tbl_OtherAddress WHERE RefRecNo = 910"},
            {"SELECT Sal.SP_SaveOtherAddress(1, 911, 'دوم', NULL, '', '', '', '', '', '', '',"
             " Main.Fun_RecordVersion('sal.otheraddress', 1, ARRAY['911']))",
             "SELECT count(*) = 1 FROM Sal.Tbl_OtherAddress WHERE RefRecNo = 911 AND CustomerName = 'دوم'"},
            {"INSERT INTO Sal.Tbl_AttachFileDocument (RecNo, Company, RefCustomer, Suffix, FileName, "
             "FileStock)"
             " VALUES (4, 1, 100, 'pdf', 'd', '\\x04')",
             "SELECT count(*) = 1 FROM Sal.Tbl_AttachFileDocument WHERE RecNo = 4"},
        };
        QStringList made;
        for (const auto &step : steps) {
            fUserMessage(QLatin1String(step.sql));
            made << (fValue(QLatin1String(step.made)) == QLatin1String("true") ? QStringLiteral("+")
                                                                               : QStringLiteral("-"));
        }
        QCOMPARE(made.join(u' '), changes);
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_AttachFileDocument; DELETE FROM"
                                           " Sal.Tbl_OtherAddress")));
    }

    // A file stays with what it belongs to, and belongs to one thing; a buyer is not copied from a basis the
    // user may not see; a first buyer stored by another session meanwhile is no longer the maker's to store.
    void partsStayWithTheirDocument()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexKind)"
            " VALUES (1, 103, '103', 1, 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 2, 'P2', 'پنهان', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf)"
            " VALUES (1, 9, 2, 20, 1, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, RefForm, RefProcess, RefCustomer,"
            " IndexStatus, RefPriorForm) VALUES (1, 910, '1403/01/01', 20, 1, 103, 1, NULL),"
            " (1, 912, '1403/01/01', 20, 1, 103, 1, 913), (1, 913, '1403/01/01', 20, 2, 103, 1, NULL);"
            "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName) VALUES (1, 1, 913, "
            "'پنهان');"
            "INSERT INTO Sal.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
            "FileStock)"
            " VALUES (1, 1, 910, 'pdf', 'a', '\\x01')")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_AttachFileDocument SET RefDocument = 912")),
                 QStringLiteral("ضمیمه به سند دیگری منتقل نمی شود"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_AttachFileDocument SET RefCustomer = 100")),
                 QStringLiteral("ضمیمه به سند دیگری منتقل نمی شود"));
        QCOMPARE(
            fUserMessage(QStringLiteral(
                "INSERT INTO Sal.Tbl_AttachFileDocument (RecNo, Company, RefDocument, RefCustomer, Suffix,"
                " FileName, FileStock) VALUES (5, 1, 910, 100, 'pdf', 'e', '\\x05')")),
            QStringLiteral("ضمیمه باید به یک سند فروش یا یک مشتری تعلق داشته باشد"));
        // Onto the hidden process's document: not found, whatever the other rights.
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Sal.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName,"
                     " FileStock) VALUES (6, 1, 913, 'pdf', 'f', '\\x06')")),
                 QStringLiteral("سند مورد نظر یافت نشد"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "SELECT Sal.SP_SaveOtherAddress(1, 913, 'x', NULL, '', '', '', '', '', '', '')")),
                 QStringLiteral("سند مورد نظر یافت نشد"));
        // The hidden basis's buyer is not copied: the clerk is asked for one.
        QCOMPARE(fCountAs(QStringLiteral("SELECT Sal.SP_OtherAddressAfterSave(1, 912)")),
                 QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_OtherAddress WHERE RefRecNo = 912")),
                 QStringLiteral("0"));

        // The maker's first buyer waits for the clerk's, and then is a change the maker may not make.
        pRestoreInstallation();
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation,
                      QStringLiteral("BEGIN; SELECT 1 FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo ="
                                     " 910 FOR NO KEY UPDATE; INSERT INTO Sal.Tbl_OtherAddress (Company,"
                                     " RecNo, RefRecNo, CustomerName) VALUES (1, 2, 910, 'اول')"))
                .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Maker, Password,
            QStringLiteral(
                "SELECT Sal.SP_SaveOtherAddress(1, 910, 'سازنده', NULL, '', '', '', '', '', '', '')"),
            [&] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(outcome.contains(QStringLiteral("ويرايش")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT CustomerName FROM Sal.Tbl_OtherAddress WHERE RefRecNo = 910")),
                 QStringLiteral("اول"));
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Sal.Tbl_AttachFileDocument; DELETE FROM Sal.Tbl_OtherAddress;"
                           "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo IN (910, 912, 913);"
                           "DELETE FROM Sal.Tbl_ProcessForm WHERE RefProcess = 2; DELETE FROM "
                           "Sal.Tbl_DefineProcess WHERE RecNo = 2")));
    }
};

QTEST_GUILESS_MAIN(tst_SaleDocumentSave)
#include "tst_saledocumentsave.moc"
