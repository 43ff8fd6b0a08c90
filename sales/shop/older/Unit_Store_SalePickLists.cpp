#include "shop/older/Unit_Store_SalePickLists.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_MyMsgDialog.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MultiList.h"
#include "shop/older/Unit_Store_SaleLookups.h"

std::optional<QString> StoreSalePickLists::fPickCellar(QWidget *parent)
{
    TForm_MultiList list(parent);
    list.ColumnAdd(QStringLiteral("CodeCellar"), QStringLiteral("کد انبار"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    list.ColumnAdd(QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("نوع انبار"), QStringLiteral("150"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    try {
        list.FormInit(StoreSaleLookups::fCellarsSql(), QStringLiteral("لیست انبارها"), QString(),
                      {Session.CompanyCode, Session.UserCode}, false, 0, 0, false, true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return std::nullopt;
    }
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return std::nullopt;
    return list.ADO_MultiList->asString(QStringLiteral("CodeCellar"));
}

std::optional<QString> StoreSalePickLists::fPickBarcode(QWidget *parent, const QString &quantity, int kind,
                                                        int cellar)
{
    TForm_MultiList list(parent);
    list.ColumnAdd(QStringLiteral("BarCode"), QStringLiteral("بارکد"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("NameScruple"), QStringLiteral("واحد شمارش"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("Price"), QStringLiteral("اعلامیه قیمت"), QStringLiteral("100"),
                   QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
    try {
        list.FormInit(StoreSaleLookups::fBarcodesSql(), QStringLiteral("لیست بارکد کالا"), QString(),
                      {Session.TodaySolar, quantity, kind, Session.CompanyCode, cellar}, false, 0, 0, false,
                      true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return std::nullopt;
    }
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return std::nullopt;
    return list.ADO_MultiList->asString(QStringLiteral("BarCode"));
}
