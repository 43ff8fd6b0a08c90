// The warehouse document window's rows: filling a row from an item, a barcode or a code, the rows' pickers
// (items, barcodes, places, purchase kinds, descriptions, accounts, counterparts, cost centres, activities,
// the receipt an issue row draws on), the stock under the rows and a row's specials and serials. Their
// statements are Unit_Clr_CellarDocumentRowsData's.
#include "documents/Unit_Clr_CellarDocuments.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_CellarDocumentRowsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_Quantity.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "specials/Unit_Clr_DefineSerialObject.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "weighbridge/Unit_Clr_CellarWeightData.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

int TForm_Clr_CellarDocuments::fNextRow() const
{
    int last = 0;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        last = std::max(last, ADO_Exportation.valueAt(row, QStringLiteral("Row")).toInt());
    return last + 1;
}

void TForm_Clr_CellarDocuments::pInsertRow()
{
    if (!fEditing()) return;
    MyDBGrid_Exportation->ClearFilter();
    ADO_Exportation.checkBrowseMode();
    ADO_Exportation.append();
    ADO_Exportation.setValue(QStringLiteral("Row"), fNextRow());
    pNewRowDefaults();
    ADO_Exportation.post();
    MyDBGrid_Exportation->SetSelectedIndex(colCodeObject);
    MyDBGrid_Exportation->setFocus();
}

void TForm_Clr_CellarDocuments::pDeleteRow()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    // A row later documents took of, or one confirmed, stays (the save refuses it too).
    if (ADO_Exportation.value(QStringLiteral("UseRecNo")).toInt() != 0) {
        pMsgError(QStringLiteral("از رکورد فوق در عملیات های بعدی استفاده شده است."));
        return;
    }
    if (ADO_Exportation.value(QStringLiteral("DIndexState")).toInt() >= 2) {
        pMsgError(QStringLiteral("رکورد انتخابی در وضعیت  قیمت گذاری می باشد."));
        return;
    }
    ADO_Exportation.deleteRecord();
    // The rows after it close up.
    pNumberRows();
    pManageBottom();
}

bool TForm_Clr_CellarDocuments::fFillRowFromItem(const QString &code)
{
    const std::optional<ClrRowItem> item = fClrRowItem(code);
    const QScopedValueRollback<bool> completing(vCompleting, true);
    if (!item) {
        // The typed code stays, without an item, so the row cannot be saved as another item.
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("RNObject"), QVariant());
        ADO_Exportation.setValue(QStringLiteral("NameObject"), QVariant());
        ADO_Exportation.setValue(QStringLiteral("CodeSpecial"), QVariant());
        ADO_Exportation.post();
        pMsgNotExist(QStringLiteral("کالا"));
        return false;
    }
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNObject"), item->recNo);
    ADO_Exportation.setValue(QStringLiteral("CodeObject"), item->code);
    ADO_Exportation.setValue(QStringLiteral("NameObject"), item->name);
    // The system's default unit may be the second one, where the item has it.
    const bool second = ClrSession.DScruple == 2 && item->secondUnit.toInt() != 0;
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), second ? item->secondUnit : item->unit);
    ADO_Exportation.setValue(QStringLiteral("PriScruple"), item->unit);
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), second ? item->secondUnitName : item->unitName);
    ADO_Exportation.setValue(QStringLiteral("ForScruple"), item->secondUnit);
    for (const auto &[column, value] : item->columns)
        ADO_Exportation.setValue(column, value);
    ADO_Exportation.setValue(QStringLiteral("KindOfService"), 1);
    ADO_Exportation.setValue(QStringLiteral("SaveRecord"), 1);
    // The activity the item is tied to, unless the row comes from a base row or the company says no.
    pRelatedProject(ADO_Exportation, 1);
    ADO_Exportation.post();
    pConvertRow();
    return true;
}

