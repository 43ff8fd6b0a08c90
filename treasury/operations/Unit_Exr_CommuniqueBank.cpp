#include "operations/Unit_Exr_CommuniqueBank.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "operations/Unit_Exr_BaseInfoQuitsBank.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "operations/Unit_Exr_CashRequests.h"
#include "operations/Unit_Exr_ImportDocuments.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Stored rows are only deleted; new ones are typed.
bool fAdviceNewRow(const DataSet &row)
{
    return row.value(QStringLiteral("DRecNo")).toInt() <= 0;
}

bool fAdviceHasAccount(const DataSet &row)
{
    return !row.value(QStringLiteral("DRNAccountBank")).isNull();
}

bool fAdviceBaseValuta(const DataSet &row)
{
    return row.value(QStringLiteral("IsBaseValuta")).toInt() == 1;
}

bool fAdviceRevaluation(const DataSet &row)
{
    return row.value(QStringLiteral("DIndexKind1")).toInt() == 4;
}

using Rule = std::function<bool(const DataSet &)>;

std::function<bool(const DataSet &, int)> fAdviceWhen(Rule rule)
{
    return [rule](const DataSet &row, int) { return fAdviceNewRow(row) && rule(row); };
}
} // namespace

namespace {
// The bank receipts of the customer with what is left of them, of the rows the user may see.
class TExrSaleCustomerReceipts : public ISaleCustomerReceipts
{
public:
    QList<SaleCustomerReceipt> fCustomerReceipts(const QString &codeFormal, const QString &date,
                                                 const QList<int> &taken) override
    {
        QStringList held;
        for (int row : taken)
            held << QString::number(row);
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo, FinalNo, Serial, Series, RNAccountBank, Num::text, Rate::text, Des"
                           " FROM Exr.Fun_SaleReceiptBases(200, ?, ?, ?::integer[])"),
            {codeFormal, date, QString(u'{' + held.join(u',') + u'}')});
        QList<SaleCustomerReceipt> receipts;
        while (q.next())
            receipts.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toInt(), q.value(5).toString(),
                             q.value(6).toString(), q.value(7).toString()});
        return receipts;
    }
};
} // namespace

ISaleCustomerReceipts *fExrSaleCustomerReceipts()
{
    if (ISaleCustomerReceipts *registered = Registry::fService<ISaleCustomerReceipts>()) return registered;
    static TExrSaleCustomerReceipts own;
    return Registry::fHasHook(QStringLiteral("Sal.CustomerReceipts")) ? &own : nullptr;
}

