#include "AdministratorSession.h"
#include "SaleWindowSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "documents/Unit_Sal_DocumentTransfer.h"
#include "documents/Unit_Sal_ImportDocuments.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using UserRoles::fRun;

// The sale window's workbook import, send and receive as a new installation's first administrator uses
// them: one invoice from a workbook, sent to a folder and received back as a second one.
class tst_SaleExchangeWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    std::unique_ptr<TForm_Sal_SaleDocuments> open()
    {
        auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(11, 1);
        return window;
    }

    static QString fMessages() { return ScriptedResponder::shownSummaries().join(QStringLiteral(" / ")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial,"
            " CostCenter, Cellar, Amount) VALUES (1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 0, 1);"
            "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, "
            "Automatic,"
            " Date) VALUES (1, 1, 11, '1403/01/01', 1, 999, 1, 0);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, '001', 'فروش نقدی', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish)"
            " VALUES (1, 1, 1, 11, 1, 1, 0, 0);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass) VALUES"
            " (1, 7, '000007', 1, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active,"
            " IndexTypeTask) VALUES (1, 60, '60', 'مرکز شمال', 1, 1);"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode, IsActive)"
            " VALUES (1, 1, 60, '01', 1);"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
            "VALUES"
            " (1, 20, 1, 0, '', 'مشتري'), (1, 21, 1, 20, '01', 'عمده');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, "
            "21, 7);"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName, IsActive)"
            " VALUES (1, 1, '01', 'حضوری', 1);"
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive)"
            " VALUES (1, 1, '01', 'فروشگاه', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
            " VALUES (1, 5, '01', 'نصب', 101);")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    void importSendReceive()
    {
        const auto window = open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *import = window->findChild<QAction *>(QStringLiteral("AclImportFromExcel"));
        auto *send = window->findChild<QAction *>(QStringLiteral("AclExportData"));
        auto *receive = window->findChild<QAction *>(QStringLiteral("AclImportData"));
        QVERIFY(import && send && receive);
        QVERIFY(import->isEnabled() && send->isEnabled() && receive->isEnabled());
        QCOMPARE(window->ADO_HeadDocument.rowCount(), 0);

        QTemporaryDir dir;
        XlsxWorkbook book;
        XlsxSheet sheet;
        const QStringList row{"1",  "1403/02/01", "000007", "",       "",   "",  "",
                              "",   "",           "01",     "01",     "01", "2", "",
                              "01", "",           "3",      "250000", "",   "",  "نصب در محل"};
        for (int column = 0; column < row.size(); ++column)
            if (!row[column].isEmpty()) sheet.setValue(3, column, row[column]);
        book.sheets << sheet;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        ScriptedResponder::queueAnswer(QStringLiteral("No")); // no template
        ScriptedResponder::queueAnswer(path);
        import->trigger();
        QVERIFY2(fMessages().contains(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")),
                 qPrintable(fMessages()));
        QCOMPARE(window->ADO_HeadDocument.rowCount(), 1);

        ScriptedResponder::clear();
        QDir(dir.path()).mkdir(QStringLiteral("out"));
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("out"));
        ScriptedResponder::queueAnswer(QDir(folder).filePath(SaleTransfer::HeaderFile));
        send->trigger();
        QVERIFY2(fMessages().count(QStringLiteral("ایجاد شد.")) == 2, qPrintable(fMessages()));
        QVERIFY(QFile::exists(QDir(folder).filePath(SaleTransfer::RowsFile)));
        QVERIFY(!QFile::exists(QDir(folder).filePath(SaleTransfer::FactorsFile)));
        // With the amount factors: the warning, then a third file.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QDir(folder).filePath(SaleTransfer::HeaderFile));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        send->trigger();
        QVERIFY2(fMessages().contains(QStringLiteral("ساختار عوامل هر دو سیستم دقیقا مثل هم باشد!")),
                 qPrintable(fMessages()));
        QVERIFY2(fMessages().count(QStringLiteral("ایجاد شد.")) == 3, qPrintable(fMessages()));
        QVERIFY(QFile::exists(QDir(folder).filePath(SaleTransfer::FactorsFile)));

        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QDir(folder).filePath(SaleTransfer::HeaderFile));
        receive->trigger();
        QVERIFY2(fMessages().contains(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")),
                 qPrintable(fMessages()));
        QCOMPARE(window->ADO_HeadDocument.rowCount(), 2);
        // The same files again: passed over, named as received before.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QDir(folder).filePath(SaleTransfer::HeaderFile));
        receive->trigger();
        QVERIFY2(fMessages().contains(QStringLiteral("به دلیل تکراری بودن وجود ندارد.")),
                 qPrintable(fMessages()));
        QCOMPARE(window->ADO_HeadDocument.rowCount(), 2);

        // No import while a document is being entered.
        window->AclNew->trigger();
        QVERIFY(window->fEditing());
        QVERIFY(!import->isEnabled() && !send->isEnabled() && !receive->isEnabled());
        window->AclUndo->trigger();
        window->close();
    }
};

QTEST_MAIN(tst_SaleExchangeWindow)
#include "tst_saleexchangewindow.moc"
