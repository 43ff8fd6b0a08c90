#include "invoices/Unit_Buy_BuyDailyReceive.h"

#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

TForm_Buy_BuyDailyDocumentsID::TForm_Buy_BuyDailyDocumentsID(QWidget *parent)
    : TForm_Clr_CellarDocumentsID(BuyDailyDocumentsData::Kind, parent)
{
    setObjectName(QStringLiteral("Form_Buy_BuyDailyDocumentsID"));
}

void TForm_Buy_BuyDailyDocumentsID::pSetInfo(const QString &vCaption, int)
{
    setWindowTitle(vCaption);
}

ExchangeReceipt TForm_Buy_BuyDailyDocumentsID::fReceive(const QString &chosenPath, DocumentReceiveMode mode)
{
    return BuyInvoiceReceive::fReceive(chosenPath, mode);
}