void TForm_Clr_CellarDocuments::pConvertRow()
{
    const ItemRatio ratio{fQuantityFromText(ADO_Exportation.asString(QStringLiteral("Each"))),
                          fQuantityFromText(ADO_Exportation.asString(QStringLiteral("Equal"))),
                          ADO_Exportation.value(QStringLiteral("ForScruple")).toInt() != 0};
    const bool inMain = ADO_Exportation.value(QStringLiteral("RNScruple")).toInt() ==
                        ADO_Exportation.value(QStringLiteral("PriScruple")).toInt();
    const UnitQuantities both =
        fConvertQuantity(fQuantityFromText(ADO_Exportation.asString(QStringLiteral("Value"))), inMain, ratio);
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("PriValue"), both.primary.toString());
    ADO_Exportation.setValue(QStringLiteral("ForValue"), both.second.toString());
    ADO_Exportation.post();
}

bool TForm_Clr_CellarDocuments::fFillRowFromBarcode(const QString &code)
{
    const std::optional<ClrRowBarcode> barcode = fClrRowBarcode(code);
    if (!barcode) {
        pMsgNotExist(QStringLiteral("بارکد"));
        return false;
    }
    // A quantity typed before the barcode stays; otherwise the barcode's own.
    const Decimal typed = fQuantityFromText(ADO_Exportation.asString(QStringLiteral("Value")));
    if (!fFillRowFromItem(barcode->item)) return false;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNBarCode"), barcode->recNo);
    ADO_Exportation.setValue(QStringLiteral("BarCode"), code);
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), barcode->unit);
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), barcode->unitName);
    ADO_Exportation.setValue(QStringLiteral("Value"),
                             (typed.isZero() ? barcode->quantity : typed).toString());
    ADO_Exportation.post();
    pConvertRow();
    return true;
}

bool TForm_Clr_CellarDocuments::pBarcodeManage(const QString &code)
{
    if (!fEditing() || fEditLocked()) return false;
    if (vRNCellar == 0 && !fClrNoCellarKind(vIndexDocument)) {
        pMsgError(QStringLiteral("انبار انتخاب نشده است!"));
        MyEdit_CodeCellar->setFocus();
        return false;
    }
    std::optional<ClrRowBarcode> barcode;
    try {
        barcode = fClrRowBarcode(code);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    if (!barcode) {
        pMsgNotExist(QStringLiteral("بارکد"));
        return false;
    }
    ADO_Exportation.checkBrowseMode();
    // A second scan of a barcode adds to its row.
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        if (ADO_Exportation.valueAt(row, QStringLiteral("RNBarCode")).toInt() != barcode->recNo) continue;
        ADO_Exportation.setRecNo(row + 1);
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(
            QStringLiteral("Value"),
            (fQuantityFromText(ADO_Exportation.asString(QStringLiteral("Value"))) + barcode->quantity)
                .toString());
        ADO_Exportation.post();
        pConvertRow();
        pManageBottom();
        return true;
    }
    pInsertRow();
    if (!fFillRowFromBarcode(code)) return false;
    pManageBottom();
    pManageLock();
    Edit_Barcode->setFocus();
    return true;
}

void TForm_Clr_CellarDocuments::pAppendRow()
{
    ADO_Exportation.checkBrowseMode();
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.append();
    ADO_Exportation.setValue(QStringLiteral("Row"), fNextRow());
    pNewRowDefaults();
    ADO_Exportation.post();
}

void TForm_Clr_CellarDocuments::pNewRowDefaults()
{
    ADO_Exportation.setValue(QStringLiteral("DRecNo"), 0);
    ADO_Exportation.setValue(QStringLiteral("IndexAdvert"), fBaseKind());
    ADO_Exportation.setValue(QStringLiteral("DIndexState"), 1);
    if (vRNPhysical == 0) return;
    ADO_Exportation.setValue(QStringLiteral("RNPhysical"), vRNPhysical);
    ADO_Exportation.setValue(QStringLiteral("NamePhysical"), vNamePhysical);
}

