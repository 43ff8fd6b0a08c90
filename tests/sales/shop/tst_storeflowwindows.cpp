#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shop/Unit_Store_Invoice.h"
#include "shop/Unit_Store_Parameters.h"

#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

using namespace UserRoles;

// The quick invoice and the shop document list as a new installation's first administrator: the shop menu
// opens the invoice; an item typed by code is priced from the confirmed declaration, typed again it adds to
// its row, and the invoice is saved; the list sends the document to sales and reports it.
class tst_StoreFlowWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
        const QString company = QString::number(Session.CompanyCode);
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear)"
                " SELECT 9901, %1, '1403', '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM"
                " Tbl_Main_DefineFiscalYear WHERE Company = %1 AND StartFiscalYear = '1403/01/01');"
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal)"
                " SELECT %1, 901, 'ریال', 1, '901' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta"
                " WHERE Company = %1 AND CodeValuta = 1);"
                "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, %1, 'عدد') ON "
                "CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
                "StylePrice)"
                " VALUES (1, %1, '1001', 'پیچ', 101, 1), (2, %1, '1002', 'مهره', 101, 1);"
                "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority, "
                "DefaultValue)"
                " VALUES (1, %1, 2, 101, '622002', 1, 2);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "Active, IsAmani)"
                " VALUES (500, %1, '101', 'انبار الف', '001', 1, 0);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                "InsertDocument,"
                " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
                " VALUES (1, %1, 500, %2, 1, 1, 0, 0, 0, 0, 0, 1);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, "
                "IndexTypeProcess)"
                " VALUES (%1, 1, 'P1', 'فروش', 1, 1);"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, "
                "IndexSpecial, Cellar)"
                " VALUES (%1, 20, '20', 'فاکتور', 3001, 2, 1);"
                "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf)"
                " VALUES (%1, 1, 1, 20, 1, 1);"
                "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, "
                "Automatic,"
                " Date, Title1, Separator1, Title2, Separator2) VALUES (%1, 1, 20, '1403/01/01', 1, 99999, "
                "1, 1, 0,"
                " 0, 0, 0);"
                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, "
                "IsInsert,"
                " IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (%1, 1, 1, 20, %2, 1, 1, 1, 1, 1, 1, 1);"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (%1, "
                "601, '601',"
                " 'علی');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
                " VALUES (%1, 100, '100', 1, 601);"
                "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, "
                "GroupCode) VALUES"
                " (%1, 901, 'همه', 1, 0, ''), (%1, 902, 'عمده', 1, 901, '01');"
                "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer)"
                " VALUES (%1, 901, 902, 100);"
                "INSERT INTO Sal.Tbl_StoreCashBox (Id, Company, Code, Name, IsActive) VALUES (1, %1, '01', "
                "'صندوق',"
                " 1);"
                "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, "
                "UserId)"
                " VALUES (%1, 1, 7, 1, %2);"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                "IndexTypeTask)"
                " VALUES (%1, 8, '801', 'فروش', 1);"
                "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES "
                "(%1, 1, 8, '01');"
                "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (%1, "
                "1, '01',"
                " 'حضوری');"
                "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (%1, 1, "
                "'01',"
                " 'مرکزی');"
                "INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId, Id_StoreCashBox, RecNo_Cellar,"
                " RecNo_SaleCenter, RecNo_SaleMethod, RecNo_DeliverySite) VALUES (%1, %2, 1, 500, 1, 1, 1);"
                "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                "RefValuta,"
                " RefIssuant, IndexStatus, IsStore) SELECT %1, 1, '1403/01/01', 1, '1403/01/01', v.RecNo, 1, "
                "1, true"
                " FROM Tbl_Acc_DefineValuta v WHERE v.Company = %1 AND v.CodeValuta = 1 LIMIT 1;"
                "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RefObject,"
                " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (%1, 1, 1, 1, 1, 1, 101, 10, 9, "
                "1000, 1);"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = %1 AND RecNo = 1;")
                .arg(company)
                .arg(Session.UserCode)));
        // The shop defaults name only a process the shop marks.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess,"
                           " RefProccess) VALUES (%1, 2, 1, 1);"
                           "UPDATE Sal.Tbl_Store_DefaultUserInfo SET RecNo_Process = 1 WHERE Company = %1;")
                .arg(company)));
        Session.FiscalYearNo =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Main_DefineFiscalYear WHERE Company = ? AND"
                                  " StartFiscalYear = '1403/01/01'"),
                   {Session.CompanyCode})
                .toInt();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
    }
    void cleanupTestCase() { session.pClose(); }
    void init() { ScriptedResponder::clear(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_StoreSal"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Store_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_StoreItem_Invoice"));
        QVERIFY(link && !link->isHidden() && link->isEnabled());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فاکتور سریع")});
    }

    // Each window, as its opener makes it, fits a 1366x768 screen.
    void windowsFit_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("quick invoice") << QStringLiteral("TForm_Store_Invoice");
        QTest::newRow("document list") << QStringLiteral("TForm_Store_Parameters");
        QTest::newRow("shop window's lists") << QStringLiteral("TfmSalType_Parameters");
    }
    void windowsFit()
    {
        QFETCH(QString, form);
        std::unique_ptr<QWidget> window(Registry::fCreateForm(form, nullptr).form);
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY2(window->width() <= 1366 && window->height() <= 738,
                 qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
        QVERIFY(window->minimumSizeHint().width() <= 1366 && window->minimumSizeHint().height() <= 738);
    }

    // The lists of the quick invoice: «لیست کالا و خدمات» offers the active goods and services and the
    // chosen one is added; «ليست واحد سنجش» offers the item's units and the chosen one is shown.
    void invoicePickers()
    {
        TForm_Store_Invoice window;
        window.show();
        window.AclNew->trigger();
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        QStringList offered;
        const auto choose = [&offered](const QString &field, const QString &value) {
            pAnswerNextList([&offered, field, value](TForm_MultiList &list) {
                offered = fListColumn(list, field);
                const int at = int(offered.indexOf(value));
                if (at < 0) return false;
                list.ADO_MultiList->setRecNo(at + 1);
                return true;
            });
        };
        choose(QStringLiteral("Code"), QStringLiteral("1002"));
        window.AclSelectObjectService->trigger();
        QVERIFY2(offered.contains(QStringLiteral("1001")) && offered.contains(QStringLiteral("1002")),
                 qPrintable(offered.join(u',')));
        QCOMPARE(window.ADO_Rows.recordCount(), 1);
        QCOMPARE(window.ADO_Rows.value(QStringLiteral("RNObject")).toInt(), 2);
        choose(QStringLiteral("Name"), QStringLiteral("عدد"));
        window.AclSelectScruple->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("عدد")});
        QCOMPARE(window.Label_Scruple->text(), QStringLiteral("عدد"));
        window.AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // A sale by keyboard: the item code priced from the confirmed declaration with its discount and tax,
    // the same code again adds to its row, the invoice saved; then the list sends it to sales.
    void sellAndSend()
    {
        TForm_Store_Invoice window;
        window.show();
        window.AclNew->trigger();
        QVERIFY(window.fEditing());
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        for (int i = 0; i < 2; ++i) {
            window.Edit_ObjectService->setText(QStringLiteral("1001"));
            QTest::keyClick(window.Edit_ObjectService, Qt::Key_Return);
        }
        QVERIFY2(window.ADO_Rows.recordCount() == 1, qPrintable(ScriptedResponder::shown().value(0).detail));
        QCOMPARE(window.ADO_Rows.value(QStringLiteral("Qty")).toDouble(), 2.0);
        QCOMPARE(window.ADO_Rows.value(QStringLiteral("Rate")).toDouble(), 1000.0);
        QCOMPARE(window.ADO_Rows.value(QStringLiteral("DAmountBelong")).toDouble(), 200.0);
        QCOMPARE(window.ADO_Rows.value(QStringLiteral("AAmountBelong")).toDouble(), 162.0);
        QCOMPARE(window.ADO_Rows.value(QStringLiteral("TotalPureAmount")).toDouble(), 1962.0);
        // A fixed price (type 1) locks the price panel.
        QVERIFY(!window.Panel_Price->isEnabled());
        // The quantity changed in the editor goes into the row before the next scan is shown; the scanned
        // barcode brings its default quantity, twice its double, at a typed price (no declaration).
        window.MyEdit_Qty->setText(QStringLiteral("3"));
        for (int i = 0; i < 2; ++i) {
            window.Edit_Barcode->setText(QStringLiteral("622002"));
            QTest::keyClick(window.Edit_Barcode, Qt::Key_Return);
        }
        QVERIFY(window.Panel_Price->isEnabled());
        window.MyEdit_Rate->setText(QStringLiteral("50"));
        window.AclOkRow->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RNObject || 'x' || trim_scale(Qty) || '@' || trim_scale(Rate),"
                     " ' ' ORDER BY Row) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("1x3@1000 2x4@50"));
        window.MyDBGrid_Rows->selectRow(1);
        window.AclDelRow->trigger();
        window.MyDBGrid_Rows->selectRow(0);
        window.MyEdit_Qty->setText(QStringLiteral("2"));
        window.AclOkRow->trigger();
        QCOMPARE(window.ADO_Rows.recordCount(), 1);
        // No customer: the save asks for one and says how the window finds or makes it.
        window.MyEdit_Customer->clear();
        window.vRefCustomer = 0;
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "مشتری وارد نشده است: کد مشتری را وارد کنید یا با «جستجوی مشتری(F5)» "
                                       "بیابید؛ مشتری تازه با «+» کنار «موبایل» و علامت «ذخیره در مشتریان» "
                                       "همراه فاکتور ثبت می شود.")});
        window.MyEdit_Customer->setText(QStringLiteral("100"));
        QTest::keyClick(window.MyEdit_Customer, Qt::Key_Return);
        QCOMPARE(window.vRefCustomer, 100);
        window.AclOk->trigger();
        QVERIFY2(window.vID > 0, qPrintable(fShownMessages().join(u'|')));
        QVERIFY(!window.fEditing());
        QVERIFY(window.AclPrinting->isEnabled());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws(' ', h.IndexStatus, trim_scale(d.Qty), trim_scale(d.Rate),"
                            " trim_scale(d.SumDeductions), trim_scale(d.SumAdditions), d.DRecNo_SalePrice)"
                            " FROM Sal.Tbl_Store_HeadDocument h JOIN Sal.Tbl_Store_DetailDocument d ON"
                            " d.Company = h.Company AND d.Id_Tbl_Store_HeadDocument = h.Id WHERE h.Id = ?"),
                        {window.vID}),
                 QStringLiteral("1 2 1000 200 162 1"));
        // The list opened from the invoice is the shop's list, modal.
        ScriptedResponder::clear();
        window.AclList->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: لیست اسناد فروشگاهی")});

        TForm_Store_Parameters list;
        list.pManageForm(1, 0, 0, 0, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
        list.show();
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QCOMPARE(list.ADO_List.recordCount(), 1);
        QVERIFY(!list.Panel_Result->isVisible());
        // By its key, as a cashier without a mouse sends it.
        QTest::keyClick(&list, Qt::Key_F5);
        QVERIFY(list.Panel_Result->isVisible());
        const QString result = list.Memo_Result->toPlainText();
        QVERIFY2(result.startsWith(QStringLiteral("سند شماره:1:  با شماره: 1 در \"فروش\\1 ثبت شد!")),
                 qPrintable(result));
        QVERIFY(list.ADO_List.value(QStringLiteral("AdvertNo")).toInt() > 0);
        QCOMPARE(list.ADO_List.value(QStringLiteral("SalDocumentNo")).toInt(), 1);
        // The sale document it became opens in the sale window; no delivery yet, so none is shown.
        ScriptedResponder::clear();
        list.AclViewSale->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().first().startsWith(QStringLiteral("Form: ")));
        ScriptedResponder::clear();
        list.AclViewDelivery->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        // Delivered without stock (F6): refused, reported for the document, which stays sent.
        QTest::keyClick(&list, Qt::Key_F6);
        QVERIFY2(list.Memo_Result->toPlainText().startsWith(QStringLiteral("سند شماره:1: ")),
                 qPrintable(list.Memo_Result->toPlainText()));
        QVERIFY(list.ADO_List.value(QStringLiteral("AdvertNo")).toInt() > 0);
        QVERIFY(list.ADO_List.value(QStringLiteral("IndexCellar")).toInt() != 3);
    }

    // A cashier who may not see amounts («مشاهده مبالغ» and its twin taken away) changes a row's quantity
    // and description alone: what the editor holds for the price and its figures does not reach the row.
    void rowWithoutAmountsTakesQuantityOnly()
    {
        const QString amountRights =
            QStringLiteral("StateIndex IN (3341, 3342) OR StateIndex IN (SELECT Twin FROM Main.Tbl_RightTwins"
                           " WHERE RightNo IN (3341, 3342))");
        const QString taken = fValue(QStringLiteral("SELECT string_agg(StateIndex::text, ',') FROM"
                                                    " Tbl_Main_DefineAccessUser WHERE Company = ? AND UserID = ?"
                                                    " AND (%1)")
                                         .arg(amountRights),
                                     {Session.CompanyCode, Session.UserCode});
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = ? AND UserID = ?"
                                    " AND (%1)")
                         .arg(amountRights),
                     {Session.CompanyCode, Session.UserCode}));
        const auto restore = qScopeGuard([&] {
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT ?,"
                                " ?, unnest(string_to_array(?, ','))::int ON CONFLICT DO NOTHING"),
                 {Session.CompanyCode, Session.UserCode, taken});
        });
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Sal.Fun_ShowsSaleAmounts()")), QStringLiteral("false"));
        TForm_Store_Invoice window;
        window.show();
        window.AclNew->trigger();
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        window.Edit_ObjectService->setText(QStringLiteral("1001"));
        QTest::keyClick(window.Edit_ObjectService, Qt::Key_Return);
        QCOMPARE(window.ADO_Rows.recordCount(), 1);
        const QString row = window.ADO_Rows.asString(QStringLiteral("AutoNumber"));
        const auto stored = [&row] {
            return fValue(QStringLiteral("SELECT concat_ws(' ', trim_scale(Qty), trim_scale(Rate),"
                                         " trim_scale(DAmountBelong), trim_scale(AAmountBelong),"
                                         " trim_scale(TotalPureAmount), coalesce(Des, '')) FROM"
                                         " Sal.Tbl_TempExportation"
                                         " WHERE AutoNumber = ?"),
                          {row});
        };
        const QString priced = stored();
        QVERIFY2(priced.startsWith(QStringLiteral("1 1000 ")) && priced.endsWith(u' '), qPrintable(priced));
        window.MyEdit_Qty->setText(QStringLiteral("3"));
        window.MyEdit_Rate->setText(QStringLiteral("7"));
        window.MyEdit_DPBelong->setText(QStringLiteral("50"));
        window.MyEdit_Des->setText(QStringLiteral("بسته"));
        window.AclOkRow->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(stored(), QStringLiteral("3") + priced.mid(1) + QStringLiteral("بسته"));
        QCOMPARE(window.ADO_Rows.value(QStringLiteral("Qty")).toDouble(), 3.0);
        window.AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // A customer made on the spot: a national code already taken stops the save and keeps the invoice open;
    // a new one becomes the invoice's customer.
    void newCustomerOnTheSpot()
    {
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET NationalCode = '0011' WHERE Company = ? AND"
                                " RecNo = 601"),
                 {Session.CompanyCode}));
        TForm_Store_Invoice window;
        window.show();
        window.AclNew->trigger();
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        window.Edit_ObjectService->setText(QStringLiteral("1001"));
        QTest::keyClick(window.Edit_ObjectService, Qt::Key_Return);
        QTest::mouseClick(window.Label_CustomerPanel, Qt::LeftButton);
        QVERIFY(window.Panel_Customer->isVisible());
        window.MyEdit_Customer->setText(QStringLiteral("مریم"));
        window.MyEdit_CustomerName->setText(QStringLiteral("نوری"));
        window.MyEdit_NationalCode->setText(QStringLiteral("0011"));
        window.CheckBox_SaveCustomer->setChecked(true);
        window.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("تفصیلی مورد نظر وجود دارد!")});
        QVERIFY(window.fEditing());
        QCOMPARE(window.vID, 0);
        ScriptedResponder::clear();
        window.MyEdit_NationalCode->setText(QStringLiteral("0022"));
        window.AclOk->trigger();
        QVERIFY2(window.vID > 0, qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws(' ', p.NamePersona, p.FamilyPersona, p.NationalCode, p.Caption)"
                            " FROM Sal.Tbl_Store_HeadDocument h JOIN Sal.Tbl_DefineCustomer c ON c.Company ="
                            " h.Company AND c.RecNo = h.RecNo_Customer JOIN Tbl_Acc_DefinePersona p ON"
                            " p.Company = c.Company AND p.RecNo = c.RefFormal WHERE h.Id = ?"),
                        {window.vID}),
                 QStringLiteral("مریم نوری 0022 مشتری"));
    }
};

QTEST_MAIN(tst_StoreFlowWindows)
#include "tst_storeflowwindows.moc"
