#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTest>
#include <sodium.h>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3; // the personnel window's rights, the web password's included
constexpr int Entrant = 4; // adds persons only, no web password
constexpr int NoRights = 5;
constexpr int Stranger = 7; // the officer's rights in the second company
constexpr int Remover = 8;  // deletes persons, edits none
const QList<int> OfficerRights{663, 664, 665, 666, 689};

const QString Save =
    QStringLiteral("SELECT dbo.SP_Fee_SavePersonel(?, ?, ?::jsonb, ?, ?, ?, ?::jsonb, ?::jsonb, "
                   "?::jsonb, ?::jsonb, ?::jsonb)");

QString json(const QJsonValue &v)
{
    return v.isArray() ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))
                       : QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

QJsonObject person(const QString &code, int formal, const QString &national = QStringLiteral("0012345679"))
{
    return {
        {"personelcode", code},      {"rnformal", formal}, {"nationalcode", national}, {"certificate", "12"},
        {"birthdate", "1360/01/01"}, {"indexsex", 1},      {"indexsingle", 1},         {"iranian", 1},
        {"indexdutystate", 0},       {"birthplacecode", 1}};
}

QJsonObject account(int type, int bank, const QString &number, int active)
{
    return {{"rnaccount", type}, {"codebank", bank}, {"accountnumber", number}, {"active", active}};
}

struct Entry
{
    QString oldCode;
    QJsonObject person;
    QJsonArray accounts = {};
    QJsonArray family = {};
    QVariant web = QVariant(QMetaType(QMetaType::QString));
    int company = 1;

    QVariantList values() const
    {
        const QVariant noBytes(QMetaType(QMetaType::QByteArray));
        // A change carries the version of the person as its window read it: the one stored now.
        QJsonObject sent = person;
        if (!oldCode.isEmpty() && !sent.contains(QLatin1String("recordversion")))
            sent.insert(QStringLiteral("recordversion"),
                        fValue(QStringLiteral("SELECT Main.Fun_RecordVersion('fee.personnel', ?, ARRAY[?])"),
                               {company, oldCode})
                            .toLongLong());
        return {
            company,
            oldCode,
            json(sent),
            noBytes,
            noBytes,
            web,
            "[{\"indexaddresstype\":0,\"citycode\":1,\"address\":\"خیابان\",\"cellphone\":\"09120000000\"}]",
            json(family),
            "[{\"institute\":\"شرکت\",\"indexemployeetype\":1,\"activitystart\":\"    /  /  \"}]",
            "[{\"indexgaduate\":5,\"grafttopic\":\"حسابداری\",\"grafthome\":\"تهران\",\"alumnusdate\":"
            "\"1380/04/01\"}]",
            json(accounts)};
    }
};
} // namespace