void TForm_Clr_CellarDocuments::pDefaultPlace()
{
    vRNPhysical = 0;
    vNamePhysical.clear();
    if (vRNCellar == 0) return;
    // Where items are kept in places, the first place without places under it that holds items; else the
    // warehouse's root place, which stands for the whole warehouse.
    const std::optional<IdName> place = fClrDefaultPlace(vRNCellar, Session.ModuleFlags.UpdateReplication);
    if (!place) return;
    vRNPhysical = place->key;
    vNamePhysical = place->name;
}

void TForm_Clr_CellarDocuments::pObject(bool byName)
{
    QVariantList values;
    QString term = fClrActiveRowsCondition();
    // Items kept in the document warehouse's places (services and requests name no warehouse).
    if (!fClrNoCellarKind(vIndexDocument) && vRNPhysical != 0)
        term += fPhysicalPlaceRecNoFilter(QStringLiteral("RecNo"), QString::number(vRNPhysical), values);
    // Under a purchase contract that names goods, only its goods.
    if (vRNTreaty != 0) term += fClrTreatyItemsTerm(vRNTreaty, values);
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineObject"));
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("RouterObject"), QStringLiteral("گروه کالا"), QStringLiteral("150"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("LatinNameObject"), QStringLiteral("شرح لاتین"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("CodeSpecialObject"), QStringLiteral("کد ویژگی کالا"),
                   QStringLiteral("100"), QStringLiteral("Char"), QStringLiteral("edNone"),
                   QStringLiteral("100"));
    // The items' special values where the company describes items by them.
    const bool specials = fClrObjectSpecialsOn();
    if (specials)
        list.ColumnAdd(QStringLiteral("DesObject"), QStringLiteral("ویژگی ها"), QStringLiteral("200"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("200"));
    // Each item with its group's path.
    values.prepend(Session.CompanyCode);
    list.FormInit(fClrItemsSource(), QStringLiteral("لیست کالاها"), term, values, true, 0, 0, false);
    list.ConfigForm(specials ? 850 : 600);
    list.pSetFocusDefault(byName ? 2 : 0);
    if (list.exec() != QDialog::Accepted) return;
    QStringList codes;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        codes << list.ADO_MultiList->asString(QStringLiteral("CodeObject"));
    }
    if (codes.isEmpty()) return;
    pScreenCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { pScreenCursor(Qt::ArrowCursor); });
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) pAppendRow();
        {
            const QScopedValueRollback<bool> completing(vCompleting, true);
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("CodeObject"), codes[i]);
            ADO_Exportation.post();
        }
        fFillRowFromItem(codes[i]);
    }
    ADO_Exportation.setRecNo(first);
    MyDBGrid_Exportation->SetSelectedIndex(colValue);
    MyDBGrid_Exportation->setFocus();
}

QStringList TForm_Clr_CellarDocuments::fChooseBarcodes(int onlyItem)
{
    QVariantList values;
    QString term;
    if (onlyItem != 0) {
        term += fClrItemBarcodesCondition();
        values << onlyItem;
    }
    if (!fClrNoCellarKind(vIndexDocument))
        term += fPhysicalPlaceFilter(QStringLiteral("RNObject"), MyEdit_CodeCellar->text().trimmed(), values);
    return fPickItemBarcodes(this, term, values);
}

QStringList fPickItemBarcodes(QWidget *owner, const QString &term, const QVariantList &values)
{
    TForm_MultiList list(owner);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("BarCode"), QStringLiteral("بارکد"), QStringLiteral("130"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(fClrBarcodesSource(), QStringLiteral("لیست بارکد کالا"), term, values, true, 0, 0, false);
    list.ConfigForm(496);
    QStringList codes;
    if (list.exec() != QDialog::Accepted) return codes;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        codes << list.ADO_MultiList->asString(QStringLiteral("BarCode"));
    }
    return codes;
}

