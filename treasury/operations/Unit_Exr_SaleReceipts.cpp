#include "operations/Unit_Exr_SaleReceipts.h"
#include "operations/Unit_Exr_SaleReceiptsData.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

namespace {
// The customer's receipt rows of the document's kind with what is left of them, of the rows the user may see.
class TExrSaleCustomerReceipts : public ISaleCustomerReceipts
{
public:
    QList<SaleCustomerReceipt> fCustomerReceipts(int IndexDocument, const QString &codeFormal,
                                                 const QString &date, const QList<int> &taken) override
    {
        return fExrCustomerReceipts(IndexDocument, codeFormal, date, taken);
    }
};

void pAddColumn(TForm_MultiList &list, const char *field, const QString &caption, const char *width,
                bool amount = false)
{
    list.ColumnAdd(QLatin1String(field), caption, QLatin1String(width),
                   amount ? QStringLiteral("Real") : QStringLiteral("Char"), QStringLiteral("edNone"),
                   QStringLiteral("100"), {}, amount);
}

// The picker's columns and width by the document's kind.
void pLayOut(TForm_MultiList &list, int IndexDocument)
{
    list.ColumnClear();
    const bool cheque = IndexDocument == 207;
    // A note's receipt is told by its number, currency and amount.
    if (IndexDocument == 237) {
        pAddColumn(list, "FinalNo", QStringLiteral("شماره وصولی"), "90");
        pAddColumn(list, "CodeValuta", QStringLiteral("کد ارز"), "60");
        pAddColumn(list, "NameValuta", QStringLiteral("عنوان ارز"), "90");
        pAddColumn(list, "ViewNum", QStringLiteral("مبلغ/تعداد ارز"), "110", true);
        list.ConfigForm(496);
        return;
    }
    pAddColumn(list, "FinalNo", cheque ? QStringLiteral("شماره وصول") : QStringLiteral("شماره پرداخت"), "90");
    if (IndexDocument == 200) pAddColumn(list, "Serial", QStringLiteral("شماره بانکی"), "100");
    pAddColumn(list, "CodeValuta", QStringLiteral("کد ارز"), "60");
    pAddColumn(list, "NameValuta", QStringLiteral("عنوان ارز"), "90");
    pAddColumn(list, "ViewNum", QStringLiteral("مبلغ/تعداد ارز"), "110", true);
    if (cheque) {
        pAddColumn(list, "Serial", QStringLiteral("سریال چک"), "100");
        pAddColumn(list, "ArmName", QStringLiteral("نام شعبه/حساب بانکی"), "150");
    }
    const bool cash = IndexDocument == 201 || IndexDocument == 216;
    pAddColumn(list, "Des", cash ? QStringLiteral("شرح") : QStringLiteral("توضیحات"), cash ? "130" : "180");
    list.ConfigForm(cheque ? 750 : cash ? 496 : 680);
}

// A deposit's row takes the receipt's customer and account; the other kinds' rows the receipt's currency
// and, for a cheque, its bank, branch, numbers and due date.
void pFillRow(TForm_Exr_Instrument &form, DataSet &chosen)
{
    DataSet &lines = form.ADO_Exportation;
    const int IndexDocument = form.vKind.IndexDocument;
    if (IndexDocument == 200) {
        // A row with a receipt already takes the next one on a new row of the same customer.
        if (lines.value(QStringLiteral("AdvertIndex")).toInt() == 3999) {
            const int persona = lines.value(QStringLiteral("DRNPersona")).toInt();
            const int company = lines.value(QStringLiteral("DRNCompany")).toInt();
            form.AclInsert->trigger();
            form.pSetRowFormal(persona != 0 ? 2 : 3, persona != 0 ? persona : company);
        }
        form.pSetRowAccount(chosen.value(QStringLiteral("rnaccountbank")).toInt());
        lines.edit();
        lines.setValue(QStringLiteral("NumberAccount"), chosen.value(QStringLiteral("serial")));
    } else {
        if (lines.isEmpty() || lines.value(QStringLiteral("AdvertIndex")).toInt() == 3999)
            form.AclInsert->trigger();
        form.pSetValuta(chosen.value(QStringLiteral("rnvaluta")),
                        chosen.asString(QStringLiteral("NameValuta")),
                        chosen.asString(QStringLiteral("CodeValuta")));
        if (IndexDocument == 207 || IndexDocument == 237) {
            for (const auto &[field, from] :
                 {std::pair{"DRNBank", "refbank"}, std::pair{"NameBank", "namebank"},
                  std::pair{"NameArm", "armname"}, std::pair{"Serial", "serial"}, std::pair{"Date", "date"}})
                lines.setValue(QLatin1String(field), chosen.value(QLatin1String(from)));
        }
    }
    const Money num = fStrToMoney(chosen.asString(QStringLiteral("num")));
    const Money rate = fStrToMoney(chosen.asString(QStringLiteral("rate")));
    lines.setValue(QStringLiteral("AdvertRecNo"), chosen.value(QStringLiteral("recno")));
    lines.setValue(QStringLiteral("AdvertIndex"), 3999);
    lines.setValue(QStringLiteral("AdvertNo"), chosen.value(QStringLiteral("finalno")));
    lines.setValue(QStringLiteral("Series"), chosen.value(QStringLiteral("series")));
    lines.setValue(QStringLiteral("Num"), num.toString());
    lines.setValue(QStringLiteral("RateValuta"), rate.toString());
    lines.setValue(QStringLiteral("Rial"), (Exact(num) * Exact(rate)).convert(0).toString());
    lines.setValue(QStringLiteral("Des"), chosen.value(QStringLiteral("des")));
    lines.post();
}

void pCustomerReceipts(TForm_Exr_Instrument &form)
{
    ISaleCustomerReceipts *sales = fExrSaleCustomerReceipts();
    DataSet &lines = form.ADO_Exportation;
    const int IndexDocument = form.vKind.IndexDocument;
    const bool deposit = IndexDocument == 200;
    if (!sales || !form.fEditing() || (deposit && lines.isEmpty())) return;
    const QString customer =
        deposit ? lines.asString(QStringLiteral("CodeFormal")) : form.MyEdit_CodeFormal->text().trimmed();
    if (customer.isEmpty())
        return pMsgError(deposit ? QStringLiteral("طرف مقابل مشخص را مشخص کنید.")
                                 : QStringLiteral("پرداخت کننده را مشخص کنید."));
    QList<int> taken;
    for (int row = 0; row < lines.recordCount(); ++row)
        if (lines.valueAt(row, QStringLiteral("AdvertIndex")).toInt() == 3999)
            taken << lines.valueAt(row, QStringLiteral("AdvertRecNo")).toInt();
    try {
        const QList<SaleCustomerReceipt> receipts =
            sales->fCustomerReceipts(IndexDocument, customer, form.MyEdit_DocumentDate->text(), taken);
        TForm_MultiList list(&form);
        pLayOut(list, IndexDocument);
        const SqlStatement source = fExrCustomerReceiptsSource(receipts);
        list.FormInit(source.sql, QStringLiteral("لیست وصولی های مشتری"), fExrCustomerReceiptsOrder(),
                      source.values, true, 0, 0, false);
        fShowFormModal(list);
        DataSet &chosen = *list.ADO_MultiList;
        for (int recNo : list.fChosenRecNos()) {
            chosen.setRecNo(recNo);
            pFillRow(form, chosen);
        }
        form.pSumRial();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
} // namespace

ISaleCustomerReceipts *fExrSaleCustomerReceipts()
{
    if (ISaleCustomerReceipts *registered = Registry::fService<ISaleCustomerReceipts>()) return registered;
    static TExrSaleCustomerReceipts own;
    return Registry::fHasHook(QStringLiteral("Sal.CustomerReceipts")) ? &own : nullptr;
}

void pExrAddSaleReceipts(ExrInstrumentKind &kind)
{
    // A row taken from a receipt keeps what the receipt gives (the save refuses another): a cheque or a note
    // its instrument, only its operation and descriptions open; a cash row its currency.
    const bool cheque = kind.IndexDocument == 207 || kind.IndexDocument == 237;
    const QStringList open{QStringLiteral("NameOperation"), QStringLiteral("Des"), QStringLiteral("FullDes")};
    for (ExrInstrumentColumn &column : kind.columns) {
        const bool kept = cheque ? !open.contains(column.field) : column.field == QLatin1String("NameValuta");
        if (!kept || !column.editable) continue;
        column.editable = [editable = column.editable](const DataSet &row, int document) {
            return row.value(QStringLiteral("AdvertIndex")).toInt() != 3999 && editable(row, document);
        };
    }
    if (Session.ModuleFlags.ShowSale && fExrSaleCustomerReceipts())
        kind.actions << std::pair{QStringLiteral("لیست وصولی های مشتری"), &pCustomerReceipts};
}
