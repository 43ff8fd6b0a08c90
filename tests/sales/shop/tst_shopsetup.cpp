#include "ShopSetupTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using namespace ShopSetupTestData;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 2;   // the shop's set-up rights, 419 and bank access, company 1 (the primary)
constexpr int Cashier = 3;  // no right, works at the boxes linked to it
constexpr int NoRight = 4;  // no right
constexpr int Stranger = 5; // the set-up rights in company 2, which is not the primary company
constexpr int Plain = 6;    // 3188 without 419 and without bank access
constexpr int Deputy = 10;  // the keeper's rights: a second user of the set-up
const QList<int> KeeperRights{3175, 3188, 419, 7151};

// The windows' saves, a stored box, terminal or user's defaults with its version as read now.
const QString SaveBox = QStringLiteral(
    "SELECT Sal.SP_Store_SaveCashBox(a.c, a.i, a.code, a.name, a.en, a.d, a.act, Main.Fun_RecordVersion("
    "'sal.shopcashbox', a.c, ARRAY[a.i::text])) FROM (SELECT ?::integer, ?::integer, ?::text, ?::text, "
    "?::text,"
    " ?::text, ?::boolean) a(c, i, code, name, en, d, act)");
const QString LinkUser = QStringLiteral("SELECT Sal.SP_Store_LinkCashBoxUser(?, ?, ?, ?)");
const QString SavePos = QStringLiteral(
    "SELECT Sal.SP_Store_SavePOS(a.c, a.i, a.acc, a.card, a.serial, a.terminal, a.port, a.ip,"
    " Main.Fun_RecordVersion('sal.shoppos', a.c, ARRAY[a.i::text])) FROM (SELECT ?::integer, ?::integer,"
    " ?::integer, ?::text, ?::text, ?::text, ?::text, ?::text) a(c, i, acc, card, serial, terminal, port, "
    "ip)");
const QString SaveDefaults = QStringLiteral("SELECT Sal.SP_Store_SaveDefaultUserInfo(1, a.i, a.u, a.p, a.c, "
                                            "a.k, a.s, a.b, a.sc, a.sm, a.ds, a.ac, a.r,"
                                            " Main.Fun_RecordVersion('sal.shopuserdefaults', 1, "
                                            "ARRAY[a.i::text])) FROM (SELECT ?::integer, ?::integer,"
                                            " ?::integer, ?::integer, ?::integer, ?::integer, ?::integer, "
                                            "?::integer, ?::integer, ?::integer, ?::integer,"
                                            " ?::integer) a(i, u, p, c, k, s, b, sc, sm, ds, ac, r)");
// The windows' deletes, of a box, terminal or user's defaults with its version as read now.
const QString DeleteBox = QStringLiteral("SELECT Sal.SP_Store_DeleteCashBox(a.c, a.i, Main.Fun_RecordVersion("
                                         "'sal.shopcashbox', a.c, ARRAY[a.i::text])) FROM (SELECT ?::integer,"
                                         " ?::integer) a(c, i)");
const QString DeletePos = QStringLiteral("SELECT Sal.SP_Store_DeletePOS(a.c, a.i, Main.Fun_RecordVersion("
                                         "'sal.shoppos', a.c, ARRAY[a.i::text])) FROM (SELECT ?::integer,"
                                         " ?::integer) a(c, i)");
const QString Boxes = QStringLiteral("SELECT coalesce(string_agg(concat_ws(',', Company, Code, Name, "
                                     "IsActive), ';' ORDER BY Company, Code), '')"
                                     " FROM Sal.Tbl_StoreCashBox");

QVariant fNull()
{
    return QVariant(QMetaType::fromType<int>());
}

QString fBoxId(int company, const QString &code)
{
    return fValue(QStringLiteral("SELECT Id FROM Sal.Tbl_StoreCashBox WHERE Company = ? AND Code = ?"),
                  {company, code});
}

} // namespace

