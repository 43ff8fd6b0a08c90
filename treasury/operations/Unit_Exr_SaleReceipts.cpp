#include "operations/Unit_Exr_SaleReceipts.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The customer's receipt rows of the document's kind with what is left of them, of the rows the user may see.
class TExrSaleCustomerReceipts : public ISaleCustomerReceipts
{
public:
    QList<SaleCustomerReceipt> fCustomerReceipts(int IndexDocument, const QString &codeFormal,
                                                 const QString &date, const QList<int> &taken) override
    {
        QStringList held;
        for (int row : taken)
            held << QString::number(row);
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo, FinalNo, Serial, Series, RNAccountBank, Num::text, Rate::text, Des,"
                           " RNValuta, CodeValuta, NameValuta, Date, RefBank, NameBank, ArmName"
                           " FROM Exr.Fun_SaleReceiptBases(?, ?, ?, ?::integer[])"),
            {IndexDocument, codeFormal, date, QString(u'{' + held.join(u',') + u'}')});
        QList<SaleCustomerReceipt> receipts;
        while (q.next())
            receipts.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toInt(), q.value(5).toString(),
                             q.value(6).toString(), q.value(7).toString(), q.value(8).toInt(),
                             q.value(9).toString(), q.value(10).toString(), q.value(11).toString(),
                             q.value(12).toInt(), q.value(13).toString(), q.value(14).toString()});
        return receipts;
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
        form.pSetValuta(chosen.value(QStringLiteral("rnvaluta")), chosen.asString(QStringLiteral("NameValuta")),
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
    const QString customer = deposit ? lines.asString(QStringLiteral("CodeFormal"))
                                     : form.MyEdit_CodeFormal->text().trimmed();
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
        QJsonArray rows;
        for (const SaleCustomerReceipt &r : receipts)
            rows << QJsonObject{{QStringLiteral("company"), Session.CompanyCode},
                                {QStringLiteral("recno"), r.RecNo},
                                {QStringLiteral("finalno"), r.FinalNo},
                                {QStringLiteral("serial"), r.Serial},
                                {QStringLiteral("series"), r.Series},
                                {QStringLiteral("rnaccountbank"), r.RNAccountBank},
                                {QStringLiteral("num"), r.Num},
                                {QStringLiteral("rate"), r.Rate},
                                {QStringLiteral("des"), r.Des},
                                {QStringLiteral("rnvaluta"), r.RNValuta},
                                {QStringLiteral("codevaluta"), r.CodeValuta},
                                {QStringLiteral("namevaluta"), r.NameValuta},
                                {QStringLiteral("date"), r.Date},
                                {QStringLiteral("refbank"), r.RefBank},
                                {QStringLiteral("namebank"), r.NameBank},
                                {QStringLiteral("armname"), r.ArmName}};
        TForm_MultiList list(&form);
        pLayOut(list, IndexDocument);
        // The receipts as values; a bank row in its account's currency, another in the receipt's.
        list.FormInit(
            QStringLiteral(
                "(SELECT r.company AS Company, r.recno, r.finalno, r.serial, r.series, r.rnaccountbank, r.num,"
                " r.rate, r.des, r.date, nullif(r.refbank, 0) AS refbank, r.namebank, r.armname AS ArmName,"
                " r.num AS ViewNum, coalesce(v.RecNo, nullif(r.rnvaluta, 0)) AS rnvaluta,"
                " coalesce(v.CodeFormal, r.codevaluta) AS CodeValuta,"
                " coalesce(v.NameValuta, r.namevaluta) AS NameValuta FROM jsonb_to_recordset(?::jsonb) AS"
                " r(company integer, recno integer, finalno text, serial text, series text, rnaccountbank"
                " integer, num numeric, rate numeric, des text, rnvaluta integer, codevaluta text, namevaluta"
                " text, date text, refbank integer, namebank text, armname text) LEFT JOIN"
                " Tbl_Acc_DefineAccountBank b ON b.Company = r.company AND b.RecNo = r.rnaccountbank LEFT JOIN"
                " Tbl_Acc_DefineValuta v ON v.Company = r.company AND v.RecNo = b.RNValuta) Tbl_Test"),
            QStringLiteral("لیست وصولی های مشتری"), QStringLiteral(" Order By finalno"),
            {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}, true, 0, 0, false);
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
