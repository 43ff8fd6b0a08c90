#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Module.h"
#include "Unit_Clr_Settings.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MultiList.h"
#include "items/Unit_Clr_Quantity.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_SelectDocuments.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Money.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
// A purchasing clerk with the service purchases' rights: view, new, edit, delete, confirmation, the
// temporary and rial print and the amounts; another without the amounts right.
constexpr int Clerk = 6;
constexpr int Blind = 7;
const QList<int> ClerkRights{2101, 2102, 2103, 2104, 2107, 2108, 1063, 31, 30};

QString fTold()
{
    QStringList told;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon"))
            told << (d.detail.isEmpty() ? d.text : d.text + u' ' + d.detail);
    return told.join(u'|');
}

// The group right of the second clerk to view the first's documents, taken back when the guard goes.
auto fBlindSeesClerk()
{
    [] {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView)"
                           " VALUES (1, %1, %2, 2500, 1)")
                .arg(Blind)
                .arg(Clerk)));
    }();
    return qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_GroupUser"))); });
}

// Types a value into a cell of the current row as the grid does, and closes its editor.
void pType(TSal_TradeRows *rows, int column, const QString &text)
{
    TMyDBGrid *grid = rows->MyDBGrid_Exportation;
    grid->setFocus();
    grid->SetSelectedIndex(column);
    const QModelIndex cell = grid->currentIndex();
    QVERIFY(cell.isValid());
    static_cast<QAbstractItemView *>(grid)->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, qPrintable(QStringLiteral("no cell editor in ") + fTradeColumnField(column)));
    editor->selectAll();
    if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(editor, text);
    else
        editor->insert(text);
    Q_EMIT grid->itemDelegate()->commitData(editor);
    Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Turns a flag of the kind's settings row on; the guard returned turns it off again.
[[nodiscard]] auto pKindFlagOn(const QString &flag, int kind)
{
    const QString set =
        QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET %1 = %2 WHERE Company = 1 AND IndexKind = %3");
    [&] { QVERIFY(fRun(set.arg(flag).arg(1).arg(kind))); }();
    return qScopeGuard([=] { QVERIFY(fRun(set.arg(flag).arg(0).arg(kind))); });
}

// A new document of the supplier P7 under its tracking number.
void pNewDocument(TForm_Buy_BuyDocuments *window, const QString &tracking)
{
    window->AclNew->trigger();
    window->MyEdit_NoDetection->setText(tracking);
    window->MyEdit_CodeFormal->setText(QStringLiteral("P7"));
    Q_EMIT window->MyEdit_CodeFormal->textEdited(QStringLiteral("P7"));
}

// Chooses, in the next pick list, the rows whose field holds one of the texts, and confirms; the texts
// offered are kept.
void pPick(const QString &field, const QStringList &texts, QStringList *offered = nullptr)
{
    QTimer::singleShot(0, qApp, [=] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        QVERIFY(list);
        QList<int> chosen;
        for (int r = 0; r < list->ADO_MultiList->recordCount(); ++r) {
            const QString value = list->ADO_MultiList->valueAt(r, field).toString();
            if (offered) *offered << value;
            if (texts.contains(value)) chosen << r;
        }
        if (chosen.isEmpty()) {
            list->reject();
            return;
        }
        list->ADO_MultiList->setRecNo(chosen.first() + 1);
        list->AclOk->trigger();
    });
}
} // namespace

