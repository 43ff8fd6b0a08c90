#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ModalAction.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Ass_AssetAccount.h"
#include "documents/Unit_Ass_AssetExport.h"
#include "documents/Unit_Ass_AssetImport.h"
#include "documents/Unit_Ass_FurtherInfo.h"
#include "documents/Unit_Ass_InfoExport.h"
#include "documents/Unit_Ass_ModifyPrice.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_MultiList.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_DefineDepreciation.h"
#include "register/Unit_Ass_DefineEdict.h"
#include "register/Unit_Ass_PlaceAsset.h"
#include "register/Unit_Ass_ResponsibleAsset.h"
#include "register/Unit_Ass_SpeciesAsset.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Ass_AssetPerusal.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "session/Unit_Main_PrintManagement.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <tuple>

using namespace UserRoles;

namespace {
// Chooses the pick list's row whose field holds the text.
std::function<void(TForm_MultiList *)> fChoose(const QString &field, const QString &text)
{
    return [field, text](TForm_MultiList *list) {
        if (list->ADO_MultiList->locate({field}, {text}))
            list->AclOk->trigger();
        else
            list->reject();
    };
}

// Chooses the tree picker's node of the key.
std::function<void(TForm_Main_TreeView *)> fChooseNode(int key)
{
    return [key](TForm_Main_TreeView *tree) {
        tree->TreeView->setCurrentIndex(tree->Model->fIndexOfKey(key));
        tree->AclOkExecute();
        if (tree->isVisible()) tree->reject();
    };
}

// With TARVANEL_SHOTS set (a folder), the screen as it shows the window, for a person to look at.
void pShot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TARVANEL_SHOTS");
    if (folder.isEmpty()) return;
    window.show();
    window.move(0, 0);
    QTest::qWait(300);
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

bool fFits(const QWidget &window)
{
    return window.width() <= 1366 && window.height() <= 768 - 32;
}
} // namespace