void TForm_Clr_CellarDocuments::pBarCode()
{
    const int item = vIndexDocument == 1007 ? ADO_Exportation.value(QStringLiteral("RNObject")).toInt() : 0;
    const QStringList codes = fChooseBarcodes(item);
    if (codes.isEmpty()) return;
    pScreenCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { pScreenCursor(Qt::ArrowCursor); });
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) pAppendRow();
        fFillRowFromBarcode(codes[i]);
    }
    ADO_Exportation.setRecNo(first);
}

void TForm_Clr_CellarDocuments::toolButton_BarcodeClick()
{
    if (fEditLocked()) return;
    if (vRNCellar == 0 && !fClrNoCellarKind(vIndexDocument)) {
        pMsgError(QStringLiteral("انبار انتخاب نشده است!"));
        MyEdit_CodeCellar->setFocus();
        return;
    }
    for (const QString &code : fChooseBarcodes(0))
        if (!pBarcodeManage(code)) break;
}

void TForm_Clr_CellarDocuments::pPhysical()
{
    TForm_MultiList list(this);
    list.FormInit(fClrPlacesSource(), QStringLiteral("لیست محل های فیزیکی"), QStringLiteral("CodePhysical"),
                  QStringLiteral("کد محل فیزیکی"), QStringLiteral("NamePhysical"),
                  QStringLiteral("عنوان محل فیزیکی"), fClrCellarPlacesCondition(), QVariantList{vRNCellar},
                  false);
    list.ConfigForm(496);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    vRNPhysical = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    vNamePhysical = list.ADO_MultiList->asString(QStringLiteral("NamePhysical"));
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNPhysical"), vRNPhysical);
    ADO_Exportation.setValue(QStringLiteral("NamePhysical"), vNamePhysical);
    // An item not kept in the chosen place leaves the row.
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item != 0 && !fClrPlaceHoldsItem(item, vRNPhysical))
        for (const char *field : {"RNObject", "CodeObject", "NameObject"})
            ADO_Exportation.setValue(QLatin1String(field), QVariant());
    ADO_Exportation.post();
}

void TForm_Clr_CellarDocuments::pKindOfService()
{
    TForm_MultiList list(this);
    list.FormInit(fClrPurchaseKindsSource(), QStringLiteral("نوع خرید"), QStringLiteral("RecNo"),
                  QStringLiteral("کد"), QStringLiteral("ServiceName"), QStringLiteral("عنوان"), QString(),
                  {Session.CompanyCode, Session.CompanyCode}, false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("KindOfService"),
                             list.ADO_MultiList->value(QStringLiteral("RecNo")));
    ADO_Exportation.setValue(QStringLiteral("NameKindOf"),
                             list.ADO_MultiList->value(QStringLiteral("ServiceName")));
    ADO_Exportation.post();
}

void TForm_Clr_CellarDocuments::pDes()
{
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Main.StandardDes"));
    list.FormInit(QStringLiteral("Tbl_Main_StandardDes"), QStringLiteral("لیست شرح های استاندارد"),
                  QStringLiteral("DesName"), QStringLiteral("عنوان"), QStringLiteral("Description"),
                  QStringLiteral("شرح"), fClrStandardDescriptionsCondition(), false);
    if (list.exec() == QDialog::Accepted && !list.fChosenRecNos().isEmpty()) {
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("Des"),
                                 list.ADO_MultiList->value(QStringLiteral("Description")));
        ADO_Exportation.post();
    }
}

void TForm_Clr_CellarDocuments::pMoein()
{
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineMoein"));
    list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                  QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                  QStringLiteral("عنوان"), fClrActiveRowsCondition(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("CodeMoein"),
                             list.ADO_MultiList->value(QStringLiteral("CodeMoein")));
    ADO_Exportation.post();
}

