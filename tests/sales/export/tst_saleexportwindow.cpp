#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "documents/Unit_Sal_Lack.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleStockViews.h"
#include "documents/Unit_Sal_SaleStockViewsData.h"
#include "export/Unit_Sal_DefineBorder.h"
#include "export/Unit_Sal_ExportInformations.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "reports/Unit_Clr_CardexPrice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace UserRoles;

// The export information window and the goods flow window as the first administrator uses them: a record
// entered for a document and found again from the other document of its chain, each approval recorded
// with the user; the goods flow of an item in its warehouse and in the company.
class tst_SaleExportWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
                " (1, 1, '1001', 'پیچ', 101);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                "Active, IsAmani)"
                " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                "InsertDocument,"
                " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) VALUES (1, 1, 500, "
                "%1, 1, 1, "
                "0, 0, 0, 0, 0, 1);"
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo,"
                " IndexDocument, IndexState, RNCellar) VALUES (1, 1, 1, '1403/01/01', '1403/01/01', 1, 1002, "
                "1, 500);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, "
                "PriValue,"
                " ForValue, DIndexState, DIndexDocument, DDocumentDate) VALUES (1, 1, 1, 1, 1, 500, 8, 0, 1, "
                "1002, "
                "'1403/01/01');"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
                " VALUES (1, 1, '001', 'فروش صادراتی', 1);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, "
                "RefProcess,"
                " DetectNumber) VALUES (1, 100, '1403/01/01', 100, '1403/02/01', 1, 5), (1, 101, "
                "'1403/01/01', 101, "
                "'1403/02/05', 1, 5);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, "
                "RNScruple, Qty, PriQty, Rate, CurRate, DIndexStatus) VALUES (1, 1001, 100, 1, 1, 1, 101, 3, "
                "3, 10, "
                "20, 1), (1, 1011, 101, 1, 1, 1, 101, 3, 3, 10, 20, 1);"
                "INSERT INTO Sal.Tbl_DefineBorder (Company, Code, Name, RefCity) VALUES (1, '10', 'بازرگان', "
                "9600);"
                // The buyer's main address in a province of Turkey; the rows in two currencies, the greater
                // dollars (its row of no quantity leaves the commission as it is); the border's city in
                // West Azarbaijan.
                "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES"
                " (1, 9900, 9800, '90', 'ترکیه'), (1, 9800, 9750, '91', 'وان'),"
                " (1, 9700, 9600, '92', 'ماکو'), (1, 9650, 9700, '93', 'آذربایجان غربی');"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES"
                " (1, 300, '300', 1);"
                "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Original, Email, RefProvince)"
                " VALUES (1, 301, 300, 0, 'old@buyer.tr', 9750), (1, 302, 300, 1, 'sales@buyer.tr', 9750);"
                "UPDATE Sal.Tbl_HeadDocument SET RefCustomer = 300 WHERE RecNo = 100;"
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta) VALUES"
                " (1, 7, 'یورو', 7), (1, 8, 'دلار', 8);"
                "UPDATE Sal.Tbl_DetailDocument SET RNValuta = 8 WHERE DRecNo = 1001;"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, CurRate, DIndexStatus, RNValuta) VALUES"
                " (1, 1002, 100, 2, 1, 1, 101, 0, 0, 10, 20, 1, 7);")
                .arg(Session.UserCode)));
    }

    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    // The borders window: each border with its city and province, a new one saved through the server with its
    // city, and its delete.
    void borderWindow()
    {
        TForm_Sal_DefineBorder form;
        QVERIFY(form.ADO_DefineBorder.locate({QStringLiteral("Code")}, {QStringLiteral("10")}));
        QCOMPARE(form.ADO_DefineBorder.asString(QStringLiteral("CityName")) + u'/' +
                     form.ADO_DefineBorder.asString(QStringLiteral("ProvinceName")),
                 QStringLiteral("ماکو/آذربایجان غربی"));
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        form.MyEdit_Code->setText(QStringLiteral("20"));
        form.MyEdit_Name->setText(QStringLiteral("سرو"));
        form.vRefCity = 9600;
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(':', Name, RefCity) FROM Sal.Tbl_DefineBorder WHERE Code = '20'")),
                 QStringLiteral("سرو:9600"));
        QVERIFY(form.ADO_DefineBorder.locate({QStringLiteral("Id")}, {form.vSavedId}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineBorder WHERE Code = '20'")),
                 QStringLiteral("0"));
    }

    void exportRecord()
    {
        TForm_Sal_ExportInformations form(session.mainWindow.get());
        form.pManegeForm(100);
        QVERIFY(form.AclNew->isEnabled());
        QVERIFY(!form.AclApprove1->isEnabled());
        QCOMPARE(ScriptedResponder::shownTexts().join(u";"), QString());
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("100"));
        QCOMPARE(form.MyEdit_Email->text(), QStringLiteral("sales@buyer.tr"));
        QCOMPARE(form.MyEdit_Country->text(), QStringLiteral("ترکیه"));
        QCOMPARE(form.MyEdit_Valuta->text(), QStringLiteral("8 - دلار"));
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.ComboBox_Border->setCurrentIndex(0);
        QCOMPARE(form.MyEdit_BorderProvince->text(), QStringLiteral("آذربایجان غربی"));
        form.ComboBox_Delivery->setCurrentIndex(2);
        form.MyEdit_ContractNumber->setText(QStringLiteral("EX-7"));
        form.MyEdit_Commission->setText(QStringLiteral("10"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat(SalAdvert, ' ', DeliveryIndex, ' ', ContractNumber, ' ', "
                                  "trim_scale(Commission)) FROM Sal.Tbl_ExportInformations")),
            QStringLiteral("100 2 EX-7 10"));
        // 10% of 3 at 20.
        QCOMPARE(form.MyEdit_CommissionAmount->text(), QStringLiteral("6.00"));
        QVERIFY(!form.AclNew->isEnabled());
        form.AclApprove1->trigger();
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT concat(Status1::text, ' ', (IssuantId1 = ?)::text, ' ', Status2::text) FROM "
                       "Sal.Tbl_ExportInformations"),
                   {Session.UserCode}),
            QStringLiteral("true true false"));
        QVERIFY(form.Label_Approval1->text().startsWith(fValue(
            QStringLiteral("SELECT UserName FROM Tbl_Main_DefineUser WHERE Company = 1 AND UserID = ?"),
            {Session.UserCode})));

        // The other document of the chain finds the same record.
        TForm_Sal_ExportInformations other(session.mainWindow.get());
        other.pManegeForm(101);
        QCOMPARE(other.vAdvert, 100);
        QVERIFY(!other.AclNew->isEnabled() && other.AclEdit->isEnabled());
        QCOMPARE(other.ComboBox_Delivery->currentIndex(), 2);
    }

    // A double click shows the passport picture over the window below the tool bar, another puts it back.
    void passportFullView()
    {
        TForm_Sal_ExportInformations form(session.mainWindow.get());
        form.pManegeForm(100);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseDClick(form.Image_Passport, Qt::LeftButton);
        QVERIFY(form.fPassportFull());
        QVERIFY(form.Image_Passport->width() > form.width() / 2);
        QTest::mouseDClick(form.Image_Passport, Qt::LeftButton);
        QVERIFY(!form.fPassportFull());
        QCOMPARE(form.Image_Passport->size(), QSize(100, 125));
    }

    // The clearance agent picked from the list stays with the record, and the record prints over its shipped
    // template with the border, the terms and the agent.
    void clearanceAndPrint()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, "
                                    "NamePersona, FamilyPersona) VALUES"
                                    " (1, 61, '061', 'علی', 'رضایی')")));
        TForm_Sal_ExportInformations form(session.mainWindow.get());
        form.pManegeForm(100);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QTimer::singleShot(0, qApp, [] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                if (list->ADO_MultiList->value(QStringLiteral("RecNo")).toInt() == 61) break;
            }
            list->AclOk->trigger();
        });
        form.AclSelectClearance->trigger();
        QCOMPARE(form.MyEdit_ClearanceName->text(), QStringLiteral("علی رضایی"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT concat(RNPersonaClearance, ':', RNCompanyClearance) FROM "
                                       "Sal.Tbl_ExportInformations WHERE SalAdvert = 100")),
                 QStringLiteral("61:"));
        QCOMPARE(form.MyEdit_ClearanceCode->text(), QStringLiteral("061"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("export.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             {QStringLiteral("EX-7"), QStringLiteral("علی رضایی"), QStringLiteral("بازرگان"),
              QStringLiteral("روی عرشه"), QStringLiteral("ترکیه"), QStringLiteral("sales@buyer.tr"),
              QStringLiteral("دلار"), QStringLiteral("آذربایجان غربی")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        form.close();
    }

    void goodsFlow()
    {
        TForm_Sal_InfoObject form(session.mainWindow.get());
        form.pTitleValue(1, QStringLiteral("1001"), QStringLiteral("پیچ"), 500, QStringLiteral("101"),
                         QStringLiteral("انبار الف"));
        const auto cell = [&form](int row, int column) {
            const QTableWidgetItem *item = form.Table_Figures->item(row, column);
            return item ? item->text() : QString();
        };
        // Receipts, remainder, deliverable in the warehouse and in the company.
        QCOMPARE(QStringList({cell(1, 0), cell(5, 0), cell(7, 0), cell(1, 2), cell(7, 2)}),
                 QStringList({QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8"),
                              QStringLiteral("8"), QStringLiteral("8")}));
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        // A figure opens the stock card of the item, fixed, in the warehouse or the company; a zero
        // movement opens nothing.
        const QList<std::tuple<int, int, int>> clicks{{1, 0, 500}, {1, 2, 0}, {5, 0, 500}, {0, 0, -1}};
        for (const auto &[row, column, cellar] : clicks) {
            int shown = -1;
            QString rows;
            QTimer::singleShot(0, qApp, [&shown, &rows] {
                auto *card = qobject_cast<TForm_Clr_CardexPrice *>(QApplication::activeModalWidget());
                if (!card) return;
                shown = card->vRNCellar;
                rows =
                    QString::number(card->vRNObject) + (card->MyEdit_CodeObject->isReadOnly() ? u'r' : u'w');
                card->reject();
            });
            Q_EMIT form.Table_Figures->cellDoubleClicked(row, column);
            QCoreApplication::processEvents();
            QCOMPARE(shown, cellar);
            if (cellar >= 0) QCOMPARE(rows, QStringLiteral("1r"));
        }
    }

    // The shortage list of the rows in hand and the reserve report print over their shipped templates.
    void shortageAndReservePrints()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")));
        QSqlQuery insert(QSqlDatabase::database(Connection::Main));
        QVERIFY(insert.exec(QStringLiteral(
            "INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, DRecNo, DRefServiceName, RNObject,"
            " RNScruple, RNCellar, Qty, PriQty, BarCode) VALUES (1, Main.Fun_SessionUser(), 1, 0, 1, 1, 101,"
            " 500, 10, 10, '6260001')")));
        TForm_Sal_Lack lack(session.mainWindow.get());
        const SqlStatement shortage = fSalShortageRows(0, 0);
        lack.FormInit(shortage.sql, shortage.values, 200, 200);
        QCOMPARE(lack.ADO_Usance.recordCount(), 1);
        QCOMPARE(lack.ADO_Usance.asString(QStringLiteral("Lack")).toDouble(), 2.0);
        QCOMPARE(lack.MyEdit_SumTot->text(), QStringLiteral("8"));
        lack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lack));
        QVERIFY(lack.frameGeometry().width() <= 1366 && lack.frameGeometry().height() <= 768);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lack.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        lack.AclPrinting->trigger();
        QString text = fPdfText(pdf).simplified();
        for (const QString &shown : {QStringLiteral("پیچ"), QStringLiteral("6260001")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        lack.close();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")));

        TForm_Sal_SaleInfoCircuit circuit(session.mainWindow.get());
        circuit.ShowForm(1, 0, QStringLiteral("پیچ"), QStringLiteral("1001"), QString());
        const QString reserve = dir.filePath(QStringLiteral("reserve.pdf"));
        ScriptedResponder::queueAnswer(reserve);
        circuit.AclPrinting->trigger();
        text = fPdfText(reserve).simplified();
        QVERIFY2(text.contains(fFoldedText(QStringLiteral("گزارش رزرو موجودي کالا در فروش"))),
                 qPrintable(text));
    }
};

QTEST_MAIN(tst_SaleExportWindow)
#include "tst_saleexportwindow.moc"
