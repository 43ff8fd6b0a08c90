#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3; // every right of the budget chart and its detail kinds
constexpr int Reader = 4;  // no right to write
constexpr int Other = 5;   // an officer of company 2

const QList<int> OfficerRights{402, 403, 404, 406,  407,  408,  409,  411,  412,  413,  414, 416,
                               417, 418, 419, 7025, 7026, 7027, 7028, 7030, 7031, 7032, 7033};

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fImport(const QString &kind, QString *refused = nullptr)
{
    return fUserMessage(
        QStringLiteral("SELECT coalesce(string_agg(Code || ':' || Reason, ' | ' ORDER BY Code), '')"
                       " FROM dbo.SP_Bud_ImportCodingDataFromAcc(1, 0, ?)"),
        {kind}, refused);
}

QString fCount(const QString &table)
{
    return fValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Company = 1").arg(table));
}
} // namespace

// The budget chart and its detail accounts as the server keeps them, tried through the copy from accounting
// and through users' own statements: codes per level and nested, used accounts kept, one key series and
// unique names across the detail kinds, one default currency, the rights and the company.
class tst_BudgetCodingServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1), (2, "
            "'دو', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, BudLenGroup, BudLenTotal, BudLenMoein, BudLenOther,"
            " BudLenValuta, BudLenCostCenter, AccLenGroup, AccLenTotal, AccLenMoein)"
            " VALUES (1, 1, 3, 5, 3, 2, 2, 1, 3, 5), (2, 1, 3, 5, 3, 2, 2, 1, 3, 5)"
            " ON CONFLICT (Company) DO UPDATE SET BudLenGroup = 1, BudLenTotal = 3, BudLenMoein = 5,"
            " BudLenOther = 3, BudLenValuta = 2, BudLenCostCenter = 2, AccLenGroup = 1, AccLenTotal = 3,"
            " AccLenMoein = 5;"
            // The accounting chart the copy reads: group 1 with Kol 101 and Moeins 10101, 10102; group 22 of
            // another length; Kol 301 whose group the budget will lack.
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES"
            " (1, 1, '1', 'دارایی'), (1, 2, '3', 'درآمد');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, CodeTotal, NameTotal, RefGroup) VALUES"
            " (1, 11, '101', 'نقد', 1), (1, 12, '102', 'بانک', 1), (1, 13, '301', 'فروش', 2);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal) VALUES"
            " (1, 21, '10101', 'صندوق', 11), (1, 22, '10102', 'تنخواه', 11);"
            // A Moein of the accounting chart's earlier length.
            "UPDATE Main.Tbl_SystemManager SET AccLenMoein = 4 WHERE Company = 1;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal) VALUES"
            " (1, 23, '1020', 'کوتاه', 12);"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES"
            " (1, 31, '001', 'سایر یک'), (1, 32, '002', 'سایر  یک')")));
        pAddUser(Officer, QStringLiteral("بودجه"), Password, OfficerRights);
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
        pAddUser(Other, QStringLiteral("دیگری"), Password, OfficerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The copy takes each level in one statement; it lists what it refused, and a second run adds nothing.
    void importFromAccounting()
    {
        pAs(Officer);
        QString refused;
        // The group "3" was taken; the Kol 301 too once its group is there.
        QCOMPARE(fImport(QStringLiteral("'Group'"), &refused), QString());
        QCOMPARE(refused, QString());
        QCOMPARE(fImport(QStringLiteral("Total"), &refused), QString());
        QCOMPARE(refused, QString());
        QCOMPARE(fImport(QStringLiteral("'Moein'"), &refused), QString());
        QCOMPARE(refused, QStringLiteral("1020:طول کد با طول کد بودجه یکسان نیست (کد 4 رقمی، بودجه 5 رقمی)"));
        QCOMPARE(fCount(QStringLiteral("Tbl_Bud_DefineMoein")), QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT t.CodeTotal FROM Tbl_Bud_DefineMoein m JOIN Tbl_Bud_DefineTotal t"
                     " ON t.Company = m.Company AND t.RecNo = m.RefTotal WHERE m.CodeMoein = '10102'")),
                 QStringLiteral("101"));
        // A name that differs from one already copied only by its blanks is refused across the kinds.
        QCOMPARE(fImport(QStringLiteral("'Other'"), &refused), QString());
        QCOMPARE(refused, QStringLiteral("002:عنوان قبلا در سیستم وارد شده"));
        for (const char *kind : {"'Group'", "'Total'", "'Moein'", "'Other'"})
            QCOMPARE(fImport(QLatin1String(kind), &refused), QString());
        QCOMPARE(fCount(QStringLiteral("Tbl_Bud_DefineGroup")), QStringLiteral("2"));
        QCOMPARE(fCount(QStringLiteral("Tbl_Bud_DefineTotal")), QStringLiteral("3"));
        QCOMPARE(fCount(QStringLiteral("Tbl_Bud_DefineMoein")), QStringLiteral("2"));
        QCOMPARE(fCount(QStringLiteral("Tbl_Bud_DefineOther")), QStringLiteral("1"));
        // A kind the budget has no table of is refused whole; another company's copy is not the user's.
        QVERIFY(!fImport(QStringLiteral("'Persona'")).isEmpty());
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Bud_ImportCodingDataFromAcc(2, 0, 'Group')"))
                .contains(QLatin1String("permission denied")));
        // The keys came from the counters: a new group takes the next one.
        QCOMPARE(fValue(QStringLiteral("SELECT Main.SP_GeneratePK(1, 'dbo', 'Tbl_Bud_DefineGroup') >"
                                       " (SELECT max(RecNo) FROM Tbl_Bud_DefineGroup)")),
                 QStringLiteral("true"));
        // The tree holds every account under its parent.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(AutoNumber || '<' || Parent, ' ' ORDER BY SortCode)"
                                  " FROM dbo.SP_Bud_ManageCodingsTree(1, ?) WHERE Type > 1"),
                   {Officer}),
            fValue(QStringLiteral(
                "SELECT string_agg(x, ' ' ORDER BY c) FROM ("
                " SELECT 'T' || t.RecNo || '<G' || t.RefGroup x, t.CodeTotal c FROM Tbl_Bud_DefineTotal t"
                " UNION ALL SELECT 'M' || m.RecNo || '<T' || m.RefTotal, m.CodeMoein"
                " FROM Tbl_Bud_DefineMoein m) s")));
        // The tree of the two charts is one function; a chart word it does not know is no table name.
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT * FROM Acc.Fun_ChartTree('Bud_DefineGroup, pg_roles', 1)"))
                .contains(QLatin1String("is not known")));
    }

    // Direct statements of a user: the chart's codes per level and nested in the parent's; a used account
    // neither deleted nor moved.
    void chartRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("code twice in a level") << "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, "
                                                  "CodeGroup, NameGroup) VALUES (901, 1, '1', 'دیگر')"
                                               << "tbl_bud_definegroup_code";
        QTest::newRow("title twice in a level") << "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, "
                                                   "CodeGroup, NameGroup) VALUES (901, 1, '5', 'دارایی')"
                                                << "tbl_bud_definegroup_name";
        QTest::newRow("group code of another length") << "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, "
                                                         "CodeGroup, NameGroup) VALUES (901, 1, '55', 'پنج')"
                                                      << "فرمت استاندارد کد گروه 1 رقمي مي باشد.";
        QTest::newRow("Kol outside its group")
            << "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup)"
               " SELECT 901, 1, '305', 'غلط', RecNo FROM Tbl_Bud_DefineGroup WHERE CodeGroup = '1'"
            << "کد گروه باید \"1\" باشد.";
        QTest::newRow("two cash Kols") << "UPDATE Tbl_Bud_DefineTotal SET IsCash = 1 WHERE Company = 1"
                                       << "tbl_bud_definetotal_cash";
        QTest::newRow("group with Kols deleted") << "DELETE FROM Tbl_Bud_DefineGroup WHERE CodeGroup = '1'"
                                                 << "در معرفی کل استفاده شده است";
        QTest::newRow("group with Kols recoded")
            << "UPDATE Tbl_Bud_DefineGroup SET CodeGroup = '7' WHERE CodeGroup = '1'"
            << "در معرفی کل استفاده شده است";
        QTest::newRow("Kol with Moeins moved to another group")
            << "UPDATE Tbl_Bud_DefineTotal SET RefGroup = (SELECT RecNo FROM Tbl_Bud_DefineGroup WHERE "
               "CodeGroup = '3')"
               " WHERE CodeTotal = '101'"
            << "در معرفی معین ها استفاده شده است";
        QTest::newRow("used Moein deleted") << "DELETE FROM Tbl_Bud_DefineMoein WHERE CodeMoein = '10101'"
                                            << "استفاده شده است و قابل حذف نمی باشد";
        QTest::newRow("used Moein recoded")
            << "UPDATE Tbl_Bud_DefineMoein SET CodeMoein = '10109' WHERE CodeMoein = '10101'"
            << "استفاده شده است و قابل حذف نمی باشد";
        QTest::newRow("kinds of a Moein out of the thirteen")
            << "UPDATE Tbl_Bud_DefineMoein SET Formal = '{14}' WHERE CodeMoein = '10102'"
            << "tbl_bud_definemoein_formal_check";
    }
    void chartRules()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        // A budget voucher's line names Moein 10101.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo)"
            " SELECT 1, 1, '1403/01/01', 1, 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_HeadDocumentAccounting);"
            "INSERT INTO Tbl_Bud_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein)"
            " SELECT 1, 1, 1, 1, RecNo FROM Tbl_Bud_DefineMoein WHERE CodeMoein = '10101'"
            " AND NOT EXISTS (SELECT 1 FROM Tbl_Bud_DetailDocumentAccounting WHERE DRecNo = 1);"
            "UPDATE Tbl_Bud_DefineTotal SET IsCash = 0")));
        pAs(Officer);
        const QString before = fValue(QStringLiteral(
            "SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT CodeGroup x FROM Tbl_Bud_DefineGroup UNION ALL"
            " SELECT CodeTotal || ':' || RefGroup || ':' || IsCash FROM Tbl_Bud_DefineTotal UNION ALL"
            " SELECT CodeMoein || ':' || Formal FROM Tbl_Bud_DefineMoein) s"));
        const QString message = fUserMessage(sql);
        QVERIFY2(message.contains(refusal), qPrintable(message));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT CodeGroup x FROM Tbl_Bud_DefineGroup "
                "UNION ALL"
                " SELECT CodeTotal || ':' || RefGroup || ':' || IsCash FROM Tbl_Bud_DefineTotal UNION ALL"
                " SELECT CodeMoein || ':' || Formal FROM Tbl_Bud_DefineMoein) s")),
            before);
    }

    // A Kol added under a group while the group takes another code, at every isolation level and in both
    // orders: the Kol holds its group by its key, and a REPEATABLE READ or SERIALIZABLE change would not see
    // it after the wait, so there the change is refused with a serialization failure. No Kol is left
    // outside its group's code.
    void kolAddedWhileGroupRecodedAtEveryLevel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        pAddKeyRaces("group 5",
                     QStringLiteral("INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, "
                                    "RefGroup) VALUES (903, 1, '501', 'کل پنج', 902)"),
                     QStringLiteral("UPDATE Tbl_Bud_DefineGroup SET CodeGroup = '6' WHERE Company = 1 AND "
                                    "RecNo = 902"));
    }
    void kolAddedWhileGroupRecodedAtEveryLevel()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) "
                                    "VALUES (902, 1, '5', 'پنج')")));
        const auto cleanup = qScopeGuard([] {
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Bud_DefineTotal WHERE Company = 1 AND RefGroup = 902;"
                                       "DELETE FROM Tbl_Bud_DefineGroup WHERE Company = 1 AND RecNo = 902"));
        });
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineTotal t JOIN Tbl_Bud_DefineGroup g "
                                       "ON g.Company = t.Company AND g.RecNo = t.RefGroup WHERE "
                                       "left(t.CodeTotal, length(g.CodeGroup)) <> g.CodeGroup")),
                 QStringLiteral("0"));
    }

    // The detail kinds: one key series across the kinds, a code once in its kind (another kind may have it),
    // a name once across the kinds blanks left out, a used centre kept, one default currency, currencies
    // added by the primary company only.
    void detailRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("key of another kind")
            << "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter)"
               " SELECT RecNo, 1, '07', 'مرکز' FROM Tbl_Bud_DefineOther LIMIT 1"
            << "کلید تفضیلی در نوع دیگری به کار رفته است";
        QTest::newRow("name of another kind, blanks moved")
            << "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter)"
               " VALUES (950, 1, '07', 'سای ریک')"
            << "نام تفضیلی تکراری می باشد";
        QTest::newRow("code twice in a kind")
            << "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter)"
               " VALUES (951, 1, '01', 'دوم')"
            << "تکراری";
        QTest::newRow("used centre deleted")
            << "DELETE FROM Tbl_Bud_DefineCostCenter WHERE CodeCostCenter = '01'"
            << "استفاده شده است و قابل حذف نمی باشد";
        QTest::newRow("second default currency") << "INSERT INTO Tbl_Bud_DefineValuta (RecNo, Company, "
                                                    "CodeFormal, CodeValuta, NameValuta, DefaultValue)"
                                                    " VALUES (952, 1, '02', 16, 'دلار آمريکا', 1)"
                                                 << "tbl_bud_definevaluta_default";
    }
    void detailRules()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter)"
            " SELECT Main.SP_GeneratePK(1, 'dbo', 'View_Bud_ListFormal'), 1, '01', 'مرکز یک'"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineCostCenter WHERE CodeCostCenter = '01');"
            "INSERT INTO Tbl_Bud_DefineValuta (RecNo, Company, CodeFormal, CodeValuta, NameValuta, "
            "DefaultValue)"
            " SELECT Main.SP_GeneratePK(1, 'dbo', 'View_Bud_ListFormal'), 1, '01', 1, 'ريال ايران', 1"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineValuta);"
            "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo)"
            " SELECT 1, 1, '1403/01/01', 1, 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_HeadDocumentAccounting);"
            "INSERT INTO Tbl_Bud_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "RNCostCenter)"
            " SELECT 1, 2, 1, 2, (SELECT min(m.RecNo) FROM Tbl_Bud_DefineMoein m WHERE m.Company = 1), RecNo"
            " FROM Tbl_Bud_DefineCostCenter WHERE CodeCostCenter = '01'"
            " AND NOT EXISTS (SELECT 1 FROM Tbl_Bud_DetailDocumentAccounting WHERE DRecNo = 2)")));
        pAs(Officer);
        const QString count =
            fValue(QStringLiteral("SELECT count(*) || ':' || sum(DefaultValue) FROM ("
                                  " SELECT 0 DefaultValue FROM Tbl_Bud_DefineCostCenter UNION ALL"
                                  " SELECT DefaultValue FROM Tbl_Bud_DefineValuta) s"));
        const QString message = fUserMessage(sql);
        QVERIFY2(message.contains(refusal), qPrintable(message));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ':' || sum(DefaultValue) FROM ("
                                       " SELECT 0 DefaultValue FROM Tbl_Bud_DefineCostCenter UNION ALL"
                                       " SELECT DefaultValue FROM Tbl_Bud_DefineValuta) s")),
                 count);
        // The view lists each account once, by a key no other kind has.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) = count(DISTINCT RecNo) FROM View_Bud_ListFormal")),
                 QStringLiteral("true"));
    }

    // What an edit of a Moein may change, tried as the officer's own statements (each undone after):
    // 10101 is on a voucher of the company's newest year, 10102 only on one of the year before; 10103 is
    // free but its code is on an accounting voucher from the warehouse this year; 10104 follows a standard
    // Moein. Group 1 of the Moein groups has a child, group 2.
    void moeinEdits_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString used = QStringLiteral("در اسناد استفاده شده و کد، عنوان، ارتباط ها و گروه آن قابل تغییر نیست");
        // clang-format off
        const struct { const char *name, *sql; QString refusal; } cases[] = {
            {"this year's Moein, its nature", "UPDATE Tbl_Bud_DefineMoein SET EssenceAccount = 3 WHERE CodeMoein = '10101'", QStringLiteral("این معین در اسناد استفاده شده")},
            {"this year's Moein, its exchange", "UPDATE Tbl_Bud_DefineMoein SET IndexCash = 2 WHERE CodeMoein = '10101'", QStringLiteral("این معین در اسناد استفاده شده")},
            {"this year's Moein, the Kol's active switch", "UPDATE Tbl_Bud_DefineMoein SET Active = 0 WHERE CodeMoein = '10101'", {}},
            {"this year's Moein, written unchanged", "UPDATE Tbl_Bud_DefineMoein SET NameMoein = NameMoein WHERE CodeMoein = '10101'", {}},
            {"last year's Moein, its nature", "UPDATE Tbl_Bud_DefineMoein SET EssenceAccount = 4, IsDetection = 1 WHERE CodeMoein = '10102'", {}},
            {"last year's Moein, its title", "UPDATE Tbl_Bud_DefineMoein SET NameMoein = 'دیگر' WHERE CodeMoein = '10102'", used},
            {"last year's Moein, its kinds", "UPDATE Tbl_Bud_DefineMoein SET Formal = '{1}' WHERE CodeMoein = '10102'", used},
            {"last year's Moein, its group", "UPDATE Tbl_Bud_DefineMoein SET RNGroupMoein = 2 WHERE CodeMoein = '10102'", used},
            {"kinds after a warehouse voucher", "UPDATE Tbl_Bud_DefineMoein SET Formal = '{2}' WHERE CodeMoein = '10103'", QStringLiteral("به دلیل صدور سند حسابداری از انبار امکان اصلاح ارتباط ها وجود ندارد.")},
            {"title after a warehouse voucher", "UPDATE Tbl_Bud_DefineMoein SET NameMoein = 'انبار' WHERE CodeMoein = '10103'", {}},
            {"kinds of a standard Moein's follower", "UPDATE Tbl_Bud_DefineMoein SET Formal = '{2}' WHERE CodeMoein = '10104'", QStringLiteral("به دلیل ارتباط با معین استاندارد امکان اصلاح ارتباط وجود ندارد")},
            {"a group with groups under it", "UPDATE Tbl_Bud_DefineMoein SET RNGroupMoein = 1 WHERE CodeMoein = '10103'", QStringLiteral("فقط آخرین لایه قابل انتخاب است")},
            {"a group of no tree", "UPDATE Tbl_Bud_DefineMoein SET RNGroupMoein = 77 WHERE CodeMoein = '10103'", QStringLiteral("گروه معین 77 یافت نشد")},
            {"a leaf group", "UPDATE Tbl_Bud_DefineMoein SET RNGroupMoein = 2 WHERE CodeMoein = '10103'", {}},
        };
        // clang-format on
        for (const auto &c : cases)
            QTest::newRow(c.name) << QString::fromUtf8(c.sql) << c.refusal;
    }
    void moeinEdits()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
            " VALUES (901, 1, '1402', '1402/01/01', '1402/12/29'), (902, 1, '1403', '1403/01/01', '1403/12/30')"
            " ON CONFLICT DO NOTHING;"
            "UPDATE Main.Tbl_SystemManager SET BudLenMoein = 5, AccLenMoein = 5 WHERE Company = 1;"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, RefMasterKey,"
            " RefMasterCompany) SELECT k.r, 1, k.c, k.n, t.RecNo, k.m, k.mc FROM Tbl_Bud_DefineTotal t,"
            " (VALUES (903, '10103', 'انبارها', NULL::integer, NULL::integer), (904, '10104', 'پیرو', 9, 1)) k(r, c, n, m, mc)"
            " WHERE t.CodeTotal = '101' ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Bud_DefineGroupMoein (RecNo, Company, Name, Parent, CodeParent, CodeGroup) VALUES"
            " (1, 1, 'ریشه', 0, '', '1'), (2, 1, 'برگ', 1, '1', '01') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo)"
            " SELECT 1, 905, '1402/01/01', 1, 1"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo = 905);"
            "INSERT INTO Tbl_Bud_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein)"
            " SELECT 1, 905, 905, 1, RecNo FROM Tbl_Bud_DefineMoein WHERE CodeMoein = '10102'"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal)"
            " VALUES (1, 24, '10103', 'انبارها', 11) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies) VALUES (1, 100,"
            " 'عمومی') ON CONFLICT DO NOTHING;"
            // (a voucher of the warehouse is the posting interface's to write)
            "BEGIN; SELECT Main.SP_SwitchRule('posting', true);"
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, DaysNo,"
            " DocumentDate, DocumentStateNo, CodeDocumentSpecies, BuildID) VALUES (1, 906, '1403/01/01', 1, 1, 1,"
            " '1403/02/10', 1, 100, 5) ON CONFLICT (Company, RecNo) DO NOTHING;"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, CodeMoein,"
            " Debtor, Creditor) VALUES (1, 906, 906, 1, 24, '10103', 10, 0) ON CONFLICT DO NOTHING; COMMIT")));
        QCOMPARE(fValue(QStringLiteral("SELECT FiscalYear FROM Tbl_Bud_HeadDocumentAccounting h"
                                       " JOIN Tbl_Bud_DetailDocumentAccounting d ON d.RefRecNo = h.RecNo"
                                       " JOIN Tbl_Bud_DefineMoein m ON m.RecNo = d.RNMoein"
                                       " WHERE m.CodeMoein = '10101' LIMIT 1")),
                 QStringLiteral("1403/01/01"));
        pAs(Officer);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        const QString message = fUserMessage(sql);
        QVERIFY(main.rollback());
        QVERIFY2(refusal.isEmpty() ? message.isEmpty() : message.contains(refusal), qPrintable(message));
    }

    // Support corrects the title of a used Moein with the right of title edits; a change of kinds turns
    // the year's temporary vouchers on the Moein into notes, asked with the Moein's edit right, and only
    // in the session's company.
    void moeinTitleAndNotes()
    {
        pRestoreInstallation();
        pAddUser(6, QStringLiteral("پشتیبان"), Password, OfficerRights + QList<int>{36});
        pAs(6);
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Tbl_Bud_DefineMoein SET NameMoein = 'تنخواه گردان' WHERE CodeMoein = '10102'")),
                 QString());
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Bud_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE Company = 1 AND RecNo IN (1, 905)")));
        pAs(Reader);
        QVERIFY(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_NoteMoeinDocuments(1, '1403/01/01', RecNo)"
                                            " FROM Tbl_Bud_DefineMoein WHERE CodeMoein = '10101'"))
                    .contains(QLatin1String("permission denied")));
        pAs(Other, 2);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_NoteMoeinDocuments(1, '1403/01/01', 1)")).isEmpty());
        pAs(Officer);
        QString changed;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Bud_NoteMoeinDocuments(1, '1403/01/01', RecNo)"
                                             " FROM Tbl_Bud_DefineMoein WHERE CodeMoein = '10101'"),
                              {}, &changed),
                 QString());
        QCOMPARE(changed, QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || DocumentStateNo, ',' ORDER BY RecNo)"
                                       " FROM Tbl_Bud_HeadDocumentAccounting WHERE RecNo IN (1, 905)")),
                 QStringLiteral("1:1,905:2"));
    }

    // A code another kind has is taken by a kind of its own.
    void codeOfAnotherKind()
    {
        pAs(Officer);
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Bud_DefineOther (RecNo, Company, CodeOther, NameOther)"
                     " VALUES (Main.SP_GeneratePK(1, 'dbo', 'View_Bud_ListFormal'), 1, '01', 'هم کد')")),
                 QString());
    }

    // Two officers making a currency the default at once: the second waits for the first and is refused,
    // so the company never has two defaults.
    void twoSessions()
    {
        pAs(Officer);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(
            fUserMessage(QStringLiteral(
                "UPDATE Tbl_Bud_DefineValuta SET DefaultValue = 0 WHERE Company = 1 AND DefaultValue = 1")),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Bud_DefineValuta (RecNo, Company, CodeFormal, CodeValuta, DefaultValue)"
                     " VALUES (Main.SP_GeneratePK(1, 'dbo', 'View_Bud_ListFormal'), 1, '07', 7, 1)")),
                 QString());
        const QString outcome = fSecondSessionAfterWait(
            1, Officer, Password,
            QStringLiteral(
                "UPDATE Tbl_Bud_DefineValuta SET DefaultValue = 1 WHERE Company = 1 AND CodeFormal = '01'"),
            [&] { return main.commit(); });
        QVERIFY2(outcome.contains(QLatin1String("tbl_bud_definevaluta_default")), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeFormal, ',') FROM Tbl_Bud_DefineValuta"
                                       " WHERE Company = 1 AND DefaultValue = 1")),
                 QStringLiteral("07"));
    }

    // The rights and the company hold for users' own statements.
    // A budget company's people: kept with their company and gone with it, a name once in a company, the
    // companies' rights, and another company's never seen.
    void companyEmployees()
    {
        pAs(Officer);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineCompany (RecNo, Company, CodeCompany, Caption, NameCompany)"
            " SELECT Main.SP_GeneratePK(1, 'dbo', 'View_Bud_ListFormal'), 1, '901', 'پارس', 'پارس'")));
        pAs(Officer);
        QCOMPARE(fUserMessage(QStringLiteral(
                     "INSERT INTO Tbl_Bud_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee,"
                     " FamilyEmployee, Job) SELECT 1, 1, RecNo, 'علی', 'رضایی', 'مدیر عامل'"
                     " FROM Tbl_Bud_DefineCompany WHERE CodeCompany = '901'")),
                 QString());
        const QString twice = fUserMessage(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee, FamilyEmployee, Job)"
            " SELECT 1, 2, RefRecNo, 'علی ر', 'ضایی', 'منشي' FROM Tbl_Bud_DefineEmployee"));
        QVERIFY2(twice.contains(QLatin1String("tbl_bud_defineemployee_name")),
                 qPrintable(twice));
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Tbl_Bud_DefineEmployee (Company, RecNo, RefRecNo,"
                                            " NameEmployee, FamilyEmployee, Job) VALUES (1, 3, 999999, 'مینا',"
                                            " 'کاظمی', 'منشي')"))
                    .contains(QLatin1String("foreign key")));
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(FullName, ',') FROM View_Bud_DefineEmployee"), {},
                              &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("علی رضایی"));
        pAs(Reader);
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Tbl_Bud_DefineEmployee SET Job = 'x'"))
                    .contains(QLatin1String("needs right 417")));
        pAs(Other, 2);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM View_Bud_DefineEmployee"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        pAs(Officer);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_DefineCompany WHERE CodeCompany = '901'")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fCount(QStringLiteral("Tbl_Bud_DefineEmployee")), QStringLiteral("0"));
    }

    void rightsAndCompany()
    {
        pAs(Reader);
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup)"
                                   " VALUES (990, 1, '8', 'هشت')"))
                    .contains(QLatin1String("needs right 402")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Main.SP_GeneratePK(1, 'dbo', 'View_Bud_ListFormal')"))
                    .contains(QLatin1String("permission denied")));
        // A currency of a company that is not the primary one is not added.
        pAs(Other, 2);
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Tbl_Bud_DefineValuta (RecNo, Company, CodeFormal, CodeValuta)"
                                   " VALUES (990, 2, '05', 16)"))
                    .contains(QStringLiteral("فقط شرکت اصلی")));
        // Another company's rows are neither seen nor written.
        for (const char *read :
             {"SELECT count(*) FROM Tbl_Bud_DefineGroup", "SELECT count(*) FROM View_Bud_ListFormal",
              "SELECT count(*) FROM dbo.SP_Bud_ManageCodingsTree(1, 5)",
              "SELECT count(*) FROM Tbl_Bud_FormalKey"}) {
            QString seen;
            QCOMPARE(fUserMessage(QLatin1String(read), {}, &seen), QString());
            QCOMPARE(seen, QStringLiteral("0"));
        }
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_DefineGroup SET NameGroup = 'x' WHERE Company = 1")),
            QString());
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup)"
                                   " VALUES (991, 1, '9', 'نه')"))
                    .contains(QLatin1String("row-level security")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineGroup WHERE NameGroup = 'x'")),
                 QStringLiteral("0"));
        // The centres' and activities' rights are named as the rights tree shows them.
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(acName, '|' ORDER BY RecNo) FROM Main.Tbl_SystemActionForms"
                                       " WHERE RecNo IN (7024, 7029)")),
                 QStringLiteral("مرکز مسئوليت|فعالیت/قرارداد"));
    }
};

QTEST_MAIN(tst_BudgetCodingServer)
#include "tst_budgetcodingserver.moc"
