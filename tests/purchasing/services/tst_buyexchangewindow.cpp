#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_DocumentExchange.h"
#include "services/Unit_Buy_DocumentExchangeForms.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
bool fFits(const QWidget *window)
{
    return window->width() <= 1366 && window->height() <= 768 - 32;
}
} // namespace

// The exchange of service purchase documents as the first administrator reaches it from the service
// purchase window: the workbook import, the send and the receive actions, and the two windows, whose
// pages count what was received; the same files received again add nothing.
class tst_BuyExchangeWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'ساعت')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService) VALUES (1, 7, 'SV1', 'نصب', 101, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'پیمانکار');")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    void exchangeFromTheServiceWindow()
    {
        TForm_Buy_BuyDocuments window(session.mainWindow.get());
        QVERIFY(window.pManageForm(1014));
        window.show();
        for (const char *name : {"AclImportFromExcel", "AclSend", "AclReceive"}) {
            QAction *action = window.findChild<QAction *>(QLatin1String(name));
            QVERIFY2(action && action->isVisible() && action->isEnabled(), name);
        }

        const BuyImport::Outcome made = BuyImport::fImport(
            1014, {QVariantMap{{QStringLiteral("Row"), 4},
                               {QStringLiteral("DocumentNo"), QStringLiteral("1")},
                               {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                               {QStringLiteral("FormalCode"), QStringLiteral("P7")},
                               {QStringLiteral("ServiceCode"), QStringLiteral("SV1")},
                               {QStringLiteral("Qty"), QStringLiteral("2")},
                               {QStringLiteral("Rate"), QStringLiteral("300")}}});
        QCOMPARE(made.saved.size(), 1);
        window.CADO_HeadDocument();

        // The shown document's attachments and description; the description opens read-only.
        window.vTag = 1;
        window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {made.saved.first()});
        window.AclSearchExecute();
        QAction *attach = window.findChild<QAction *>(QStringLiteral("AclAttachment"));
        QAction *des = window.findChild<QAction *>(QStringLiteral("AclFullDes"));
        QVERIFY(attach && attach->isVisible() && attach->isEnabled());
        QVERIFY(des && des->isVisible() && des->isEnabled());
        des->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: توضیحات سند")});

        QTemporaryDir dir;
        TForm_Buy_BuyDocumentsED send(1014, made.saved, {{QStringLiteral("1"), QStringLiteral("1403/02/01")}},
                                      &window);
        send.show();
        QVERIFY(fFits(&send));
        send.CheckBox_Amount->setChecked(true);
        // Telling sent from remaining documents needs the branch's server: none here, so every document stays.
        ScriptedResponder::clear();
        send.RadioButton_Filter[2]->click();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("امکان اتصال به سرور فرعی وجود ندارد.")});
        QVERIFY(send.RadioButton_Filter[0]->isChecked());
        QCOMPARE(send.List_Documents->rowCount(), 1);
        ScriptedResponder::clear();
        // Not sent yet: among the remaining, not among the sent.
        send.pFilter(1);
        QCOMPARE(send.List_Documents->rowCount(), 0);
        QVERIFY(!send.AclSend->isEnabled());
        send.pFilter(2);
        QCOMPARE(send.List_Documents->rowCount(), 1);
        QCOMPARE(send.List_Documents->horizontalHeaderItem(1)->text(), QStringLiteral("تاريخ"));
        QCOMPARE(send.List_Documents->item(0, 1)->text(), QStringLiteral("1403/02/01"));
        QVERIFY(send.fSendTo(dir.path()));
        // Sent: the remaining are none, the sent list it.
        QCOMPARE(send.List_Documents->rowCount(), 0);
        send.pFilter(1);
        QCOMPARE(send.List_Documents->rowCount(), 1);
        send.pFilter(0);
        window.CADO_HeadDocument();
        QVERIFY(window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {made.saved.first()}));
        QCOMPARE(window.ADO_HeadDocument.value(QStringLiteral("StatusSend")).toString(),
                 QStringLiteral("ارسال شده"));

        TForm_Buy_BuyDocumentsID receive(1014, &window);
        receive.show();
        QVERIFY(fFits(&receive));
        ScriptedResponder::clear();
        QCOMPARE(receive.List_Local->rowCount(), 1);
        QVERIFY(receive.fReceiveFrom(dir.path()));
        QCOMPARE(receive.vCountSuccess, 1);
        // The year's documents of the kind, the received one with them.
        QCOMPARE(receive.List_Local->rowCount(), 2);
        const QStringList received = ScriptedResponder::shownTexts();
        QCOMPARE(received.size(), 2);
        QVERIFY2(received.value(0).startsWith(QStringLiteral("فایل از مسیر \"")) &&
                     received.value(1).contains(QStringLiteral("ExBuyServiceDetail.ts")) &&
                     received.value(1).endsWith(QStringLiteral("\" دریافت شد.")),
                 qPrintable(received.join(u'|')));
        QCOMPARE(receive.PageControl->tabText(1), QStringLiteral("تراکنش هاي موفق(1)"));
        QVERIFY(receive.fReceiveFrom(dir.path()));
        QCOMPARE(receive.vCountSuccess, 0);
        QCOMPARE(receive.vCountError, 1);
        QCOMPARE(receive.List_Error->item(0)->text(),
                 QStringLiteral("امکان ویرایش سند شماره \"1 \" به تاریخ \"1403/02/01 \" وجود ندارد."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(trim_scale(p.TotFactor)::text, ',' ORDER BY p.RecNo) "
                                  "FROM Tbl_Buy_DetailPrice p")),
            QStringLiteral("600,600"));
        // Each closes by its own «خروج», where no window frame offers one.
        for (QDialog *dialog : {static_cast<QDialog *>(&send), static_cast<QDialog *>(&receive)}) {
            auto *exit = dialog->findChild<QPushButton *>(QStringLiteral("AclExit"));
            QVERIFY(exit && exit->isVisible());
            exit->click();
            QVERIFY(!dialog->isVisible());
        }
    }
};

QTEST_MAIN(tst_BuyExchangeWindow)
#include "tst_buyexchangewindow.moc"
