#include "stocktaking/Unit_Clr_StockTaking.h"

#include "stocktaking/Unit_Clr_CellarMethod.h"
#include "stocktaking/Unit_Clr_CloseCellar.h"
#include "stocktaking/Unit_Clr_PeriodInventory.h"

#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"

#include <QString>
#include <QStringList>

void pRegisterStockTakingForms()
{
    pRegisterCellarMethodForm();
    pRegisterPeriodInventoryForm();
    pRegisterCloseCellarForms();
}

QString fCountDocumentsMessage(int excess, int lack)
{
    QString text;
    if (excess > 0) text = QStringLiteral(" سند اضافات انبارگردانی با شماره ") + fClrCountDocumentNo(excess);
    if (lack > 0)
        text += (text.isEmpty() ? QString() : QStringLiteral(" و ")) +
                QStringLiteral(" سند کسری انبارگردانی با شماره ") + fClrCountDocumentNo(lack);
    return text.isEmpty() ? QStringLiteral("سند صادر نشد (مغایرتی یافت نشد)")
                          : text + QStringLiteral(" صادر شد.");
}

bool fPickCountWorkbook(QWidget *parent, XlsxWorkbook &book)
{
    const QString path = fOpenFileDialog(parent, QStringLiteral("دریافت از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return false;
    QString error;
    if (fReadXlsx(path, book, error) && !book.sheets.isEmpty()) return true;
    pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
    return false;
}
