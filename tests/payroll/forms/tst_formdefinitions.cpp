#include "FormsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Designer = 3; // every right of the codings and the form items, and new records
constexpr int Reader = 4;   // sees them, changes nothing
constexpr int Stranger = 7; // the designer's rights in company 2
const QList<int> DesignerRights{759, 761, 762, 764, 765, 766, 767, 768, 663, 692, 693};
// A record of form 100500 for person 000001 that stores coding 1 in item 53.
const QString Record = QStringLiteral(
    "SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, '{\"50\": \"1402/01/01\", \"51\": \"10\", "
    "\"53\": \"1\"}')");
// Score table 700 of company 1 whose detail sources are coding types 100503 (rows) and 100500 (columns),
// with one cell at coding 2's row and column key 1.
const QString ScoreCell = QStringLiteral(
    "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem, TblDetail1, TblDetail2)"
    " VALUES (700, 'امتیاز', 1, 100503, 100500);"
    "INSERT INTO Main.Tbl_FormsData (Company, RefTable, D1, D2, FormValue) VALUES (1, 700, '2', '1', 5)");
} // namespace

// What the server holds for the definitions of the coding types, codings and form items, whoever writes:
// the rights, the company, unique titles and codes, and nothing a stored record uses is deleted.
class tst_FormDefinitions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Designer, QStringLiteral("طراح"), Password, DesignerRights);
        pAddUser(Reader, QStringLiteral("بیننده"), Password, {759});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, DesignerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(FormsFixture::fSeed()));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_FormsData; DELETE FROM Main.Tbl_DefineTables")));
    }

    // Each write as a user's role: "" means it went through, else a part of the refusal.
    void writes_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("before"); // run as the installation first
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString newType = QStringLiteral("SELECT Main.SP_SaveCodingType(1, NULL, 'مدارک', 0, 0, NULL)");
        QTest::newRow("designer adds a type") << Designer << QString() << newType << "";
        QTest::newRow("reader adds a type") << Reader << QString() << newType << "right 761";
        QTest::newRow("another company's user") << Stranger << QString() << newType << "company 1";
        QTest::newRow("title equal but for blanks")
            << Designer << QString()
            << "SELECT Main.SP_SaveCodingType(1, NULL, ' انواع  استخدام', 0, 0, NULL)"
            << "عنوان تکراري مي باشد";
        QTest::newRow("empty title") << Designer << QString()
                                     << "SELECT Main.SP_SaveCodingType(1, NULL, '  ', 1, 0, NULL)"
                                     << "لطفا عنوان را وارد کنيد.";
        QTest::newRow("an icon over 1 MB") << Designer << QString()
                                           << "SELECT Main.SP_SaveCodingType(1, NULL, 'رتبه', 1, 1, NULL, "
                                              "decode(repeat('00', 1048577), 'hex'))"
                                           << "حجم آیکون بیش از 1 مگابایت است.";
        QTest::newRow("another company's type edited")
            << Designer << QString() << "SELECT Main.SP_SaveCodingType(1, 100600, 'x', 1, 0, NULL)"
            << "نوع کدینگ مورد نظر وجود ندارد.";
        QTest::newRow("a type with codings changes kind")
            << Designer << QString()
            << "SELECT Main.SP_SaveCodingType(1, 100503, 'انواع استخدام', 1, 0, NULL, NULL, "
               "Main.Fun_RecordVersion('main.codingtype', 1, '{100503}'))"
            << "نوع و عامل مرتبط آن قابل تغییر نمی باشد";
        QTest::newRow("a type with codings is renamed")
            << Designer << QString()
            << "SELECT Main.SP_SaveCodingType(1, 100503, 'استخدام', 0, 0, NULL, NULL, "
               "Main.Fun_RecordVersion('main.codingtype', 1, '{100503}'))"
            << "";
        QTest::newRow("a type with codings deleted")
            << Designer << QString() << "SELECT Main.SP_DeleteCodingType(1, 100503)"
            << "رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد";
        QTest::newRow("a form with items deleted")
            << Designer << QString() << "SELECT Main.SP_DeleteCodingType(1, 100500)"
            << "رکورد انتخابی دارای آیتم می باشد";
        QTest::newRow("reader deletes a type")
            << Reader << QString() << "SELECT Main.SP_DeleteCodingType(1, 100600)"
            << "right 764";
        QTest::newRow("code taken in its type")
            << Designer << QString() << "SELECT Main.SP_SaveCoding(1, NULL, 100503, 2, 'پیمانی', NULL, NULL)"
            << "ترتيب تکراري مي باشد";
        QTest::newRow("codings of a form")
            << Designer << QString() << "SELECT Main.SP_SaveCoding(1, NULL, 100500, 1, 'x', NULL, NULL)"
            << "نوع کدینگ مورد نظر وجود ندارد.";
        QTest::newRow("range upside down")
            << Designer << QString() << "SELECT Main.SP_SaveCoding(1, NULL, 100503, NULL, 'x', '9', '3')"
            << "ابتدای بازه از انتهای آن بزرگتر است.";
        QTest::newRow("range not a number")
            << Designer << QString()
            << "SELECT Main.SP_SaveCoding(1, NULL, 100503, NULL, 'x', '1; drop', '3')"
            << "حدود بازه باید عدد باشد.";
        QTest::newRow("a coding a record stores deleted")
            << Designer << Record << "SELECT Main.SP_DeleteCoding(1, 1)"
            << "آیتم انتخابی در پرونده استفاده شده است و قابل حذف نمی باشد";
        QTest::newRow("a coding a record stores renumbered")
            << Designer << Record
            << "SELECT Main.SP_SaveCoding(1, 1, 100503, 7, 'رسمی', NULL, NULL, "
               "Main.Fun_RecordVersion('main.coding', 1, '{1}'))"
            << "ترتيب و بازه آن قابل تغییر نمی باشد";
        QTest::newRow("a coding a score table's row stores deleted")
            << Designer << ScoreCell << "SELECT Main.SP_DeleteCoding(1, 2)"
            << "آیتم انتخابی در جدول امتیازات استفاده شده است و قابل حذف نمی باشد";
        QTest::newRow("a coding a score table's row stores changes its range")
            << Designer << ScoreCell
            << "SELECT Main.SP_SaveCoding(1, 2, 100503, 2, 'قراردادی', '1', '5', "
               "Main.Fun_RecordVersion('main.coding', 1, '{2}'))"
            << "آیتم انتخابی در جدول امتیازات استفاده شده است و ترتيب و بازه آن قابل تغییر نمی باشد";
        QTest::newRow("a coding a score table's row stores renamed")
            << Designer << ScoreCell
            << "SELECT Main.SP_SaveCoding(1, 2, 100503, 2, 'موقت', NULL, NULL, "
               "Main.Fun_RecordVersion('main.coding', 1, '{2}'))"
            << "";
        // Key 1 sits in the column, whose source is another type: coding 1 is not the cell's.
        QTest::newRow("a coding whose key a cell holds under another type deleted")
            << Designer << ScoreCell << "SELECT Main.SP_DeleteCoding(1, 1)"
            << "";
        QTest::newRow("a coding no record stores deleted")
            << Designer << Record << "SELECT Main.SP_DeleteCoding(1, 2)"
            << "";
        QTest::newRow("a salary item twice on a form")
            << Designer << QString()
            << "SELECT dbo.SP_Fee_SaveFormItem(1, NULL, 100500, 52, NULL, NULL, 0, 0, 0)"
            << "آیتم تکراري مي باشد";
        QTest::newRow("an item onto another company's form")
            << Designer << QString()
            << "SELECT dbo.SP_Fee_SaveFormItem(1, NULL, 100600, 52, NULL, NULL, 0, 0, 0)"
            << "فرم مورد نظر وجود ندارد.";
        QTest::newRow("a parent of another form")
            << Designer << QString()
            << "SELECT dbo.SP_Fee_SaveFormItem(1, NULL, 100502, 52, NULL, 1, 0, 0, 0)"
            << "فیلتر کننده باید آیتم دیگری از همین فرم باشد.";
        QTest::newRow("reader adds an item")
            << Reader << QString()
            << "SELECT dbo.SP_Fee_SaveFormItem(1, NULL, 100502, 52, NULL, NULL, 0, 0, 0)"
            << "right 766";
        QTest::newRow("an item records hold deleted")
            << Designer << Record << "SELECT dbo.SP_Fee_DeleteFormItem(1, 2)"
            << "عامل انتخابی در سیستم استفاده شده است و قابل حذف نمی باشد";
        QTest::newRow("an item records hold changes its salary item")
            << Designer << Record
            << "SELECT dbo.SP_Fee_SaveFormItem(1, 2, 100500, 60, 2, NULL, 1, 0, 0,"
               " Main.Fun_RecordVersion('fee.formitem', 1, '{2}'))"
            << "عامل انتخابی در سیستم استفاده شده است و قابل تغییر نمی باشد";
        QTest::newRow("an item records hold becomes optional")
            << Designer << Record
            << "SELECT dbo.SP_Fee_SaveFormItem(1, 2, 100500, 51, 2, NULL, 0, 0, 0,"
               " Main.Fun_RecordVersion('fee.formitem', 1, '{2}'))"
            << "";
        QTest::newRow("an item no record holds deleted")
            << Designer << Record << "SELECT dbo.SP_Fee_DeleteFormItem(1, 9)"
            << "";
        QTest::newRow("another company's item deleted")
            << Stranger << QString() << "SELECT dbo.SP_Fee_DeleteFormItem(1, 40)"
            << "company 1";
        for (const char *table : {"Main.Tbl_CodingTypes", "Main.Tbl_Codings", "Main.Tbl_FormItems"}) {
            QTest::addRow("direct delete of %s", table)
                << Designer << QString() << QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))
                << "permission denied";
        }
        QTest::newRow("direct insert of a coding") << Designer << QString()
                                                   << "INSERT INTO Main.Tbl_Codings (ID, Company, cType, "
                                                      "cCode, cTitle) VALUES (99, 1, 100503, 9, 'x')"
                                                   << "permission denied";
    }

    void writes()
    {
        QFETCH(int, user);
        QFETCH(QString, before);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        if (!before.isEmpty()) QVERIFY(fRun(before));
        const int company = user == Stranger ? 2 : 1;
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString message = fUserMessage(sql);
        if (refusal.isEmpty())
            QCOMPARE(message, QString());
        else
            QVERIFY2(message.contains(refusal), qPrintable(message));
    }

    // A record saved while an item is deleted: the delete waits for it, then finds the item in use.
    void deleteWaitsForRecord()
    {
        QCOMPARE(fConnectAs(1, Designer, Password), QString());
        QSqlQuery first(QSqlDatabase::database(Connection::Main));
        QVERIFY(first.exec(QStringLiteral("BEGIN")));
        QVERIFY(first.exec(QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, "
                                          "'{\"50\": \"1402/01/01\", \"51\": \"1\", \"52\": \"x\"}')")));
        const QString outcome = fSecondSessionAfterWait(
            1, Designer, Password, QStringLiteral("SELECT dbo.SP_Fee_DeleteFormItem(1, 3)"),
            [&] { return first.exec(QStringLiteral("COMMIT")); });
        pRestoreInstallation();
        QVERIFY2(outcome.contains(QStringLiteral("عامل انتخابی در سیستم استفاده شده است")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_FormItems WHERE ID = 3")),
                 QStringLiteral("1"));
    }

    // New keys from their sequences, codes and orders after the last, and the flags that do not apply
    // stored as 0.
    void savedValues()
    {
        QCOMPARE(fConnectAs(1, Designer, Password), QString());
        QString type, coding, item;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Main.SP_SaveCodingType(1, NULL, 'مدارک', 1, 1, 51)"), {},
                              &type),
                 QString());
        QVERIFY(type.toInt() > 100000);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Main.SP_SaveCoding(1, NULL, 100503, NULL, 'پیمانی', '', '')"),
                         {}, &coding),
            QString());
        // Item 52 (a file item) cannot lead to a decree nor 53 (a coding) be a score index.
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Fee_SaveFormItem(1, NULL, 100502, 52, NULL, 20, 1, 1, 1)"),
                     {}, &item),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT ctTitle || ctType || ctStandalone || ctRelated FROM "
                                       "Main.Tbl_CodingTypes WHERE ID = ?"),
                        {type.toInt()}),
                 QStringLiteral("مدارک1151"));
        QCOMPARE(fValue(QStringLiteral("SELECT cCode || cTitle FROM Main.Tbl_Codings WHERE ID = ?"),
                        {coding.toInt()}),
                 QStringLiteral("3پیمانی"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws(',', fOrder, RefParent, fMandatory, fLeadToFiat, fIndicator)"
                            " FROM Main.Tbl_FormItems WHERE ID = ?"),
                        {item.toInt()}),
                 QStringLiteral("4,20,1,0,0"));
        const QString decree = fValue(
            QStringLiteral("SELECT dbo.SP_Fee_SaveFormItem(1, NULL, 100502, 53, NULL, NULL, 0, 1, 1)"));
        QCOMPARE(fValue(QStringLiteral("SELECT fLeadToFiat FROM Main.Tbl_FormItems WHERE ID = ?"),
                        {decree.toInt()}),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_FormDefinitions)
#include "tst_formdefinitions.moc"
