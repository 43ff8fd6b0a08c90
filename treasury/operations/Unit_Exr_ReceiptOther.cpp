#include "operations/Unit_Exr_ReceiptOther.h"
#include "operations/Unit_Exr_ReportReceiptOther.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "operations/Unit_Exr_ImportDocuments.h"

namespace {
int fOtherOperation(const DataSet &row)
{
    return row.value(QStringLiteral("Id_OperationConsts")).toInt();
}

bool fOtherHasOperation(const DataSet &row)
{
    return fOtherOperation(row) != 0;
}
} // namespace

ExrInstrumentKind fExrReceiptOtherKind()
{
    using P = ExrInstrumentColumn::Picker;
    ExrInstrumentKind kind;
    kind.IndexDocument = 250;
    kind.objectName = QStringLiteral("Form_Exr_ReceiptOther");
    kind.caption = QStringLiteral("سایر دریافتی ها");
    kind.rightNew = 11035;
    kind.rightArticles = 262;
    kind.payer = true;
    kind.commitment = true;
    kind.operations = {1, 6};
    kind.rowPartyKinds = {2, 3};
    kind.exportListTitle = QStringLiteral("لیست چکهای دریافتی");
    kind.exportDocumentTitle = QStringLiteral("چکهای دریافتی");
    kind.listColumns = {{QStringLiteral("AdvertNo"), QStringLiteral("عطف خزانه")},
                        {QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                        {QStringLiteral("NameFormal"), QStringLiteral("پرداخت کننده")},
                        {QStringLiteral("State"), QStringLiteral("وضعيت")},
                        {QStringLiteral("AccAdvertNo"), QStringLiteral("عطف حسابداري")},
                        {QStringLiteral("DebrisGuarantee"), QStringLiteral("مانده تعهد")},
                        {QStringLiteral("Issuant"), QStringLiteral("صادرکننده")},
                        {QStringLiteral("Modifier"), QStringLiteral("ویرایش کننده")},
                        {QStringLiteral("ModifyTime"), QStringLiteral("تاریخ ایجاد/ویرایش")}};
    kind.printTemplate = QStringLiteral("Rep_Exr_ReceiptCheque");
    kind.import = [](TForm_Exr_Instrument &form) { pExrImportDocuments(form, fExrReceiptOtherImport()); };
    kind.attachments = true;
    kind.filterJoins =
        ExrHeadPartyJoins +
        QStringLiteral(
            " LEFT JOIN Tbl_Acc_DefineCashier DC ON DC.Company = T2.Company AND DC.RecNo = T2.RNCashier"
            " LEFT JOIN Tbl_Acc_DefinePersona DP ON DP.Company = DC.Company AND DP.RecNo = DC.RNPersona");
    kind.filterItems = [](TForm_Main_Filter &filter) {
        pExrFilterHead(filter, QStringLiteral("پرداخت کننده"), QStringLiteral("2,3"));
        pExrFilterCash(filter);
        filter.pAddItemDBGrid(
            QStringLiteral("DP.CodePersona"), QStringLiteral("صندوق دار"),
            QStringLiteral("View_Acc_ListFormal"), QStringLiteral(" And StateFormal  In (2)"),
            QStringLiteral("CodeFormal,NameFormal"), QStringLiteral("کد,عنوان"), QStringLiteral("80,200"));
        filter.pAddItemInt(QStringLiteral("T3.Serial"), QStringLiteral("شماره سریال چک"));
        filter.pAddItemStr(QStringLiteral("T3.Series"), QStringLiteral("سری چک"));
        filter.pAddItemDate(QStringLiteral("T3.Date"), QStringLiteral("تاریخ چک"));
        filter.pAddItemReal(QStringLiteral("T3.Num"), QStringLiteral("مبلغ / تعداد ارز"));
        filter.pAddItemStr(QStringLiteral("T3.InferiorNo"), QStringLiteral("شماره فرعی"));
        filter.pAddItemStr(QStringLiteral("T3.Des"), QStringLiteral("شرح"));
    };
    const auto never = [](const DataSet &, int) { return false; };
    const auto operation = [](const DataSet &row, int) { return fOtherHasOperation(row); };
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, never},
        {QStringLiteral("NameOperation"), QStringLiteral("نوع عملیات"), P::Operation,
         [](const DataSet &, int) { return true; }, true},
        {QStringLiteral("NameBank"), QStringLiteral("نام بانک"), P::Bank, operation},
        {QStringLiteral("NameArm"), QStringLiteral("نام شعبه و شماره حساب"), P::None, operation},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), P::None, operation},
        {QStringLiteral("Series"), QStringLiteral("سري"), P::None, operation},
        {QStringLiteral("Date"), QStringLiteral("تاريخ پرداخت"), P::None,
         [](const DataSet &row, int) { return fOtherHasOperation(row) && fOtherOperation(row) != 11; }, false,
         true},
        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز"), P::Valuta, operation, true},
        {QStringLiteral("Num"), QStringLiteral("مبلغ/تعداد ارز"), P::None, operation},
        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None,
         [](const DataSet &row, int) {
             return fOtherHasOperation(row) && row.value(QStringLiteral("IsBaseValuta")).toInt() != 1;
         }},
        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None, never},
        {QStringLiteral("CodeFormal"), QStringLiteral("دریافت کننده"), P::Formal, operation},
        {QStringLiteral("Des"), QStringLiteral("مشخصات گیرنده وجه"), P::None, operation},
        {QStringLiteral("TypeStatus"), QStringLiteral("وضعیت چک"), P::Status,
         [](const DataSet &row, int) { return fOtherOperation(row) == 6; }},
        {QStringLiteral("FullDes"), QStringLiteral("شرخ تکمیلی"), P::None, operation}};
    return kind;
}

void pRegisterReceiptOther()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_ReceiptOther"), [](QWidget *owner) {
        auto *form = new TForm_Exr_Instrument(owner);
        form->pManageForm(fExrReceiptOtherKind());
        return RegisteredForm{form, QStringLiteral("سایر دریافتی ها")};
    });
    pRegisterReportReceiptOther();
}
