#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_WindowPlaces.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_ChangeFiscalYear.h"
#include "session/Unit_Main_DefineFiscalYear.h"

#include "controls/MyEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString UserConnection = QStringLiteral("FiscalYearUser");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// "start-end name" of company 1's years, in date order.
QStringList years()
{
    QStringList rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT StartFiscalYear || '-' || EndFiscalYear || ' ' || FiscalYear "
                                  "FROM Tbl_Main_DefineFiscalYear WHERE Company = 1 "
                                  "ORDER BY StartFiscalYear"));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

void addYear(int recNo, const QString &start, const QString &end)
{
    QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (?, 1, ?, ?, ?)"),
                {recNo, fFiscalYearName(start, end), start, end}));
}

// Answers the first-year dialog with the two dates and confirms it.
std::function<int(QDialog &)> answerDialog(const QString &start, const QString &end)
{
    return [start, end](QDialog &shown) {
        auto &dialog = static_cast<TForm_Main_DefineFiscalYear &>(shown);
        dialog.MyEdit_StartFiscalYear->setText(start);
        dialog.MyEdit_EndFiscalYear->setText(end);
        dialog.AclOk->trigger();
        return dialog.result();
    };
}
} // namespace

class tst_FiscalYear : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    QTemporaryDir settingsDir;

    void define(std::function<int(QDialog &)> dialog = {})
    {
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        TForm_Main_DefineFiscalYear definer;
        if (dialog) definer.vShowModal = std::move(dialog);
        definer.AclDefineFiscalYearExecute();
    }

    void grant(const QList<int> &rights)
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        for (int right : rights)
            QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, ?)"), {right}));
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void setCurrent(int recNo, const QString &start)
    {
        Session.FiscalYearNo = recNo;
        Session.FiscalYearStart = start;
        Session.FiscalYearName = start.left(4);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvanelSystemZelan"));
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
    }
    void cleanupTestCase()
    {
        dm.reset();
        TestDatabase::pDrop();
    }
    void init()
    {
        ScriptedResponder::start();
        QVERIFY(run(QStringLiteral(
            "TRUNCATE Tbl_Main_DefineFiscalYear, Main.Tbl_SystemManager, "
            "Tbl_Acc_HeadDocumentAccounting, Tbl_Clr_HeadDocument, Tbl_Exr_HeadInvoice CASCADE")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Lang) VALUES (1, 1)")));
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.ModuleFlags = {};
        Session.ReportLanguage = 1;
        setCurrent(0, {});
        grant({475, 476});
    }
    void cleanup() { ScriptedResponder::stop(); }

    // The next year starts the day after the latest one ends and ends a year after it, on the last day of
    // Esfand (of February) in a long year.
    void nextYear_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("lastStart");
        QTest::addColumn<QString>("lastEnd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short year before a leap year") << 1 << "1402/01/01"
                                                       << "1402/12/29"
                                                       << "1403/01/01-1403/12/30 1403";
        QTest::newRow("leap year before a short one") << 1 << "1399/01/01"
                                                      << "1399/12/30"
                                                      << "1400/01/01-1400/12/29 1400";
        QTest::newRow("across two years") << 1 << "1399/07/01"
                                          << "1400/06/31"
                                          << "1400/07/01-1401/06/31 1400-1401";
        QTest::newRow("gregorian, February before a leap year") << 2 << "2022/03/01"
                                                                << "2023/02/28"
                                                                << "2023/03/01-2024/02/29 2023-2024";
        QTest::newRow("gregorian calendar year") << 2 << "2023/01/01"
                                                 << "2023/12/31"
                                                 << "2024/01/01-2024/12/31 2024";
    }
    void nextYear()
    {
        QFETCH(int, basis);
        QFETCH(QString, lastStart);
        QFETCH(QString, lastEnd);
        QFETCH(QString, expected);
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET Lang = ?"), {basis}));
        addYear(100, lastStart, lastEnd);
        define();
        QCOMPARE(
            years(),
            (QStringList{lastStart + u'-' + lastEnd + u' ' + fFiscalYearName(lastStart, lastEnd), expected}));
        QCOMPARE(Session.ReportLanguage, basis);
        QCOMPARE(ScriptedResponder::shownSummaries().last(), QStringLiteral("Balloon: سال مالي ") +
                                                                 expected.section(u' ', 1) +
                                                                 QStringLiteral(" ايجاد شد."));
        QCOMPARE(Session.FiscalYearNo, 0); // only a first year becomes current
    }

    // The latest year by date is followed, even when its key is the smaller one.
    void followsTheLatestByDate()
    {
        addYear(50, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"));
        addYear(90, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        define();
        QCOMPARE(years().last(), QStringLiteral("1404/01/01-1404/12/29 1404"));
    }

    // The shell reaches both forms by their class names: the definition through its action on an
    // instance that is not shown, the change through the class-level ShowForm.
    void throughTheShell()
    {
        TForm_Main_DefineFiscalYear::pRegister();
        TForm_Main_ChangeFiscalYear::pRegister();
        addYear(100, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        std::unique_ptr<QWidget> definer(
            Registry::fCreateForm(QStringLiteral("TForm_Main_DefineFiscalYear"), nullptr).form);
        QVERIFY(definer);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        definer->findChild<QAction *>(QStringLiteral("AclDefineFiscalYear"))->trigger();
        QCOMPARE(years().size(), 2);
        QVERIFY(!definer->isVisible());

        ScriptedResponder::clear();
        Registry::fCallHook(QStringLiteral("TForm_Main_ChangeFiscalYear.ShowForm"));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{"Form: سالهاي مالي"});
    }

    void refused_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("without the right") << QList<int>{475} << 1 << "Yes"
                                           << "MessageDlg: کاربر اجازه تغییر سال مالی اطلاعات را ندارد.";
        const QString noBasis =
            QStringLiteral("MessageDlg: مبنای تاریخی سیستم نباید خالی باشد!!\nمبنای تاریخی "
                           "را در «تنظيمات سيستم» > «مديريت سيستم» > «مبناي تاريخي "
                           "سيستم» انتخاب کنید.");
        QTest::newRow("no date basis") << QList<int>{476} << 0 << "Yes" << noBasis;
        QTest::newRow("saved without a basis") << QList<int>{476} << -1 << "Yes" << noBasis;
        QTest::newRow("answered no") << QList<int>{476} << 1 << "No"
                                     << "MessageDlg: آيا سال مالي جديد ايجاد شود؟";
    }
    void refused()
    {
        QFETCH(QList<int>, rights);
        QFETCH(int, basis);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        grant(rights);
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET Lang = ?"), {basis}));
        addYear(100, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        ScriptedResponder::queueAnswer(answer);
        TForm_Main_DefineFiscalYear().AclDefineFiscalYearExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{shown});
        QCOMPARE(years().size(), 1);
    }

    // The first year's dates come from the dialog, and the year becomes the current one.
    void firstYear()
    {
        QSignalSpy changed(&TFiscalYearNotifier::Instance(), &TFiscalYearNotifier::FiscalYearChanged);
        define(answerDialog(QStringLiteral("1400/01/01"), QStringLiteral("1400/12/29")));
        QCOMPARE(years(), QStringList{"1400/01/01-1400/12/29 1400"});
        QCOMPARE(Session.FiscalYearName, QStringLiteral("1400"));
        QCOMPARE(Session.FiscalYearStart, QStringLiteral("1400/01/01"));
        QCOMPARE(Session.FiscalYearEnd, QStringLiteral("1400/12/29"));
        QCOMPARE(QString::number(Session.FiscalYearNo),
                 fSqlValue(QStringLiteral("SELECT RecNo FROM "
                                          "Tbl_Main_DefineFiscalYear")));
        QCOMPARE(changed.count(), 1);
    }

    // A second and a third company define their first years after the first company's, each at the first
    // try: the years' key is shared by every company's rows, so each company's key must be new to all.
    void firstYearsOfThreeCompanies_data()
    {
        QTest::addColumn<int>("companies");
        QTest::newRow("two companies") << 2;
        QTest::newRow("three companies") << 3;
    }
    void firstYearsOfThreeCompanies()
    {
        QFETCH(int, companies);
        const auto back = qScopeGuard([this] {
            Session.CompanyCode = 1;
            run(QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company > 1"));
            run(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company > 1"));
            dm->CADO_DefineAccessUser();
        });
        // as on a new installation, where the first company's first year takes key 1
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_GeneratePK WHERE TableName = 'tbl_main_definefiscalyear'")));
        for (int company = 1; company <= companies; ++company) {
            Session.CompanyCode = company;
            setCurrent(0, {});
            if (company > 1)
                QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Lang) VALUES (?, 1)"),
                            {company}));
            for (int right : {475, 476})
                QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (?, 5, ?) "
                                           "ON CONFLICT DO NOTHING"),
                            {company, right}));
            QVERIFY(dm->CADO_DefineAccessUser());
            define(answerDialog(QStringLiteral("1400/01/01"), QStringLiteral("1400/12/29")));
            const QString told = ScriptedResponder::shownTexts().join(u'\n');
            QVERIFY2(!told.contains(QStringLiteral("خطا")), qPrintable(told));
            QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineFiscalYear WHERE Company = ?"),
                               {company}),
                     QStringLiteral("1"));
            QCOMPARE(QString::number(Session.FiscalYearNo),
                     fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Main_DefineFiscalYear WHERE Company = ?"),
                               {company}));
            // and the next year of the company after it, from the same series
            define();
            QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineFiscalYear WHERE Company = ?"),
                               {company}),
                     QStringLiteral("2"));
        }
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(DISTINCT RecNo) FROM Tbl_Main_DefineFiscalYear")),
                 QString::number(2 * companies));
    }

    // The first year's dates are asked in a window placed as the other windows are: in the middle of the
    // main window, not at the screen's corner.
    void firstYearDialogPlaced()
    {
        QMainWindow main;
        main.setGeometry(QRect(100, 80, 900, 600));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        pInstallWindowPlaces(&main);
        const auto uninstall = qScopeGuard([] { pInstallWindowPlaces(nullptr); });
        QPoint centre;
        define([&](QDialog &shown) {
            shown.show();
            centre = shown.frameGeometry().center();
            return answerDialog(QStringLiteral("1400/01/01"), QStringLiteral("1400/12/29"))(shown);
        });
        QCOMPARE(centre, main.frameGeometry().center());
        QCOMPARE(years(), QStringList{"1400/01/01-1400/12/29 1400"});
    }

    // The dates are typed as digits alone; the mask puts the slashes between them.
    void firstYearDialogTakesDigits()
    {
        define([](QDialog &shown) {
            auto &dialog = static_cast<TForm_Main_DefineFiscalYear &>(shown);
            for (TMyEdit *edit : {dialog.MyEdit_StartFiscalYear, dialog.MyEdit_EndFiscalYear}) {
                edit->clear();
                edit->setCursorPosition(0);
            }
            QTest::keyClicks(dialog.MyEdit_StartFiscalYear, QStringLiteral("14000101"));
            QTest::keyClicks(dialog.MyEdit_EndFiscalYear, QStringLiteral("14001229"));
            dialog.AclOk->trigger();
            return dialog.result();
        });
        QCOMPARE(years(), QStringList{"1400/01/01-1400/12/29 1400"});
    }

    void firstYearDialogRefuses_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("month 13") << "1400/13/01"
                                  << "1400/12/29"
                                  << "تاریخ شروع نامعتبر مي باشد.";
        QTest::newRow("Esfand 30 of a short year") << "1400/01/01"
                                                   << "1400/12/30"
                                                   << "تاریخ پایان نامعتبر مي باشد.";
        QTest::newRow("empty end") << "1400/01/01"
                                   << ""
                                   << "تاریخ پایان نامعتبر مي باشد.";
    }
    void firstYearDialogRefuses()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        bool confirmed = true;
        define([&](QDialog &shown) {
            const int result = answerDialog(start, end)(shown);
            confirmed = static_cast<TForm_Main_DefineFiscalYear &>(shown).vConfirmed;
            return result;
        });
        QVERIFY(!confirmed);
        QVERIFY(ScriptedResponder::shownTexts().contains(message));
        QVERIFY(years().isEmpty());
        QCOMPARE(Session.FiscalYearNo, 0);
    }

    // Choosing a year makes it current, remembers the choice and tells the open windows; with the budget
    // module on, the budget module picks its period for the new year.
    void change_data()
    {
        QTest::addColumn<bool>("budget");
        QTest::newRow("budget off") << false;
        QTest::newRow("budget on") << true;
    }
    void change()
    {
        QFETCH(bool, budget);
        static QVariantList budgetCalls;
        if (!Registry::fHasHook(QStringLiteral("TForm_Bud_Main.pActiveBudget")))
            Registry::pRegisterHook(QStringLiteral("TForm_Bud_Main.pActiveBudget"),
                                    [](const QVariantList &a) {
                                        budgetCalls << a.value(0);
                                        return QVariant();
                                    });
        budgetCalls.clear();
        Session.ModuleFlags.ShowBudget = budget;
        QSettings().remove(QStringLiteral("UserDefaults"));
        addYear(10, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        addYear(11, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"));
        setCurrent(10, QStringLiteral("1402/01/01"));
        QSignalSpy changed(&TFiscalYearNotifier::Instance(), &TFiscalYearNotifier::FiscalYearChanged);
        TForm_Main_ChangeFiscalYear form;
        QCOMPARE(form.windowTitle(), QStringLiteral("سالهاي مالي"));
        QCOMPARE(form.DBLookupComboBox_FiscalYear->currentText(), QStringLiteral("1402"));
        QCOMPARE(form.Label_EndFiscalYear->text(), QStringLiteral("1402/12/29"));
        QVERIFY(form.CheckBox_SaveLastFiscalYear->isChecked()); // written as true when missing

        Q_EMIT form.DBLookupComboBox_FiscalYear->activated(1);
        QCOMPARE(form.Label_StartFiscalYear->text(), QStringLiteral("1403/01/01"));
        QCOMPARE(form.Label_EndFiscalYear->text(), QStringLiteral("1403/12/30"));
        form.CheckBox_SaveLastFiscalYear->setChecked(false);
        form.AclOk->trigger();

        QCOMPARE(Session.FiscalYearNo, 11);
        QCOMPARE(Session.FiscalYearName, QStringLiteral("1403"));
        QCOMPARE(Session.FiscalYearStart, QStringLiteral("1403/01/01"));
        QCOMPARE(Session.FiscalYearEnd, QStringLiteral("1403/12/30"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<FiscalYearRow>().RecNo, 11);
        QCOMPARE(budgetCalls, budget ? QVariantList{QStringLiteral("1403/01/01")} : QVariantList{});
        QSettings settings;
        settings.beginGroup(QStringLiteral("UserDefaults"));
        QCOMPARE(settings.value(QStringLiteral("FiscalYearRecNo")).toInt(), 11);
        QCOMPARE(settings.value(QStringLiteral("SaveLastFiscalYear")).toBool(), false);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{"Balloon: سال مالي تغيير کرد."});
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(fFiscalYearCaption(Session.FiscalYearName), QStringLiteral("سال مالی انتخابی : 1403"));
    }

    // A year is deleted only when no module of the company uses it and it is not the current one.
    void deletion_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("warehouseOn");
        QTest::addColumn<bool>("treasuryOn");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("message");
        const QString used = QStringLiteral("سال مالی انتخابی در سیستم(های)");
        const QString notDeleted = QStringLiteral("استفاده شده است و قابل حذف نمی باشد");
        QTest::newRow("unused") << "" << false << false << false << "";
        QTest::newRow("current") << "" << false << false << true
                                 << "سال مالی انتخاب شده سال مالی فعال می باشد.";
        QTest::newRow("accounting")
            << "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear) "
               "VALUES (1, 1, '1403/01/01')"
            << false << false << false << used + " \"حسابداري\" " + notDeleted;
        QTest::newRow("warehouse, module off") << "INSERT INTO Tbl_Clr_HeadDocument (Company, FiscalYear, "
                                                  "RecNo, DocumentNo, DocumentDate, IndexDocument) "
                                                  "VALUES (1, '1403/01/01', 1, 1, '1403/01/01', 1002)"
                                               << false << false << false << "";
        QTest::newRow("warehouse, module on")
            << "INSERT INTO Tbl_Clr_HeadDocument (Company, FiscalYear, RecNo, DocumentNo, DocumentDate, "
               "IndexDocument) "
               "VALUES (1, '1403/01/01', 1, 1, '1403/01/01', 1002)"
            << true << false << false << used + " \"انبار و حسابداري انبار\" " + notDeleted;
        QTest::newRow("another company's document") << "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, "
                                                       "RecNo, FiscalYear) VALUES (2, 1, '1403/01/01')"
                                                    << false << false << false << "";
        QTest::newRow("two modules")
            << "INSERT INTO Tbl_Exr_HeadInvoice (Company, FiscalYear, RecNo) VALUES (1, '1403/01/01', 1); "
               "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear) "
               "VALUES (1, 1, '1403/01/01')"
            << false << true << false << used + " \"حسابداري\"  \"خزانه داري\" " + notDeleted;
    }
    void deletion()
    {
        QFETCH(QString, use);
        QFETCH(bool, warehouseOn);
        QFETCH(bool, treasuryOn);
        QFETCH(bool, current);
        QFETCH(QString, message);
        addYear(10, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        addYear(11, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"));
        setCurrent(current ? 11 : 10, current ? QStringLiteral("1403/01/01") : QStringLiteral("1402/01/01"));
        if (!use.isEmpty()) QVERIFY(run(use));
        Session.ModuleFlags.ShowCellar = warehouseOn;
        Session.ModuleFlags.ShowExchange = treasuryOn;

        TForm_Main_ChangeFiscalYear form;
        Q_EMIT form.DBLookupComboBox_FiscalYear->activated(1);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        if (message.isEmpty()) {
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"آيا اطلاعات حذف شود؟"});
            QCOMPARE(years(), QStringList{"1402/01/01-1402/12/29 1402"});
            QCOMPARE(form.DBLookupComboBox_FiscalYear->count(), 1);
        } else {
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
            QCOMPARE(years().size(), 2);
        }
    }

    void deletionNeedsTheRight()
    {
        grant({476});
        addYear(10, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        addYear(11, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"));
        TForm_Main_ChangeFiscalYear form;
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"کاربر اجازه حذف اطلاعات را ندارد."});
        QCOMPARE(years().size(), 2);
    }

    // The server checks the rights too: a user's own role may add a year of its company only with the
    // right of definition, and delete one only with the right of deletion; another company's years not at
    // all.
    void serverChecksRights_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<int>("company");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("both rights") << QList<int>{475, 476} << 1 << true << true;
        QTest::newRow("definition only") << QList<int>{476} << 1 << true << false;
        QTest::newRow("no right") << QList<int>{} << 1 << false << false;
        QTest::newRow("another company") << QList<int>{475, 476} << 2 << false << false;
    }
    void serverChecksRights()
    {
        QFETCH(QList<int>, rights);
        QFETCH(int, company);
        QFETCH(bool, inserted);
        QFETCH(bool, deleted);
        const QString role = TestDatabase::fName() + QStringLiteral("_ts_1_5");
        const QString password = QStringLiteral("Pass 1234!");
        QVERIFY(UserRoles::fDropRole(role));
        QVERIFY(UserRoles::fWriteRole(role, password));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active, "
                                   "SQLUserName) VALUES (5, 1, 'علی', 1, ?)"),
                    {role}));
        grant(rights);
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (10, ?, '1402', '1402/01/01', "
                               "'1402/12/29')"),
                {company}));
        ConnectionTarget target = fConnectionTarget(Connection::Main);
        target.UserName = role;
        target.Password = password;
        QCOMPARE(fOpenConnection(UserConnection, target), QString());
        {
            QSqlQuery q(QSqlDatabase::database(UserConnection, false));
            q.prepare(
                QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (11, ?, '1403', '1403/01/01', "
                               "'1403/12/30')"));
            q.addBindValue(company);
            QCOMPARE(q.exec(), inserted);
            q.exec(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 10"));
        }
        // Another company's row is refused or not found at all: either way it stays.
        QCOMPARE(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 10")),
                 deleted);
        pRemoveConnection(UserConnection);
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser")));
        QVERIFY(UserRoles::fDropRole(role));
    }

    // A year a user role adds itself has valid dates of the company's basis, in order, overlapping no other.
    void serverChecksNewYears_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("refusal"); // empty: added
        QTest::newRow("next solar year") << 1 << "1403/01/01" << "1403/12/30" << QString();
        QTest::newRow("no such month")
            << 1 << "1403/13/01" << "1403/12/30" << "تاریخ شروع نامعتبر مي باشد.";
        QTest::newRow("Esfand 30 of a common year")
            << 1 << "1404/01/01" << "1404/12/30" << "تاریخ پایان نامعتبر مي باشد.";
        QTest::newRow("ends before it starts")
            << 1 << "1403/06/01" << "1403/05/31" << "تاریخ پایان نامعتبر مي باشد.";
        QTest::newRow("overlaps the year before")
            << 1 << "1402/07/01" << "1403/06/31" << "سال مالی با سال مالی دیگری از شرکت هم پوشانی دارد.";
        QTest::newRow("next Gregorian year") << 2 << "2024/01/01" << "2024/12/31" << QString();
        QTest::newRow("no 30 February")
            << 2 << "2024/01/01" << "2024/02/30" << "تاریخ پایان نامعتبر مي باشد.";
    }
    void serverChecksNewYears()
    {
        QFETCH(int, basis);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, refusal);
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET Lang = ?"), {basis}));
        if (basis == 1)
            addYear(10, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        else
            addYear(10, QStringLiteral("2023/01/01"), QStringLiteral("2023/12/31"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser")));
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(5, QStringLiteral("علی"), password); // rights 475 and 476 from init
        const QString outcome = UserRoles::fValueAs(
            1, 5, password,
            QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear VALUES (11, 1, 'x', '%1', '%2')")
                .arg(start, end));
        UserRoles::pRestoreInstallation();
        QVERIFY(UserRoles::fDropRole(UserRoles::fRoleName(1, 5)));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser")));
        QCOMPARE(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 11")),
                 !refusal.isEmpty());
        if (refusal.isEmpty())
            QCOMPARE(outcome, QString());
        else
            QVERIFY2(outcome.contains(refusal), qPrintable(outcome));
    }

    // A used year stays also for a user role deleting it itself; a module that is off does not count.
    void serverKeepsUsedYears_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<int>("warehouseOn");
        QTest::addColumn<bool>("deleted");
        const QString voucher = QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, "
                                               "FiscalYear) VALUES (1, 1, '1403/01/01')");
        const QString receipt = QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, FiscalYear, RecNo, DocumentNo, DocumentDate, "
            "IndexDocument) VALUES (1, '1403/01/01', 1, 1, '1403/01/01', 1002)");
        QTest::newRow("unused") << QString() << 1 << true;
        QTest::newRow("voucher") << voucher << 0 << false;
        QTest::newRow("warehouse, module on") << receipt << 1 << false;
        QTest::newRow("warehouse, module off") << receipt << 0 << true;
        QTest::newRow("voucher of the year before")
            << QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear) "
                              "VALUES (1, 1, '1402/01/01')")
            << 0 << true;
    }
    void serverKeepsUsedYears()
    {
        QFETCH(QString, use);
        QFETCH(int, warehouseOn);
        QFETCH(bool, deleted);
        addYear(10, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        addYear(11, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"));
        if (!use.isEmpty()) QVERIFY(run(use));
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_System WHERE Company = 1")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_System (Company, ShowCellar) VALUES (1, ?)"),
                    {warehouseOn}));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser")));
        const QString password = QStringLiteral("Pass 1234!");
        UserRoles::pAddUser(5, QStringLiteral("علی"), password); // rights 475 and 476 from init
        const QString refusal = UserRoles::fValueAs(
            1, 5, password, QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 11"));
        UserRoles::pRestoreInstallation();
        QVERIFY(UserRoles::fDropRole(UserRoles::fRoleName(1, 5)));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser")));
        QCOMPARE(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 11")),
                 deleted);
        if (!deleted)
            QVERIFY2(refusal.contains(QStringLiteral("استفاده شده است و قابل حذف نمی باشد")),
                     qPrintable(refusal));
    }
};

QTEST_MAIN(tst_FiscalYear)
#include "tst_fiscalyear.moc"
