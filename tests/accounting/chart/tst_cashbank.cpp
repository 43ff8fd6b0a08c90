#include "../vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_AccessAccountBank.h"
#include "chart/Unit_Acc_DefineAccountBank.h"
#include "chart/Unit_Acc_DefineCash.h"
#include "chart/Unit_Acc_DefineCashier.h"
#include "chart/Unit_Acc_StockCash.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_LogIn.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString NoEdit = QStringLiteral("کاربر اجازه ويرايش اطلاعات را ندارد.");
const QString Overlap = QStringLiteral("دوره صندوقدار با دوره صندوقدار دیگری از این صندوق هم پوشانی دارد.");
const QString Negative = QStringLiteral("مقدار صندوق نمی تواند منفی باشد");
const QString Moved = QStringLiteral("برای این ارز در صندوق گردش ثبت شده است.");

// The opening amount of a box's currency and the balance the treasury keeps for it.
QString stock(int recNo)
{
    return fValue(
        QStringLiteral("SELECT s.Num::numeric(19,0) || '/' || k.Stock::numeric(19,0) FROM Tbl_Acc_StockCash s"
                       " CROSS JOIN Exr.Fun_KeptStock(s.Company, 0::smallint, s.RefCash, s.RefValuta) k"
                       " WHERE s.Company = 1 AND s.RecNo = ?"),
        {recNo});
}

// What the treasury's documents moved of a bank account (1) or a cash box (0) in a currency, kept as their
// saves keep it; the stored copies of the balance (the Stock columns) are no part of it.
QString moveKept(int isBank, int account, int valuta, int amount)
{
    return QStringLiteral(
               "INSERT INTO Exr.Tbl_KeptBalance AS k (Company, IsBank, RefAccount, RefValuta, Movement)"
               " VALUES (1, %1, %2, %3, %4) ON CONFLICT (Company, IsBank, RefAccount, RefValuta)"
               " DO UPDATE SET Movement = k.Movement + EXCLUDED.Movement; "
               "UPDATE Tbl_Acc_DefineAccountBank SET Stock = 0; UPDATE Tbl_Acc_StockCash SET Stock = 0")
        .arg(isBank)
        .arg(account)
        .arg(valuta)
        .arg(amount);
}
} // namespace

