#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "decrees/Unit_Fee_DefineFiatData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // every decree right
constexpr int Clerk = 4;    // new decrees only
constexpr int Stranger = 7; // the officer's rights in the second company
const QList<int> OfficerRights{668, 669, 670, 771};

const QString Save =
    QStringLiteral("SELECT dbo.SP_Fee_SaveFiat(?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::jsonb, ?::jsonb)");

QString json(const QJsonValue &v)
{
    return v.isArray() ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))
                       : QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

QJsonObject decreeMaster(const QString &execute = QStringLiteral("1403/02/01"))
{
    return {{"exportdate", "1403/01/15"},
            {"executedate", execute},
            {"expdate", "1403/12/29"},
            {"employeecode", 1},
            {"codeinsurance", 1},
            {"unitcode", 20},
            {"postcode", 30},
            {"fiatname", "O'Brien"}};
}

struct Decree
{
    QJsonObject master = decreeMaster();
    QJsonArray items = {QJsonObject{{"itemname", "P5"}, {"amount", 1000}},
                        QJsonObject{{"itemname", "P6"}, {"amount", 250}}};
    QJsonArray exemptions = {QJsonObject{{"year_month", "1403/02"}, {"price", 40}},
                             QJsonObject{{"year_month", "1403/03"}, {"price", 60}}};
    QJsonArray details = {QJsonObject{{"behoofcode", 7}, {"fiatvalue", "1);DELETE FROM x;--"}}};
    bool draft = false;
    QString person = QStringLiteral("000001");
    QVariant fiat = QVariant(QMetaType(QMetaType::Int));
    int company = 1;

    QVariantList values() const
    {
        // A change carries the version of the decree as its window read it: the one stored now.
        QJsonObject sent = master;
        if (!fiat.isNull() && !sent.contains(QLatin1String("recordversion")))
            sent.insert(QStringLiteral("recordversion"),
                        fValue(QStringLiteral("SELECT Main.Fun_RecordVersion(?, ?, ARRAY[?, ?])"),
                               {draft ? QStringLiteral("fee.draft") : QStringLiteral("fee.decree"), company,
                                person, fiat.toString()})
                            .toLongLong());
        return {company, draft, person, fiat, json(sent), json(details), json(items), json(exemptions)};
    }
};
} // namespace

