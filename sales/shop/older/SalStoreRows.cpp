// The counter window's rows: a goods row by its barcode in a warehouse, a service row, the rows of a goods
// basket, a row taken back into the entry for a change, and a row deleted.

#include "shop/older/SalStore.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shop/factors/Unit_Sal_StoreDetailQtyBelong.h"
#include "shop/older/SalStoreFields.h"
#include "shop/older/Unit_Store_SaleWindowData.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QSqlRecord>

using namespace SalStoreFields;

void TfmSalStore::pBarcodeChanged()
{
    vObject = vScruple = vBarcode = 0;
    for (QLabel *l : {Label_NameObject, Label_CodeObject, Label_NameScruple, QtyForSale})
        l->clear();
    MyEdit_Price->clear();
    const QString code = MyEdit_Barcode->text().trimmed();
    if (code.isEmpty() || vCellar == 0) return;
    const QString quantity = fDigits(qty).isEmpty() ? QStringLiteral("0") : fDigits(qty);
    const std::optional<QSqlRecord> q = StoreSalWindowData::fBarcodeOfCode(quantity, vCellar, code);
    if (!q) {
        if (!vLoading) sal_Price->clear();
        sal_Price->setReadOnly(false);
        return;
    }
    vBarcode = q->value(QStringLiteral("RecNo")).toInt();
    vObject = q->value(QStringLiteral("RNObject")).toInt();
    vScruple = q->value(QStringLiteral("RNScruple")).toInt();
    Label_NameObject->setText(q->value(QStringLiteral("NameObject")).toString());
    Label_CodeObject->setText(q->value(QStringLiteral("CodeObject")).toString());
    Label_NameScruple->setText(q->value(QStringLiteral("NameScruple")).toString());
    const QString price = q->value(QStringLiteral("Price")).toString();
    MyEdit_Price->setText(price);
    sal_Price->setReadOnly(q->value(QStringLiteral("TypePrice")).toInt() == 1);
    try {
        QtyForSale->setText(StoreSalData::fRemainForSale(vCellar, vObject, Session.FiscalYearStart));
    } catch (const SqlError &) {
        QtyForSale->clear();
    }
    if (vLoading) return;
    sal_Price->setText(price);
    const bool typed = vSalType && StoreSalWindowData::fSaleTypeCovers(vSalType, vObject);
    per1->setText(QString::number(typed ? vSalPer1 : 100));
    per2->setText(QString::number(typed ? vSalPer2 : 0));
}

void TfmSalStore::pServiceChanged()
{
    vService = 0;
    Label_ServiceName->clear();
    const QString code = ServiceCode->text().trimmed();
    if (code.isEmpty()) return;
    const std::optional<IdName> service = StoreSalWindowData::fServiceOfCode(code);
    if (!service) return;
    vService = service->key;
    Label_ServiceName->setText(service->name);
}

void TfmSalStore::pKindChanged()
{
    const bool goods = ItemKind->currentIndex() != 1;
    EntryPages->setCurrentIndex(goods ? 0 : 1);
    if (goods) {
        if (!vLoading) qty->setText(QStringLiteral("1"));
        pBarcodeChanged();
        fSetFocus(MyEdit_Barcode);
    } else {
        fSetFocus(ServiceCode);
    }
}

bool TfmSalStore::fPostGoodsRow()
{
    if (MyEdit_Barcode->text().trimmed().isEmpty()) {
        pPickBarcode();
        return false;
    }
    const QString price = fDigits(sal_Price);
    const QString quantity = fDigits(qty);
    if (fZero(price)) {
        fSetFocus(sal_Price);
        return false;
    }
    if (fZero(quantity)) {
        fSetFocus(qty);
        return false;
    }
    if (vObject == 0) {
        MyEdit_Barcode->clear();
        fSetFocus(MyEdit_Barcode);
        return false;
    }
    if (!QtyForSale->text().isEmpty() && QtyForSale->text().toDouble() < quantity.toDouble())
        pMsgInfo(QStringLiteral("مقدار قابل فروش کمتر از میزان فروش شماست"));
    StoreSalPost post = fHeader(vOperation);
    post.MyRadif =
        vOperation == QLatin1String("1") && fHasRows() ? List->value(QStringLiteral("Radif")).toInt() : 0;
    post.RNObject = vObject;
    post.RNScruple = vScruple;
    post.Qty = quantity;
    post.Rate = price;
    post.RNBarCode = vBarcode;
    post.Per1 = fDigits(per1).toInt();
    post.Per2 = fDigits(per2).toInt();
    post.ItemKind = 0;
    if (!fPost(post)) return false;
    fShowNo();
    pReadRows();
    qty->setText(QStringLiteral("1"));
    vOperation = QStringLiteral("0");
    MyEdit_Barcode->clear();
    fSetFocus(MyEdit_Barcode);
    return true;
}