namespace {
struct ClrRowDetailField
{
    QString key, code, name, group;
    QList<int> kinds;
    QString caption;
};

ClrRowDetailField fClrRowDetailField(const QString &field, const ClrKindSettings &settings)
{
    if (field.compare(QLatin1String("CodeCostCenter"), Qt::CaseInsensitive) == 0)
        return {"RNCostCenter",      "CodeCostCenter", "NameCostCenter", "DRNGroupCostFormal", {4},
                "لیست مراکز مسئولیت"};
    if (field.compare(QLatin1String("CodeProject"), Qt::CaseInsensitive) == 0)
        return {"RNProject", "CodeProject", "NameProject", "DRNGroupProjectFormal", {5}, "لیست پروزه ها"};
    return {"RNFormal",   "CodeFormal", "NameFormal", "DRNGroupFormal", fClrCounterpartKinds(settings),
            "لیست تفضیلی"};
}
} // namespace

void TForm_Clr_CellarDocuments::pRowFormal(const QString &field)
{
    const ClrRowDetailField f = fClrRowDetailField(field, vSettings);
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = f.kinds;
    picker.pManageForm(QString(), f.caption, filter, false);
    if (picker.exec() != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(f.key, picker.vRNFormal.toInt());
    ADO_Exportation.setValue(f.code, picker.vCodeFormal);
    ADO_Exportation.setValue(f.name, picker.vNameFormal);
    ADO_Exportation.setValue(
        f.group, picker.vRNGroupFormal.toInt() == 0 ? QVariant() : QVariant(picker.vRNGroupFormal.toInt()));
    ADO_Exportation.post();
}

void TForm_Clr_CellarDocuments::pFillDetailRow(const QString &field)
{
    const ClrRowDetailField f = fClrRowDetailField(field, vSettings);
    const QString code = ADO_Exportation.asString(f.code).trimmed();
    // A warehouse by its warehouse code, as the rows show it; any other account by its detail code.
    const std::optional<ClrCodedAccount> found =
        code.isEmpty() ? std::nullopt : fClrRowAccountOfCode(code, f.kinds);
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(f.key, found ? found->key : QVariant());
    ADO_Exportation.setValue(f.code, found ? found->code : QVariant());
    ADO_Exportation.setValue(f.name, found ? found->name : QVariant());
    ADO_Exportation.post();
}

void TForm_Clr_CellarDocuments::pNoReceipt()
{
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0 || vRNCellar == 0) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    const std::pair<const char *, QString> columns[] = {
        {"NameKind", QStringLiteral("نوع سند")},      {"DocumentNo", QStringLiteral("شماره")},
        {"DocumentDate", QStringLiteral("تاریخ")},    {"CodeObject", QStringLiteral("کد کالا")},
        {"NameObject", QStringLiteral("عنوان کالا")}, {"NameScruple", QStringLiteral("واحد سنجش")},
        {"Value", QStringLiteral("مقدار")},           {"Debris", QStringLiteral("مانده")},
        {"NameFormal", QStringLiteral("طرف مقابل")},  {"SerialObject", QStringLiteral("ویژگی")}};
    for (const auto &[field, title] : columns)
        list.ColumnAdd(QLatin1String(field), title, QStringLiteral("70"), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("100"));
    const SqlStatement receipts = fClrOpenReceipts(vRNCellar, item, MyEdit_DocumentDate->text());
    list.FormInit(receipts.sql, QStringLiteral("لیست اسناد"), QString(), receipts.values, false, 0, 0, false,
                  true);
    list.ConfigForm(650);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    const DataSet &chosen = *list.ADO_MultiList;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RecNoReceipt"), chosen.value(QStringLiteral("DRecNo")));
    ADO_Exportation.setValue(QStringLiteral("IndexReceipt"), chosen.value(QStringLiteral("IndexDocument")));
    ADO_Exportation.setValue(QStringLiteral("NoReceipt"), chosen.value(QStringLiteral("DocumentNo")));
    ADO_Exportation.setValue(QStringLiteral("NameReceipt"), chosen.value(QStringLiteral("NameKind")));
    ADO_Exportation.post();
}

