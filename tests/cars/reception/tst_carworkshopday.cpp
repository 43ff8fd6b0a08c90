#include "../CarWindowSession.h"
#include "FormMessages.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "definitions/Unit_Main_Definitions.h"
#include "invoices/Unit_Car_Factor.h"
#include "reception/Unit_Car_AcceptingOperation.h"
#include "reports/Unit_Car_ReportPivot.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_MenuFrame.h"

#include "trade/Unit_Sal_TradeRows.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace UserRoles;

// A workshop clerk's day in the windows, as a new installation's first administrator: the car menu reaches
// every window; a car is received with its accessories and reasons through the reception window; its
// invoice window takes the reception's customer and lists only invoices of its kind; the pivot sums them.
class tst_CarWorkshopDay : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        CarTestData::pOpenWindows(session);
    }

    void cleanupTestCase() { session.pClose(); }

    void menuReachesTheWindows()
    {
        QStringList targets;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Car_Main")))
            for (const MenuItem &item : group.items)
                if (fMenuItemAvailable(item)) targets << item.target;
        for (const char *name :
             {"TForm_Car_ReferReason", "TForm_Car_Accessories", "TForm_Car_AcceptingOperation",
              "TForm_Car_Factor", "TForm_Car_ReportPivot"}) {
            QVERIFY2(targets.contains(QLatin1String(name)), name);
            QVERIFY2(Registry::fHasForm(QLatin1String(name)), name);
        }
    }

    // The reception as the clerk types it: the dates through their masks, the customer and car chosen, an
    // accessory ticked, two reasons; the repetition of the chassis is the window's own check.
    void receiveACar()
    {
        TForm_Car_AcceptingOperation window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.AclNew->trigger();
        QVERIFY(window.AclOk->isEnabled());
        QCOMPARE(window.MyEdit_AddmissionNo->text(), QStringLiteral("1"));
        window.MyEdit_AddmissionDate->setText(QStringLiteral("14030301"));
        window.MyEdit_DeliveryDate->setText(QStringLiteral("14030302"));
        // The empty boxes keep the one message, and the cursor goes to the first of them.
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("لطفا فیلدهای خالی را پر نمایید"));
        QCOMPARE(QApplication::focusWidget(), window.MyEdit_ChasisNo);
        window.MyEdit_ChasisNo->setText(QStringLiteral("CH7"));
        window.MyEdit_ChasisNo2->setText(QStringLiteral("CH8"));
        for (auto [edit, text] : {std::pair{window.MyEdit_FirstName, "علی"},
                                  {window.MyEdit_LastName, "رضایی"},
                                  {window.MyEdit_NationalCode, "0012345678"},
                                  {window.MyEdit_Mobile_Tell, "0912"},
                                  {window.MyEdit_NoPlaqueCar, "12345"},
                                  {window.MyEdit_NoMotor, "M7"},
                                  {window.MyEdit_NoMotor2, "M7"},
                                  {window.MyEdit_kiloMeterCar, "30000"},
                                  {window.MyEdit_FualQuantityPercent, "40"}})
            edit->setText(QString::fromUtf8(text));
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("لطفا فیلدهای خالی را پر نمایید"));
        QCOMPARE(QApplication::focusWidget(), window.ToolButton_Customer);
        // With no active customer the list says where customers are made instead of opening empty.
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IsActive = 0 WHERE Company = 1")));
        ScriptedResponder::clear();
        window.ToolButton_Customer->click();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IsActive = 1 WHERE Company = 1")));
        QCOMPARE(
            fShownMessages().join(u'|'),
            QStringLiteral("مشتری فعالی تعریف نشده است. مشتریان در سیستم فروش، «مشتريان» تعریف می شوند."));
        window.vRefCustomer = 100;
        window.vRefCar = 9;
        window.Grid_Accessories->item(1, 1)->setCheckState(Qt::Checked);
        window.pAddReason(1, QStringLiteral("صدای موتور"));
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("شماره شاسی صحیح نیست"));
        window.MyEdit_ChasisNo2->setText(QStringLiteral("CH7"));
        // The smart choice proposes the reason due every 5,000 km (the pick list that follows is left).
        QTimer::singleShot(0, qApp, [] {
            if (QWidget *pick = QApplication::activeModalWidget()) pick->close();
        });
        window.AclSmartReason->trigger();
        QCOMPARE(window.fReasons().size(), 2);
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(' ', h.AddmissionNo, h.AddmissionDate, h.DeliveryDate, "
                     "h.StartDateGaranti IS NULL, "
                     "(SELECT string_agg(RefAccessories::text, ',') FROM Car.Tbl_DetailAccessoriesAO a WHERE "
                     "a.RefAcceptOpr = h.RecNo AND a.Active = 1), (SELECT string_agg(RefreferDes::text, ',' "
                     "ORDER BY "
                     "Row) FROM Car.Tbl_DetailReferReasonAO r WHERE r.RefAcceptOpr = h.RecNo)) FROM "
                     "Car.Tbl_HeadAcceptingOperations h WHERE h.ChasisNo = 'CH7'")),
                 QStringLiteral("1 1403/03/01 1403/03/02 t 2 1,2"));
    }

    // The invoice window of a kind: the reception gives the party; its list holds that kind's invoices only.
    void invoiceWindowsKeepToTheirKind()
    {
        const int reception = fValue(QStringLiteral("SELECT RecNo FROM Car.Tbl_HeadAcceptingOperations WHERE "
                                                    "ChasisNo = 'CH7'"))
                                  .toInt();
        QVERIFY(
            fRunAsSteps(QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, "
                                       "DocumentNo, FinalNo, IndexDocument, "
                                       "DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, "
                                       "IndexStatus, SerialNo) VALUES (1, 700, '1403/01/01', 7, "
                                       "'7', 3001, '1403/03/02', 20, 1, 100, 500, 1, 12);"
                                       "INSERT INTO Car.Tbl_Invoice VALUES (1, 700, %1, 3, '1403/01/01');"
                                       "INSERT INTO Sal.Tbl_DetailForm (Company, DRecNo, RefRecNo, "
                                       "RefCellarKind) VALUES (1, 920, 20, 2);"
                                       "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                                       " Active, ViewDocument, InsertDocument) VALUES (9201, 1, 500, %2, 1, 1, 1);")
                            .arg(reception)
                            .arg(Session.UserCode)));
        TForm_Car_Factor guarantee;
        guarantee.pManageCarForm(2, 20, 1);
        QCOMPARE(guarantee.windowTitle(), QStringLiteral("فاکتور گارانتی"));
        QCOMPARE(guarantee.ADO_HeadDocument.recordCount(), 0);
        TForm_Car_Factor warranty;
        warranty.pManageCarForm(3, 20, 1);
        QCOMPARE(warranty.ADO_HeadDocument.recordCount(), 1);
        warranty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&warranty));
        warranty.AclFirst->trigger();
        QCOMPARE(warranty.MyEdit_AddmissionNo->text(), QStringLiteral("1"));
        QCOMPARE(warranty.MyEdit_Owner->text(), QStringLiteral("علی رضایی"));
        guarantee.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guarantee));
        guarantee.AclNew->trigger();
        guarantee.pSetReception(reception);
        QCOMPARE(guarantee.MyEdit_CustomerCode->text(), QStringLiteral("100"));
        QVERIFY(!guarantee.MyEdit_CustomerName->text().isEmpty());
        QCOMPARE(guarantee.Label_SerialNo->text(), QStringLiteral("شماره ارجاء :"));
        QVERIFY(guarantee.Label_SerialNo->isVisible());
        // The referral number has a cell of the header: beside its caption, over no other box.
        QApplication::processEvents();
        const auto place = [&guarantee](const QWidget *w) {
            return QRect(w->mapTo(&guarantee, QPoint(0, 0)), w->size());
        };
        QVERIFY(!place(guarantee.MyEdit_SerialNo).intersects(place(guarantee.MyEdit_CustomerName)));
        QVERIFY(!place(guarantee.MyEdit_SerialNo).intersects(place(guarantee.MyEdit_CustomerCode)));
        QCOMPARE(place(guarantee.MyEdit_SerialNo).center().y() / 10,
                 place(guarantee.Label_SerialNo).center().y() / 10);
        // A new row asks its kind first; a service row takes its contractor from «فهرست پیمانکاران».
        fShownMessages();
        QVERIFY(!guarantee.fAddRow());
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("ابتدا نوع خدمات را مشخص کنید"));
        guarantee.ComboBox_ServiceKind->setCurrentIndex(
            guarantee.ComboBox_ServiceKind->findText(QStringLiteral("سرویس")));
        QVERIFY(guarantee.fAddRow());
        QCOMPARE(guarantee.Rows->ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt(), 2);
        QCOMPARE(guarantee.MyEdit_SellerCode->text(), QString());
        guarantee.pSetContractor(40);
        QCOMPARE(guarantee.Rows->ADO_Exportation.value(QStringLiteral("DRefSeller")).toInt(), 40);
        QCOMPARE(guarantee.MyEdit_SellerCode->text(), QStringLiteral("40"));
        QCOMPARE(guarantee.MyEdit_SellerName->text(), QStringLiteral("رضا"));
        // The invoice's own commands stand at the head of the panel under the rows, inside the window at 1366
        // px.
        guarantee.resize(1366, 740);
        QApplication::processEvents();
        const auto *button = guarantee.findChild<QToolButton *>(QStringLiteral("ToolButton_CarInvoice"));
        QVERIFY(button != nullptr);
        QVERIFY(button->isVisible());
        QVERIFY(QRect(QPoint(0, 0), guarantee.size())
                    .contains(QRect(button->mapTo(&guarantee, QPoint(0, 0)), button->size())));
        // Saved, the invoice reminds that the sale is complete only with its warehouse delivery (the
        // warranty invoice of the reception gone first: a reception has one invoice a year).
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 700")));
        DataSet &rows = guarantee.Rows->ADO_Exportation;
        rows.setValue(QStringLiteral("RNObject"), 5);
        rows.setValue(QStringLiteral("CodeObject"), QStringLiteral("01"));
        rows.setValue(QStringLiteral("NameObject"), QStringLiteral("تعویض روغن"));
        rows.setValue(QStringLiteral("RNScruple"), 101);
        rows.setValue(QStringLiteral("Qty"), 1);
        rows.setValue(QStringLiteral("Rate"), 1000);
        guarantee.MyEdit_SerialNo->setText(QStringLiteral("13"));
        guarantee.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/02"));
        guarantee.MyEdit_CellarCode->setText(QStringLiteral("101"));
        Q_EMIT guarantee.MyEdit_CellarCode->textEdited(QStringLiteral("101"));
        for (QComboBox *box : {guarantee.DBLookupCombo_SaleCenter, guarantee.DBLookupCombo_SaleMethod,
                               guarantee.DBLookupCombo_DeliverySite})
            box->setCurrentIndex(box->findData(1));
        ScriptedResponder::clear();
        guarantee.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("برای تکمیل فروش حواله تحویل فروش را صادر کنید"));
        QVERIFY(!guarantee.fEditing());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Car.Tbl_Invoice WHERE RefReception = %1")
                            .arg(reception))
                     .toInt(),
                 1);
        // Once its goods left the warehouse in a confirmed delivery, the invoice is neither changed nor deleted.
        QVERIFY(fRunAsSteps(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, "
                                           "DocumentDate, IndexDocument, FiscalYear, RNCellar, RefSale, IndexState) "
                                           "SELECT 1, 9301, 1, '1403/03/02', 1124, '1403/01/01', 500, RefDocument, 2 "
                                           "FROM "
                                           "Car.Tbl_Invoice WHERE RefReception = %1")
                                .arg(reception)));
        for (QAction *action : {guarantee.AclEdit, guarantee.AclDelete}) {
            ScriptedResponder::clear();
            action->trigger();
            QCOMPARE(fShownMessages().join(u'|'),
                     QStringLiteral("برای این فاکتور حواله تحویل فروش زده شده است، امکان %1 وجود ندارد")
                         .arg(action == guarantee.AclEdit ? QStringLiteral("ویرایش") : QStringLiteral("حذف")));
            QVERIFY(!guarantee.fEditing());
        }
        // Nor are its factors: the factor windows do not open.
        for (const char *name : {"ItemMenu_Amount", "ItemMenu_Qty"}) {
            auto *factors = guarantee.findChild<QAction *>(QLatin1String(name));
            QVERIFY(factors != nullptr);
            ScriptedResponder::clear();
            factors->trigger();
            QCOMPARE(fShownMessages().join(u'|'),
                     QStringLiteral("برای این فاکتور حواله تحویل فروش زده شده است، امکان ویرایش وجود ندارد"));
        }
        // A delivery still temporary is taken back from the invoice.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 1 WHERE RecNo = 9301;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, DIndexState, "
            "RNObject,"
            " Value, RecNoAdvert, IndexAdvert) SELECT 1, 93011, 9301, 1124, 1, 1, 1, d.DRecNo, 3001"
            " FROM Sal.Tbl_DetailDocument d JOIN Tbl_Clr_HeadDocument n ON n.RefSale = d.RefRecNo"
            " WHERE n.RecNo = 9301 LIMIT 1")));
        ScriptedResponder::clear();
        guarantee.AclDelSellCar->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("سند حواله تحویل انبار حذف شد"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = 9301")).toInt(),
                 0);
    }

    // The car sales pivot: a period needs both dates, the start before the end; a saved layout keeps a file
    // in the working folder, and deleting it asks twice, the file going on the second Yes (a file already
    // gone is told), the pivot then empty.
    void pivotReports()
    {
        TForm_Car_ReportPivot pivot;
        const QString period = QStringLiteral("تاریخ ابتدا و انتهای دوره درست وارد نشده است");
        for (const auto &[start, end] : {std::pair{"", "1403/12/29"},
                                         {"1403/01/01", ""},
                                         {"1403/05/01", "1403/05/01"},
                                         {"1403/06/01", "1403/05/01"}}) {
            pivot.MyEdit_StartDate->setText(QString::fromUtf8(start));
            pivot.MyEdit_EndDate->setText(QString::fromUtf8(end));
            ScriptedResponder::clear();
            pivot.pApply();
            QCOMPARE(fShownMessages().join(u'|'), period);
        }
        pivot.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        pivot.MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        const PivotLayout layout{{QStringLiteral("KindSale")}, {}, {QStringLiteral("Amount")}};
        pivot.pShowLayout(layout);
        ScriptedResponder::clear();
        pivot.pApply();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        const QString name = QStringLiteral("خودروها/ماهانه");
        const QString file = TForm_Car_ReportPivot::fLayoutFile(name);
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("ماهانه.ini"));
        ScriptedResponder::clear();
        pivot.pSaveLayout(QStringLiteral(" "));
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("نام گزارش را وارد کنید"));
        pivot.pSaveLayout(name);
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("نام گزارش را وارد کنید|ذخیره شد"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(PivotLayout::fromJson(QJsonDocument::fromJson(saved.readAll()).object()), layout);
        saved.close();
        QCOMPARE(pivot.ComboBox_Layouts->findText(name) >= 0, true);
        // No: nothing is deleted.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        pivot.pDeleteLayout(name);
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("گزارش حذف شود؟"));
        QVERIFY(pivot.ComboBox_Layouts->findText(name) >= 0);
        // F1 names the folder of the files.
        ScriptedResponder::clear();
        pivot.AclAclHelp->trigger();
        QCOMPARE(fShownMessages().join(u'|'),
                 QStringLiteral("هر گزارش شامل یک رکورد اطلاعاتی و یک فایل در مسیر\"%1\"می باشد")
                     .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath())));
        for (const bool present : {true, false}) {
            if (!present) {
                pivot.pShowLayout(layout);
                pivot.pSaveLayout(name);
                QVERIFY(QFile::remove(file));
            }
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            pivot.pDeleteLayout(name);
            QCOMPARE(fShownMessages().join(u'|'),
                     QStringLiteral("گزارش حذف شود؟|فایل گزارش  نیز حذف شود؟") +
                         (present ? QString() : QStringLiteral("|مشکل در حذف فایل")));
            QVERIFY(pivot.ComboBox_Layouts->findText(name) < 0);
            QVERIFY(!QFile::exists(file));
            QVERIFY(pivot.fLayoutShown().values.isEmpty());
            QCOMPARE(pivot.Model->rowCount(), 0);
        }
    }
};

QTEST_MAIN(tst_CarWorkshopDay)
#include "tst_carworkshopday.moc"
