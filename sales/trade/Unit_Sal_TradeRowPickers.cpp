// The trade rows' pick lists: the list of the current cell's column (a row's kind, warehouse, barcode,
// item, currency, sale centre, project, detail account, cost centre, sale method, delivery site, receipt
// method and description), each opened under the cell, and the rows a document takes from its basis.

#include "trade/Unit_Sal_TradeRows.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Sal_PickTerms.h"
#include "controls/MyDBGrid.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QScopedValueRollback>
#include <QScreen>
#include <algorithm>

namespace {
// The text of a picker's chosen row.
QVariant fChosen(TForm_MultiList &list, const QString &field)
{
    return list.ADO_MultiList->value(field);
}

// A row's pick list opens under the grid's current cell, its right edge at the cell's (the window reads
// right to left), kept on the screen.
void pPlaceAtCell(QWidget &list, const TMyDBGrid *grid)
{
    const QModelIndex cell = grid->currentIndex();
    if (!cell.isValid() || !grid->isVisible() || !grid->screen()) return;
    const QRect rect = grid->visualRect(cell);
    const QPoint top = grid->viewport()->mapToGlobal(rect.topRight());
    const QPoint below = grid->viewport()->mapToGlobal(rect.bottomRight());
    const QSize size = list.size().expandedTo(list.sizeHint());
    const QRect screen = grid->screen()->availableGeometry();
    const int x = std::clamp(below.x() - size.width(), screen.left(),
                             std::max(screen.left(), screen.right() - size.width()));
    const int y = below.y() + size.height() <= screen.bottom()
                      ? below.y()
                      : std::max(screen.top(), top.y() - size.height());
    list.move(x, y);
}

bool fChoose(TForm_MultiList &list, const TMyDBGrid *grid)
{
    pPlaceAtCell(list, grid);
    if (fShowFormModal(list) != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return false;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return true;
}
} // namespace

void TSal_TradeRows::pRunPicker(const std::function<void()> &picker)
{
    try {
        picker();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageGrid();
}

void TSal_TradeRows::AclShowListExecute()
{
    // A list that cannot be read says why and leaves the row as it was.
    pRunPicker([this] { pShowList(); });
}

void TSal_TradeRows::pShowList()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (!fCellEditable(vSettings, fRowState(), column, true)) return;
    ADO_Exportation.checkBrowseMode();
    switch (column) {
    case tcAdvertNo:
        if (vHooks.basisRows) vHooks.basisRows();
        break;
    case tcServiceName:
        pKindOfService();
        break;
    case tcCodeCellar:
    case tcNameCellar:
        pCellar();
        break;
    case tcBarCode:
        pBarCode();
        break;
    case tcCodeObject:
    case tcNameObject:
        pObject(column == tcNameObject);
        // Nothing picked for a row without its item: it stays on the cell.
        if (ADO_Exportation.asString(QStringLiteral("NameObject")).trimmed().isEmpty()) return;
        break;
    case tcNameScruple:
    case tcQty:
        pScruple();
        return;
    case tcNameValuta:
        pValuta();
        break;
    case tcDCodeSaleCenter:
        pSaleCenter();
        break;
    case tcDCodeProject:
        pProject();
        break;
    case tcCodeFormal:
        pFormal();
        break;
    case tcCodeCostCenter:
        pCostCenter();
        break;
    case tcSaleMethodName:
        pSaleMethod();
        break;
    case tcDeliverySiteName:
        pDeliverySite();
        break;
    case tcRcptMethodName:
        pRcptMethod();
        break;
    case tcDes:
        pDes();
        return;
    default:
        return;
    }
    pManageJump();
}

void TSal_TradeRows::pKindOfService()
{
    TForm_MultiList list(this);
    // Documents that take no fixed assets offer goods and services only.
    const SqlStatement kinds = TradeRowsData::fKindsList();
    list.FormInit(
        kinds.sql,
        vSettings.kindListTitle.isEmpty() ? QStringLiteral("ليست محصولات قابل فروش")
                                          : vSettings.kindListTitle,
        QStringLiteral("RecNo"), QStringLiteral("کد"), QStringLiteral("ServiceName"), QStringLiteral("عنوان"),
        vSettings.assets ? QString() : TradeRowsData::fKindsWithoutAssetsTerm(), kinds.values, false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetKind(fChosen(list, QStringLiteral("RecNo")).toInt());
}

void TSal_TradeRows::pSetKind(int kind)
{
    if (ADO_Exportation.isEmpty()) return;
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("DRefServiceName"), kind},
                                               {QStringLiteral("ServiceName"), fTradeKindName(kind)}};
    // Goods come from the header's warehouse, services from none; an asset keeps the row's.
    if (kind == tkGoods) {
        values.append({QStringLiteral("RNCellar"),
                       vDefaults.rnCellar == 0 ? QVariant() : QVariant(vDefaults.rnCellar)});
        values.append({QStringLiteral("CodeCellar"), vDefaults.codeCellar});
        values.append({QStringLiteral("NameCellar"), vDefaults.nameCellar});
    } else if (kind == tkService) {
        values.append({QStringLiteral("RNCellar"), QVariant()});
        values.append({QStringLiteral("CodeCellar"), QVariant()});
        values.append({QStringLiteral("NameCellar"), QVariant()});
    }
    pSetValues(values);
}

