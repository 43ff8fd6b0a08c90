// The counter window's pick lists: customers, sale types, warehouses, barcodes and sale centres.

#include "shop/older/SalStore.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shop/older/SalStoreFields.h"
#include "shop/older/Unit_Store_SaleLookups.h"
#include "shop/older/Unit_Store_SalePickLists.h"
#include "shop/older/Unit_Store_SaleWindowData.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QToolButton>

using namespace SalStoreFields;
using namespace StoreSaleLookups;
using namespace StoreSalePickLists;

void TfmSalStore::pPickCustomer()
{
    if (fRefuseWhileRows()) return;
    TForm_MultiList list(this);
    list.ColumnAdd(QStringLiteral("CustomerCode"), QStringLiteral("کد"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("CustomerName"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("150"));
    try {
        const SqlStatement customers = StoreSalWindowData::fCustomers();
        list.FormInit(customers.sql, QStringLiteral("لیست مشتریان"), QString(), customers.values, false, 0, 0, false,
                      true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    // Only a chosen row is taken.
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    MyEdit_CustomerCode->setText(list.ADO_MultiList->asString(QStringLiteral("CustomerCode")));
    Panel_Entry->setVisible(true);
    fSetFocus(EntryPages->currentIndex() == 1 ? static_cast<QWidget *>(ServiceCode) : MyEdit_Barcode);
}

void TfmSalStore::pPickSaleType()
{
    if (fRefuseWhileRows()) return;
    TForm_MultiList list(this);
    list.ColumnAdd(QStringLiteral("RecNo"), QStringLiteral("کد "), QStringLiteral("60"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("NameSalType"), QStringLiteral("عنوان"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("Per1"), QStringLiteral("سهم مشتری"), QStringLiteral("80"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("5"));
    list.ColumnAdd(QStringLiteral("Per2"), QStringLiteral("سهم سازمان"), QStringLiteral("80"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("5"));
    try {
        const SqlStatement types = StoreSalWindowData::fSaleTypes();
        list.FormInit(types.sql, QStringLiteral("انواع فروش"), QString(), types.values, false, 0, 0, false, true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    SalType->setText(list.ADO_MultiList->asString(QStringLiteral("RecNo")));
    fSetFocus(customby);
}

void TfmSalStore::pPickCellar()
{
    const std::optional<QString> code = fPickCellar(this);
    if (!code) return;
    MyEdit_CellarCode->setText(*code);
    fSetFocus(MyEdit_Barcode);
}

void TfmSalStore::pPickBarcode()
{
    if (vCustomer == 0) {
        pMsgEnter(QStringLiteral("مشتری"));
        fSetFocus(BitBtn_Customer);
        return;
    }
    if (vCellar == 0) {
        pMsgEnter(QStringLiteral("انبار"));
        fSetFocus(BitBtn_Cellar);
        return;
    }
    const std::optional<QString> barcode =
        fPickBarcode(this, QStringLiteral("0"), ItemKind->currentIndex() == 1 ? 2 : 1, vCellar);
    if (!barcode) return;
    MyEdit_Barcode->setText(*barcode);
    fSetFocus(fDigits(sal_Price) != QLatin1String("0") ? static_cast<QWidget *>(BitBtn_OK) : sal_Price);
}

void TfmSalStore::pPickSaleCenter()
{
    TForm_MultiList list(this);
    list.ColumnAdd(QStringLiteral("SaleCenterCode"), QStringLiteral("کد"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    list.ColumnAdd(QStringLiteral("SaleCenterName"), QStringLiteral("عنوان"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    try {
        const SqlStatement centres = StoreSalWindowData::fSaleCenterList();
        list.FormInit(centres.sql, QStringLiteral("لیست مراکز فروش"), QString(), centres.values, false, 0, 0, false,
                      true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    const int at = SaleCenter->findData(list.ADO_MultiList->value(QStringLiteral("RecNo")));
    if (at >= 0) SaleCenter->setCurrentIndex(at);
}
