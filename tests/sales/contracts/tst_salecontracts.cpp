#include "../documents/SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace UserRoles;
using SaleDocumentTestData::fHeader;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;     // every right of contracts, their lines and process 1's forms
constexpr int Second = 5;    // another such clerk
constexpr int Reader = 6;    // sees contracts, changes nothing
constexpr int Stranger = 4;  // a clerk of company 2 with every contract right
constexpr int LinesOnly = 7; // the lines' own rights without the right to reach a contract's lines

const QList<int> ContractRights{3170, 3171, 3172, 3190, 3191, 3192, 3193, 3183, 3186, 3341};

// Company 1: the person 300 (customer 100), the company 301 with its representative 400 (customer 101), the
// person 302 (customer 102) and the person 303 who is no customer; activities 600 and 601 (inactive);
// item 1, item 2 counted by the unit and by the box of 12 (unit 107), service 5; the invoice form 20,
// which process 1 counts against contracts, and the pro-forma 22, which it does not.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02');"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) VALUES"
    " (1, 300, '300', 'علی', 'رضایی'), (1, 302, '302', 'مریم', 'احمدی'), (1, 303, '303', 'حسن', 'کریمی');"
    "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 301, '301', "
    "'پارس');"
    "INSERT INTO Tbl_Acc_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee, FamilyEmployee, Job)"
    " VALUES (1, 400, 301, 'رضا', 'محمدی', 'مدیر');"
    "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
    " (1, 600, '600', 'ساخت پل', 1), (1, 601, '601', 'راه', 0);"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal, StylePrice) VALUES (2, 1, '1002', 'مهره', 101, 107, 1, 12, 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
    " VALUES (1, 5, '01', 'نصب', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) VALUES"
    " (1, 100, '100', 1, 300), (1, 101, '101', 1, 301), (1, 102, '102', 1, 302);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101), (1, 3, 2, 102);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1), (1, 22, '22', 'پیش فاکتور', 3003, 1, 1, "
    "0);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, RefFormTreaty)"
    " VALUES (1, 1, 'P1', 'فروش', 1, 20);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 22, 1, 1), (1, 2, 1, 20, 2, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date)"
    " VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0), (1, 2, 22, '1403/01/01', 1, 99999, 1, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK)"
    " SELECT 1, row_number() OVER (), 1, f, u, 1, 1, 1, 1, 1, 1, 1 FROM unnest(ARRAY[20, 22]) f,"
    " unnest(ARRAY[3, 5]) u;"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5]) u;");

// No contracts: no production activity works for one, and their lines go last first, as the lines' rule
// has them go.
const QString Clear =
    QStringLiteral("DELETE FROM Tbl_Por_ProductionActivity;"
                   "DO $$ DECLARE r record; BEGIN FOR r IN SELECT Company, RecNo FROM Sal.Tbl_DetailTreaty "
                   "ORDER BY Priority "
                   "DESC LOOP DELETE FROM Sal.Tbl_DetailTreaty WHERE Company = r.Company AND RecNo = "
                   "r.RecNo; END LOOP; END $$;"
                   "DELETE FROM Sal.Tbl_AttachFileTreaty; DELETE FROM Sal.Tbl_DefineTreaty;");

// Contract 700 of customer 100 (person 300) for activity 600, and contract 701 of customer 101 (company
// 301, represented by 400), both without lines.
const QString Contracts = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNPersona, Subject, IsActive)"
    " VALUES (1, 700, 'T-700', 600, 300, 'پل', 1);"
    "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNCompany, RefEmployee, "
    "IsActive)"
    " VALUES (1, 701, 'T-701', 600, 301, 400, 1);");

// An item row of a contract line as the window leaves it in the session's working rows.
struct Item
{
    int object;
    QString qty;
    QString rate = QStringLiteral("1000");
    int kind = 1;
    int unit = 101;
    int dRecNo = 0;
    QString curRate = QStringLiteral("0");
};
} // namespace
Q_DECLARE_METATYPE(Item)
namespace {
// The installation's statement that follows is refused with this text (its warning is expected).
void pExpectRefusal(const QString &text)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(text)));
}