void TSal_TradeRows::pTakeBasisRows(const QList<QVariantMap> &rows)
{
    if (!fEditing() || rows.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    if (ADO_Exportation.isEmpty()) pAppendRow();
    const QStringList fields = ADO_Exportation.fieldNames();
    int first = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // A row a later document was built on, or past temporary, keeps its basis.
        if (i > 0 || ADO_Exportation.value(QStringLiteral("UseRecNo")).toInt() != 0 ||
            ADO_Exportation.value(QStringLiteral("DIndexStatus")).toInt() > 1)
            pAppendRow();
        if (i == 0) first = ADO_Exportation.recNo();
        QList<std::pair<QString, QVariant>> values;
        for (auto v = rows[i].cbegin(); v != rows[i].cend(); ++v)
            for (const QString &field : fields)
                if (field.compare(v.key(), Qt::CaseInsensitive) == 0) {
                    values.append({field, v.value()});
                    break;
                }
        values.append({QStringLiteral("SaveRecord"), 1});
        values.append({QStringLiteral("IsChange"), 1});
        pSetValues(values);
        if (!fMoney(QStringLiteral("Rate")).isZero()) pAmounts(QStringLiteral("Rate"));
    }
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        if (first > 0 && first <= ADO_Exportation.recordCount()) ADO_Exportation.setRecNo(first);
    }
    pMovedTo();
    Q_EMIT totalsChanged();
}

void TSal_TradeRows::pCellar()
{
    QVariantList values;
    QString term = fUserCellarsCondition(QStringLiteral("InsertDocument"), values);
    term += TradeRowsData::fOwnCellarsTerm() + fCellarTerm(QStringLiteral("RecNo"), values);
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineCellar"));
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                  QStringLiteral("CodeCellar"), QStringLiteral("کد"), QStringLiteral("NameCellar"),
                  QStringLiteral("عنوان"), term, values, false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValue(QStringLiteral("CodeCellar"), fChosen(list, QStringLiteral("CodeCellar")));
    fFillCellar(false);
    pManageData(tcCodeCellar);
}

void TSal_TradeRows::pBarCode()
{
    QVariantList values;
    const QString term = fItemTerm(QStringLiteral("RNObject"), values);
    const QStringList codes = fPickItemBarcodes(this, fSalActiveTerm() + term, values);
    // Each barcode chosen becomes a row; the first the current one.
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) pAppendRow();
        pSetValue(QStringLiteral("BarCode"), codes[i]);
        pManageData(tcBarCode);
    }
}