void TForm_Clr_CellarDocuments::pManageStock()
{
    pShowStock(true);
}

void TForm_Clr_CellarDocuments::pRefreshStock()
{
    if (!isVisible()) return;
    try {
        pShowStock(false);
    } catch (const SqlError &) {
        // The figures only: a click shows the failure.
        MyEdit_PlaceStock->clear();
        MyEdit_CompanyStock->clear();
    }
}

void TForm_Clr_CellarDocuments::pShowStock(bool listOthers)
{
    MyEdit_PlaceStock->clear();
    MyEdit_CompanyStock->clear();
    const int item = ADO_Exportation.isOpen() ? ADO_Exportation.value(QStringLiteral("RNObject")).toInt() : 0;
    if (item == 0) return;
    if (listOthers) pScreenCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([listOthers] {
        if (listOthers) pScreenCursor(Qt::ArrowCursor);
    });
    // The year's stock per place the item is kept in, and in all the user's warehouses (the last row), in
    // the item's main unit.
    const QList<ClrStockRow> stock = fClrItemStock(item, Session.FiscalYearStart);
    const int rowPlace = ADO_Exportation.value(QStringLiteral("RNPhysical")).toInt();
    const int own = rowPlace != 0 ? rowPlace : vRNCellar != 0 ? fFirstPhysicalPlace(vRNCellar) : 0;
    Decimal company;
    Decimal place;
    QString others;
    for (const ClrStockRow &row : stock) {
        const Decimal qty = fQuantityFromText(row.quantity);
        if (row.cellar.isNull()) {
            company = qty;
        } else if (row.cellar.toInt() == vRNCellar && row.place == own) {
            place = qty;
        } else if (row.nonZero) {
            others += u'\n' + row.cellarName + QStringLiteral(" : ") + InsertComma(qty.toString()) + u' ' +
                      row.unitName;
        }
    }
    MyEdit_PlaceStock->setText(InsertComma(place.toString()));
    MyEdit_CompanyStock->setText(InsertComma(company.toString()));
    if (listOthers && !others.isEmpty()) pMsgInfo(QStringLiteral("موجودی کالا در انبارهای دیگر: ") + others);
}

int TForm_Clr_CellarDocuments::fRowStagingKey()
{
    if (ADO_Exportation.isEmpty()) return 0;
    const int key = ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
    if (key > 0) return key;
    const int added = CellarDocumentsData::fAddStagingRow(
        ADO_Exportation.value(QStringLiteral("Row")), ADO_Exportation.value(QStringLiteral("RNObject")),
        ADO_Exportation.value(QStringLiteral("DRecNo")).toInt());
    if (added == 0) return 0;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("AutoNumber"), added);
    ADO_Exportation.post();
    return added;
}

void TForm_Clr_CellarDocuments::pItemEntered()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0) return;
    if (fClrItemGivesRowSpecials(item))
        pGetSepecialObject(QString::number(vRNCellar), QString::number(item),
                           ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toString(), false, {});
    if (fClrItemHasSerials(item))
        pGetSerialObject(fRowStagingKey(), ADO_Exportation.asString(QStringLiteral("NameObject")),
                         ADO_Exportation.asString(QStringLiteral("CodeObject")), 1);
}

