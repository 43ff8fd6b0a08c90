#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "documents/Unit_Sal_SaleDelivery.h"
#include "documents/Unit_Sal_SaleDeliveryData.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

// The sale window's delivery as a new installation's first administrator uses it: an invoice built from a
// pro-forma, confirmed, delivered from the window, and its warehouse issue opened from there in the
// warehouse document window.
class tst_SaleDeliveryWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/05/01");
        // Process 1: pro-forma 10 (3001), then invoice 11 (3002), which delivers; warehouse 500 holds 10 of
        // item 1; the invoice of 3 is built on the pro-forma's row and confirmed.
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear)"
                " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
                " (1, 1, 'ریال', 1, '01') ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
                " (1, 1, '1001', 'پیچ', 101);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "Active, IsAmani)"
                " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
                "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
                " VALUES (2, 1, '2', 'کالا', 0);"
                "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 7, "
                "'P7', "
                "'خریدار');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
                " VALUES (1, 100, '100', 1, 7);"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, "
                "IndexSpecial, "
                "Cellar, Amount) VALUES (1, 10, '010', 'پیش فاکتور', 3001, 1, 1, 1), (1, 11, '011', 'فاکتور "
                "فروش', 3002, 2, 1, 1);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
                " VALUES (1, 1, '001', 'فروش', 1);"
                "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
                " (1, 1, 1, 10, 1, 1), (1, 2, 1, 11, 2, 1);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                "InsertDocument, Active) VALUES (1, 1, 500, %1, 1, 1, 1);"
                "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3002' WHERE Company = 1 AND IndexKind = "
                "1124;"
                "SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": 1002, "
                "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", \"RNCellar\": 500, "
                "\"RNFormal\": "
                "7, \"IndexBase\": 1000, \"IndexState\": 1}', '[{\"RNObject\": 1, \"RNScruple\": 101, "
                "\"Value\": "
                "\"10\"}]');"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument,"
                " DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus, IssuantID, "
                "IndexSell,"
                " IndexDeliveryStatus) VALUES (1, 600, '1403/01/01', 1, '1', 3001, '1403/02/01', 10, 1, 100, "
                "500,"
                " 2, %1, 1, 1), (1, 700, '1403/01/01', 1, '1', 3002, '1403/02/02', 11, 1, 100, 500, 2, %1, "
                "1, 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, DIndexStatus, RecNoAdvert, IndexAdvert) VALUES"
                " (1, 6001, 600, 1, 1, 1, 101, 3, 3, 1000, 2, NULL, NULL),"
                " (1, 7001, 700, 1, 1, 1, 101, 3, 3, 1000, 2, 6001, 3001);")
                .arg(Session.UserCode)));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The invoices as the base of a warehouse delivery: the window's list offers the invoice's open row, and
    // the row chosen comes back under the warehouse base row's names.
    void invoiceRowsOffered()
    {
        IClrDocumentBases *source = fBaseSource(3002, 1124);
        QVERIFY(source);
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                offered << list->ADO_MultiList->valueAt(row, QStringLiteral("DRecNo")).toString();
            list->AclOk->trigger();
        });
        const QList<QVariantMap> chosen = source->fChooseRows(
            session.mainWindow.get(),
            {3002, 1124, 0, 500, 0, 0, 0, QStringLiteral("1403/02/10"), QStringLiteral("لیست فاکتور فروش")});
        QCOMPARE(offered, QStringList{QStringLiteral("7001")});
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(QStringList({chosen.first().value(QStringLiteral("drecno")).toString(),
                              chosen.first().value(QStringLiteral("documentno")).toString(),
                              chosen.first().value(QStringLiteral("codeobject")).toString(),
                              chosen.first().value(QStringLiteral("pridebris")).toString()})
                     .join(u' '),
                 QStringLiteral("7001 1 1001 3.000"));
        // The invoice's number typed in the note's base column: its open row without the list, or none.
        for (const QString &number : {QStringLiteral("1"), QStringLiteral("9")}) {
            const RqstPickers::TypedDocumentNo typed(number);
            const QList<QVariantMap> rows = source->fChooseRows(
                session.mainWindow.get(), {3002, 1124, 0, 500, 0, 0, 0, QStringLiteral("1403/02/10"),
                                           QStringLiteral("لیست فاکتور فروش")});
            QCOMPARE(typed.fFound(), number == QLatin1String("1"));
            QCOMPARE(rows.size(), typed.fFound() ? 1 : 0);
            if (!rows.isEmpty()) QCOMPARE(rows.first().value(QStringLiteral("drecno")).toInt(), 7001);
        }
    }

    // The sale delivery note's window: the invoice's number typed in a row's base column brings its open
    // row, as choosing it in the list does; a number no open invoice has is refused, the cell kept.
    void invoiceNumberTypedInTheNote()
    {
        TForm_Clr_CellarDocuments form(session.mainWindow.get());
        TForm_Clr_TableDocuments::pPermissionOperation(1124, &form);
        QVERIFY(form.pManageForm(1124));
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
        QVERIFY(form.vBaseButtons->button(3002));
        form.vBaseButtons->button(3002)->click();
        form.MyEdit_DocumentDate->clear();
        QTest::keyClicks(form.MyEdit_DocumentDate, QStringLiteral("1403/02/10"));
        QTest::keyClicks(form.MyEdit_CodeCellar, QStringLiteral("101"));
        form.AclInsert->trigger();
        DataSet &rows = form.ADO_Exportation;
        const auto type = [&](const QString &number) {
            form.MyDBGrid_Exportation->setFocus();
            form.MyDBGrid_Exportation->setCurrentIndex(
                rows.index(0, rows.fieldIndex(QStringLiteral("AdvertNo"))));
            for (const QChar c : number)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::sendPostedEvents();
        };
        type(QStringLiteral("9"));
        const QStringList refused = ScriptedResponder::shownTexts();
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(QStringLiteral("با شماره 9 در لیست مبنای این سند (F7) نیست")),
                 qPrintable(refused.first()));
        QCOMPARE(rows.value(QStringLiteral("RecNoAdvert")).toInt(), 0);
        QCOMPARE(rows.asString(QStringLiteral("AdvertNo")), QString());
        ScriptedResponder::clear();
        // The invoice row's attribute set goes with it to the note's row, as the user's set of that row.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNoSale, RNObject) "
            "VALUES (9001, 1, 2, 7001, 1);"
            "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue) "
            "VALUES (1, 9001, 5, 'قرمز');")));
        type(QStringLiteral("1"));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QCOMPARE(rows.value(QStringLiteral("RecNoAdvert")).toInt(), 7001);
        QCOMPARE(rows.value(QStringLiteral("IndexAdvert")).toInt(), 3002);
        QCOMPARE(rows.asString(QStringLiteral("CodeObject")), QStringLiteral("1001"));
        QVERIFY(rows.value(QStringLiteral("AutoNumber")).toInt() > 0);
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(concat(t.RefDRecNoSale, ' ', t.Selected, ' ', v.SpecialID, ' ', "
                       "v.SpecialValue), '|') FROM Clr.Tbl_DetailTempSpecial t JOIN "
                       "Clr.Tbl_DetailTempSpecialAndValue v ON v.Company = t.Company AND v.refRecNo = "
                       "t.AutoNumber WHERE t.Company = 1 AND t.UserID = ? AND t.TagSystem = 1 AND "
                       "t.RefDRecNo = ?"),
                   {Session.UserCode, rows.value(QStringLiteral("AutoNumber"))}),
            QStringLiteral("7001 1 5 قرمز"));
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecial WHERE Company = 1 AND "
                                           "RecNo = 9001;")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // The pro-forma is not the last form: it offers no delivery. The invoice's delivery issues its note,
    // says so, and opens it in the warehouse document window; the action to open it finds it again, and the
    // carriage data find the row's note once it is there.
    void deliverAndOpenTheIssue()
    {
        {
            TForm_Sal_SaleDocuments proForma(session.mainWindow.get());
            proForma.pManageForm(10, 1);
            QVERIFY(!proForma.Delivery->AclExSell->isVisible());
        }
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(700, Session.FiscalYearStart));
        QAction *deliver = window.findChild<QAction *>(QStringLiteral("AclExSell"));
        QVERIFY(deliver && deliver->isVisible() && deliver->isEnabled());
        // No delivery yet: no carriage data to show.
        window.Delivery->ToolButton_TransInfo->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("!حواله تحويل فروشي براي اين سند در انبار پيدا نشد")});
        ScriptedResponder::clear();
        deliver->trigger();
        const QString shown = ScriptedResponder::shownTexts().join(u'|');
        QVERIFY2(shown.contains(QStringLiteral("سند تحویل فروش انبار با شماره \"1 در انبار الف\" صادر شد.*")),
                 qPrintable(shown));
        const QString note =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND "
                                  "RefSale = 700 AND IndexDocument = 1124"));
        QVERIFY(!note.isEmpty());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat(RecNoAdvert, ' ', IndexAdvert, ' ', trim_scale(PriValue)) FROM "
                            "Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                        {note}),
                 QStringLiteral("7001 3002 3"));
        QCOMPARE(window.ADO_HeadDocument.value(QStringLiteral("IndexSell")).toInt(), 3);
        // The carriage data of the row's delivery note.
        QCOMPARE(QString::number(window.Delivery->fRowDelivery()), note);
        TForm_Clr_CellarDocuments *issue = TForm_Clr_CellarDocuments::fOpenWindow();
        QVERIFY(issue && issue->isVisible());
        QCOMPARE(issue->vIndexDocument, 1124);
        QCOMPARE(issue->ADO_HeadDocument.value(QStringLiteral("RecNo")).toString(), note);
        QPointer<QWidget> closing = issue;
        issue->close();
        QTRY_VERIFY(!closing);

        QAction *open = window.findChild<QAction *>(QStringLiteral("AclShowDocCellar"));
        QVERIFY(open && open->isEnabled());
        open->trigger();
        issue = TForm_Clr_CellarDocuments::fOpenWindow();
        QVERIFY(issue && issue->isVisible());
        QCOMPARE(issue->ADO_HeadDocument.value(QStringLiteral("RecNo")).toString(), note);
        closing = issue;
        issue->close();
        QTRY_VERIFY(!closing);
    }

    // The number prompt of a warehouse numbered by hand takes a number above zero only.
    void numberPrompt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("a number") << QStringLiteral("50") << 50;
    }

    void numberPrompt()
    {
        QFETCH(QString, typed);
        QFETCH(int, number);
        TForm_Sal_SaveDocCellar prompt(session.mainWindow.get());
        prompt.show();
        QCOMPARE(prompt.windowTitle(), QStringLiteral("صدور سند حواله فروش کالا"));
        QVERIFY(prompt.MyEdit_DocumentNo->text().isEmpty());
        prompt.MyEdit_DocumentNo->setText(typed);
        prompt.accept();
        QCOMPARE(prompt.vDocumentNo, number);
        QCOMPARE(prompt.result(), number ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(ScriptedResponder::shownTexts().size(), number ? 0 : 1);
    }

    // The goods of a service leave the consignment warehouse through the review dialog: it lists them at the
    // tree's consumption, and its issue writes the consignment return and closes it.
    void serviceComponentsDialog()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
                " (2, 1, '1002', 'مهره', 101);"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
                " VALUES (1, 5, '01', 'نصب', 101);"
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject, KindOfService, "
                "RNScruple, "
                "ConSumption) VALUES (1, 10, 0, 5, 2, 101, 1), (1, 11, 10, 2, 1, 101, 1.5);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "Active, IsAmani)"
                " VALUES (501, 1, '102', 'انبار امانی', '002', 1, 1);"
                "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
                " VALUES (8, 1, '8', 'امانی', 0);"
                "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (2, 1, 501, 8);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                "InsertDocument, Active) VALUES (2, 1, 501, %1, 1, 1, 1);"
                "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3002' WHERE Company = 1 AND IndexKind = "
                "1085;"
                "SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": 1006, "
                "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", \"RNCellar\": 501, "
                "\"RNFormal\": "
                "7, \"IndexBase\": 1000, \"IndexState\": 1}', '[{\"RNObject\": 2, \"RNScruple\": 101, "
                "\"Value\": "
                "\"10\"}]');"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument,"
                " DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus, IssuantID, "
                "IndexSell,"
                " IndexDeliveryStatus) VALUES (1, 701, '1403/01/01', 2, '2', 3002, '1403/02/03', 11, 1, 100, "
                "501,"
                " 2, %1, 1, 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 7011, 701, 1, 2, 5, 101, 4, 4, "
                "1000, 2);")
                .arg(Session.UserCode)));
        QVERIFY(SaleDeliveryData::fHasServiceParts(701));
        SaleDeliveryData::pPrepareServiceReturn(701);
        TForm_Sal_ServiceDocOutCellar dialog(session.mainWindow.get());
        dialog.pManagerForm(3002, 701);
        QCOMPARE(dialog.ADO_Exportation.recordCount(), 1);
        QCOMPARE(dialog.ADO_Exportation.value(QStringLiteral("CodeObject")).toString(),
                 QStringLiteral("1002"));
        QCOMPARE(dialog.ADO_Exportation.value(QStringLiteral("PriValue")).toString().toDouble(), 6.0);
        dialog.AclSendDocument->trigger();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY2(ScriptedResponder::shownTexts().join(u'|').contains(
                     QStringLiteral("سند برگشت امانی انبار با شماره \"1 در انبار امانی\" صادر شد.*")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(h.IndexDocument, ' ', d.RNObject, ' ', trim_scale(d.PriValue)) "
                     "FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.Company = "
                     "h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = 1 AND h.RefSale = 701")),
                 QStringLiteral("1085 2 6"));
    }

    // A component with sets is issued by the set chosen: «ویژگی» opens the sets window on what the
    // consignment warehouse holds of it, and the set ticked there becomes the return row's attribute, kept
    // by the issued note.
    void serviceComponentSetChosen()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
                " VALUES (12, 1, 0, '03', 'پارچه');"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
                " (3, 1, '1003', 'چلوار', 101);"
                "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 3, 12);"
                "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, LengthSpecialCode, "
                "IndexKind, ShowInRecive) VALUES (1, 1, 'رنگ پارچه', 10, 4, 1);"
                "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, Priority, "
                "IsCompulsory, ControlStock, AutoInc) VALUES (1, 12, 2, 1, 1, 1, 1, 0);"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
                " VALUES (1, 6, '02', 'دوخت', 101);"
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject, KindOfService, "
                "RNScruple, ConSumption) VALUES (1, 20, 0, 6, 2, 101, 1), (1, 21, 20, 3, 1, 101, 2);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus, "
                "IssuantID, IndexSell, IndexDeliveryStatus) VALUES (1, 702, '1403/01/01', 3, '3', 3002, "
                "'1403/02/04', 11, 1, 100, 501, 2, %1, 1, 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 7021, 702, 1, 2, 6, 101, 3, 3, "
                "1000, 2);")
                .arg(Session.UserCode)));
        // The user's consignment receipt of 10 of the cloth in green, its set attached to the staged row.
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, "
                                        "RNScruple, Value) VALUES (1, ?, 1, 3, 101, 10)"),
                         {Session.UserCode}));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, "
                                        "RNGroup, RNObject, RefDRecNo, Selected) SELECT 1, ?, 1, 12, 3, "
                                        "max(AutoNumber), 1 FROM Tbl_Clr_TempExportation WHERE UserID = ?"),
                         {Session.UserCode, Session.UserCode}));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, "
                                        "refRecNo, SpecialID, SpecialValue) SELECT 1, ?, max(AutoNumber), 1, "
                                        "'سبز' FROM Clr.Tbl_DetailTempSpecial WHERE UserID = ?"),
                         {Session.UserCode, Session.UserCode}));
        QVERIFY(fExecSQL(QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": 1006, "
            "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/11\", \"RNCellar\": 501, "
            "\"RNFormal\": 7, \"IndexBase\": 1000, \"IndexState\": 1}', NULL)")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation WHERE UserID = ?"),
                         {Session.UserCode}));
        QCOMPARE(fValue(QStringLiteral("SELECT SerialObject FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND "
                                       "DIndexDocument = 1006 AND RNObject = 3")),
                 QStringLiteral("<<سبز>>"));
        SaleDeliveryData::pPrepareServiceReturn(702);
        TForm_Sal_ServiceDocOutCellar dialog(session.mainWindow.get());
        dialog.pManagerForm(3002, 702);
        QCOMPARE(dialog.ADO_Exportation.recordCount(), 1);
        QCOMPARE(dialog.ADO_Exportation.value(QStringLiteral("CodeObject")).toString(),
                 QStringLiteral("1003"));
        QCOMPARE(dialog.ADO_Exportation.asString(QStringLiteral("SerialObject")), QString());
        // The sets window itself is shown (the responder stands in for messages only): it offers the green
        // set in stock, which is ticked and confirmed.
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            ScriptedResponder::start();
            auto *sets = qobject_cast<TForm_Clr_DetailDocumentSpecial *>(QApplication::activeModalWidget());
            if (!sets || !sets->fSelectionMode()) {
                if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
                return;
            }
            for (int row = 0; row < sets->ADO_DetailSpecial->recordCount(); ++row)
                offered << sets->ADO_DetailSpecial->valueAt(row, QStringLiteral("SpecialValue1")).toString();
            sets->pToggleSelected();
            sets->BitBtn_OkAndPostClick();
            if (sets->isVisible()) sets->reject();
        });
        ScriptedResponder::stop();
        dialog.AclSpecial->trigger();
        QVERIFY(ScriptedResponder::active()); // the sets window was shown
        QVERIFY2(ScriptedResponder::shownTexts().isEmpty(),
                 qPrintable(ScriptedResponder::shown().value(0).detail));
        QCOMPARE(offered, QStringList{QStringLiteral("سبز")});
        QCOMPARE(dialog.ADO_Exportation.asString(QStringLiteral("SerialObject")), QStringLiteral("<<سبز>>"));
        dialog.AclSendDocument->trigger();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(h.IndexDocument, ' ', d.RNObject, ' ', trim_scale(d.PriValue), ' ', "
                     "d.SerialObject) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON "
                     "d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = 1 AND h.RefSale = 702")),
                 QStringLiteral("1085 3 6 <<سبز>>"));
    }
};

QTEST_MAIN(tst_SaleDeliveryWindow)
#include "tst_saledeliverywindow.moc"