void TSal_TradeRows::pObject(bool byName)
{
    int kind = ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt();
    if (kind == 0) kind = tkGoods;
    QStringList codes;
    QList<int> kinds;
    QList<int> methods;
    if (kind != tkAsset && vHooks.pickProducts) {
        for (const TradeProduct &product : vHooks.pickProducts(this, kind)) {
            codes << product.code;
            kinds << product.kind;
            methods << product.method;
        }
    } else if (kind == tkAsset) {
        const std::optional<TradeAsset> asset = vHooks.pickAsset ? vHooks.pickAsset(this) : std::nullopt;
        if (!asset) return;
        codes << asset->plaque;
    } else {
        TForm_MultiList list(this);
        QVariantList values;
        QString term = fSalActiveTerm();
        if (kind == tkGoods) {
            term += fItemTerm(QStringLiteral("RecNo"), values);
            list.pPopupForm(QStringLiteral("Clr_DefineObject"));
            list.ColumnClear();
            list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("100"),
                           QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("30"));
            list.ColumnAdd(QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا"),
                           QStringLiteral("90"), QStringLiteral("Char"), QStringLiteral("edNone"),
                           QStringLiteral("50"));
            list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("250"),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
            list.ColumnAdd(QStringLiteral("LatinNameObject"), QStringLiteral("شرح لاتين"),
                           QStringLiteral("150"), QStringLiteral("Char"), QStringLiteral("edNone"),
                           QStringLiteral("100"));
            if (vSettings.listStock)
                list.ColumnAdd(QStringLiteral("Stock"), QStringLiteral("مقدار موجودی"), QStringLiteral("100"),
                               QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
            QVariantList priceValues;
            const QString price = vHooks.listPrice ? vHooks.listPrice(priceValues) : QString();
            if (!price.isEmpty())
                list.ColumnAdd(QStringLiteral("LastPrice"), QStringLiteral("قیمت"), QStringLiteral("100"),
                               QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
            QVariantList sourceValues;
            const QString source = TradeRowsData::fGoodsListSource(vSettings.listStock, vDefaults.rnCellar, price,
                                                                   priceValues, sourceValues);
            list.FormInit(source, QStringLiteral("لیست کالاها"), term, sourceValues + values, true, 0, 0,
                          false);
            list.pSetEmptyReason(QStringLiteral("کالای فعالی در این فهرست نیست؛ کالا را با «افزودن آیتم جدید "
                                                "به لیست» یا در «فروش» → «گروه بندي و "
                                                "تعريف کالا» → «تعريف کالا» تعریف کنید."));
        } else {
            term += fServiceTerm(QStringLiteral("RecNo"), values);
            list.ColumnClear();
            list.ColumnAdd(QStringLiteral("ServiceCode"), QStringLiteral("کد خدمات"), QStringLiteral("100"),
                           QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("40"));
            list.ColumnAdd(QStringLiteral("ServiceName"), QStringLiteral("عنوان خدمات"),
                           QStringLiteral("250"), QStringLiteral("Char"), QStringLiteral("edNone"),
                           QStringLiteral("150"));
            list.FormInit(QStringLiteral("Sal.Tbl_DefineService"), QStringLiteral("لیست خدمات"), term, values,
                          true, 0, 0, false);
            list.pSetEmptyReason(
                QStringLiteral("خدمت فعالی در این فهرست نیست؛ آن را در «فروش» → «گروه بندي و "
                               "تعريف خدمات» → «تعريف خدمات» تعریف کنید."));
        }
        list.ConfigForm(600);
        list.pSetFocusDefault(byName ? (kind == tkGoods ? 2 : 1) : 0);
        pPlaceAtCell(list, MyDBGrid_Exportation);
        if (fShowFormModal(list) != QDialog::Accepted) return;
        for (int recNo : list.fChosenRecNos()) {
            list.ADO_MultiList->setRecNo(recNo);
            codes << list.ADO_MultiList->asString(kind == tkGoods ? QStringLiteral("CodeObject")
                                                                  : QStringLiteral("ServiceCode"));
        }
    }
    // Each entry chosen becomes a row of its kind (the list's kind, or the one the document's picker
    // gives), completed as if its code had been typed.
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < codes.size(); ++i) {
        const int rowKind = i < kinds.size() ? kinds[i] : kind;
        if (i > 0) pAppendRow();
        if (i > 0 || rowKind != kind) pSetKind(rowKind);
        pSetValue(QStringLiteral("CodeObject"), codes[i]);
        pManageData(tcCodeObject);
        if (i < methods.size() && methods[i] > 0 &&
            ADO_Exportation.fieldNames().contains(QStringLiteral("MethodsCode")))
            pSetValue(QStringLiteral("MethodsCode"), methods[i]);
    }
    if (codes.size() > 1 && first > 0 && first <= ADO_Exportation.recordCount()) {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.setRecNo(first);
        pMovedTo();
    }
}

void TSal_TradeRows::pValuta()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                  QStringLiteral("RecNo"), QStringLiteral("کد"), QStringLiteral("NameValuta"),
                  QStringLiteral("عنوان"), QString(), false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValues({{QStringLiteral("RNValuta"), fChosen(list, QStringLiteral("RecNo"))},
                {QStringLiteral("NameValuta"), fChosen(list, QStringLiteral("NameValuta"))}});
    pManageData(tcNameValuta);
}

void TSal_TradeRows::pSaleCenter()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Sal.Tbl_DefineSaleCenter"), QStringLiteral("لیست مراکز فروش"),
                  QStringLiteral("SaleCenterCode"), QStringLiteral("کد"), QStringLiteral("SaleCenterCode"),
                  QStringLiteral("کد مرکز"), fSalIsActiveTerm(), false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValue(QStringLiteral("DCodeSaleCenter"), fChosen(list, QStringLiteral("SaleCenterCode")));
    pManageData(tcDCodeSaleCenter);
}