bool TfmSalStore::fPostServiceRow()
{
    const QString amount = fDigits(ServicePrice);
    if (amount.isEmpty()) {
        fSetFocus(ServicePrice);
        return false;
    }
    if (vService == 0) {
        fSetFocus(ServiceCode);
        return false;
    }
    StoreSalPost post = fHeader(vOperation);
    post.MyRadif =
        vOperation == QLatin1String("1") && fHasRows() ? List->value(QStringLiteral("Radif")).toInt() : 0;
    post.RNCellar = 0;
    post.RNObject = vService;
    post.Qty = QStringLiteral("1");
    post.Rate = amount;
    post.Per1 = 100;
    post.Per2 = 0;
    post.ItemKind = 1;
    post.MyComment = MyComment->text().trimmed();
    if (!fPost(post)) return false;
    fShowNo();
    pReadRows();
    vOperation = QStringLiteral("0");
    return true;
}

bool TfmSalStore::fPostBasket(int basket)
{
    try {
        StoreSalData::fPostBasket(fHeader(StoreSalOperation::AddRow), basket, fDigits(qty));
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return false;
    }
    TForm_Sal_StoreDetailQtyBelong::fStoreGifts(this, vRecNo, 0, false, true);
    if (!fShowNo()) return false;
    pReadRows();
    qty->setText(QStringLiteral("1"));
    vOperation = QStringLiteral("0");
    MyEdit_Barcode->clear();
    fSetFocus(MyEdit_Barcode);
    return true;
}

void TfmSalStore::pPickBasket()
{
    if (MyEdit_CellarCode->text().trimmed().isEmpty() || vCellar == 0) {
        pMsgError(QStringLiteral("انبار را انتخاب کنید"));
        return;
    }
    if (fZero(fDigits(qty))) {
        pMsgError(QStringLiteral("مقدار را انتخاب کنید"));
        return;
    }
    TForm_MultiList list(this);
    list.ColumnAdd(QStringLiteral("RecNo"), QStringLiteral("کد "), QStringLiteral("60"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("BasketName"), QStringLiteral("عنوان سبد"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("150"));
    list.ColumnAdd(QStringLiteral("CountList"), QStringLiteral("تعداد اجزاء"), QStringLiteral("80"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("SumList"), QStringLiteral("مبلغ کل سبد"), QStringLiteral("110"),
                   QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
    try {
        const SqlStatement baskets = StoreSalWindowData::fActiveBaskets(vCellar);
        list.FormInit(baskets.sql, QStringLiteral("لیست سبد کالا"), QString(), baskets.values, false, 0, 0, false,
                      true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    fPostBasket(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TfmSalStore::pDeleteRow()
{
    if (!fHasRows()) return;
    if (List->value(QStringLiteral("IsGift")).toBool()) {
        pMsgError(QStringLiteral("کالای انتخابی عامل مقداری می باشد، امکان حذف ندارد!"));
        return;
    }
    if (StoreSalData::fStatus(vRecNo) != 1) {
        pMsgError(QStringLiteral("برای این فروش قبض صادر شده و قابل حذف نمی باشد"));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    StoreSalPost post = fHeader(StoreSalOperation::DeleteRow);
    post.MyRadif = List->value(QStringLiteral("Radif")).toInt();
    fPost(post);
    pReadRows();
    MyEdit_Barcode->clear();
}

void TfmSalStore::pTakeSelectedRow()
{
    if (!fHasRows()) return;
    vLoading = true;
    const bool service = List->value(QStringLiteral("ItemKind")).toInt() == 1;
    if (service) {
        ItemKind->setCurrentIndex(1);
        ServiceCode->setText(StoreSalWindowData::fServiceCode(List->value(QStringLiteral("RNObject"))));
        MyComment->setText(List->asString(QStringLiteral("MyComment")));
        ServicePrice->setText(QString::number(List->value(QStringLiteral("Rate")).toDouble(), 'f', 0));
    } else {
        ItemKind->setCurrentIndex(0);
        MyEdit_CellarCode->setText(StoreSalWindowData::fCellarCode(List->value(QStringLiteral("RNCellar"))));
        qty->setText(
            List->asString(QStringLiteral("Qty")).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
        sal_Price->setText(QString::number(List->value(QStringLiteral("Rate")).toDouble(), 'f', 0));
        per1->setText(List->asString(QStringLiteral("Per1")));
        per2->setText(List->asString(QStringLiteral("Per2")));
        MyEdit_Barcode->setText(StoreSalWindowData::fBarcode(List->value(QStringLiteral("RNBarCode"))));
    }
    pKindChanged();
    vLoading = false;
    Panel_Entry->setVisible(true);
    vOperation = QStringLiteral("1");
}
