#include "operations/Unit_Exr_CashOperation.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "operations/Unit_Exr_CashRequests.h"
#include "operations/Unit_Exr_ImportDocuments.h"
#include "operations/Unit_Exr_SaleReceipts.h"

namespace {
bool fValutaChosen(const DataSet &row)
{
    return !row.value(QStringLiteral("DRNValuta")).isNull();
}

bool fForeign(const DataSet &row)
{
    return fValutaChosen(row) && row.value(QStringLiteral("IsBaseValuta")).toInt() != 1;
}

bool fRevaluation(const DataSet &row)
{
    return row.value(QStringLiteral("DIndexKind1")).toInt() == 4;
}
} // namespace

const QString ExrHeadPartyJoins =
    QStringLiteral("LEFT JOIN View_Acc_ListFormal LF ON LF.Company = T2.Company"
                   " AND LF.RecNo = coalesce(T2.RNPersona, T2.RNCompany)"
                   " AND LF.StateFormal = CASE WHEN T2.RNPersona IS NOT NULL THEN 2 ELSE 3 END"
                   " LEFT JOIN Tbl_Acc_DefineCash DCH ON DCH.Company = T2.Company AND DCH.RecNo = T2.RNCash");

void pExrFilterHead(TForm_Main_Filter &filter, const QString &partyCaption, const QString &kinds)
{
    filter.pAddItemInt(QStringLiteral("T2.AdvertNo"), QStringLiteral("شماره عطف"));
    filter.pAddItemInt(QStringLiteral("T2.DocumentNo"), QStringLiteral("شماره سند"));
    filter.pAddItemDate(QStringLiteral("T2.DocumentDate"), QStringLiteral("تاریخ سند"));
    filter.pAddItemDBGrid(
        QStringLiteral("LF.CodeFormal"), partyCaption, QStringLiteral("View_Acc_ListFormal"),
        QStringLiteral(" And StateFormal  In (%1)").arg(kinds), QStringLiteral("CodeFormal,NameFormal"),
        QStringLiteral("کد,عنوان"), QStringLiteral("80,200"));
}

void pExrFilterCash(TForm_Main_Filter &filter)
{
    filter.pAddItemDBGrid(QStringLiteral("DCH.CodeCash"), QStringLiteral("عنوان صندوق"),
                          QStringLiteral("Tbl_Acc_DefineCash"), {}, QStringLiteral("CodeCash,NameCash"),
                          QStringLiteral("کد,عنوان"), QStringLiteral("80,200"));
}

