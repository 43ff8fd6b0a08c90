#include "documents/Unit_Sal_SaleDocumentPrices.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Sal_DetailBelong.h"
#include "pricing/Unit_Sal_DetailQtyBelong.h"
#include "text/Money.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

std::optional<TradePrice> fSaleRowPrice(const std::function<SalePrice()> &lookup,
                                        const TradePriceRequest &row, const SaleRowPriceContext &context)
{
    if (context.contract || row.item == 0 || row.unit == 0) return std::nullopt;
    const SalePrice found = lookup();
    const Money target = context.currencyColumn ? row.curRate : row.rate;
    TradePrice kept;
    kept.rate = row.rate;
    kept.curRate = row.curRate;
    kept.refSalePrice = row.refSalePrice;
    if (!found.fFound()) {
        // No declaration: the price is the user's; an empty one names no declaration row.
        if (target.isZero()) kept.refSalePrice = 0;
        return kept;
    }
    // A price typed over the same open declaration row stays.
    if (!target.isZero() && target > Money() && !found.fFinal() && row.refSalePrice == found.DRecNo)
        return kept;
    TradePrice price;
    price.rate = found.Rate;
    price.curRate = found.Rate;
    price.refSalePrice = found.DRecNo;
    // A final price is kept unless the user may change prices.
    price.editRate = price.editCurRate = !found.fFinal() || context.accessChangePrice;
    return price;
}

std::optional<TradePrice> TSal_SaleDocumentPrices::fRowPrice(TForm_Sal_SaleDocuments *w,
                                                             const TradePriceRequest &request)
{
    SaleRowPriceContext context;
    context.contract = w->vRNTreaty != 0;
    context.currencyColumn = w->Rows->fSettings().shown[tcCurRate];
    context.accessChangePrice = w->vAccessChangePrice;
    return fSaleRowPrice(
        [&] {
            SalePriceRow row;
            row.KindOfService = request.kind;
            row.RNObject = request.item;
            row.RNScruple = request.unit;
            row.Qty = request.qty;
            row.DocumentDate = w->MyEdit_DocumentDate->text();
            row.RefCustomer = w->vCostCenter ? 0 : w->vRNCustomer;
            row.GroupCustomer = w->DBLookupComboBox_GroupCustomer->currentData().toInt();
            row.RefSaleCenter =
                request.saleCenter ? request.saleCenter : w->DBLookupCombo_SaleCenter->currentData().toInt();
            row.RefSaleMethod =
                request.saleMethod ? request.saleMethod : w->DBLookupCombo_SaleMethod->currentData().toInt();
            row.RefProcess = w->vRefProcess;
            row.RNValuta = request.valuta;
            return fSalePrice(row);
        },
        request, context);
}

QString TSal_SaleDocumentPrices::fPricedKey(const TForm_Sal_SaleDocuments *w)
{
    return QStringLiteral("%1|%2|%3")
        .arg(w->MyEdit_DocumentDate->text().trimmed())
        .arg(w->vCostCenter ? 0 : w->vRNCustomer)
        .arg(w->DBLookupComboBox_GroupCustomer->currentData().toInt());
}

void TSal_SaleDocumentPrices::pRefreshPrice(TForm_Sal_SaleDocuments *w)
{
    const QString key = fPricedKey(w);
    if (!w->fEditing() || key == w->vBeforeDate) {
        w->vBeforeDate = key;
        return;
    }
    w->vBeforeDate = key;
    if (!w->Rows->fSettings().shown[tcRate] && !w->Rows->fSettings().shown[tcCurRate]) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w->Rows->pRefreshPrices();
    QApplication::restoreOverrideCursor();
}

QAction *TSal_SaleDocumentPrices::fAddFactorAction(TForm_Sal_SaleDocuments *w)
{
    return w->fAddAction("AclAutoBelong", QStringLiteral("محاسبه عوامل"), [w] {
        if (w->fEditing() || w->vTag != 1 || w->vRecNo == 0 || w->ADO_HeadDocument.isEmpty() ||
            w->ADO_HeadDocument.value(QStringLiteral("IndexBelong")).toInt() == 3)
            return;
        try {
            SaleDocumentsData::pEvaluateFactors(w->vRecNo);
        } catch (const SaleDocumentRefused &refused) {
            pMsgError(refused.text);
            return;
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return;
        }
        pReOpenDataSet(w->ADO_HeadDocument, QStringLiteral("RecNo"));
        w->AclFetchExecute();
        pMsgInfo(QStringLiteral("عوامل محاسبه شد."));
    });
}

namespace {
Money fMoneyAt(const DataSet &rows, int row, const QString &field)
{
    QString text = rows.valueAt(row, field).toString();
    text.remove(u',');
    return Money::fromText(text.trimmed()).value_or(Money());
}

} // namespace

