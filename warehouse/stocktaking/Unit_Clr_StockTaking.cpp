#include "stocktaking/Unit_Clr_StockTaking.h"

#include "stocktaking/Unit_Clr_CellarMethod.h"
#include "stocktaking/Unit_Clr_CloseCellar.h"
#include "stocktaking/Unit_Clr_PeriodInventory.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

void pRegisterStockTakingForms()
{
    pRegisterCellarMethodForm();
    pRegisterPeriodInventoryForm();
    pRegisterCloseCellarForms();
}

QStringList fPeriodFields(int period)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT p.NamePeriod, f.NameFormal, p.DatePeriod FROM "
                                  "Tbl_Clr_PeriodInventory p LEFT JOIN View_Acc_ListFormal f ON "
                                  "f.Company = p.Company AND f.RecNo = p.RNFormal WHERE p.Company = ? "
                                  "AND p.RecNo = ?"),
                   {Session.CompanyCode, period});
    if (!q.next()) return {QString(), QString(), QString()};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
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

bool fPickCountWorkbook(QWidget *parent, XlsxWorkbook &book)
{
    const QString path = fOpenFileDialog(parent, QStringLiteral("دریافت از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return false;
    QString error;
    if (fReadXlsx(path, book, error) && !book.sheets.isEmpty()) return true;
    pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
    return false;
}
