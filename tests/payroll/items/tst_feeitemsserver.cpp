#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // every right of the items and types
constexpr int Attacher = 4; // attaches and detaches only (654)
constexpr int NoRights = 5;
constexpr int Stranger = 7; // the officer's rights in the second company
const QList<int> OfficerRights{650, 651, 652, 653, 654, 655, 656, 658, 659, 660, 661, 609, 610, 611, 612};
} // namespace

// What the server holds for the salary items, employment types and item settings, whoever writes: each
// change needs its right, an item or type in use keeps what its uses rest on, a settings row's change
// stamp is the server's, and every company keeps to its own rows.
class tst_FeeItemsServer : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType)"
                                    " VALUES (100501, 'سوابق', 1, 1)")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, OfficerRights);
        pAddUser(Attacher, QStringLiteral("ارتباط دهنده"), Password, {654});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, OfficerRights, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Item 5 (a decree benefit) is attached to type 1 under insurance 1; item 9's formula uses it; item 11
    // is used by nothing. The second company has its own item 5.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Fee_BehoofDetail, Tbl_Fee_FiatItems, Tbl_Fee_MonthFeeItems, Tbl_Fee_MonthFee,"
            " Tbl_Fee_MonthInfoItems, Tbl_Fee_FiatDetail, Tbl_Fee_TempFiatDetail;"
            "DELETE FROM Main.Tbl_FormItems; DELETE FROM Tbl_Fee_SetupTimeCard; DELETE FROM "
            "Tbl_Fee_BehoofMaster; DELETE FROM "
            "Tbl_Fee_DefineEmployeeType; DELETE FROM "
            "Tbl_Fee_DefineInsurance;"
            "DELETE FROM Tbl_Main_HistoryLog;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'قراردادی'),"
            " (1, 2, 'رسمی'), (2, 1, 'قراردادی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, "
            "'تامین'), (2, 1, 'تامین');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex)"
            " VALUES (1, 5, 'حقوق پایه', 0, 0, 6), (1, 9, 'اضافه کار', 0, 1, 6), (1, 11, 'پاداش', 0, 1, 6),"
            " (2, 5, 'پایه', 0, 0, 6);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FormulList)"
            " VALUES (1, 5, 1, 1, NULL), (1, 9, 1, 1, E'@P5\\n*\\n2'), (2, 5, 1, 1, NULL)")));
    }

    // Each write asks its own right; "" means the write went through.
    void rights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString newItem = QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, "
                                               "FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
                                               " INTypeIndex) VALUES (1, 12, 'عیدی', 0, 1, 6)");
        QTest::newRow("new item, no right") << NoRights << newItem << "needs right 651";
        QTest::newRow("new item") << Officer << newItem << "";
        QTest::newRow("rename item, no right")
            << Attacher << "UPDATE Tbl_Fee_BehoofMaster SET EnglishBehoof = 'Bonus' WHERE BehoofCode = 11"
            << "needs right 652";
        QTest::newRow("delete item, no right")
            << Attacher << "DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 11"
            << "needs right 653";
        QTest::newRow("new type, no right") << Attacher
                                            << "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, "
                                               "EmployeeCode, EmployeeName) VALUES (1, 3, 'x')"
                                            << "needs right 610";
        QTest::newRow("attach, no right") << NoRights
                                          << "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, "
                                             "EmployeeCode, CodeInsurance) VALUES (1, 11, 1, 1)"
                                          << "needs right 654";
        QTest::newRow("attach") << Attacher
                                << "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, "
                                   "CodeInsurance) VALUES (1, 11, 1, 1)"
                                << "";
        QTest::newRow("properties need 655")
            << Attacher << "UPDATE Tbl_Fee_BehoofDetail SET Taxable = 1 WHERE BehoofCode = 5"
            << "needs right 655";
        QTest::newRow("formula needs 656")
            << Attacher << "UPDATE Tbl_Fee_BehoofDetail SET FormulList = '1' WHERE BehoofCode = 5"
            << "needs right 656";
        QTest::newRow("a new date needs 656")
            << Attacher << "UPDATE Tbl_Fee_BehoofDetail SET FromDate = '1400/01/01' WHERE BehoofCode = 5"
            << "needs right 656";
        QTest::newRow("calculation order needs 661")
            << Attacher << "UPDATE Tbl_Fee_BehoofDetail SET CalculateNO = 1 WHERE BehoofCode = 5"
            << "needs right 661";
        QTest::newRow("payslip order needs 660")
            << Attacher << "UPDATE Tbl_Fee_BehoofDetail SET FishViewNO = 3 WHERE BehoofCode = 5"
            << "needs right 660";
        QTest::newRow("decree order needs 658")
            << Attacher << "UPDATE Tbl_Fee_BehoofDetail SET FormViewNO = 3 WHERE BehoofCode = 5"
            << "needs right 658";
        QTest::newRow("properties") << Officer
                                    << "UPDATE Tbl_Fee_BehoofDetail SET Taxable = 1 WHERE BehoofCode = 5"
                                    << "";
        QTest::newRow("a row moves to no other item")
            << Officer << "UPDATE Tbl_Fee_BehoofDetail SET BehoofCode = 11 WHERE BehoofCode = 5"
            << "تنظیمات عامل به عامل، نوع استخدام و بیمه دیگری منتقل نمی شود";
    }
    void rights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString shown = as(user, sql);
        if (refusal.isEmpty())
            QCOMPARE(shown, QString());
        else
            QVERIFY2(shown.contains(refusal), qPrintable(shown));
    }

    // An item or type in use keeps what its uses rest on, and is not deleted; what is not locked changes.
    void uses_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString attached = QStringLiteral("عامل انتخابی در ارتباط عوامل با بیمه اضافه شده است");
        QTest::newRow("delete attached item")
            << "DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 5" << attached;
        QTest::newRow("recode attached item")
            << "UPDATE Tbl_Fee_BehoofMaster SET BehoofCode = 50 WHERE BehoofCode = 5" << attached;
        QTest::newRow("retitle attached item")
            << "UPDATE Tbl_Fee_BehoofMaster SET FarsiBehoof = 'پایه' WHERE BehoofCode = 5" << attached;
        QTest::newRow("rekind attached item")
            << "UPDATE Tbl_Fee_BehoofMaster SET BehoofTypeIndex = 1 WHERE BehoofCode = 5" << attached;
        QTest::newRow("English title of an attached item")
            << "UPDATE Tbl_Fee_BehoofMaster SET EnglishBehoof = 'Base', ListType = 1 WHERE BehoofCode = 5"
            << "";
        QTest::newRow("recode unused item")
            << "UPDATE Tbl_Fee_BehoofMaster SET BehoofCode = 40 WHERE BehoofCode = 11"
            << "";
        QTest::newRow("delete unused item") << "DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 11"
                                            << "";
        QTest::newRow("detach an operand") << "DELETE FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 5"
                                           << "حقوق پایه در فرمول اضافه کار استفاده شده است";
        QTest::newRow("detach the formula's own item")
            << "DELETE FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 9"
            << "";
        const QString typeUsed = QStringLiteral("برای نوع استخدامی انتخابی عامل حقوقی تعریف شده است.");
        QTest::newRow("delete type in use")
            << "DELETE FROM Tbl_Fee_DefineEmployeeType WHERE EmployeeCode = 1" << typeUsed;
        QTest::newRow("retitle type in use")
            << "UPDATE Tbl_Fee_DefineEmployeeType SET EmployeeName = 'x' WHERE EmployeeCode = 1" << typeUsed;
        QTest::newRow("tax method of a type in use")
            << "UPDATE Tbl_Fee_DefineEmployeeType SET Tax = 0 WHERE EmployeeCode = 1" << typeUsed;
        QTest::newRow("kinds of a type in use") << "UPDATE Tbl_Fee_DefineEmployeeType SET TypeEmployee = 3, "
                                                   "FiatIssueType = 0 WHERE EmployeeCode = 1"
                                                << "";
        QTest::newRow("delete unused type") << "DELETE FROM Tbl_Fee_DefineEmployeeType WHERE EmployeeCode = 2"
                                            << "";
    }
    void uses()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString shown = as(Officer, sql);
        if (refusal.isEmpty())
            QCOMPARE(shown, QString());
        else
            QVERIFY2(shown.contains(refusal), qPrintable(shown));
    }

    // The tax rows of a type's own method keep it, and its title and method, as its other uses do; rows
    // of the other method do not.
    void typeTaxUses_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString table =
            QStringLiteral("INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode,"
                           " Topic) VALUES (1, 1, 1403, 2, 'جدول ۱۴۰۳')");
        // A percentage's tax group is a coding of the company's FeeTaxCode type.
        const QString percent =
            QStringLiteral("INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone)"
                           " VALUES (100900, 'گروه مالیاتی', 1, 0, 0) ON CONFLICT DO NOTHING;"
                           "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (9001, "
                           "1, 100900, 1, 'عادی')"
                           " ON CONFLICT DO NOTHING;"
                           "INSERT INTO Main.Tbl_SystemManager (Company, FeeTaxCode) VALUES (1, 100900)"
                           " ON CONFLICT (Company) DO UPDATE SET FeeTaxCode = 100900;"
                           "INSERT INTO Tbl_Fee_CentTax (Company, Year, EmployeeCode, Cent, TaxTypeCoding) "
                           "VALUES (1, 1403, 2, 10, 1)");
        const QString deleted =
            QStringLiteral("DELETE FROM Tbl_Fee_DefineEmployeeType WHERE EmployeeCode = 2");
        QTest::newRow("a table type with its table")
            << table << deleted << "برای نوع استخدامی انتخابی جدول مالیاتی تعریف شده است.";
        QTest::newRow("a table type retitled")
            << table << "UPDATE Tbl_Fee_DefineEmployeeType SET EmployeeName = 'x' WHERE EmployeeCode = 2"
            << "برای نوع استخدامی انتخابی جدول مالیاتی تعریف شده است.";
        QTest::newRow("a percentage type with its percentage")
            << "UPDATE Tbl_Fee_DefineEmployeeType SET Tax = 0 WHERE EmployeeCode = 2;" + percent << deleted
            << "برای نوع استخدامی انتخابی درصد مالیاتی تعریف شده است.";
        QTest::newRow("a table type with a percentage only") << percent << deleted << "";
    }
    void typeTaxUses()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(fixture));
        const QString shown = as(Officer, sql);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_HeaderTax; DELETE FROM Tbl_Fee_CentTax")));
        if (refusal.isEmpty())
            QCOMPARE(shown, QString());
        else
            QVERIFY2(shown.contains(refusal), qPrintable(shown));
    }

    // Each of an item's uses keeps it from deletion and from a change of kind, for any writer, in the
    // use's own words; a use in another company holds nothing here. Item 11 is used by nothing until the
    // row's fixture.
    void itemUses_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        struct Use
        {
            const char *name, *fixture, *refusal;
        };
        const Use uses[] = {
            {"per-item value",
             "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
             " VALUES (1, '100', 1403, 1, 'P11', 3)",
             "با عامل انتخابی کارکرد یا محاسبه حقوق انجام ده است"},
            {"decree row",
             "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
             " VALUES (1, 1, '100', 11, '2')",
             "عامل انتخابی در حکم استفاده شده است"},
            {"draft decree row",
             "INSERT INTO Tbl_Fee_TempFiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
             " VALUES (1, 1, '100', 11, '2')",
             "عامل انتخابی در حکم استفاده شده است"},
            {"form item",
             "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder) VALUES (9101, 1, "
             "100501, 11, 0)",
             "عامل انتخابی بعنوان آیتم فرم تعریف شده است"},
            {"setting",
             "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance) VALUES (1, "
             "11, 1, 1)",
             "عامل انتخابی در ارتباط عوامل با بیمه اضافه شده است"},
            {"another company's decree row",
             "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
             " VALUES (2, 1, '100', 11, '2')",
             ""},
        };
        for (const Use &use : uses) {
            QTest::addRow("%s, delete", use.name)
                << use.fixture << "DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 11" << use.refusal;
            QTest::addRow("%s, change of kind", use.name)
                << use.fixture << "UPDATE Tbl_Fee_BehoofMaster SET BehoofTypeIndex = 2 WHERE BehoofCode = 11"
                << use.refusal;
        }
    }
    void itemUses()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(fixture));
        QCOMPARE(as(Officer, sql), refusal);
        // The item window reads the same first use.
        QCOMPARE(fValueAs(1, Officer, Password,
                          QStringLiteral("SELECT Message FROM dbo.Fun_Fee_BehoofUses(1, 11) LIMIT 1")),
                 refusal);
    }

    // Amounts in decrees and payslips hold the item: no delete, and no detach from a pair whose payslips
    // carry it; an amount of zero is no use.
    void amountsHoldTheItem()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 9;"
                                    "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, "
                                    "ItemName, Amount) VALUES (1, '100', 1, 'P5', 0);")));
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_BehoofUses(1, 5) WHERE UseKind = 1")),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 2500000 WHERE ItemName = 'P5'")));
        QVERIFY(as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 5"))
                    .contains(QStringLiteral("حقوق پایه در حکم کارگزینی استفاده شده است")));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatItems;"
                                    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, "
                                    "OrderCode, EmployeeCode, CodeInsurance)"
                                    " VALUES (1, '100', 1403, 1, 0, 1, 1);"
                                    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, "
                                    "OrderCode, ItemName, Amount)"
                                    " VALUES (1, '100', 1403, 1, 0, 'P5', 100)")));
        QVERIFY(as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 5"))
                    .contains(QStringLiteral("حقوق پایه در فیش حقوقی استفاده شده است")));
        // The payslip names the type too.
        QVERIFY(as(Officer, QStringLiteral("DELETE FROM Tbl_Fee_DefineEmployeeType WHERE EmployeeCode = 1"))
                    .contains(QStringLiteral("نوع استخدامی")));
    }

    // The change stamp is the server's: a writer can neither name another user nor leave a change
    // unstamped, and every change leaves its history row.
    void changeStamp()
    {
        QCOMPARE(as(Officer,
                    QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET ChangeUser = 'someone', ChangeIndex = 9"
                                   " WHERE BehoofCode = 5")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT ChangeIndex || ':' || ChangeUser FROM Tbl_Fee_BehoofDetail"
                                       " WHERE Company = 1 AND BehoofCode = 5")),
                 QStringLiteral("0:") + TestDatabase::InstallationRole);
        QCOMPARE(as(Officer, QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FishView = 1, CalculateNO = 2, "
                                            "ChangeUser = 'someone' WHERE BehoofCode = 5")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT ChangeIndex || ':' || ChangeUser FROM Tbl_Fee_BehoofDetail"
                                       " WHERE Company = 1 AND BehoofCode = 5")),
                 QStringLiteral("3:") + fRoleName(1, Officer));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT count(*) FROM Tbl_Main_HistoryLog WHERE table_name ILIKE '%behoofdetail%'"
                            " AND sql_user = ?"),
                        {fRoleName(1, Officer)}),
                 QStringLiteral("2"));
    }

    // Another company's rows are neither seen nor changed.
    void otherCompany()
    {
        QString seen;
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("1"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "DELETE FROM Tbl_Fee_BehoofMaster WHERE Company = 1 AND BehoofCode = 11")),
                 QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET Taxable = 1 WHERE Company = 1")),
            QString());
        QVERIFY(
            !fUserMessage(QStringLiteral(
                              "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
                              " AgentTypeIndex, BehoofTypeIndex, INTypeIndex) VALUES (1, 30, 'x', 0, 1, 6)"))
                 .isEmpty());
        // Nor does it learn the other company's titles by trying them.
        const QString tried = fUserMessage(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
            " AgentTypeIndex, BehoofTypeIndex, INTypeIndex) VALUES (1, 31, 'پاداش', 0, 1, 6)"));
        QVERIFY2(!tried.isEmpty() && !tried.contains(QStringLiteral("تکراري")), qPrintable(tried));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster WHERE Company = 1")),
                 QStringLiteral("3"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Fee_BehoofDetail WHERE Company = 1 AND Taxable = 1")),
                 QStringLiteral("0"));
    }

    // No two items of a company share a Persian title or a non-empty English one, nor two types a title,
    // trimmed, whoever writes; another company's titles are its own.
    void uniqueTitles_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString item =
            QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                           "EnglishBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)"
                           " VALUES (1, 12, %1, %2, 0, 1, 6)");
        const QString farsi = QStringLiteral("عنوان فارسی تکراري مي باشد");
        const QString english = QStringLiteral("عنوان لاتین تکراري مي باشد");
        QTest::newRow("Persian title") << item.arg("' پاداش  '", "NULL") << farsi;
        QTest::newRow("English title") << item.arg("'عیدی'", "' Bonus'") << english;
        QTest::newRow("empty English titles") << item.arg("'عیدی'", "' '") << "";
        QTest::newRow("another company's title") << item.arg("'پایه'", "NULL") << "";
        QTest::newRow("renamed onto another")
            << "UPDATE Tbl_Fee_BehoofMaster SET FarsiBehoof = 'پاداش ' WHERE Company = 1 AND BehoofCode = 9"
            << farsi;
        QTest::newRow("recoded under its own title") << "UPDATE Tbl_Fee_BehoofMaster SET BehoofCode = 12, "
                                                        "EnglishBehoof = 'Reward' WHERE BehoofCode = 11"
                                                     << "";
        QTest::newRow("type title") << "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, "
                                       "EmployeeName) VALUES (1, 3, ' رسمی')"
                                    << "عنوان رسمی قبلاً ایجاد شده است.";
        QTest::newRow("type renamed onto another") << "UPDATE Tbl_Fee_DefineEmployeeType SET EmployeeName = "
                                                      "'رسمی' WHERE Company = 1 AND EmployeeCode = 1"
                                                   << "عنوان رسمی قبلاً ایجاد شده است.";
        QTest::newRow("type under its own title")
            << "UPDATE Tbl_Fee_DefineEmployeeType SET EmployeeName = ' رسمی', IndexEmployee = 1"
               " WHERE Company = 1 AND EmployeeCode = 2"
            << "";
    }
    void uniqueTitles()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_BehoofMaster SET EnglishBehoof = 'Bonus' WHERE Company = 1"
                                " AND BehoofCode = 11; UPDATE Tbl_Fee_BehoofMaster SET EnglishBehoof = ''"
                                " WHERE Company = 1 AND BehoofCode = 5")));
        QCOMPARE(as(Officer, sql), refusal);
    }

    // Of two sessions saving one title at once, the later waits for the earlier and is refused with the
    // message, not let through nor stopped by the bare index.
    void uniqueTitlesTwoSessions()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QSqlDatabase officer = QSqlDatabase::database(Connection::Main);
        QVERIFY(officer.transaction());
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, "
                                             "FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)"
                                             " VALUES (1, 12, 'عیدی', 0, 1, 6)")),
                 QString());
        const QString second = fSecondSessionAfterWait(
            1, Officer, Password,
            QStringLiteral(
                "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
                " BehoofTypeIndex, INTypeIndex) VALUES (1, 13, 'عیدی', 0, 1, 6)"),
            [&] { return officer.commit(); });
        QVERIFY2(second.contains(QStringLiteral("عنوان فارسی تکراري مي باشد")), qPrintable(second));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(BehoofCode::text, ',') FROM Tbl_Fee_BehoofMaster "
                                       "WHERE FarsiBehoof = 'عیدی'")),
                 QStringLiteral("12"));
    }

    // A monthly item that time-card templates map is deleted or given another kind only with the writer's
    // yes («این عامل حذف شود؟»), given in the same transaction for that item of that company; then its
    // template rows go with it, and another company's stay. The yes grants no right.
    void timeCardTemplates_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("yes"); // company:code, "earlier" when given in a transaction before
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("rowsLeft");
        const QString question =
            QStringLiteral("با حذف عامل کارکرد ماهانه این عامل از قالب تنظیمات کارت ساعت زنی حذف می شود");
        const QString drop = QStringLiteral("DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode = 12");
        const QString rekind =
            QStringLiteral("UPDATE Tbl_Fee_BehoofMaster SET BehoofTypeIndex = 1, INTypeIndex = 6"
                           " WHERE BehoofCode = 12");
        QTest::newRow("delete, no answer") << Officer << "" << drop << question << 2;
        QTest::newRow("change of kind, no answer") << Officer << "" << rekind << question << 2;
        QTest::newRow("delete, yes") << Officer << "1:12" << drop << "" << 0;
        QTest::newRow("change of kind, yes") << Officer << "1:12" << rekind << "" << 0;
        QTest::newRow("yes for another item") << Officer << "1:13" << drop << question << 2;
        QTest::newRow("yes in another company's name") << Officer << "2:12" << drop << question << 2;
        QTest::newRow("yes of an earlier transaction") << Officer << "1:12 earlier" << drop << question << 2;
        QTest::newRow("yes without the right") << Attacher << "1:12" << drop << "needs right 653" << 2;
        QTest::newRow("still monthly")
            << Officer << ""
            << "UPDATE Tbl_Fee_BehoofMaster SET INTypeIndex = 1 WHERE BehoofCode = 12"
            << "" << 2;
    }
    void timeCardTemplates()
    {
        QFETCH(int, user);
        QFETCH(QString, yes);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(int, rowsLeft);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_SetupTimeCard;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 12, 'روز کارکرد', 2, 2, 2), (2, 12, 'روز کارکرد', 2, 2, 2);"
            "INSERT INTO Tbl_Fee_SetupTimeCard (Company, TemplateNo, Priority, Caption, FieldName, "
            "IndexInType)"
            " VALUES (1, 0, 1, 'روز کارکرد', 'P12', 1), (1, 3, 2, 'روز کارکرد', 'P12', 1),"
            " (1, 3, 1, 'کد کارت خوان', 'MachineNo', 0), (2, 0, 1, 'روز کارکرد', 'P12', 1)")));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        const QStringList named = yes.split(u' ');
        const QString release = QStringLiteral("SELECT dbo.SP_Fee_ReleaseTimeCardItem(%1)")
                                    .arg(QString(named.first()).replace(u':', u','));
        if (named.size() > 1) QCOMPARE(fUserMessage(release), QString());
        QVERIFY(db.transaction());
        if (named.size() == 1 && !yes.isEmpty()) QCOMPARE(fUserMessage(release), QString());
        const QString shown = fUserMessage(sql);
        QVERIFY(shown.isEmpty() ? db.commit() : db.rollback());
        if (refusal.isEmpty())
            QCOMPARE(shown, QString());
        else
            QVERIFY2(shown.contains(refusal), qPrintable(shown));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_SetupTimeCard WHERE Company = 1 AND "
                                       "FieldName = 'P12'")),
                 QString::number(rowsLeft));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ':' || (SELECT count(*) FROM Tbl_Fee_BehoofMaster"
                                       " WHERE Company = 2 AND BehoofCode = 12) FROM Tbl_Fee_SetupTimeCard"
                                       " WHERE Company <> 1 OR FieldName = 'MachineNo'")),
                 QStringLiteral("2:1"));
    }

    // A writer who sets the settings the yes once lived in, by hand, has said no yes.
    void settingIsNoYes()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_SetupTimeCard;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex) VALUES (1, 12, 'روز کارکرد', 2, 2, 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_SetupTimeCard (Company, TemplateNo, Priority, Caption, FieldName, "
            "IndexInType)"
            " VALUES (1, 0, 1, 'روز کارکرد', 'P12', 1)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT set_config('tarvanel.fee_release_timecard', '1:12', true),"
                                    " set_config('tarvanel_rules.switched', txid_current()::text, true)")),
                 QString());
        const QString shown = fUserMessage(
            QStringLiteral("DELETE FROM Tbl_Fee_BehoofMaster WHERE Company = 1 AND BehoofCode = 12"));
        QVERIFY(db.rollback());
        QVERIFY2(shown.contains(QStringLiteral("از قالب تنظیمات کارت ساعت زنی حذف می شود")),
                 qPrintable(shown));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_SetupTimeCard WHERE FieldName = 'P12'")),
                 QStringLiteral("1"));
    }

    // The column name and operand follow from the code whatever a writer sends.
    void derivedNames()
    {
        QCOMPARE(
            as(Officer, QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
                                       " LatinBehoof, Param, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)"
                                       " VALUES (1, 12, '  عیدی ', 'Tbl_X', '@X', 0, 1, 6)")),
            QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT FarsiBehoof || ':' || LatinBehoof || ':' || Param FROM Tbl_Fee_BehoofMaster"
                     " WHERE Company = 1 AND BehoofCode = 12")),
                 QStringLiteral("عیدی:P12:@P12"));
    }

    // A company is given the system items it lacks and the delivered personnel form: its own item of a
    // system code, and its own title of a system item, stay as they are; a second run adds nothing; no user's role runs it, not even the
    // items' officer.
    void systemItemsSeeded()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                                    "AgentTypeIndex, BehoofTypeIndex, INTypeIndex)"
                                    " VALUES (1, 100, 'کارکرد', 2, 2, 2), (1, 7, 'مالیات حقوق', 1, 1, 6)")));
        const QString items = QStringLiteral(
            "SELECT string_agg(BehoofCode || '=' || FarsiBehoof, ', ' ORDER BY BehoofCode) FROM "
            "Tbl_Fee_BehoofMaster WHERE Company = 1 AND (BehoofCode >= 100 OR BehoofCode = 7)"
            " AND BehoofCode NOT IN (SELECT RefBehoof FROM Main.Tbl_FormItems WHERE Company = 1)");
        // With them the delivered personnel form, its three items once (dbo.SP_Fee_SeedPersonnelForm).
        const QString form = QStringLiteral("SELECT count(*) FROM Main.Tbl_FormItems i JOIN Main.Tbl_CodingTypes t"
                                            " ON t.ID = i.RefForm AND t.ctSystem = 1 WHERE i.Company = 1");
        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_SeedSystemItems(1)"))
                    .contains(u"permission denied"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Fee_SeedSystemItems(1)")));
        const QString expected = QStringLiteral(
            "7=مالیات حقوق, 100=کارکرد, 101=دستمزد ماهانه بیمه, 103=دستمزد روزانه بیمه, 104=روزهای ماموریت, "
            "113=حق بیمه بیکاری, 114=حق بیمه سهم کارفرما, 116=حق بیمه سهم کارمند, 118=حقوق و مزایای مشمول "
            "بیمه, 120=درآمد مشمول مالیات, 121=روزهای کسر کارکرد, 139=مشمول مالیات تا ماه قبل, 140=مالیات تا "
            "ماه قبل, 141=مشمول مالیات مستمر نقدی");
        QCOMPARE(fValue(items), expected);
        QCOMPARE(fValue(form), QStringLiteral("3"));
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Fee_SeedSystemItems(1)")));
        QCOMPARE(fValue(items), expected);
        QCOMPARE(fValue(form), QStringLiteral("3"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BehoofMaster WHERE Company = 2")),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_FeeItemsServer)
#include "tst_feeitemsserver.moc"
