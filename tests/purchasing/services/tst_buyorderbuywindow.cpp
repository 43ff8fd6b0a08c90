#include "AdministratorSession.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "report/ReportEngine.h"
#include "services/Unit_Buy_OrderBuy.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
// A requester (the issuing rights, no decision) and a confirmer who confirms but cancels nothing.
constexpr int Requester = 6;
constexpr int Confirmer = 7;

// Types into a cell of the rows as a user does: the first key opens the cell's editor, Enter ends it.
void pTypeCell(TMyDBGrid *grid, DataSet &rows, int row, const QString &field, const QString &text)
{
    grid->setFocus();
    grid->setCurrentIndex(rows.index(row, rows.fieldIndex(field)));
    const bool latin = text.toLatin1() == text.toUtf8();
    QTest::keyClick(QApplication::focusWidget(), latin ? text.at(0).toLatin1() : 'x');
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, qPrintable(field));
    if (latin)
        QTest::keyClicks(editor, text.mid(1));
    else
        editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
}

// Chooses, in the next pick list, the rows whose field holds one of the texts, and confirms.
void pPick(const QString &field, const QStringList &texts)
{
    QTimer::singleShot(0, qApp, [=] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        if (!list) return;
        QItemSelectionModel *selection = list->MyDBGrid_ListMulti->selectionModel();
        int first = 0;
        for (int r = 0; r < list->ADO_MultiList->recordCount(); ++r)
            if (texts.contains(list->ADO_MultiList->valueAt(r, field).toString())) {
                if (first == 0) first = r + 1;
                selection->select(list->ADO_MultiList->index(r, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        if (first == 0) {
            list->reject();
            return;
        }
        list->ADO_MultiList->setRecNo(first);
        list->AclOk->trigger();
    });
}

// The request of a number as stored: state, confirmation date; per row its line, service, state, confirmed
// and requested quantity, cost centre and activity.
QString fStored(int number)
{
    return fValue(
        QStringLiteral("SELECT concat_ws('/', h.IndexStatus, coalesce(h.ConfDate, '-'), string_agg("
                       "concat_ws(' ', d.Row, d.RNService, d.DIndexStatus, coalesce(trim_scale(d.Qty)::text,"
                       " '-'), trim_scale(d.RqstQty), d.DRefCostCenter, d.DRefProject), ', ' ORDER BY d.Row))"
                       " FROM Tbl_Buy_HeadOrderBuy h LEFT JOIN Tbl_Buy_DetailOrderBuy d ON d.Company ="
                       " h.Company AND d.RefRecNo = h.RecNo WHERE h.DocumentNo = ?"
                       " GROUP BY h.IndexStatus, h.ConfDate"),
        {number});
}
} // namespace

// The service purchase request window as its users work it: opened from the purchasing menu in both modes
// for a fresh first administrator; a requester enters a request of services by code and from the services
// list, inserts and deletes rows; a confirmer, who first sees the temporary requests, confirms every row
// and cancels one, within the rights the server holds; a closed row reopened; the prints.
class tst_BuyOrderBuyWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;

    void pAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
        QVERIFY(session.dm->CADO_DefineAccessUser());
    }

    void pAsAdministrator()
    {
        QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
        Session.UserCode = vAdministrator;
        QVERIFY(session.dm->CADO_DefineAccessUser());
    }

    std::unique_ptr<TForm_Buy_OrderBuy> open(bool request)
    {
        auto window = std::make_unique<TForm_Buy_OrderBuy>(session.mainWindow.get());
        window->pManagerForm(request, QStringLiteral("1171"));
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        QVERIFY(session.fOpen());
        vAdministrator = Session.UserCode;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/05/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (201, 1, 'ساعت');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 7, 'SV1', 'نصب', 201, 1), (1, 8, 'SV2', 'تعمیر', 201, 1), (1, 9, 'SV3', 'نظافت', "
            "201, 1),"
            " (1, 10, 'SV4', 'بسته', 201, 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 8, '08', 'تولید', 1), (1, 18, '18', 'اداری', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 9, '09', 'طرح', 1)")));
        pAddUser(Requester, QStringLiteral("درخواست کننده"), Password, {2111, 2112, 2113, 2114, 31});
        pAddUser(Confirmer, QStringLiteral("تایید کننده"), Password, {2113, 2115, 2117, 31});
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // Both menu items open the window for a fresh first administrator, each in its mode and caption, with
    // nothing said on the way; the window fits a small screen.
    void openedFromTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("request") << "NavBar_Item_RqstObject"
                                 << "درخواست خرید خدمات";
        QTest::newRow("confirmation") << "NavBar_Item_ConfRqst"
                                      << "تایید درخواست خرید خدمات";
    }
    void openedFromTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        pAsAdministrator();
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ") + caption});
        const auto window = open(item == QLatin1String("NavBar_Item_RqstObject"));
        QVERIFY(window->width() <= 1366 && window->height() <= 768 - 32);
        QCOMPARE(window->AclNew->isVisible(), item == QLatin1String("NavBar_Item_RqstObject"));
        QCOMPARE(window->AclConfAll->isVisible(), item != QLatin1String("NavBar_Item_RqstObject"));
    }

    // A requester enters a request: the header's cost centre and activity by code, a service by its code,
    // two more chosen in the services list (the first into the current row, the next into new rows),
    // a row inserted at the second line and one deleted, the rows renumbered; the rows without a cost
    // centre take the header's, the one with its own keeps it. The request is saved temporary under the
    // next number and can no longer be changed once confirmed.
    void enteredInRequestMode()
    {
        pAs(Requester);
        const auto window = open(true);
        DataSet &rows = window->ADO_Exportation;
        TMyDBGrid *grid = window->MyDBGrid_Exportation;
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        QCOMPARE(window->MyEdit_DocumentDate->text(), QStringLiteral("1403/05/01"));
        QCOMPARE(window->StaticText_Issuant->text(), Session.UserLoginName);
        QTest::keyClicks(window->MyEdit_CodeCostCenter, QStringLiteral("08"));
        QCOMPARE(window->MyEdit_NameCostCenter->text(), QStringLiteral("تولید"));
        QTest::keyClicks(window->MyEdit_CodeProject, QStringLiteral("09"));
        QCOMPARE(window->MyEdit_NameProject->text(), QStringLiteral("طرح"));
        pTypeCell(grid, rows, 0, QStringLiteral("CodeObject"), QStringLiteral("SV1"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QStringLiteral("نصب"));
        QCOMPARE(rows.asString(QStringLiteral("NameScruple")), QStringLiteral("ساعت"));
        pTypeCell(grid, rows, 0, QStringLiteral("RqstQty"), QStringLiteral("1250"));
        QCOMPARE(rows.asString(QStringLiteral("RqstQty")), QStringLiteral("1,250"));
        pTypeCell(grid, rows, 0, QStringLiteral("CodeCostCenter"), QStringLiteral("18"));
        QCOMPARE(window->MyEdit_RowCostCenter->text(), QStringLiteral("اداری"));
        // Two services from the list: the first into a new blank row, the second after it.
        window->AclInsert->trigger();
        QCOMPARE(rows.recordCount(), 2);
        grid->SetSelectedIndex(TForm_Buy_OrderBuy::ocCodeObject);
        pPick(QStringLiteral("ServiceCode"), {QStringLiteral("SV2"), QStringLiteral("SV3")});
        window->AclShowList->trigger();
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(rows.valueAt(1, QStringLiteral("NameObject")).toString(), QStringLiteral("تعمیر"));
        QCOMPARE(rows.valueAt(2, QStringLiteral("NameObject")).toString(), QStringLiteral("نظافت"));
        QCOMPARE(rows.valueAt(2, QStringLiteral("Row")).toInt(), 3);
        for (int r : {1, 2})
            pTypeCell(grid, rows, r, QStringLiteral("RqstQty"), QStringLiteral("5"));
        // A row inserted at the second line: it is line 2, the former 2 and 3 become 3 and 4.
        rows.setRecNo(2);
        window->AclRelocation->trigger();
        QCOMPARE(rows.recordCount(), 4);
        QCOMPARE(rows.value(QStringLiteral("Row")).toInt(), 2);
        QCOMPARE(rows.value(QStringLiteral("NameObject")).toString(), QString());
        QStringList lines;
        for (int r = 0; r < rows.recordCount(); ++r)
            lines << rows.valueAt(r, QStringLiteral("Row")).toString() + u':' +
                         rows.valueAt(r, QStringLiteral("CodeObject")).toString();
        QCOMPARE(lines.join(u' '), QStringLiteral("1:SV1 2: 3:SV2 4:SV3"));
        // An inactive service's code empties the row, and the row stops the save.
        pTypeCell(grid, rows, 1, QStringLiteral("CodeObject"), QStringLiteral("SV4"));
        QCOMPARE(rows.valueAt(1, QStringLiteral("NameObject")).toString(), QString());
        window->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد کالا را وارد کنید")});
        QVERIFY(window->AclOk->isEnabled());
        // Deleted, the rows after it move up.
        rows.setRecNo(2);
        window->AclDel->trigger();
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(rows.valueAt(2, QStringLiteral("Row")).toInt(), 3);
        // The long description is typed while the request is entered and saved with it.
        QTimer::singleShot(0, [] {
            auto *des = qobject_cast<TForm_Clr_FullDes *>(QApplication::activeModalWidget());
            if (!des) return;
            des->Memo_FullDes->setPlainText(QStringLiteral("برای تعمیرات"));
            des->AclOk->trigger();
        });
        window->AclFullDes->trigger();
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!window->AclOk->isEnabled());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT FullDes FROM Tbl_Buy_HeadOrderBuy WHERE DocumentNo = 1")),
                 QStringLiteral("برای تعمیرات"));
        QCOMPARE(fStored(1), QStringLiteral("1/-/1 7 1 - 1250 18 9, 2 8 1 - 5 8 9, 3 9 1 - 5 8 9"));
        QCOMPARE(window->StaticText_DocumentState->text(), QStringLiteral("موقت"));
        QCOMPARE(window->MyEdit_DocumentNo->text(), QStringLiteral("1"));
        // Confirmed elsewhere, it is no longer changed here.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = 2 WHERE DocumentNo = 1")));
        pAs(Requester);
        window->pReload(window->vRecNo);
        ScriptedResponder::clear();
        window->AclEdit->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("درخواست در وضعیت تایید می باشد.")});
        QVERIFY(!window->AclOk->isEnabled());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_HeadOrderBuy SET IndexStatus = 1 WHERE DocumentNo = 1")));
    }

    // The list holds the requests of the ticked states; a filter on a row's field keeps a request when one
    // of its rows meets it, its values bound.
    void listedByStateAndRow()
    {
        pAs(Requester);
        const auto window = open(true);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        window->CheckBox_Temp->setChecked(false);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 0);
        window->CheckBox_Temp->setChecked(true);
        for (const auto &[centre, listed] : {std::pair{18, 1}, std::pair{77, 0}}) {
            window->vFilterSql = QStringLiteral("d.DRefCostCenter = ?");
            window->vFilterValues = {centre};
            window->pReload(0);
            QCOMPARE(window->ADO_HeadDocument.recordCount(), listed);
        }
        // A value is never read as SQL: refused, the list is read again without the filter.
        window->vFilterValues = {QStringLiteral("77) OR (true")};
        window->pReload(0);
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(window->vFilterSql.isEmpty());
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
    }

    // A row at fault is not left while the request is entered: not for a new row, not for another one;
    // a blank row is. Enter goes on to the next open cell, and after the last row's last one to a new row.
    void rowLeftOnlyWhenComplete()
    {
        pAs(Requester);
        const auto window = open(true);
        DataSet &rows = window->ADO_Exportation;
        TMyDBGrid *grid = window->MyDBGrid_Exportation;
        const auto current = [&] { return grid->Columns().Items(grid->SelectedIndex())->FieldName(); };
        window->AclNew->trigger();
        pTypeCell(grid, rows, 0, QStringLiteral("CodeObject"), QStringLiteral("SV1"));
        QCOMPARE(current(), QStringLiteral("RqstQty"));
        ScriptedResponder::clear();
        window->AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار درخواست را وارد کنید.")});
        QCOMPARE(rows.recordCount(), 1);
        pTypeCell(grid, rows, 0, QStringLiteral("RqstQty"), QStringLiteral("3"));
        QCOMPARE(current(), QStringLiteral("CodeCostCenter"));
        grid->setCurrentIndex(rows.index(0, rows.fieldIndex(QStringLiteral("Des"))));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.recNo(), 2);
        QCOMPARE(current(), QStringLiteral("CodeObject"));
        // From the blank row back to the first, then a second row at fault that is not left.
        grid->setCurrentIndex(rows.index(0, rows.fieldIndex(QStringLiteral("Des"))));
        QCOMPARE(rows.recNo(), 1);
        pTypeCell(grid, rows, 1, QStringLiteral("CodeObject"), QStringLiteral("SV2"));
        ScriptedResponder::clear();
        grid->setCurrentIndex(rows.index(0, rows.fieldIndex(QStringLiteral("Des"))));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار درخواست را وارد کنید.")});
        QCOMPARE(rows.recNo(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
        QVERIFY(!window->AclOk->isEnabled());
    }

    // The header's checks stop a save with their messages before the server is asked.
    void headerChecks_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("costCenter");
        QTest::addColumn<QString>("message");
        QTest::newRow("date outside the year") << "1404/01/05"
                                               << "08"
                                               << "تاریخ ورودی باید در محدوده سال مالی باشد.";
        QTest::newRow("no cost centre") << "1403/05/01"
                                        << ""
                                        << "مرکز مسئولیت";
        QTest::newRow("unknown cost centre") << "1403/05/01"
                                             << "77"
                                             << "مرکز مسئولیت";
    }
    void headerChecks()
    {
        QFETCH(QString, date);
        QFETCH(QString, costCenter);
        QFETCH(QString, message);
        pAs(Requester);
        const auto window = open(true);
        window->AclNew->trigger();
        window->MyEdit_DocumentDate->setText(date);
        window->MyEdit_CodeCostCenter->setText(costCenter);
        window->MyEdit_CodeProject->setText(QStringLiteral("09"));
        pTypeCell(window->MyDBGrid_Exportation, window->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("SV1"));
        pTypeCell(window->MyDBGrid_Exportation, window->ADO_Exportation, 0, QStringLiteral("RqstQty"),
                  QStringLiteral("2"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QVERIFY2(fShownMessages().join(u'|').contains(message), qPrintable(fShownMessages().join(u'|')));
        QVERIFY(window->AclOk->isEnabled());
    }

    // With numbers typed by hand (1 to 100 in the year) the number box is open while a request is entered:
    // left empty it takes the next number, a taken or an outside one is refused before the server is asked.
    // With automatic numbers whose series has run out (1 to 2, both taken) the server refuses the save, naming
    // the series.
    void manualNumbering_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("saved");
        QTest::newRow("taken") << 0 << 100 << "1"
                               << "شماره سند"
                               << "";
        QTest::newRow("outside the range") << 0 << 100 << "500"
                                           << "شماره سند در محدوده تعریف شده نمی باشد."
                                           << "";
        QTest::newRow("left empty") << 0 << 100 << ""
                                    << ""
                                    << "2";
        QTest::newRow("series run out") << 1 << 2 << ""
                                        << "شماره رسید در محدوده تعریف شده نمی باشد."
                                        << "";
    }
    void manualNumbering()
    {
        QFETCH(int, automatic);
        QFETCH(int, last);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, saved);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 71, '1403/01/01', %1, 1, %2);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument, StartFiscalYear) VALUES"
            " (1, 71, 1171, '1403/01/01')").arg(automatic).arg(last)));
        const auto cleared = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DocumentNumber WHERE RecNo = 71;"
                                        "DELETE FROM Tbl_Main_FiscalYearNumber WHERE RecNo = 71;"
                                        "DELETE FROM Tbl_Buy_HeadOrderBuy WHERE DocumentNo = 2")));
        });
        // The series' last number taken already.
        if (automatic == 1)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo, DocumentDate,"
                " RefCostCenter, RefProject, RefIssuant, IndexStatus) VALUES (901, 1, '1403/01/01', 2,"
                " '1403/05/01', 8, 9, 6, 1)")));
        pAs(Requester);
        const auto window = open(true);
        QCOMPARE(window->vAutoNumber, automatic == 1);
        window->AclNew->trigger();
        QCOMPARE(window->MyEdit_DocumentNo->isEnabled(), automatic == 0);
        if (automatic == 0) window->MyEdit_DocumentNo->setText(number);
        QTest::keyClicks(window->MyEdit_CodeCostCenter, QStringLiteral("08"));
        QTest::keyClicks(window->MyEdit_CodeProject, QStringLiteral("09"));
        pTypeCell(window->MyDBGrid_Exportation, window->ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("SV1"));
        pTypeCell(window->MyDBGrid_Exportation, window->ADO_Exportation, 0, QStringLiteral("RqstQty"),
                  QStringLiteral("2"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QVERIFY2(message.isEmpty() ? fShownMessages().isEmpty()
                                   : fShownMessages().join(u'|').contains(message),
                 qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(window->AclOk->isEnabled(), saved.isEmpty());
        if (!saved.isEmpty()) QCOMPARE(window->MyEdit_DocumentNo->text(), saved);
        pRestoreInstallation();
    }

    // A confirmer first sees the temporary requests; confirms every row, cancels one with the state list,
    // and saves on a decision date before the request's (refused) and then on the request's own: the
    // request is confirmed by the user, that row cancelled without a confirmed quantity, the others
    // confirmed at what was requested. Without the cancelling right the server refuses the cancelled row
    // and nothing changes.
    void decidedInConfirmationMode_data()
    {
        QTest::addColumn<bool>("mayCancel");
        QTest::addColumn<QString>("stored");
        QTest::newRow("without the cancelling right")
            << false << "1/-/1 7 1 - 1250 18 9, 2 8 1 - 5 8 9, 3 9 1 - 5 8 9";
        QTest::newRow("with it") << true << "2/1403/05/01/1 7 2 1250 1250 18 9, 2 8 3 - 5 8 9, 3 9 2 5 5 8 9";
    }
    void decidedInConfirmationMode()
    {
        QFETCH(bool, mayCancel);
        QFETCH(QString, stored);
        if (mayCancel)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 2116)"),
                         {Confirmer}));
        pAs(Confirmer);
        const auto window = open(false);
        QVERIFY(!window->AclNew->isVisible());
        QVERIFY(window->CheckBox_Temp->isChecked());
        QVERIFY(!window->CheckBox_Conf->isChecked());
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        Q_EMIT window->MyDBGrid_ListDocument->doubleClicked(window->ADO_HeadDocument.index(0, 0));
        window->AclEdit->trigger();
        QVERIFY(window->AclOk->isEnabled());
        QCOMPARE(window->MyEdit_ConfDate->text(), QStringLiteral("1403/05/01"));
        // The header is the requester's: only the decision's date is typed.
        QVERIFY(!window->MyEdit_CodeCostCenter->isEnabled());
        QVERIFY(window->MyEdit_ConfDate->isEnabled());
        window->AclConfAll->trigger();
        DataSet &rows = window->ADO_Exportation;
        QCOMPARE(rows.valueAt(2, QStringLiteral("Qty")).toString(), QStringLiteral("5"));
        rows.setRecNo(2);
        window->MyDBGrid_Exportation->SetSelectedIndex(TForm_Buy_OrderBuy::ocStatus);
        pPick(QStringLiteral("Status"), {QStringLiteral("ابطال")});
        window->AclShowList->trigger();
        QCOMPARE(rows.valueAt(1, QStringLiteral("DIndexStatus")).toInt(), 3);
        QVERIFY(rows.valueAt(1, QStringLiteral("Qty")).toString().isEmpty());
        window->MyEdit_ConfDate->setText(QStringLiteral("1403/04/30"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("تاریخ تایید نمی تواند کوچکتر از تاریخ درخواست باشد.")});
        window->MyEdit_ConfDate->setText(QStringLiteral("1403/05/01"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().isEmpty(), mayCancel);
        if (mayCancel) {
            // Confirmed, it leaves the list of temporary requests until its state is ticked.
            QCOMPARE(window->ADO_HeadDocument.recordCount(), 0);
            window->CheckBox_Conf->setChecked(true);
            QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        } else {
            QVERIFY(window->AclOk->isEnabled());
        }
        pRestoreInstallation();
        QCOMPARE(fStored(1), stored);
        if (mayCancel)
            QCOMPARE(
                fValue(QStringLiteral("SELECT RefSeconder FROM Tbl_Buy_HeadOrderBuy WHERE DocumentNo = 1")),
                QString::number(Confirmer));
    }

    // A closed row is reopened while browsing: asked first, then confirmed again with its quantity; a
    // cancelled row is refused with the message, a confirmed one is left alone.
    void closedRowReopened()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailOrderBuy SET DIndexStatus = 4 WHERE Row = 1")));
        pAsAdministrator();
        const auto window = open(false);
        window->CheckBox_Conf->setChecked(true);
        Q_EMIT window->MyDBGrid_ListDocument->doubleClicked(window->ADO_HeadDocument.index(0, 0));
        DataSet &rows = window->ADO_Exportation;
        QCOMPARE(rows.recordCount(), 3);
        QVERIFY(window->AclBTerminatDetail->isEnabled());
        rows.setRecNo(2);
        window->AclBTerminatDetail->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند بایستی در وضعیت تایید باشد.")});
        ScriptedResponder::clear();
        rows.setRecNo(1);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclBTerminatDetail->trigger();
        pRestoreInstallation();
        QCOMPARE(fStored(1).section(u',', 0, 0), QStringLiteral("2/1403/05/01/1 7 2 1250 1250 18 9"));
    }

    // The print of the chosen requests from its shipped template, with the rows' services.
    void printed()
    {
        pAsAdministrator();
        const int recNo =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Buy_HeadOrderBuy WHERE DocumentNo = 1")).toInt();
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Buy_OrderBuyPrint(ARRAY[0, ?]::integer[])"),
                    {recNo});
        rows.open();
        QCOMPARE(rows.recordCount(), 3);
        for (const QString &name :
             {QStringLiteral("Rep_Buy_RqstBuy"), QStringLiteral("Rep_Buy_ConfRqstBuy")}) {
            ReportEngine report;
            QString error;
            QVERIFY2(report.loadTemplate(name, &error), qPrintable(error));
            report.setDataSet(ReportDataSetFirst, &rows);
            QVERIFY(report.prepare() >= 1);
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("request.pdf"));
            QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
            const QString text = fPdfText(pdf);
            QVERIFY2(text.contains(QStringLiteral("SV2")), qPrintable(text));
        }
    }

    // Only a temporary request is deleted, after the question, with its rows; a confirmed one is refused.
    void deletedWhenTemporary()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo, DocumentDate,"
            " RefCostCenter, RefProject, RefIssuant, IndexStatus) VALUES (900, 1, '1403/01/01', 5, "
            "'1403/05/01',"
            " 8, 9, 6, 1);"
            "INSERT INTO Tbl_Buy_DetailOrderBuy (DRecNo, RefRecNo, Company, Row, RNService, RqstQty, "
            "DIndexStatus)"
            " VALUES (901, 900, 1, 1, 7, 2, 1)")));
        pAs(Requester);
        const auto window = open(true);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 2);
        Q_EMIT window->MyDBGrid_ListDocument->doubleClicked(window->ADO_HeadDocument.index(0, 0));
        QCOMPARE(window->MyEdit_DocumentNo->text(), QStringLiteral("1"));
        window->AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("درخواست در وضعیت تایید می باشد.")});
        window->AclLast->trigger();
        QCOMPARE(window->MyEdit_DocumentNo->text(), QStringLiteral("5"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آيا اطلاعات حذف شود؟")});
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailOrderBuy WHERE RefRecNo = 900")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_BuyOrderBuyWindow)
#include "tst_buyorderbuywindow.moc"
