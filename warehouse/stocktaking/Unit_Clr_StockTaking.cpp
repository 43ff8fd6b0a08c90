#include "stocktaking/Unit_Clr_StockTaking.h"

#include "stocktaking/Unit_Clr_CellarMethod.h"
#include "stocktaking/Unit_Clr_CloseCellar.h"
#include "stocktaking/Unit_Clr_PeriodInventory.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QString>

void pRegisterStockTakingForms()
{
    pRegisterCellarMethodForm();
    pRegisterPeriodInventoryForm();
    pRegisterCloseCellarForms();
}

QString fCountDocumentsMessage(int excess, int lack)
{
    const auto number = [](int recNo) {
        return fSqlValue(
            QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
            {Session.CompanyCode, recNo});
    };
    QString text;
    if (excess > 0) text = QStringLiteral(" سند اضافات انبارگردانی با شماره ") + number(excess);
    if (lack > 0)
        text += (text.isEmpty() ? QString() : QStringLiteral(" و ")) +
                QStringLiteral(" سند کسری انبارگردانی با شماره ") + number(lack);
    return text.isEmpty() ? QStringLiteral("سند صادر نشد (مغایرتی یافت نشد)")
                          : text + QStringLiteral(" صادر شد.");
}
