#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "vouchers/Unit_Acc_DefineDocumentSpecies.h"
#include "vouchers/Unit_Acc_Main.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QAction>
#include <QTest>

// The species window, the data module's lists and the module's print templates.
namespace {
QString userSpecies()
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(RecNo || ':' || NameDocumentSpecies, ' | ' ORDER BY "
                       "RecNo), '') FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = 1 AND NoDelete = 0"));
}

QString listed(DataSet &list)
{
    QStringList keys;
    for (list.first(); !list.eof(); list.next())
        keys << list.value(QStringLiteral("RecNo")).toString();
    return keys.join(u',');
}
} // namespace

class tst_DocumentSpecies : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void add(TForm_Acc_DefineDocumentSpecies &form, const QString &name, const QString &latin = {})
    {
        form.AclNew->trigger();
        form.MyEdit_NameDocumentSpecies->setText(name);
        form.MyEdit_NameDocumentSpeciesLatin->setText(latin);
        form.AclOk->trigger();
    }

    bool locate(int recNo)
    {
        return DM_Accountancy().ADO_DefineDocumentSpecies.locate({QStringLiteral("RecNo")}, {recNo});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        // The company's row gives it the system species.
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) "
                                               "VALUES (1, 'شرکت') ON CONFLICT DO NOTHING")));
    }

    void cleanupTestCase()
    {
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fGrantOnly({451, 452, 453}));
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineDocumentSpecies WHERE NoDelete = "
                                               "0; TRUNCATE Tbl_Acc_HeadDocumentAccounting "
                                               "CASCADE")));
        Session.ReportLanguage = 1;
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Users' species take the next number; a name equal but for trailing blanks is the same name; the Latin
    // name must differ only for Latin reports.
    void savingSpecies_data()
    {
        QTest::addColumn<int>("reportLanguage");
        QTest::addColumn<QString>("species");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Persian reports") << 1 << QStringLiteral("1:اول | 2:دوم")
                                         << QStringList{QStringLiteral("نوع سند تکراري مي باشد"),
                                                        QStringLiteral("لطفا نوع سند را وارد کنيد.")};
        QTest::newRow("Latin reports") << 2 << QStringLiteral("1:اول")
                                       << QStringList{QStringLiteral("نوع سند تکراري مي باشد"),
                                                      QStringLiteral("لطفا نوع سند را وارد کنيد."),
                                                      QStringLiteral("نام لاتین نوع سند تکراري مي باشد")};
    }

    void savingSpecies()
    {
        QFETCH(int, reportLanguage);
        QFETCH(QString, species);
        QFETCH(QStringList, messages);
        Session.ReportLanguage = reportLanguage;
        TForm_Acc_DefineDocumentSpecies form;
        add(form, QStringLiteral("اول"), QStringLiteral("First"));
        add(form, QStringLiteral("اول  "), QStringLiteral("Other"));
        form.AclUndo->trigger();
        add(form, QStringLiteral("  "));
        form.AclUndo->trigger();
        add(form, QStringLiteral("دوم"), QStringLiteral("First"));
        QCOMPARE(fShownMessages().join(u'|'), messages.join(u'|'));
        QCOMPARE(userSpecies(), species);
    }

    // System species and species a voucher carries stay; a user's unused species goes.
    void deletingSpecies_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("message");
        QTest::newRow("system species")
            << 100 << false << QStringLiteral("نوع سند جزء اسناد سيستمي مي باشد و قابل حذف نمي باشد.");
        QTest::newRow("used by a voucher of an earlier year")
            << 1 << true << QStringLiteral("اين رکورد قابل حذف نمي باشد.");
        QTest::newRow("unused user species") << 1 << false << QString();
    }

    void deletingSpecies()
    {
        QFETCH(int, recNo);
        QFETCH(bool, used);
        QFETCH(QString, message);
        TForm_Acc_DefineDocumentSpecies form;
        add(form, QStringLiteral("اول"));
        if (used)
            QVERIFY(
                UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, "
                                               "FiscalYear, CodeDocumentSpecies, DocumentStateNo) VALUES "
                                               "(1, 1, '1390/01/01', 1, 1)")));
        ScriptedResponder::clear();
        QVERIFY(locate(recNo));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        if (!message.isEmpty()) QCOMPARE(fShownMessages(), QStringList{message});
        const bool kept = !fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = 1 AND RecNo = ?"),
            {recNo});
        QCOMPARE(kept, !message.isEmpty());
    }

    // A user's own role typing statements: the system species and those in use stay, and so do the
    // numbers and the system mark; an unused species of the user's goes.
    void speciesKeptForEveryWriter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("system species") << "DELETE FROM Tbl_Acc_DefineDocumentSpecies WHERE RecNo = 100"
                                        << "نوع سند جزء اسناد سيستمي مي باشد و قابل حذف نمي باشد.";
        QTest::newRow("species in use") << "DELETE FROM Tbl_Acc_DefineDocumentSpecies WHERE RecNo = 1"
                                        << "اين رکورد قابل حذف نمي باشد.";
        QTest::newRow("system mark taken off")
            << "UPDATE Tbl_Acc_DefineDocumentSpecies SET NoDelete = 0 WHERE RecNo = 100"
            << "اين رکورد قابل ويرايش نمي باشد.";
        QTest::newRow("number changed") << "UPDATE Tbl_Acc_DefineDocumentSpecies SET RecNo = 5 WHERE RecNo = 2"
                                        << "اين رکورد قابل ويرايش نمي باشد.";
        QTest::newRow("name changed")
            << "UPDATE Tbl_Acc_DefineDocumentSpecies SET NameDocumentSpecies = 'عمومی نو' WHERE RecNo = 100"
            << "";
        QTest::newRow("unused species") << "DELETE FROM Tbl_Acc_DefineDocumentSpecies WHERE RecNo = 2" << "";
    }
    void speciesKeptForEveryWriter()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const QString password = QStringLiteral("Pass 1234!");
        if (!UserRoles::fRoleExists(1, 41)) UserRoles::pAddUser(41, QStringLiteral("نوع نویس"), password);
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 41, 452), (1, 41, 453);"
                           "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies) "
                           "VALUES (1, 1, 'اول'), (1, 2, 'دوم');"
                           "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                           "CodeDocumentSpecies, DocumentStateNo) VALUES (1, 1, '1390/01/01', 1, 1)")));
        const QString result = UserRoles::fValueAs(1, 41, password, sql);
        UserRoles::pRestoreInstallation();
        QCOMPARE(result, refusal.isEmpty() ? QString() : u'!' + refusal);
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Acc_DefineDocumentSpecies SET NameDocumentSpecies "
                                               "= 'عمومی' WHERE RecNo = 100")));
    }

    void speciesByVoucherMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("ordinary");
        QTest::addColumn<bool>("corrections");
        QTest::newRow("ordinary vouchers") << QStringLiteral("0") << true << false;
        QTest::newRow("corrections") << QStringLiteral("1") << false << true;
        QTest::newRow("all") << QStringLiteral("2") << true << true;
    }

    // The window lists every species whatever the mode; the shared list follows the mode.
    void speciesByVoucherMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, ordinary);
        QFETCH(bool, corrections);
        Session.VoucherFormMode = mode;
        DataSet &list = DM_Accountancy().ADO_DefineDocumentSpecies;
        QVERIFY(DM_Accountancy().CADO_DefineDocumentSpecies());
        const QString keys = listed(list);
        QCOMPARE(keys.contains(QStringLiteral("100")), ordinary);
        QCOMPARE(keys.contains(QStringLiteral("200")), corrections);
        {
            TForm_Acc_DefineDocumentSpecies form;
            QVERIFY(listed(list).startsWith(QStringLiteral("100,")) &&
                    listed(list).endsWith(QStringLiteral(",200")));
        }
        QCOMPARE(Session.VoucherFormMode, mode);
        Session.VoucherFormMode = QStringLiteral("0");
    }

    // A filter names columns of the table only; nothing of it reaches the server as SQL text.
    void filterIsStructured()
    {
        QVERIFY(!DM_Accountancy().CADO_DefinePortion({{QStringLiteral("RecNo = 1 OR 1"), 1}}));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(DM_Accountancy().CADO_DefineTotal(QStringLiteral("1' OR '1")));
        QVERIFY(DM_Accountancy().ADO_DefineTotal.isEmpty());
    }

    // Registering twice keeps one row per code, and a changed caption is written over the stored one.
    void printTemplates()
    {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Tbl_Main_PrintManagement WHERE Code BETWEEN 400 AND 599")));
        TForm_Acc_Main::ConfigPrintTable();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Main_PrintManagement SET FormCaption = 'قدیم' WHERE Code = 414")));
        TForm_Acc_Main::ConfigPrintTable();
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT count(*) || '/' || count(DISTINCT Code) || '/' || min(Code) || '/' || max(Code) "
                     "|| '/' || "
                     "max(FormCaption) FILTER (WHERE Code = 414) FROM Tbl_Main_PrintManagement "
                     "WHERE Company = 1 AND Code BETWEEN 400 AND 599")),
                 QStringLiteral("37/37/400/442/معرفی انواع سند"));
    }
};

QTEST_MAIN(tst_DocumentSpecies)
#include "tst_documentspecies.moc"
