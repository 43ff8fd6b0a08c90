#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineValuta.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

using namespace UserRoles;

namespace {
QString currencies()
{
    return fValue(
        QStringLiteral("SELECT string_agg(CodeFormal || ':' || CodeValuta || ':' || DefaultValue, ' ' "
                       "ORDER BY CodeFormal) FROM Tbl_Acc_DefineValuta WHERE Company = 1"));
}

void addCurrencies(const QString &values)
{
    QVERIFY(values.isEmpty() ||
            fRun(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, CodeValuta) VALUES ") +
                 values));
}
} // namespace

// Currencies: the standard list, their numbers and proposed codes, the checks before a save, the one default
// currency, the use check and the base currency.
class tst_DefineValuta : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void save(TForm_Acc_DefineValuta &form, const QString &code, int standard = 0, bool isDefault = false)
    {
        form.AclNew->trigger();
        form.MyEdit_CodeFormal->setText(code);
        if (standard)
            form.pChooseStandard(standard);
        else
            form.MyEdit_NameValuta->setText(QStringLiteral("ارز ") + code);
        form.CheckBox_DefaultValue->setChecked(isDefault);
        form.AclOk->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        // Currency keys come from the one series of every detail account, which the detail-account list
        // names.
        QVERIFY(fRun(QStringLiteral(
            "DO $$ BEGIN IF to_regclass('dbo.View_Acc_ListFormal') IS NULL THEN CREATE VIEW "
            "dbo.View_Acc_ListFormal"
            " AS SELECT Company, RecNo, CodeFormal, NameValuta AS NameFormal, 8 AS StateFormal, Active"
            " FROM Tbl_Acc_DefineValuta; END IF; END $$")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Acc_DefineValuta, Main.Tbl_SystemManager, Main.Tbl_GeneratePK, "
                                "Tbl_Main_DefineAccessUser")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 416), (1, 1, 417), "
                                    "(1, 1, 418), (1, 1, 419)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        Session.CompanyIsPrimary = true;
        Session.AccLenKind[8] = 3;
        Session.PreventDuplicateFormalCode = false;
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Today's ISO codes: the euro as EUR, none of the currencies it replaced, the current lira, peso and
    // real.
    void standardList_data()
    {
        QTest::addColumn<QString>("alpha");
        QTest::addColumn<bool>("offered");
        for (const char *alpha : {"IRR", "EUR", "USD", "TRY", "MXN", "BRL", "GBP", "MYR"})
            QTest::newRow(alpha) << alpha << true;
        for (const char *alpha : {"XBA", "FRF", "DEM", "ITL", "TRL", "MXP", "BRC"})
            QTest::newRow(alpha) << alpha << false;
    }

    void standardList()
    {
        QFETCH(QString, alpha);
        QFETCH(bool, offered);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.Fun_Acc_StandardValuta(1) WHERE Alpha = ?"),
                        {alpha}),
                 offered ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A picked standard currency keeps its number and leaves the list of its company only.
    void pickedStandard()
    {
        TForm_Acc_DefineValuta form;
        save(form, QStringLiteral("001"), 17);
        QCOMPARE(currencies(), QStringLiteral("001:17:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT NameLatin || ' ' || Alpha FROM Tbl_Acc_DefineValuta")),
                 QStringLiteral("Euro EUR"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM dbo.Fun_Acc_StandardValuta(1) WHERE CodeValuta = 17")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM dbo.Fun_Acc_StandardValuta(2) WHERE CodeValuta = 17")),
                 QStringLiteral("1"));
    }

    // The picker of standard currencies opens on the company's list (its function has no Company column).
    void standardPicker()
    {
        ScriptedResponder::start();
        {
            TForm_Acc_DefineValuta form;
            form.AclNew->trigger();
            form.AclSelectValuta->trigger();
        }
        const QStringList shown = ScriptedResponder::shownSummaries();
        ScriptedResponder::stop();
        QCOMPARE(shown.size(), 1); // the list, no error
        QVERIFY2(shown.first().startsWith(QStringLiteral("Form: ")), qPrintable(shown.first()));
    }

    // A currency defined freely takes a number after the standard ones (never one of theirs), or after the
    // largest free one; New proposes the code after the largest (zeros only when the company has none), not
    // ticked as the default.
    void numbering_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<int>("number");
        QTest::newRow("none") << ""
                              << "000" << 27;
        QTest::newRow("rial only") << "(1, 5, '001', 1)"
                                   << "002" << 27;
        QTest::newRow("after a free one") << "(1, 5, '001', 1), (1, 6, '007', 27)"
                                          << "008" << 28;
    }

    void numbering()
    {
        QFETCH(QString, existing);
        QFETCH(QString, proposed);
        QFETCH(int, number);
        addCurrencies(existing);
        TForm_Acc_DefineValuta form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_CodeFormal->text(), proposed);
        QVERIFY(!form.CheckBox_DefaultValue->isChecked());
        form.MyEdit_CodeFormal->setText(QStringLiteral("050"));
        form.MyEdit_NameValuta->setText(QStringLiteral("دینار"));
        form.AclOk->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT CodeValuta FROM Tbl_Acc_DefineValuta WHERE CodeFormal = '050'")),
            QString::number(number));
    }

    void checks_data()
    {
        QTest::addColumn<bool>("acrossKinds");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << false << ""
                                 << "لطفا کد تفصيل را وارد کنيد.";
        QTest::newRow("short code") << false << "01"
                                    << "فرمت استاندارد کد تفصيل 3 رقمي مي باشد.";
        QTest::newRow("another currency's") << false << "001"
                                            << "کد تفضیلی تکراري مي باشد";
        QTest::newRow("across kinds") << true << "001"
                                      << "کد تفضیلی تکراري مي باشد";
    }

    void checks()
    {
        QFETCH(bool, acrossKinds);
        QFETCH(QString, code);
        QFETCH(QString, message);
        addCurrencies(QStringLiteral("(1, 5, '001', 1)"));
        Session.PreventDuplicateFormalCode = acrossKinds;
        TForm_Acc_DefineValuta form;
        save(form, code);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QVERIFY(form.fEditing());
        QCOMPARE(currencies(), QStringLiteral("001:1:0"));
    }

    // Checking "default" on one currency clears it on the others of the company, by one save.
    void oneDefault()
    {
        TForm_Acc_DefineValuta form;
        save(form, QStringLiteral("001"), 1, true);
        save(form, QStringLiteral("002"), 16, true);
        QCOMPARE(currencies(), QStringLiteral("001:1:0 002:16:1"));
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET DefaultValue = 1")));
    }

    // A row naming the currency in any of the tables that refer to it blocks its delete, in the window and
    // on the server, and keeps its code; without such a row the delete goes through.
    void inUse_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("sale price list") << "Sal.Tbl_HeadSalePrice"
                                         << "RefValuta"
                                         << "5";
        QTest::newRow("treasury row") << "Tbl_Exr_DetailDocument"
                                      << "CodeFormal"
                                      << "'001'";
        QTest::newRow("bank account") << "Tbl_Acc_DefineAccountBank"
                                      << "CodeValuta"
                                      << "'001'";
        QTest::newRow("voucher row") << "Tbl_Acc_DetailDocumentAccounting"
                                     << "RNValuta"
                                     << "5";
        QTest::newRow("voucher display") << "Tbl_Acc_ShowDocumentAccounting"
                                         << "CodeValuta"
                                         << "'001'";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
    }

    void inUse()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        addCurrencies(QStringLiteral("(1, 5, '001', 1)"));
        if (table == QLatin1String("Tbl_Acc_DetailDocumentAccounting")) {
            // A note voucher's line in each company, naming the currency by its key.
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                "AdvertNo, "
                "DocumentDate) VALUES (2, 1, '1403/01/01', 1, 1, '1403/01/02'), (1, 1, '1403/01/01', 1, 1, "
                "'1403/01/02');"
                "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNValuta) "
                "VALUES (2, 1, 1, 5), (1, 1, 1, 5)")));
        } else if (table == QLatin1String("Tbl_Exr_DetailDocument")) {
            // A treasury document's line in each company, naming the currency by its code.
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument) VALUES "
                "(2, 1, '1403/01/01', 201), (1, 1, '1403/01/01', 201) ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, CodeFormal) VALUES "
                "(2, 1, 1, '001'), (1, 1, 1, '001')")));
        } else if (table == QLatin1String("Sal.Tbl_HeadSalePrice")) {
            // A price declaration in each company with its prices in the currency.
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) "
                "VALUES"
                " (9401, 1, '1403/01/01', '1403/12/30'), (9402, 2, '1403/01/01', '1403/12/30') ON CONFLICT "
                "DO NOTHING;"
                "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                "RefValuta,"
                " RefIssuant) VALUES (2, 1, '1403/01/01', 1, '1403/01/02', 5, 1), (1, 1, '1403/01/01', 1,"
                " '1403/01/02', 5, 1)")));
        } else if (!table.isEmpty()) {
            // The tables of later modules with the column that names a currency.
            QVERIFY(fRun(
                QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Company integer);"
                               "ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 varchar(15);"
                               "ALTER TABLE %1 ADD COLUMN IF NOT EXISTS RecNo integer;"
                               "INSERT INTO %1 (Company, RecNo, %2) VALUES (2, 1, %3), (1, 1, %3)")
                    .arg(table, column, value)
                    .replace(QStringLiteral("RNValuta varchar(15)"), QStringLiteral("RNValuta integer"))));
        }
        TForm_Acc_DefineValuta form;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        if (table.isEmpty()) {
            QCOMPARE(currencies(), QString());
            return;
        }
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("اين رکورد قابل حذف نمي باشد.")});
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_CodeFormal->isReadOnly());
        QVERIFY(!form.CheckBox_ValutaDecimal->isHidden() && form.CheckBox_ValutaDecimal->isEnabled());
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineValuta")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET CodeFormal = '002'")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET ValutaDecimal = 1")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM %1").arg(table)));
        QCOMPARE(currencies(), QStringLiteral("001:1:0"));
    }

    // New and Delete are the primary company's; other companies only view and edit.
    void otherCompany()
    {
        addCurrencies(QStringLiteral("(1, 5, '001', 1)"));
        Session.CompanyIsPrimary = false;
        TForm_Acc_DefineValuta form;
        QVERIFY(!form.AclNew->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());
        QVERIFY(form.AclEdit->isEnabled());
    }

    // One rule for the base currency: the one the settings name, else the rial; the log-in asks the same.
    void baseCurrency_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("base");
        QTest::newRow("not set") << "" << 5;
        QTest::newRow("named") << "6" << 6;
        QTest::newRow("names none of them") << "99" << 5;
    }

    void baseCurrency()
    {
        QFETCH(QString, setting);
        QFETCH(int, base);
        addCurrencies(QStringLiteral("(1, 5, '001', 1), (1, 6, '016', 16)"));
        if (!setting.isEmpty())
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, BaseValuta) VALUES (1, ?)"),
                     {setting.toInt()}));
        QCOMPARE(fBaseValutaRecNo(), base);
    }

    // A currency a bank account names stays for a user's own role writing the table directly: neither
    // deleted nor renamed, with the window's refusal; its flags still change.
    void serverKeepsAUsedCurrency_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("delete") << "DELETE FROM Tbl_Acc_DefineValuta WHERE RecNo = 802"
                                << QStringLiteral("اين رکورد قابل حذف نمي باشد.");
        QTest::newRow("rename") << "UPDATE Tbl_Acc_DefineValuta SET NameValuta = 'دلار کانادا' WHERE RecNo = 802"
                                << QStringLiteral("اين رکورد قابل ویرایش نمي باشد.");
        QTest::newRow("flags") << "UPDATE Tbl_Acc_DefineValuta SET Active = 0 WHERE RecNo = 802" << QString();
    }
    void serverKeepsAUsedCurrency()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta)"
            " VALUES (1, 802, '002', 'دلار', 16);"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) VALUES (1, 2, 1, '101', 'مرکزی')"
            " ON CONFLICT DO NOTHING;"
            "DELETE FROM Tbl_Acc_DefineAccountBank;"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RefArm, CodeValuta)"
            " VALUES (1, 900, '0005', '100-200', 2, '002')")));
        pAddUser(2, QStringLiteral("کاربر"), QStringLiteral("pw-currency"), {416, 417, 418});
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("pw-currency")), QString());
        const QString refusal = fUserMessage(sql);
        pRestoreInstallation();
        pDropRoles();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineAccountBank; DELETE FROM Tbl_Main_DefineUser")));
        QCOMPARE(refusal, message);
    }
};

QTEST_MAIN(tst_DefineValuta)
#include "tst_definevaluta.moc"