// A line of contract `treaty` (RecNo 0: a new one) saved through the server with these items as the working
// rows of the current connection's session: empty when it was saved (the key in *key), else the refusal.
QString fSaveLine(int treaty, const QList<Item> &items, int recNo = 0, int indexKind = 1, int *key = nullptr,
                  const QVariantMap &changes = {})
{
    QVariantMap line{{QStringLiteral("RecNo"), recNo},
                     {QStringLiteral("Company"), 1},
                     {QStringLiteral("RefTreaty"), treaty},
                     {QStringLiteral("DTreatyNo"), QStringLiteral(" T-%1 ").arg(treaty)},
                     {QStringLiteral("DocumentDate"), QStringLiteral("1403/01/10")},
                     {QStringLiteral("StartDate"), QStringLiteral("1403/01/10")},
                     {QStringLiteral("EndDate"), QStringLiteral("1403/12/29")},
                     {QStringLiteral("IndexKind"), indexKind},
                     {QStringLiteral("IsActive"), 1}};
    // A stored line as its window reads it.
    if (recNo > 0)
        line.insert(
            QStringLiteral("RecordVersion"),
            fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('sal.treatyline', 1, ARRAY[?::text])"),
                   {recNo}));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        line.insert(it.key(), it.value());
    QString error = fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE AdvertNo = '1'"));
    if (!error.isEmpty()) return error;
    for (int i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        error = fUserMessage(
            QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID, AdvertNo, Row, DRecNo,"
                           " DRefServiceName, RNObject, RNScruple, Qty, Rate, CurRate)"
                           " VALUES (coalesce(Main.Fun_SessionCompany(), 1), "
                           "coalesce(Main.Fun_SessionUser(), 0), '1', ?, ?, ?, ?, ?, ?::numeric, "
                           "?::numeric, ?::numeric)"),
            {i + 1, item.dRecNo, item.kind, item.object, item.unit, item.qty, item.rate, item.curRate});
        if (!error.isEmpty()) return error;
    }
    QString saved;
    error =
        fUserMessage(QStringLiteral("SELECT Sal.SP_SaveTreatyLine(?::jsonb)"),
                     {QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(line)).toJson())}, &saved);
    if (key) *key = saved.toInt();
    return error;
}

// A sale document of customer `customer` under contract `treaty` on form `form`, one row of `qty` of
// `item`: "saved" or the refusal.
QString fSell(int treaty, int item, const QString &qty, int form = 20, int customer = 100)
{
    return SaleDocumentTestData::fSaveOutcome(
        fHeader({{QStringLiteral("RefTreaty"), treaty},
                 {QStringLiteral("RefForm"), form},
                 {QStringLiteral("RefCustomer"), customer}}),
        QList<QVariantMap>{SaleDocumentTestData::fLine(1, item, qty, QStringLiteral("1000"))});
}

// The save of one document of `qty` of item 1 under contract 700, as SQL.
QString fSellSql(const QString &qty)
{
    QVariantMap header = fHeader({{QStringLiteral("RefTreaty"), 700}});
    header.insert(QStringLiteral("Company"), 1);
    return QStringLiteral("SELECT Sal.SP_SaveDocument(%1::jsonb, %2::jsonb)")
        .arg(fQuoted(SaleDocumentsData::fJson(header)),
             fQuoted(SaleDocumentsData::fJson(
                 QList<QVariantMap>{SaleDocumentTestData::fLine(1, 1, qty, QStringLiteral("1000"))})));
}

QString fLines(int treaty)
{
    return fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', Priority, IndexKind, DTreatyNo, "
                                 "trim_scale(TotAmount)), ', ' ORDER BY Priority) FROM Sal.Tbl_DetailTreaty "
                                 "WHERE RefTreaty = ?"),
                  {treaty});
}

QString fItems(int line)
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(' ', Row, KindOfService, RefObject, "
                       "trim_scale(Qty), trim_scale(PriQty), trim_scale(ForQty)), ', ' ORDER BY Row) "
                       "FROM Sal.Tbl_ObjectTreaty WHERE RefRecNo = ?"),
        {line});
}
} // namespace