// The shop's set-up on the server: cash boxes (codes unique in a company, made and deleted and their users
// linked only in the primary company, the active flag under its right), the boxes a cashier works at,
// terminals (serials unique in a company, one in use kept as it is, hidden with their bank account), marks,
// users' defaults and settings, each written only through its function and right, whatever a user tries.
class tst_ShopSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1),"
            " (2, 'دو', 0) ON CONFLICT (CompanyID) DO UPDATE SET IsPrimary = EXCLUDED.IsPrimary;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenCash) VALUES (1, 4)"
            " ON CONFLICT (Company) DO UPDATE SET AccLenCash = 4;"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, Active) "
            "VALUES"
            " (1, 10, '01', '111-1', 1), (1, 11, '02', '222-2', 0), (2, 20, '01', '333-3', 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES"
            " (1, 1, 'P1', 'فروش', 1), (1, 2, 'P2', 'فروشگاه', 1), (2, 3, 'P3', 'دیگری', 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, Active) VALUES"
            " (1, 500, '01', 'انبار یک', 1), (1, 501, '02', 'انبار بسته', 0), (2, 600, '01', 'انبار دیگری', "
            "1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES"
            " (1, 100, '100', 1), (1, 101, '101', 0);"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash, Active) VALUES"
            " (1, 70, '01', 'صندوق خزانه', 1), (1, 71, '02', 'بسته', 0);")));
        pAddUser(Keeper, QStringLiteral("مدیر فروشگاه"), Password, KeeperRights);
        pAddUser(Cashier, QStringLiteral("صندوقدار"), Password);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password);
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, KeeperRights, 2);
        pAddUser(Plain, QStringLiteral("ساده"), Password, {3188});
        pAddUser(Deputy, QStringLiteral("جانشین"), Password, KeeperRights);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active) VALUES"
                                " (9, 1, 'غیرفعال', 0)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropSuperuser();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Sal.Tbl_Store_DefaultUserInfo; DELETE FROM Sal.Tbl_Store_DefaultInfo;"
                           "DELETE FROM Sal.Tbl_StoreCashBox; DELETE FROM Sal.Tbl_Store_Setting;")));
        if (fValue(QStringLiteral("SELECT to_regclass('dbo.tbl_recieveandclearingdetails') IS NOT NULL")) ==
            QLatin1String("true"))
            QVERIFY(fSettlementCleared());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_POS")));
    }

    // A box's code is unique in its company, whoever writes: the save refuses a second box of the code, and
    // so does the table for the installation's own SQL; another company's box of the code does not count,
    // and a box saved again with its own code is taken. The code is at most the company's cash-box length.
    void cashBoxCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("message");
        QTest::newRow("taken in the company")
            << QStringLiteral("01") << false << QStringLiteral("کد صندوق تکراري مي باشد");
        QTest::newRow("taken in another company") << QStringLiteral("09") << false << QString();
        QTest::newRow("the box's own") << QStringLiteral("01") << true << QString();
        QTest::newRow("empty") << QStringLiteral("  ") << false
                               << QStringLiteral("لطفا کد صندوق را وارد کنيد.");
        QTest::newRow("too long") << QStringLiteral("12345") << false
                                  << QStringLiteral("کد صندوق حداکثر 4 کاراکتر است.");
    }
    void cashBoxCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, again);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES"
                                    " (1, '01', 'یک'), (2, '09', 'دیگری')")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const int id = again ? fBoxId(1, QStringLiteral("01")).toInt() : 0;
        QCOMPARE(fUserMessage(SaveBox, {1, id, code, QStringLiteral("دو"), QString(), QString(), true}),
                 message);
        const QString kept = QStringLiteral("1,01,یک,1;2,09,دیگری,1");
        if (!message.isEmpty()) QCOMPARE(fValue(Boxes), kept);
        // The table itself, for the installation's own SQL.
        if (message.contains(QLatin1String("تکراري"))) {
            QVERIFY(!fRun(
                QStringLiteral("INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES (1, ?, 'سه')"),
                {code}));
            QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_StoreCashBox SET Code = '01' WHERE Company = 2")));
            QCOMPARE(fValue(Boxes), kept);
        }
    }

    // Two users saving one new code at once: the second waits for the first and is refused.
    void cashBoxCodeTwoSessions()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY(fExecSQL(QStringLiteral("BEGIN")));
        QCOMPARE(fUserMessage(SaveBox,
                              {1, 0, QStringLiteral("77"), QStringLiteral("یک"), QString(), QString(), true}),
                 QString());
        const QString second = fSecondSessionAfterWait(
            1, Keeper, Password,
            QStringLiteral("SELECT Sal.SP_Store_SaveCashBox(1, 0, '77', 'دو', NULL, NULL, true)"),
            [] { return fExecSQL(QStringLiteral("COMMIT")); });
        QVERIFY2(second.contains(QStringLiteral("کد صندوق تکراري مي باشد")), qPrintable(second));
        QCOMPARE(fValue(Boxes), QStringLiteral("1,77,یک,1"));
    }

    // Only the primary company makes and deletes boxes and links their users; another company edits its
    // boxes, nothing more.
    void primaryCompanyOnly()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES (2, '09', 'دیگری')")));
        const int box = fBoxId(2, QStringLiteral("09")).toInt();
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(SaveBox,
                              {2, 0, QStringLiteral("10"), QStringLiteral("نو"), QString(), QString(), true}),
                 QStringLiteral("صندوق فروشگاهی فقط در شرکت اصلی تعریف می شود."));
        QCOMPARE(fUserMessage(SaveBox, {2, box, QStringLiteral("09"), QStringLiteral("تازه"), QString(),
                                        QStringLiteral("1405/01/01"), true}),
                 QString());
        QCOMPARE(fUserMessage(DeleteBox, {2, box}),
                 QStringLiteral("صندوق فروشگاهی فقط در شرکت اصلی حذف می شود."));
        QCOMPARE(fUserMessage(LinkUser, {2, box, Stranger, true}),
                 QStringLiteral("کاربران صندوق فروشگاهی فقط در شرکت اصلی تعیین می شوند."));
        // A company given as the argument is not the session's: the session's company is acted for.
        QCOMPARE(fUserMessage(SaveBox,
                              {1, 0, QStringLiteral("11"), QStringLiteral("نو"), QString(), QString(), true}),
                 QStringLiteral("صندوق فروشگاهی فقط در شرکت اصلی تعریف می شود."));
        QCOMPARE(fValue(Boxes), QStringLiteral("2,09,تازه,1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_DefaultInfo")),
                 QStringLiteral("0"));

        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QString id;
        QCOMPARE(fUserMessage(SaveBox,
                              {1, 0, QStringLiteral("10"), QStringLiteral("نو"), QString(), QString(), true},
                              &id),
                 QString());
        QCOMPARE(fUserMessage(LinkUser, {1, id.toInt(), Cashier, true}), QString());
        QCOMPARE(fUserMessage(LinkUser, {1, id.toInt(), Cashier, true}),
                 QStringLiteral("این کاربر قبلا به صندوق مرتبط شده است."));
        QCOMPARE(fUserMessage(LinkUser, {1, id.toInt(), 9, true}),
                 QStringLiteral("کاربر انتخابی معتبر نیست."));
        // Another company's box is not found from here.
        QCOMPARE(fUserMessage(LinkUser, {1, box, Cashier, true}),
                 QStringLiteral("صندوق فروشگاهی انتخابی وجود ندارد."));
        QCOMPARE(fUserMessage(DeleteBox, {1, box}), QStringLiteral("صندوق فروشگاهی انتخابی وجود ندارد."));
        QCOMPARE(fUserMessage(DeleteBox, {1, id}), QString());
        QCOMPARE(fValue(Boxes), QStringLiteral("2,09,تازه,1"));
    }

    // The active flag is set or changed only by a user holding 419; without it a box is made active and
    // keeps its flag.
    void activeFlagRight()
    {
        QCOMPARE(fConnectAs(1, Plain, Password), QString());
        QString id;
        const QString refused = QStringLiteral("permission denied: right 419 of company 1 is not held");
        QCOMPARE(fUserMessage(SaveBox, {1, 0, QStringLiteral("01"), QStringLiteral("یک"), QString(),
                                        QString(), false}),
                 refused);
        QCOMPARE(fUserMessage(SaveBox,
                              {1, 0, QStringLiteral("01"), QStringLiteral("یک"), QString(), QString(), true},
                              &id),
                 QString());
        QCOMPARE(fUserMessage(SaveBox, {1, id.toInt(), QStringLiteral("01"), QStringLiteral("یک"), QString(),
                                        QString(), false}),
                 refused);
        QCOMPARE(fUserMessage(SaveBox, {1, id.toInt(), QStringLiteral("01"), QStringLiteral("دو"), QString(),
                                        QString(), true}),
                 QString());
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(SaveBox, {1, id.toInt(), QStringLiteral("01"), QStringLiteral("دو"), QString(),
                                        QString(), false}),
                 QString());
        QCOMPARE(fValue(Boxes), QStringLiteral("1,01,دو,0"));
    }

    // A cashier works at the active boxes linked to it, and only those: the server's answer for the
    // session's own user, whatever company the call names; a user cannot link itself by hand.
    void cashierBoxes()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name, IsActive) VALUES"
                                    " (1, '01', 'یک', 1), (1, '02', 'دو', 1), (1, '03', 'بسته', 0),"
                                    " (2, '01', 'دیگری', 1)")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        for (const QString &code : {QStringLiteral("01"), QStringLiteral("03")})
            QCOMPARE(fUserMessage(LinkUser, {1, fBoxId(1, code).toInt(), Cashier, true}), QString());
        QCOMPARE(fUserMessage(LinkUser, {1, fBoxId(1, QStringLiteral("02")).toInt(), Keeper, true}),
                 QString());
        const QString mine = QStringLiteral(
            "SELECT coalesce(string_agg(Code, ',' ORDER BY Code), '') FROM Sal.Fun_Store_UserCashBoxes(?)");
        QString codes;
        QCOMPARE(fUserMessage(mine, {1}, &codes), QString());
        QCOMPARE(codes, QStringLiteral("02"));

        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QCOMPARE(fUserMessage(mine, {2}, &codes), QString());
        QCOMPARE(codes, QStringLiteral("01"));
        const QString denied = QStringLiteral("permission denied for table tbl_store_defaultinfo");
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess,"
                                  " Id_StoreCash, UserId) VALUES (1, 900, 7, ?, ?)"),
                              {fBoxId(1, QStringLiteral("02")), Cashier}),
                 denied);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_Store_DefaultInfo SET UserId = ?"), {Cashier}),
                 denied);
        QCOMPARE(fUserMessage(LinkUser, {1, fBoxId(1, QStringLiteral("02")).toInt(), Cashier, true}),
                 QStringLiteral("permission denied: right 3188 of company 1 is not held"));
        QCOMPARE(fUserMessage(mine, {1}, &codes), QString());
        QCOMPARE(codes, QStringLiteral("01"));

        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Code, ',' ORDER BY Code) FROM Sal.Fun_Store_UserCashBoxes(1)")),
                 QStringLiteral("01,02"));
    }

    // Deleting a box takes its users' links, and users' defaults naming it lose it; unlinking a user takes
    // that user's default box too.
    void linksGoWithTheBox()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES"
                                    " (1, '01', 'یک'), (1, '02', 'دو')")));
        const int one = fBoxId(1, QStringLiteral("01")).toInt();
        const int two = fBoxId(1, QStringLiteral("02")).toInt();
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        for (int box : {one, two})
            QCOMPARE(fUserMessage(LinkUser, {1, box, Cashier, true}), QString());
        QCOMPARE(fUserMessage(LinkUser, {1, one, Keeper, true}), QString());
        QString id;
        QCOMPARE(fUserMessage(SaveDefaults, {0, Cashier, 0, 0, 0, 0, one, 0, 0, 0, 0, 1}, &id), QString());
        QCOMPARE(fUserMessage(SaveDefaults, {0, Keeper, 0, 0, 0, 0, one, 0, 0, 0, 0, 0}), QString());
        const QString defaults = QStringLiteral(
            "SELECT string_agg(concat_ws(',', UserId, coalesce(Id_StoreCashBox, 0) = ?), ';' ORDER BY UserId)"
            " FROM Sal.Tbl_Store_DefaultUserInfo");
        QCOMPARE(fUserMessage(LinkUser, {1, one, Cashier, false}), QString());
        QCOMPARE(fValue(defaults, {one}), QStringLiteral("2,t;3,f"));
        QCOMPARE(fUserMessage(DeleteBox, {1, one}), QString());
        QCOMPARE(fValue(defaults, {0}), QStringLiteral("2,t;3,t"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(',', UserId, Id_StoreCash = ?), ';')"
                                       " FROM Sal.Tbl_Store_DefaultInfo"),
                        {two}),
                 QStringLiteral("3,t"));
    }

    // A user dropped takes its box links and defaults, so a later user of its id starts with none.
    void droppedUserTakesItsLinks()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES (1, '01', 'یک');"
            "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active) VALUES (8, 1, 'موقت', 1);"
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId)"
            " SELECT 1, 900 + u, 7, Id, u FROM Sal.Tbl_StoreCashBox, unnest(ARRAY[3, 8]) u;"
            "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId, Id_StoreCashBox)"
            " SELECT 1, u, Id FROM Sal.Tbl_StoreCashBox, unnest(ARRAY[3, 8]) u;"
            "DELETE FROM Tbl_Main_DefineUser WHERE Company = 1 AND UserID = 8;")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT string_agg(UserId::text, ',') FROM Sal.Tbl_Store_DefaultInfo)"
                     " || '|' || (SELECT string_agg(UserId::text, ',') FROM"
                     " Sal.Tbl_Store_DefaultUserInfo)")),
                 QStringLiteral("3|3"));
    }

    // A box that a shop document names stays: the document's key to it refuses the delete, told as in use.
    void boxInUseStays()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES (1, '01', 'یک');"
            "CREATE TABLE Tmp_Test_ShopDocument (Company integer, Id_StoreCashBox integer,"
            " FOREIGN KEY (Company, Id_StoreCashBox) REFERENCES Sal.Tbl_StoreCashBox (Company, Id));"
            "INSERT INTO Tmp_Test_ShopDocument SELECT Company, Id FROM Sal.Tbl_StoreCashBox")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(DeleteBox, {1, fBoxId(1, QStringLiteral("01"))}),
                 QStringLiteral("از این صندوق در اسناد فروشگاهی استفاده شده است و قابل حذف نمی باشد."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DROP TABLE Tmp_Test_ShopDocument")));
        QCOMPARE(fValue(Boxes), QStringLiteral("1,01,یک,1"));
    }

    // Every write of the set-up tables by hand is refused to users' roles, even with every right of the
    // windows; what they may do goes through the functions.
    void directWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("new box") << QStringLiteral(
            "INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES (1, '05', 'دستی')");
        QTest::newRow("box renamed") << QStringLiteral("UPDATE Sal.Tbl_StoreCashBox SET Name = 'دستی'");
        QTest::newRow("box deleted") << QStringLiteral("DELETE FROM Sal.Tbl_StoreCashBox");
        QTest::newRow("user linked") << QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId)"
            " SELECT 1, 901, 7, Id, 3 FROM Sal.Tbl_StoreCashBox");
        QTest::newRow("marks deleted") << QStringLiteral("DELETE FROM Sal.Tbl_Store_DefaultInfo");
        QTest::newRow("settings") << QStringLiteral("INSERT INTO Sal.Tbl_Store_Setting (Company) VALUES (1)");
        QTest::newRow("settings changed")
            << QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET Barcode_Start_Len = 1");
        QTest::newRow("defaults") << QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId) VALUES (1, 3)");
        QTest::newRow("defaults changed")
            << QStringLiteral("UPDATE Sal.Tbl_Store_DefaultUserInfo SET UserId = 3");
        QTest::newRow("terminal") << QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES (1, 10, 'X')");
        QTest::newRow("terminal changed") << QStringLiteral("UPDATE Sal.Tbl_Store_POS SET POS_Serial = 'X'");
        QTest::newRow("terminal deleted") << QStringLiteral("DELETE FROM Sal.Tbl_Store_POS");
        QTest::newRow("truncated") << QStringLiteral("TRUNCATE Sal.Tbl_Store_POS");
    }
    void directWritesRefused()
    {
        QFETCH(QString, sql);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES (1, '01', 'یک');"
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId)"
            " SELECT 1, 900, 7, Id, 2 FROM Sal.Tbl_StoreCashBox;"
            "INSERT INTO Sal.Tbl_Store_Setting (Company) VALUES (1);"
            "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId) VALUES (1, 2);"
            "INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES (1, 10, 'A');")));
        const QString all = QStringLiteral(
            "SELECT concat_ws('|', (SELECT string_agg(concat_ws(',', Code, Name), ';') FROM "
            "Sal.Tbl_StoreCashBox),"
            " (SELECT string_agg(concat_ws(',', RecNo, UserId), ';') FROM Sal.Tbl_Store_DefaultInfo),"
            " (SELECT string_agg(concat_ws(',', Company, Barcode_Start_Len), ';') FROM "
            "Sal.Tbl_Store_Setting),"
            " (SELECT string_agg(concat_ws(',', UserId), ';') FROM Sal.Tbl_Store_DefaultUserInfo),"
            " (SELECT string_agg(POS_Serial, ';') FROM Sal.Tbl_Store_POS))");
        const QString before = fValue(all);
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT set_config('tarvanel.rules_off', 'on', false)")).isEmpty());
        // Run as it stands: a prepared statement could not be a TRUNCATE.
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        const QString message = q.exec(sql) ? QString() : q.lastError().databaseText();
        QVERIFY2(message.contains(QLatin1String("permission denied")), qPrintable(message));
        QCOMPARE(fValue(all), before);
    }

    // Each function asks its right of the session's own user.
    void rightsAsked_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("right");
        QTest::newRow("save box")
            << QStringLiteral("SELECT Sal.SP_Store_SaveCashBox(1, 0, '05', 'نو', NULL, NULL, true)") << 3188;
        QTest::newRow("delete box") << QStringLiteral("SELECT Sal.SP_Store_DeleteCashBox(1, 1)") << 3188;
        QTest::newRow("link user") << QStringLiteral("SELECT Sal.SP_Store_LinkCashBoxUser(1, 1, 3, true)")
                                   << 3188;
        QTest::newRow("save terminal")
            << QStringLiteral("SELECT Sal.SP_Store_SavePOS(1, 0, 10, '', 'B', '', '', '')") << 3188;
        QTest::newRow("delete terminal") << QStringLiteral("SELECT Sal.SP_Store_DeletePOS(1, 1)") << 3188;
        QTest::newRow("mark") << QStringLiteral("SELECT Sal.SP_Store_SetMark(1, 1, 2, true)") << 3175;
        QTest::newRow("settings") << QStringLiteral(
                                         "SELECT Sal.SP_Store_SaveSetting(1, '{\"Barcode_Start_Len\": 2}')")
                                  << 3175;
        QTest::newRow("defaults")
            << QStringLiteral(
                   "SELECT Sal.SP_Store_SaveDefaultUserInfo(1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
            << 3175;
        QTest::newRow("delete defaults")
            << QStringLiteral("SELECT Sal.SP_Store_DeleteDefaultUserInfo(1, 1)") << 3175;
    }
    void rightsAsked()
    {
        QFETCH(QString, sql);
        QFETCH(int, right);
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QCOMPARE(fUserMessage(sql),
                 QStringLiteral("permission denied: right %1 of company 1 is not held").arg(right));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT count(*) FROM Sal.Tbl_StoreCashBox) + (SELECT count(*) FROM"
                     " Sal.Tbl_Store_DefaultInfo) + (SELECT count(*) FROM Sal.Tbl_Store_Setting) +"
                     " (SELECT count(*) FROM Sal.Tbl_Store_DefaultUserInfo) + (SELECT count(*) FROM"
                     " Sal.Tbl_Store_POS)")),
                 QStringLiteral("0"));
    }

    // A terminal's serial is unique in its company, whoever writes; another company's terminal of the serial
    // does not count, and a terminal saved again with its own serial is taken. Its bank account is an
    // active one of the company that the user may see.
    void terminals_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("account");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("message");
        QTest::newRow("taken in the company")
            << QStringLiteral(" A-1 ") << 10 << false << QStringLiteral("شماره سریال تکراري مي باشد");
        QTest::newRow("taken in another company") << QStringLiteral("Z-9") << 10 << false << QString();
        QTest::newRow("the terminal's own") << QStringLiteral("A-1") << 10 << true << QString();
        QTest::newRow("no account") << QStringLiteral("B-1") << 0 << false
                                    << QStringLiteral("لطفا نام حساب بانکی را وارد کنيد.");
        QTest::newRow("inactive account")
            << QStringLiteral("B-1") << 11 << false << QStringLiteral("حساب بانکی انتخابی معتبر نیست.");
        QTest::newRow("another company's account")
            << QStringLiteral("B-1") << 20 << false << QStringLiteral("حساب بانکی انتخابی معتبر نیست.");
    }
    void terminals()
    {
        QFETCH(QString, serial);
        QFETCH(int, account);
        QFETCH(bool, again);
        QFETCH(QString, message);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES"
                                " (1, 10, 'A-1'), (2, 20, 'Z-9')")));
        const QString rows = QStringLiteral(
            "SELECT string_agg(concat_ws(',', Company, RNAccountBank, POS_Serial, POS_Terminal), ';'"
            " ORDER BY Company, POS_Serial) FROM Sal.Tbl_Store_POS");
        const QString kept = fValue(rows);
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QVariant id =
            again ? fValue(QStringLiteral("SELECT Id FROM Sal.Tbl_Store_POS WHERE Company = 1")) : 0;
        QCOMPARE(fUserMessage(SavePos, {1, id, account, QStringLiteral("6037"), serial, QStringLiteral("T1"),
                                        QStringLiteral("COM1"), QStringLiteral("10.0.0.9")}),
                 message);
        if (!message.isEmpty()) QCOMPARE(fValue(rows), kept);
        if (message.contains(QLatin1String("تکراري"))) {
            pRestoreInstallation();
            QVERIFY(!fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial)"
                                         " VALUES (1, 10, ?)"),
                          {serial}));
            QCOMPARE(fValue(rows), kept);
        }
        if (account == 20) {
            pRestoreInstallation();
            QVERIFY(!fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial)"
                                         " VALUES (1, 20, 'C-1')")));
        }
    }

    // A terminal that a settlement line names is neither changed nor deleted, through the functions or by
    // the installation's own SQL; one no line names is.
    void terminalInUse()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES"
                                " (1, 10, 'A-1'), (1, 10, 'A-2')")));
        const int used =
            fValue(QStringLiteral("SELECT Id FROM Sal.Tbl_Store_POS WHERE POS_Serial = 'A-1'")).toInt();
        const int free =
            fValue(QStringLiteral("SELECT Id FROM Sal.Tbl_Store_POS WHERE POS_Serial = 'A-2'")).toInt();
        QVERIFY(fSettlementLine(1, used));
        // Another company's line of the same key does not hold this company's terminal.
        QVERIFY(fSettlementLine(2, free));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT Sal.Fun_Store_POSInUse(1, ?)::text || Sal.Fun_Store_POSInUse(1, ?)::text"),
                   {used, free}),
            QStringLiteral("truefalse"));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(SavePos, {1, used, 10, QString(), QStringLiteral("A-1"), QStringLiteral("T9"),
                                        QString(), QString()}),
                 QStringLiteral("اين رکورد قابل اصلاح نمي باشد."));
        QCOMPARE(fUserMessage(DeletePos, {1, used}), QStringLiteral("اين رکورد قابل حذف نمي باشد."));
        pRestoreInstallation();
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Sal.Tbl_Store_POS SET POS_Terminal = 'T9' WHERE Id = ?"), {used}));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_POS WHERE Id = ?"), {used}));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(SavePos, {1, free, 10, QString(), QStringLiteral("A-2"), QStringLiteral("T9"),
                                        QString(), QString()}),
                 QString());
        QCOMPARE(fUserMessage(DeletePos, {1, free}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(',', POS_Serial, POS_Terminal), ';')"
                                       " FROM Sal.Tbl_Store_POS")),
                 QStringLiteral("A-1"));
    }

    // A settlement line written while the terminal is being changed: the change waits for the line's
    // transaction (which holds the terminal by its key) and is then refused.
    void terminalChangedWhileSettled()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES"
                                " (1, 10, 'A-1')")));
        const int id = fValue(QStringLiteral("SELECT Id FROM Sal.Tbl_Store_POS")).toInt();
        QVERIFY(fSettlementLine(1, 0)); // the settlement's table, made now if it is not there yet
        QVERIFY(fSettlementCleared());
        // The line's own session: its key to the terminal shares the terminal's row until it commits.
        QVERIFY(fAsSuperuserHere(
            QStringLiteral("BEGIN; SELECT 1 FROM Sal.Tbl_Store_POS WHERE Id = %1 FOR KEY SHARE;").arg(id)));
        QVERIFY(fSettlementLineInTransaction(1, id));
        const QString second = fSecondSessionAfterWait(
            1, Keeper, Password,
            QStringLiteral("SELECT Sal.SP_Store_SavePOS(1, %1, 10, NULL, 'A-1', 'T9', NULL, NULL,"
                           " Main.Fun_RecordVersion('sal.shoppos', 1, ARRAY['%1']))")
                .arg(id),
            [] { return fAsSuperuserHere(QStringLiteral("COMMIT")); });
        QVERIFY2(second.contains(QStringLiteral("اين رکورد قابل اصلاح نمي باشد.")), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(POS_Terminal, '') FROM Sal.Tbl_Store_POS")),
                 QString());
    }

    // A terminal is read only by who may read its bank account, and by its own company only.
    void terminalsHiddenWithTheirAccount()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES"
                                " (1, 10, 'A-1'), (2, 20, 'Z-9')")));
        const QString seen =
            QStringLiteral("SELECT coalesce(string_agg(POS_Serial, ','), '') FROM Sal.Tbl_Store_POS");
        const QString listed =
            QStringLiteral("SELECT coalesce(string_agg(POS_Serial || ':' || NameAccount, ','), '')"
                           " FROM Sal.View_Store_POS");
        QString read;
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(seen, {}, &read), QString());
        QCOMPARE(read, QStringLiteral("A-1"));
        QCOMPARE(fUserMessage(listed, {}, &read), QString());
        QCOMPARE(read, QStringLiteral("A-1:111-1"));
        // A terminal whose account is gone drops out of the list.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, Active) "
            "VALUES"
            " (1, 12, '03', '444-4', 1);"
            "INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES (1, 12, 'A-2');"
            "DELETE FROM Tbl_Acc_DefineAccountBank WHERE Company = 1 AND RecNo = 12;")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(listed, {}, &read), QString());
        QCOMPARE(read, QStringLiteral("A-1:111-1"));
        QCOMPARE(fConnectAs(1, Plain, Password), QString());
        QCOMPARE(fUserMessage(seen, {}, &read), QString());
        QCOMPARE(read, QString());
        QCOMPARE(fUserMessage(SavePos,
                              {1, 0, 10, QString(), QStringLiteral("B-1"), QString(), QString(), QString()}),
                 QStringLiteral("حساب بانکی انتخابی معتبر نیست."));
    }

    // Marks of shop processes and warehouses: once each, their own company's, gone with what they mark.
    void marks()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QString mark = QStringLiteral("SELECT Sal.SP_Store_SetMark(1, ?, ?, ?)");
        QCOMPARE(fUserMessage(mark, {1, 2, true}), QString());
        QCOMPARE(fUserMessage(mark, {1, 2, true}), QString());
        QCOMPARE(fUserMessage(mark, {2, 500, true}), QString());
        QCOMPARE(fUserMessage(mark, {1, 1, false}), QString());
        QCOMPARE(fUserMessage(mark, {1, 3, true}), QStringLiteral("فرآیند انتخابی معتبر نیست."));
        QCOMPARE(fUserMessage(mark, {2, 600, true}), QStringLiteral("انبار انتخابی معتبر نیست."));
        QCOMPARE(fUserMessage(mark, {7, 1, true}), QStringLiteral("invalid kind of shop mark: 7"));
        const QString marks =
            QStringLiteral("SELECT coalesce(string_agg(concat_ws(',', IndexTypeProccess, "
                           "coalesce(RefProccess, RefCellar)), ';'"
                           " ORDER BY IndexTypeProccess), '') FROM Sal.Tbl_Store_DefaultInfo");
        QCOMPARE(fValue(marks), QStringLiteral("1,2;2,500"));
        // The process is the user's default; unmarking it clears the default.
        QCOMPARE(fUserMessage(SaveDefaults, {0, Cashier, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), QString());
        QCOMPARE(fUserMessage(mark, {1, 2, false}), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(RecNo_Process, 0) FROM Sal.Tbl_Store_DefaultUserInfo")),
            QStringLiteral("0"));
        QCOMPARE(fUserMessage(mark, {1, 2, true}), QString());
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, Active)"
                           " VALUES (1, 502, '03', 'موقت', 1)")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, RefCellar)"
            " VALUES (1, 950, 2, 502)")));
        QVERIFY(!fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, RefCellar)"
            " VALUES (1, 951, 2, 502)")));
        QVERIFY(!fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, RefCellar,"
            " UserId) VALUES (1, 952, 2, 500, 3)")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 502")));
        QCOMPARE(fValue(marks), QStringLiteral("1,2;2,500"));
    }

    // What a user's defaults name is checked for every writer: through the save and by the installation's
    // own SQL alike.
    void defaultsValidation_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("box not the user's")
            << QStringLiteral("Id_StoreCashBox") << -2
            << QStringLiteral("صندوق فروشگاهی انتخابی از صندوق های کاربر نیست.");
        QTest::newRow("not a shop process")
            << QStringLiteral("RecNo_Process") << 1 << QStringLiteral("فرآیند انتخابی فرایند فروشگاهی نیست.");
        QTest::newRow("inactive warehouse")
            << QStringLiteral("RecNo_Cellar") << 501 << QStringLiteral("انبار انتخابی معتبر نیست.");
        QTest::newRow("another company's warehouse")
            << QStringLiteral("RecNo_Cellar") << 600 << QStringLiteral("انبار انتخابی معتبر نیست.");
        QTest::newRow("inactive customer")
            << QStringLiteral("RecNo_Customer") << 101 << QStringLiteral("مشتری انتخابی معتبر نیست.");
        QTest::newRow("no such seller")
            << QStringLiteral("RecNo_Seller") << 5 << QStringLiteral("واسط فروش انتخابی معتبر نیست.");
        QTest::newRow("inactive treasury box") << QStringLiteral("RecNo_AccCash") << 71
                                               << QStringLiteral("صندوق خزانه داری انتخابی معتبر نیست.");
        QTest::newRow("inactive user")
            << QStringLiteral("UserId") << 9 << QStringLiteral("کاربر انتخابی معتبر نیست.");
        QTest::newRow("a second row of the user")
            << QStringLiteral("UserId") << Keeper
            << QStringLiteral("برای این کاربر قبلا اطلاعات پیش فرض ثبت شده است.");
        QTest::newRow("all good") << QStringLiteral("RecNo_Customer") << 100 << QString();
    }
    void defaultsValidation()
    {
        QFETCH(QString, column);
        QFETCH(int, value);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name) VALUES (1, '01', 'یک'), (1, '02', 'دو');"
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId)"
            " SELECT 1, 900, 7, Id, 3 FROM Sal.Tbl_StoreCashBox WHERE Code = '01';"
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId)"
            " SELECT 1, 901, 7, Id, 2 FROM Sal.Tbl_StoreCashBox WHERE Code = '02';"
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, RefProccess) VALUES "
            "(1, 902, 1, 2);"
            "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId) VALUES (1, 2);")));
        // -2: the box linked to another user.
        if (value == -2) value = fBoxId(1, QStringLiteral("02")).toInt();
        const QStringList columns{QStringLiteral("UserId"),
                                  QStringLiteral("RecNo_Process"),
                                  QStringLiteral("RecNo_Cellar"),
                                  QStringLiteral("RecNo_Customer"),
                                  QStringLiteral("RecNo_Seller"),
                                  QStringLiteral("Id_StoreCashBox"),
                                  QStringLiteral("RecNo_SaleCenter"),
                                  QStringLiteral("RecNo_SaleMethod"),
                                  QStringLiteral("RecNo_DeliverySite"),
                                  QStringLiteral("RecNo_AccCash")};
        QVariantList values{0, Cashier, 2, 500, 100, 0, fBoxId(1, QStringLiteral("01")), 0, 0, 0, 70, 2};
        values[1 + columns.indexOf(column)] = value;
        const QString rows =
            QStringLiteral("SELECT string_agg(concat_ws(',', UserId, RecNo_Customer), ';' ORDER BY"
                           " UserId) FROM Sal.Tbl_Store_DefaultUserInfo");
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(SaveDefaults, values), message);
        QCOMPARE(fValue(rows), message.isEmpty() ? QStringLiteral("2;3,100") : QStringLiteral("2"));
        if (message.isEmpty()) return;
        pRestoreInstallation();
        const QString insert =
            QStringLiteral("INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, %1) VALUES (1, %2)")
                .arg(columns.join(QStringLiteral(", ")),
                     QStringList(10, QStringLiteral("?")).join(QStringLiteral(", ")));
        QVERIFY(!fRun(insert, values.mid(1, 10)));
        QCOMPARE(fValue(rows), QStringLiteral("2"));
    }

    // The settings: the first save makes the company's row; a save changes only what it names; the company
    // is the session's; the factors are the company's active tax and duty factors, a custom item's default
    // one of its kind's values, and a changed kind keeps its default.
    void settings()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
            "'عوامل')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexSpecial, IsActive) VALUES (1, 41, 1, '101', 'مالیات', 1, 2, 1), (1, 42, 1, '102', "
            "'عوارض', 2, 3, 1),"
            " (1, 43, 1, '103', 'مالیات قدیم', 3, 2, 0);"
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive) VALUES"
            " (1, 61, '01', 'درب انبار', 1);")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QString save = QStringLiteral("SELECT Sal.SP_Store_SaveSetting(1, ?::jsonb, "
                                            "Main.Fun_RecordVersion('sal.shopsetting', 1, ARRAY['1']))");
        const QString row = QStringLiteral("SELECT concat_ws(',', Company, Barcode_Start_Len, "
                                           "Barcode_Standard_Len, coalesce(RecNoBelongTax, 0),"
                                           " coalesce(RecNoBelongToll, 0), CustomItem1_Index, "
                                           "CustomItem1_DefaultValue, AutoSendInformationToExr)"
                                           " FROM Sal.Tbl_Store_Setting");
        QCOMPARE(fValue(row), QString());
        QCOMPARE(fUserMessage(save, {QStringLiteral("{\"barcode_start_len\": 2, \"Company\": 2}")}),
                 QString());
        QCOMPARE(fValue(row), QStringLiteral("1,2,0,0,0,0,0,0"));
        QCOMPARE(fUserMessage(save,
                              {QStringLiteral("{\"Barcode_Standard_Len\": 5, \"RecNoBelongTax\": 41,"
                                              " \"RecNoBelongToll\": 42, \"AutoSendInformationToExr\": 1}")}),
                 QString());
        QCOMPARE(fValue(row), QStringLiteral("1,2,5,41,42,0,0,1"));
        QCOMPARE(fUserMessage(save, {QStringLiteral("{\"RecNoBelongTax\": 42}")}),
                 QStringLiteral("عامل مالیات بر ارزش افزوده انتخابی معتبر نیست."));
        QCOMPARE(fUserMessage(save, {QStringLiteral("{\"RecNoBelongTax\": 43}")}),
                 QStringLiteral("عامل مالیات بر ارزش افزوده انتخابی معتبر نیست."));
        QCOMPARE(fUserMessage(save, {QStringLiteral("{\"RecNoBelongToll\": 41}")}),
                 QStringLiteral("عامل عوارض بر ارزش افزوده انتخابی معتبر نیست."));
        QCOMPARE(fUserMessage(save, {QStringLiteral("{\"Barcode_Start_Len\": -1}")}).isEmpty(), false);
        QCOMPARE(fUserMessage(
                     save, {QStringLiteral("{\"CustomItem1_Index\": 1, \"CustomItem1_DefaultValue\": 61}")}),
                 QStringLiteral("اطلاعات پیش فرض قلم سفارشی 1 معتبر نیست."));
        QCOMPARE(fUserMessage(
                     save, {QStringLiteral("{\"CustomItem1_Index\": 3, \"CustomItem1_DefaultValue\": 61}")}),
                 QString());
        QCOMPARE(fUserMessage(save, {QStringLiteral("{\"CustomItem1_Index\": 1}")}), QString());
        QCOMPARE(fValue(row), QStringLiteral("1,2,5,41,42,1,61,1"));
        QString choices;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(Code || ':' || Name, ',') FROM"
                                             " Sal.Fun_Store_CustomItemChoices(1, 3)"),
                              {}, &choices),
                 QString());
        QCOMPARE(choices, QStringLiteral("01:درب انبار"));
    }

    // A box, terminal or user's defaults the deputy changes after the keeper's window read it: the keeper's
    // delete is refused naming the deputy and leaves it; read again, the delete goes through.
    void deleteRefusesChanged_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QVariantList>("made");
        QTest::addColumn<QVariantList>("changed");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("table");
        QTest::newRow("cash box")
            << SaveBox
            << QVariantList{1, 0, QStringLiteral("20"), QStringLiteral("پیشین"), QString(), QString(), true}
            << QVariantList{1,         QString(), QStringLiteral("20"), QStringLiteral("دیگر"), QString(),
                            QString(), true}
            << QStringLiteral("sal.shopcashbox") << QStringLiteral("Sal.SP_Store_DeleteCashBox")
            << QStringLiteral("Sal.Tbl_StoreCashBox");
        QTest::newRow("terminal")
            << SavePos
            << QVariantList{1,         0,        10, QString(), QStringLiteral("S-20"), QStringLiteral("T20"),
                            QString(), QString()}
            << QVariantList{1,
                            QString(),
                            10,
                            QString(),
                            QStringLiteral("S-20"),
                            QStringLiteral("T21"),
                            QString(),
                            QString()}
            << QStringLiteral("sal.shoppos") << QStringLiteral("Sal.SP_Store_DeletePOS")
            << QStringLiteral("Sal.Tbl_Store_POS");
        QTest::newRow("user's defaults")
            << SaveDefaults << QVariantList{0, NoRight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
            << QVariantList{QString(), NoRight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}
            << QStringLiteral("sal.shopuserdefaults") << QStringLiteral("Sal.SP_Store_DeleteDefaultUserInfo")
            << QStringLiteral("Sal.Tbl_Store_DefaultUserInfo");
    }
    void deleteRefusesChanged()
    {
        QFETCH(QString, save);
        QFETCH(QVariantList, made);
        QFETCH(QVariantList, changed);
        QFETCH(QString, family);
        QFETCH(QString, remove);
        QFETCH(QString, table);
        // The key is the second value of a box's or terminal's save, the first of a user's defaults'.
        const int key = family == u"sal.shopuserdefaults" ? 0 : 1;
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QString id;
        QCOMPARE(fUserMessage(save, made, &id), QString());
        const QString version =
            QStringLiteral("SELECT Main.Fun_RecordVersion('%1', 1, ARRAY['%2'])").arg(family, id);
        const QString read = fValue(version);
        QCOMPARE(fConnectAs(1, Deputy, Password), QString());
        changed[key] = id.toInt();
        QCOMPARE(fUserMessage(save, changed), QString());
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QString del = QStringLiteral("SELECT %1(1, %2, %3)").arg(remove, id);
        const QString refusal = fUserMessage(del.arg(read));
        QVERIFY2(refusal.startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر جانشین در ")),
                 qPrintable(refusal));
        const QString stored = QStringLiteral("SELECT count(*) FROM %1 WHERE Id = %2").arg(table, id);
        QCOMPARE(fValue(stored), QStringLiteral("1"));
        QCOMPARE(fUserMessage(del.arg(fValue(version))), QString());
        QCOMPARE(fValue(stored), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_ShopSetup)
#include "tst_shopsetup.moc"