void TForm_Clr_CellarDocuments::pGetSepecialObject(const QString &RNCellar, const QString &RNObject,
                                                   const QString &RecNoAdvert, bool vEditmode,
                                                   const QString &AdvertClr)
{
    if (ADO_Exportation.isEmpty()) return;
    const QString cellar = RNCellar.trimmed().isEmpty() ? QStringLiteral("0") : RNCellar;
    const std::optional<ClrSpecialItem> item = fClrSpecialItem(RNObject.toInt());
    if (!item) return;
    const QString name = item->name;
    const QString code = item->code;
    const bool singleRow = item->singleRow;
    const bool editing = fEditing();
    FStateDetailRow =
        !editing && ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt() > 0 && RNObject.toInt() > 0
            ? 2
            : 0;
    const bool issue = vIndexDocument >= 1081 && vIndexDocument <= 1160;
    // A row chosen from a base that is no warehouse kind (a sale form's) is shown the sale row's own set
    // under the sale kind when it has one.
    const int base = fBaseKind();
    const bool saleBase = base > 1160 && !vEditmode;
    int indexDoc = vIndexDocument;
    QString advertClr = AdvertClr;
    if (saleBase) {
        if (fClrSaleRowHasSpecials(RecNoAdvert.toInt()))
            indexDoc = base;
        else if (AdvertClr == QLatin1String("Order") || AdvertClr == QLatin1String("Request") ||
                 AdvertClr == QLatin1String("PorRequest"))
            advertClr = base == 1163 ? QStringLiteral("OrderRequest") : AdvertClr;
        else
            advertClr = QStringLiteral("OrderSal");
    }
    std::unique_ptr<TForm_Clr_DetailDocumentSpecial> form;
    if (saleBase || !singleRow || issue) {
        form = std::make_unique<TForm_Clr_DetailDocumentSpecial>(this);
    } else if (fClrUsesSpecialsInDocuments()) {
        form = std::make_unique<TForm_Clr_DetailDocumentSpecial_SingleRow1>(this);
    } else {
        return;
    }
    // A stored row is shown unless its document is being edited; a receipt's stored row changes while it
    // is, an issue's chosen variant does not; a priced row stays as it is.
    bool confirm = editing && (!vEditmode || vIndexDocument < 1081);
    if (confirm && ADO_Exportation.value(QStringLiteral("DIndexState")).toInt() == 3) {
        pMsgError(QStringLiteral("رکورد انتخابی در وضعیت  قیمت گذاری می باشد."));
        confirm = false;
    }
    const int key = editing ? fRowStagingKey() : ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
    form->BitBtn_OkAndPost->setEnabled(confirm);
    form->pManagerForm(1, RNObject, QString::number(indexDoc), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), cellar, name, code, vEditmode, QStringLiteral("0"),
                       FStateDetailRow, ADO_Exportation.value(QStringLiteral("DRecNo")).toInt(), 0, key, 0,
                       ADO_Exportation.asString(QStringLiteral("SerialObject")), RNObject, {}, {}, 0,
                       ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt());
    if (!RecNoAdvert.trimmed().isEmpty()) {
        form->vRecNoAdvert = RecNoAdvert;
        form->vAdvertClr = advertClr;
    }
    fShowFormModal(*form);
    FStateDetailRow = 0;
    if (!form->FNotSaveInTableSpecial || !editing) return;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("SerialObject"),
                             form->vSerialObject.isEmpty() ? QVariant() : QVariant(form->vSerialObject));
    if (fQuantityFromText(form->vScrupleValue) > Decimal())
        ADO_Exportation.setValue(QStringLiteral("Value"), form->vScrupleValue);
    ADO_Exportation.post();
    pConvertRow();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::pGetSerialObject(int AutoNumber, const QString &NameObject,
                                                 const QString &CodeObject, int TypeShow)
{
    if (ADO_Exportation.isEmpty()) return;
    if (AutoNumber == 0) {
        pSerialsOfAllRows(TypeShow);
        return;
    }
    if (AutoNumber < 0) return;
    ADO_Exportation.locate({QStringLiteral("AutoNumber")}, {AutoNumber});
    Form_DefineSerialObject->pManagerForm(
        1, AutoNumber, ADO_Exportation.value(QStringLiteral("RNObject")).toInt(), vIndexDocument, TypeShow,
        fQuantityFromText(ADO_Exportation.asString(QStringLiteral("Value")))
            .toString()
            .section(u'.', 0, 0)
            .toInt(),
        QString::number(vRNFormal), QString::number(vRNCostCenter), QString::number(vRNProject),
        QString::number(vRNCellar), MyEdit_DocumentDate->text(), NameObject, CodeObject);
    // A row taken from a base row that has serials is offered the base row's: a sale row's (base kinds
    // from 3000) or a warehouse row's.
    const int base = ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt();
    const bool saleBase = ADO_Exportation.value(QStringLiteral("IndexAdvert")).toInt() >= 3000;
    if (base > 0 && (saleBase ? fClrSaleRowHasSerials(base) : fClrRowHasSerials(base))) {
        Form_DefineSerialObject->vRecNoAdvert = base;
        Form_DefineSerialObject->vIndexAdvert = ADO_Exportation.value(QStringLiteral("IndexAdvert")).toInt();
    }
    fShowFormModal(*Form_DefineSerialObject);
    if (fEditing() && Form_DefineSerialObject->vAclPostOk) {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("Value"),
                                 QString::number(Form_DefineSerialObject->fSerialCount()));
        ADO_Exportation.post();
    } else {
        fClrUnselectStagingSerials(AutoNumber);
    }
    pConvertRow();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::pSerialsOfAllRows(int TypeShow)
{
    const int current = ADO_Exportation.recNo();
    for (int row = 1; row <= ADO_Exportation.recordCount(); ++row) {
        ADO_Exportation.setRecNo(row);
        const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
        if (item == 0 || !fClrItemHasSerials(item)) continue;
        const int dRecNo = ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
        const int key = ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
        if ((key > 0 && fClrStagingRowHasSerials(key)) || (dRecNo > 0 && fClrRowHasSerials(dRecNo))) continue;
        pGetSerialObject(fRowStagingKey(), ADO_Exportation.asString(QStringLiteral("NameObject")),
                         ADO_Exportation.asString(QStringLiteral("CodeObject")), TypeShow);
    }
    if (current > 0 && current <= ADO_Exportation.recordCount()) ADO_Exportation.setRecNo(current);
}