class tst_SaleContracts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                     SaleDocumentTestData::CustomerGroups + Fixture));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, ContractRights);
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, ContractRights);
        pAddUser(Reader, QStringLiteral("بیننده"), Password, {3341});
        pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, ContractRights, 2);
        pAddUser(LinesOnly, QStringLiteral("بدون جزئیات"), Password, {3191, 3192, 3193, 3341});
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(SaleDocumentTestData::ClearDocuments + Clear + Contracts));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // What a contract holds, written directly by a user's role: the server stores the number trimmed and
    // the activity's group, and refuses each broken rule and each write without its right.
    void contractRules_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("after");
        const QString stored = QStringLiteral("700 T-700 300 پل, 701 T-701 400 -");
        const auto row = [&](const char *name, int user, const QString &sql, const QString &refusal,
                             const QString &after = {}) {
            QTest::newRow(name) << user << sql << refusal << (after.isEmpty() ? stored : after);
        };
        const QString insert = QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNPersona, RNCompany, "
            "RefEmployee) VALUES (1, 710, %1)");
        row("trimmed and kept", Clerk, insert.arg(QStringLiteral("'  T-710 ', 600, 302, NULL, NULL")), {},
            stored + QStringLiteral(", 710 T-710 302 -"));
        row("same number", Clerk, insert.arg(QStringLiteral("'T-700 ', 600, 302, NULL, NULL")),
            QStringLiteral("duplicate key"));
        row("empty number", Clerk, insert.arg(QStringLiteral("'  ', 600, 302, NULL, NULL")),
            QStringLiteral("لطفا شماره قرارداد را وارد کنيد."));
        row("no customer", Clerk, insert.arg(QStringLiteral("'T-710', 600, 303, NULL, NULL")),
            QStringLiteral("لطفا طرف قرارداد را وارد کنيد."));
        row("person and company", Clerk, insert.arg(QStringLiteral("'T-710', 600, 302, 301, NULL")),
            QStringLiteral("لطفا طرف قرارداد را وارد کنيد."));
        row("inactive activity", Clerk, insert.arg(QStringLiteral("'T-710', 601, 302, NULL, NULL")),
            QStringLiteral("لطفا عنوان فعالیت را وارد کنيد."));
        row("a person has no representative", Clerk,
            QStringLiteral(
                "UPDATE Sal.Tbl_DefineTreaty SET RNCompany = NULL, RNPersona = 302 WHERE RecNo = 701"),
            {}, QStringLiteral("700 T-700 300 پل, 701 T-701 302 -"));
        row("no right to add", Reader, insert.arg(QStringLiteral("'T-710', 600, 302, NULL, NULL")),
            QStringLiteral("permission denied"));
        row("no right to delete", Reader,
            QStringLiteral("DELETE FROM Sal.Tbl_DefineTreaty WHERE RecNo = 700"),
            QStringLiteral("permission denied"));
        row("another company", Stranger,
            QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET Subject = 'x' RETURNING 1"), {});
    }
    void contractRules()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        QString value;
        const QString error = fUserMessage(sql, {}, &value);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal, Qt::CaseInsensitive), qPrintable(error));
        // Another company's user reaches none of them.
        QCOMPARE(value, QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', RecNo, TreatyNo, RNPersona, "
                                       "RefEmployee, coalesce(Subject, '-')), ', ' ORDER BY RecNo) FROM "
                                       "Sal.Tbl_DefineTreaty")),
                 after);
    }

    // A contract with lines keeps its parties and stays, for every writer; without lines it goes.
    void contractWithLines()
    {
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("10")}}), QString());
        const QString held = QStringLiteral("جزئیات قرارداد وارد شده است.");
        for (const QString &sql :
             {QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET TreatyNo = 'T-9' WHERE RecNo = 700"),
              QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET RNPersona = 302 WHERE RecNo = 700"),
              QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET TaxNo = '123' WHERE RecNo = 700"),
              QStringLiteral("DELETE FROM Sal.Tbl_DefineTreaty WHERE RecNo = 700")}) {
            QCOMPARE(fUserMessage(sql), held);
            pExpectRefusal(held);
            QVERIFY(!fRun(sql));
        }
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET Subject = 'پل دوم', IsActive = 0"
                                        " WHERE RecNo = 700")),
            QString());
        // A pro-forma names contract 701, whose line then goes: the contract stays while the document names
        // it.
        int line = 0;
        QCOMPARE(fSaveLine(701, {{1, QStringLiteral("10")}}, 0, 1, &line), QString());
        QCOMPARE(fSell(701, 1, QStringLiteral("1"), 22, 101), QStringLiteral("saved"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {line}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineTreaty WHERE RecNo = 701")),
                 QStringLiteral("از قرارداد انتخابی در اسناد فروش استفاده شده است."));
        QVERIFY(fRunAsSteps(SaleDocumentTestData::ClearDocuments));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineTreaty WHERE RecNo = 701")),
                 QString());
        // A person as counterparty has no representative.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject,"
                                    " RNPersona, RefEmployee) VALUES (1, 702, 'T-702', 600, 302, NULL)")));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', Subject, IsActive) FROM Sal.Tbl_DefineTreaty "
                                       "WHERE RecNo = 700")),
                 QStringLiteral("پل دوم 0"));
    }

    // Lines follow one another: each new one is the next, only the last changes or goes, and it goes with
    // its items in one call. The server works out the quantities in the item's units and the total.
    void lineOrder()
    {
        int first = 0, second = 0, third = 0;
        QCOMPARE(fSaveLine(700,
                           {{1, QStringLiteral("10")},
                            {2, QStringLiteral("10"), QStringLiteral("0"), 1, 107, 0, QStringLiteral("2.5")}},
                           0, 1, &first),
                 QString());
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("5")}}, 0, 1, &second), QString());
        QCOMPARE(fSaveLine(700, {{5, QStringLiteral("2"), QStringLiteral("300"), 2}}, 0, -1, &third),
                 QString());
        QCOMPARE(fLines(700), QStringLiteral("1 1 T-700 10025, 2 1 T-700 5000, 3 -1 T-700 600"));
        // 10 boxes of 12 are 0.833 units: the item's main unit, whatever the window sent.
        QCOMPARE(fItems(first), QStringLiteral("1 1 1 10 10 10, 2 1 2 10 0.833 10"));

        const QString notLast = QStringLiteral("بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است.");
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("20")}}, first), notLast);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {second}), notLast);
        // Direct writes of lines are not a user's, and the installation's own meet the same order.
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DetailTreaty SET IsActive = 0"))
                    .contains(QStringLiteral("permission denied")));
        pExpectRefusal(notLast);
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Sal.Tbl_DetailTreaty SET IsActive = 0 WHERE RecNo = %1").arg(first)));
        pExpectRefusal(notLast);
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_ObjectTreaty WHERE RefRecNo = %1").arg(second)));
        pExpectRefusal(QStringLiteral("قرارداد و ترتیب الحاقیه قابل تغییر نیست."));
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Sal.Tbl_DetailTreaty SET Priority = 9 WHERE RecNo = %1").arg(third)));

        // The last one changes, and goes with its items; then the one before it is the last.
        QCOMPARE(fSaveLine(700, {{5, QStringLiteral("4"), QStringLiteral("300"), 2}}, third, -1), QString());
        QCOMPARE(fLines(700), QStringLiteral("1 1 T-700 10025, 2 1 T-700 5000, 3 -1 T-700 1200"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_AttachFileTreaty (RecNo, Company, RefTreaty, Suffix,"
                                    " FileName, FileStock) VALUES (1, 1, %1, 'txt', 'a', 'x')")
                         .arg(third)));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {third}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_ObjectTreaty WHERE RefRecNo = ?"), {third}),
            QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_AttachFileTreaty")),
                 QStringLiteral("0"));
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("6")}}, second), QString());
        QCOMPARE(fLines(700), QStringLiteral("1 1 T-700 10025, 2 1 T-700 6000"));
        // Without the right to delete lines the last one stays.
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {second})
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fLines(700), QStringLiteral("1 1 T-700 10025, 2 1 T-700 6000"));
    }

    // The line's and its items' checks, through the save as a user: each refusal leaves nothing written.
    void lineRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("refusal");
        const QList<Item> one{{1, QStringLiteral("10")}};
        QTest::newRow("no items") << Clerk << QList<Item>{} << QVariantMap{}
                                  << QStringLiteral("کد محصول را وارد کنید");
        QTest::newRow("no quantity") << Clerk << QList<Item>{{1, QStringLiteral("0")}} << QVariantMap{}
                                     << QStringLiteral("مقدار محصول را وارد کنید");
        QTest::newRow("no rate") << Clerk << QList<Item>{{1, QStringLiteral("3"), QStringLiteral("0")}}
                                 << QVariantMap{} << QStringLiteral("نرخ را وارد کنید.");
        QTest::newRow("other unit") << Clerk
                                    << QList<Item>{{1, QStringLiteral("3"), QStringLiteral("1"), 1, 107}}
                                    << QVariantMap{} << QStringLiteral("واحد سنجش را وارد کنید");
        QTest::newRow("no such item") << Clerk << QList<Item>{{99, QStringLiteral("3")}} << QVariantMap{}
                                      << QStringLiteral("کد محصول را وارد کنید");
        QTest::newRow("bad date") << Clerk << one
                                  << QVariantMap{{QStringLiteral("StartDate"), QStringLiteral("1403/13/01")}}
                                  << QStringLiteral("لطفا تاریخ شروع را وارد کنيد.");
        QTest::newRow("empty number")
            << Clerk << one << QVariantMap{{QStringLiteral("DTreatyNo"), QStringLiteral(" ")}}
            << QStringLiteral("لطفا شماره قرارداد را وارد کنيد.");
        QTest::newRow("no right") << Reader << one << QVariantMap{} << QStringLiteral("permission denied");
        QTest::newRow("no right to the lines")
            << LinesOnly << one << QVariantMap{} << QStringLiteral("right 3190");
        QTest::newRow("another company's contract")
            << Stranger << one << QVariantMap{} << QStringLiteral("قرارداد انتخابی یافت نشد.");
    }
    void lineRefusals()
    {
        QFETCH(int, user);
        QFETCH(QList<Item>, items);
        QFETCH(QVariantMap, changes);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        const QString error = fSaveLine(700, items, 0, 1, nullptr, changes);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailTreaty")), QStringLiteral("0"));
    }

    // The guard at a sale's save compares everything the contract's counted documents sold with the
    // whole contract, amendments included; a form the process does not count, and a void document, are
    // not counted; an item the contract does not hold cannot be sold under it.
    void saleGuard()
    {
        int first = 0;
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("10")}}, 0, 1, &first), QString());
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("5")}}), QString());
        const QString beyond = QStringLiteral("مقدار فروش \"پیچ\" از مانده قرارداد بیشتر می باشد.|Qty");
        // 12 is more than the signed 10, within the amended 15.
        QCOMPARE(fSell(700, 1, QStringLiteral("12")), QStringLiteral("saved"));
        QCOMPARE(fSell(700, 1, QStringLiteral("4")), beyond);
        QCOMPARE(fSell(700, 1, QStringLiteral("3")), QStringLiteral("saved"));
        QCOMPARE(fSell(700, 1, QStringLiteral("100"), 22), QStringLiteral("saved"));
        // Counting every form of the process would count the pro-forma's 100 too: refused at the commit.
        pExpectRefusal(QStringLiteral("از مانده قرارداد بیشتر می باشد."));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefFormTreaty = NULL WHERE RecNo = 1")));
        QCOMPARE(fSell(700, 2, QStringLiteral("1")),
                 QStringLiteral("مقدار فروش \"مهره\" از مانده قرارداد بیشتر می باشد.|Qty"));
        // A decreasing amendment may take off what was not sold, not more.
        const QString belowSold = QStringLiteral("مقدار وارده کمتر از مقدار فروش رفته میباشد.");
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("1")}}, 0, -1), belowSold);
        QCOMPARE(fLines(700), QStringLiteral("1 1 T-700 10000, 2 1 T-700 5000"));
        // A void document gives its quantity back.
        QVERIFY(
            fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 3 WHERE RefForm = 20 "
                                       "AND SumAmount = 3000")));
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("3")}}, 0, -1), QString());
        // Back from void it would pass the contract again: refused at the commit, for any writer.
        pExpectRefusal(QStringLiteral("از مانده قرارداد بیشتر می باشد."));
        QVERIFY(
            !fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE RefForm = 20 "
                                        "AND SumAmount = 3000")));
        // Direct rows of the installation pass the same guard at their commit.
        pExpectRefusal(QStringLiteral("از مانده قرارداد بیشتر می باشد."));
        QVERIFY(!fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument d SET Qty = 13, PriQty = 13 FROM "
                           "Sal.Tbl_HeadDocument h WHERE h.RecNo = d.RefRecNo AND h.RefForm = 20 "
                           "AND h.IndexStatus = 1")));
        // And so do rows it adds straight into a counted document, one statement of several rows too.
        pExpectRefusal(QStringLiteral("از مانده قرارداد بیشتر می باشد."));
        QVERIFY(!fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, Rate, DIndexStatus) SELECT h.Company, 990000 + g, h.RecNo, 90 + g, 1, "
            "1, "
            "d.RNScruple, 1, 1, 1000, 1 FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d ON "
            "d.Company = h.Company AND d.RefRecNo = h.RecNo CROSS JOIN generate_series(1, 2) g WHERE "
            "h.RefForm = 20 AND h.IndexStatus = 1 AND h.RefTreaty = 700 AND d.Row = 1 AND h.RecNo = (SELECT "
            "min(x.RecNo) FROM Sal.Tbl_HeadDocument x WHERE x.RefForm = 20 AND x.RefTreaty = 700)")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(trim_scale(PriQty)::text, ',' ORDER BY PriQty) FROM "
                                  "Sal.Fun_TreatySoldItems(700, 1)")),
            QStringLiteral("12"));
        Q_UNUSED(first)
    }

    // Once a counted document names the contract: no line goes, a sold item stays in its line and is not
    // replaced, its quantity is not lowered below what was sold, through the save and by direct SQL.
    void usedContract()
    {
        int line = 0;
        QCOMPARE(fSaveLine(700,
                           {{1, QStringLiteral("10")}, {5, QStringLiteral("3"), QStringLiteral("50"), 2}}, 0,
                           1, &line),
                 QString());
        const QString item1 = fValue(
            QStringLiteral("SELECT DRecNo FROM Sal.Tbl_ObjectTreaty WHERE RefRecNo = ? AND RefObject = 1"),
            {line});
        const QString item5 = fValue(
            QStringLiteral("SELECT DRecNo FROM Sal.Tbl_ObjectTreaty WHERE RefRecNo = ? AND RefObject = 5"),
            {line});
        // A pro-forma does not count: the line may still go.
        QCOMPARE(fSell(700, 1, QStringLiteral("6"), 22), QStringLiteral("saved"));
        QCOMPARE(fSell(700, 1, QStringLiteral("6")), QStringLiteral("saved"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {line}),
                 QStringLiteral("از قرارداد انتخابی در اسناد فروش استفاده شده است."));
        pExpectRefusal(QStringLiteral("از قرارداد انتخابی در اسناد فروش استفاده شده است."));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_DetailTreaty WHERE RecNo = %1").arg(line)));
        const int kept = item1.toInt(), other = item5.toInt();
        const QString used = QStringLiteral("از رکورد انتخابی در اسناد فروش استفاده شده است.");
        QCOMPARE(fSaveLine(700, {{5, QStringLiteral("3"), QStringLiteral("50"), 2, 101, other}}, line), used);
        QCOMPARE(fSaveLine(700,
                           {{2, QStringLiteral("10"), QStringLiteral("1000"), 1, 101, kept},
                            {5, QStringLiteral("3"), QStringLiteral("50"), 2, 101, other}},
                           line),
                 used);
        pExpectRefusal(used);
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Sal.Tbl_ObjectTreaty SET RefObject = 2 WHERE DRecNo = %1").arg(kept)));
        pExpectRefusal(used);
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_ObjectTreaty WHERE DRecNo = %1").arg(kept)));
        // Down to what was sold, not below it; the unsold service goes.
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("5"), QStringLiteral("1000"), 1, 101, kept}}, line),
                 QStringLiteral("مقدار وارده کمتر از مقدار فروش رفته میباشد."));
        pExpectRefusal(QStringLiteral("مقدار وارده کمتر از مقدار فروش رفته میباشد."));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_ObjectTreaty SET Qty = 5 WHERE DRecNo = %1").arg(kept)));
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("6"), QStringLiteral("1000"), 1, 101, kept}}, line),
                 QString());
        QCOMPARE(fItems(line), QStringLiteral("1 1 1 6 6 6"));
        // Made inactive, the line would leave the sales without a quantity.
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("6"), QStringLiteral("1000"), 1, 101, kept}}, line, 1,
                           nullptr, {{QStringLiteral("IsActive"), 0}}),
                 QStringLiteral("مقدار وارده کمتر از مقدار فروش رفته میباشد."));
    }

    // A production activity working for the contract holds its lines, and the goods its stations produce
    // hold their place in them, as a counted sale does; the other items stay free.
    void productionContract()
    {
        int line = 0;
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("10")}, {2, QStringLiteral("4")}}, 0, 1, &line),
                 QString());
        const int produced =
            fValue(QStringLiteral(
                       "SELECT DRecNo FROM Sal.Tbl_ObjectTreaty WHERE RefRecNo = ? AND RefObject = 1"),
                   {line})
                .toInt();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 8, '08', 'برش', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, RefTreaty)"
            " VALUES (70, 1, '12', 'ساخت پیچ', 700);"
            "INSERT INTO Tbl_Por_ProductionLineStation (Company, ParentKind, RefDRecNo, RNCostCenter)"
            " VALUES (1, 2, 70, 8);"
            "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct)"
            " SELECT 1, RowID, 1, 1 FROM Tbl_Por_ProductionLineStation WHERE Company = 1 AND RefDRecNo = "
            "70")));
        const QString contract = QStringLiteral("از قرارداد انتخابی در اسناد تولید استفاده شده است.");
        const QString item = QStringLiteral("از رکورد انتخابی در اسناد تولید استفاده شده است.");
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {line}), contract);
        pExpectRefusal(contract);
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_DetailTreaty WHERE RecNo = %1").arg(line)));
        QCOMPARE(fSaveLine(700, {{2, QStringLiteral("4")}}, line), item);
        QCOMPARE(fSaveLine(700, {{2, QStringLiteral("10"), QStringLiteral("1000"), 1, 101, produced}}, line),
                 item);
        pExpectRefusal(item);
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_ObjectTreaty WHERE DRecNo = %1").arg(produced)));
        // The produced item keeps its place and changes its quantity; the other item goes.
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("12"), QStringLiteral("1000"), 1, 101, produced}}, line),
                 QString());
        QCOMPARE(fItems(line), QStringLiteral("1 1 1 12 12 12"));
        // Another contract's activity holds nothing of this one.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Por_ProductionActivity SET RefTreaty = 701 WHERE RecNo = 70")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {line}), QString());
    }

    // A document names only an active contract, with lines, of its own customer; it keeps the contract's
    // number.
    void documentContract()
    {
        const QString invalid = QStringLiteral("قرارداد انتخابی برای این مشتری معتبر نمی باشد.|RefTreaty");
        QCOMPARE(fSell(700, 1, QStringLiteral("1"), 22), invalid); // no lines yet
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("10")}}), QString());
        QCOMPARE(fSaveLine(701, {{1, QStringLiteral("10")}}), QString());
        QCOMPARE(fSell(700, 1, QStringLiteral("1"), 22, 101), invalid); // another customer's
        QCOMPARE(fSell(701, 1, QStringLiteral("1"), 22, 101), QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral("SELECT TreatyNo FROM Sal.Tbl_HeadDocument WHERE RefTreaty = 701")),
                 QStringLiteral("T-701"));
        // The number is the contract's, whatever a writer puts beside it.
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET TreatyNo = 'X' WHERE RefTreaty = 701")));
        QCOMPARE(fValue(QStringLiteral("SELECT TreatyNo FROM Sal.Tbl_HeadDocument WHERE RefTreaty = 701")),
                 QStringLiteral("T-701"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET IsActive = 0 WHERE RecNo = 700")));
        QCOMPARE(fSell(700, 1, QStringLiteral("1"), 22), invalid);
        pExpectRefusal(QStringLiteral("قرارداد انتخابی برای این مشتری معتبر نمی باشد."));
        QVERIFY(!fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefTreaty = 700")));
    }

    // Settings a user sets by hand, and the rules' switch called by hand, turn no rule off.
    void switchesByHand()
    {
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("5")}}), QString());
        QCOMPARE(fSell(700, 1, QStringLiteral("5")), QStringLiteral("saved"));
        const QString settings =
            QStringLiteral("SELECT set_config('tarvanel.rule', 'TableRights.sal.tbl_definetreaty', false),"
                           " set_config('tarvanel.rules_off', "
                           "'TableRights.sal.tbl_definetreaty,TableRights.sal.tbl_detailtreaty', "
                           "false), set_config('main.rules_off', 'TableRights.sal.tbl_definetreaty', false)");
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        QCOMPARE(fUserMessage(settings), QString());
        QVERIFY(!fUserMessage(
                     QStringLiteral("SELECT Main.SP_SwitchRule('TableRights.sal.tbl_definetreaty', true)"))
                     .isEmpty());
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET Subject = 'x'"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(settings), QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_DefineTreaty WHERE RecNo = 700")),
                 QStringLiteral("جزئیات قرارداد وارد شده است."));
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("1")}}, 0, -1),
                 QStringLiteral("مقدار وارده کمتر از مقدار فروش رفته میباشد."));
        QCOMPARE(fSell(700, 1, QStringLiteral("1")),
                 QStringLiteral("مقدار فروش \"پیچ\" از مانده قرارداد بیشتر می باشد.|Qty"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(' ', (SELECT count(*) FROM Sal.Tbl_DetailTreaty), (SELECT "
                     "coalesce(Subject, '-') FROM Sal.Tbl_DefineTreaty WHERE RecNo = 700))")),
                 QStringLiteral("1 پل"));
    }

    // Filling a document's rows from its contract: what is open of each item (amendments, counted sales and
    // the rows already entered taken off) at the latest line's rate, in the main unit; the rows then go
    // through the save's contract guard like typed ones.
    void fillFromContract()
    {
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("10")},
                                 {2, QStringLiteral("2"), QStringLiteral("500"), 1, 107},
                                 {5, QStringLiteral("3"), QStringLiteral("50"), 2}}),
                 QString());
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("2"), QStringLiteral("900")}}, 0, -1), QString());
        QCOMPARE(fSell(700, 1, QStringLiteral("3")), QStringLiteral("saved"));
        QCOMPARE(fSell(700, 1, QStringLiteral("50"), 22), QStringLiteral("saved")); // not counted
        const QString fill = QStringLiteral("SELECT Sal.SP_TreatyIntoBuffer(1, 20, ?, ?)");
        const auto buffer = [] {
            return fValue(
                QStringLiteral("SELECT string_agg(concat_ws(' ', Row, DRefServiceName, RNObject, RNScruple, "
                               "trim_scale(Qty), "
                               "trim_scale(PriQty), coalesce(trim_scale(ForQty)::text, '-'), "
                               "trim_scale(Rate)), ', ' ORDER BY Row) "
                               "FROM "
                               "Sal.Tbl_TempExportation WHERE UserID = 3 AND AdvertNo IS DISTINCT FROM '1'"));
        };
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")), QString());
        QString added;
        QCOMPARE(fUserMessage(fill, {700, 0}, &added), QString());
        QCOMPARE(added, QStringLiteral("3"));
        // 8 of the screw less the 3 sold, the 2 boxes of nuts in boxes at the box's rate, the service.
        QCOMPARE(buffer(),
                 QStringLiteral("1 1 1 101 5 5 - 1000, 2 1 2 107 2 0.167 2 500, 3 2 5 101 3 3 - 50"));
        // What the rows hold already is not offered again.
        QCOMPARE(fUserMessage(fill, {700, 0}, &added), QString());
        QCOMPARE(added, QStringLiteral("0"));
        // Raised past the contract by hand, the document is refused at its save; as filled, it is saved.
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Sal.Tbl_TempExportation SET Qty = 6, PriQty = 6 WHERE RNObject = 1")),
                 QString());
        const QVariantMap header = fHeader({{QStringLiteral("RefTreaty"), 700}});
        QCOMPARE(SaleDocumentTestData::fSaveOutcome(header, std::nullopt),
                 QStringLiteral("مقدار فروش \"پیچ\" از مانده قرارداد بیشتر می باشد.|Qty"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Sal.Tbl_TempExportation SET Qty = 5, PriQty = 5 WHERE RNObject = 1")),
                 QString());
        QCOMPARE(SaleDocumentTestData::fSaveOutcome(header, std::nullopt), QStringLiteral("saved"));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")), QString());
        QCOMPARE(fUserMessage(fill, {700, 0}, &added), QString());
        QCOMPARE(added, QStringLiteral("0"));
        // A stored document being changed: its own rows are in the buffer, not counted twice.
        const int first =
            fValue(QStringLiteral("SELECT min(RecNo) FROM Sal.Tbl_HeadDocument WHERE RefForm = 20")).toInt();
        SaleDocumentsData::fLoad(first);
        QCOMPARE(fUserMessage(fill, {700, first}, &added), QString());
        QCOMPARE(added, QStringLiteral("0"));
        // Its row taken out, what it held is open to it again.
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")), QString());
        QCOMPARE(fUserMessage(fill, {700, first}, &added), QString());
        QCOMPARE(added, QStringLiteral("1"));
        QCOMPARE(buffer(), QStringLiteral("1 1 1 101 3 3 - 1000"));
    }

    // Who may fill and from what: the form's process right, an active contract of the session's company
    // with lines; a user of another company, or session settings set by hand, reach none.
    void fillRefusals_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("treaty");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("refusal");
        const QString invalid = QStringLiteral("قرارداد انتخابی معتبر نمی باشد.");
        QTest::newRow("no right to the form")
            << 1 << Reader << 700 << QString() << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("without lines") << 1 << Clerk << 701 << QString() << invalid;
        QTest::newRow("inactive") << 1 << Clerk << 700
                                  << QStringLiteral(
                                         "UPDATE Sal.Tbl_DefineTreaty SET IsActive = 0 WHERE RecNo = 700")
                                  << invalid;
        QTest::newRow("another company's")
            << 2 << Stranger << 700 << QString() << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("company set by hand")
            << 2 << Stranger << 700
            << QStringLiteral("SELECT set_config('tarvanel.company', '1', false), "
                              "set_config('main.company', '1', false)")
            << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
    }

    void fillRefusals()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(int, treaty);
        QFETCH(QString, before);
        QFETCH(QString, refusal);
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("10")}}), QString());
        if (before.startsWith(u'U')) QVERIFY(fRun(before));
        QCOMPARE(fConnectAs(company, user, Password), QString());
        if (before.startsWith(u'S')) QCOMPARE(fUserMessage(before), QString());
        const QString error =
            fUserMessage(QStringLiteral("SELECT Sal.SP_TreatyIntoBuffer(1, 20, ?, 0)"), {treaty});
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation WHERE AdvertNo IS "
                                       "DISTINCT FROM '1'")),
                 QStringLiteral("0"));
    }

    // A save checks its own rows against the contract as it writes them; what the same transaction writes
    // after the save is checked at the commit as before: a row raised past the contract and brought back
    // passes, one left past it is refused with the whole transaction.
    void checkedAtCommitAfterSave()
    {
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("5")}}), QString());
        pRestoreInstallation();
        const QString raised = fSellSql(QStringLiteral("2")) +
                               QStringLiteral("; UPDATE Sal.Tbl_DetailDocument SET Qty = 9, PriQty = 9 WHERE "
                                              "RefRecNo = (SELECT max(RecNo) FROM Sal.Tbl_HeadDocument WHERE "
                                              "RefTreaty = 700)");
        QVERIFY(fRun(raised + QStringLiteral("; UPDATE Sal.Tbl_DetailDocument SET Qty = 2, PriQty = 2 WHERE "
                                             "RefRecNo = (SELECT max(RecNo) FROM Sal.Tbl_HeadDocument WHERE "
                                             "RefTreaty = 700)")));
        pExpectRefusal(QStringLiteral("از مانده قرارداد بیشتر می باشد."));
        QVERIFY(!fRun(raised));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(PriQty)::text, ',') FROM "
                                       "Sal.Fun_TreatySoldItems(700, 1)")),
                 QStringLiteral("2"));
    }

    // The checks the rows leave for the commit are removed as they run: a transaction that raised one
    // document's item in two statements, and a save, leave none behind, nor does one refused. A clerk can
    // neither read nor drop nor forge them (a check dropped before the commit would let a sale pass).
    void checksDueLeaveNothing()
    {
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("5")}}), QString());
        pRestoreInstallation();
        const QString raise = QStringLiteral(
            "; UPDATE Sal.Tbl_DetailDocument SET Qty = %1, PriQty = %1 WHERE RefRecNo = (SELECT max(RecNo) "
            "FROM Sal.Tbl_HeadDocument WHERE RefTreaty = 700)");
        QVERIFY(fRun(fSellSql(QStringLiteral("2")) + raise.arg(3) + raise.arg(4)));
        const QString due = QStringLiteral("SELECT count(*) FROM Sal.Tbl_TreatyCheckDue");
        QCOMPARE(fValue(due), QStringLiteral("0"));
        pExpectRefusal(QStringLiteral("از مانده قرارداد بیشتر می باشد."));
        QVERIFY(!fRun(QStringLiteral("SELECT 1") + raise.arg(9)));
        QCOMPARE(fValue(due), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(PriQty)::text, ',') FROM "
                                       "Sal.Fun_TreatySoldItems(700, 1)")),
                 QStringLiteral("4"));

        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        for (const QString &write : {due, QStringLiteral("DELETE FROM Sal.Tbl_TreatyCheckDue"),
                                     QStringLiteral("INSERT INTO Sal.Tbl_TreatyCheckDue (Company, RefRecNo, "
                                                    "KindOfService, RNObject) VALUES (1, 1, 1, 1)")}) {
            const QString error = fUserMessage(write);
            QVERIFY2(error.contains(QStringLiteral("permission denied")), qPrintable(write + u' ' + error));
        }
    }

    // Two clerks at once, each selling 3 where 5 are left: one is refused. And a decreasing amendment
    // against a sale at once: the sale waits for the amendment's lock on the contract, then sees it.
    void twoSessions()
    {
        QCOMPARE(fSaveLine(700, {{1, QStringLiteral("5")}}), QString());
        pRestoreInstallation();
        QString outcome = fSecondOfTwoSessions(fSellSql(QStringLiteral("3")), fSellSql(QStringLiteral("3")),
                                               Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral("از مانده قرارداد بیشتر می باشد")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("1"));

        const QString amendment = QStringLiteral(
            "INSERT INTO Sal.Tbl_TempExportation (Company, UserID, AdvertNo, Row, DRecNo, DRefServiceName, "
            "RNObject, RNScruple, Qty, Rate) VALUES (1, Main.Fun_SessionUser(), '1', 1, 0, 1, 1, 101, 2, "
            "1000);"
            "SELECT Sal.SP_SaveTreatyLine('{\"RefTreaty\": 700, \"DTreatyNo\": \"T-700/2\", "
            "\"DocumentDate\": \"1403/02/01\", \"StartDate\": \"1403/02/01\", \"EndDate\": "
            "\"1403/12/29\", \"IndexKind\": -1}'::jsonb)");
        outcome = fSecondOfTwoSessions(amendment, fSellSql(QStringLiteral("2")), Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral("از مانده قرارداد بیشتر می باشد")), qPrintable(outcome));
        QCOMPARE(fLines(700), QStringLiteral("1 1 T-700 5000, 2 -1 T-700/2 2000"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleContracts)
#include "tst_salecontracts.moc"