// The stored document shown, as the factor windows value it: its header and its sold rows by DRecNo.
SaleFactorDocument TSal_SaleDocumentPrices::fFactorDocument(const TForm_Sal_SaleDocuments *w)
{
    SaleFactorDocument document;
    document.Date = w->MyEdit_DocumentDate->text().trimmed();
    document.Customer = w->vCostCenter ? 0 : w->vRNCustomer;
    document.SaleCenter = w->DBLookupCombo_SaleCenter->currentData().toInt();
    document.SaleMethod = w->DBLookupCombo_SaleMethod->currentData().toInt();
    document.DeliverySite = w->DBLookupCombo_DeliverySite->currentData().toInt();
    document.Process = w->vRefProcess;
    document.Form = w->vRefForm;
    document.CustomerGroup = w->DBLookupComboBox_GroupCustomer->currentData().toInt();
    return document;
}

QList<SaleFactorRow> TSal_SaleDocumentPrices::fFactorRows(const TForm_Sal_SaleDocuments *w)
{
    const DataSet &buffer = w->Rows->ADO_Exportation;
    QList<SaleFactorRow> rows;
    for (int r = 0; r < buffer.recordCount(); ++r) {
        const int key = buffer.valueAt(r, QStringLiteral("DRecNo")).toInt();
        if (key == 0 || buffer.valueAt(r, QStringLiteral("IsGift")).toInt() != 0) continue;
        SaleFactorRow row;
        row.Key = row.DRecNo = key;
        row.Row = buffer.valueAt(r, QStringLiteral("Row")).toInt();
        row.Kind = std::max(buffer.valueAt(r, QStringLiteral("DRefServiceName")).toInt(), 1);
        row.Object = buffer.valueAt(r, QStringLiteral("RNObject")).toInt();
        row.Scruple = buffer.valueAt(r, QStringLiteral("RNScruple")).toInt();
        row.PriScruple = buffer.valueAt(r, QStringLiteral("PriScruple")).toInt();
        row.ForScruple = buffer.valueAt(r, QStringLiteral("ForScruple")).toInt();
        row.Qty = fMoneyAt(buffer, r, QStringLiteral("Qty"));
        row.PriQty = fMoneyAt(buffer, r, QStringLiteral("PriQty"));
        row.ForQty = fMoneyAt(buffer, r, QStringLiteral("ForQty"));
        row.Rate = fMoneyAt(buffer, r, QStringLiteral("Rate"));
        row.CurEqualRate =
            Decimal::fromText(buffer.valueAt(r, QStringLiteral("CurEqualRate")).toString().trimmed())
                .value_or(Decimal());
        row.SaleCenter = buffer.valueAt(r, QStringLiteral("DRefSaleCenter")).toInt();
        row.SaleMethod = buffer.valueAt(r, QStringLiteral("DRefSaleMethod")).toInt();
        row.DeliverySite = buffer.valueAt(r, QStringLiteral("DRefDeliverySite")).toInt();
        row.Code = buffer.valueAt(r, QStringLiteral("CodeObject")).toString();
        row.Name = buffer.valueAt(r, QStringLiteral("NameObject")).toString();
        row.ScrupleName = buffer.valueAt(r, QStringLiteral("NameScruple")).toString();
        rows << row;
    }
    return rows;
}

void TSal_SaleDocumentPrices::pShowFactors(TForm_Sal_SaleDocuments *w, TForm_Sal_DocumentFactors &form)
{
    const int recNo = w->vRecNo;
    if (w->fFactorsRefused(false)) return;
    form.vAddRefused = [w] { return w->fFactorsRefused(true); };
    try {
        form.pManagerForm(fFactorDocument(w), fFactorRows(w), SaleDocumentsData::fFactorChoices(recNo),
                          w->ADO_HeadDocument.value(QStringLiteral("IndexStatus")).toInt() == 1);
        fShowFormModal(form);
        if (!form.vChangeBelong) return;
        SaleDocumentsData::fSaveFactors(recNo, form.fChoices());
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
        return;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReOpenDataSet(w->ADO_HeadDocument, QStringLiteral("RecNo"));
    w->AclFetchExecute();
}

QList<QAction *> TSal_SaleDocumentPrices::fFactorDetailActions(TForm_Sal_SaleDocuments *w)
{
    // A stored document shown, not one being entered: the windows value its stored rows.
    const auto shown = [w] {
        return !w->fEditing() && w->vTag == 1 && w->vRecNo != 0 && !w->ADO_HeadDocument.isEmpty();
    };
    QAction *quantities = w->fAddAction("ItemMenu_Qty", QStringLiteral("مقداري"), [w, shown] {
        if (!shown()) return;
        TForm_Sal_DetailQtyBelong form(w);
        pShowFactors(w, form);
    });
    QAction *amounts = w->fAddAction("ItemMenu_Amount", QStringLiteral("ريالي"), [w, shown] {
        if (!shown()) return;
        TForm_Sal_DetailBelong form(w);
        pShowFactors(w, form);
    });
    return {quantities, amounts};
}