ExrInstrumentKind fExrCashKind(int IndexDocument)
{
    using P = ExrInstrumentColumn::Picker;
    const bool receipt = IndexDocument == 201;
    ExrInstrumentKind kind;
    kind.IndexDocument = receipt ? 201 : 202;
    kind.objectName = QStringLiteral("Form_Exr_CashOperation");
    kind.caption = receipt ? QStringLiteral("دریافت وجه نقد") : QStringLiteral("پرداخت وجه نقد");
    kind.rightNew = receipt ? 215 : 220;
    kind.boxKinds = {kind.IndexDocument};
    kind.cashDocument = true;
    kind.payer = true;
    kind.partyCaption =
        receipt ? QStringLiteral("پـرداخـت کــننده :") : QStringLiteral("دريـافــت کــننده :");
    kind.import = [](TForm_Exr_Instrument &form) {
        pExrImportDocuments(form, fExrCashImport(form.vKind.IndexDocument));
    };
    kind.filterJoins = ExrHeadPartyJoins;
    kind.filterItems = [](TForm_Main_Filter &filter) {
        pExrFilterHead(filter, QStringLiteral("واریز / پرداخت کننده"), QStringLiteral("2,3"));
        pExrFilterCash(filter);
        filter.pAddItemReal(QStringLiteral("T3.Num"), QStringLiteral("مبلغ / تعداد ارز"));
        filter.pAddItemStr(QStringLiteral("T3.Des"), QStringLiteral("شرح"));
    };
    kind.exportListTitle = QStringLiteral("لیست واریز برداشت صندوق");
    kind.exportDocumentTitle = QStringLiteral("واریز برداشت صندوق");
    kind.listColumns = {{QStringLiteral("AdvertNo"), QStringLiteral("عطف خزانه")},
                        {QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                        {QStringLiteral("NameFormal"), QStringLiteral("واريز/پرداخت کننده")},
                        {QStringLiteral("SumRial"), QStringLiteral("مبلغ ريالي")},
                        {QStringLiteral("State"), QStringLiteral("وضعيت")},
                        {QStringLiteral("AccAdvertNo"), QStringLiteral("عطف حسابداري")},
                        {QStringLiteral("Issuant"), QStringLiteral("صادرکننده")},
                        {QStringLiteral("Modifier"), QStringLiteral("ویرایش کننده")},
                        {QStringLiteral("ModifyTime"), QStringLiteral("تاریخ ایجاد/ویرایش")}};
    kind.printTemplate = receipt ? QStringLiteral("Rep_Exr_ReceiptCash") : QStringLiteral("Rep_Exr_PaidCash");
    kind.attachments = true;
    kind.attachCaption = QStringLiteral("فایل ضمیمه");
    // A count and a rate are typed for a foreign currency; the base currency's rials are its count.
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, [](const DataSet &, int) { return false; }},
        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز"), P::Valuta,
         [](const DataSet &, int) { return true; }, true},
        {QStringLiteral("Num"), QStringLiteral("تعداد ارز"), P::None,
         [](const DataSet &row, int) { return fForeign(row) && !fRevaluation(row); }},
        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None,
         [](const DataSet &row, int) { return fForeign(row); }},
        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None,
         [](const DataSet &row, int) { return fValutaChosen(row) && (!fRevaluation(row) || fForeign(row)); }},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des,
         [](const DataSet &row, int) { return fValutaChosen(row); }}};
    // A payment's reference column: the request line a row pays, picked on a payment based on requests.
    if (!receipt)
        kind.columns.insert(1, {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف"), P::Request,
                                [](const DataSet &, int) { return false; }});
    pExrAddCashRequests(kind);
    // A receipt (and the imprest receipt made from it) may settle the payer's cash receipts of sales.
    if (receipt) pExrAddSaleReceipts(kind);
    return kind;
}

ExrInstrumentKind fExrImprestKind()
{
    // An imprest holder's receipt: a cash receipt's rows and bases, its own kind and numbers; its rows leave
    // the holder's box (the server keeps the box from going below zero).
    ExrInstrumentKind kind = fExrCashKind(201);
    kind.IndexDocument = 216;
    kind.objectName = QStringLiteral("Form_Exr_SupplierOperation");
    kind.caption = QStringLiteral("دریافتی تنخواه گردان");
    kind.rightNew = 220;
    kind.rightArticles = 218;
    kind.boxKinds = {216};
    kind.partyCaption = QStringLiteral("پـرداخـت کــننده :");
    kind.cashCaption = QStringLiteral("تنخواه دار :");
    kind.printTemplate = QStringLiteral("Rep_Exr_PaidCash");
    kind.import = [](TForm_Exr_Instrument &form) { pExrImportDocuments(form, fExrCashImport(216)); };
    return kind;
}

void pRegisterCashOperation()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_SupplierOperation"), [](QWidget *owner) {
        auto *form = new TForm_Exr_Instrument(owner);
        return RegisteredForm{form, QStringLiteral("عمليات تنخواه دار")};
    });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Exr_SupplierOperation.pManageForm"), [](const QVariantList &a) {
            auto *form =
                a.size() > 1 ? qobject_cast<TForm_Exr_Instrument *>(a.at(0).value<QObject *>()) : nullptr;
            if (form && a.at(1).toString() == QLatin1String("216")) form->pManageForm(fExrImprestKind());
            return QVariant();
        });
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_CashOperation"), [](QWidget *owner) {
        auto *form = new TForm_Exr_Instrument(owner);
        return RegisteredForm{form, QStringLiteral("عمليات صندوق")};
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Exr_CashOperation.pManageForm"), [](const QVariantList &a) {
        auto *form =
            a.size() > 1 ? qobject_cast<TForm_Exr_Instrument *>(a.at(0).value<QObject *>()) : nullptr;
        if (form) form->pManageForm(fExrCashKind(a.at(1).toString() == QLatin1String("201") ? 201 : 202));
        return QVariant();
    });
}