void TForm_Clr_CellarDocuments::ToolButton_SpecialsClick()
{
    if (ADO_Exportation.isEmpty()) return;
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (!fClrItemHasRowSpecials(item)) return;
    const int dRecNo = ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    if (!fClrRowHasSpecials(dRecNo)) {
        pMsgError(QStringLiteral("برای ردیف جاری ویژگی وارد نشده است"));
        return;
    }
    const int cellar = ADO_Exportation.value(QStringLiteral("DRNCellar")).toInt();
    pGetSepecialObject(QString::number(cellar != 0 ? cellar : vRNCellar), QString::number(item), {},
                       dRecNo > 0, {});
}

void TForm_Clr_CellarDocuments::ToolButton_TransAddressClick()
{
    if (ADO_Exportation.isEmpty() || MyEdit_CodeFormal->text().trimmed().isEmpty()) return;
    const int base = ADO_Exportation.value(QStringLiteral("IndexAdvert")).toInt();
    const int saleRow = ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt();
    if (saleRow == 0 || base < 3000 || base > 3499) return;
    Registry::fCallHook(SaleBuyerHook, {QVariant::fromValue<QObject *>(this), saleRow});
}

void TForm_Clr_CellarDocuments::ToolButton_SerialClick()
{
    if (ADO_Exportation.isEmpty() || ADO_Exportation.value(QStringLiteral("RNObject")).toInt() == 0) return;
    // While the document is edited the row's serials can be given again; otherwise they are shown.
    const bool editing = fEditing();
    const int key = editing ? fRowStagingKey() : ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
    pGetSerialObject(key, ADO_Exportation.asString(QStringLiteral("NameObject")),
                     ADO_Exportation.asString(QStringLiteral("CodeObject")), editing ? 1 : 2);
}
