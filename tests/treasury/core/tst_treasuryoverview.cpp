#include "TestDatabase.h"
#include "Unit_Exr_Module.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "core/Unit_Exr_ExchequerCircuit.h"
#include "core/Unit_Exr_ExchequerPerusal.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// The treasury overview on the server: opening, turnover and closing balance per group, per object and per
// currency of a period, only for a user holding its right.
class tst_TreasuryOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        // Box C01 opens with 1,000,000, takes 300,000 before the period and pays 100,000 in it; account B01
        // opens with 500,000 and takes a deposit of 200,000 on the period's first day.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (Company, RecNo, StartFiscalYear, EndFiscalYear) VALUES"
            " (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
            " (1, 801, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', 'صندوق "
            "یک');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 1, 1, 801, 1000000, 1, 1000000, 1);"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num, "
            "Stock, DateOpen) VALUES (1, 11, 'B01', '123-4', 801, 500000, 500000, '1403/01/01');"
            "SELECT Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\", \"indexdocument\": 201, "
            "\"documentdate\": \"1403/02/01\", \"codecash\": \"C01\"}', '[{\"num\": 300000}]', NULL);"
            "SELECT Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\", \"indexdocument\": 202, "
            "\"documentdate\": \"1403/05/01\", \"codecash\": \"C01\"}', '[{\"num\": 100000}]', NULL);"
            "SELECT Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"1403/01/01\", \"indexdocument\": 200, "
            "\"indexkind\": 0, \"indexkind1\": 3, \"documentdate\": \"1403/03/01\"}', '[{\"num\": 200000, "
            "\"drnaccountbank\": 11, \"wagenum\": 200000}]', NULL);"
            // Instruments, written as their documents leave them: a guarantee cheque received before the
            // period and made ordinary in it, a dated cheque received and handed to a third party, and a
            // guarantee letter given with 100,000 blocked at B01 and returned.
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 601, '6001', 'حسن', 'رضایی');"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo,"
            " DayNo, DocumentDate, IndexKind, IndexNow, RNPersona, RNAccountBank) VALUES"
            " (1, 9001, '1403/01/01', 207, 1, 1, 1, '1403/02/10', 0, 1, 601, NULL),"
            " (1, 9002, '1403/01/01', 214, 1, 1, 1, '1403/04/01', 0, 1, 601, NULL),"
            " (1, 9003, '1403/01/01', 207, 2, 2, 1, '1403/03/05', 0, 1, 601, NULL),"
            " (1, 9004, '1403/01/01', 208, 1, 1, 1, '1403/03/10', 2, 1, 601, NULL),"
            " (1, 9005, '1403/01/01', 220, 1, 1, 1, '1403/03/20', 0, 1, 601, 11),"
            " (1, 9006, '1403/01/01', 222, 1, 1, 1, '1403/06/01', 0, 1, 601, 11);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, Num,"
            " PriceBlock, AggreementNumber, AdvertRecNo) VALUES"
            " (1, 9101, 9001, 1, 'A', 1001, '    /  /  ', 50000, NULL, NULL, NULL),"
            " (1, 9102, 9002, 1, 'A', 1001, '1403/06/01', 50000, NULL, NULL, 9101),"
            " (1, 9103, 9003, 1, 'A', 1002, '1403/08/01', 80000, NULL, NULL, NULL),"
            " (1, 9104, 9004, 1, 'A', 1002, '1403/08/01', 80000, NULL, NULL, 9103),"
            " (1, 9105, 9005, 1, '', NULL, NULL, 1000000, 100000, 'G1', NULL),"
            " (1, 9106, 9006, 1, '', NULL, NULL, 1000000, 100000, 'G1', 9105);"
            // The letter's date extended before its return: a turnover row of no amount.
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, AdvertNo,"
            " DayNo, DocumentDate, IndexKind, IndexNow, RNPersona, RNAccountBank) VALUES"
            " (1, 9007, '1403/01/01', 221, 1, 1, 1, '1403/04/15', 0, 1, 601, 11);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Num, AggreementNumber,"
            " AdvertRecNo, AdvertIndex, ExpirationDate, ExpirationDateReNew) VALUES"
            " (1, 9107, 9007, 1, '', 1000000, 'G1', 9105, 1, '1403/09/01', '1403/12/01');")));
        pAddUser(2, QStringLiteral("خزانه دار"), QStringLiteral("Pass 1234!"), {320});
        // The treasurer reads account B01; a bank account hidden from a user leaves the overview.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID)"
                                " VALUES (1, 1, 11, 2)")));
        pAddUser(3, QStringLiteral("بدون دسترسی"), QStringLiteral("Pass 1234!"));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Each level's rows as "code name opening-debtor opening-creditor debtor creditor closing-debtor
    // closing-creditor", in the groups' order.
    void levels_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("rows");
        QTest::newRow("groups")
            << "'Main', NULL, NULL, NULL"
            << "01 صندوق ها 1300000 0 0 100000 1200000 0; 02 بانک ها 500000 0 300000 100000 700000 0; "
               "03 اسناد دریافتنی نزد صندوق 0 0 130000 80000 50000 0; "
               "06 اسناد دریافتی واگذار به غیر 0 0 80000 0 80000 0; "
               "10 اسناد تضمینی ما نزد دیگران 0 0 1000000 1000000 0 0; "
               "11 اسناد تضمینی دیگران نزد ما 50000 0 0 50000 0 0";
        QTest::newRow("cash boxes") << "'Operation', '{01}', NULL, NULL"
                                    << "C01 صندوق یک 1300000 0 0 100000 1200000 0";
        QTest::newRow("currencies of one account") << "'Valuta', '{02}', '{B01}', NULL"
                                                   << "0001 ريال 500000 0 300000 100000 700000 0";
        QTest::newRow("third parties") << "'Operation', '{06}', NULL, NULL"
                                       << "6001 حسن رضایی 0 0 80000 0 80000 0";
        QTest::newRow("no movement in another currency") << "'Main', NULL, NULL, NULL"
                                                         << "";
    }
    void levels()
    {
        QFETCH(QString, call);
        QFETCH(QString, rows);
        const bool rial =
            !QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("no movement"));
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(q.exec(
            QStringLiteral("SELECT string_agg(concat_ws(' ', Code, Name, StartDebtor::numeric(19,0), "
                           "StartCreditor::numeric(19,0), Debtor::numeric(19,0), Creditor::numeric(19,0), "
                           "DebrisDebtor::numeric(19,0), DebrisCreditor::numeric(19,0)), '; ') FROM "
                           "Exr.SP_Perusal(1, %1, '1403/03/01', '1403/12/30', %2)")
                .arg(call, rial ? QStringLiteral("true") : QStringLiteral("false"))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), rows);
        pRestoreInstallation();
    }

    // The turnover of chosen overview rows, movement by movement with one running balance; what came
    // before the period folds into one row per chosen row, or is listed from the beginning; settled
    // instruments are those that came in and went out again.
    void turnover_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("rows");
        QTest::newRow("one cash box")
            << "'Operation', '{01}', '{C01}', NULL, '1403/03/01', '1403/12/30', 0"
            << "0 ابتدای دوره 1300000 0 1300000; 1403/05/01 پرداخت وجه نقد 0 100000 1200000";
        QTest::newRow("from the beginning")
            << "'Operation', '{01}', '{C01}', NULL, NULL, '1403/12/30', 0"
            << "0000/00/00 موجودی ابتدای دوره 1000000 0 1000000; 1403/02/01 دریافت وجه نقد 300000 0 1300000; "
               "1403/05/01 پرداخت وجه نقد 0 100000 1200000";
        QTest::newRow("two groups, one balance")
            << "'Main', '{01,03}', NULL, NULL, '1403/03/01', '1403/12/30', 0"
            << "0 ابتدای دوره 1300000 0 1300000; 1403/03/05 دریافت چک 80000 0 1380000; "
               "1403/03/10 واگذاری چک به غیر 0 80000 1300000; 1403/04/01 چک تبدیل شده تضمینی به عادی 50000 0 "
               "1350000; 1403/05/01 پرداخت وجه نقد 0 100000 1250000";
        QTest::newRow("settled")
            << "'Main', '{03}', NULL, NULL, '1403/03/01', '1403/12/30', 1"
            << "1403/03/05 دریافت چک 80000 0 80000; 1403/03/10 واگذاری چک به غیر 0 80000 0";
        QTest::newRow("open") << "'Main', '{03}', NULL, NULL, '1403/03/01', '1403/12/30', 2"
                              << "1403/04/01 چک تبدیل شده تضمینی به عادی 50000 0 50000";
    }
    void turnover()
    {
        QFETCH(QString, call);
        QFETCH(QString, rows);
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY2(
            q.exec(QStringLiteral("SELECT string_agg(concat_ws(' ', DocumentDate, KindOperation, "
                                  "RRial::numeric(19,0), PRial::numeric(19,0), Debris::numeric(19,0)), '; ')"
                                  " FROM Exr.SP_Circuit(1, %1)")
                       .arg(call)),
            qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), rows);
        pRestoreInstallation();
    }

    // A given letter's date extension is listed in its group's turnover with no amount and the later expiry
    // date, but not among the open instruments, and the kept movements stay as the lines give them.
    void dateExtensionListed_data()
    {
        QTest::addColumn<int>("settled");
        QTest::addColumn<QString>("listed");
        QTest::newRow("every row") << 0 << QStringLiteral("1403/04/15 1403/12/01 0 0");
        QTest::newRow("open instruments") << 2 << QString();
    }

    void dateExtensionListed()
    {
        QFETCH(int, settled);
        QFETCH(QString, listed);
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        QCOMPARE(fSqlValue(QStringLiteral(
                               "SELECT string_agg(concat_ws(' ', DocumentDate, OperationDate, RRial::numeric(19,0),"
                               " PRial::numeric(19,0)), '; ') FROM Exr.SP_Circuit(1, 'Main', '{10}', NULL, NULL,"
                               " '1403/03/01', '1403/12/30', ?) WHERE KindOperation = ?"),
                           {settled, QStringLiteral("تمدید (تاریخ) ضمانت نامه پرداختی")}),
                 listed);
        pRestoreInstallation();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_TreasuryMovesStale(1)")),
                 QStringLiteral("0"));
    }

    // A user without the overview's right reads nothing through it.
    void rightRequired()
    {
        QCOMPARE(fConnectAs(1, 3, QStringLiteral("Pass 1234!")), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(
            !q.exec(QStringLiteral("SELECT * FROM Exr.SP_Perusal(1, 'Main', NULL, NULL, NULL, '1403/01/01', "
                                   "'1403/12/30', true)")));
        pRestoreInstallation();
    }

    // The window shows the groups of the period and drills into a group's objects and an object's
    // currencies and back, each level as the server computes it.
    void windowDrillsDown()
    {
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        TForm_Exr_ExchequerPerusal form;
        form.MyEdit_StartDate->setText(QStringLiteral("1403/03/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        auto shown = [&form] {
            QStringList rows;
            for (int row = 0; row < form.ADO_Perusal->recordCount(); ++row)
                rows << form.ADO_Perusal->valueAt(row, QStringLiteral("Code")).toString() + u' ' +
                            QString::number(
                                form.ADO_Perusal->valueAt(row, QStringLiteral("DebrisDebtor")).toDouble(),
                                'f', 0);
            return rows.join(QStringLiteral("; "));
        };
        form.pReadList();
        QCOMPARE(shown(), QStringLiteral("01 1200000; 02 700000; 03 50000; 06 80000; 10 0; 11 0"));
        QVERIFY2(form.Label_Sums->text().contains(QStringLiteral("1,850,000 ")),
                 qPrintable(form.Label_Sums->text()));
        // In currency units nothing of the rial movements counts.
        form.RadioButton_Valuta->click();
        QCOMPARE(form.ADO_Perusal->recordCount(), 0);
        form.RadioButton_Rial->click();
        form.ADO_Perusal->first();
        form.pDrillDown(QStringLiteral("Operation"));
        QCOMPARE(shown(), QStringLiteral("C01 1200000"));
        QVERIFY(!form.AclOperationDetail->isEnabled());
        form.pDrillDown(QStringLiteral("Valuta"));
        QCOMPARE(shown(), QStringLiteral("0001 1200000"));
        QVERIFY(form.Label_Level->text().startsWith(QStringLiteral("گروه:01 - ")));
        QVERIFY2(form.Label_Level->text().contains(QStringLiteral("/عملیات:C01 - ")),
                 qPrintable(form.Label_Level->text()));
        form.pDrillUp();
        form.pDrillUp();
        QCOMPARE(shown(), QStringLiteral("01 1200000; 02 700000; 03 50000; 06 80000; 10 0; 11 0"));
        QVERIFY(!form.AclBackLevel->isEnabled());
        QVERIFY(form.AclOperationDetail->isEnabled() && form.AclValutaDetail->isEnabled());
        // From a group straight to its currencies, and back to the row drilled from.
        QVERIFY(form.ADO_Perusal->locate({QStringLiteral("Code")}, {QStringLiteral("02")}));
        form.pDrillDown(QStringLiteral("Valuta"));
        QCOMPARE(shown(), QStringLiteral("0001 700000"));
        form.pDrillUp();
        QCOMPARE(form.ADO_Perusal->asString(QStringLiteral("Code")), QStringLiteral("02"));
        // A month chosen moves the date with it and shows the notice until the list is read again.
        form.Period->ComboBox_StartMonth->setCurrentIndex(3);
        Q_EMIT form.Period->ComboBox_StartMonth->activated(3);
        QCOMPARE(form.MyEdit_StartDate->text(), QStringLiteral("1403/04/01"));
        QVERIFY(!form.Label_Warning->isHidden());
        form.pReadList();
        QVERIFY(form.Label_Warning->isHidden());
        pRestoreInstallation();
    }

    // The turnover window over the overview's chosen rows: its rows and sums, then the settled ones alone,
    // then the whole turnover from the beginning.
    void turnoverWindow()
    {
        QCOMPARE(fConnectAs(1, 2, QStringLiteral("Pass 1234!")), QString());
        TForm_Exr_ExchequerPerusal overview;
        overview.MyEdit_StartDate->setText(QStringLiteral("1403/03/01"));
        overview.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        overview.pReadList();
        QVERIFY(overview.ADO_Perusal->locate({QStringLiteral("Code")}, {QStringLiteral("03")}));
        QCOMPARE(overview.fChosenCodes(), QStringList{QStringLiteral("03")});
        ExrCircuitScope scope;
        scope.codes = overview.fChosenCodes();
        scope.start = QStringLiteral("1403/03/01");
        scope.end = QStringLiteral("1403/12/30");
        TForm_Exr_ExchequerCircuit form(scope);
        auto shown = [&form]() -> QString {
            QStringList rows;
            for (int row = 0; row < form.ADO_Circuit->recordCount(); ++row)
                rows << form.ADO_Circuit->valueAt(row, QStringLiteral("KindOperation")).toString();
            return rows.join(QStringLiteral("; ")) + QStringLiteral(" | ") + form.MyEdit_SumReceived->text() +
                   u' ' + form.MyEdit_SumPaid->text();
        };
        form.pReadList();
        QCOMPARE(shown(), QStringLiteral(
                              "دریافت چک; واگذاری چک به غیر; چک تبدیل شده تضمینی به عادی | 130,000 80,000"));
        form.vSettled->button(1)->click();
        QCOMPARE(shown(), QStringLiteral("دریافت چک; واگذاری چک به غیر | 80,000 80,000"));
        form.vSettled->button(0)->click();
        form.CheckBox_Start->setChecked(true);
        QCOMPARE(form.ADO_Circuit->recordCount(), 3);

        // A row's document opens in the window of its kind, on that document.
        pRegisterTreasuryModule();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        ScriptedResponder::start();
        QVERIFY(form.ADO_Circuit->locate({QStringLiteral("IndexDocument")}, {207}));
        Session.UserCode = 2;
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET IssuantID = 2 WHERE IssuantID IS NULL")));
        form.pShowDocument();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("IndexDocument")).toInt(), 207);
        ScriptedResponder::stop();
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_TreasuryOverview)
#include "tst_treasuryoverview.moc"