// Cash boxes, their cashiers and opening balances, bank accounts and who may read them: the checks before a
// save, what the server holds on its own, and balances that keep the treasury's movements.
class tst_CashBank : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void grant(const QList<int> &rights)
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 1")));
        for (int right : rights)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?)"), {right}));
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void addCash(TForm_Acc_DefineCash &form, const QString &code, const QString &name)
    {
        form.AclNew->trigger();
        form.MyEdit_CodeCash->setText(code);
        form.MyEdit_NameCash->setText(name);
        form.AclOk->trigger();
    }

    void addCashier(TForm_Acc_DefineCashier &form, int persona, const QString &start, const QString &end)
    {
        form.AclNew->trigger();
        form.pChoosePersona(persona, QStringLiteral("شخص %1").arg(persona));
        form.MyEdit_StartDate->setText(start);
        form.MyEdit_EndDate->setText(end);
        form.AclOk->trigger();
    }

    void addStock(TForm_Acc_StockCash &form, int valuta, const QString &num)
    {
        form.AclNew->trigger();
        form.pChooseValuta(valuta, QStringLiteral("دلار"), QStringLiteral("2"));
        form.MyEdit_Num->setText(num);
        form.MyEdit_RateValuta->setText(QStringLiteral("5"));
        form.AclOk->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        Session.TodaySolar = QStringLiteral("1403/05/10");
        Session.AccLenKind[7] = 4;
        Session.AccLenKind[11] = 4;
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        Session.PreventDuplicateFormalCode = false;
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Acc_DefineCash, Tbl_Acc_DefineCashier, Tbl_Acc_StockCash, "
            "Tbl_Acc_DefineAccountBank, "
            "Tbl_Acc_AccessAccountBank, Tbl_Acc_DefineValuta, Tbl_Acc_DefineArm, Tbl_Acc_DefineBank, "
            "Tbl_Exr_HeadDocument, Exr.Tbl_KeptBalance, Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, "
            "Main.Tbl_GeneratePK CASCADE")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, "
                                "CodeValuta) VALUES (1, 801, '0001', 'ريال', '1'), (1, 802, '0002', 'دلار', "
                                "'2'), (1, 803, '0003', 'يورو', '3')")));
        dm = std::make_unique<TDM_Main>();
        grant({327, 328, 329, 416, 417, 418, 419, 440, 441, 442, 443, 7151});
    }

    void cleanup()
    {
        Session.UserCode = 1;
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    void cashChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("prevent");
        QTest::addColumn<QString>("message");
        QTest::newRow("short code") << "002"
                                    << "صندوق دوم" << false << "فرمت استاندارد کد تفضیلی 4 رقمي مي باشد.";
        QTest::newRow("code of a box") << "0001"
                                       << "صندوق دوم" << false << "کد تفضیلی تکراري مي باشد";
        QTest::newRow("code of a bank account") << "0005"
                                                << "صندوق دوم" << false << "";
        QTest::newRow("code of a bank account, no repeats")
            << "0005"
            << "صندوق دوم" << true << "کد تفضیلی تکراري مي باشد";
        QTest::newRow("name but for spaces") << "0002"
                                             << " صندوق  مرکزی" << false << "نام تفضیلی تکراري مي باشد";
    }

    void cashChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, prevent);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, "
                                    "NumberAccount) VALUES (1, 900, '0005', '100-200')")));
        TForm_Acc_DefineCash form;
        addCash(form, QStringLiteral("0001"), QStringLiteral("صندوق مرکزی"));
        Session.PreventDuplicateFormalCode = prevent;
        ScriptedResponder::clear();
        addCash(form, code, name);
        QCOMPARE(ScriptedResponder::shownTexts().filter(QRegularExpression(QStringLiteral("تکراري|فرمت"))),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCash")),
                 message.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"));
        // The server refuses a repeated code whatever the window lets through.
        QVERIFY(!fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) "
                                     "VALUES (1, 999, '0001', 'دیگر')")));
    }

    // A new box keeps the home currency at nothing, so that a cash receipt finds it; without a home
    // currency it keeps none.
    void newBoxKeepsHomeCurrency_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("kept");
        QTest::newRow("rial at home") << "801"
                                      << "801/0/1";
        QTest::newRow("dollar at home") << "802"
                                        << "802/0/1";
        QTest::newRow("no home currency") << "0"
                                          << "";
    }

    void newBoxKeepsHomeCurrency()
    {
        QFETCH(QString, home);
        QFETCH(QString, kept);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET DefaultValue = "
                                    "CASE WHEN RecNo = ? THEN 1 ELSE 0 END"),
                     {home.toInt()}));
        TForm_Acc_DefineCash form;
        addCash(form, QStringLiteral("0001"), QStringLiteral("صندوق مرکزی"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCash")), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(format('%s/%s/%s', RefValuta, Num::numeric(19,0), Active),"
                     " ' ') FROM Tbl_Acc_StockCash")),
                 kept);
        // Saved again, the box keeps its one row.
        form.AclEdit->trigger();
        form.MyEdit_NameCash->setText(QStringLiteral("صندوق اصلی"));
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_StockCash")),
                 kept.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // A box with a cashier keeps its code; only a user who holds the edit right unlocks it, and treasury
    // documents follow the new code.
    void codeOfUsedBox()
    {
        TForm_Acc_DefineCash form;
        addCash(form, QStringLiteral("0001"), QStringLiteral("صندوق مرکزی"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RefCash, RNPersona, NoOrder, "
                           "StartDate, EndDate) VALUES (1, 1, ?, 50, 1, '1403/01/01', '    /  /  ')"),
            {form.vRecNo}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, "
                                    "IndexDocument, CodeCash) VALUES (1, 1, '1403', 201, '0001')")));
        QCOMPARE(form.Acl_Allow_Edit_For_Supporters->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));

        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"صندوق در عملیات صندوق شرکت کرده است."});

        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_CodeCash->isReadOnly());
        grant({327, 329});
        ScriptedResponder::clear();
        form.Acl_Allow_Edit_For_Supporters->trigger();
        QVERIFY(form.MyEdit_CodeCash->isReadOnly());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{NoEdit});

        grant({327, 328, 329});
        form.Acl_Allow_Edit_For_Supporters->trigger();
        QVERIFY(!form.MyEdit_CodeCash->isReadOnly());
        form.MyEdit_CodeCash->setText(QStringLiteral("0009"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(CodeCash, ',') FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("0009"));
    }

    void cashierPeriods_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("the day after") << "1403/07/01"
                                       << ""
                                       << "";
        QTest::newRow("last day shared") << "1403/06/31"
                                         << "1403/12/30" << Overlap;
        QTest::newRow("inside") << "1403/02/01"
                                << "1403/03/01" << Overlap;
        QTest::newRow("open from before") << "1402/12/01"
                                          << "" << Overlap;
        QTest::newRow("end before start") << "1403/09/01"
                                          << "1403/08/01"
                                          << "تاریخ پایان باید بعد از تاریخ شروع باشد.";
        QTest::newRow("before the box opened") << "1401/01/01"
                                               << "1401/02/01"
                                               << "تاریخ شروع نمی توانید زودتر از تاریخ افتتاح صندوق باشد.";
    }

    // One cashier per box and day, by the window and by the server's own constraint.
    void cashierPeriods()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash, DateOpen) "
                           "VALUES (1, 10, '0001', 'صندوق', '1402/01/01')")));
        TForm_Acc_DefineCashier form;
        form.pSetCash(10, QStringLiteral("صندوق"), QStringLiteral("1402/01/01"));
        addCashier(form, 50, QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"));
        ScriptedResponder::clear();
        addCashier(form, 51, start, end);
        QCOMPARE(ScriptedResponder::shownTexts().filter(QRegularExpression(QStringLiteral("تاریخ|دوره"))),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(NoOrder || ':' || RNPersona, ' ' ORDER BY NoOrder) "
                                       "FROM Tbl_Acc_DefineCashier")),
                 message.isEmpty() ? QStringLiteral("1:50 2:51") : QStringLiteral("1:50"));
        if (message == Overlap)
            QVERIFY(
                !fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RefCash, RNPersona, "
                                     "NoOrder, StartDate, EndDate) VALUES (1, 99, 10, 52, 9, ?, ?)"),
                      {start, end.isEmpty() ? QStringLiteral("    /  /  ") : end}));
    }

    // A box's first cashier is proposed the box's opening, or today for a box without one, so that the box
    // is kept from the day it is set up; the next cashier the day after the last period, across the year's
    // end; only the last cashier is deleted.
    void cashierSuccession()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash, DateOpen) "
                           "VALUES (1, 10, '0001', 'صندوق', NULL), (1, 11, '0002', 'دوم', '1403/02/01')")));
        TForm_Acc_DefineCashier form;
        form.pSetCash(11, QStringLiteral("دوم"), QString());
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_StartDate->text(), QStringLiteral("1403/02/01"));
        form.AclUndo->trigger();
        form.pSetCash(10, QStringLiteral("صندوق"), QString());
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_StartDate->text(), QStringLiteral("1403/05/10"));
        form.AclUndo->trigger();
        addCashier(form, 50, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"));
        addCashier(form, 51, QStringLiteral("1404/01/01"), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT EndDate FROM Tbl_Acc_DefineCashier WHERE NoOrder = 2")),
                 QStringLiteral("    /  /  "));
        form.ADO_DefineCashier->first();
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{"بعد از صندوقدار انتخابی صندوقدار دیگری تعریف شده است."});
    }

    // A box a cash receipt or payment names stays for a user's own role writing the table directly; a box
    // only another kind of treasury document names goes.
    void serverKeepsABoxInUse_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("cash receipt") << 201 << QStringLiteral("صندوق در عملیات صندوق شرکت کرده است.");
        QTest::newRow("cash payment") << 202 << QStringLiteral("صندوق در عملیات صندوق شرکت کرده است.");
        QTest::newRow("another kind") << 301 << QString();
    }
    void serverKeepsABoxInUse()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 10, '0001', 'صندوق')")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument,"
                                    " CodeCash) VALUES (1, 1, '1403/01/01', ?, '0001')"),
                     {kind}));
        pAddUser(2, QStringLiteral("کاربر"), Password, {327, 328, 329});
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Acc_DefineCash WHERE RecNo = 10")), message);
    }

    // The succession holds for a user's own role writing the table directly, as in the window: no period
    // before the box opened, only the last cashier deleted, and not one a treasury document names.
    void serverKeepsCashierSuccession_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("a period before the box opened")
            << "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, EndDate)"
               " VALUES (1, 62, 52, 10, 3, '1403/01/15', '1403/01/20')"
            << QStringLiteral("تاریخ شروع نمی توانید زودتر از تاریخ افتتاح صندوق باشد.");
        QTest::newRow("a cashier before the last")
            << "DELETE FROM Tbl_Acc_DefineCashier WHERE RecNo = 60"
            << QStringLiteral("بعد از صندوقدار انتخابی صندوقدار دیگری تعریف شده است.");
        QTest::newRow("a cashier a treasury document names")
            << "DELETE FROM Tbl_Acc_DefineCashier WHERE RecNo = 61"
            << QStringLiteral(".صندوقدار در اسناد استفاده شده است");
        QTest::newRow("the last, unused cashier") << "DELETE FROM Tbl_Acc_DefineCashier WHERE RecNo = 61"
                                                  << QString();
    }
    void serverKeepsCashierSuccession()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash, DateOpen)"
            " VALUES (1, 10, '0001', 'صندوق', '1403/02/01');"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, EndDate)"
            " VALUES (1, 60, 50, 10, 1, '1403/02/01', '1403/06/31'), (1, 61, 51, 10, 2, '1403/07/01', '    /  /  ')")));
        if (QByteArray(QTest::currentDataTag()).contains("names"))
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear,"
                                        " IndexDocument, RNCashier) VALUES (1, 1, '1403/01/01', 201, 61)")));
        pAddUser(2, QStringLiteral("کاربر"), Password, {416, 417, 418, 524, 525, 526});
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QCOMPARE(fUserMessage(sql), message);
    }

    // A user who makes its own person a box's cashier keeps the box from then on in this session.
    void ownCashierAtOnce()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 10, '0001', "
            "'صندوق');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " VALUES (1, 50, '000050', 'علی', 'رضایی') ON CONFLICT DO NOTHING")));
        pSessionPersona(QStringLiteral("000050"), QStringLiteral("علی رضایی"));
        QCOMPARE(Session.CashierPersonaNo, 0);
        TForm_Acc_DefineCashier form;
        form.pSetCash(10, QStringLiteral("صندوق"), QString());
        addCashier(form, 50, QStringLiteral("1403/01/01"), QString());
        QCOMPARE(Session.CashierPersonaNo, 50);
        QCOMPARE(QString::number(Session.CashierNo),
                 fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineCashier WHERE RefCash = 10")));
        pSessionPersona(QString(), QString());
    }

    // The administrator's own role: boxes added through the window, a cashier through «صندوق دار»; the
    // box windows, made once for the chart window, show the rows of the box chosen each time they open.
    void windowsOfEachBox()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET DefaultValue = "
                                    "CASE WHEN RecNo = 801 THEN 1 ELSE 0 END")));
        pAddUser(1, QStringLiteral("مدیر"), Password);
        QCOMPARE(fConnectAs(1, 1, Password), QString());
        TForm_Acc_DefineCash form;
        addCash(form, QStringLiteral("0001"), QStringLiteral("صندوق مرکزی"));
        const int first = form.vRecNo;
        form.AclCashier->trigger();
        addCashier(*form.Form_Acc_DefineCashier, 50, QStringLiteral("1403/01/01"), QString());
        addCash(form, QStringLiteral("0002"), QStringLiteral("صندوق دوم"));
        const int second = form.vRecNo;
        QVERIFY(second != first);
        const auto shown = [&](int box) {
            QVERIFY(form.ADO_DefineCash->locate({QStringLiteral("RecNo")}, {box}));
            QCOMPARE(form.vRecNo, box);
            form.AclStockPrimary->trigger();
            form.AclCashier->trigger();
            const DataSet *stock = form.Form_Acc_StockCash->ADO_StockCash;
            QCOMPARE(stock->recordCount(), 1);
            QCOMPARE(stock->value(QStringLiteral("RefCash")).toInt(), box);
            QCOMPARE(form.Form_Acc_StockCash->MyEdit_NameValuta->text(), QStringLiteral("ريال"));
            QCOMPARE(form.Form_Acc_DefineCashier->ADO_DefineCashier->recordCount(), box == first ? 1 : 0);
            QCOMPARE(form.Form_Acc_StockCash->MyDBGrid_ListStock->model()->rowCount(), 1);
            QCOMPARE(form.Form_Acc_DefineCashier->MyDBGrid_ListCashier->model()->rowCount(),
                     box == first ? 1 : 0);
        };
        for (int box : {first, second, first}) {
            shown(box);
            if (QTest::currentTestFailed()) return;
        }
    }

    // The opening amount moves the balance by its change only, so the treasury's movements stay; a balance
    // that has moved keeps its currency and its row.
    void openingBalance()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) "
                                    "VALUES (1, 10, '0001', 'صندوق')")));
        TForm_Acc_StockCash form;
        form.pSetCash(10, QStringLiteral("صندوق"));
        addStock(form, 802, QStringLiteral("1000"));
        const int row = form.vRecNo;
        QCOMPARE(stock(row), QStringLiteral("1000/1000"));
        QVERIFY(fRun(moveKept(0, 10, 802, -800)));

        form.AclEdit->trigger();
        form.MyEdit_Num->setText(QStringLiteral("1100"));
        form.AclOk->trigger();
        QCOMPARE(stock(row), QStringLiteral("1100/300"));

        ScriptedResponder::clear();
        form.AclEdit->trigger();
        form.MyEdit_Num->setText(QStringLiteral("700"));
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Negative});
        QCOMPARE(stock(row), QStringLiteral("1100/300"));
        form.AclUndo->trigger();

        ScriptedResponder::clear();
        form.AclEdit->trigger();
        form.pChooseValuta(803, QStringLiteral("يورو"), QStringLiteral("3"));
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Moved});
        form.AclUndo->trigger();

        // The treasury has paid out more than the box got since its opening.
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{Negative});
        QCOMPARE(stock(row), QStringLiteral("1100/300"));

        // A second default currency is refused, by the window and by the server.
        form.AclEdit->trigger();
        form.CheckBox_Active->setChecked(true);
        form.AclOk->trigger();
        ScriptedResponder::clear();
        form.AclNew->trigger();
        form.pChooseValuta(801, QStringLiteral("ريال"), QStringLiteral("1"));
        QCOMPARE(form.MyEdit_RateValuta->text(), QStringLiteral("1"));
        QVERIFY(form.MyEdit_RateValuta->isReadOnly());
        form.CheckBox_Active->setChecked(true);
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"ارز پیش فرض مشخص شده است."});
    }

    // Two clients at once, the treasury moving the balance and the opening amount being changed, 1 000
    // times each: no change is lost.
    void concurrentBalance()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES "
                                "(1, 10, '0001', 'صندوق'); INSERT INTO Tbl_Acc_StockCash (Company, RecNo, "
                                "RefCash, RefValuta, Num, Stock) VALUES (1, 20, 10, 802, 0, 0)")));
        const std::vector<QString> errors =
            VoucherTest::fRunTogether(2, 1000, [](const QSqlDatabase &db, int client, int call) {
                const PgResult r =
                    client == 0 ? fExecText(db, moveKept(0, 10, 802, 1))
                                : fExecParams(db,
                                              QStringLiteral(
                                                  "SELECT dbo.Fun_Acc_SaveStockCash(1, 20, false, 10, 802, "
                                                  "$1::numeric, 1, $1::numeric, 0::smallint)"),
                                              {call + 1});
                return r.ok() ? QString() : r.error();
            });
        QCOMPARE(errors, std::vector<QString>(2));
        QCOMPARE(stock(20), QStringLiteral("1000/2000"));
    }

    // A bank account a voucher line names stays for a user's own role writing the table directly, note
    // vouchers included; its code changes only while note vouchers alone name it.
    void serverKeepsAUsedBankAccount_data()
    {
        QTest::addColumn<int>("voucherState");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString drop = "DELETE FROM Tbl_Acc_DefineAccountBank WHERE RecNo = 900";
        const QString code = "UPDATE Tbl_Acc_DefineAccountBank SET CodeAccount = '0009' WHERE RecNo = 900";
        QTest::newRow("delete, note voucher") << 1 << drop << QStringLiteral("اين رکورد قابل حذف نمي باشد.");
        QTest::newRow("code, note voucher") << 1 << code << QString();
        QTest::newRow("code, temporary voucher")
            << 2 << code << QStringLiteral("کد حساب تفضیلی استفاده شده قابل تغییر نمی باشد");
        QTest::newRow("delete, unused") << 0 << drop << QString();
    }
    void serverKeepsAUsedBankAccount()
    {
        QFETCH(int, voucherState);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت');"
            "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) VALUES (1, 2, 1, '101', 'مرکزی');"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RefArm)"
            " VALUES (1, 900, '0005', '100-200', 2);"
            "ALTER TABLE Tbl_Acc_DetailDocumentAccounting ADD COLUMN IF NOT EXISTS RNAccountBank integer;"
            "TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE")));
        if (voucherState) {
            QVERIFY(fRun(QStringLiteral(
                             "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
                             " AdvertNo, DocumentDate, DocumentStateNo) VALUES (1, 1, '1403/01/01', 1, 1,"
                             " '1403/01/02', ?)"),
                         {voucherState}));
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo,"
                                        " RNAccountBank) VALUES (1, 1, 1, 900)")));
        }
        pAddUser(2, QStringLiteral("کاربر"), Password, {440, 441, 442, 7151});
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const QString refusal = fUserMessage(sql);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Acc_HeadDocumentAccounting CASCADE")));
        QCOMPARE(refusal, message);
    }

    // «نام بانک و شعبه» lists the accounts of the branch chosen, each time the branch or the check changes.
    void accountsOfBranch()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت'); "
            "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) "
            "VALUES (1, 2, 1, '101', 'مرکزی'), (1, 3, 1, '102', 'شمال'); "
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, "
            "RefArm) VALUES (1, 900, '0005', '100-200', 2), (1, 901, '0006', '100-201', 3), "
            "(1, 902, '0007', '100-202', 3)")));
        TForm_Acc_DefineAccountBank form;
        const auto listed = [&] {
            QStringList codes;
            for (int row = 0; row < form.ADO_DefineAccountBank->recordCount(); ++row)
                codes << form.ADO_DefineAccountBank->valueAt(row, QStringLiteral("CodeAccount")).toString();
            return codes.join(u' ');
        };
        form.CheckBox_BankArm->setChecked(true);
        form.DBLookupComboBox_ListBank->setCurrentIndex(form.DBLookupComboBox_ListBank->findData(3));
        QCOMPARE(listed(), QStringLiteral("0006 0007"));
        form.DBLookupComboBox_ListBank->setCurrentIndex(form.DBLookupComboBox_ListBank->findData(2));
        QCOMPARE(listed(), QStringLiteral("0005"));
        form.CheckBox_BankArm->setChecked(false);
        QCOMPARE(listed(), QStringLiteral("0005 0006 0007"));
    }

    // A bank account's proposed code, and a balance that a lower opening amount would take below zero.
    void bankAccount()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت'); "
                           "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) "
                           "VALUES (1, 2, 1, '101', 'مرکزی')")));
        TForm_Acc_DefineAccountBank form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_CodeAccount->text(), QStringLiteral("0001"));
        form.MyEdit_CodeAccount->setText(QStringLiteral("0012"));
        form.MyEdit_NumberAccount->setText(QStringLiteral("123-456"));
        form.pChooseValuta(802, QStringLiteral("0002"), QStringLiteral("دلار"));
        form.MyEdit_Num->setText(QStringLiteral("1000"));
        form.MyEdit_RateValuta->setText(QStringLiteral("2"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        const QString row = QString::number(form.vRecNo);
        auto balance = [&] {
            return fValue(
                QStringLiteral(
                    "SELECT b.Num::numeric(19,0) || '/' || k.Stock::numeric(19,0) || '/' || b.RefArm "
                    "FROM Tbl_Acc_DefineAccountBank b "
                    "CROSS JOIN Exr.Fun_KeptStock(b.Company, 1::smallint, b.RecNo, b.RNValuta) k "
                    "WHERE b.RecNo = ?"),
                {row});
        };
        QCOMPARE(balance(), QStringLiteral("1000/1000/2"));
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_CodeAccount->text(), QStringLiteral("0013"));
        form.AclUndo->trigger();

        QVERIFY(fRun(moveKept(1, form.vRecNo, 802, -800)));
        // The statement changed the account's row: the window reads it again before editing it.
        pReOpenDataSet(*form.ADO_DefineAccountBank, QStringLiteral("RecNo"));
        for (const QString answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(answer);
            form.AclEdit->trigger();
            form.MyEdit_Num->setText(QStringLiteral("400"));
            form.AclOk->trigger();
            QVERIFY(!ScriptedResponder::shownTexts().isEmpty());
            QVERIFY(ScriptedResponder::shownTexts().first().contains(
                QLatin1Char('"') + fFormatNumber(Money::fromText(u"-400").value()) + QLatin1Char('"')));
            if (answer == QLatin1String("No")) {
                QCOMPARE(balance(), QStringLiteral("1000/200/2"));
                form.AclUndo->trigger();
            }
        }
        QCOMPARE(balance(), QStringLiteral("400/-400/2"));

        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"اين رکورد قابل حذف نمي باشد."});
    }

    // A bank account without a currency asks for one; with none defined the message names the window
    // that makes one.
    void bankAccountWithoutCurrency_data()
    {
        QTest::addColumn<bool>("currencies");
        QTest::addColumn<QString>("message");
        QTest::newRow("currencies defined") << true << "لطفا نوع ارز را وارد کنيد.";
        QTest::newRow("no currency") << false << "ارزی تعریف نشده است؛ ارز را در «تعريف ارز» تعریف کنید.";
    }
    void bankAccountWithoutCurrency()
    {
        QFETCH(bool, currencies);
        QFETCH(QString, message);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت'); "
                           "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm) "
                           "VALUES (1, 2, 1, '101', 'مرکزی')")));
        if (!currencies) QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineValuta")));
        TForm_Acc_DefineAccountBank form;
        form.AclNew->trigger();
        form.MyEdit_NumberAccount->setText(QStringLiteral("123-456"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        form.AclUndo->trigger();
    }

    // A user's own statements keep what the windows keep: a bank account or a box's currency row that the
    // treasury's documents moved keeps its currency and its row, also under session settings; an unmoved one
    // changes.
    void movedBalanceHeldForUsers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::newRow("moved account's currency")
            << QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET RNValuta = 803 WHERE RecNo = 900")
            << true;
        QTest::newRow("moved account deleted")
            << QStringLiteral("DELETE FROM Tbl_Acc_DefineAccountBank WHERE RecNo = 900") << true;
        QTest::newRow("under a session setting")
            << QStringLiteral("SELECT set_config('tarvanel.posting', 'on', true); UPDATE "
                              "Tbl_Acc_DefineAccountBank SET RNValuta = 803 WHERE RecNo = 900")
            << true;
        QTest::newRow("moved box currency")
            << QStringLiteral("UPDATE Tbl_Acc_StockCash SET RefValuta = 803 WHERE RecNo = 20") << true;
        QTest::newRow("moved box currency to another box")
            << QStringLiteral("UPDATE Tbl_Acc_StockCash SET RefCash = 11 WHERE RecNo = 20") << true;
        QTest::newRow("moved box currency deleted")
            << QStringLiteral("DELETE FROM Tbl_Acc_StockCash WHERE RecNo = 20") << true;
        QTest::newRow("unmoved account's currency")
            << QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET RNValuta = 803 WHERE RecNo = 901")
            << false;
        QTest::newRow("unmoved box currency")
            << QStringLiteral("UPDATE Tbl_Acc_StockCash SET RefValuta = 803 WHERE RecNo = 21") << false;
    }

    void movedBalanceHeldForUsers()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num)"
            " VALUES (1, 900, '0001', '100', 802, 0), (1, 901, '0002', '200', 802, 0);"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 10, '0001', "
            "'صندوق'), (1, 11, '0002', 'دوم');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num) VALUES (1, 20, 10, 802, "
            "0),"
            " (1, 21, 10, 801, 0)")));
        QVERIFY(fRun(moveKept(1, 900, 802, 500)));
        QVERIFY(fRun(moveKept(0, 10, 802, 700)));
        pAddUser(2, QStringLiteral("کاربر"), Password, {416, 417, 418, 440, 441, 442, 7151});
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const PgResult r = fExecText(QSqlDatabase::database(Connection::Main, false), sql);
        QVERIFY2(r.ok() != refused, qPrintable(r.error()));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT RNValuta FROM Tbl_Acc_DefineAccountBank WHERE RecNo = 900) || ' ' ||"
                     " (SELECT RefCash || ':' || RefValuta FROM Tbl_Acc_StockCash WHERE RecNo = 20)")),
                 QStringLiteral("802 10:802"));
    }

    // The users' list opens under a user's own role, which reads only the users' public columns.
    void userPickerAsUser()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, "
                                    "NumberAccount) VALUES (1, 900, '0001', '100')")));
        pAddUser(2, QStringLiteral("کاربر"), Password, {7151});
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        TForm_Acc_AccessAccountBank form(900, QStringLiteral("ملت - 100"));
        form.AclNew->trigger();
        ScriptedResponder::clear();
        form.AclSelectUser->trigger();
        const QStringList shown = ScriptedResponder::shownSummaries();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("Form: ")), qPrintable(shown.first()));
    }

    // A cashier holding only the treasury's rights defines a box with its home currency, a cashier and an
    // opening balance; the general rights stand in as before; a user holding neither is refused by the
    // server when writing the rows directly.
    void boxRowsUnderTreasuryRights_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<bool>("cashier");
        QTest::newRow("the treasury's") << "treasury" << true << true;
        QTest::newRow("the general ones") << "327,416,417,418" << true << true;
        // A new box keeps its home currency under the box's own right.
        QTest::newRow("the box's only") << "327" << true << false;
        QTest::newRow("none") << "" << false << false;
    }

    void boxRowsUnderTreasuryRights()
    {
        QFETCH(QString, rights);
        QFETCH(bool, stock);
        QFETCH(bool, cashier);
        const QString held =
            rights == QLatin1String("treasury")
                ? fValue(QStringLiteral(
                      "WITH RECURSIVE t AS (SELECT RecNo FROM Main.Tbl_SystemActionForms WHERE acParent = -1 "
                      "UNION SELECT s.RecNo FROM Main.Tbl_SystemActionForms s JOIN t ON s.acParent = t.RecNo "
                      "WHERE s.RecNo > 0) SELECT string_agg(RecNo::text, ',') FROM t"))
                : rights;
        QList<int> granted;
        for (const QString &right : held.split(u',', Qt::SkipEmptyParts))
            granted << right.toInt();
        // The treasury's grant holds none of the general rights.
        if (rights == QLatin1String("treasury")) QVERIFY(!granted.contains(416) && granted.contains(528));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineValuta SET DefaultValue = 1 WHERE RecNo = 801")));
        pAddUser(2, QStringLiteral("صندوقدار"), Password, granted);
        Session.UserCode = 2;
        QVERIFY(dm->CADO_DefineAccessUser());
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        if (granted.contains(327)) {
            TForm_Acc_DefineCash form;
            addCash(form, QStringLiteral("0001"), QStringLiteral("صندوق فروشگاه"));
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"اطلاعات ثبت شد."});
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT string_agg(s.RefValuta || '/' || s.Active, ' ') FROM "
                         "Tbl_Acc_StockCash s JOIN Tbl_Acc_DefineCash c ON c.RecNo = s.RefCash")),
                     QStringLiteral("801/1"));
        } else {
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) "
                                        "VALUES (1, 10, '0001', 'صندوق')")));
        }
        const QString box = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineCash"));
        // A refusal names the right, the key generator's too.
        const QList<std::tuple<QString, bool, int>> writes{
            {QStringLiteral("SELECT Main.SP_GeneratePK(1, 'dbo', 'Tbl_Acc_StockCash')"), stock, 528},
            {QStringLiteral("INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num) VALUES "
                            "(1, 90, %1, 802, 5)"),
             stock, 528},
            {QStringLiteral("INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RefCash, RNPersona, NoOrder, "
                            "StartDate, EndDate) VALUES (1, 91, %1, 50, 1, '1403/01/01', '    /  /  ')"),
             cashier, 524}};
        for (const auto &[write, allowed, right] : writes) {
            const QString message = fUserMessage(write.contains(u'%') ? write.arg(box) : write);
            QVERIFY2(allowed ? message.isEmpty()
                             : message.endsWith(QStringLiteral(" needs right %1").arg(right)),
                     qPrintable(message));
        }
    }

    // Who may read a bank account is held by the server: a user's own role reads only the accounts given to
    // it, unless the user gives access to accounts.
    void accessByRole_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("seen");
        QTest::newRow("no access") << QList<int>{} << false << "";
        QTest::newRow("given one") << QList<int>{} << true << "0001";
        QTest::newRow("gives access") << QList<int>{7151} << false << "0001,0002";
    }

    void accessByRole()
    {
        QFETCH(QList<int>, rights);
        QFETCH(bool, given);
        QFETCH(QString, seen);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, "
                                "NumberAccount) VALUES (1, 900, '0001', '100'), (1, 901, '0002', '200')")));
        pAddUser(2, QStringLiteral("کاربر"), Password, rights);
        pAddUser(3, QStringLiteral("دیگری"), Password);
        {
            TForm_Acc_AccessAccountBank form(900, QStringLiteral("ملت - 100"));
            form.AclNew->trigger();
            form.pChooseUser(given ? 2 : 3, QStringLiteral("کاربر"));
            form.AclOk->trigger();
            QVERIFY(!form.fEditing());
            ScriptedResponder::clear();
            form.AclNew->trigger();
            form.pChooseUser(given ? 2 : 3, QStringLiteral("کاربر"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{"نام کاربر تکراري مي باشد"});
        }
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT coalesce(string_agg(CodeAccount, ',' ORDER BY CodeAccount), '') "
                                     "FROM Tbl_Acc_DefineAccountBank")),
            seen);
    }
};

QTEST_MAIN(tst_CashBank)
#include "tst_cashbank.moc"