// What the server holds for employment decrees, whoever writes: saves, approval, deletes and group runs
// through their functions with their rights, every rule of the decree, numbers per person across decrees
// and drafts, frozen decrees, and a save cut off or refused midway leaves nothing.
class tst_DecreeServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        QString value;
        const QString message = fUserMessage(sql, values, &value);
        return message.isEmpty() ? value : message;
    }

    // The message of a statement that returns nothing, empty when it went through.
    static QString refusal(int user, const QString &sql)
    {
        const QString error = fConnectAs(1, user, Password);
        return error.isEmpty() ? fUserMessage(sql) : error;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
        pAddUser(Clerk, QStringLiteral("صادر کننده"), Password, {668});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Persons 1 and 2 (started 1400/01/01) and 3 (left) of company 1, person 1 of company 2; type 1,
    // insurance 1; decree items 5 and 6; unit 20 with post 30 on the chart.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Fee_FiatMaster, Tbl_Fee_TempFiatMaster, Tbl_Fee_FiatDetail, Tbl_Fee_TempFiatDetail,"
            " Tbl_Fee_FiatItems, Tbl_Fee_TempFiatItems, Tbl_Fee_FiatDetail_Exemtion, Tbl_Fee_IssuantFiat,"
            " Tbl_Fee_MonthFee, Tbl_Fee_BehoofDetail, Tbl_Fee_Organization;"
            "DELETE FROM Main.Tbl_FormsObjectData; DELETE FROM Main.Tbl_FormItems; DELETE FROM"
            " Main.Tbl_Codings; DELETE FROM Main.Tbl_CodingTypes WHERE ID IN (100500, 100600, 100601);"
            "DELETE FROM Tbl_Fee_DefinePersonel; DELETE FROM Tbl_Fee_BehoofMaster;"
            "DELETE FROM Tbl_Fee_DefineEmployeeType; DELETE FROM Tbl_Fee_DefineInsurance;"
            "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo BETWEEN 1 AND 3;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " SELECT c, r, '0' || r, 'نام' || r, 'خانواده' || r, 1 FROM generate_series(1, 2) c,"
            " generate_series(1, 3) r;"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel)"
            " VALUES (1, '000001', 1, '1400/01/01', 0), (1, '000002', 2, '1400/01/01', 0),"
            " (1, '000003', 3, '1400/01/01', 1), (2, '000001', 1, '1400/01/01', 0);"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'قراردادی'),"
            " (2, 1, 'قراردادی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, "
            "'تامین'),"
            " (2, 1, 'تامین');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 5, 'حقوق پایه', 0, 0, 6), (1, 6, 'مسکن', 0, 0, 6), (1, 9, 'اضافه کار', "
            "0, 1, 6),"
            " (2, 5, 'پایه', 0, 0, 6), (1, 7, 'مدرک', 2, 0, 1), (2, 7, 'مدرک', 2, 0, 1),"
            " (2, 8, 'سابقه', 2, 0, 1);"
            "SELECT dbo.SP_Fee_OrganizationRoot(1); SELECT dbo.SP_Fee_OrganizationRoot(2);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag) VALUES"
            " (1, 20, 1, 'مالی', 'x', 0);"
            "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES"
            " (1, 30, 20, 'حسابدار', 'x', 1, 2)")));
    }

    // A save keeps the decree with its values, amounts and months in one go; the issuer is the session's
    // user, the sums are the server's, texts are kept literally.
    void saveKeepsEverything()
    {
        Decree d;
        d.master.insert(QStringLiteral("sumfiats"), 1);
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT FiatCode || ':' || UserName || ':' || SumFiats::numeric(19,0) || ':' ||"
                     " SumNones::numeric(19,0) || ':' || FiatName || ':' || UnitCode || ':' || PostCode"
                     " FROM Tbl_Fee_FiatMaster")),
                 QStringLiteral("1:کارگزین:1250:100:O'Brien:20:30"));
        // The person's reader shows the latest decree's type and insurance.
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT string_agg(PersonelCode || ':' || coalesce(P_FiatCode::text, '')"
                                   " || ':' || coalesce(P_EmployeeName, '') || ':' || coalesce("
                                   "P_NameInsurance, ''), ' ' ORDER BY PersonelCode)"
                                   " FROM View_Fee_PersonelName WHERE PersonelCode < '000003'")),
                 QStringLiteral("000001:1:قراردادی:تامین 000002:::"));
        QCOMPARE(fValue(QStringLiteral("SELECT FiatValue FROM Tbl_Fee_FiatDetail")),
                 QStringLiteral("1);DELETE FROM x;--"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Fee_DecreeItems(1, '000001', 1)->>'P6'")),
                 QStringLiteral("250"));
        // An edit replaces amounts and months; a skipped information value keeps the stored one.
        d.fiat = 1;
        d.items = {QJsonObject{{"itemname", "P5"}, {"amount", 2000}}};
        d.exemptions = {};
        d.details = {QJsonObject{{"behoofcode", 7}, {"fiatvalue", "-1"}}};
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT SumFiats::numeric(19,0) || ':' || SumNones::numeric(19,0) || ':'"
                                  " || (SELECT count(*) FROM Tbl_Fee_FiatItems) || ':' ||"
                                  " (SELECT FiatValue FROM Tbl_Fee_FiatDetail) FROM Tbl_Fee_FiatMaster")),
            QStringLiteral("2000:0:1:1);DELETE FROM x;--"));
    }

    // Each rule refuses the save with its message and leaves nothing; "" would mean it went through.
    void rules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("issue date") << "exportdate" << QJsonValue("1403/13/01")
                                    << "تاریخ صدور حکم نامعتبر می باشد .";
        QTest::newRow("blank execution")
            << "executedate" << QJsonValue("    /  /  ") << "لطفا تاریخ اجرای حکم  را وارد کنيد.";
        QTest::newRow("before work start") << "executedate" << QJsonValue("1399/12/29")
                                           << "تاریخ اجرای حکم نمیتواند قبل از تاریخ شروع بکار پرسنل باشد .";
        QTest::newRow("validity first") << "expdate" << QJsonValue("1403/01/01")
                                        << "تاریخ اعتبار حکم نمیتواند قبل از تاریخ صدور یا اجرای حکم باشد .";
        QTest::newRow("type of another company")
            << "employeecode" << QJsonValue(7) << "لطفا نوع استخدامی  را وارد کنيد.";
        QTest::newRow("no insurance")
            << "codeinsurance" << QJsonValue(QJsonValue::Null) << "لطفا نام بیمه  را وارد کنيد.";
        QTest::newRow("a post for the unit") << "unitcode" << QJsonValue(30) << "واحد سازمانی معتبر نیست.";
        QTest::newRow("a unit for the post") << "postcode" << QJsonValue(20) << "پست سازمانی معتبر نیست.";
        QTest::newRow("item not of decrees") << "items" << QJsonValue("P9") << "عامل P9 از عوامل حکم نیست.";
        QTest::newRow("value of no information item")
            << "details" << QJsonValue(9) << "عامل 9 از عوامل اطلاعاتی حکم نیست.";
        QTest::newRow("value of another company's item")
            << "details" << QJsonValue(8) << "عامل 8 از عوامل اطلاعاتی حکم نیست.";
        QTest::newRow("month outside")
            << "exemptions" << QJsonValue("1404/01") << "ماه 1404/01 در دوره اعتبار حکم نیست.";
        // Refused by the exemption months' own table, after the decree row was written.
        QTest::newRow("negative month") << "price" << QJsonValue(-5) << "check constraint";
    }

    void rules()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        Decree d;
        if (field == u"items")
            d.items.append(QJsonObject{{"itemname", value}, {"amount", 1}});
        else if (field == u"price")
            d.exemptions.append(QJsonObject{{"year_month", "1403/04"}, {"price", value}});
        else if (field == u"details")
            d.details.append(QJsonObject{{"behoofcode", value}, {"fiatvalue", "x"}});
        else if (field == u"exemptions")
            d.exemptions.append(QJsonObject{{"year_month", value}, {"price", 1}});
        else
            d.master.insert(field, value);
        const QString result = as(Officer, Save, d.values());
        QVERIFY2(result.contains(message), qPrintable(result));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_FiatMaster) + (SELECT count(*)"
                                       " FROM Tbl_Fee_FiatItems) + (SELECT count(*) FROM Tbl_Fee_FiatDetail)"
                                       " + (SELECT count(*) FROM Tbl_Fee_FiatDetail_Exemtion)")),
                 QStringLiteral("0"));
    }

    // A decree's information items at its execution date: those switched on for the type and insurance
    // by the settings row in force, in display order (highest first), each with its value in the person's
    // latest form record dated on or before it, among the items that lead to a decree; a coding's code and
    // title; never another company's.
    void information_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("before any record") << Officer << 1 << "1402/12/29"
                                           << "P11=/ P10=/ P15=/ P16=/";
        QTest::newRow("first record") << Officer << 1 << "1403/02/01"
                                      << "P11=حسابداری/حسابداری P10=3/لیسانس P15=/ P16=/";
        QTest::newRow("on its base date") << Officer << 1 << "1403/05/01"
                                          << "P11=مالی/مالی P10=4/فوق لیسانس P15=/";
        QTest::newRow("another company's items") << Officer << 2 << "1403/05/01"
                                                 << "none";
        QTest::newRow("as another company's user") << Stranger << 1 << "1403/05/01"
                                                   << "none";
    }

    void information()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, date);
        QFETCH(QString, shown);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, LinkedCodingTable) VALUES (1, 10, 'مدرک تحصیلی', 2, 0, 7, 100900), (1, 11, "
            "'رشته', 2, 0, "
            "1,"
            " NULL), (1, 12, 'خاموش', 2, 0, 1, NULL), (1, 13, 'نوع یازده', 2, 0, 11, NULL), (1, 15, 'بی "
            "حکم', 2,"
            " 0, 1, NULL), (1, 16, 'تا خرداد', 2, 0, 1, NULL), (1, 14, 'تاریخ مبنا', 0, 3, 9, NULL);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "ON_OFF,"
            " FormViewNO) VALUES (1, 10, 1, 1, '1370/01/01', 1, 3), (1, 11, 1, 1, '1370/01/01', 1, 5),"
            " (1, 12, 1, 1, '1370/01/01', 0, 4), (1, 13, 1, 1, '1370/01/01', 1, 2), (1, 15, 1, 1, "
            "'1370/01/01',"
            " 1, 1), (1, 16, 1, 1, '1370/01/01', 1, 0), (1, 16, 1, 1, '1403/03/01', 0, 0);"
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100500, 'تحصیلات', 1, "
            "1);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat) VALUES"
            " (9001, 1, 100500, 14, 0, 0), (9002, 1, 100500, 10, 1, 1), (9003, 1, 100500, 11, 2, 1),"
            " (9004, 1, 100500, 15, 3, 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate) VALUES (1, 14)"
            " ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 14;"
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (501, 1, 100900, 3,"
            " 'لیسانس'), (502, 1, 100900, 4, 'فوق لیسانس');"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) "
            "VALUES"
            " (1, 100500, 14, '000001', 1, '1403/01/01'), (1, 100500, 10, '000001', 1, '501'),"
            " (1, 100500, 11, '000001', 1, 'حسابداری'), (1, 100500, 15, '000001', 1, 'x'),"
            " (1, 100500, 14, '000001', 2, '1403/05/01'), (1, 100500, 10, '000001', 2, '502'),"
            " (1, 100500, 11, '000001', 2, 'مالی'), (1, 100500, 15, '000001', 2, 'y')")));
        QCOMPARE(
            as(user,
               QStringLiteral("SELECT coalesce(string_agg(t.LatinBehoof || '=' || coalesce(t.FiatValue, '')"
                              " || '/' || coalesce(t.ShownValue, ''), ' ' ORDER BY t.n), 'none')"
                              " FROM dbo.Fun_Fee_DecreeInformation(?, '000001', ?, 1, 1) WITH ORDINALITY"
                              " AS t(BehoofCode, LatinBehoof, FarsiBehoof, FiatValue, ShownValue, n)"),
               {company, date}, user == Stranger ? 2 : 1),
            shown);
    }

    // The insurance and employment-type items take the decree's own codes, an item linked to a catalogue
    // table shows the row's title for the stored key, an aggregate score sums its item's records up to the
    // date.
    void informationLookups_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("employeeForm");
        QTest::addColumn<QString>("shown");
        QTest::newRow("after both records") << "1403/06/01" << 100601
                                            << "P20=1/تامین P21=1/قراردادی P22=5/اداری P23=7/7";
        QTest::newRow("after the first") << "1403/02/01" << 100601
                                         << "P20=1/تامین P21=1/قراردادی P22=5/اداری P23=3/3";
        QTest::newRow("before any") << "1402/12/01" << 100601
                                    << "P20=1/تامین P21=1/قراردادی P22=/ P23=/";
        // The insurance form chosen as the employee form too: its cost centre stays the record's.
        QTest::newRow("one form for both") << "1403/06/01" << 100600
                                           << "P20=1/تامین P21=/ P22=5/اداری P23=7/7";
    }

    void informationLookups()
    {
        QFETCH(QString, date);
        QFETCH(int, employeeForm);
        QFETCH(QString, shown);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN) VALUES"
            " (95001, 'Fee', 'dbo.Tbl_Fee_DefineInsurance'), (95002, 'Fee', "
            "'dbo.Tbl_Fee_DefineEmployeeType'),"
            " (95003, 'Acc', 'dbo.Tbl_Acc_DefineCostCenter') ON CONFLICT DO NOTHING;"
            "DELETE FROM Tbl_Acc_DefineCostCenter WHERE Company = 1 AND RecNo = 5;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " VALUES (1, 5, '5', 'اداری');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, LinkedCodingTable) SELECT 1, c, 'عامل' || c, 2, 0, 7, (SELECT RecNo FROM"
            " Rpt.Tbl_CatalogTables WHERE TableNameEN = t) FROM (VALUES (20, 'dbo.Tbl_Fee_DefineInsurance'),"
            " (21, 'dbo.Tbl_Fee_DefineEmployeeType'), (22, 'dbo.Tbl_Acc_DefineCostCenter')) v(c, t);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 23, 'امتیاز', 2, 0, 2), (1, 24, 'امتیاز دوره', 0, 3, 2),"
            " (1, 14, 'تاریخ مبنا', 0, 3, 9);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "ON_OFF,"
            " FormViewNO, AggregationScore, FormulList) VALUES (1, 20, 1, 1, '1370/01/01', 1, 9, 0, NULL),"
            " (1, 21, 1, 1, '1370/01/01', 1, 8, 0, NULL), (1, 22, 1, 1, '1370/01/01', 1, 7, 0, NULL),"
            " (1, 23, 1, 1, '1370/01/01', 1, 6, 1, E'@P24\\r\\n');"
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100600, 'بیمه', 1, 1),"
            " (100601, 'استخدام', 1, 1);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat, RefParent)"
            " VALUES (9101, 1, 100600, 14, 0, 0, 0), (9102, 1, 100600, 20, 1, 1, 0), (9103, 1, 100601, 21, "
            "0, 1, 0),"
            " (9104, 1, 100600, 22, 2, 1, 0), (9105, 1, 100600, 24, 3, 0, 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate, FeeInsuranceForm, FeeEmployeeForm)"
            " VALUES (1, 14, 100600, 100601) ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 14,"
            " FeeInsuranceForm = 100600, FeeEmployeeForm = 100601;"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) "
            "VALUES"
            " (1, 100600, 14, '000001', 1, '1403/01/01'), (1, 100600, 20, '000001', 1, '9'),"
            " (1, 100600, 22, '000001', 1, '5'), (1, 100600, 24, '000001', 1, '3'),"
            " (1, 100600, 14, '000001', 2, '1403/05/01'), (1, 100600, 24, '000001', 2, '4'),"
            " (1, 100600, 22, '000001', 2, '5')")));
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeEmployeeForm = ? WHERE Company = 1"),
                     {employeeForm}));
        QCOMPARE(
            as(Officer,
               QStringLiteral("SELECT string_agg(t.LatinBehoof || '=' || coalesce(t.FiatValue, '') || '/' ||"
                              " coalesce(t.ShownValue, ''), ' ' ORDER BY t.n)"
                              " FROM dbo.Fun_Fee_DecreeInformation(1, '000001', ?, 1, 1) WITH ORDINALITY"
                              " AS t(BehoofCode, LatinBehoof, FarsiBehoof, FiatValue, ShownValue, n)"),
               {date}),
            shown);
    }

    // The changes waiting for a decree: the latest record's values of the items that lead to a decree,
    // those that differ from the person's latest draft (all of them when asked).
    void modifications_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("listed");
        QTest::newRow("as the draft") << "1403/03/01" << false << "none";
        QTest::newRow("as the draft, all") << "1403/03/01" << true << "7:1403/01/01:لیسانس";
        QTest::newRow("changed since") << "1403/06/01" << false << "7:1403/05/01:فوق لیسانس";
        QTest::newRow("before any record") << "1402/01/01" << true << "none";
    }

    void modifications()
    {
        QFETCH(QString, date);
        QFETCH(bool, all);
        QFETCH(QString, listed);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 14, 'تاریخ مبنا', 0, 3, 9);"
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100500, 'تحصیلات', 1, "
            "1);"
            "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat) VALUES"
            " (9001, 1, 100500, 14, 0, 0), (9002, 1, 100500, 7, 1, 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate) VALUES (1, 14)"
            " ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 14;"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) "
            "VALUES"
            " (1, 100500, 14, '000001', 1, '1403/01/01'), (1, 100500, 7, '000001', 1, 'لیسانس'),"
            " (1, 100500, 14, '000001', 2, '1403/05/01'), (1, 100500, 7, '000001', 2, 'فوق لیسانس');"
            "INSERT INTO Tbl_Fee_TempFiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode) VALUES (1, 1, '000001', '1403/01/01', '1403/01/01', '1403/12/29', 1);"
            "INSERT INTO Tbl_Fee_TempFiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue) "
            "VALUES"
            " (1, 1, '000001', 7, ' لیسانس ')")));
        QCOMPARE(
            as(Officer,
               QStringLiteral("SELECT coalesce(string_agg(BehoofCode || ':' || BaseDate || ':' || Val, ' '),"
                              " 'none') FROM dbo.Fun_Fee_FiatModification(1, '000001', ?, ?)"),
               {date, all}),
            listed);
    }

    // The regions exemption percentage is kept with the decree, refused outside 0 to 100, carried by the
    // approval and the group issue, and kept while the decree is frozen.
    void regionsExemption()
    {
        Decree d;
        d.draft = true;
        d.master.insert(QStringLiteral("poorplacepercent"), QStringLiteral("150"));
        QVERIFY(as(Officer, Save, d.values()).contains(QStringLiteral("درصد معافيت باید بین ۰ و ۱۰۰ باشد.")));
        d.master.insert(QStringLiteral("poorplacepercent"), QStringLiteral("12.5"));
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        QCOMPARE(refusal(Officer, QStringLiteral("SELECT dbo.SP_Fee_ApproveFiat(1, '000001', 1)")),
                 QString());
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_FiatGroupIssue(1, false, '1403/06/01',"
                                   " '1403/06/01', '1403/12/29', '{000001}')")),
                 QStringLiteral("1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(FiatCode || ':' || PoorPlacePercent::numeric(5,1), ' '"
                                  " ORDER BY FiatCode) FROM Tbl_Fee_FiatMaster")),
            QStringLiteral("1:12.5 2:12.5"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode,"
                                " FiatCode) VALUES (1, '000001', 1403, 7, 0, 2)")));
        Decree frozen;
        frozen.fiat = 2;
        frozen.master = decreeMaster(QStringLiteral("1403/06/01"));
        frozen.master.insert(QStringLiteral("exportdate"), QStringLiteral("1403/06/01"));
        frozen.master.insert(QStringLiteral("poorplacepercent"), QStringLiteral("20"));
        QVERIFY(as(Officer, Save, frozen.values()).contains(QStringLiteral("محاسبه حقوق")));
    }

    // Rights, companies and direct writes: each way round the functions is refused.
    void roundTheFunctions()
    {
        Decree d;
        QCOMPARE(as(Clerk, Save, d.values()), QStringLiteral("1"));
        d.fiat = 1;
        QVERIFY(as(Clerk, Save, d.values()).contains(QStringLiteral("permission denied")));
        QVERIFY(as(Clerk, QStringLiteral("SELECT * FROM dbo.SP_Fee_DeleteFiats(1, false, ?::jsonb)"),
                   {QStringLiteral("[{\"personelcode\":\"000001\",\"fiatcode\":1}]")})
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(as(Clerk, QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET EmployeeCode = 2"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(as(Clerk, QStringLiteral("INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode,"
                                         " ItemName, Amount) VALUES (1, '000001', 1, 'P5', 9)"))
                    .contains(QStringLiteral("permission denied")));
        // Another company's user: its own company's right does not reach company 1, nor its rows.
        Decree other;
        QVERIFY(as(Stranger, Save, other.values(), 2).contains(QStringLiteral("permission denied")));
        QCOMPARE(as(Stranger, QStringLiteral("SELECT count(*) FROM Tbl_Fee_FiatMaster"), {}, 2),
                 QStringLiteral("0"));
        QVERIFY(as(Stranger, QStringLiteral("SELECT dbo.SP_Fee_ApproveFiat(1, '000001', 1)"), {}, 2)
                    .contains(QStringLiteral("permission denied")));
        other.company = 2;
        other.master.insert(QStringLiteral("unitcode"), QJsonValue::Null);
        other.master.insert(QStringLiteral("postcode"), QJsonValue::Null);
        other.items = {QJsonObject{{"itemname", "P5"}, {"amount", 1}}};
        other.exemptions = {};
        QCOMPARE(as(Stranger, Save, other.values(), 2), QStringLiteral("1"));
    }

    // Numbers per person count decrees and pending drafts; an approved draft keeps its number and is
    // frozen; a decree issued from a draft is not edited as a decree.
    void numbersAndApproval()
    {
        Decree d;
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        d.draft = true;
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("2"));
        d.draft = false;
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("3"));
        QVERIFY(as(Clerk, QStringLiteral("SELECT dbo.SP_Fee_ApproveFiat(1, '000001', 2)"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(refusal(Officer, QStringLiteral("SELECT dbo.SP_Fee_ApproveFiat(1, '000001', 2)")),
                 QString());
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_ApproveFiat(1, '000001', 2)"))
                    .contains(QStringLiteral("پیرو این پیش نویس حکم صادر شده است")));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(FiatCode::text, ',' ORDER BY FiatCode) || ':' ||"
                                  " (SELECT count(*) FROM Tbl_Fee_FiatItems WHERE FiatCode = 2) || ':' ||"
                                  " (SELECT count(*) FROM Tbl_Fee_FiatDetail_Exemtion WHERE FiatCode = 2 AND "
                                  "Draft = 0) || ':' ||"
                                  " (SELECT IssuantID FROM Tbl_Fee_IssuantFiat) FROM Tbl_Fee_FiatMaster")),
            QStringLiteral("1,2,3:2:2:3"));
        // The issued draft keeps its dates; the decree issued from it is not edited as a decree.
        d.draft = true;
        d.fiat = 2;
        d.master.insert(QStringLiteral("executedate"), QStringLiteral("1403/03/01"));
        QVERIFY(as(Officer, Save, d.values()).contains(QStringLiteral("پیرو این پیش نویس حکم صادر شده است")));
        d.draft = false;
        QVERIFY(as(Officer, Save, d.values()).contains(QStringLiteral("از تایید پیش نویس صادر شده است")));
        QCOMPARE(as(Officer, QStringLiteral("SELECT Reason FROM dbo.SP_Fee_DeleteFiats(1, true, ?::jsonb)"),
                    {QStringLiteral("[{\"personelcode\":\"000001\",\"fiatcode\":2}]")}),
                 QStringLiteral("پیرو این پیش نویس حکم صادر شده است"));
        // Deleting the issued decree removes its approval row; the draft may then go too.
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_DeleteFiats(1, false, ?::jsonb)"),
                    {QStringLiteral("[{\"personelcode\":\"000001\",\"fiatcode\":2}]")}),
                 QStringLiteral("0"));
        QCOMPARE(as(Officer, QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_DeleteFiats(1, true, ?::jsonb)"),
                    {QStringLiteral("[{\"personelcode\":\"000001\",\"fiatcode\":2}]")}),
                 QStringLiteral("0"));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_IssuantFiat) + (SELECT count(*) FROM "
                                  "Tbl_Fee_TempFiatMaster)"
                                  " + (SELECT count(*) FROM Tbl_Fee_TempFiatItems) + (SELECT count(*) FROM"
                                  " Tbl_Fee_FiatDetail_Exemtion WHERE FiatCode = 2)")),
            QStringLiteral("0"));
    }

    // A decree a payslip uses keeps its dates and is not deleted, alone or in a group, where every
    // other person's decree goes; a chart node a decree names is not deleted.
    void frozenAndGroupDelete()
    {
        Decree d;
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        d.person = QStringLiteral("000002");
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode,"
                                " FiatCode) VALUES (1, '000001', 1403, 2, 0, 1)")));
        QVERIFY(as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_Organization WHERE Parent = 30"))
                    .contains(QStringLiteral("در احکام کارگزینی به کار رفته است.")));
        d.person = QStringLiteral("000001");
        d.fiat = 1;
        d.master.insert(QStringLiteral("expdate"), QStringLiteral("1403/11/30"));
        QVERIFY(as(Officer, Save, d.values())
                    .contains(QStringLiteral("با حکم انتخابی محاسبه حقوق انجام شده است.")));
        d.master.insert(QStringLiteral("expdate"), QStringLiteral("1403/12/29"));
        // Nor do its housing-loan exemption months move, a month's amount or a month more.
        for (const QJsonArray &months : {QJsonArray{QJsonObject{{"year_month", "1403/02"}, {"price", 40}},
                                                    QJsonObject{{"year_month", "1403/03"}, {"price", 90}}},
                                         QJsonArray{QJsonObject{{"year_month", "1403/02"}, {"price", 40}},
                                                    QJsonObject{{"year_month", "1403/03"}, {"price", 60}},
                                                    QJsonObject{{"year_month", "1403/04"}, {"price", 10}}}}) {
            Decree moved = d;
            moved.exemptions = months;
            QVERIFY(as(Officer, Save, moved.values())
                        .contains(QStringLiteral("با حکم انتخابی محاسبه حقوق انجام شده است.")));
        }
        d.master.insert(QStringLiteral("fiatname"), QStringLiteral("عنوان تازه"));
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT string_agg(PersonelCode || ':' || Reason, ' ') FROM"
                                   " dbo.SP_Fee_DeleteFiats(1, false, ?::jsonb)"),
                    {QStringLiteral("[{\"personelcode\":\"000001\",\"fiatcode\":1},"
                                    "{\"personelcode\":\"000002\",\"fiatcode\":1},"
                                    "{\"personelcode\":\"000009\",\"fiatcode\":1}]")}),
                 QStringLiteral(
                     "000001:با حکم انتخابی محاسبه حقوق انجام شده است. 000009:حکم مورد نظر وجود ندارد."));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(PersonelCode || ':' || FiatName, ' ') ||"
                                  " (SELECT count(*) FROM Tbl_Fee_FiatItems WHERE PersonelCode = '000002')"
                                  " FROM Tbl_Fee_FiatMaster")),
            QStringLiteral("000001:عنوان تازه0"));
    }

    // The group issue and the group formula's amounts, set-based, each refused person told.
    void groupIssueAndItem()
    {
        Decree d;
        QCOMPARE(as(Officer, Save, d.values()), QStringLiteral("1"));
        QCOMPARE(as(Officer,
                    QStringLiteral(
                        "SELECT string_agg(PersonelCode || ':' || coalesce(FiatCode::text, '-') || ':' ||"
                        " coalesce(Reason, ''), ' ') FROM dbo.SP_Fee_FiatGroupIssue(1, true, '1404/01/05',"
                        " '1404/01/01', '1404/12/29', ARRAY['000001', '000002', '000003'])")),
                 QStringLiteral(
                     "000001:2: 000002:-:برای پرسنل حکمی صادر نشده است. 000003:-:پرسنل ترک کار کرده است."));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT ExecuteDate || ':' || SumFiats::numeric(19,0) || ':' ||"
                     " (SELECT count(*) FROM Tbl_Fee_TempFiatItems) FROM Tbl_Fee_TempFiatMaster")),
                 QStringLiteral("1404/01/01:1250:2"));
        QVERIFY(
            as(Officer, QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_FiatSetItem(1, true, 'P9', '[]')"))
                .contains(QStringLiteral("عامل P9 از عوامل حکم نیست.")));
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_FiatSetItem(1, true, 'P6', ?::jsonb)"),
                    {QStringLiteral("[{\"personelcode\":\"000001\",\"fiatcode\":2,\"amount\":100}]")}),
                 QStringLiteral("0"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT SumFiats::numeric(19,0) FROM Tbl_Fee_TempFiatMaster")),
                 QStringLiteral("1100"));
    }

    // The window's save through its data unit, inside a caller's open transaction: a decree refused after
    // its master row was written takes back only its own part, and the caller's earlier decree stands.
    void saveInsideCallersTransaction()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Decree kept;
        kept.person = QStringLiteral("000002");
        Decree refused;
        refused.exemptions = {QJsonObject{{"year_month", "1403/02"}, {"price", -5}}};
        {
            TransactionScope caller;
            QCOMPARE(fFeeSaveFiat(false, kept.person, 0, json(kept.master), json(kept.details),
                                  json(kept.items), json(kept.exemptions)),
                     1);
            QVERIFY_THROWS_EXCEPTION(SqlError, fFeeSaveFiat(false, refused.person, 0, json(refused.master),
                                                            json(refused.details), json(refused.items),
                                                            json(refused.exemptions)));
            caller.commit();
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || ':' || FiatCode, ',') FROM Tbl_Fee_FiatMaster")),
                 QStringLiteral("000002:1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_FiatItems WHERE PersonelCode = '000001'")),
            QStringLiteral("0"));
    }

    // Two officers saving a new decree of one person at once get two numbers: the second waits for the
    // first's person row.
    void twoSessions()
    {
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(installation, QStringLiteral("BEGIN")).ok());
        QVERIFY(fExecParams(installation, Save, Decree{}.values()).ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Officer, Password,
            QStringLiteral("SELECT dbo.SP_Fee_SaveFiat(1, false, '000001', NULL, '%1', '[]', '[]', '[]')")
                .arg(json(decreeMaster()).replace(u'\'', QStringLiteral("''"))),
            [&] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(FiatCode::text, ',' ORDER BY FiatCode) FROM"
                                       " Tbl_Fee_FiatMaster")),
                 QStringLiteral("1,2"));
    }
};

QTEST_MAIN(tst_DecreeServer)
#include "tst_decreeserver.moc"
