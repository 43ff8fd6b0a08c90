#include "notes/Unit_Exr_PaidDraft.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "notes/Unit_Exr_DefineDraft.h"
#include "notes/Unit_Exr_PitchDraft.h"
#include "notes/Unit_Exr_ReceiptDraft.h"

ExrInstrumentKind fExrPaidDraftKind()
{
    using P = ExrInstrumentColumn::Picker;
    const auto always = [](const DataSet &, int) { return true; };
    const auto never = [](const DataSet &, int) { return false; };
    const auto chosen = [](const DataSet &row, int) {
        return !row.value(QStringLiteral("Id_OperationConsts")).isNull();
    };
    const auto termed = [](const DataSet &row, int) {
        const QVariant operation = row.value(QStringLiteral("Id_OperationConsts"));
        return !operation.isNull() && operation.toInt() != 16 && operation.toInt() != 18;
    };
    // The issue of cheques laid out for notes: no currency, requests, workbook, leaf print or opening.
    ExrInstrumentKind kind = fExrPaidChequeKind();
    kind.IndexDocument = 233;
    kind.objectName = QStringLiteral("Form_Exr_PaidDraft");
    kind.caption = QStringLiteral("صدور سفته");
    kind.rightNew = 355;
    kind.operations = {16, 17, 18};
    kind.accountKinds = {233};
    kind.ways = {{0, QStringLiteral("طرف مقابل"), {2, 3}, {}},
                 {1, QStringLiteral("انتقال به حساب بانکي"), {7}, {}},
                 {2, QStringLiteral("انتقال به صندوق"), {11}, {}}};
    kind.undatedOperations = {18};
    kind.dayOperations = {16};
    kind.candidates = [](const ExrCandidateContext &c) {
        return ExrCandidateCall{QStringLiteral("Exr.Fun_FreeDraftLeaves(?, ?::varchar, ?)"),
                                {Session.CompanyCode, c.date, c.recNo}};
    };
    // A leaf gives its serial and series, and its book's face limit as the ceiling and the amount.
    kind.chequeFields = {QStringLiteral("Serial"), QStringLiteral("Series"), QStringLiteral("Num"),
                         QStringLiteral("BeforeNum")};
    kind.requests = false;
    kind.printLeaf = false;
    kind.importSheet.reset();
    kind.noRase = true;
    kind.usedLater = QStringLiteral("یکی از سفته ها در عملیات بعدی استفاده شده است.");
    kind.accountStockCaption = QStringLiteral("مـــوجــــودي");
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, never},
        {QStringLiteral("NameOperation"), QStringLiteral("نوع عملیات"), P::Operation, always, true},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), P::Cheque, chosen, true},
        {QStringLiteral("Series"), QStringLiteral("سري"), P::None, never},
        {QStringLiteral("Date"), QStringLiteral("تاريخ سفته"), P::None, termed, true, true},
        {QStringLiteral("BeforeNum"), QStringLiteral("سقف مبلغ"), P::None, never},
        {QStringLiteral("Num"), QStringLiteral("مبلغ"), P::None, chosen},
        {QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعي"), P::None, chosen},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, chosen}};
    // A line per note book with free leaves: its first free leaf, what is left of it and its face limit.
    kind.pickCaption = QStringLiteral("لیست سفته ها");
    kind.pickColumns = {
        {QStringLiteral("Series"), QStringLiteral("سری سفته"), QStringLiteral("70"), QStringLiteral("Char")},
        {QStringLiteral("Num"), QStringLiteral("سقف مبلغ"), QStringLiteral("110"), QStringLiteral("Int")},
        {QStringLiteral("Serial"), QStringLiteral("اولین برگ سفید سفته"), QStringLiteral("120"),
         QStringLiteral("Int")},
        {QStringLiteral("PageNum"), QStringLiteral("تعداد برگ سفته"), QStringLiteral("100"), QStringLiteral("Int")},
        {QStringLiteral("Blank"), QStringLiteral("تعداد برگهای باقی مانده"), QStringLiteral("130"),
         QStringLiteral("Int")}};
    kind.pickList = [](const ExrCandidateCall &leaves, const QString &rows) {
        return ExrCandidateCall{
            QStringLiteral("(SELECT b.Series, b.Amount AS Num, min(f.Serial) AS Serial, b.PageNum,"
                           " b.EndSerial - min(f.Serial) + 1 AS Blank"
                           " FROM %1 f JOIN View_Exr_DefineDraft b ON b.Company = ? AND b.DRecNo = f.AdvertRecNo"
                           " WHERE NOT EXISTS (SELECT 1 FROM jsonb_array_elements(?::jsonb) r"
                           "  WHERE r->>0 = f.Series AND (r->>1)::bigint = f.Serial)"
                           " GROUP BY b.RecNo, b.Series, b.Amount, b.PageNum, b.EndSerial) q")
                .arg(leaves.call),
            leaves.values + QVariantList{Session.CompanyCode, rows}};
    };
    kind.listColumns = {{QStringLiteral("AdvertNo"), QStringLiteral("عطف خزانه")},
                        {QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                        {QStringLiteral("NameFormal"), QStringLiteral("دريافت کننده")},
                        {QStringLiteral("NameAccount"), QStringLiteral("حساب بانکي")},
                        {QStringLiteral("State"), QStringLiteral("وضعيت")},
                        {QStringLiteral("AccAdvertNo"), QStringLiteral("عطف حسابداري")},
                        {QStringLiteral("PayKind"), QStringLiteral("نوع پرداخت")},
                        {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")}};
    kind.printTemplate = QStringLiteral("Rep_Exr_PaidDraft");
    kind.exportListTitle = QStringLiteral("صدور سفته");
    return kind;
}

namespace {
// The issued notes a step of this kind may take (Exr.Fun_PaidChequeCandidates over the notes' kinds).
ExrInstrumentKind fPaidDraftStep(ExrInstrumentKind kind, int document, const char *objectName,
                                 const QString &caption, int rightNew)
{
    pExrNoteStep(kind, document, objectName, caption, rightNew);
    kind.candidates = [document](const ExrCandidateContext &c) {
        return ExrCandidateCall{
            QStringLiteral("Exr.Fun_PaidChequeCandidates(?, ?, ?::integer, ?::integer, ?::varchar, ?)"),
            {Session.CompanyCode, document,
             c.account ? QVariant(c.account) : QVariant(QMetaType::fromType<int>()),
             c.party ? QVariant(c.party) : QVariant(QMetaType::fromType<int>()), c.date, c.recNo}};
    };
    kind.columns = fExrNoteColumns({}, true, QStringLiteral("دريافت کننده"));
    return kind;
}
} // namespace

ExrInstrumentKind fExrUsancePaidDraftKind()
{
    ExrInstrumentKind kind = fPaidDraftStep(fExrUsancePaidChequeKind(), 234, "Form_Exr_UsancePaidDraft",
                                            QStringLiteral("سررسيد سفته هاي پرداختي"), 360);
    kind.chequeList = 31;
    kind.accountKinds = {234};
    kind.accountStockCaption = QStringLiteral("موجودی:");
    return kind;
}

ExrInstrumentKind fExrChangePaidDraftKind()
{
    ExrInstrumentKind kind = fPaidDraftStep(fExrChangePaidChequeKind(), 235, "Form_Exr_ChangePaidDraft",
                                            QStringLiteral("تبديل سفته هاي پرداختي تضميني به عادي"), 365);
    kind.chequeList = 32;
    kind.accountKinds = {235};
    kind.columns = fExrNoteColumns(
        {{QStringLiteral("Date"), QStringLiteral("تاريخ سفته"), ExrInstrumentColumn::Picker::None,
          [](const DataSet &row, int) { return !row.value(QStringLiteral("Serial")).isNull(); }, true, true}},
        false, QStringLiteral("دريافت کننده"));
    return kind;
}

ExrInstrumentKind fExrVeerPaidDraftKind()
{
    ExrInstrumentKind kind = fPaidDraftStep(fExrVeerPaidChequeKind(), 236, "Form_Exr_VeerPaidDraft",
                                            QStringLiteral("استرداد سفته ها پرداختي"), 370);
    kind.chequeList = 33;
    // A note comes back from a person or a company.
    kind.partyKinds = {2, 3};
    kind.pickColumns = fExrNotePickColumns(QStringLiteral("حساب بانکی"), QStringLiteral("تاریخ صدور"),
                                           QStringLiteral("NameBank"));
    kind.printTemplate = QStringLiteral("Rep_Exr_VeerPaidDraft");
    return kind;
}

void pRegisterNotes()
{
    Registry::pRegisterFormClass<TForm_Exr_DefineDraft>("TForm_Exr_DefineDraft");
    for (const auto &[name, kind] : {std::pair{"TForm_Exr_PaidDraft", &fExrPaidDraftKind},
                                     std::pair{"TForm_Exr_UsancePaidDraft", &fExrUsancePaidDraftKind},
                                     std::pair{"TForm_Exr_ChangePaidDraft", &fExrChangePaidDraftKind},
                                     std::pair{"TForm_Exr_VeerPaidDraft", &fExrVeerPaidDraftKind},
                                     std::pair{"TForm_Exr_ReceiptDraft", &fExrReceiptDraftKind},
                                     std::pair{"TForm_Exr_TransferDraft", &fExrTransferDraftKind},
                                     std::pair{"TForm_Exr_RecoveryDraft", &fExrRecoveryDraftKind},
                                     std::pair{"TForm_Exr_ChangeReceiptDraft", &fExrChangeReceiptDraftKind},
                                     std::pair{"TForm_Exr_VeerReceiptDraft", &fExrVeerReceiptDraftKind}})
        Registry::pRegisterForm(QLatin1String(name), [kind](QWidget *owner) {
            auto *form = new TForm_Exr_Instrument(owner);
            if (!form->pManageForm(kind())) {
                delete form;
                return RegisteredForm{};
            }
            return RegisteredForm{form, form->windowTitle()};
        });
    for (const auto &[name, kind] : {std::pair{"TForm_Exr_PitchPaidDraft", &fExrPitchPaidDraftKind},
                                     std::pair{"TForm_Exr_PitchReceiptDraft", &fExrPitchReceiptDraftKind}})
        Registry::pRegisterForm(QLatin1String(name), [kind](QWidget *owner) {
            auto *form = new TForm_Exr_Opening(kind(), owner);
            return RegisteredForm{form, form->windowTitle()};
        });
}
