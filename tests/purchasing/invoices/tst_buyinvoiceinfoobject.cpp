#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_InfoObject.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace UserRoles;

namespace {
constexpr int Keeper = 30;   // may view the documents of warehouse 500 only
constexpr int Stranger = 31; // no warehouse at all
const QString Password = QStringLiteral("Pw-1!flow");
} // namespace

// An item's movements in the fiscal year as the invoice's stock popup shows them: grouped by kind, in the
// invoice's warehouse and the company, in both units, the closing kind and other years left out, and only
// over the warehouses the user may view, whether asked through the popup or straight from the server.
class tst_BuyInvoiceInfoObject : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;

    void pAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, user == vAdministrator ? AdministratorSession::Password : Password),
                 QString());
        Session.UserCode = user;
    }

    // The four lines as "opening receipts trustin issues trustout closing", '-' for an empty figure.
    static QString fLines(const TForm_Buy_InfoObject &popup)
    {
        QStringList lines;
        for (int line = 0; line < 4; ++line) {
            QStringList figures;
            for (int c = 0; c < 6; ++c) {
                const QString t = popup.vFigures[c * 4 + line]->text();
                figures << (t.isEmpty() ? QStringLiteral("-") : t);
            }
            lines << figures.join(u' ');
        }
        return lines.join(u'|');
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
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'), "
            "(102, 1, 'کارتن') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal, Active, StylePrice) VALUES (1, 3, 'S1', 'پیچ', 101, 0, 0, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001'), (501, 1, '501', 'انبار دوم', '002');")));
        // One document a movement: kind, warehouse, year, main quantity (the second unit twice it).
        const struct
        {
            int kind;
            int cellar;
            const char *year;
            int qty;
        } moves[] = {{1001, 500, "1403/01/01", 5}, {1002, 500, "1403/01/01", 3},
                     {1006, 500, "1403/01/01", 2}, {1124, 500, "1403/01/01", 1},
                     {1125, 500, "1403/01/01", 1}, {1002, 501, "1403/01/01", 10},
                     {1160, 500, "1403/01/01", 2}, {1002, 500, "1402/01/01", 50}};
        int key = 700;
        for (const auto &m : moves) {
            ++key;
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, "
                               "DocumentDate, IndexDocument, RNCellar, IndexState) VALUES (?, 1, ?, ?, ?, "
                               "?, ?, 2)"),
                {key, key, QString::fromLatin1(m.year), QString::fromLatin1(m.year), m.kind, m.cellar}));
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (DRecNo, Company, RefRecNo, "
                                    "DIndexDocument, DRNCellar, RNObject, Row, Value, PriValue, ForValue, "
                                    "DIndexState) VALUES (?, 1, ?, ?, ?, 3, 1, ?, ?, ?, 2)"),
                     {key, key, m.kind, m.cellar, QString::number(m.qty), m.qty, 2 * m.qty}));
        }
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {2147});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {2147});
        // Both may read the kinds moved; only the warehouses differ.
        for (int user : {Keeper, Stranger})
            QVERIFY(fRun(
                QStringLiteral(
                    "INSERT INTO Tbl_Main_DefineAccessUser SELECT DISTINCT 1, ?::integer, ViewRight FROM "
                    "Clr.Tbl_DocumentKindRights WHERE ViewRight <> 0 AND IndexDocument IN "
                    "(1001, 1002, 1006, 1124, 1125, 1160) ON CONFLICT DO NOTHING"),
                {user}));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                "ViewDocument, Active) VALUES (1, 1, 500, ?, 1, 1), (2, 1, 501, ?, 1, 1), "
                                "(3, 1, 500, ?, 1, 1)"),
                 {vAdministrator, vAdministrator, Keeper}));
    }

    void cleanupTestCase() { session.pClose(); }

    void figures_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("lines");
        QTest::newRow("every warehouse")
            << vAdministrator << "5 3 2 1 1 8|10 6 4 2 2 16|5 13 2 1 1 18|10 26 4 2 2 36";
        QTest::newRow("one warehouse") << Keeper << "5 3 2 1 1 8|10 6 4 2 2 16|5 3 2 1 1 8|10 6 4 2 2 16";
        QTest::newRow("no warehouse") << Stranger << "- - - - - 0|- - - - - 0|- - - - - 0|- - - - - 0";
    }
    // The popup's figures for each user: the company lines hold only the warehouses the user may view.
    void figures()
    {
        QFETCH(int, user);
        QFETCH(QString, lines);
        pAs(user);
        const auto back = qScopeGuard([this] { pAs(vAdministrator); });
        TForm_Buy_InfoObject popup(nullptr, 3, QStringLiteral("S1"), QStringLiteral("پیچ"), 101, 102, 500);
        QVERIFY(popup.pShowFigures());
        QVERIFY(popup.width() <= 1366 && popup.height() <= 768 - 32);
        QCOMPARE(popup.MyEdit_CodeCellar->text(), QStringLiteral("500"));
        QCOMPARE(fLines(popup), lines);
        // Straight from the server, with a session setting naming another user: the same company line.
        QVERIFY(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.user', ?, false)"),
                             {QString::number(vAdministrator)})
                    .isEmpty());
        QString receipts;
        QCOMPARE(
            fUserMessage(QStringLiteral(
                             "SELECT coalesce(trim_scale(Receipts)::text, '-') FROM dbo.Fun_Buy_ItemFlow(3, "
                             "500, '1403/01/01') WHERE Line = 3"),
                         {}, &receipts),
            QString());
        QCOMPARE(receipts, lines.section(u'|', 2, 2).section(u' ', 1, 1));
    }

    // The invoice window offers the popup on its rows' bar, for a row with an item only.
    void reachableFromTheInvoiceWindow()
    {
        TForm_Buy_BuyDailyDocuments window(session.mainWindow.get());
        QAction *action = window.findChild<QAction *>(QStringLiteral("AclInfoObject"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("گردش کالا"));
        bool onBar = false;
        for (QToolBar *bar : window.findChildren<QToolBar *>())
            onBar = onBar || bar->actions().contains(action);
        QVERIFY(onBar);
        QVERIFY(!action->isEnabled());
    }

    // An empty figure opens nothing; a closing balance, even 0, opens the item's stock card.
    void clickOpensTheStockCard()
    {
        pAs(Stranger);
        const auto back = qScopeGuard([this] { pAs(vAdministrator); });
        TForm_Buy_InfoObject popup(nullptr, 3, QStringLiteral("S1"), QStringLiteral("پیچ"), 101, 102, 500);
        QVERIFY(popup.pShowFigures());
        QString opened;
        const auto watch = [&opened] {
            QTimer::singleShot(200, [&opened] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    opened = w->metaObject()->className();
                    w->close();
                }
            });
        };
        watch();
        popup.pFigureClicked(5);
        QTest::qWait(300);
        QCOMPARE(opened, QString());
        watch();
        popup.pFigureClicked(21);
        QCOMPARE(opened, QStringLiteral("TForm_Clr_CardexPrice"));
    }
};

QTEST_MAIN(tst_BuyInvoiceInfoObject)
#include "tst_buyinvoiceinfoobject.moc"
