#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace {
const QStringList FormalKinds = {
    QStringLiteral("گروه ساير"),          QStringLiteral("گروه اشخاص"),
    QStringLiteral("گروه شرکتها"),        QStringLiteral("گروه مراکز هزينه"),
    QStringLiteral("گروه فعالیت"),        QStringLiteral("گروه اعتبارات اسنادي"),
    QStringLiteral("گروه حسابهاي بانکي"), QStringLiteral("گروه ارز"),
    QStringLiteral("گروه انبار"),         QStringLiteral("گروه اموال و دارايي ثابت"),
    QStringLiteral("گروه صندوق"),         QStringLiteral("گروه کالا فروش"),
    QStringLiteral("گروه مشتري")};
const QString Injection = QStringLiteral("1); DROP TABLE Tbl_Acc_DefineGroupFormal; --'");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// Ends a stretch run under a user's own role, also when a lookup throws.
struct UsersRole
{
    ~UsersRole() { UserRoles::pRestoreInstallation(); }
};

// The project fields of the current row, in a fixed order.
QStringList projectFields(const DataSet &rows)
{
    QStringList values;
    for (const char *field :
         {"RNProject", "CodeProject", "NameProject", "DRefProject", "DCodeProject", "DRNGroupProjectFormal"})
        values << rows.asString(QLatin1String(field));
    return values;
}
} // namespace

