#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Admin = 3;   // company 1, the head: the group's administration rights
constexpr int Linker = 4;  // company 2, a member: the standard-coding rights
constexpr int Foreign = 5; // company 4, a tree of its own, with the same rights as Admin
constexpr int Grouper = 8; // company 1: the company tree's rights alone, none of accounting's

const QList<int> AdminRights = {4, 451, 453, 11006, 11008, 455, 456};

void pAs(int user, int company)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fSaveUser(int company, const QVariant &userId, const QString &name, QString *id = nullptr)
{
    return fUserMessage(
        QStringLiteral("SELECT dbo.SP_Arm_SaveDefaultUser(?, ?, ?, true, ?, ?)"),
        {company, userId, name, fPasswordVerifier(Connection::Main, Password), fPasswordHash(Password)}, id);
}
} // namespace

// The group's administration as users' own statements: the company tree, a company's default user with
// its own role, rights given per company, and the standard-coding links, each kept to the caller's tree
// and rights.
class tst_GroupCompaniesServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) VALUES"
            " (1, 'مادر', 0, 1), (2, 'عضو', 1, 0), (4, 'جدا', 0, 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " SELECT c, 1, 2, 4 FROM unnest(ARRAY[1, 2]) c"
            " ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein = 4;"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) SELECT c, 1, '1', "
            "'دارایی'"
            " FROM unnest(ARRAY[1, 2]) c;"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
            " SELECT c, 1, 1, '11', 'جاری' FROM unnest(ARRAY[1, 2]) c;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) VALUES"
            " (1, 10, 1, '1101', 'صندوق', ''), (1, 11, 1, '1102', 'اشخاص', '{2}'),"
            " (2, 20, 1, '1101', 'صندوق عضو', ''), (2, 21, 1, '1102', 'اشخاص عضو', '')")));
        pAddUser(Admin, QStringLiteral("مدیر گروه"), Password, AdminRights);
        // The group's administrator holds what a first administrator holds, less one right to try giving.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, ?, "
                           "RecNo FROM Main.Tbl_SystemActionForms WHERE RecNo <> 457 ON CONFLICT DO NOTHING"),
            {Admin}));
        pAddUser(Linker, QStringLiteral("کدینگ"), Password, {11011, 411, 412}, 2);
        pAddUser(Foreign, QStringLiteral("مدیر دیگر"), Password, AdminRights, 4);
        pAddUser(Grouper, QStringLiteral("حسابدار گروه"), Password, {22002, 11006});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A company is added under one of the tree with its base rows; a company of another tree is not
    // reached; a company still in use is not deleted.
    void companyTree()
    {
        pAs(Admin, 1);
        QString id;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(NULL, 2, ?::jsonb)"),
                              {QStringLiteral(
                                  "{\"namecompany\": \"نوه\", \"kindofcompany\": 1, \"username\": \"u\"}")},
                              &id),
                 QString());
        QCOMPARE(id, QStringLiteral("5"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT c.Parent || '/' || c.OfficeKolCode || '/' || s.ShowArmManagement FROM "
                     "Tbl_Main_DefineCompany c JOIN Main.Tbl_System s ON s.Company = c.CompanyID "
                     "WHERE c.CompanyID = 5")),
                 QStringLiteral("2/32/1"));
        // The new company has the home currency, as the first company has it; no user's role seeds one.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(CodeFormal || '|' || CodeValuta || '|' || NameValuta "
                     "|| '|' || DefaultValue, ' ') FROM Tbl_Acc_DefineValuta WHERE Company = 5")),
                 QStringLiteral("000001|1|ريال ايران|1"));
        // And the system salary items, with the codes the payslip and the insurance and tax files read, and
        // the delivered personnel form's three items.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(BehoofCode || ':' || AgentTypeIndex || BehoofTypeIndex || INTypeIndex, "
                "' ' ORDER BY BehoofCode) FROM Tbl_Fee_BehoofMaster WHERE Company = 5")),
            QStringLiteral("30:216 31:216 32:216 35:216 36:216 37:216 38:116 100:222 101:216 103:216 104:222 "
                           "113:216 114:216 116:116 118:216 119:116 120:216 121:222 139:216 140:216 141:216 253:207 "
                           "254:207 255:209"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Fee_SeedSystemItems(3)"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster WHERE Company = 3")),
                 QStringLiteral("0"));
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineValuta"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Acc.SP_SeedHomeCurrencyOf(3)"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineValuta")), before);
        QCOMPARE(fValue(QStringLiteral("SELECT array_to_string(dbo.Fun_Arm_GetCompanyChilds(1), ',')")),
                 QStringLiteral("1,2,5"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_Arm_GetMasterCompany(5)")), QStringLiteral("1"));
        // The tree names each company's head; another tree's companies are not named.
        QString head;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.Fun_Arm_MasterCompanyName(5)"), {}, &head),
                 QString());
        QCOMPARE(head, QStringLiteral("مادر"));
        pAs(Foreign, 4);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT coalesce(dbo.Fun_Arm_MasterCompanyName(2), '-')"), {}, &head),
            QString());
        QCOMPARE(head, QStringLiteral("-"));
        const QString refused = QStringLiteral("شرکت انتخاب شده در گروه شما نیست");
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(2, 0, ?::jsonb)"),
                              {QStringLiteral("{\"namecompany\": \"ربوده\"}")}),
                 refused);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(NULL, 2, ?::jsonb)"),
                              {QStringLiteral("{\"namecompany\": \"زیر دیگری\"}")}),
                 refused);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteCompany(5)")), refused);
        pAs(Admin, 1);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteCompany(2)")),
                 QStringLiteral("این شرکت دارای اطلاعات وابسته است و قابل حذف نیست"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteCompany(5)")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_System WHERE Company = 5")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineValuta WHERE Company = 5")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster WHERE Company = 5")),
                 QStringLiteral("0"));
        // A group's accountant holding only the company tree's rights makes a member with its voucher species
        // and deletes it again, though the species' own rights are accounting's.
        pAs(Grouper, 1);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(NULL, 1, ?::jsonb)"),
                              {QStringLiteral(
                                  "{\"namecompany\": \"فرعی\", \"kindofcompany\": 1, \"username\": \"f\"}")},
                              &id),
                 QString());
        const QString species = QStringLiteral("SELECT count(*) > 0 FROM Tbl_Acc_DefineDocumentSpecies "
                                               "WHERE Company = ?::integer");
        QCOMPARE(fValue(species, {id}), QStringLiteral("true"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineScruple WHERE Company = ?::integer"), {id}),
                 QStringLiteral("24"));
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, "
                                            "NameDocumentSpecies) VALUES (1, 900, 'دستی')"))
                    .contains(QStringLiteral("needs right 451")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DeleteCompany(?::integer)"), {id}), QString());
        QCOMPARE(fValue(species, {id}), QStringLiteral("false"));
    }

    // A legal person names its user name or tracking code unless it has not pre-registered; a natural
    // person needs none.
    void registrationNamesItsUser_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("لطفا نام کاربري/کدرهگيري را وارد کنيد.");
        QTest::newRow("user name") << QStringLiteral("{\"kindofcompany\": 1, \"typesabte\": 0}") << refused;
        QTest::newRow("tracking code")
            << QStringLiteral("{\"kindofcompany\": 2, \"typesabte\": 1, \"username\": \" \"}") << refused;
        QTest::newRow("no registration state") << QStringLiteral("{}") << refused;
        QTest::newRow("given") << QStringLiteral("{\"typesabte\": 0, \"username\": \"u\"}") << QString();
        QTest::newRow("not pre-registered")
            << QStringLiteral("{\"kindofcompany\": 1, \"typesabte\": 2}") << QString();
        QTest::newRow("natural person")
            << QStringLiteral("{\"kindofcompany\": 0, \"name1\": \"علی\", \"family1\": \"احمدی\"}")
            << QString();
    }
    void registrationNamesItsUser()
    {
        QFETCH(QString, values);
        QFETCH(QString, message);
        pAs(Admin, 1);
        QJsonObject object = QJsonDocument::fromJson(values.toUtf8()).object();
        if (!object.contains(QStringLiteral("kindofcompany")) ||
            object.value(QStringLiteral("kindofcompany")).toInt())
            object.insert(QStringLiteral("namecompany"), QStringLiteral("ثبت"));
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineCompany"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(NULL, 1, ?::jsonb)"),
                              {QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))}),
                 message);
        if (message.isEmpty()) return;
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineCompany")), before);
        // An edit is held alike.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(2, 1, ?::jsonb)"),
                              {QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))}),
                 message);
    }

    // The default user of a member: one per company, its own role made and dropped with its row, no
    // password but the role's verifier and the column's hash; the administrator's rights given once; rights
    // given only as the giver holds them.
    void defaultUserAndRights()
    {
        pAs(Admin, 1);
        QString id;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(NULL, 1, ?::jsonb)"),
                              {QStringLiteral("{\"namecompany\": \"تازه\", \"typesabte\": 2}")}, &id),
                 QString());
        const int company = id.toInt();
        // A member makes its own master rows (its chart first), as the first company does.
        QCOMPARE(fValue(QStringLiteral("SELECT IsPrimary FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {company}),
                 QStringLiteral("1"));
        QCOMPARE(
            fSaveUser(company, QVariant(QMetaType::fromType<int>()), QStringLiteral("کاربر پیشفرض"), &id),
            QString());
        const int user = id.toInt();
        QVERIFY(fRoleExists(company, user));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT SQLUserName = ? AND PassWord LIKE '$argon2id$%' AND coalesce(SQLPassword, "
                       "'') = '' FROM Tbl_Main_DefineUser WHERE Company = ? AND UserID = ?"),
                   {fRoleName(company, user), company, user}),
            QStringLiteral("true"));
        QCOMPARE(fSaveUser(company, QVariant(QMetaType::fromType<int>()), QStringLiteral("دومی")),
                 QStringLiteral("برای این شرکت کاربر پیشفرض تعریف شده است"));
        // The company's users as the default user and rights windows list them.
        const auto users = [&] {
            return fValue(QStringLiteral("SELECT string_agg(UserName || ':' || HasRights || ':' || "
                                         "coalesce(NameFormal, '-'), ',') FROM dbo.Fun_Arm_CompanyUsers(?)"),
                          {company});
        };
        QCOMPARE(users(), QStringLiteral("کاربر پیشفرض:false:-"));
        QString given;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_GrantDefaultRights(?, ?)"), {company, user},
                              &given),
                 QString());
        QCOMPARE(given,
                 fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND "
                                       "UserID = ?"),
                        {Admin}));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_GrantDefaultRights(?, ?)"), {company, user},
                              &given),
                 QString());
        QCOMPARE(given, QStringLiteral("0"));
        QCOMPARE(users(), QStringLiteral("کاربر پیشفرض:true:-"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SetUserRights(?, ?, ARRAY[457], true)"),
                              {company, user}),
                 QStringLiteral("شما فقط دسترسی هایی را که دارید می توانید بدهید"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SetUserRights(1, ?, ARRAY[11], false)"), {Admin}),
            QStringLiteral("دسترسی تنظیمات سیستم و تنظیم دسترسی کاربران را از خود نمی توانید بگیرید"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DropDefaultUser(?, ?)"), {company, user}),
                 QStringLiteral("شما مجاز به حذف نیستید"));
        pAs(Foreign, 4);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_SetUserRights(?, ?, ARRAY[455], false)"),
                              {company, user}),
                 QStringLiteral("شرکت انتخاب شده در گروه شما نیست"));
        pAs(Admin, 1);
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT dbo.SP_Arm_SetUserRights(?, ?, (SELECT array_agg(StateIndex) FROM "
                                  "Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = ?), false)"),
                              {company, user, Admin}),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_DropDefaultUser(?, ?)"), {company, user}),
                 QString());
        QVERIFY(!fRoleExists(company, user));
    }

    // One user's rights replace another's in every module at once; a right the giver lacks refuses the
    // whole copy; another tree's administrator copies nothing; no user writes rights rows straight.
    void rightsCopiedWhole()
    {
        constexpr int Clerk = 6, Target = 7;
        pAddUser(Clerk, QStringLiteral("منشی"), Password, {455, 30}, 1);
        pAddUser(Target, QStringLiteral("مقصد"), Password, {459, 11013, 456}, 1);
        const auto rights = [](int user) {
            return fValue(QStringLiteral("SELECT string_agg(StateIndex::text, ',' ORDER BY StateIndex) FROM "
                                         "Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = ?"),
                          {user});
        };
        pAs(Admin, 1);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_CopyUserRights(1, ?, ?)"), {Clerk, Target}),
                 QString());
        QCOMPARE(rights(Target), QStringLiteral("30,455"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES "
                                "(1, ?, 457), (1, ?, 456)"),
                 {Clerk, Target}));
        pAs(Admin, 1);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_CopyUserRights(1, ?, ?)"), {Clerk, Target}),
                 QStringLiteral("شما فقط دسترسی هایی را که دارید می توانید بدهید"));
        QCOMPARE(rights(Target), QStringLiteral("30,455,456"));
        pAs(Foreign, 4);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_CopyUserRights(1, ?, ?)"), {Clerk, Target}),
                 QStringLiteral("شرکت انتخاب شده در گروه شما نیست"));
        pAs(Target, 1);
        QVERIFY(
            fUserMessage(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) "
                                        "VALUES (1, ?, 11008)"),
                         {Target})
                .startsWith(QStringLiteral("permission denied")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_CopyUserRights(1, ?, ?)"), {Admin, Target})
                     .isEmpty(),
                 false);
        QCOMPARE(rights(Target), QStringLiteral("30,455,456"));
        pAs(Admin, 1);
    }

    // A member links its own codes to the head company's; a Moein of another structure only once aligned;
    // the head company's rows and another company's are never written.
    void standardCodingLinks()
    {
        pAs(Linker, 2);
        const QString link = QStringLiteral("SELECT Acc.Sp_LinkingStandardCode(2, 2, ?, ?::integer[], ?)");
        QCOMPARE(fUserMessage(link, {1, QStringLiteral("{20}"), 10}), QString());
        QCOMPARE(fUserMessage(link, {1, QStringLiteral("{21}"), 11}),
                 QStringLiteral("ساختار ارتباط تفصیلی معین با معین استاندارد متفاوت است"));
        QCOMPARE(fUserMessage(link, {4, QStringLiteral("{21}"), 11}), QString());
        QCOMPARE(fUserMessage(link, {1, QStringLiteral("{20}"), 99}),
                 QStringLiteral("کد استاندارد یافت نشد"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Company || ':' || RecNo || '>' || coalesce(RefMasterCompany || "
                     "'/' || RefMasterKey, '-') || Formal, ' ' ORDER BY Company, RecNo) FROM "
                     "Tbl_Acc_DefineMoein")),
                 QStringLiteral("1:10>- 1:11>-{2} 2:20>1/10 2:21>1/11{2}"));
        QCOMPARE(fUserMessage(link, {2, QStringLiteral("{20,10}"), 0}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineMoein WHERE RefMasterKey IS NOT NULL")),
            QStringLiteral("1"));
        pAs(Admin, 1);
        QCOMPARE(fUserMessage(link, {1, QStringLiteral("{20}"), 10}), QStringLiteral("کاربر نامعتبر است"));
    }

    // A workbook's rows link by code: each row not linked comes back with its reason, a Moein of another
    // structure with its pair for the alignment; another company's user links nothing.
    void importedLinks()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RefMasterKey = NULL, RefMasterCompany = NULL, "
                           "Formal = '' WHERE Company = 2")));
        const QString rows = QStringLiteral("[{\"Row\": 4, \"Code\": \"1101\", \"StandardCode\": \"1101\"},"
                                            " {\"Row\": 5, \"Code\": \"1102\", \"StandardCode\": \"1102\"},"
                                            " {\"Row\": 6, \"Code\": \"9999\", \"StandardCode\": \"1101\"},"
                                            " {\"Row\": 7, \"Code\": \"1101\", \"StandardCode\": \"1101\"},"
                                            " {\"Row\": 8, \"Code\": \"1102\", \"StandardCode\": \"7777\"}]");
        const QString import = QStringLiteral(
            "SELECT string_agg(r.\"Row\" || ':' || r.Message || ':' || coalesce(r.RecNo || '>' || "
            "r.StandardRecNo, "
            "'-'), ' | ' ORDER BY r.\"Row\") FROM Acc.Sp_LinkingStandardCodeRows(2, 2, ?::jsonb) r");
        pAs(Foreign, 4);
        QVERIFY(!fUserMessage(import, {rows}).isEmpty());
        pAs(Linker, 2);
        QString result;
        QCOMPARE(fUserMessage(import, {rows}, &result), QString());
        QCOMPARE(result,
                 QStringLiteral("5:ساختار ارتباط تفصیلی معین با معین استاندارد متفاوت است:21>11 | "
                                "6:کد 9999 یافت نشد یا ارتباط دارد:- | 7:کد 1101 یافت نشد یا ارتباط دارد:- | "
                                "8:کد استاندارد 7777 یافت نشد:-"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecNo || '>' || coalesce(RefMasterKey::text, '-'), ' ' "
                                  "ORDER BY RecNo) FROM Tbl_Acc_DefineMoein WHERE Company = 2")),
            QStringLiteral("20>10 21>-"));
    }

    // A role given the group's whole tree holds, through its twins, the rights of the windows the group's
    // menus and a member's first set-up open from other trees: the chart's, the year's, the system
    // manager's and the numbering base's.
    void groupTreeHoldsItsWindowsRights_data()
    {
        QTest::addColumn<int>("right");
        QTest::newRow("system menu") << 1;
        QTest::newRow("numbering base") << 20;
        QTest::newRow("numbering base, new") << 21;
        QTest::newRow("system manager") << 27;
        QTest::newRow("system manager, edit") << 28;
        QTest::newRow("group of accounts, new") << 402;
        QTest::newRow("Moein, new") << 411;
        QTest::newRow("detail account, new") << 416;
        QTest::newRow("define fiscal year") << 476;
    }
    void groupTreeHoldsItsWindowsRights()
    {
        QFETCH(int, right);
        constexpr int Member = 9;
        if (fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE UserID = ?"), {Member}) == u"0") {
            pAddUser(Member, QStringLiteral("کاربر گروه"), Password, {}, 2);
            QVERIFY(fGiveModuleTree(Member, -16, 2));
        }
        pAs(Member, 2);
        QString held;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Main.Fun_HasRight(?)"), {right}, &held), QString());
        QCOMPARE(held, QStringLiteral("true"));
    }
};

QTEST_MAIN(tst_GroupCompaniesServer)
#include "tst_groupcompaniesserver.moc"
