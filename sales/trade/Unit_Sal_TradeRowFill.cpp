// The trade rows' completion from what was typed: a row's item, service, warehouse or barcode by its code
// or name under the document's own restriction, the unit's fields, and a scanned barcode into a row.

#include "trade/Unit_Sal_TradeRows.h"

#include "Unit_Clr_Functions.h"
#include "data/Unit_Lookups.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QScopedValueRollback>
#include <QTimer>

QString TSal_TradeRows::fItemTerm(const QString &keyColumn, QVariantList &values) const
{
    if (!vHooks.itemFilter) return {};
    const QString term = vHooks.itemFilter(keyColumn, values);
    return TradeRowsData::fNarrowingTerm(term);
}

QString TSal_TradeRows::fServiceTerm(const QString &keyColumn, QVariantList &values) const
{
    if (!vHooks.serviceFilter) return {};
    const QString term = vHooks.serviceFilter(keyColumn, values);
    return TradeRowsData::fNarrowingTerm(term);
}

QString TSal_TradeRows::fCellarTerm(const QString &keyColumn, QVariantList &values) const
{
    if (!vHooks.cellarFilter) return {};
    const QString term = vHooks.cellarFilter(keyColumn, values);
    return TradeRowsData::fNarrowingTerm(term);
}

bool TSal_TradeRows::fFillRow(const QString &word)
{
    if (!ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return false;
    ADO_Exportation.checkBrowseMode();
    try {
        if (word == QLatin1String("BarCode")) return fFillBarcode();
        if (word == QLatin1String("Cellar") || word == QLatin1String("NameCellar"))
            return fFillCellar(word == QLatin1String("NameCellar"));
        if (word == QLatin1String("Object") || word == QLatin1String("NameObject"))
            return fFillObject(word == QLatin1String("NameObject"));
        if (word == QLatin1String("Scruple")) {
            // The unit among the item's own units whose name was typed.
            const QVariant unit = TradeRowsData::fItemUnitOfName(
                ADO_Exportation.asString(QStringLiteral("NameScruple")),
                ADO_Exportation.value(QStringLiteral("PriScruple")).toInt(),
                ADO_Exportation.value(QStringLiteral("ForScruple")).toInt());
            const bool found = !unit.isNull();
            pSetValue(QStringLiteral("RNScruple"), unit);
            if (found) pRowBarcode();
            return found;
        }
        if (word == QLatin1String("Project")) {
            const std::optional<QSqlRecord> q =
                TradeRowsData::fProjectOfCode(ADO_Exportation.asString(QStringLiteral("DCodeProject")).trimmed());
            const bool found = q.has_value();
            pSetValues({{QStringLiteral("DRefProject"), found ? q->value(0) : QVariant()},
                        {QStringLiteral("DCodeProject"), found ? q->value(1) : QVariant()}});
            return found;
        }
        if (word == QLatin1String("Formal") || word == QLatin1String("CostCenter")) {
            // An active detail account of the company of the column's kinds, read as the user: what the
            // document's save takes.
            const bool formal = word == QLatin1String("Formal");
            const std::optional<QSqlRecord> q = TradeRowsData::fFormalOfCode(
                formal ? vSettings.formalKinds : QList<int>{4},
                ADO_Exportation.asString(formal ? QStringLiteral("CodeFormal") : QStringLiteral("CodeCostCenter"))
                    .trimmed());
            const bool found = q.has_value();
            const auto value = [&](int i) { return found ? q->value(i) : QVariant(); };
            if (formal)
                pSetValues({{QStringLiteral("RNFormal"), value(0)},
                            {QStringLiteral("CodeFormal"), value(1)},
                            {QStringLiteral("NameFormal"), value(2)},
                            {QStringLiteral("DRNGroupFormal"), value(3)}});
            else
                pSetValues({{QStringLiteral("RNCostCenter"), value(0)},
                            {QStringLiteral("CodeCostCenter"), value(1)},
                            {QStringLiteral("NameCostCenter"), value(2)},
                            {QStringLiteral("DRNGroupCostFormal"), value(3)}});
            return found;
        }
        if (word == QLatin1String("SaleCenter")) {
            const std::optional<QSqlRecord> q = TradeRowsData::fSaleCenterOfCode(
                ADO_Exportation.asString(QStringLiteral("DCodeSaleCenter")).trimmed());
            const bool found = q.has_value();
            pSetValues({{QStringLiteral("DRefSaleCenter"), found ? q->value(0) : QVariant()},
                        {QStringLiteral("DCodeSaleCenter"), found ? q->value(1) : QVariant()}});
            return found;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pAmounts(word);
    return true;
}

void TSal_TradeRows::pUnitFields(int unit, const QString &unitName, int mainUnit, int secondUnit,
                                 const QVariant &each, const QVariant &equal)
{
    pSetValues({{QStringLiteral("RNScruple"), unit == 0 ? QVariant() : QVariant(unit)},
                {QStringLiteral("NameScruple"), unitName},
                {QStringLiteral("PriScruple"), mainUnit == 0 ? QVariant() : QVariant(mainUnit)},
                {QStringLiteral("ForScruple"), secondUnit},
                {QStringLiteral("Each"), each},
                {QStringLiteral("Equal"), equal}});
}

bool TSal_TradeRows::fFillBarcode()
{
    const int kind = ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt();
    if (kind != 0 && kind != tkGoods) return false;
    const QString code = ADO_Exportation.asString(QStringLiteral("BarCode")).trimmed();
    if (code.isEmpty()) return false;
    const std::optional<QSqlRecord> q = TradeRowsData::fBarcodeItem(
        code, [this](QVariantList &values) { return fItemTerm(QStringLiteral("o.RecNo"), values); });
    if (!q) {
        // The barcode stays as typed, with no item, so the row cannot pass as the item it named before.
        pSetValues({{QStringLiteral("RNBarCode"), QVariant()},
                    {QStringLiteral("RNObject"), QVariant()},
                    {QStringLiteral("NameObject"), QVariant()}});
        pMsgNotExist(QStringLiteral("بارکد"));
        return false;
    }
    QList<std::pair<QString, QVariant>> row{{QStringLiteral("DRefServiceName"), int(tkGoods)},
                                            {QStringLiteral("ServiceName"), fTradeKindName(tkGoods)},
                                            {QStringLiteral("RNBarCode"), q->value(0)},
                                            {QStringLiteral("RNObject"), q->value(1)},
                                            {QStringLiteral("CodeObject"), q->value(2)},
                                            {QStringLiteral("NameObject"), q->value(3)},
                                            {QStringLiteral("CodeSpecial"), q->value(12)}};
    if (fDecimal(QStringLiteral("Qty")).isZero()) {
        const Decimal quantity = fQuantityFromText(q->value(4).toString());
        row.append(
            {QStringLiteral("Qty"), (quantity.isZero() ? *Decimal::fromText(u"1") : quantity).toString()});
    }
    pSetValues(row);
    const bool mainUnit = vSettings.barcodeInMainUnit || q->value(5).isNull();
    pUnitFields(mainUnit ? q->value(7).toInt() : q->value(5).toInt(),
                mainUnit ? q->value(8).toString() : q->value(6).toString(), q->value(7).toInt(),
                q->value(9).toInt(), q->value(10), q->value(11));
    return true;
}

bool TSal_TradeRows::fFillObject(bool byName)
{
    int kind = ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt();
    if (kind == 0) kind = tkGoods;
    const QString code = ADO_Exportation.asString(QStringLiteral("CodeObject")).trimmed();
    const QString name = ADO_Exportation.asString(QStringLiteral("NameObject")).trimmed();
    if ((byName ? name : code).isEmpty()) return false;
    const QVariant none;
    QList<std::pair<QString, QVariant>> row;
    if (kind == tkGoods) {
        const std::optional<QSqlRecord> q =
            TradeRowsData::fGoodsItem(byName, code, name, [this](QVariantList &values) {
                return fItemTerm(QStringLiteral("o.RecNo"), values);
            });
        if (!q) {
            pSetValues({{QStringLiteral("RNObject"), none}, {QStringLiteral("NameObject"), none}});
            pMsgNotExist(QStringLiteral("کالا"));
            return false;
        }
        row = {{QStringLiteral("RNObject"), q->value(0)},
               {QStringLiteral("CodeObject"), q->value(1)},
               {QStringLiteral("NameObject"), q->value(2)},
               {QStringLiteral("CodeSpecial"), q->value(9)},
               {QStringLiteral("DRefServiceName"), int(tkGoods)},
               {QStringLiteral("ServiceName"), fTradeKindName(tkGoods)}};
        pSetValues(row);
        // The second unit (or the main one where there is none) on forms that sell in it.
        const bool second = vSettings.unitChoice == 2 && q->value(5).toInt() != 0;
        pUnitFields(second ? q->value(5).toInt() : q->value(3).toInt(),
                    second ? q->value(6).toString() : q->value(4).toString(), q->value(3).toInt(),
                    q->value(5).toInt(), q->value(7), q->value(8));
        // A barcode of another item goes; the item's barcode in the row's unit comes.
        pSetValues({{QStringLiteral("RNBarCode"), none}, {QStringLiteral("BarCode"), none}});
        pRowBarcode();
        return true;
    }
    if (kind == tkService) {
        const std::optional<QSqlRecord> q =
            TradeRowsData::fServiceItem(byName, code, name, [this](QVariantList &values) {
                return fServiceTerm(QStringLiteral("v.RecNo"), values);
            });
        if (!q) {
            pSetValues({{QStringLiteral("RNObject"), none}, {QStringLiteral("NameObject"), none}});
            pMsgNotExist(QStringLiteral("خدمات"));
            return false;
        }
        row = {{QStringLiteral("RNObject"), q->value(0)},
               {QStringLiteral("CodeObject"), q->value(1)},
               {QStringLiteral("NameObject"), q->value(2)}};
        pSetValues(row);
        pUnitFields(q->value(3).toInt(), q->value(4).toString(), q->value(3).toInt(), 0, none, none);
    } else {
        const std::optional<TradeAsset> asset =
            vHooks.findAsset ? vHooks.findAsset(code, byName ? name : QString()) : std::nullopt;
        if (!asset) {
            pSetValues({{QStringLiteral("RNObject"), none}, {QStringLiteral("NameObject"), none}});
            pMsgNotExist(QStringLiteral("دارایی ثابت"));
            return false;
        }
        pSetValues({{QStringLiteral("RNObject"), asset->key},
                    {QStringLiteral("CodeObject"), asset->plaque},
                    {QStringLiteral("NameObject"), asset->name}});
        // Assets are sold by the piece.
        pUnitFields(101, QStringLiteral("عدد"), 101, 0, none, none);
    }
    // Services and assets come from no warehouse and carry no barcode.
    pSetValues({{QStringLiteral("RNCellar"), none},
                {QStringLiteral("CodeCellar"), none},
                {QStringLiteral("NameCellar"), none},
                {QStringLiteral("RNBarCode"), none},
                {QStringLiteral("BarCode"), none}});
    return true;
}

bool TSal_TradeRows::fFillCellar(bool byName)
{
    if (ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt() > tkGoods) return false;
    const QString typed =
        ADO_Exportation.asString(byName ? QStringLiteral("NameCellar") : QStringLiteral("CodeCellar"))
            .trimmed();
    const std::optional<QSqlRecord> q = TradeRowsData::fCellar(byName, typed, [this](QVariantList &values) {
        QString term = fUserCellarsCondition(QStringLiteral("InsertDocument"), values);
        term += fCellarTerm(QStringLiteral("RecNo"), values);
        return term;
    });
    if (!q) {
        pSetValues({{QStringLiteral("RNCellar"), QVariant()},
                    {byName ? QStringLiteral("CodeCellar") : QStringLiteral("NameCellar"), QVariant()}});
        return false;
    }
    pSetValues({{QStringLiteral("RNCellar"), q->value(0)},
                {QStringLiteral("CodeCellar"), q->value(1)},
                {QStringLiteral("NameCellar"), q->value(2)}});
    return true;
}

void TSal_TradeRows::pRowBarcode()
{
    if (ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt() != tkGoods) return;
    const std::optional<QSqlRecord> q =
        TradeRowsData::fUnitBarcode(ADO_Exportation.value(QStringLiteral("RNObject")).toInt(),
                                    ADO_Exportation.value(QStringLiteral("RNScruple")).toInt());
    if (q) pSetValues({{QStringLiteral("RNBarCode"), q->value(0)}, {QStringLiteral("BarCode"), q->value(1)}});
}

void TSal_TradeRows::pAfterItem()
{
    // The project related to the product, unless the header's contract names the project.
    if (!vSettings.headerContract) {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        // Purchase rows (the warehouse side) follow the warehouse's setting, sale rows the sales one.
        pRelatedProject(ADO_Exportation, vSettings.tagSystem == 1 ? 3 : 2);
        if (ADO_Exportation.state() != DataSet::State::Browse) ADO_Exportation.post();
    }
    Q_EMIT itemEntered();
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0 || ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt() != tkGoods) return;
    const bool specials = vSettings.codeSpecial && fObjectSpecType2(QString::number(item));
    const bool serials = fObjectSerialBarcode(QString::number(item));
    if (!specials && !serials) return;
    // After the cell's editor has closed.
    QTimer::singleShot(0, this, [this, specials, serials] {
        if (specials) pRunPicker([this] { pGetSpecialObject(); });
        if (serials) pRunPicker([this] { pGetSerialObject(); });
    });
}

bool TSal_TradeRows::pBarcodeManage(const QString &code, const std::optional<Decimal> &quantity)
{
    if (!fEditing() || code.trimmed().isEmpty() || (vSettings.firstForm == 2 && vSettings.giftBasis))
        return false;
    ADO_Exportation.checkBrowseMode();
    if (ADO_Exportation.isEmpty()) pAppendRow();
    // A second scan of a barcode adds one more of it to its row.
    const QString barcode = code.trimmed();
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r) {
        if (ADO_Exportation.valueAt(r, QStringLiteral("BarCode")).toString().trimmed() != barcode ||
            ADO_Exportation.valueAt(r, QStringLiteral("RNObject")).toInt() == 0 ||
            ADO_Exportation.valueAt(r, QStringLiteral("DIndexStatus")).toInt() > 1 ||
            ADO_Exportation.valueAt(r, QStringLiteral("UseRecNo")).toInt() != 0 ||
            ADO_Exportation.valueAt(r, QStringLiteral("IsGift")).toInt() != 0)
            continue;
        {
            const QScopedValueRollback<bool> completing(vCompleting, true);
            ADO_Exportation.setRecNo(r + 1);
            pMovedTo();
        }
        const Decimal step = fQuantityFromText(TradeRowsData::fBarcodeStep(barcode));
        const Decimal more = quantity ? *quantity : step.isZero() ? *Decimal::fromText(u"1") : step;
        pSetValue(QStringLiteral("Qty"), (fDecimal(QStringLiteral("Qty")) + more).toString());
        pManageData(tcQty);
        return true;
    }
    // The current row when it holds nothing yet, else a new one.
    bool appended = false;
    if (!fBlankRow()) {
        pAppendRow();
        appended = true;
    }
    pSetValues({{QStringLiteral("DRefServiceName"), int(tkGoods)},
                {QStringLiteral("ServiceName"), fTradeKindName(tkGoods)},
                {QStringLiteral("BarCode"), barcode}});
    if (vDefaults.rnCellar != 0 && ADO_Exportation.value(QStringLiteral("RNCellar")).toInt() == 0)
        pSetValues({{QStringLiteral("RNCellar"), vDefaults.rnCellar},
                    {QStringLiteral("CodeCellar"), vDefaults.codeCellar},
                    {QStringLiteral("NameCellar"), vDefaults.nameCellar}});
    pManageData(tcBarCode);
    if (ADO_Exportation.value(QStringLiteral("RNObject")).toInt() == 0) {
        // A code that names nothing leaves no row behind: the scanner box keeps it.
        if (appended) {
            const QScopedValueRollback<bool> completing(vCompleting, true);
            ADO_Exportation.deleteRecord();
            pMovedTo();
        } else {
            pSetValues({{QStringLiteral("BarCode"), QVariant()}, {QStringLiteral("RNBarCode"), QVariant()}});
        }
        pManageGrid();
        return false;
    }
    if (quantity) {
        pSetValue(QStringLiteral("Qty"), quantity->toString());
        pManageData(tcQty);
    }
    Edit_Barcode->setFocus();
    return true;
}