// What the server holds for the personnel file, whoever writes: saves and deletes through their functions
// with their rights, every rule of the person and its accounts, the web password as a hash only, and a save
// that is cut off leaves nothing.
class tst_PersonnelServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values);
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
        pAddUser(Entrant, QStringLiteral("ثبت کننده"), Password, {663, 664});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
        pAddUser(Remover, QStringLiteral("حذف کننده"), Password, {663, 666});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Persons 1 to 4 of each company (4 inactive), banks 1 and 2, account types 1 and 2; company 2 has
    // person 900 with account 1-111 of bank 1. National codes are checked.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_DefinePersonel; DELETE FROM Tbl_Fee_DefineAccount;"
            "DELETE FROM Tbl_Acc_DefineArm; DELETE FROM Tbl_Acc_DefineBank; DELETE FROM "
            "Tbl_Acc_DefinePersona WHERE RecNo BETWEEN 1 AND 4;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccCheckNationalCode, FeeLenPersonel) VALUES (1, "
            "1, 6), "
            "(2, 1, 6) ON CONFLICT (Company) DO UPDATE SET AccCheckNationalCode = 1, FeeLenPersonel = 6;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " SELECT c, r, '0' || r, 'نام' || r, 'خانواده' || r, CASE WHEN r = 4 THEN 0 ELSE 1 END"
            " FROM generate_series(1, 2) c, generate_series(1, 4) r;"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) SELECT c, b, 'بانک' || b"
            " FROM generate_series(1, 2) c, generate_series(1, 2) b;"
            "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) SELECT c, b, b, b || "
            "'1',"
            " 'شعبه' || b FROM generate_series(1, 2) c, generate_series(1, 2) b;"
            "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount) SELECT c, t, 'نوع' || t"
            " FROM generate_series(1, 2) c, generate_series(1, 2) t;"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode, IndexSex,"
            " IndexSingle, IndexDutyState) VALUES (2, '000900', 1, '0034567895', 1, 1, 0);"
            "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank,"
            " AccountNumber, Active) VALUES (2, '000900', 1, 1, 1, '111', 1)")));
    }

    // Each way round the functions or their rights is refused; "" means it went through.
    void rights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("passes");
        QTest::newRow("officer saves") << Officer << QString() << true;
        QTest::newRow("entrant saves a new person") << Entrant << QString() << true;
        QTest::newRow("no right to add") << NoRights << QString() << false;
        QTest::newRow("another company's user") << Stranger << QString() << false;
        QTest::newRow("direct account")
            << Officer
            << "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo,"
               " RNAccount, CodeBank, AccountNumber, Active) VALUES (2, '000900', 2,"
               " 2, 2, '5', 0)"
            << false;
        QTest::newRow("direct update")
            << Officer << "UPDATE Tbl_Fee_DefinePersonel SET NationalCode = '1'" << false;
        QTest::newRow("direct delete") << Officer << "DELETE FROM Tbl_Fee_DefinePersonel" << false;
        QTest::newRow("direct family") << Officer << "DELETE FROM Tbl_Fee_PersonelFamily" << false;
        QTest::newRow("hash table") << Officer << "SELECT * FROM Tbl_Fee_PersonelWebPassword" << false;
        QTest::newRow("web password without 689")
            << Entrant << "SELECT dbo.Fun_Fee_WebPassword(1, '000001')" << false;
        QTest::newRow("setting a web password without 689")
            << Entrant
            << "SELECT dbo.SP_Fee_SavePersonel(1, NULL, '{\"rnformal\": 2, \"indexdutystate\": 0}', NULL, "
               "NULL,"
               " '$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA', '[]', '[]', '[]', '[]', '[]')"
            << false;
        QTest::newRow("delete without 666")
            << Entrant << "SELECT dbo.SP_Fee_DeletePersonel(1, '000001')" << false;
        QTest::newRow("stranger deletes")
            << Stranger << "SELECT dbo.SP_Fee_DeletePersonel(1, '000001')" << false;
    }

    void rights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(bool, passes);
        Entry e{QString(), person(QStringLiteral("1"), 1), {account(1, 2, QStringLiteral("9"), 1)}};
        if (sql.isEmpty()) {
            const QString message = as(user, Save, e.values(), user == Stranger ? 2 : 1);
            QCOMPARE(message.isEmpty(), passes);
            return;
        }
        QCOMPARE(fValue(Save, e.values()), QStringLiteral("000001"));
        const QString message = as(user, sql, {}, user == Stranger ? 2 : 1);
        QVERIFY2(message.isEmpty() == passes, qPrintable(message));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefinePersonel WHERE Company = 1")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_PersonelAccount")), QStringLiteral("2"));
    }

    // Every rule, through the save as the officer; the stored rows stay as they were.
    void rules_data()
    {
        QTest::addColumn<QString>("oldCode");
        QTest::addColumn<QJsonObject>("who");
        QTest::addColumn<QJsonArray>("accounts");
        QTest::addColumn<QJsonArray>("family");
        QTest::addColumn<QString>("message");
        const QJsonArray one{account(1, 2, QStringLiteral("9"), 1)};
        QTest::newRow("checksum") << QString() << person("2", 2, "0012345678") << one << QJsonArray()
                                  << "کد ملی وارد شده صحیح نمی باشد";
        QTest::newRow("national code used")
            << QString() << person("2", 2, "0023456787") << one << QJsonArray() << "کد ملی تکراري مي باشد";
        QTest::newRow("nine digits") << QString() << person("2", 2, "001234567") << one << QJsonArray()
                                     << "شماره کد ملی نامعتبر مي باشد.";
        QTest::newRow("code used") << QString() << person("5", 2, "") << one << QJsonArray()
                                   << "کد پرسنلی تکراري مي باشد";
        QTest::newRow("inactive account chosen") << QString() << person("2", 4, "") << one << QJsonArray()
                                                 << "تفصیلی کارمند مورد نظر غیر فعال است";
        QTest::newRow("detail account of no person") << QString() << person("2", 99, "") << one
                                                     << QJsonArray() << "نام و نام خانوادگی نامعتبر میباشد .";
        QTest::newRow("number of another company")
            << QString() << person("2", 2, "") << QJsonArray{account(1, 1, QStringLiteral("111"), 1)}
            << QJsonArray() << "شماره حساب تکراری می باشد";
        QTest::newRow("number of another person, on edit")
            << "000006" << person("6", 3, "") << QJsonArray{account(1, 1, QStringLiteral("77"), 1)}
            << QJsonArray() << "شماره حساب تکراری می باشد";
        QTest::newRow("three accounts")
            << QString() << person("2", 2, "")
            << QJsonArray{account(1, 2, "1", 1), account(2, 2, "2", 0), account(2, 1, "3", 0)} << QJsonArray()
            << "امکان ایجاد حساب بانکی جدید وجود ندارد.";
        QTest::newRow("two defaults")
            << QString() << person("2", 2, "") << QJsonArray{account(1, 2, "1", 1), account(2, 2, "2", 1)}
            << QJsonArray() << "یکی از حساب های پرسنل باید پیش فرض باشد.";
        QTest::newRow("no default") << QString() << person("2", 2, "")
                                    << QJsonArray{account(1, 2, "1", 0), account(2, 2, "2", 0)}
                                    << QJsonArray() << "یکی از حساب های پرسنل باید پیش فرض باشد.";
        QTest::newRow("one type twice")
            << QString() << person("2", 2, "") << QJsonArray{account(1, 2, "1", 1), account(1, 2, "2", 0)}
            << QJsonArray() << "نوع حساب تکراری می باشد.";
        const QJsonObject father{{"indexfamilytype", 0}, {"firstname", "علی"}, {"lastname", "رضایی"}};
        QTest::newRow("two fathers") << QString() << person("2", 2, "") << one << QJsonArray{father, father}
                                     << "برای پرسنل مورد نظر پدر معرفی شده است.";
        QJsonObject woman = person("2", 2, "");
        woman["indexdutystate"] = -1;
        QTest::newRow("man without duty state")
            << QString() << woman << one << QJsonArray() << "لطفا وضعیت نظام وظیفه  را وارد کنيد.";
    }

    void rules()
    {
        QFETCH(QString, oldCode);
        QFETCH(QJsonObject, who);
        QFETCH(QJsonArray, accounts);
        QFETCH(QJsonArray, family);
        QFETCH(QString, message);
        // Person 5 holds national code 0023456787 and account 1-77 of bank 1; person 6 account 2-66.
        QCOMPARE(
            fValue(Save,
                   Entry{QString(), person("5", 1, "0023456787"), {account(1, 1, QStringLiteral("77"), 1)}}
                       .values()),
            QStringLiteral("000005"));
        QCOMPARE(
            fValue(Save,
                   Entry{QString(), person("6", 3, ""), {account(1, 2, QStringLiteral("66"), 1)}}.values()),
            QStringLiteral("000006"));
        const QString before = fValue(QStringLiteral("SELECT string_agg(PersonelCode || NationalCode, ',') "
                                                     "FROM Tbl_Fee_DefinePersonel WHERE Company = 1"));
        QCOMPARE(as(Officer, Save, Entry{oldCode, who, accounts, family}.values()), message);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PersonelCode || NationalCode, ',') FROM "
                                       "Tbl_Fee_DefinePersonel WHERE Company = 1")),
                 before);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PersonelCode || AccountNumber, ',' ORDER BY "
                                       "PersonelCode) FROM Tbl_Fee_PersonelAccount")),
                 QStringLiteral("00000577,00000666,000900111"));
    }

    // The rules hold for a writer that goes round the save: the installation's own role writing directly.
    void directWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("checksum") << "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal,"
                                     " NationalCode) VALUES (1, '000009', 3, '0012345678')"
                                  << "کد ملی وارد شده صحیح نمی باشد";
        QTest::newRow("another company's number")
            << "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '000009', 3);"
               "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank,"
               " AccountNumber, Active) VALUES (1, '000009', 1, 1, 1, ' 111', 1)"
            << "شماره حساب تکراری می باشد";
        QTest::newRow("edit onto another's number")
            << "UPDATE Tbl_Fee_PersonelAccount SET CodeBank = 1, AccountNumber = '111' WHERE Company = 1"
            << "شماره حساب تکراری می باشد";
        QTest::newRow("third account at commit")
            << "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank,"
               " AccountNumber, Active) VALUES (2, '000900', 2, 2, 2, '5', 0), (2, '000900', 3, 3, 2, '6', 0)"
            << "امکان ایجاد حساب بانکی جدید وجود ندارد.";
        QTest::newRow("another bank's branch")
            << "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank,"
               " CodeArm, AccountNumber, Active) VALUES (2, '000900', 2, 2, 1, '21', '5', 0)"
            << "شعبه بانک معتبر نیست";
    }

    void directWrites()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QCOMPARE(
            fValue(Save, Entry{QString(), person("1", 1), {account(1, 2, QStringLiteral("9"), 1)}}.values()),
            QStringLiteral("000001"));
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Tbl_Fee_DefineAccount VALUES (2, 3, 'سه')")),
                 QString());
        const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(message), qPrintable(result.error()));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_PersonelAccount")), QStringLiteral("2"));
    }

    // Statements of many persons are checked at their end, against each other as well: two persons of
    // one statement with one national code are refused, two that swap their codes are not; a person
    // renumbered keeps an account that has since become inactive, as in a save of one.
    void oneStatement_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString two = QStringLiteral(
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode) VALUES "
            "(1, '000011', 1, '0012345679'), (1, '000012', 2, '0034567895')");
        QTest::newRow("one code twice") << QString()
                                        << "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, "
                                           "RNFormal, NationalCode) VALUES (1, '000011', 1, '0012345679'), "
                                           "(1, '000012', 2, '0012345679')"
                                        << "کد ملی تکراري مي باشد";
        QTest::newRow("one bad checksum of many")
            << QString()
            << "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode) VALUES "
               "(1, '000011', 1, '0012345679'), (1, '000012', 2, '0012345678')"
            << "کد ملی وارد شده صحیح نمی باشد";
        QTest::newRow("nine digits of many")
            << QString()
            << "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode) VALUES "
               "(1, '000011', 1, '0012345679'), (1, '000012', 2, '003456789')"
            << "شماره کد ملی نامعتبر مي باشد.";
        QTest::newRow("nine digits and a space")
            << QString()
            << "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode) VALUES "
               "(1, '000011', 1, '0012345679'), (1, '000012', 2, ' 003456789')"
            << "شماره کد ملی نامعتبر مي باشد.";
        QTest::newRow("inactive account of many")
            << QString()
            << "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '000011', 1), "
               "(1, '000014', 4)"
            << "تفصیلی کارمند مورد نظر غیر فعال است";
        QTest::newRow("codes swapped") << two
                                       << "UPDATE Tbl_Fee_DefinePersonel SET NationalCode = CASE PersonelCode "
                                          "WHEN '000011' THEN '0034567895' ELSE '0012345679' END WHERE "
                                          "Company = 1"
                                       << "";
        QTest::newRow("code taken from one that gives it up")
            << two
            << "UPDATE Tbl_Fee_DefinePersonel SET NationalCode = CASE PersonelCode WHEN '000011' THEN "
               "'0034567895' ELSE NULL END WHERE Company = 1"
            << "";
        QTest::newRow("code taken from one that keeps it")
            << two
            << "UPDATE Tbl_Fee_DefinePersonel SET NationalCode = '0034567895' WHERE Company = 1 AND "
               "PersonelCode = '000011'"
            << "کد ملی تکراري مي باشد";
        QTest::newRow("renumbered on an inactive account")
            << "UPDATE Tbl_Acc_DefinePersona SET Active = 1 WHERE Company = 1 AND RecNo = 4;"
               "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode) VALUES "
               "(1, '000014', 4, '0012345679');"
               "UPDATE Tbl_Acc_DefinePersona SET Active = 0 WHERE Company = 1 AND RecNo = 4"
            << "UPDATE Tbl_Fee_DefinePersonel SET PersonelCode = '000024' WHERE Company = 1"
            << "";
    }

    void oneStatement()
    {
        QFETCH(QString, setup);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        if (!setup.isEmpty()) QVERIFY(fRun(setup));
        const QString before = fValue(QStringLiteral(
            "SELECT string_agg(PersonelCode || ':' || coalesce(NationalCode, '-'), ' ' ORDER BY PersonelCode) "
            "FROM Tbl_Fee_DefinePersonel WHERE Company = 1"));
        const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
        if (message.isEmpty()) {
            QVERIFY2(result.ok(), qPrintable(result.error()));
            return;
        }
        QVERIFY2(result.error().contains(message), qPrintable(result.error()));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PersonelCode || ':' || coalesce(NationalCode, '-'), "
                                       "' ' ORDER BY PersonelCode) FROM Tbl_Fee_DefinePersonel WHERE Company = 1")),
                 before);
    }

    // New persons' codes are trimmed, an empty one stored as none (a foreigner's too), whoever writes them
    // and however many.
    void newCodesTrimmed()
    {
        const auto cleanup = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefinePersonel WHERE Company = 1 AND PersonelCode IN "
                                "('000021', '000022')"));
        });
        const PgResult result = fExecText(
            QSqlDatabase::database(TestDatabase::Installation, false),
            QStringLiteral("INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode, "
                           "Iranian) VALUES (1, '000021', 1, ' 0012345679 ', 1), (1, '000022', 2, '  ', 0)"));
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PersonelCode || ':' || coalesce(NationalCode, '-'), "
                                       "' ' ORDER BY PersonelCode) FROM Tbl_Fee_DefinePersonel WHERE Company = 1 "
                                       "AND PersonelCode IN ('000021', '000022')")),
                 QStringLiteral("000021:0012345679 000022:-"));
    }

    // A person's files are written by holders of the right to edit persons only, and read with the
    // personnel window; an item's (kind 2) ask the items' rights; another company sees none of them.
    void attachments()
    {
        const QString add = QStringLiteral("INSERT INTO Clr.Tbl_AttachFileDocument (RecNo, Company, "
                                           "RefDocument, Suffix, FileName, FileStock,"
                                           " Tag) VALUES (?, 1, 1, 'pdf', 'a', '\\x25504446'::bytea, ?)");
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal)"
                                    " VALUES (1, '000001', 1)")));
        QCOMPARE(as(Officer, add, {1, 3}), QString());
        QVERIFY(!as(Entrant, add, {2, 3}).isEmpty());
        QVERIFY(!as(Entrant, add, {3, 2}).isEmpty());
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix,"
                                " FileName, FileStock, Tag) VALUES (3, 1, 1, 'pdf', 'a', '\\x00', 2)")));
        // Neither file moves to the other owner's kind, nor goes, at Entrant's hands.
        for (const char *sql : {"DELETE FROM Clr.Tbl_AttachFileDocument WHERE RecNo = 1",
                                "UPDATE Clr.Tbl_AttachFileDocument SET Tag = 2 WHERE RecNo = 1",
                                "UPDATE Clr.Tbl_AttachFileDocument SET Tag = 3 WHERE RecNo = 3"})
            as(Entrant, QString::fromUtf8(sql));
        QCOMPARE(as(Stranger, QStringLiteral("DELETE FROM Clr.Tbl_AttachFileDocument"), {}, 2), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || Tag, ' ' ORDER BY RecNo) FROM"
                                       " Clr.Tbl_AttachFileDocument")),
                 QStringLiteral("1:3 3:2"));
        // The officer removes the person's file; the item's he does not see.
        QCOMPARE(as(Officer, QStringLiteral("DELETE FROM Clr.Tbl_AttachFileDocument")), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo || ':' || Tag, ' ') FROM Clr.Tbl_AttachFileDocument")),
                 QStringLiteral("3:2"));
    }

    // A save keeps every sub-record, replaces them on edit, pads and issues codes, and keeps the web
    // password as an Argon2id hash that only the 689 function gives out.
    void saveAndEdit()
    {
        Entry e{QString(), person("12", 1), {account(1, 2, QStringLiteral("9"), 0)}};
        e.family = {QJsonObject{{"indexfamilytype", 0}, {"firstname", "علی"}, {"lastname", "رضایی"}}};
        char hash[crypto_pwhash_STRBYTES];
        QVERIFY(sodium_init() >= 0);
        QCOMPARE(crypto_pwhash_str(hash, "secret", 6, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_MEMLIMIT_INTERACTIVE),
                 0);
        e.web = QString::fromLatin1(hash);
        QString code;
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(fUserMessage(Save, e.values(), &code), QString());
        QCOMPARE(code, QStringLiteral("000012"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_PersonelAddress) || '' ||"
                                             " (SELECT count(*) FROM Tbl_Fee_PersonelFamily) ||"
                                             " (SELECT count(*) FROM Tbl_Fee_WorkHistory) ||"
                                             " (SELECT count(*) FROM Tbl_Fee_StudyLevel) ||"
                                             " (SELECT Active FROM Tbl_Fee_PersonelAccount)"),
                              {}, &code),
                 QString());
        QCOMPARE(code, QStringLiteral("11111")); // the one account became the default
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.Fun_Fee_WebPassword(1, '000012')"), {}, &code),
                 QString());
        QCOMPARE(crypto_pwhash_str_verify(code.toLatin1().constData(), "secret", 6), 0);
        // Not a hash: refused.
        e.oldCode = QStringLiteral("000012");
        e.web = QStringLiteral("secret");
        QVERIFY(!fUserMessage(Save, e.values()).isEmpty());
        // The edit drops the relative, keeps the hash (null: unchanged) and issues no new code.
        e.family = {};
        e.web = QVariant(QMetaType(QMetaType::QString));
        e.person["tide"] = 15;
        QCOMPARE(fUserMessage(Save, e.values(), &code), QString());
        QCOMPARE(code, QStringLiteral("000012"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_PersonelFamily) || ':' ||"
                                        " (SELECT TideTotal FROM Tbl_Fee_DefinePersonel WHERE Company = 1)"
                                        " || ':' || (dbo.Fun_Fee_WebPassword(1, '000012') IS NOT NULL)"),
                         {}, &code),
            QString());
        QCOMPARE(code, QStringLiteral("0:15:true"));
        // An empty code box takes the next one.
        e.oldCode.clear();
        e.person = person(QString(), 2, QString());
        e.accounts = {};
        QCOMPARE(fUserMessage(Save, e.values(), &code), QString());
        QCOMPARE(code, QStringLiteral("000013"));
    }

    // Once the service years are paid at the end of activity, the opening years stay, through the save or a
    // direct write; the rest of the person still changes.
    void paidServiceYears()
    {
        Entry e{QString(), person("14", 1)};
        e.person["yearsy"] = 2;
        e.person["totyears"] = 5000000;
        QString code;
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(fUserMessage(Save, e.values(), &code), QString());
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind)"
                                " VALUES (1, '000014', 1403, 6, 2)")));
        e.oldCode = QStringLiteral("000014");
        e.person["tide"] = 3;
        QCOMPARE(fUserMessage(Save, e.values(), &code), QString());
        const QString refused =
            QStringLiteral("سنوات ابتدای دوره پس از پرداخت سنوات اتمام فعالیت قابل تغییر نیست");
        e.person["yearsm"] = 1;
        QCOMPARE(fUserMessage(Save, e.values()), refused);
        e.person["yearsm"] = 0;
        e.person["totyears"] = 1;
        QCOMPARE(fUserMessage(Save, e.values()), refused);
        const QString direct =
            QStringLiteral("UPDATE Tbl_Fee_DefinePersonel SET YearsD = 4 WHERE PersonelCode = '000014'");
        QVERIFY(!fUserMessage(direct).isEmpty());
        pRestoreInstallation();
        // Any other writer, the installation's own functions included, meets the same rule.
        QCOMPARE(fUserMessage(direct), refused);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT YearsY || ':' || YearsM || ':' || Years || ':' || trim_scale(TotYears)"
                     " || ':' || Tide FROM Tbl_Fee_DefinePersonel WHERE PersonelCode = '000014'")),
                 QStringLiteral("2:0:730:5000000:3"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_BuyYears")));
    }

    // A delete takes every row of the person in one go, its files too but no other owner's under the same
    // key; a person with a decree stays whole. Removing the files needs no right beyond deleting persons.
    void deleteWhole()
    {
        Entry e{QString(), person("1", 1), {account(1, 2, QStringLiteral("9"), 1)}};
        e.family = {QJsonObject{{"indexfamilytype", 2}, {"firstname", "زهرا"}, {"lastname", "رضایی"}}};
        QCOMPARE(fValue(Save, e.values()), QStringLiteral("000001"));
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Clr.Tbl_AttachFileDocument;"
                                "INSERT INTO Clr.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix,"
                                " FileName, FileStock, Tag) VALUES (1, 1, 1, 'pdf', 'a', '\\x25'::bytea, 3),"
                                " (2, 1, 1, 'pdf', 'b', '\\x25'::bytea, 2)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Fee_FiatMaster (Company, PersonelCode, FiatCode, ExportDate,"
                                " ExecuteDate, EXPDate, EmployeeCode) VALUES (1, '000001', 1, '1403/01/01',"
                                " '1403/01/01', '1403/12/29', 1)")));
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeletePersonel(1, '000001')")),
                 QStringLiteral("برای پرسنل حکم صادر شده است."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatMaster")));
        QCOMPARE(as(Remover, QStringLiteral("SELECT dbo.SP_Fee_DeletePersonel(1, '000001')")), QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT (SELECT count(*) FROM Tbl_Fee_DefinePersonel WHERE Company = 1) +"
                " (SELECT count(*) FROM Tbl_Fee_PersonelAddress) + (SELECT count(*) FROM "
                "Tbl_Fee_PersonelFamily)"
                " + (SELECT count(*) FROM Tbl_Fee_WorkHistory) + (SELECT count(*) FROM Tbl_Fee_StudyLevel) +"
                " (SELECT count(*) FROM Tbl_Fee_PersonelAccount WHERE Company = 1)")),
            QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RecNo || ':' || Tag, ' ') FROM Clr.Tbl_AttachFileDocument")),
                 QStringLiteral("2:2"));
    }

    // The web password's hash is read by no view, and the standard view of persons shows a person to its
    // own company only.
    void noViewReadsThePassword()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM information_schema.view_table_usage"
                                       " WHERE table_name = 'tbl_fee_personelwebpassword'")),
                 QStringLiteral("0"));
        QString seen;
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(PersonelCode || ':' || PersonelName || ':' || Sex,"
                                        " ',') FROM View_Fee_PersonelName"),
                         {}, &seen),
            QString());
        QCOMPARE(seen, QStringLiteral("000900:نام1 خانواده1:مرد"));
    }

    // Two savers of one bank and account number in two companies take turns: the second, waiting for the
    // first, is refused once the first has committed.
    void sameNumberAtOnce()
    {
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation, QStringLiteral("BEGIN; INSERT INTO Tbl_Fee_PersonelAccount (Company,"
                                                   " PersonelCode, RowNo, RNAccount, CodeBank, AccountNumber,"
                                                   " Active) VALUES (2, '000900', 2, 2, 2, '555', 0)"))
                .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Officer, Password,
            QStringLiteral(
                "SELECT dbo.SP_Fee_SavePersonel(1, NULL, '{\"rnformal\": 2, \"indexdutystate\": 0}',"
                " NULL, NULL, NULL, '[]', '[]', '[]', '[]',"
                " '[{\"rnaccount\": 1, \"codebank\": 2, \"accountnumber\": \"555\"}]')"),
            [&] { return fExecText(installation, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(outcome.contains(QStringLiteral("شماره حساب تکراری می باشد")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefinePersonel WHERE Company = 1")),
                 QStringLiteral("0"));
    }

    // A save whose session is ended while it waits for a lock (its account's bank, held here) leaves none
    // of its rows: the person and the sub-records written before the wait go with it.
    void cutOffSave()
    {
        const QSqlDatabase installation = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(
            fExecText(installation, QStringLiteral("BEGIN; SELECT 1 FROM Tbl_Acc_DefineBank WHERE Company = 1"
                                                   " AND RecNo = 2 FOR UPDATE"))
                .ok());
        Entry e{QString(), person("1", 1), {account(1, 2, QStringLiteral("9"), 1)}};
        const QVariantList values = e.values();
        QString outcome;
        std::thread saver([&] {
            {
                if (!fConnectAs(1, Officer, Password, QStringLiteral("saver")).isEmpty()) return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("saver")));
                q.prepare(Save);
                for (const QVariant &v : values)
                    q.addBindValue(v);
                outcome = q.exec() ? QStringLiteral("done") : q.lastError().text();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("saver"));
        });
        const bool waiting = fAwaitLockWait();
        TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                           "wait_event_type = 'Lock' AND usename = '%1'")
                .arg(fRoleName(1, Officer)));
        saver.join();
        QVERIFY(fExecText(installation, QStringLiteral("ROLLBACK")).ok());
        QVERIFY(waiting);
        QVERIFY(outcome != QLatin1String("done"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Fee_DefinePersonel WHERE Company = 1) +"
                                  " (SELECT count(*) FROM Tbl_Fee_PersonelAddress) +"
                                  " (SELECT count(*) FROM Tbl_Fee_StudyLevel)")),
            QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_PersonnelServer)
#include "tst_personnelserver.moc"