// The fixed-assets windows as an asset keeper uses them from the menu of a new installation's first
// administrator: every window of the menu opens and fits a 1366x768 screen; a rule in its group, a group
// with that rule, a place with its cost centre and custodian, and one purchase of three assets with their
// amounts, all through the windows and their pickers.
class tst_AssetWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterAssetsModule();
        QVERIFY(session.fOpen());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (1, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
            " (1, 71, '71', 'فروشنده', 1), (1, 72, '72', 'جمعدار', 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES"
            " (1, 74, '74', 'اداری', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 75, '75', 'عمومی', 1)")));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/02/10");
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // Each item of the menu that this module's windows stand behind is there for the first administrator
    // and opens its window.
    void menuReachesWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("rule groups") << "NavBar_Item_DefineEdict"
                                     << "معرفي گروه قوانين";
        QTest::newRow("rules") << "NavBar_Item_DefineDep"
                               << "معرفي قوانين محاسبه استهلاک";
        QTest::newRow("kinds") << "NavBar_Item_SpeciesAsset"
                               << "معرفي نوع و گروه دارايي";
        QTest::newRow("places") << "NavBar_Item_PlaceAsset"
                                << "تعريف محلهاي استقرار";
        QTest::newRow("purchase") << "NavBar_Item_BuyAsset"
                                  << "خرید دارایی";
        QTest::newRow("fixed-asset store") << "NavBar_Item_Asset"
                                           << "دریافت از انبار دارایی ثابت";
        QTest::newRow("group companies") << "NavBar_Item_Transfer"
                                         << "دريافت از شرکت هاي گروه";
    }
    void menuReachesWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Asset"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Ass_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ") + caption});
    }

    void windowsFit()
    {
        TForm_Ass_DefineEdict edicts;
        TForm_Ass_DefineDepreciation rules;
        TForm_Ass_SpeciesAsset kinds;
        TForm_Ass_PlaceAsset places;
        TForm_Ass_AssetImport acquisitions;
        TForm_Ass_AssetAccount accounts;
        for (QWidget *w : std::initializer_list<QWidget *>{&edicts, &rules, &kinds, &places, &acquisitions,
                                                           &accounts, places.Form_Responsible})
            QVERIFY2(fFits(*w), qPrintable(w->objectName()));
        // Shown, the accounts window takes its own height; every part of it, «حساب مقابل» too, is inside
        // the screen.
        accounts.show();
        QVERIFY(QTest::qWaitForWindowExposed(&accounts));
        QVERIFY2(
            fFits(accounts) && accounts.minimumSizeHint().height() <= 768 - 32,
            qPrintable(
                QStringLiteral("%1 %2").arg(accounts.height()).arg(accounts.minimumSizeHint().height())));
    }

    // A rule group and its rule, a kind's group with that rule, as typed and picked in the windows.
    void ruleAndGroup()
    {
        TForm_Ass_DefineEdict edicts;
        edicts.AclDefaultValue->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DefineEdict")), QStringLiteral("6"));
        edicts.AclNew->trigger();
        edicts.MyEdit_CodeEdict->setText(QStringLiteral("5"));
        edicts.MyEdit_NameEdict->setText(QStringLiteral("تکراری"));
        edicts.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1); // 5 is 05, taken
        edicts.MyEdit_CodeEdict->setText(QStringLiteral("7"));
        edicts.MyEdit_NameEdict->setText(QStringLiteral("تجهیزات اداری"));
        ScriptedResponder::clear();
        edicts.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT CodeEdict FROM Tbl_Ass_DefineEdict WHERE NameEdict = 'تجهیزات اداری'")),
                 QStringLiteral("07"));
        pShot(edicts, QStringLiteral("1-rule-groups"));

        TForm_Ass_DefineDepreciation rules;
        rules.AclNew->trigger();
        // The group's picker changes the group's digits only: the rule's number typed after them stays.
        rules.MyEdit_CodeDep->setText(QStringLiteral("0101"));
        QVERIFY(fInModal<TForm_MultiList>([&] { rules.AclSelectGroup->trigger(); },
                                          fChoose(QStringLiteral("CodeEdict"), QStringLiteral("07"))));
        QCOMPARE(rules.MyEdit_CodeDep->text(), QStringLiteral("0701"));
        rules.MyEdit_CodeDep->setText(QStringLiteral("0701"));
        QCOMPARE(rules.Edit_NameEdict->text(), QStringLiteral("تجهیزات اداری"));
        rules.Memo_NameDep->setPlainText(QStringLiteral("رایانه و لوازم جانبی"));
        rules.MyEdit_Value->setText(QStringLiteral("4"));
        rules.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT StyleDep || ' ' || Value FROM Tbl_Ass_DefineDepreciation")),
                 QStringLiteral("1 4"));
        pShot(rules, QStringLiteral("2-rules"));
        // Both lists print as they stand: the groups, and the rules with their method and rate.
        for (const auto &[list, name, shown] :
             {std::tuple{edicts.ADO_List, "Rep_Ass_DefineEdictList",
                         QStringList{QStringLiteral("تجهیزات اداری")}},
              std::tuple{rules.ADO_List, "Rep_Ass_DefineDepreciation",
                         QStringList{QStringLiteral("رایانه و لوازم جانبی"), QStringLiteral("مستقیم"),
                                     QStringLiteral("سال")}}}) {
            ReportEngine report;
            QString error;
            QVERIFY2(report.loadTemplate(QString::fromLatin1(name) + QStringLiteral(".fr3"), &error),
                     qPrintable(error));
            list->first();
            report.setDataSet(ReportDataSetFirst, list);
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
            QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
            const QString missing = fMissingTexts(fPdfText(pdf), shown);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
        }
        QVERIFY(edicts.AclPrintPreview && rules.AclPrintPreview);

        TForm_Ass_SpeciesAsset kinds;
        QCOMPARE(kinds.Model_Tree->fNodeCount(), 7);
        const int furniture =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '06'")).toInt();
        kinds.pSelect(furniture);
        kinds.AclNewGroup->trigger();
        QVERIFY(kinds.AclOk->isEnabled());
        kinds.MyEdit_Name->setText(QStringLiteral("رایانه"));
        // The rules window as the picker: a double click on the rule chooses it.
        QVERIFY(fInModal<TForm_Ass_DefineDepreciation>([&] { kinds.AclSelectDep->trigger(); },
                                                       [](TForm_Ass_DefineDepreciation *picker) {
                                                           Q_EMIT picker->MyDBGrid_List->doubleClicked(
                                                               picker->MyDBGrid_List->model()->index(0, 0));
                                                       }));
        QCOMPARE(kinds.Edit_StyleDep->text(), QStringLiteral("مستقیم 4 سال"));
        kinds.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Code || ' ' || Kind FROM Tbl_Ass_SpeciesAsset WHERE Name = 'رایانه'")),
                 QStringLiteral("0601 2"));
        pShot(kinds, QStringLiteral("3-kinds"));
    }

    // A room under the company's root, its cost centre and its custodian.
    void placeAndCustodian()
    {
        TForm_Ass_PlaceAsset places;
        const int root =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_PlaceAsset WHERE Child = 0")).toInt();
        places.pSelect(root);
        places.AclNew->trigger();
        places.MyEdit_Name->setText(QStringLiteral("اتاق مدیریت"));
        places.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const int room =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_PlaceAsset WHERE Child <> 0")).toInt();
        QCOMPARE(places.fSelected(), room);
        QVERIFY(!places.AclResponsible->isEnabled());
        // The greyed custodians' button says what it waits for; the cost centres' list can make one.
        QVERIFY(places.AclResponsible->toolTip().contains(QStringLiteral("«اضافه کردن مرکز هزينه»")));
        QVERIFY(!places.AclDel->isEnabled());
        QVERIFY(fInModal<TForm_MultiList>([&] { places.AclAdd->trigger(); },
                                          [](TForm_MultiList *list) {
                                              QVERIFY(list->AclAdd->isVisible());
                                              fChoose(QStringLiteral("CodeCostCenter"),
                                                      QStringLiteral("74"))(list);
                                          }));
        QCOMPARE(places.ADO_CostCenter->recordCount(), 1);
        QVERIFY(places.fLink() > 0);
        QVERIFY(places.AclResponsible->isEnabled());
        QVERIFY(places.AclDel->isEnabled());
        TForm_Ass_ResponsibleAsset &custodians = *places.Form_Responsible;
        custodians.pManagerForm(places.fLink(), QStringLiteral("اداری"));
        custodians.AclNew->trigger();
        QVERIFY(fInModal<TForm_MultiList>([&] { custodians.AclSelectFormal->trigger(); },
                                          fChoose(QStringLiteral("CodeFormal"), QStringLiteral("72"))));
        custodians.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        custodians.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT RNFormal || ' ' || StartDate || ' ' || coalesce(EndDate, 'open') FROM "
                     "Tbl_Ass_ResponsibleAsset")),
                 QStringLiteral("72 1403/01/01 open"));
        pShot(places, QStringLiteral("4-places"));
        pShot(custodians, QStringLiteral("5-custodians"));
        custodians.hide();
    }

    // Opening the places window without its right tells the server's refusal (the opening makes the
    // company's root); the tree shows the places there are. A window opens so from a macro or another
    // window, not only from its menu.
    void placesWithoutTheirRight()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = 1 "
                                    "AND StateIndex = 3513")));
        {
            TForm_Ass_PlaceAsset places;
            const QStringList shown = fShownMessages();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")),
                     qPrintable(shown.first()));
            QVERIFY(places.Model_Tree->rowCount() > 0);
        }
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 3513)")));
    }

    // One purchase of three assets through the window and its pickers, then their amounts shared.
    void purchaseOfThree()
    {
        TForm_Ass_AssetImport window;
        window.pManagerForm(3501);
        window.AclNew->trigger();
        QVERIFY(window.AclOk->isEnabled());
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/10"));
        window.MyEdit_Qty->setText(QStringLiteral("3"));
        // Where the activities, cost centres and custodians are made is said on their boxes; the
        // activities' list can make one.
        QVERIFY(window.Edit_NameProject->toolTip().contains(QStringLiteral("«سرفصل حسابها» → «فعالیت»")));
        QVERIFY(window.Edit_NameCostCenter->toolTip().contains(QStringLiteral("«معرفي محلهاي استقرار»")));
        QVERIFY(window.Edit_NameResponsible->toolTip().contains(QStringLiteral("«جمعدار اموال»")));
        QVERIFY(fInModal<TForm_MultiList>([&] { window.AclSelectProject->trigger(); },
                                          [](TForm_MultiList *list) {
                                              QVERIFY(list->AclAdd->isVisible());
                                              fChoose(QStringLiteral("CodeFormal"),
                                                      QStringLiteral("75"))(list);
                                          }));
        QVERIFY(fInModal<TForm_MultiList>([&] { window.AclSelectFormal->trigger(); },
                                          fChoose(QStringLiteral("CodeFormal"), QStringLiteral("71"))));
        const int group =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Name = 'رایانه'")).toInt();
        QVERIFY(fInModal<TForm_Main_TreeView>([&] { window.AclSelectGroup->trigger(); }, fChooseNode(group)));
        QCOMPARE(window.Edit_Method->text(), QStringLiteral("مستقیم 4 سال"));
        const int room =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_PlaceAsset WHERE Child <> 0")).toInt();
        QVERIFY(fInModal<TForm_Main_TreeView>([&] { window.AclSelectPlace->trigger(); }, fChooseNode(room)));
        QCOMPARE(window.Edit_NameCostCenter->text(), QStringLiteral("اداری"));
        // A save names every box still empty at once, with where a custodian is made.
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("لطفا جمعدار، تحویل گیرنده و عنوان دارایی را وارد کنيد.\n") +
                             fAssResponsibleWhere()});
        QVERIFY(window.AclOk->isEnabled());
        QVERIFY(fInModal<TForm_MultiList>([&] { window.AclSelectResponsible->trigger(); },
                                          fChoose(QStringLiteral("CodeFormal"), QStringLiteral("72"))));
        QVERIFY(fInModal<TForm_MultiList>([&] { window.AclSelectGrantee->trigger(); },
                                          fChoose(QStringLiteral("CodeFormal"), QStringLiteral("72"))));
        window.MyEdit_ReceiptDate->setText(QStringLiteral("1403/02/10"));
        window.MyEdit_NameAsset->setText(QStringLiteral("رایانه رومیزی"));
        window.MyEdit_ExploitDate->setText(QStringLiteral("1403/02/12"));
        // The price is the account window's: a new acquisition says so and offers it.
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "قیمت خرید دارایی در «اطلاعات حسابها» وارد می شود. اکنون باز شود؟")});
        QCOMPARE(window.ADO_Asset->recordCount(), 3);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(DISTINCT d.DRecNo) || ' ' || count(DISTINCT m.RecNo) || ' ' || "
                     "count(DISTINCT t.RecNo) || ' ' || min(m.NoPlaque) || ' ' || max(m.NoPlaque) "
                     "FROM Tbl_Ass_DetailAsset d JOIN Tbl_Ass_AssetModify m ON m.RefRecNo = d.DRecNo "
                     "JOIN Tbl_Ass_CalcThread t ON t.RefAsset = d.DRecNo")),
                 QStringLiteral("3 3 3 00000001 00000003"));
        QCOMPARE(fValue(QStringLiteral("SELECT DISTINCT CalculationDate FROM Tbl_Ass_DetailAsset")),
                 QStringLiteral("1403/02/12"));
        pShot(window, QStringLiteral("6-acquisition"));

        // The document prints over its shipped template, registered with the module's reports; the list goes
        // to the export window.
        pConfigAllPrintTables();
        QCOMPARE(fValue(QStringLiteral("SELECT FormName FROM Tbl_Main_PrintManagement WHERE Code = 3503")),
                 QStringLiteral("Rep_Ass_ReportAssetImport"));
        TDM_Main dm;
        QVERIFY(dm.CADO_DefineAccessUser());
        ScriptedResponder::clear();
        window.findChild<QAction *>(QStringLiteral("AclPrintPreview"))->trigger();
        window.findChild<QAction *>(QStringLiteral("AclPrintSetup"))->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("Preview: Rep_Ass_ReportAssetImport.fr3"),
                              QStringLiteral("Designer: Rep_Ass_ReportAssetImport.fr3")}));
        int offered = 0;
        QVERIFY(fInModal<TForm_Main_ExportTo>([&] { window.AclExportTo->trigger(); },
                                              [&](TForm_Main_ExportTo *exportTo) {
                                                  offered = exportTo->ListBox_SelectItems->count();
                                                  exportTo->reject();
                                              }));
        QVERIFY(offered > 0);
        QCOMPARE(window.ADO_Report->recordCount(), 3);
        QCOMPARE(window.ADO_Report->asString(QStringLiteral("ttl")), window.windowTitle());
        QVERIFY(!window.ADO_Report->asString(QStringLiteral("NameGroup")).isEmpty());

        TForm_Ass_AssetAccount &account = *window.Form_Account;
        account.pSetAsset(window.fAsset());
        account.AclEdit->trigger();
        QVERIFY(account.AclOk->isEnabled());
        account.CheckBox_Share->setChecked(true);
        account.MyEdit_Price->setText(QStringLiteral("300000001"));
        account.MyEdit_MaxPricePaper->setText(QStringLiteral("1000"));
        account.pCalculate();
        account.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT sum(Total)::bigint || ' ' || max(Total)::bigint || ' ' || min(Total)::bigint "
                     "FROM Tbl_Ass_DetailAsset")),
                 QStringLiteral("300000001 100000001 100000000"));
        QCOMPARE(fValue(QStringLiteral("SELECT DISTINCT CompleteDate FROM Tbl_Ass_CalcThread")),
                 QStringLiteral("1407/02/11"));
        pShot(account, QStringLiteral("7-account"));

        // The detail levels follow the subsidiary account's kinds: cost centre and activity alone close the
        // detail account (emptied); persons and companies open it alone, its picker listing those kinds.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES "
            "(1, 91, '8101', 'هزینه', '{4}{5}', 1), (1, 92, '2101', 'بستانکاران', '{2}{3}', 1)")));
        account.AclEdit->trigger();
        account.MyEdit_CodeFormal->setText(QStringLiteral("72"));
        account.MyEdit_CodeMoein->setText(QStringLiteral("8101"));
        QVERIFY(account.MyEdit_CodeFormal->isReadOnly());
        QVERIFY(account.MyEdit_CodeFormal->text().isEmpty());
        QVERIFY(!account.AclSelectFormal->isEnabled());
        QVERIFY(!account.MyEdit_CodeCostCenter->isReadOnly());
        QVERIFY(account.AclSelectProject->isEnabled());
        account.MyEdit_CodeMoein->setText(QStringLiteral("2101"));
        QVERIFY(!account.MyEdit_CodeFormal->isReadOnly());
        QVERIFY(account.MyEdit_CodeCostCenter->isReadOnly());
        QVERIFY(!account.AclSelectProject->isEnabled());
        QStringList kinds;
        QVERIFY(fInModal<TForm_MultiList>(
            [&] { account.AclSelectFormal->trigger(); },
            [&](TForm_MultiList *list) {
                list->ADO_MultiList->fetchAll();
                for (int r = 0; r < list->ADO_MultiList->recordCount(); ++r)
                    kinds << list->ADO_MultiList->valueAt(r, QStringLiteral("StateFormal")).toString();
                list->reject();
            }));
        kinds.removeDuplicates();
        QCOMPARE(kinds, QStringList{QStringLiteral("2")});
        account.AclUndo->trigger();
        account.hide();
        // The acquisition window reads its list again after the account window saved, as its account
        // action does.
        const int asset = window.fAsset();
        window.pManagerForm(window.fKind());
        QVERIFY(window.ADO_Asset->locate({QStringLiteral("DRecNo")}, {asset}));

        // Barcode and specification in the further-information window, over the acquisition list.
        QVERIFY(fInModal<TForm_Ass_FurtherInfo>([&] { window.AclFurtherInfo->trigger(); },
                                                [&](TForm_Ass_FurtherInfo *info) {
                                                    info->AclEdit->trigger();
                                                    info->MyEdit_BarCode->setText(QStringLiteral("BAR-9"));
                                                    info->Memo_Technical->setPlainText(
                                                        QStringLiteral("پردازنده ۸ هسته"));
                                                    info->AclOk->trigger();
                                                    pShot(*info, QStringLiteral("8-further-info"));
                                                    info->reject();
                                                }));
        QCOMPARE(fValue(QStringLiteral("SELECT Technical FROM Tbl_Ass_DetailAsset WHERE DRecNo = ?"),
                        {window.fAsset()}),
                 QStringLiteral("پردازنده ۸ هسته"));
        QCOMPARE(window.ADO_Asset->asString(QStringLiteral("BarCode")), QStringLiteral("BAR-9"));

        // Every print code the module registers names a template that ships.
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        const QStringList registered = fValue(QStringLiteral("SELECT string_agg(Code || ':' || FormName, ' ' "
                                                             "ORDER BY Code) FROM Tbl_Main_PrintManagement "
                                                             "WHERE Code BETWEEN 3500 AND 3999"))
                                           .split(u' ');
        QCOMPARE(registered, (QStringList{QStringLiteral("3500:Rep_Ass_AssetPerusal"),
                                          QStringLiteral("3501:Rep_Ass_CardAsset"),
                                          QStringLiteral("3502:Rep_Ass_ReportMonth"),
                                          QStringLiteral("3503:Rep_Ass_ReportAssetImport"),
                                          QStringLiteral("3504:Rep_Ass_ReportAssetCostPlaque"),
                                          QStringLiteral("3505:Rep_Ass_CircuitAssetCostPlaque")}));
        for (const QString &code : registered)
            QVERIFY2(shipped.exists(code.section(u':', 1) + QStringLiteral(".fr3")), qPrintable(code));

        // A sale from its window: the asset picker offers the assets in service, the save ends the
        // asset's thread the day before; the delete gives it back.
        const int sold = window.fAsset();
        TForm_Ass_AssetExport sale;
        sale.pManagerForm(3521);
        // The sale's price is not typed here: the window says it goes on the sale document.
        QVERIFY(!sale.Label_SalePrice->isHidden());
        QVERIFY(sale.Label_SalePrice->text().contains(QStringLiteral("سند فروش")));
        // No asset is added before «جدید», which would clear it.
        QVERIFY(!sale.AclAddAsset->isEnabled());
        sale.AclNew->trigger();
        QVERIFY(sale.AclAddAsset->isEnabled());
        sale.MyEdit_DocumentDate->setText(QStringLiteral("1403/05/10"));
        sale.MyEdit_OperativeDate->setText(QStringLiteral("1403/05/10"));
        QVERIFY(fInModal<TForm_MultiList>([&] { sale.AclAddAsset->trigger(); },
                                          fChoose(QStringLiteral("RecNo"), QString::number(sold))));
        QCOMPARE(sale.TableWidget_Assets->rowCount(), 1);
        // The row shows the asset as it stands: its plaque and its cost centre; the date is the sale's.
        QCOMPARE(sale.TableWidget_Assets->item(0, TForm_Ass_AssetExport::ColPlaque)->text(),
                 window.MyEdit_NoPlaque->text());
        QCOMPARE(sale.TableWidget_Assets->item(0, TForm_Ass_AssetExport::ColCostCenter)->text(),
                 QStringLiteral("اداری"));
        QCOMPARE(sale.Label_OperativeDate->text(), QStringLiteral("تاریخ فروش :"));
        // The asset was picked for the date: the date stays while it is in the rows.
        QVERIFY(sale.MyEdit_OperativeDate->isReadOnly());
        // Typing over it says why it stays and how it is changed.
        QTest::keyClick(sale.MyEdit_OperativeDate, Qt::Key_1);
        const QStringList told = fShownMessages();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("«تاریخ فروش» تاریخی است")) &&
                     told.first().contains(QStringLiteral("«حذف ردیف»")),
                 qPrintable(told.first()));
        QCOMPARE(sale.MyEdit_OperativeDate->text(), QStringLiteral("1403/05/10"));
        ScriptedResponder::clear();
        sale.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT IndexDeActive || ' ' || EndDate FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"),
                   {sold}),
            QStringLiteral("1 1403/05/09"));
        pShot(sale, QStringLiteral("9-sale"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        sale.AclDelete->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexDeActive FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"), {sold}),
            QStringLiteral("0"));
        sale.hide();
        // A deletion types a cost and a sale amount per asset: grouped as typed, summed below, saved.
        TForm_Ass_AssetExport scrap;
        scrap.pManagerForm(3522);
        QVERIFY(scrap.Label_SalePrice->isHidden());
        QVERIFY(!scrap.TableWidget_Assets->isColumnHidden(TForm_Ass_AssetExport::ColTotal));
        QVERIFY(sale.TableWidget_Assets->isColumnHidden(TForm_Ass_AssetExport::ColTotal));
        scrap.AclNew->trigger();
        scrap.MyEdit_DocumentDate->setText(QStringLiteral("1403/05/10"));
        scrap.MyEdit_OperativeDate->setText(QStringLiteral("1403/05/10"));
        scrap.pAddAsset(sold);
        scrap.TableWidget_Assets->item(0, TForm_Ass_AssetExport::ColTotal)
            ->setText(QStringLiteral("1000000"));
        scrap.TableWidget_Assets->item(0, TForm_Ass_AssetExport::ColCostSell)
            ->setText(QStringLiteral("250000"));
        QCOMPARE(scrap.TableWidget_Assets->item(0, TForm_Ass_AssetExport::ColTotal)->text(),
                 QStringLiteral("1,000,000"));
        QCOMPARE(scrap.Edit_SumTotal->text() + u' ' + scrap.Edit_SumCostSell->text(),
                 QStringLiteral("1,000,000 250,000"));
        ScriptedResponder::clear();
        scrap.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT Total::bigint || ' ' || CostSell::bigint FROM Tbl_Ass_DetailExport "
                                  "WHERE RNAsset = ?"),
                   {sold}),
            QStringLiteral("1000000 250000"));
        QCOMPARE(scrap.Edit_SumCostSell->text(), QStringLiteral("250,000"));
        pShot(scrap, QStringLiteral("9-deletion"));
        // The deletion's expense account: the account box alone, saved on the header.
        {
            TForm_Ass_AssetAccount account;
            account.pManagerForm(3522);
            account.pSetDocument(scrap.ADO_Export->value(QStringLiteral("RecNo")).toInt());
            QVERIFY(account.GroupBox_Amounts->isHidden() && account.GroupBox_View->isHidden());
            QCOMPARE(account.GroupBox_Account->title(), QStringLiteral("حساب هزینه"));
            account.AclEdit->trigger();
            QVERIFY(account.AclOk->isEnabled());
            account.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QVERIFY(account.vSaved);
            pShot(account, QStringLiteral("9-deletion-account"));
        }
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        scrap.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Ass_DetailExport")), QStringLiteral("0"));
        scrap.hide();
        // The further information of a temporary exit, and the review with its period pickers, on screen.
        TForm_Ass_AssetExport out;
        out.pManagerForm(3520);
        QCOMPARE(out.AclAccount->text(), QStringLiteral("اطلاعات پایه"));
        pShot(*out.Form_InfoExport, QStringLiteral("9-info"));
        out.Form_InfoExport->hide();
        TForm_Ass_AssetPerusal review;
        QVERIFY(review.minimumSizeHint().width() <= 1366 && review.minimumSizeHint().height() <= 768);
        pShot(review, QStringLiteral("10-review"));
        review.hide();
        // The price change's plaque picker lists the assets in service.
        TForm_Ass_ModifyPrice change;
        // Its button shows the picker's dots, not a blank face.
        bool dots = false;
        for (const QToolButton *button : change.findChildren<QToolButton *>())
            if (button->defaultAction() == change.AclSelectPlaque)
                dots = button->text() == QStringLiteral("...");
        QVERIFY(dots);
        change.AclNew->trigger();
        QVERIFY(fInModal<TForm_MultiList>([&] { change.AclSelectPlaque->trigger(); },
                                          fChoose(QStringLiteral("RecNo"), QString::number(sold))));
        QCOMPARE(change.Edit_NameAsset->text(), QStringLiteral("رایانه رومیزی"));
        change.AclUndo->trigger();
        change.hide();
    }
};

QTEST_MAIN(tst_AssetWindows)
#include "tst_assetwindows.moc"
