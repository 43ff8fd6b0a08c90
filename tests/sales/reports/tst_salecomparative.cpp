#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Sal_CollationData.h"

#include <QJsonDocument>
#include <QTest>

using namespace UserRoles;

// The comparative sales report on the server: its period columns, the lines by grouping items and the
// filter, and what it shows a user: the session's company, processes and warehouses the user may view,
// amounts only with their right. Company 1: invoice form 3002 and pro-forma 3001; processes 1 and 2 (the
// clerk may view only 1); warehouses 500 (the clerk's) and 501; customers 7 and 9; goods 1 and service 1.
// Documents of 1403: 100 (01/10, customer 7, goods 2 x 100 temporary, service 1 x 50 confirmed), 101 (02/05,
// customer 9, goods 3 x 100 confirmed, posted, delivery incomplete), 102 (02/20, process 2, goods 1 x 1000),
// 103 (03/05, warehouse 501, closed 1 x 10000), 104 (pro-forma 02/10, 5 x 1), 105 (01/20, customer 9, void
// 1 x 7); of 1402: 200 (05/01, customer 7, 4 x 100). Company 2's document 900 on customer 70. The
// administrator may view both warehouses.
class tst_SaleComparative : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    static constexpr int Clerk = 6;
    const QString Password = QStringLiteral("Pass 1234!");
    int vAdministrator = 0;

    // The lines as "Des:v1/v2/...;...", in the report's order; the server's message in angle brackets.
    QString report(const QString &priority, const QString &filter = QStringLiteral("{}"),
                   const QString &start = QStringLiteral("1403/01/01"),
                   const QString &end = QStringLiteral("1403/03/31"), bool yearly = false,
                   bool selected = false, bool cumulative = false, bool quantity = false,
                   const QVariant &company = QVariant())
    {
        QString read;
        const QString error = fUserMessage(
            QStringLiteral(
                "SELECT coalesce(string_agg(DesField || ':' || array_to_string(ARRAY(SELECT "
                "trim_scale(a) FROM unnest(Amounts) a), '/'), ';' ORDER BY Ordering DESC), '') FROM "
                "Sal.SP_ReportSaleCollation(?::integer[], ?, ?, ?, ?, ?, '1402/01/01', '1403/01/01', "
                "?, ?::jsonb, ?::integer)"),
            {priority, start, end, yearly, selected, cumulative, quantity, filter,
             company.isValid() ? company : QVariant(QMetaType::fromType<int>())},
            &read);
        return error.isEmpty() ? read : u'<' + error + u'>';
    }

    QString periods(bool yearly, bool selected, const QString &start, const QString &end,
                    const QString &startYear = QStringLiteral("1402/01/01"),
                    const QString &endYear = QStringLiteral("1403/01/01"))
    {
        QString read;
        const QString error =
            fUserMessage(QStringLiteral("SELECT string_agg(Name || '=' || Caption, ',' ORDER BY Idx) FROM "
                                        "Sal.Fun_ReportCollationPeriods(?, ?, ?, ?, ?, ?)"),
                         {yearly, selected, start, end, startYear, endYear}, &read);
        return error.isEmpty() ? read : u'<' + error + u'>';
    }

    void actAs(int user, const QString &password)
    {
        QCOMPARE(fConnectAs(1, user, password), QString());
        Session.UserCode = user;
    }

    void setClerkRights(const QList<int> &rights)
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = ?"),
                     {Clerk}));
        for (int right : rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                         {Clerk, right}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(session.fOpen());
        ScriptedResponder::stop();
        vAdministrator = Session.UserCode;
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (901, 1, '1402', '1402/01/01', '1402/12/29'), (902, 1, '1403', '1403/01/01', "
            "'1403/12/30'),"
            " (903, 2, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "CostCenter, Cellar, Amount) VALUES (1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 1, 1),"
            " (1, 12, '012', 'پيش فاکتور', 3001, 1, 0, 1, 1), (2, 21, '011', 'فاکتور فروش', 3002, 2, 0, 1, "
            "1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, '001', 'فروش نقدی', 1), (1, 2, '002', 'فروش ویژه', 1), (2, 1, '001', 'دیگر', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass) VALUES"
            " (1, 7, '000007', 1, 1), (1, 9, '000009', 1, 1), (2, 70, '000070', 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, Active, IsAmani) "
            "VALUES"
            " (500, 1, '500', 'فروش', 1, 0), (501, 1, '501', 'مرکزی', 1, 0);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1001', 'پیچ', 101);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName) VALUES"
            " (1, 1, '2001', 'نصب');"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
            " DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus, AdvertNo, IndexSell) "
            "VALUES"
            " (1, 100, '1403/01/01', 1, 3002, '1403/01/10', 11, 1, 7, 500, 1, NULL, 1),"
            " (1, 101, '1403/01/01', 2, 3002, '1403/02/05', 11, 1, 9, 500, 2, 77, 2),"
            " (1, 102, '1403/01/01', 3, 3002, '1403/02/20', 11, 2, 7, 500, 1, NULL, 1),"
            " (1, 103, '1403/01/01', 4, 3002, '1403/03/05', 11, 1, 7, 501, 4, NULL, 3),"
            " (1, 104, '1403/01/01', 5, 3001, '1403/02/10', 12, 1, 7, 500, 1, NULL, 1),"
            " (1, 105, '1403/01/01', 6, 3002, '1403/01/20', 11, 1, 9, 500, 3, NULL, 1),"
            " (1, 200, '1402/01/01', 1, 3002, '1402/05/01', 11, 1, 7, 500, 2, NULL, 1),"
            " (2, 900, '1403/01/01', 1, 3002, '1403/01/10', 21, 1, 70, NULL, 1, NULL, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "Qty,"
            " PriQty, Rate, DIndexStatus) VALUES (1, 1, 100, 1, 1, 1, 2, 2, 100, 1), (1, 2, 100, 2, 2, 1, 1, "
            "1, 50, 2),"
            " (1, 3, 101, 1, 1, 1, 3, 3, 100, 2), (1, 4, 102, 1, 1, 1, 1, 1, 1000, 1),"
            " (1, 5, 103, 1, 1, 1, 1, 1, 10000, 4), (1, 6, 104, 1, 1, 1, 5, 5, 1, 1), (1, 7, 105, 1, 1, 1, "
            "1, 1, 7, 3),"
            " (1, 8, 200, 1, 1, 1, 4, 4, 100, 2), (2, 9, 900, 1, 1, 1, 1, 1, 99999, 1);"
            // Factors: a discount of 20 on document 100's goods row, a carriage of 15 on document 101.
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
            "'عمومی');"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering)"
            " VALUES (1, 31, 1, '101', 'تخفیف', 1), (1, 32, 1, '102', 'حمل', 2);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, AmountBelong)"
            " VALUES (1, 1, 100, 1, 31, 20), (1, 2, 101, NULL, 32, 15);"
            // Customer 9's main address is in city 12 of province 11 (a place's key is Parent, Child the
            // place above it).
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 0, 11, NULL, "
            "'تهران'),"
            " (1, 11, 12, '021', 'ری');"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, RefProvince, RefCity, Original)"
            " VALUES (1, 1, 9, 11, 12, 1);")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        setClerkRights({3187, 3341});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                                    " ViewDocument, InsertDocument, Active) VALUES (61, 1, 500, ?, 1, 1, 1),"
                                    " (62, 1, 500, ?, 1, 1, 1), (63, 1, 501, ?, 1, 1, 1)"),
                     {Clerk, vAdministrator, vAdministrator}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm,"
                                    " RefUser, IsView, IsInsert, IsEdit) VALUES (1, 1, 1, 11, ?, 1, 1, 1)"),
                     {Clerk}));
    }

    void init() { actAs(vAdministrator, AdministratorSession::Password); }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        session.pClose();
    }

    // Columns have unique names: months from the start's to the end's whatever the days, one column for
    // two "selected" months that are the same, fiscal years by their names.
    void periodColumns_data()
    {
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("columns");
        QTest::newRow("all months, part months at both ends")
            << false << false << "1403/01/15"
            << "1403/03/10"
            << "1403/01=فروردین1403,1403/02=اردیبهشت1403,1403/03=خرداد1403";
        QTest::newRow("selected months") << false << true << "1403/01/15"
                                         << "1403/03/10"
                                         << "1403/01=فروردین1403,1403/03=خرداد1403";
        QTest::newRow("selected, one month") << false << true << "1403/02/01"
                                             << "1403/02/25"
                                             << "1403/02=اردیبهشت1403";
        QTest::newRow("across the year end") << false << false << "1402/12/01"
                                             << "1403/01/31"
                                             << "1402/12=اسفند1402,1403/01=فروردین1403";
        QTest::newRow("yearly") << true << false << "1403/01/01"
                                << "1403/12/30"
                                << "1402=سال 1402,1403=سال 1403";
        QTest::newRow("end before start") << false << false << "1403/03/01"
                                          << "1403/02/01"
                                          << "<تاریخ شروع از تاریخ پایان بزرگتر است>";
        QTest::newRow("not a date") << false << false << "1403/13/01"
                                    << "1403/02/01"
                                    << "<تاریخ نامعتبر است>";
    }
    void periodColumns()
    {
        QFETCH(bool, yearly);
        QFETCH(bool, selected);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, columns);
        QCOMPARE(periods(yearly, selected, start, end), columns);
    }

    void yearsOutOfOrder()
    {
        QCOMPARE(periods(true, false, {}, {}, QStringLiteral("1403/01/01"), QStringLiteral("1402/01/01")),
                 QStringLiteral("<سال پایان پیش از سال شروع است.>"));
    }

    // Status boxes, kinds, voucher, delivery and numbers as values; the default admits the temporary and
    // confirmed lines of sale invoices.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("lines");
        QTest::newRow("default") << "{}"
                                 << "فروش:250/1300/0";
        QTest::newRow("temporary and confirmed") << "{\"Status\": [1, 2]}"
                                                 << "فروش:250/1300/0";
        QTest::newRow("closed only") << "{\"Status\": [4]}"
                                     << "فروش:0/0/10000";
        QTest::newRow("no status: all but void") << "{\"Status\": []}"
                                                 << "فروش:250/1300/10000";
        QTest::newRow("void only") << "{\"Status\": [3]}"
                                   << "فروش:7/0/0";
        QTest::newRow("delivery incomplete") << "{\"Sell\": [2]}"
                                             << "فروش:0/300/0";
        QTest::newRow("posted") << "{\"Voucher\": 1}"
                                << "فروش:0/300/0";
        QTest::newRow("not posted") << "{\"Voucher\": 2}"
                                    << "فروش:250/1000/0";
        QTest::newRow("pro-forma kind") << "{\"Kinds\": [3001]}"
                                        << "فروش:0/5/0";
        QTest::newRow("no kind ticked") << "{\"Kinds\": []}"
                                        << "";
        QTest::newRow("numbers 2..3") << "{\"NoFrom\": 2, \"NoTo\": 3}"
                                      << "فروش:0/1300/0";
        QTest::newRow("numbers from 3") << "{\"NoFrom\": 3}"
                                        << "فروش:0/1000/0";
        QTest::newRow("customer") << "{\"Customers\": [9]}"
                                  << "فروش:0/300/0";
        QTest::newRow("service, not the goods of its number") << "{\"Items\": [\"1-2\"]}"
                                                              << "فروش:50/0/0";
        QTest::newRow("goods, not the service of its number") << "{\"Items\": [\"1-1\"]}"
                                                              << "فروش:200/1300/0";
        QTest::newRow("process") << "{\"Processes\": [2]}"
                                 << "فروش:0/1000/0";
        QTest::newRow("unknown key") << "{\"Company\": [2]}"
                                     << "<unknown comparative report filter Company>";
        QTest::newRow("text for a list") << "{\"Customers\": \"7) OR (1=1\"}"
                                         << "<comparative report filter Customers is not a list>";
        QTest::newRow("statement for a key")
            << "{\"Customers\": [\"7); DELETE FROM Sal.Tbl_HeadDocument; --\"]}"
            << "<invalid input syntax for type integer: \"7); DELETE FROM "
               "Sal.Tbl_HeadDocument; --\">";
        QTest::newRow("statement for an item") << "{\"Items\": [\"1-1) OR (1=1\"]}"
                                               << "<invalid input syntax for type integer: \"1) OR (1=1\">";
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, lines);
        QCOMPARE(report(QStringLiteral("{1}"), filter), lines);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("8"));
    }

    // Lines follow the items in the user's order, each value under the one before it; the periods side by
    // side, cumulative on request, quantities or amounts.
    void layout_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<bool>("cumulative");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<QString>("lines");
        QTest::newRow("customers") << "{4}" << false << false << false << "نامشخص:250/1000/0;نامشخص:0/300/0";
        QTest::newRow("customers, cumulative")
            << "{4}" << false << true << false << "نامشخص:250/1250/1250;نامشخص:0/300/300";
        QTest::newRow("goods and services by quantity")
            << "{6}" << false << false << true << "پیچ:2/4/0;نصب:1/0/0";
        QTest::newRow("goods under processes")
            << "{11,6}" << false << false << false
            << "فروش نقدی:250/300/0;فروش نقدی -> پیچ:200/300/0;فروش نقدی -> نصب:50/0/0;"
               "فروش ویژه:0/1000/0;فروش ویژه -> پیچ:0/1000/0";
        QTest::newRow("years") << "{11}" << true << false << false << "فروش نقدی:400/550;فروش ویژه:0/1000";
        QTest::newRow("factors under customers")
            << "{4,7}" << false << false << false
            << "نامشخص:20/0/0;نامشخص -> تخفیف:20/0/0;نامشخص:0/15/0;نامشخص -> حمل:0/15/0";
        QTest::newRow("provinces") << "{8}" << false << false << false << "نامشخص:250/1000/0;تهران:0/300/0";
        QTest::newRow("cities") << "{9}" << false << false << false << "نامشخص:250/1000/0;ری:0/300/0";
    }
    void layout()
    {
        QFETCH(QString, priority);
        QFETCH(bool, yearly);
        QFETCH(bool, cumulative);
        QFETCH(bool, quantity);
        QFETCH(QString, lines);
        QCOMPARE(report(priority, QStringLiteral("{}"), QStringLiteral("1403/01/01"),
                        QStringLiteral("1403/03/31"), yearly, false, cumulative, quantity),
                 lines);
    }

    // The same months of each fiscal year.
    void yearsSelectedMonths()
    {
        QCOMPARE(report(QStringLiteral("{1}"), QStringLiteral("{}"), QStringLiteral("1403/02/01"),
                        QStringLiteral("1403/02/31"), true, true),
                 QStringLiteral("فروش:0/1300"));
        QCOMPARE(report(QStringLiteral("{1}"), QStringLiteral("{}"), QStringLiteral("1403/05/01"),
                        QStringLiteral("1403/01/31"), true, true),
                 QStringLiteral("فروش:400/250"));
        QCOMPARE(report(QStringLiteral("{1,7}"), QStringLiteral("{}"), QStringLiteral("1403/01/01"),
                        QStringLiteral("1403/03/31"), false, false, false, true),
                 QStringLiteral("<عوامل فروش مقدار ندارند؛ گزارش عوامل بر اساس مبلغ است.>"));
    }

    void badPriorities_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::newRow("none") << "{}";
        QTest::newRow("twice") << "{4,4}";
        QTest::newRow("unknown") << "{16}";
    }
    void badPriorities()
    {
        QFETCH(QString, priority);
        QCOMPARE(report(priority), QStringLiteral("<اولویت های گزارش نامعتبر است.>"));
    }

    // A user sees the session company's lines of the processes and warehouses it may view, and no amounts
    // without their right; naming another company changes nothing.
    void userSees()
    {
        actAs(Clerk, Password);
        QCOMPARE(report(QStringLiteral("{1}"), QStringLiteral("{\"Status\": []}")),
                 QStringLiteral("فروش:250/300/0"));
        QCOMPARE(report(QStringLiteral("{1}"), QStringLiteral("{\"Status\": []}"),
                        QStringLiteral("1403/01/01"), QStringLiteral("1403/03/31"), false, false, false,
                        false, 2),
                 QStringLiteral("فروش:250/300/0"));
        // The names behind the lines are the report's to read, not a user's.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Name FROM Sal.Fun_ReportCollationItem(2, 4, '70')")),
                 QStringLiteral("permission denied for function fun_reportcollationitem"));
        QCOMPARE(report(QStringLiteral("{1}"), QStringLiteral("{\"Processes\": [2]}")), QString());
        QCOMPARE(report(QStringLiteral("{12}"), QStringLiteral("{\"Status\": []}")).count(u';'), 1);
    }

    void userRights_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<QString>("lines");
        QTest::newRow("no report right") << QList<int>{3341} << true << "<دسترسی به این گزارش وجود ندارد>";
        QTest::newRow("amounts without their right")
            << QList<int>{3187} << false << "<کاربر اجازه مشاهده مبالغ را ندارد.>";
        QTest::newRow("quantities without the amounts right") << QList<int>{3187} << true << "فروش:3/3/0";
    }
    void userRights()
    {
        QFETCH(QList<int>, rights);
        QFETCH(bool, quantity);
        QFETCH(QString, lines);
        setClerkRights(rights);
        actAs(Clerk, Password);
        QCOMPARE(report(QStringLiteral("{1}"), QStringLiteral("{}"), QStringLiteral("1403/01/01"),
                        QStringLiteral("1403/03/31"), false, false, false, quantity),
                 lines);
        setClerkRights({3187, 3341});
    }

    // The window's request reaches the server as the same values.
    void clientStatement()
    {
        TSaleCollationRequest request;
        request.priority = {1};
        request.startDate = QStringLiteral("1403/01/01");
        request.endDate = QStringLiteral("1403/03/31");
        request.filter = QJsonDocument::fromJson(R"({"Status": [4]})").object();
        const QList<QPair<QString, QString>> columns = SaleCollation::fPeriods(request);
        QCOMPARE(columns.size(), 3);
        QVariantList values;
        const QString sql = SaleCollation::fSql(request, int(columns.size()), values);
        QString read;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT concat_ws('/', DesField, trim_scale(Col1), trim_scale(Col2), "
                                        "trim_scale(Col3)) FROM (") +
                             sql + QStringLiteral(") q"),
                         values, &read),
            QString());
        QCOMPARE(read, QStringLiteral("فروش/0/0/10000"));
        QCOMPARE(SaleCollation::fStatuses(false, false, false, false), QList<int>());
        QCOMPARE(SaleCollation::fStatuses(true, true, false, true), (QList<int>{1, 2, 4}));
    }
};

QTEST_MAIN(tst_SaleComparative)
#include "tst_salecomparative.moc"
