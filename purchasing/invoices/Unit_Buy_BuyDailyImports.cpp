#include "invoices/Unit_Buy_BuyDailyImports.h"

#include "Unit_Clr_ExcelImport.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyPrice.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "weighbridge/Unit_Clr_InfoCarry.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>

namespace {
// The stored invoice shown on the invoice page while browsing, else 0.
int fShownInvoice(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing() || window->vTag != 1 || window->ADO_HeadDocument.isEmpty() ||
        window->PageControl_Main->currentWidget() != window->TabSheet_Detail)
        return 0;
    return window->vRecNo;
}

void pAttachImports(TForm_Buy_BuyDailyDocuments *window)
{
    QAction *carry = fAddInvoiceAction(window, "AclInfoCarry", QStringLiteral("مشخصات حمل"),
                                       BuyInvoiceImports::AclInfoCarryExecute);
    QAction *rows = fAddInvoiceAction(window, "AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                      BuyInvoiceImports::AclImportFromExcelExecute);
    QAction *carries =
        fAddInvoiceAction(window, "AclImportCarryFromExcel", QStringLiteral("ورودي اطلاعات حمل از اکسل"),
                          BuyInvoiceImports::AclImportCarryFromExcelExecute);
    if (QToolBar *bar = window->findChild<QToolBar *>()) bar->addActions({carry, rows, carries});
    const auto manage = [window, carry] { carry->setEnabled(fShownInvoice(window) != 0); };
    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, carry, manage);
    QObject::connect(&window->Rows->ADO_Exportation, &DataSet::currentChanged, carry, manage);
    QObject::connect(window->AclOk, &QAction::enabledChanged, carry, manage);
    QObject::connect(window->PageControl_Main, &QTabWidget::currentChanged, carry, manage);
    manage();
}
} // namespace

void BuyInvoiceImports::AclInfoCarryExecute(TForm_Buy_BuyDailyDocuments *window)
{
    const int recNo = fShownInvoice(window);
    if (recNo == 0) return;
    TForm_Clr_InfoCarry form(window);
    form.pManagerForm(1);
    form.pSetDocument(recNo, BuyDailyDocumentsData::Kind);
    form.move(window->mapToGlobal(QPoint(0, 0)) + QPoint(20, 227));
    fShowFormModal(form);
}

void BuyInvoiceImports::AclImportFromExcelExecute(TForm_Buy_BuyDailyDocuments *window)
{
    // The invoices go to the window's warehouse.
    if (window->vRNCellar == 0) {
        pMsgEnter(QStringLiteral("انبار"));
        return;
    }
    const int cellar = window->vRNCellar;
    if (ClrExcelImport::fRun(
            window, ClrExcelImport::fDocumentColumns(),
            QStringLiteral("فرمت ورودی از اکسل رسید و حواله های انبار"),
            [cellar](const QList<QVariantMap> &rows) { return fImportRows(cellar, rows); }, 4,
            QStringLiteral("BuyInvoiceRowsGuide.xlsx")) &&
        !window->fEditing())
        // The list shows the new invoices; an invoice being entered keeps its rows.
        window->pShowAgain(window->vTag == 1 ? window->vRecNo : 0);
}

void BuyInvoiceImports::AclImportCarryFromExcelExecute(TForm_Buy_BuyDailyDocuments *window)
{
    pMsgInfo(QStringLiteral("نوع شرکت حمل:\n0 - متفرقه\n1 - ثبت شده\n"
                            "شرکت حمل و شماره بارنامه الزامی است؛ شرکت حمل ثبت شده با کد تفصیلی آن و راننده "
                            "آن با نام و نام خانوادگی یکی از رانندگان همان شرکت.\n"
                            "نوع وسیله نقلیه:\n0 - کاميون\n1 - وانت\n2 - تريلي\n3 - هواپيما\n4 - قطار\n"
                            "5 - تانکر\n6 - کشتی"));
    ClrExcelImport::fRun(
        window, ClrExcelImport::fCarryColumns(), QStringLiteral("فرمت ورودی از اکسل مشخصات حمل"),
        [](const QList<QVariantMap> &rows) { return fImportCarry(rows); }, 4,
        QStringLiteral("BuyInvoiceCarryGuide.xlsx"));
}

void TForm_Buy_BuyDailyPrice::AclImportFromExcelExecute()
{
    if (fEditing() || vRefRecNo == 0 || vLoaded.fRecNo() != 0) return;
    const int recNo = vOwner->vRecNo;
    const int state = vState;
    if (!ClrExcelImport::fRun(
            this, ClrExcelImport::fDocumentColumns(),
            QStringLiteral("فرمت ورودی از اکسل رسید و حواله های انبار"),
            [recNo, state](const QList<QVariantMap> &rows) {
                return BuyInvoiceImports::fImportPrices(recNo, state, rows);
            },
            4, QStringLiteral("BuyInvoicePricesGuide.xlsx")))
        return;
    try {
        vState = BuyDailyPriceData::fInvoiceState(recNo);
        pAfterStep();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void pRegisterBuyInvoiceImportForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fInvoiceWindowOf(arguments))
                                    pAttachImports(window);
                                return QVariant();
                            });
}