// The service purchase window as a purchasing clerk works it: opened from the purchasing menu's kind
// chooser for each service kind, laid out by the kind's settings; a document taken from a confirmed
// service purchase request, saved, its confirmation cancelled and given again; repeated services; the
// structured filter; the prints.
class tst_BuyServiceWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;

    std::unique_ptr<TForm_Buy_BuyDocuments> open(int kind = 1013)
    {
        auto window = std::make_unique<TForm_Buy_BuyDocuments>(session.mainWindow.get());
        [&] { QVERIFY(window->pManageForm(kind)); }();
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        return window;
    }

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

    // The document of the tracking number, as stored: state and its rows (row/service/base row/quantity).
    QString fStored(const QString &tracking)
    {
        return fValue(
            QStringLiteral(
                "SELECT h.IndexState || ':' || string_agg(concat_ws('/', d.Row, d.RNService, d.IndexAdvert,"
                " d.RecNoAdvert, d.AdvertNo, d.Value::numeric(19,2)), ',' ORDER BY d.Row)"
                " FROM Tbl_Buy_HeadDocument h JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company"
                " AND d.RefRecNo = h.RecNo WHERE h.Company = 1 AND h.NoDetection = ? GROUP BY h.IndexState"),
            {tracking});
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
        // Two bought services by the hour; a supplier; a confirmed request for 5 hours of the first, dated
        // before the documents.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (100, 1, 'کیلوگرم'),"
            " (101, 1, 'ساعت') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 20, 0, '', 'خدمات', 0);"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 21, 20, '01', 'خدمات خرید', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService)"
            " VALUES (1, 7, 'SV1', 'نصب', 101, 1), (1, 8, 'SV2', 'تعمیر', 101, 1);"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup)"
            " VALUES (1, 1, 7, 21), (1, 2, 8, 21);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'پیمانکار');"
            "INSERT INTO Tbl_Buy_HeadOrderBuy (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, "
            "ConfDate,"
            " RefCostCenter, RefProject, RefIssuant, RefSeconder, IndexStatus)"
            " VALUES (1, 1, '1403/01/01', 41, '1403/03/01', '1403/03/02', 0, 0, 1, 1, 2);"
            "INSERT INTO Tbl_Buy_DetailOrderBuy (DRecNo, RefRecNo, Company, Row, RNService, RNScruple, "
            "RqstQty,"
            " Qty, PriQty, DIndexStatus) VALUES (51, 1, 1, 1, 7, 101, 5, 5, 5, 2);"
            // Goods purchase orders: two confirmed, one temporary, a confirmed purchase request, and another
            // company's confirmed order.
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, FiscalYear, RecNo, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " ConfDate, Title, IndexStatus) VALUES (1, '1403/01/01', 61, 1166, 31, '1403/02/01', "
            "'1403/02/02',"
            " 'واردات الف', 2), (1, '1403/01/01', 62, 1166, 32, '1403/02/03', '1403/02/04', 'واردات ب', 2),"
            " (1, '1403/01/01', 63, 1166, 33, '1403/02/05', NULL, 'واردات ج', 1),"
            " (1, '1403/01/01', 64, 1165, 34, '1403/02/05', '1403/02/06', 'درخواست', 2),"
            " (2, '1403/01/01', 65, 1166, 35, '1403/02/05', '1403/02/06', 'دیگری', 2);"
            // A contract of the supplier for the first service.
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, Subject)"
            " VALUES (1, 1, 'T-1', 0, 7, 'نصب سالانه');"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, DTreatyNo, DocumentDate, Priority)"
            " VALUES (1, 1, 1, 'C-1', '1403/01/10', 1);"
            "INSERT INTO Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, "
            "Qty, Rate)"
            " VALUES (1, 1, 1, 1, 2, 7, 10, 900);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1171', DefaultBase = '1000'"
            " WHERE Company = 1 AND IndexKind IN (1013, 1014)")));
        pAddUser(Clerk, QStringLiteral("کارپرداز"), Password, ClerkRights);
        pAddUser(Blind, QStringLiteral("کارپرداز دوم"), Password, {2101, 2102, 2103});
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The purchasing menu's service purchase item opens the kind chooser on the six kinds; each kind opens
    // the one service purchase window, laid out by the kind: its caption, whether documents may be marked
    // for the reports, the print templates. It fits a small screen.
    void openedByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("selectable");
        QTest::addColumn<QString>("qtyTemplate");
        QTest::addColumn<bool>("party");
        QTest::newRow("internal") << 1013 << true << "Rep_Buy_QtyImInBuy" << true;
        QTest::newRow("external") << 1014 << true << "Rep_Buy_QtyImExBuy" << true;
        QTest::newRow("in transit") << 1016 << false << QString() << false;
        QTest::newRow("asset costs") << 1017 << false << "Rep_Buy_QtyImInBuy" << true;
        QTest::newRow("internal return") << 1091 << true << "Rep_Clr_QtyReImServiceBuy" << true;
        QTest::newRow("external return") << 1092 << true << "Rep_Clr_QtyReImExServiceBuy" << true;
    }
    void openedByKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, selectable);
        QFETCH(QString, qtyTemplate);
        QFETCH(bool, party);
        bool found = false;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Buy_Main")))
            for (const MenuItem &entry : group.items)
                if (entry.name == QLatin1String("NavBar_Item_Waster")) {
                    found = true;
                    QCOMPARE(entry.target, QStringLiteral("TForm_Clr_TableDocuments.pManagerForm"));
                    QVERIFY(fKindList(entry.arguments.value(1).toString()).contains(kind));
                    QVERIFY(fMenuItemAvailable(entry));
                }
        QVERIFY(found);
        QVERIFY(TForm_Clr_TableDocuments::fOpenKind(kind, session.mainWindow.get()));
        QCOMPARE(fTold(), QString());
        const auto windows = session.mainWindow->findChildren<TForm_Buy_BuyDocuments *>();
        QCOMPARE(windows.size(), 1);
        TForm_Buy_BuyDocuments *window = windows.first();
        const auto closed = qScopeGuard([window] { delete window; });
        QVERIFY(window->vManaged);
        QCOMPARE(window->vKind, kind);
        QCOMPARE(window->windowTitle(),
                 fValue(QStringLiteral("SELECT NameKind FROM Tbl_Clr_SetupDocuments WHERE Company = 1 AND "
                                       "IndexKind = ?"),
                        {kind}));
        QCOMPARE(window->CheckBox_Selected->isVisibleTo(window), selectable);
        // Barcodes name goods items, so no kind takes them.
        QVERIFY(!window->Rows->Edit_Barcode->isVisibleTo(window));
        // A kind that names no counterpart shows it nowhere, not in the list either.
        QCOMPARE(window->MyEdit_CodeFormal->isVisibleTo(window), party);
        TDBGridColumns &list = window->MyDBGrid_ListDocument->Columns();
        for (int c = 0; c < list.Count(); ++c)
            if (list[c]->FieldName() == QLatin1String("NameFormal")) QCOMPARE(list[c]->Visible(), party);
        QCOMPARE(TForm_Buy_BuyDocuments::fFileCellar(QStringLiteral("Qty"), kind), qtyTemplate);
        if (!qtyTemplate.isEmpty()) {
            const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
            for (const QString &print : {QStringLiteral("Qty"), QStringLiteral("Price")})
                QVERIFY(shipped.exists(TForm_Buy_BuyDocuments::fFileCellar(print, kind) +
                                       QStringLiteral(".fr3")));
        }
        // The entry page stays empty until a document is asked for; the companion windows' actions wait
        // for their windows, but pricing, the deductions' allocation and the contractor's warehouse
        // documents, offered though not yet enabled, and sending and receiving, enabled while browsing.
        QVERIFY(window->MyEdit_DocumentNo->text().isEmpty());
        for (QAction *companion : window->vCompanions) {
            const bool exchange = companion->objectName() == QLatin1String("AclSend") ||
                                  companion->objectName() == QLatin1String("AclReceive");
            if (companion->objectName() == QLatin1String("AclAttachment") ||
                companion->objectName() == QLatin1String("AclFullDes")) {
                // Offered; a stored document shown (or, for the description, one entered) enables it.
                QVERIFY(companion->isVisible() && !companion->isEnabled());
                continue;
            }
            const bool come = companion->objectName() == QLatin1String("AclPrice") ||
                              companion->objectName() == QLatin1String("AclCostCarry") ||
                              companion->objectName() == QLatin1String("AclCellarDocuments");
            QCOMPARE(companion->isVisible(), come || exchange);
            if (come) QVERIFY(!companion->isEnabled());
            if (exchange) QVERIFY(companion->isEnabled());
        }
        QVERIFY(window->width() <= 1366 && window->height() <= 768 - 32);
    }

    // The purchasing menu's item shows the first administrator all six kinds in the kind chooser.
    void chooserOffersTheKinds()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_Waster"));
        QVERIFY(link);
        link->click();
        QCOMPARE(fTold(), QString());
        TForm_Clr_TableDocuments *chooser = TForm_Clr_TableDocuments::pCreateForm();
        QStringList kinds;
        for (int i = 0; i < chooser->ListView_Documents->count(); ++i)
            kinds << chooser->ListView_Documents->item(i)->data(Qt::UserRole).toString();
        QCOMPARE(kinds.join(u','), QStringLiteral("1016,1013,1014,1017,1091,1092"));
        chooser->hide();
    }

    // Only a service kind prepares the window, and only while the user's buffer holds no other document.
    void refusedKinds()
    {
        {
            TForm_Buy_BuyDocuments window(session.mainWindow.get());
            QVERIFY(!window.pManageForm(1002));
            QVERIFY(!window.vManaged);
        }
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject)"
                                    " VALUES (1, %1, 1, 3)")
                         .arg(vAdministrator)));
        const auto cleared =
            qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation"))); });
        ScriptedResponder::clear();
        TForm_Buy_BuyDocuments window(session.mainWindow.get());
        QVERIFY(!window.pManageForm(1013));
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(
                     " یکی از فرمهای اسناد انبار باز است، لطفاً از آن خارج شده و مجدداً تلاش فرمایید")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempExportation")), QStringLiteral("1"));
    }

    // A document taken from the confirmed request, typed, saved and its confirmation cancelled and given
    // again through the window by the clerk; the request's open quantity follows.
    void fromRequestSavedConfirmed()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        window->MyEdit_NoDetection->setText(QStringLiteral("R-1"));
        window->MyEdit_CodeFormal->setText(QStringLiteral("P7"));
        Q_EMIT window->MyEdit_CodeFormal->textEdited(QStringLiteral("P7"));
        QCOMPARE(window->MyEdit_NameFormal->text(), QStringLiteral("پیمانکار"));
        window->vBaseButtons->button(1171)->click();
        QCOMPARE(window->fBaseKind(), 1171);
        QStringList offered;
        pPick(QStringLiteral("DocumentNo"), {QStringLiteral("41")}, &offered);
        window->pBaseRows();
        QCOMPARE(offered, QStringList{QStringLiteral("41")});
        DataSet &r = window->Rows->ADO_Exportation;
        QCOMPARE(r.value(QStringLiteral("CodeObject")).toString(), QStringLiteral("SV1"));
        QCOMPARE(r.value(QStringLiteral("AdvertNo")).toString(), QStringLiteral("41"));
        QCOMPARE(fQuantityFromText(r.value(QStringLiteral("Qty")).toString()).toString(),
                 QStringLiteral("5"));
        // Three of the five hours are bought now.
        pType(window->Rows, tcQty, QStringLiteral("3"));
        // The base stays while a row names a service.
        window->vBaseButtons->button(1000)->click();
        QCOMPARE(window->fBaseKind(), 1171);
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QVERIFY(!window->AclOk->isEnabled());
        QCOMPARE(fStored(QStringLiteral("R-1")), QStringLiteral("2:1/7/1171/51/41/3.00"));
        QCOMPARE(window->StaticText_DocumentState->text(), QStringLiteral("تایید"));
        // Two hours stay open on the request.
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT Debris::numeric(19,2) FROM dbo.Fun_Buy_OpenRequestRows('1403/01/01', "
                     "'1403/05/01', 0)")),
                 QStringLiteral("2.00"));
        // The confirmation cancelled, after the question, takes it back to temporary; not agreed to, it
        // stays; confirmed again it is confirmed.
        QVERIFY(window->Acl_CancelConfirm->isEnabled());
        QVERIFY(!window->Acl_Ok_value->isEnabled());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->Acl_CancelConfirm->trigger();
        QCOMPARE(fTold(), QStringLiteral("آیا سند از تایید برگردد"));
        QCOMPARE(fStored(QStringLiteral("R-1")).left(2), QStringLiteral("2:"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->Acl_CancelConfirm->trigger();
        QCOMPARE(fTold(), QStringLiteral("آیا سند از تایید برگردد"));
        QCOMPARE(fStored(QStringLiteral("R-1")).left(2), QStringLiteral("1:"));
        QVERIFY(window->Acl_Ok_value->isEnabled());
        QVERIFY(window->AclDelete->isEnabled());
        ScriptedResponder::clear();
        window->Acl_Ok_value->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(QStringLiteral("R-1")).left(2), QStringLiteral("2:"));
        QCOMPARE(window->StaticText_DocumentState->text(), QStringLiteral("تایید"));
        QVERIFY(!window->AclDelete->isEnabled());
        // Shown again when the window is opened anew: the row as saved, under the request's number.
        window->close();
        const auto again = open(1013);
        QVERIFY(again->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("R-1")}));
        again->vTag = 1;
        again->AclSearchExecute();
        QCOMPARE(again->Rows->ADO_Exportation.recordCount(), 1);
        QCOMPARE(again->Rows->ADO_Exportation.value(QStringLiteral("AdvertNo")).toString(),
                 QStringLiteral("41"));
        QCOMPARE(again->MyEdit_NameFormal->text(), QStringLiteral("پیمانکار"));
        QCOMPARE(again->fBaseKind(), 1171);
        // Once the kind no longer offers the request base, the document keeps its base and shows none chosen.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000' WHERE Company = 1"
                                    " AND IndexKind = 1013")));
        const auto restored = qScopeGuard([] {
            QVERIFY(fRun(
                QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1171' WHERE Company = 1"
                               " AND IndexKind = 1013")));
        });
        again->close();
        const auto third = open(1013);
        QVERIFY(third->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("R-1")}));
        third->vTag = 1;
        third->AclSearchExecute();
        QCOMPARE(third->fBaseKind(), 1171);
        QVERIFY(!third->vBaseButtons->checkedButton());
    }

    // A typed rate is the row's invoice price: the document saved with every row priced is priced, its
    // totals the stored price rows'; a user without the amounts right sees no rate, amount or total, and a
    // document without prices shows none.
    void pricedAndBlind_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("sumPrice");
        QTest::newRow("priced") << Clerk << "1250"
                                << "قیمت گذاری"
                                << "2,500";
        QTest::newRow("unpriced") << Clerk << QString() << "تایید" << QString();
        QTest::newRow("no amounts right") << Blind << QString() << "تایید" << QString();
    }
    void pricedAndBlind()
    {
        QFETCH(int, user);
        QFETCH(QString, rate);
        QFETCH(QString, state);
        QFETCH(QString, sumPrice);
        pAs(user);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        const bool prices = user == Clerk;
        QCOMPARE(window->vShowPrice, prices);
        QCOMPARE(window->Panel_Price->isVisibleTo(window.get()), prices);
        for (int c : {tcRate, tcAmount, tcTotalAmount})
            QCOMPARE(window->MyDBGrid_Exportation->Columns()[c]->Visible(), prices);
        const QString tracking = QStringLiteral("P-") + QString::fromLatin1(QTest::currentDataTag());
        pNewDocument(window.get(), tracking);
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("2"));
        if (!rate.isEmpty()) pType(window->Rows, tcRate, rate);
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(window->StaticText_DocumentState->text(), state);
        QCOMPARE(window->MyEdit_SumPrice->text(), sumPrice);
        QCOMPARE(window->MyEdit_SumTot->text(), sumPrice);
        QCOMPARE(window->MyEdit_SumDud->text(), QString());
        QCOMPARE(window->MyEdit_SumPriceEx->text(), QString());
        QCOMPARE(window->MyEdit_SumValue->text(), QStringLiteral("2"));
        // An invoice in a currency shows its currency amount beside the invoice total.
        if (!rate.isEmpty()) {
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailPrice p SET SumTotValuta = 40 FROM "
                                        "Tbl_Buy_DetailDocument d JOIN Tbl_Buy_HeadDocument h ON h.Company = "
                                        "d.Company AND h.RecNo = d.RefRecNo WHERE p.Company = d.Company AND "
                                        "p.RefRecNo = d.DRecNo AND h.NoDetection = ?"),
                         {tracking}));
            window->AclSearchExecute();
            QCOMPARE(window->MyEdit_SumPriceEx->text(), QStringLiteral("40"));
        }
        // Its rows are typed into again while no pricing changed their amount.
        QVERIFY(window->AclEdit->isEnabled());
        window->AclEdit->trigger();
        pType(window->Rows, tcQty, QStringLiteral("3"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(window->MyEdit_SumValue->text(), QStringLiteral("3"));
        QCOMPARE(window->StaticText_DocumentState->text(), state);
    }

    // The purchase basis: a contract that is not general gives the header its supplier and offers only its
    // services; an order chosen in the picker becomes the document's order link. Once chosen, the basis
    // stays.
    void purchaseBasis()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        window->AclNew->trigger();
        window->MyEdit_NoDetection->setText(QStringLiteral("B-contract"));
        window->RadioButton_Take->click();
        pPick(QStringLiteral("DTreatyNo"), {QStringLiteral("C-1")});
        window->AclSelectOrderBuy->trigger();
        QCOMPARE(window->MyEdit_OrderBuyNo->text(), QStringLiteral("C-1"));
        QCOMPARE(window->MyEdit_OrderBuyTitle->text(), QStringLiteral("نصب سالانه"));
        QCOMPARE(window->MyEdit_NameFormal->text(), QStringLiteral("پیمانکار"));
        window->RadioButton_Settle->click();
        QVERIFY(window->RadioButton_Take->isChecked());
        DataSet &r = window->Rows->ADO_Exportation;
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        QVERIFY(r.value(QStringLiteral("NameObject")).toString().isEmpty());
        pType(window->Rows, tcCodeObject, QStringLiteral("SV1"));
        QCOMPARE(r.value(QStringLiteral("NameObject")).toString(), QStringLiteral("نصب"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', TypeBase, RefDocument, RNFormal) FROM Tbl_Buy_HeadDocument"
                     " WHERE NoDetection = 'B-contract'")),
                 QStringLiteral("1/1/7"));
        // An order registration: the order chosen in the picker is the document's.
        window->AclNew->trigger();
        window->MyEdit_NoDetection->setText(QStringLiteral("B-order"));
        window->MyEdit_CodeFormal->setText(QStringLiteral("P7"));
        Q_EMIT window->MyEdit_CodeFormal->textEdited(QStringLiteral("P7"));
        QVERIFY(window->RadioButton_Settle->isChecked());
        QTimer::singleShot(0, qApp, [] {
            auto *picker = qobject_cast<TForm_Buy_SelectDocuments *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            pPick(QStringLiteral("DocumentNo"), {QStringLiteral("31")});
            picker->pAdvertRequest();
            picker->AclOk->trigger();
        });
        ScriptedResponder::stop();
        window->AclSelectOrderBuy->trigger();
        ScriptedResponder::start();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->MyEdit_OrderBuyNo->text(), QStringLiteral("31"));
        QCOMPARE(window->MyEdit_OrderBuyTitle->text(), QStringLiteral("واردات الف"));
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', h.TypeBase, h.RefSale, string_agg(l.AdvertRecNo::text, ','))"
                     " FROM Tbl_Buy_HeadDocument h LEFT JOIN Tbl_Buy_DocumentsOrderBuy l"
                     " ON l.Company = h.Company AND l.RefRecNo = h.RecNo"
                     " WHERE h.NoDetection = 'B-order' GROUP BY h.TypeBase, h.RefSale")),
                 QStringLiteral("0/61/61"));
        // Browsed, the picker shows the document's order without its tool bar.
        QTimer::singleShot(0, qApp, [] {
            auto *picker = qobject_cast<TForm_Buy_SelectDocuments *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QVERIFY(!picker->ToolBar_Actions->isVisibleTo(picker));
            QCOMPARE(picker->fChosen().size(), 1);
            picker->reject();
        });
        QVERIFY(window->AclSelectOrderBuy->isEnabled());
        ScriptedResponder::stop();
        window->AclSelectOrderBuy->trigger();
        ScriptedResponder::start();
    }

    // Past the window, a document on a contract takes no other service: through the save as the clerk, and
    // by the installation role's direct statements; its other columns stay free.
    void treatyServicesHeldForEveryWriter()
    {
        const QString recNo =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Buy_HeadDocument WHERE NoDetection = 'B-contract'"));
        QVERIFY(!recNo.isEmpty());
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET RNService = 8 WHERE RefRecNo = ?"),
                      {recNo.toInt()}));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Des = 'x' WHERE RefRecNo = ?"),
                     {recNo.toInt()}));
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1013},
                                 {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/05/01")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("TypeBase"), 1},
                                 {QStringLiteral("RefDocument"), 1},
                                 {QStringLiteral("IndexState"), 1},
                                 {QStringLiteral("NoDetection"), QStringLiteral("B-other")}};
        const auto line = [](int service) {
            return QVariantMap{{QStringLiteral("RNObject"), service},
                               {QStringLiteral("RNScruple"), 101},
                               {QStringLiteral("Value"), QStringLiteral("1")},
                               {QStringLiteral("DRecNo"), 0}};
        };
        QString refusal;
        try {
            BuyDocumentsData::fSave(header, QList<QVariantMap>{line(7), line(8)});
        } catch (const SqlError &e) {
            refusal = e.text;
        }
        QVERIFY2(refusal.contains(QStringLiteral("خدمت \"SV2\" در قرارداد مبنای سند نیست.")),
                 qPrintable(refusal));
        QCOMPARE(fStored(QStringLiteral("B-other")), QString());
        BuyDocumentsData::fSave(header, QList<QVariantMap>{line(7)});
        QCOMPARE(fStored(QStringLiteral("B-other")), QStringLiteral("2:1/7/1.00"));
    }

    // The order picker offers the company's confirmed goods purchase orders only; an order chosen twice is
    // kept once; a stored document's orders replace what the user left, and a browsed one's are only shown.
    void orderPicker()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        QStringList offered;
        {
            TForm_Buy_SelectDocuments picker(session.mainWindow.get());
            picker.vIndexDocument = 1013;
            picker.show();
            QVERIFY(picker.ADO_ExchequerPurpose.isOpen());
            pPick(QStringLiteral("DocumentNo"), {QStringLiteral("32")}, &offered);
            picker.pAdvertRequest();
            QCOMPARE(offered, (QStringList{QStringLiteral("31"), QStringLiteral("32")}));
            pPick(QStringLiteral("DocumentNo"), {QStringLiteral("32")});
            picker.pAdvertRequest();
            QCOMPARE(picker.fChosen().size(), 1);
            QCOMPARE(picker.fFirstChosen()->Title, QStringLiteral("واردات ب"));
            // Only the user's own rows, written as the user.
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(UserID || '/' || AdvertRecNo, ',')"
                                           " FROM Tbl_Buy_SelectDocumentsBuy")),
                     QStringLiteral("%1/62").arg(Clerk));
            picker.close();
        }
        // Another user's scratch rows are neither read nor written.
        QVERIFY(
            !fExecSQL(QStringLiteral("INSERT INTO Tbl_Buy_SelectDocumentsBuy (AdvertRecNo, Company, UserID)"
                                     " VALUES (61, 1, %1)")
                          .arg(Blind)));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Buy_SelectDocumentsBuy (AdvertRecNo, Company, UserID)"
                                    " VALUES (61, 1, %1)")
                         .arg(Blind)));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_SelectDocumentsBuy")),
                 QStringLiteral("1"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Buy_SelectDocumentsBuy")));
        // Browsed: no tool bar, nothing added.
        TForm_Buy_SelectDocuments shown(session.mainWindow.get());
        shown.vIndexDocument = 1013;
        shown.pSetReadOnly(true);
        shown.show();
        QVERIFY(!shown.ToolBar_Actions->isVisibleTo(&shown));
        QCOMPARE(shown.pAddOrders({{{QStringLiteral("recno"), 61}, {QStringLiteral("documentno"), 31}}}), 0);
    }

    // A row is checked by the server when it is left, with the checks its save runs: more of a request row
    // than is left of it keeps the row current with the server's message.
    void rowCheckedOnTheServer()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        window->AclNew->trigger();
        window->MyEdit_CodeFormal->setText(QStringLiteral("P7"));
        Q_EMIT window->MyEdit_CodeFormal->textEdited(QStringLiteral("P7"));
        window->vBaseButtons->button(1171)->click();
        pPick(QStringLiteral("DocumentNo"), {QStringLiteral("41")});
        window->pBaseRows();
        QCOMPARE(fQuantityFromText(window->Rows->ADO_Exportation.value(QStringLiteral("Qty")).toString())
                     .toString(),
                 QStringLiteral("2"));
        ScriptedResponder::clear();
        QVERIFY(!window->Rows->fErrorRow());
        QCOMPARE(fTold(), QString());
        pType(window->Rows, tcQty, QStringLiteral("9"));
        ScriptedResponder::clear();
        QVERIFY(window->Rows->fErrorRow());
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("مقدار ردیف از مانده درخواست خرید خدمات بیشتر است.")});
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // Two rows of one service without a base and without reference numbers: the user is asked, and Yes
    // numbers them after the largest; a service made by a formula of its own may not repeat at all.
    void repeatedServices_data()
    {
        QTest::addColumn<bool>("formula");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("stored");
        QTest::newRow("numbered")
            << false << "Yes"
            << "کد کالای \"SV2\" تکراری می باشد.\n آیا عطف ردیف به صورت اتوماتیک ثبت شود؟ "
            << "2:1/8/0/1/1.00,2/8/0/2/2.00";
        QTest::newRow("not numbered")
            << false << "No"
            << "کد کالای \"SV2\" تکراری می باشد.\n آیا عطف ردیف به صورت اتوماتیک ثبت شود؟ " << QString();
        QTest::newRow("formula") << true << QString()
                                 << "امکان تکرار کالاهایی که فرمول ساخت دارند در اسناد وجود ندارد! کد کالای "
                                    "\"SV2\" تکراری می باشد."
                                 << QString();
    }
    void repeatedServices()
    {
        QFETCH(bool, formula);
        QFETCH(QString, answer);
        QFETCH(QString, told);
        QFETCH(QString, stored);
        if (formula)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject,"
                                        " KindOfService) VALUES (1, 1, 0, 8, 1)")));
        const auto cleared =
            qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree"))); });
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        const QString tracking = QStringLiteral("T-") + QString::fromLatin1(QTest::currentDataTag());
        pNewDocument(window.get(), tracking);
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        window->Rows->AclInsertExecute();
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("2"));
        ScriptedResponder::clear();
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), told);
        QCOMPARE(fStored(tracking), stored);
        QCOMPARE(window->AclOk->isEnabled(), stored.isEmpty());
        if (window->AclOk->isEnabled()) {
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            window->AclUndo->trigger();
        }
    }

    // The tax percentage typed on a row is its invoice price's: the save stores it with its amount; a
    // percentage above 100 is refused. The row's whole amount follows its invoice amount while typed.
    void taxPercentageTyped_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("stored");
        QTest::newRow("nine percent") << "9"
                                      << "9/225";
        QTest::newRow("above a hundred") << "120" << QString();
    }
    void taxPercentageTyped()
    {
        QFETCH(QString, tax);
        QFETCH(QString, stored);
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        QVERIFY(window->MyDBGrid_Exportation->Columns()[tcTaxRate]->Visible());
        const QString tracking = QStringLiteral("X-") + QString::fromLatin1(QTest::currentDataTag());
        pNewDocument(window.get(), tracking);
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("2"));
        pType(window->Rows, tcRate, QStringLiteral("1250"));
        pType(window->Rows, tcTaxRate, tax);
        // While typed, the row's whole amount is its invoice amount.
        QVERIFY(window->MyDBGrid_Exportation->Columns()[tcTotalAmount]->Visible());
        QCOMPARE(Money::fromText(window->Rows->ADO_Exportation.asString(QStringLiteral("TotActual"))),
                 Money::fromText(QStringLiteral("2500")));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold().isEmpty(), !stored.isEmpty());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('/', trim_scale(p.Tax), trim_scale(p.RialTax)) FROM "
                                  "Tbl_Buy_DetailPrice p JOIN Tbl_Buy_DetailDocument d ON d.Company = "
                                  "p.Company AND d.DRecNo = p.RefRecNo JOIN Tbl_Buy_HeadDocument h ON "
                                  "h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.NoDetection = ?"),
                   {tracking}),
            stored);
        if (window->AclOk->isEnabled()) {
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            window->AclUndo->trigger();
        }
    }

    // The production date of a row, where the kind keeps it, is typed and stored with the row; the expiry
    // date the kind does not keep is not offered.
    void productionDateTyped()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_SetupDocuments SET ExDate = 0 WHERE Company = 1 AND IndexKind = 1013")));
        const auto restore = pKindFlagOn(QStringLiteral("PrDate"), 1013);
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        QVERIFY(window->MyDBGrid_Exportation->Columns()[tcPrDate]->Visible());
        QVERIFY(!window->MyDBGrid_Exportation->Columns()[tcExDate]->Visible());
        pNewDocument(window.get(), QStringLiteral("PD-1"));
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        pType(window->Rows, tcPrDate, QStringLiteral("1403/02/10"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT d.PrDate FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_HeadDocument h"
                                  " ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.NoDetection = "
                                  "'PD-1'")),
            QStringLiteral("1403/02/10"));
    }

    // Where the kind keeps receipts per row, a stored row shows its receipt's number and kind, read only.
    void receiptShown()
    {
        const auto restore = pKindFlagOn(QStringLiteral("RowReceipt"), 1013);
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        QVERIFY(!open(1014)->MyDBGrid_Exportation->Columns()[tcNoReceipt]->Visible());
        QVERIFY(!open(1014)->MyDBGrid_Exportation->Columns()[tcWeightNo]->Visible());
        auto window = open(1013);
        pNewDocument(window.get(), QStringLiteral("RC-1"));
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        window.reset();
        pAsAdministrator();
        // A receipt stored before rows were held to take none (no writer gives one now): written past the
        // rule, in one transaction of this test's own database.
        QVERIFY(fRun(QStringLiteral("ALTER TABLE Tbl_Buy_DetailDocument DISABLE TRIGGER "
                                    "Trg_Buy_DetailDocument_StateUpdate;"
                                    "UPDATE Tbl_Buy_DetailDocument d SET IndexReceipt = 1001, NoReceipt = 12"
                                    " FROM Tbl_Buy_HeadDocument h WHERE h.Company = d.Company"
                                    " AND h.RecNo = d.RefRecNo AND h.NoDetection = 'RC-1';"
                                    "ALTER TABLE Tbl_Buy_DetailDocument ENABLE TRIGGER "
                                    "Trg_Buy_DetailDocument_StateUpdate")));
        pAs(Clerk);
        // Where the warehouse weighs, the rows show their weighing tickets too.
        ClrSession.ClrIsWeight = true;
        const auto unweighed = qScopeGuard([] { ClrSession.ClrIsWeight = false; });
        window = open(1013);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("RC-1")}));
        window->vTag = 1;
        window->AclSearchExecute();
        TDBGridColumns &columns = window->MyDBGrid_Exportation->Columns();
        QVERIFY(columns[tcNoReceipt]->Visible() && columns[tcNameReceipt]->Visible() &&
                columns[tcWeightNo]->Visible());
        QCOMPARE(columns[tcWeightNo]->Title().Caption(), QStringLiteral("شماره توزين"));
        QCOMPARE(columns[tcNoReceipt]->Title().Caption(), QStringLiteral("شماره رسيد"));
        QCOMPARE(columns[tcNameReceipt]->Title().Caption(), QStringLiteral("نوع رسيد"));
        const DataSet &rows = window->Rows->ADO_Exportation;
        QCOMPARE(rows.asString(QStringLiteral("NoReceipt")), QStringLiteral("12"));
        QCOMPARE(rows.asString(QStringLiteral("NameReceipt")),
                 fValue(QStringLiteral("SELECT NameKind FROM Tbl_Clr_SetupDocuments WHERE Company = 1"
                                       " AND IndexKind = 1001")));
    }

    // Under the rows, the current row's party with the route of its group where the kind keeps a party per
    // row, and, once the document is confirmed, its account's name; what the kind keeps on the header
    // only is not shown.
    void rowNamesUnderTheRows()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_SetupDocuments SET RowFormal = 1, RowCostCenter = 0 WHERE Company = 1 AND "
            "IndexKind "
            "= 1013;"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Router) VALUES (1, 95, 'عمده', "
            "'{95}'),"
            " (1, 96, 'شمال', '{95}{96}');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES"
            " (1, 951, '95101', 'بستانکاران خدمات', 1);"
            "UPDATE Tbl_Buy_DetailDocument d SET DRNGroupFormal = 96, AccRNMoein = 951 FROM "
            "Tbl_Buy_HeadDocument"
            " h WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.NoDetection = 'R-1'")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral(
                "UPDATE Tbl_Clr_SetupDocuments SET RowFormal = 0 WHERE Company = 1 AND IndexKind = 1013;"
                "UPDATE Tbl_Buy_DetailDocument SET DRNGroupFormal = NULL, AccRNMoein = NULL WHERE "
                "AccRNMoein = 951; DELETE FROM Tbl_Acc_DefineMoein WHERE RecNo = 951;"
                "DELETE FROM Tbl_Acc_DefineGroupFormal WHERE RecNo IN (95, 96)")));
        });
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("R-1")}));
        window->vTag = 1;
        window->AclSearchExecute();
        QVERIFY(window->MyEdit_RowGroupFormal->isVisibleTo(window.get()));
        QCOMPARE(window->MyEdit_RowGroupFormal->text(), QStringLiteral("عمده / شمال"));
        QVERIFY(window->MyEdit_RowNameMoein->isVisibleTo(window.get()));
        QCOMPARE(window->MyEdit_RowNameMoein->text(), QStringLiteral("بستانکاران خدمات"));
        QVERIFY(window->MyDBGrid_Exportation->Columns()[tcCodeMoein]->Visible());
        QCOMPARE(window->Rows->ADO_Exportation.asString(QStringLiteral("CodeMoein")),
                 QStringLiteral("95101"));
        // A new document shows no account column until it is confirmed.
        window->AclNew->trigger();
        QVERIFY(!window->MyDBGrid_Exportation->Columns()[tcCodeMoein]->Visible());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
        QVERIFY(!window->MyEdit_RowNameCostCenter->isVisibleTo(window.get()));
        QVERIFY(!window->MyEdit_RowGroupCostCenter->isVisibleTo(window.get()));
    }

    // F4 in the reference column of a row typed without a base takes the reference of the row above;
    // anywhere else it changes nothing.
    void referenceCopiedFromAbove()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        pNewDocument(window.get(), QStringLiteral("F4-copy"));
        pType(window->Rows, tcCodeObject, QStringLiteral("SV2"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        pType(window->Rows, tcAdvertNo, QStringLiteral("7"));
        window->Rows->AclInsertExecute();
        pType(window->Rows, tcCodeObject, QStringLiteral("SV1"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        DataSet &rows = window->Rows->ADO_Exportation;
        window->MyDBGrid_Exportation->SetSelectedIndex(tcQty);
        window->AclCopy->trigger();
        QCOMPARE(rows.asString(QStringLiteral("AdvertNo")), QString());
        window->MyDBGrid_Exportation->SetSelectedIndex(tcAdvertNo);
        window->AclCopy->trigger();
        QCOMPARE(rows.asString(QStringLiteral("AdvertNo")), QStringLiteral("7"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(d.AdvertNo::text, ',' ORDER BY d.Row) FROM "
                                       "Tbl_Buy_DetailDocument d JOIN Tbl_Buy_HeadDocument h ON h.Company = "
                                       "d.Company AND h.RecNo = d.RefRecNo WHERE h.NoDetection = 'F4-copy'")),
                 QStringLiteral("7,7"));
    }

    // The formula base ("تجزيه کالا") is offered only to a kind an automatic-document formula produces, only
    // while a document is entered; the base kind chosen there titles the reference column with its name and
    // holds the base kind until the document is left.
    void formulaBase()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineAutoDoc (RecNo, Company, RefAuto, RefBase)"
                                    " VALUES (31, 1, 1014, 1002)")));
        const auto removed = qScopeGuard(
            [] { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineAutoDoc WHERE RecNo = 31"))); });
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        QVERIFY(!open(1013)->AclFormula->isVisible());
        const auto window = open(1014);
        QVERIFY(window->AclFormula->isVisible());
        QCOMPARE(window->AclFormula->text(), QStringLiteral("تجزيه کالا"));
        QVERIFY(!window->AclFormula->isEnabled());
        pNewDocument(window.get(), QStringLiteral("formula"));
        QVERIFY(window->AclFormula->isEnabled());
        const QString name = fValue(QStringLiteral("SELECT NameKind FROM Tbl_Clr_SetupDocuments"
                                                   " WHERE Company = 1 AND IndexKind = 1002"));
        QStringList offered;
        pPick(QStringLiteral("NameKind"), {name}, &offered);
        window->AclFormula->trigger();
        QCOMPARE(offered, QStringList{name});
        QCOMPARE(window->vFormulaindex, 1002);
        QCOMPARE(window->MyDBGrid_Exportation->Columns()[tcAdvertNo]->Title().Caption(),
                 fDocumentKindName(1002));
        window->vBaseButtons->button(1171)->click();
        QCOMPARE(window->fBaseKind(), 1000);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
        QCOMPARE(window->vFormulaindex, 0);
    }

    // «اسناد مبنا»: the warehouse's list of base documents, shared. It offers the kind's warehouse base kinds
    // (none: no action), lists the documents with service lines open for this document, and takes a whole one
    // into a document entered without rows, every open line a row of that base; once taken, nothing is
    // listed, and the list says why.
    void baseDocumentList()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, IndexState, System, IndexBase, RNFormal) VALUES (1, 700, 700, '1403/01/01', "
            "'1403/02/10', 1002, 1, 0, 1000, 7);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, DIndexDocument, "
            "KindOfService, "
            "RNService, RNScruple, Value, PriValue) VALUES (1, 701, 700, 1, 1002, 2, 7, 101, 4, 4),"
            " (1, 702, 700, 2, 1002, 2, 8, 101, 2, 2);"
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo = 700;"
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 3 WHERE RecNo = 700;"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1171,1002' WHERE Company = 1 AND IndexKind "
            "= "
            "1013")));
        const auto restored = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1171' WHERE "
                                        "Company = 1 AND IndexKind = 1013")));
        });
        QVERIFY(!open(1014)->AclListBase->isVisible());
        const auto window = open(1013);
        QVERIFY(window->AclListBase->isVisible());
        QCOMPARE(window->AclListBase->text(), QStringLiteral("اسناد مبنا"));
        TForm_Clr_ListDocBase *list = window->Form_ListDocBase;
        QCOMPARE(list->vBaseButtons->buttons().size(), 1);
        // Browsing, the list only shows.
        list->pManagerForm();
        QVERIFY(!list->AclOk->isEnabled());
        pNewDocument(window.get(), QStringLiteral("whole"));
        list->pManagerForm();
        QVERIFY(list->AclOk->isEnabled());
        QVERIFY(!list->MyEdit_CodeCellar->isVisibleTo(list));
        QCOMPARE(list->MyEdit_NameFormal->text(), QStringLiteral("پیمانکار"));
        QCOMPARE(list->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(list->ADO_HeadDocument.value(QStringLiteral("DocumentNo")).toInt(), 700);
        QStringList lines;
        for (int r = 0; r < list->ADO_DetailDocument.recordCount(); ++r)
            lines << list->ADO_DetailDocument.valueAt(r, QStringLiteral("CodeObject")).toString() + u':' +
                         fQuantityFromText(
                             list->ADO_DetailDocument.valueAt(r, QStringLiteral("Debris")).toString())
                             .toString();
        QCOMPARE(lines, (QStringList{QStringLiteral("SV1:4"), QStringLiteral("SV2:2")}));
        list->AclOkExecute();
        QCOMPARE(window->fBaseKind(), 1002);
        QCOMPARE(window->Rows->ADO_Exportation.recordCount(), 2);
        // With rows the document takes no whole document more.
        list->pManagerForm();
        QVERIFY(!list->AclOk->isEnabled());
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fStored(QStringLiteral("whole")),
                 QStringLiteral("2:1/7/1002/701/700/4.00,2/8/1002/702/700/2.00"));
        // Taken whole, it is listed no more.
        pNewDocument(window.get(), QStringLiteral("again"));
        list->pManagerForm();
        QVERIFY(list->ADO_HeadDocument.isEmpty());
        QVERIFY(list->Label_EmptyReason->text().contains(fDocumentKindName(1002)));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // The save refuses repeated rows whoever sends them, past the window's own check: one service twice with
    // nothing to tell the rows apart (numbering their references mends it), and one attribute text of a
    // service twice where the company keeps attributes in documents.
    void serverRefusesRepeats_data()
    {
        QTest::addColumn<QStringList>("adverts");
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<bool>("useAttributes");
        QTest::addColumn<int>("code");
        QTest::newRow("no reference") << QStringList{{}, {}} << QStringList{{}, {}} << false << 111;
        QTest::newRow("numbered") << QStringList{"1", "2"} << QStringList{{}, {}} << false << 0;
        QTest::newRow("same attribute") << QStringList{"1", "2"} << QStringList{"A", "A"} << true << 110;
        QTest::newRow("other attribute") << QStringList{{}, {}} << QStringList{"A", "B"} << true << 0;
    }
    void serverRefusesRepeats()
    {
        QFETCH(QStringList, adverts);
        QFETCH(QStringList, attributes);
        QFETCH(bool, useAttributes);
        QFETCH(int, code);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, UseSpecialInDocuments) VALUES (1, ?)"
                           " ON CONFLICT (Company) DO UPDATE SET UseSpecialInDocuments = "
                           "EXCLUDED.UseSpecialInDocuments"),
            {useAttributes ? 1 : 0}));
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        QList<QVariantMap> lines;
        for (int i = 0; i < 2; ++i) {
            QVariantMap line{{QStringLiteral("RNObject"), 8},
                             {QStringLiteral("RNScruple"), 101},
                             {QStringLiteral("Value"), QStringLiteral("1")},
                             {QStringLiteral("DRecNo"), 0},
                             {QStringLiteral("Row"), i + 1}};
            if (!adverts.at(i).isEmpty()) line.insert(QStringLiteral("AdvertNo"), adverts.at(i).toInt());
            if (!attributes.at(i).isEmpty()) line.insert(QStringLiteral("SerialObject"), attributes.at(i));
            lines << line;
        }
        const QVariantMap header{
            {QStringLiteral("RecNo"), 0},
            {QStringLiteral("IndexDocument"), 1013},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/05/01")},
            {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), 1},
            {QStringLiteral("NoDetection"),
             QString(QStringLiteral("S-") + QString::fromLatin1(QTest::currentDataTag()))}};
        int refused = 0;
        try {
            BuyDocumentsData::fSave(header, lines);
        } catch (const CellarDocumentRefused &e) {
            refused = e.Code;
            QCOMPARE(e.Line, 2);
        }
        QCOMPARE(refused, code);
        QCOMPARE(fStored(header.value(QStringLiteral("NoDetection")).toString()).isEmpty(), code != 0);
    }

    // A service made by a formula of its own is not repeated on a document by any writer: the installation
    // role's direct statements are refused too, where a service without a formula may be so written.
    void formulaRepeatHeldForEveryWriter_data()
    {
        QTest::addColumn<bool>("formula");
        QTest::newRow("formula") << true;
        QTest::newRow("no formula") << false;
    }
    void formulaRepeatHeldForEveryWriter()
    {
        QFETCH(bool, formula);
        const QString recNo =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Buy_HeadDocument WHERE NoDetection = 'S-numbered'"));
        QVERIFY(!recNo.isEmpty());
        if (formula)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject,"
                                        " KindOfService) VALUES (1, 1, 0, 8, 1)")));
        const auto cleared =
            qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree"))); });
        // Both rows lose their references: nothing tells them apart any more.
        const bool written = fRun(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET AdvertNo = NULL"
                                                 " WHERE Company = 1 AND RefRecNo = ?"),
                                  {recNo.toInt()});
        QCOMPARE(written, !formula);
        if (written)
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET AdvertNo = Row WHERE Company = 1"
                                        " AND RefRecNo = ?"),
                         {recNo.toInt()}));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(AdvertNo::text, ',' ORDER BY Row) FROM Tbl_Buy_DetailDocument"
                            " WHERE Company = 1 AND RefRecNo = ?"),
                        {recNo.toInt()}),
                 QStringLiteral("1,2"));
        // A user's role writes no row at all.
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET AdvertNo = NULL WHERE Company = 1"
                                         " AND RefRecNo = ?"),
                          {recNo.toInt()}));
    }

    // The filter reaches the list as values: the state and tracking number chosen narrow it, a field the
    // list does not know is refused by the server, whatever the client sends.
    void structuredFilter()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        const int all = window->ADO_HeadDocument.recordCount();
        QVERIFY(all >= 1);
        window->vFilterJson =
            QStringLiteral(R"([{"Field":"NoDetection","Text":"R-1"},{"Field":"IndexState","Checked":[2]}])");
        window->CADO_HeadDocument();
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        window->vFilterJson = QStringLiteral(R"([{"Field":"IndexState","Checked":[5]}])");
        window->CADO_HeadDocument();
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 0);
        ScriptedResponder::clear();
        window->vFilterJson = QStringLiteral(R"([{"Field":"1=1) OR (true","Text":"x"}])");
        window->CADO_HeadDocument();
        QVERIFY(fTold().contains(QStringLiteral("unknown service purchase filter field")));
        QVERIFY(!window->ADO_HeadDocument.isOpen() || window->ADO_HeadDocument.isEmpty());
    }

    // Another user's documents stay out of the list and the prints unless the group rights let the user
    // see that issuer's; the prints give amounts only with the amounts right, the marked documents' rows in
    // document and row order.
    void listAndPrintsAsTheUserSees()
    {
        const QString recNo =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Buy_HeadDocument WHERE NoDetection = 'R-1'"));
        const QString priced =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Buy_HeadDocument WHERE NoDetection = 'P-priced'"));
        QVERIFY(!recNo.isEmpty() && !priced.isEmpty());
        const QString keys = u'{' + recNo + u',' + priced + u'}';
        const QString print = QStringLiteral(
            "SELECT string_agg(concat_ws('/', ServiceCode, Value::numeric(19,2), Rate::numeric(19,2), "
            "State), ','"
            " ORDER BY n) FROM dbo.Fun_Buy_PrintDocuments(?::integer[], 1013, true) WITH ORDINALITY p(n)");
        pAs(Blind);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        {
            const auto window = open(1013);
            QVERIFY(!window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo.toInt()}));
        }
        QCOMPARE(fSqlValue(print, {keys}), QString());
        // With the group right to view the clerk's documents: listed and printed, without amounts.
        const auto revoked = fBlindSeesClerk();
        {
            // Seen, but not changed nor deleted without the group right to.
            const auto window = open(1013);
            QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo.toInt()}));
            window->vTag = 1;
            window->AclSearchExecute();
            QCOMPARE(window->MyEdit_NoDetection->text(), QStringLiteral("R-1"));
            QVERIFY(!window->AclEdit->isEnabled());
        }
        QCOMPARE(fSqlValue(print, {keys}), QStringLiteral("SV1/3.00/تایید,SV2/3.00/قیمت گذاری"));
        pAs(Clerk);
        QCOMPARE(fSqlValue(print, {keys}), QStringLiteral("SV1/3.00/تایید,SV2/3.00/1250.00/قیمت گذاری"));
    }

    // The aggregated print joins a document's repeated services (quantities and amounts summed, a base
    // number only when shared), keeps distinct services and other documents apart, and shows amounts only as
    // the ordinary print does.
    void mergedPrint_data()
    {
        QTest::addColumn<bool>("clerk");
        QTest::addColumn<QString>("printed");
        QTest::newRow("the issuer") << true
                                    << "R-1/1/SV1/5.00//,R-1/2/SV2/1.00/41/,P-priced/1/SV2/3.00//1250.00";
        QTest::newRow("a user without amounts")
            << false << "R-1/1/SV1/5.00//,R-1/2/SV2/1.00/41/,P-priced/1/SV2/3.00//";
    }
    void mergedPrint()
    {
        QFETCH(bool, clerk);
        QFETCH(QString, printed);
        const QString keys = fValue(
            QStringLiteral("SELECT '{' || string_agg(RecNo::text, ',') || '}' FROM Tbl_Buy_HeadDocument"
                           " WHERE NoDetection IN ('R-1', 'P-priced')"));
        // Another row of the first service and one of the second, this one on the same base number.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Buy_DetailDocument (Company, DRecNo, RefRecNo, Row, RNService, RNScruple, Value,"
            " PriValue, AdvertNo, DIndexState)"
            " SELECT 1, m.Top + n, h.RecNo, 1 + n, 8 - n % 2, 101, 3 - n, 3 - n, CASE n WHEN 2 THEN 41 END, 2"
            "   FROM Tbl_Buy_HeadDocument h, (SELECT max(DRecNo) AS Top FROM Tbl_Buy_DetailDocument) m,"
            "        generate_series(1, 2) n WHERE h.Company = 1 AND h.NoDetection = 'R-1'")));
        const auto removed = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Buy_DetailDocument d USING Tbl_Buy_HeadDocument h"
                                        " WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo"
                                        " AND h.NoDetection = 'R-1' AND d.Row > 1")));
        });
        const auto revoked = fBlindSeesClerk();
        pAs(clerk ? Clerk : Blind);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(concat_ws('/', NoDetection, \"Row\", ServiceCode,"
                                     " Value::numeric(19,2), coalesce(AdvertNo::text, ''), "
                                     "coalesce(Rate::numeric(19,2)::text, '')),"
                                     " ',' ORDER BY n)"
                                     " FROM dbo.Fun_Buy_PrintDocuments(?::integer[], 1013, true, true)"
                                     " WITH ORDINALITY p(n)"),
                      {keys}),
            printed);
    }

    // A temporary document is deleted from the window, with its rows and price rows.
    void deletedWhenTemporary()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        QVERIFY(
            window->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("P-priced")}));
        window->vTag = 1;
        window->AclSearchExecute();
        QVERIFY(!window->AclDelete->isEnabled());
        QVERIFY(!window->Acl_CancelConfirm->isEnabled());
        const QString recNo = window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toString();
        // A priced document goes back to temporary only when its confirmation is cancelled; confirmed ones
        // have that action, this one has not: it stays.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailPrice p JOIN Tbl_Buy_DetailDocument d"
                                  " ON d.Company = p.Company AND d.DRecNo = p.RefRecNo WHERE d.RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("1"));
        QVERIFY(
            window->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("P-unpriced")}));
        window->AclSearchExecute();
        const QString unpriced = window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toString();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->Acl_CancelConfirm->trigger();
        QCOMPARE(fTold(), QStringLiteral("آیا سند از تایید برگردد"));
        QVERIFY(window->AclDelete->isEnabled());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDelete->trigger();
        QCOMPARE(fTold(), QStringLiteral("آيا اطلاعات حذف شود؟"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument WHERE RecNo = ?"), {unpriced}),
            QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailDocument WHERE RefRecNo = ?"),
                        {unpriced}),
                 QStringLiteral("0"));
    }

    // The print and design buttons need the print right (31) and open the print menu under them; the rial
    // print needs 2108 as well.
    void printRights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("menu");
        QTest::newRow("clerk") << Clerk << true;
        QTest::newRow("no print right") << Blind << false;
    }
    void printRights()
    {
        QFETCH(int, user);
        QFETCH(bool, menu);
        pAs(user);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        for (QAction *print : {window->AclPrintPreview, window->AclPrintDesign}) {
            ScriptedResponder::clear();
            QVERIFY(print->isEnabled());
            print->trigger();
            QCOMPARE(window->PopupMenu_Print->isVisible(), menu);
            QCOMPARE(fShownMessages().isEmpty(), menu);
            window->PopupMenu_Print->close();
        }
        if (menu) return;
        // Asked past the menu, the rial print is refused without 2108, and nothing is previewed.
        QVERIFY(window->ADO_HeadDocument.locate(
            {QStringLiteral("DocumentNo")}, {window->ADO_HeadDocument.value(QStringLiteral("DocumentNo"))}));
        ScriptedResponder::clear();
        window->pConfPrint(2);
        for (const ShownDialog &d : ScriptedResponder::shown())
            QVERIFY(d.kind != QLatin1String("Preview"));
    }

    // A print and an Excel export of the shown document are logged with the window and the document's
    // number.
    void printAndExportLogged()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_ControlUsers")));
        const auto window = open(1013);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("R-1")}));
        window->vTag = 1;
        window->AclSearchExecute();
        const QString number = window->MyEdit_DocumentNo->text();
        QVERIFY(!number.isEmpty());
        window->vDesign = false;
        window->pConfPrint(1);
        QTimer::singleShot(0, qApp, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
        });
        ScriptedResponder::stop();
        window->AclExportTo->trigger();
        ScriptedResponder::start();
        const QString logged =
            QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Description = ?");
        for (const char *kind : {"گزارش چاپ ", "گزارش اکسل "})
            QCOMPARE(fValue(logged, {QVariant(QString::fromUtf8(kind) + window->windowTitle() +
                                              QStringLiteral(" شماره سند:") + number)}),
                     QStringLiteral("1"));
    }

    // The print menu's quantity print previews the kind's shipped template over the marked documents.
    void printsTheKindsTemplate()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open(1013);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("R-1")}));
        for (int kind : {1, 2, 3}) {
            ScriptedResponder::clear();
            window->vDesign = false;
            window->pConfPrint(kind);
            QStringList previews;
            for (const ShownDialog &d : ScriptedResponder::shown())
                if (d.kind == QLatin1String("Preview")) previews << QFileInfo(d.text).fileName();
            const QString expected = kind == 3   ? QStringLiteral("Rep_Buy_ListDocuments.fr3")
                                     : kind == 1 ? QStringLiteral("Rep_Buy_QtyImInBuy.fr3")
                                                 : QStringLiteral("Rep_Buy_PriceImInBuy.fr3");
            QCOMPARE(previews.join(u','), expected);
        }
    }
};

QTEST_MAIN(tst_BuyServiceWindow)
#include "tst_buyservicewindow.moc"