class tst_Lookups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        // A stand-in for the item attributes' numbering, answering with what it was given, so the tests see
        // the arguments.
        QVERIFY(run(QStringLiteral(
            "DROP FUNCTION Clr.Fun_GetNextNumberForIntAutoIncSpecial(integer, integer, integer, integer);"
            "CREATE FUNCTION Clr.Fun_GetNextNumberForIntAutoIncSpecial(integer, integer, integer, integer)"
            " RETURNS text LANGUAGE sql AS $$ SELECT concat_ws('/', $1, $2, $3, $4) $$")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Router) VALUES"
            " (1, 3, 'بازار', '{-2}{3}'), (1, -2, 'ريشه', '{-2}'), (2, 4, 'ديگر', '{4}');"
            "INSERT INTO Tbl_Acc_DefineGroupMoein (Company, RecNo, Parent, Name, CodeGroup, RNTotal)"
            " VALUES (1, 1, 0, 'جاری', '11', 1), (1, 2, 1, 'نقد', '1', 1), (1, 5, 2, 'بانک', '2', 1),"
            " (2, 6, 0, 'دیگر', '11', 1), (1, 7, 8, 'حلقه', '3', 1), (1, 8, 7, 'حلقه دو', '4', 1)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void baseValuta()
    {
        QCOMPARE(fBaseValutaRecNo(), 0);
        QCOMPARE(fBaseValutaCode(), QString());
        QCOMPARE(fBaseValutaName(), QString());
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, CodeFormal, NameValuta) VALUES"
            " (1, 5, 2, '002', 'دلار'), (1, 7, 1, '001', 'ریال'), (2, 9, 1, '009', 'یورو')")));
        QCOMPARE(fBaseValutaRecNo(), 7);
        QCOMPARE(fBaseValutaCode(), QStringLiteral("001"));
        QCOMPARE(fBaseValutaName(), QStringLiteral("ریال"));
    }

    void accRouter_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("path");
        QTest::newRow("group") << "3" << QStringLiteral("ريشه / بازار");
        QTest::newRow("another company's group") << "4"
                                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a number") << Injection << "0";
    }
    void accRouter()
    {
        QFETCH(QString, group);
        QTEST(fAccRouter(group), "path");
    }

    void accRouterAccount_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("path");
        QTest::newRow("group") << "5" << QStringLiteral("جاری / نقد / بانک");
        QTest::newRow("root") << "1" << QStringLiteral("جاری");
        QTest::newRow("another company's group") << "6"
                                                 << "";
        QTest::newRow("a parent loop ends") << "7" << QStringLiteral("حلقه دو / حلقه");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("quotes are only text") << Injection << "";
    }
    void accRouterAccount()
    {
        QFETCH(QString, value);
        QTEST(fAccRouterAccount(value), "path");
    }

    void groupFormalExists_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("exists");
        QTest::newRow("present") << "3" << true;
        QTest::newRow("absent") << "8" << false;
        QTest::newRow("another company's") << "4" << false;
        QTest::newRow("key that sorts before 0") << "-2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << Injection << false;
    }
    void groupFormalExists()
    {
        QFETCH(QString, group);
        QTEST(fGroupFormalExists(group), "exists");
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineGroupFormal")),
                 QStringLiteral("3"));
    }

    void moeinTakesFormal_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<bool>("takes");
        QTest::newRow("cost centres, activities, currency") << "{4}{5}{8}" << false;
        QTest::newRow("cost centres and goods sold") << "{4}{12}" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("others") << "{1}" << true;
        QTest::newRow("customers") << "{13}" << true;
        QTest::newRow("no such kind") << "{14}{0}" << false;
    }
    void moeinTakesFormal()
    {
        QFETCH(QString, kinds);
        QTEST(fMoeinTakesFormal(kinds), "takes");
    }

    void formalCheckList_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QList<int>>("ticked");
        QTest::newRow("persons and customers") << "{2}{13}" << QList<int>{1, 12};
        QTest::newRow("three kinds") << "{1}{2}{7}" << QList<int>{0, 1, 6};
        QTest::newRow("kind 1 only, not 10 to 13") << "{1}" << QList<int>{0};
        QTest::newRow("kinds 10 to 13, not 1") << "{10}{11}{12}{13}" << QList<int>{9, 10, 11, 12};
        QTest::newRow("none") << "" << QList<int>{};
    }
    // Fetch ticks exactly the set's kinds, whatever was ticked before, and Save gives the set back.
    void formalCheckList()
    {
        QFETCH(QString, kinds);
        QFETCH(QList<int>, ticked);
        QListWidget list;
        list.addItems(FormalKinds);
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(Qt::Checked);
        QCOMPARE(pFormalCheckList(&list, kinds, QStringLiteral("Fetch")), QString());
        QList<int> shown;
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->checkState() == Qt::Checked) shown << i;
        QCOMPARE(shown, ticked);
        QCOMPARE(pFormalCheckList(&list, {}, QStringLiteral("Save")), kinds);
        QCOMPARE(pFormalCheckList(&list, QStringLiteral("{3}"), QStringLiteral("Other")), QString());
        QCOMPARE(pFormalCheckList(&list, {}, QStringLiteral("Save")), kinds);
        QCOMPARE(pFormalCheckList(&list, {}, QStringLiteral("Clear")), QString());
        QCOMPARE(pFormalCheckList(&list, {}, QStringLiteral("Save")), QString());
    }

    void codePart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("result");
        QTest::newRow("group") << "110203"
                               << "Group"
                               << "1";
        QTest::newRow("total") << "110203"
                               << "Total"
                               << "110";
        QTest::newRow("short code") << "11"
                                    << "Total"
                                    << "11";
        QTest::newRow("other part") << "110203"
                                    << "Moein"
                                    << "";
    }
    void codePart()
    {
        QFETCH(QString, code);
        QFETCH(QString, part);
        Session.AccLenGroup = 1;
        Session.AccLenTotal = 3;
        QTEST(fCodePart(code, part), "result");
    }

    void itemGroupChecks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("serial");
        QTest::addColumn<bool>("kind7");
        QTest::addColumn<bool>("specType2");
        QTest::newRow("group with serial barcodes") << "100" << true << false << false;
        QTest::newRow("row attribute of kind 7") << "101" << false << true << true;
        QTest::newRow("row attribute of another kind") << "102" << false << false << true;
        QTest::newRow("item without a group") << "103" << false << false << false;
        QTest::newRow("another company's item") << "105" << false << false << false;
        QTest::newRow("empty item") << "" << false << false << false;
    }
    // Group 10 uses active serial barcodes. Group 11 has them switched off and a row attribute of kind 7;
    // group 12 has serials of another kind, a row attribute of kind 3 and a fixed attribute of kind 7.
    void itemGroupChecks()
    {
        QFETCH(QString, item);
        QVERIFY(run(QStringLiteral(
            "TRUNCATE Tbl_Clr_GroupObject, Tbl_Clr_DefineSerialBarcode, Clr.Tbl_DefineGroupObjectSpec,"
            " Clr.Tbl_NewDefineSpecial, Tbl_Clr_DefineGroupObject CASCADE;"
            "INSERT INTO Tbl_Clr_DefineGroupObject (Company, RecNo, CodeGroup, NameGroup) VALUES"
            " (1, 10, '10', 'a'), (1, 11, '11', 'b'), (1, 12, '12', 'c'), (2, 10, '10', 'a');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES"
            " (1, 100, 10), (1, 101, 11), (1, 102, 12), (2, 105, 10);"
            "INSERT INTO Tbl_Clr_DefineSerialBarcode (Company, RNGroup, Kind, IsActive) VALUES"
            " (1, 10, 1, 1), (1, 11, 1, 0), (1, 12, 2, 1), (2, 10, 1, 1);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (Company, RecNo, IndexKind, SpecialName, LengthSpecialCode)"
            " VALUES (1, 1, 7, 'x', 1), (1, 2, 3, 'y', 1), (2, 1, 7, 'x', 1);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType) VALUES"
            " (1, 11, 1, 2), (1, 12, 2, 2), (1, 12, 1, 1), (2, 10, 1, 2)")));
        QTEST(fObjectSerialBarcode(item), "serial");
        QTEST(fObjectSpecialKind7(item), "kind7");
        QTEST(fObjectSpecType2(item), "specType2");
    }

    void itemGroupCheckFailureReachesTheForm()
    {
        QVERIFY_THROWS_EXCEPTION(SqlError, fObjectSerialBarcode(Injection));
    }

    void nextSpecialNumber()
    {
        QCOMPARE(fNextSpecialNumber(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("4"), true),
                 QStringLiteral("1/100/4/10"));
        QCOMPARE(fNextSpecialNumber(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("4"), false),
                 QString());
        // A failure is not a number.
        QVERIFY_THROWS_EXCEPTION(
            SqlError, fNextSpecialNumber(Injection, QStringLiteral("10"), QStringLiteral("4"), true));
    }

    void armCostCenterValue_data()
    {
        QTest::addColumn<QString>("costCenter");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("branch key") << "20"
                                    << "RNArm"
                                    << "5";
        QTest::newRow("branch name") << "20"
                                     << "NameArm"
                                     << "شعبه شمال";
        QTest::newRow("empty is cost centre 0") << ""
                                                << "NameArm"
                                                << "مرکزی";
        QTest::newRow("cost centre without a branch") << "21"
                                                      << "RNArm"
                                                      << "";
        QTest::newRow("another company's") << "22"
                                           << "RNArm"
                                           << "";
    }
    void armCostCenterValue()
    {
        QFETCH(QString, costCenter);
        QFETCH(QString, column);
        QVERIFY(run(QStringLiteral(
            "TRUNCATE Tbl_Main_DefineArm, Tbl_Acc_ArmCostCenters;"
            "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, NameArm) VALUES (1, 5, 'شعبه شمال'), (1, 7, "
            "'مرکزی'),"
            " (2, 5, 'شعبه دیگر');"
            "INSERT INTO Tbl_Acc_ArmCostCenters (Company, RNArm, RNCostCenter) VALUES (1, 5, 20), (1, 7, 0),"
            " (2, 5, 22)")));
        QTEST(fArmCostCenterValue(costCenter, column), "value");
    }

    void relatedProject_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("row"); // RNObject, RecNoAdvert, DRefServiceName
        QTest::addColumn<bool>("clrOff");
        QTest::addColumn<bool>("salOff");
        QTest::addColumn<QStringList>("fields");
        const QStringList untouched = {"", "", "", "", "", ""};
        const QStringList warehouseProject = {"3", "P3", "پروژه سه", "", "", "33"};
        const QStringList saleProject = {"", "", "", "3", "P3", "33"};
        QTest::newRow("warehouse: first project by key")
            << 1 << "100, NULL, NULL" << false << false << warehouseProject;
        QTest::newRow("warehouse: voucher 0 is none")
            << 1 << "100, 0, NULL" << false << false << warehouseProject;
        QTest::newRow("warehouse: posted row") << 1 << "100, 55, NULL" << false << false << untouched;
        QTest::newRow("warehouse: no item") << 1 << "NULL, NULL, NULL" << false << false << untouched;
        QTest::newRow("warehouse: setting off") << 1 << "100, NULL, NULL" << true << false << untouched;
        QTest::newRow("warehouse: sales setting")
            << 1 << "100, NULL, NULL" << false << true << warehouseProject;
        QTest::newRow("warehouse: no project") << 1 << "104, NULL, NULL" << false << false << untouched;
        QTest::newRow("warehouse: another company's link")
            << 1 << "101, NULL, NULL" << false << false << untouched;
        QTest::newRow("sales: item") << 2 << "100, NULL, 1" << false << false << saleProject;
        QTest::newRow("sales: service")
            << 2 << "200, NULL, 2" << false << false << QStringList{"", "", "", "8", "P8", "88"};
        QTest::newRow("sales: item key is no service") << 2 << "100, NULL, 2" << false << false << untouched;
        QTest::newRow("sales: other row kind") << 2 << "100, NULL, 3" << false << false << untouched;
        QTest::newRow("sales: posted row") << 2 << "100, 9, 1" << false << false << untouched;
        QTest::newRow("sales: setting off") << 2 << "100, NULL, 1" << false << true << untouched;
        QTest::newRow("sales: warehouse setting") << 2 << "100, NULL, 1" << true << false << saleProject;
        QTest::newRow("purchase: service")
            << 3 << "200, NULL, 2" << false << false << QStringList{"", "", "", "8", "P8", "88"};
        QTest::newRow("purchase: item") << 3 << "100, NULL, 1" << false << false << saleProject;
        QTest::newRow("purchase: setting off") << 3 << "200, NULL, 2" << true << false << untouched;
        QTest::newRow("purchase: sales setting") << 3 << "100, NULL, 1" << false << true << saleProject;
    }
    void relatedProject()
    {
        QFETCH(int, mode);
        QFETCH(QString, row);
        QFETCH(bool, clrOff);
        QFETCH(bool, salOff);
        QVERIFY(run(QStringLiteral(
            "TRUNCATE Tbl_Acc_DefineProject, Tbl_Clr_ProjectRelatedObjects;"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
            " (1, 8, 'P8', 'پروژه هشت'), (1, 3, 'P3', 'پروژه سه'), (2, 3, 'Q3', 'دیگر');"
            "INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, RNProject, RNObject, RNService, "
            "RNGroupProject)"
            " VALUES (1, 8, 100, NULL, 88), (1, 3, 100, NULL, 33), (1, 8, NULL, 200, 88), (2, 3, 101, NULL, "
            "33)")));
        QVERIFY(run(
            QStringLiteral(
                "DROP TABLE IF EXISTS pg_temp.Tbl_Rows;"
                "CREATE TEMP TABLE Tbl_Rows (RNObject integer, RecNoAdvert integer, DRefServiceName integer,"
                " RNProject integer, CodeProject varchar(30), NameProject varchar(200), DRefProject integer,"
                " DCodeProject varchar(30), DRNGroupProjectFormal integer);"
                "INSERT INTO Tbl_Rows (RNObject, RecNoAdvert, DRefServiceName) VALUES (") +
            row + u')'));
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT * FROM pg_temp.Tbl_Rows"));
        rows.open();
        Session.Clr_RelatedProject = clrOff;
        Session.Sal_RelatedProject = salOff;
        pRelatedProject(rows, mode);
        Session.Clr_RelatedProject = Session.Sal_RelatedProject = false;
        QTEST(projectFields(rows), "fields");
    }

    void nationalCode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("iranian");
        QTest::addColumn<bool>("valid");
        QTest::newRow("person") << 1 << "0499370899" << true << true;
        QTest::newRow("person, leading zeros") << 1 << "0084575948" << true << true;
        QTest::newRow("person, remainder 0") << 1 << "9876543210" << true << true;
        QTest::newRow("person, remainder 1") << 1 << "1234567891" << true << true;
        QTest::newRow("person, remainder 10") << 1 << "1122334451" << true << true;
        QTest::newRow("person, wrong check digit") << 1 << "0499370898" << true << false;
        QTest::newRow("person, check digit of r instead of 11 - r") << 1 << "1122334450" << true << false;
        QTest::newRow("person, one digit repeated") << 1 << "1111111111" << true << false;
        QTest::newRow("person, zeros") << 1 << "0000000000" << true << false;
        QTest::newRow("person, nine digits") << 1 << "499370899" << true << false;
        QTest::newRow("person, eleven digits") << 1 << "04993708990" << true << false;
        QTest::newRow("person, a letter") << 1 << "04993708a9" << true << false;
        QTest::newRow("person, blanks around") << 1 << " 0499370899 " << true << true;
        QTest::newRow("person, Persian digits") << 1 << "۰۴۹۹۳۷۰۸۹۹" << true << true;
        QTest::newRow("person, quote") << 1 << "0499370899' OR '1'='1" << true << false;
        QTest::newRow("person, empty") << 1 << "" << true << false;
        QTest::newRow("foreigner") << 1 << "AB-12" << false << true;
        QTest::newRow("company") << 2 << "10861537892" << true << true;
        QTest::newRow("company, remainder 10") << 2 << "10861537080" << true << true;
        QTest::newRow("company, remainder 0") << 2 << "14860973010" << true << true;
        QTest::newRow("company, wrong check digit") << 2 << "10861537893" << true << false;
        QTest::newRow("company, serial of zeros") << 2 << "10100000030" << true << false;
        QTest::newRow("company, a person's code") << 2 << "0499370899" << true << false;
        QTest::newRow("person, a company's code") << 1 << "10861537892" << true << false;
        QTest::newRow("foreign company") << 2 << "X1" << false << true;
        QTest::newRow("no such kind") << 3 << "0499370899" << true << false;
    }
    void nationalCode()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(bool, iranian);
        QTEST(fCheckNationalCode(kind, code, iranian), "valid");
    }

    // Users work under roles of their own, members of tarvanel_user: every table the lookups read is theirs
    // to read, in their company.
    void usersMayAsk()
    {
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(9, QStringLiteral("کاربر"), password);
        QCOMPARE(UserRoles::fConnectAs(1, 9, password), QString());
        const UsersRole asUser;
        const bool serial = fObjectSerialBarcode(QStringLiteral("100"));
        const bool kind7 = fObjectSpecialKind7(QStringLiteral("101"));
        const bool exists = fGroupFormalExists(QStringLiteral("3"));
        const QString arm = fArmCostCenterValue(QStringLiteral("20"), QStringLiteral("NameArm"));
        const int valuta = fBaseValutaRecNo();
        const bool national = fCheckNationalCode(1, QStringLiteral("0499370899"), true);
        const bool postal = fCheckPostalCode(QStringLiteral("1193653471"), true);
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT 100 AS RNObject, NULL::integer AS RecNoAdvert, NULL::integer AS"
                                   " RNProject, NULL::text AS CodeProject, NULL::text AS NameProject,"
                                   " NULL::integer AS DRNGroupProjectFormal"));
        rows.open();
        pRelatedProject(rows, 1);
        QVERIFY(serial && kind7 && exists && national && postal);
        QCOMPARE(arm, QStringLiteral("شعبه شمال"));
        QCOMPARE(valuta, 7);
        QCOMPARE(rows.asString(QStringLiteral("RNProject")), QStringLiteral("3"));
    }

    void postalCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("iranian");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << "1193653471" << true << true;
        QTest::newRow("0 and 2 in the last five") << "1193602020" << true << true;
        QTest::newRow("0 in the first five") << "1093653471" << true << false;
        QTest::newRow("2 in the first five") << "1129653471" << true << false;
        QTest::newRow("one digit repeated") << "3333333333" << true << false;
        QTest::newRow("nine digits") << "119365347" << true << false;
        QTest::newRow("eleven digits") << "11936534711" << true << false;
        QTest::newRow("Persian digits") << "۱۱۹۳۶۵۳۴۷۱" << true << true;
        QTest::newRow("quote") << "1193653471' --" << true << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("abroad") << "SW1A 1AA" << false << true;
    }
    void postalCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, iranian);
        QTEST(fCheckPostalCode(code, iranian), "valid");
    }
};

QTEST_MAIN(tst_Lookups)
#include "tst_lookups.moc"