namespace {
// A deposit's customer receipts from the sales module (AdvertIndex 3999): those of the current row's
// customer, each chosen one a row of its own, with its account, amount and bank number.
void pCustomerReceipts(TForm_Exr_Instrument &form)
{
    ISaleCustomerReceipts *sales = fExrSaleCustomerReceipts();
    DataSet &lines = form.ADO_Exportation;
    if (!sales || !form.fEditing() || lines.isEmpty()) return;
    const QString customer = lines.asString(QStringLiteral("CodeFormal"));
    if (customer.isEmpty()) return pMsgError(QStringLiteral("طرف مقابل مشخص را مشخص کنید."));
    QList<int> taken;
    for (int row = 0; row < lines.recordCount(); ++row)
        if (lines.valueAt(row, QStringLiteral("AdvertIndex")).toInt() == 3999)
            taken << lines.valueAt(row, QStringLiteral("AdvertRecNo")).toInt();
    try {
        const QList<SaleCustomerReceipt> receipts =
            sales->fCustomerReceipts(customer, form.MyEdit_DocumentDate->text(), taken);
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
                                {QStringLiteral("des"), r.Des}};
        TForm_MultiList list(&form);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("FinalNo"), QStringLiteral("شماره پرداخت"), QStringLiteral("90"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
        list.ColumnAdd(QStringLiteral("Serial"), QStringLiteral("شماره بانکی"), QStringLiteral("100"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("CodeValuta"), QStringLiteral("کد ارز"), QStringLiteral("60"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز"), QStringLiteral("90"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("ViewNum"), QStringLiteral("مبلغ/تعداد ارز"), QStringLiteral("110"),
                       QStringLiteral("Real"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
        list.ColumnAdd(QStringLiteral("Des"), QStringLiteral("توضیحات"), QStringLiteral("180"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
        list.ConfigForm(680);
        // The receipts as values, with their accounts' currencies.
        list.FormInit(
            QStringLiteral("(SELECT r.*, r.num AS ViewNum, v.CodeFormal AS CodeValuta, v.NameValuta FROM"
                           " jsonb_to_recordset(?::jsonb) AS r(company integer, recno integer, finalno text,"
                           " serial text, series text, rnaccountbank integer, num numeric, rate numeric, des"
                           " text) LEFT JOIN Tbl_Acc_DefineAccountBank b ON b.Company = r.company AND b.RecNo"
                           " = r.rnaccountbank LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = r.company AND"
                           " v.RecNo = b.RNValuta) Tbl_Test"),
            QStringLiteral("لیست وصولی های مشتری"), QStringLiteral(" Order By finalno"),
            {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}, true, 0, 0, false);
        fShowFormModal(list);
        DataSet &chosen = *list.ADO_MultiList;
        const int persona = lines.value(QStringLiteral("DRNPersona")).toInt();
        const int company = lines.value(QStringLiteral("DRNCompany")).toInt();
        for (int recNo : list.fChosenRecNos()) {
            chosen.setRecNo(recNo);
            // A row with a receipt already takes the next one on a new row of the same customer.
            if (lines.value(QStringLiteral("AdvertIndex")).toInt() == 3999) {
                form.AclInsert->trigger();
                form.pSetRowFormal(persona != 0 ? 2 : 3, persona != 0 ? persona : company);
            }
            form.pSetRowAccount(chosen.value(QStringLiteral("rnaccountbank")).toInt());
            const Money num = fStrToMoney(chosen.asString(QStringLiteral("num")));
            const Money rate = fStrToMoney(chosen.asString(QStringLiteral("rate")));
            lines.edit();
            lines.setValue(QStringLiteral("AdvertRecNo"), chosen.value(QStringLiteral("recno")));
            lines.setValue(QStringLiteral("AdvertIndex"), 3999);
            lines.setValue(QStringLiteral("AdvertNo"), chosen.value(QStringLiteral("finalno")));
            lines.setValue(QStringLiteral("NumberAccount"), chosen.value(QStringLiteral("serial")));
            lines.setValue(QStringLiteral("Series"), chosen.value(QStringLiteral("series")));
            lines.setValue(QStringLiteral("Num"), num.toString());
            lines.setValue(QStringLiteral("RateValuta"), rate.toString());
            lines.setValue(QStringLiteral("Rial"), (Exact(num) * Exact(rate)).convert(0).toString());
            lines.setValue(QStringLiteral("Des"), chosen.value(QStringLiteral("des")));
            lines.post();
        }
        form.pSumRial();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
} // namespace

ExrInstrumentKind fExrCommuniqueBankKind(int mode)
{
    using P = ExrInstrumentColumn::Picker;
    const bool deposit = mode == 1;
    ExrInstrumentKind kind;
    kind.IndexDocument = 200;
    kind.objectName = QStringLiteral("Form_Exr_CommuniqueBank");
    kind.caption = QStringLiteral("اعلاميه بانکي");
    kind.rightNew = 226;
    kind.bankAdvice = true;
    kind.operation = deposit ? 0 : 1;
    // A deposit comes from a person or company; a withdrawal may also go to another account or a box.
    kind.import = [](TForm_Exr_Instrument &form) { pExrImportDocuments(form, fExrAdviceImport()); };
    // A line's counter party and bank account.
    kind.filterJoins = QStringLiteral(
        "LEFT JOIN View_Acc_ListFormal LF ON LF.Company = T3.Company"
        " AND LF.RecNo = coalesce(T3.DRNPersona, T3.DRNCompany, T3.DRNBankAccount, T3.DRNCash)"
        " AND LF.StateFormal = CASE WHEN T3.DRNPersona IS NOT NULL THEN 2 WHEN T3.DRNCompany IS NOT NULL"
        " THEN 3 WHEN T3.DRNBankAccount IS NOT NULL THEN 7 ELSE 11 END"
        " LEFT JOIN Tbl_Acc_DefineAccountBank DAB ON DAB.Company = T3.Company AND DAB.RecNo = "
        "T3.DRNAccountBank");
    kind.filterItems = [](TForm_Main_Filter &filter) {
        pExrFilterHead(filter, QStringLiteral("واریز / پرداخت کننده"), QStringLiteral("2,3,7,11"));
        filter.pAddItemStr(QStringLiteral("T3.NumberAccount"), QStringLiteral("شماره بانکی"));
        filter.pAddItemDBGrid(QStringLiteral("DAB.CodeAccount"), QStringLiteral("حساب بانکی"),
                              QStringLiteral("Tbl_Acc_DefineAccountBank"), {},
                              QStringLiteral("CodeAccount,NumberAccount"), QStringLiteral("کد,شماره حساب"),
                              QStringLiteral("80,200"));
        filter.pAddItemReal(QStringLiteral("T3.Num"), QStringLiteral("مبلغ / تعداد ارز"));
        filter.pAddItemStr(QStringLiteral("T3.InferiorNo"), QStringLiteral("شماره فرعی"));
        filter.pAddItemStr(QStringLiteral("T3.Des"), QStringLiteral("شرح"));
    };
    kind.baseInfo = pExrAdviceBankDetails;
    pExrAddAdviceRequests(kind);
    // Customer receipts come from the sales module, when the program has it and the company uses it.
    if (deposit && Session.ModuleFlags.ShowSale && fExrSaleCustomerReceipts())
        kind.actions << std::pair{QStringLiteral("لیست وصولی های مشتری"), &pCustomerReceipts};
    kind.rowPartyKinds = deposit ? QList<int>{2, 3} : QList<int>{2, 3, 7, 11};
    kind.outcomesCaption = QStringLiteral("نـــــوع");
    kind.outcomes = {{0, QStringLiteral("طرف مقابل"), {}, {}}, {4, QStringLiteral("تسعيرارز"), {}, {}}};
    kind.exportListTitle = QStringLiteral("لیست اعلامیه بانکی");
    kind.exportDocumentTitle = QStringLiteral("اعلامیه بانکی");
    kind.dateRange = true;
    kind.listColumns = {{QStringLiteral("AdvertNo"), QStringLiteral("عطف خزارنه")},
                        {QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                        {QStringLiteral("State"), QStringLiteral("وضعيت")},
                        {QStringLiteral("AccAdvertNo"), QStringLiteral("عطف حسابداري")},
                        {QStringLiteral("Operation"), QStringLiteral("نوع عمليات")},
                        {QStringLiteral("SumRial"), QStringLiteral("جمع ريال")},
                        {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                        {QStringLiteral("Modifier"), QStringLiteral("ویرایش کننده")},
                        {QStringLiteral("ModifyTime"), QStringLiteral("تاریخ ایجاد/ویرایش")}};
    kind.printTemplate =
        deposit ? QStringLiteral("Rep_Exr_CommuniqueBank") : QStringLiteral("Rep_Exr_CommuniqueBankTake");
    const Rule always = [](const DataSet &) { return true; };
    const Rule noRevaluation = [](const DataSet &row) { return !fAdviceRevaluation(row); };
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, [](const DataSet &, int) { return false; }},
        {QStringLiteral("CodeFormal"),
         deposit ? QStringLiteral("کد واریز کننده") : QStringLiteral("کد دریافت کننده"), P::Formal,
         fAdviceWhen(noRevaluation)},
        {QStringLiteral("NameFormal"),
         deposit ? QStringLiteral("واریز کننده") : QStringLiteral("دریافت کننده"), P::Formal,
         fAdviceWhen(noRevaluation)},
        {QStringLiteral("NumberAccount"), QStringLiteral("شماره بانکي"), P::None, fAdviceWhen(noRevaluation)},
        {QStringLiteral("CodeAccount"), QStringLiteral("تفضيلي بانک"), P::Account, fAdviceWhen(always), true},
        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز"), P::None,
         [](const DataSet &, int) { return false; }},
        {QStringLiteral("Num"), QStringLiteral("تعداد ارز"), P::None, fAdviceWhen([](const DataSet &row) {
             return fAdviceHasAccount(row) && !fAdviceBaseValuta(row) && !fAdviceRevaluation(row);
         })},
        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None,
         fAdviceWhen([](const DataSet &row) {
             return fAdviceHasAccount(row) && !(fAdviceRevaluation(row) && fAdviceBaseValuta(row));
         })},
        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None, fAdviceWhen([](const DataSet &row) {
             return !(fAdviceRevaluation(row) && fAdviceBaseValuta(row));
         })},
        // Interest comes only without a depositor; a withdrawal's fee goes with any row.
        {QStringLiteral("WageNum"), deposit ? QStringLiteral("سود بانکی") : QStringLiteral("مبلغ کارمزد"),
         P::None, fAdviceWhen([deposit](const DataSet &row) {
             return !fAdviceRevaluation(row) &&
                    (!deposit || row.value(QStringLiteral("CodeFormal")).toString().isEmpty());
         })},
        // The window's kinds (a counter party, a revaluation) carry no secondary number.
        {QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعي"), P::None,
         [](const DataSet &, int) { return false; }},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, fAdviceWhen(fAdviceHasAccount)}};
    return kind;
}

void pRegisterCommuniqueBank()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_CommuniqueBank"), [](QWidget *owner) {
        auto *form = new TForm_Exr_Instrument(owner);
        return RegisteredForm{form, QStringLiteral("اعلاميه بانکي")};
    });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Exr_CommuniqueBank.pManageFormType"), [](const QVariantList &a) {
            auto *form =
                a.size() > 1 ? qobject_cast<TForm_Exr_Instrument *>(a.at(0).value<QObject *>()) : nullptr;
            if (form) form->pManageForm(fExrCommuniqueBankKind(a.at(1).toInt()));
            return QVariant();
        });
}