void TSal_TradeRows::pProject()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"),
                  vSettings.projectListTitle.isEmpty() ? QStringLiteral("لیست فعالیت ها")
                                                       : vSettings.projectListTitle,
                  QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), TradeRowsData::fActiveProjectsTerm(), false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValue(QStringLiteral("DCodeProject"), fChosen(list, QStringLiteral("CodeFormal")));
    pManageData(tcDCodeProject);
}

void TSal_TradeRows::pFormal()
{
    if (vSettings.formalKinds.isEmpty()) return;
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی"),
                  QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"),
                  TradeRowsData::fActiveFormalsTerm(vSettings.formalKinds), false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValue(QStringLiteral("CodeFormal"), fChosen(list, QStringLiteral("CodeFormal")));
    pManageData(tcCodeFormal);
}

void TSal_TradeRows::pCostCenter()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست مراکز مسئولیت"),
                  QStringLiteral("CodeFormal"), QStringLiteral("کد مراکز"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), TradeRowsData::fActiveCostCentresTerm(), false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValue(QStringLiteral("CodeCostCenter"), fChosen(list, QStringLiteral("CodeFormal")));
    pManageData(tcCodeCostCenter);
}

void TSal_TradeRows::pSaleMethod()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Sal.Tbl_DefineSaleMethod"), QStringLiteral("لیست نحوه فروش"),
                  QStringLiteral("MethodCode"), QStringLiteral("کد"), QStringLiteral("MethodName"),
                  QStringLiteral("عنوان"), fSalIsActiveTerm(), false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValues({{QStringLiteral("DRefSaleMethod"), fChosen(list, QStringLiteral("RecNo"))},
                {QStringLiteral("SaleMethodName"), fChosen(list, QStringLiteral("MethodName"))}});
    pSalePrice();
}

void TSal_TradeRows::pDeliverySite()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Sal.Tbl_DefineDeliverySite"), QStringLiteral("ليست مکان تحويل"),
                  QStringLiteral("SiteCode"), QStringLiteral("کد"), QStringLiteral("SiteName"),
                  QStringLiteral("عنوان"), fSalIsActiveTerm(), false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValues({{QStringLiteral("DRefDeliverySite"), fChosen(list, QStringLiteral("RecNo"))},
                {QStringLiteral("DeliverySiteName"), fChosen(list, QStringLiteral("SiteName"))}});
    pSalePrice();
}

void TSal_TradeRows::pRcptMethod()
{
    TForm_MultiList list(this);
    const SqlStatement methods = TradeRowsData::fReceiptMethodsList();
    list.FormInit(methods.sql, QStringLiteral("ليست نحوه هاي دريافت"), QStringLiteral("RecNo"), QStringLiteral("کد"),
                  QStringLiteral("RcptMethodName"), QStringLiteral("عنوان"), QString(), methods.values, false);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValues({{QStringLiteral("DIndexRcptMethod"), fChosen(list, QStringLiteral("RecNo"))},
                {QStringLiteral("RcptMethodName"), fChosen(list, QStringLiteral("RcptMethodName"))}});
}

TSal_TradeRows::DesSource TSal_TradeRows::fDesSource(int item, int system)
{
    // With the company's item attributes shown, a sale row's description is chosen among its item's
    // attribute values; otherwise among the standard descriptions of the system.
    if (system == 6 && TradeRowsData::fItemAttributesShown()) {
        const SqlStatement attributes = TradeRowsData::fItemAttributeDescriptions(item);
        return {attributes.sql, QStringLiteral("RNObject"), QStringLiteral("کد"), QString(), attributes.values};
    }
    return {QStringLiteral("Tbl_Main_StandardDes"),
            QStringLiteral("DesName"),
            QStringLiteral("عنوان"),
            TradeRowsData::fStandardDescriptionsTerm(),
            {system}};
}

void TSal_TradeRows::pDes()
{
    const DesSource source =
        fDesSource(ADO_Exportation.value(QStringLiteral("RNObject")).toInt(), vSettings.desSystem);
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Main.StandardDes"));
    list.FormInit(source.table, QStringLiteral("ليست شرح هاي استاندارد"), source.keyField, source.keyCaption,
                  QStringLiteral("Description"), QStringLiteral("شرح"), source.condition, source.values,
                  false);
    list.pSetFocusDefault(1);
    if (!fChoose(list, MyDBGrid_Exportation)) return;
    pSetValue(QStringLiteral("Des"), fChosen(list, QStringLiteral("Description")));
}
