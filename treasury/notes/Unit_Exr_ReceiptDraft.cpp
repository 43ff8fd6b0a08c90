#include "notes/Unit_Exr_ReceiptDraft.h"

#include "data/Session.h"
#include "operations/Unit_Exr_SaleReceipts.h"

namespace {
using P = ExrInstrumentColumn::Picker;

bool fNever(const DataSet &, int)
{
    return false;
}

bool fHasNote(const DataSet &row, int)
{
    return !row.value(QStringLiteral("Serial")).isNull();
}

// The received notes a step of this kind may take (Exr.Fun_ChequeCandidates over the notes' kinds): handed
// over to the header's party for an outcome, the owner's for a return.
std::function<ExrCandidateCall(const ExrCandidateContext &)> fNotes(int kind, bool party)
{
    return [kind, party](const ExrCandidateContext &c) {
        return ExrCandidateCall{QStringLiteral("Exr.Fun_ChequeCandidates(?, ?, ?::integer, ?::varchar, ?)"),
                                {Session.CompanyCode, kind == 0 ? c.document : kind,
                                 party && c.party ? QVariant(c.party) : QVariant(QMetaType::fromType<int>()),
                                 c.date, c.recNo}};
    };
}

} // namespace

QList<ExrInstrumentColumn> fExrNoteColumns(const QList<ExrInstrumentColumn> &own, bool dueDate,
                                           const QString &partyTitle)
{
    QList<ExrInstrumentColumn> columns{
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, fNever},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), P::Cheque,
         [](const DataSet &, int) { return true; }, true},
        {QStringLiteral("Series"), QStringLiteral("سري"), P::None, fNever},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد"), P::None, fNever},
        {QStringLiteral("NameFormal"), partyTitle, P::None, fNever}};
    if (dueDate)
        columns << ExrInstrumentColumn{QStringLiteral("Date"), QStringLiteral("تاريخ سفته"), P::None, fNever};
    columns << ExrInstrumentColumn{QStringLiteral("Num"), QStringLiteral("مبلغ"), P::None, fNever};
    columns << own;
    columns << ExrInstrumentColumn{QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, fHasNote};
    return columns;
}

void pExrNoteStep(ExrInstrumentKind &kind, int document, const char *objectName, const QString &caption,
                  int rightNew)
{
    kind.IndexDocument = document;
    kind.objectName = QLatin1String(objectName);
    kind.caption = caption;
    kind.rightNew = rightNew;
    kind.chequeList = 0;
    kind.attachments = false;
    kind.noRase = true;
    kind.raseCaption.clear();
    kind.exportListTitle = caption;
    kind.usedLater = QStringLiteral("یکی از سفته ها در عملیات بعدی استفاده شده است.");
    kind.pickCaption = QStringLiteral("لیست سفته ها");
    kind.pickColumns = fExrNotePickColumns(QStringLiteral("دریافت کننده"), QStringLiteral("تاریخ صدور"));
}

QList<ExrPickColumn> fExrNotePickColumns(const QString &partyTitle, const QString &dateTitle,
                                         const QString &partyField, const QString &dateField)
{
    return {{QStringLiteral("Series"), QStringLiteral("سری سفته"), QStringLiteral("70"), QStringLiteral("Char")},
            {QStringLiteral("Serial"), QStringLiteral("سریال سفته"), QStringLiteral("70"), QStringLiteral("Int")},
            {partyField, partyTitle, QStringLiteral("180"), QStringLiteral("Char")},
            {dateField, dateTitle, QStringLiteral("120"), QStringLiteral("Char")}};
}

ExrInstrumentKind fExrReceiptDraftKind()
{
    const auto always = [](const DataSet &, int) { return true; };
    const auto chosen = [](const DataSet &row, int) {
        return !row.value(QStringLiteral("Id_OperationConsts")).isNull();
    };
    ExrInstrumentKind kind = fExrReceiptChequeKind();
    pExrNoteStep(kind, 237, "Form_Exr_ReceiptDraft", QStringLiteral("دريـافـت سفـتـه"), 378);
    kind.operations = {19, 20};
    kind.boxKinds = {237};
    kind.undatedOperations = {20};
    kind.usedLater = QStringLiteral("یکی از چکها در عملیات بعدی استفاده شده است.");
    kind.printTemplate = QStringLiteral("Rep_Exr_ReceiptDraft");
    // Notes are not read from a workbook.
    kind.importSheet.reset();
    // The sales receipts' list is laid out again over the notes' rows.
    kind.actions.clear();
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, fNever},
        {QStringLiteral("NameOperation"), QStringLiteral("نوع عملیات"), P::Operation, always, true},
        {QStringLiteral("NameBank"), QStringLiteral("نام بانک"), P::Bank, chosen, true},
        {QStringLiteral("NameArm"), QStringLiteral("نام شعبه"), P::None, chosen},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), P::None, chosen, true},
        {QStringLiteral("Series"), QStringLiteral("سري"), P::None, chosen},
        // A guarantee note has no due date.
        {QStringLiteral("Date"), QStringLiteral("تاريخ سفته"), P::None,
         [](const DataSet &row, int) {
             return !row.value(QStringLiteral("Id_OperationConsts")).isNull() &&
                    row.value(QStringLiteral("Id_OperationConsts")).toInt() != 20;
         },
         true, true},
        {QStringLiteral("Num"), QStringLiteral("مبلغ"), P::None, chosen},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, chosen}};
    pExrAddSaleReceipts(kind);
    return kind;
}

ExrInstrumentKind fExrTransferDraftKind()
{
    ExrInstrumentKind kind = fExrTransferChequeKind();
    pExrNoteStep(kind, 238, "Form_Exr_TransferDraft", QStringLiteral("سررسید و واگذاري سفته هاي دريافتي"),
                 383);
    kind.waysCaption = QStringLiteral("واگذاري سفته به ");
    kind.ways = {{1, QStringLiteral("بانک"), {7}, {}},
                 {2, QStringLiteral("غير"), {2, 3}, {}},
                 {3, QStringLiteral("وکيل"), {2, 3}, {}}};
    kind.candidates = fNotes(238, false);
    kind.chequeList = 34;
    kind.pickColumns = fExrNotePickColumns(QStringLiteral("دریافت کننده"), QStringLiteral("تاریخ صدور"),
                                           QStringLiteral("NameFormal"), QStringLiteral("DueDate"));
    kind.columns = fExrNoteColumns({});
    kind.printTemplate.clear();
    kind.exportListTitle = QStringLiteral("واگذاري سفته هاي دريافتي");
    return kind;
}

ExrInstrumentKind fExrRecoveryDraftKind()
{
    ExrInstrumentKind kind = fExrRecoveryChequeKind();
    pExrNoteStep(kind, 239, "Form_Exr_RecoveryDraft", QStringLiteral("وصول و برگشت سفته"), 388);
    kind.documents = {239, 240, 241, 242, 243};
    kind.document = [](int way, int outcome) {
        switch (way) {
        case 1:
            return outcome == 1 ? 239 : 240;
        case 2:
            return 241;
        default:
            return outcome == 1 ? 242 : 243;
        }
    };
    // Notes that came back go to a cash box; the lawyer pays what he collects into a bank account.
    kind.boxKinds = {240, 241, 243};
    kind.accountKinds = {242};
    kind.ways = {{1, QStringLiteral("بانک"), {7}, {}},
                 {2, QStringLiteral("غير"), {2, 3}, {2}},
                 {3, QStringLiteral("وکيل"), {2, 3}, {}}};
    kind.candidates = fNotes(0, true);
    kind.chequeList = 35;
    kind.listExtra = {{QStringLiteral("Kind"), QStringLiteral("واگذاري")},
                      {QStringLiteral("Kind1"), QStringLiteral("وضعيت")}};
    kind.columns =
        fExrNoteColumns({{QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعي"), P::None,
                          [](const DataSet &row, int document) {
                              return fHasNote(row, document) && (document == 239 || document == 242);
                          }}});
    kind.printTemplate.clear();
    return kind;
}

ExrInstrumentKind fExrChangeReceiptDraftKind()
{
    ExrInstrumentKind kind = fExrChangeReceiptChequeKind();
    pExrNoteStep(kind, 244, "Form_Exr_ChangeReceiptDraft",
                 QStringLiteral("تبديل سفته هاي دريافتي تضميني به عادي"), 393);
    // A note made ordinary is an ordinary note: there is no commercial kind to choose.
    kind.waysCaption.clear();
    kind.ways.clear();
    kind.candidates = fNotes(244, false);
    kind.chequeList = 36;
    kind.pickColumns = fExrNotePickColumns(QStringLiteral("پرداخت کننده"), QStringLiteral("تاریخ دریافت"));
    kind.newDueDate = true;
    kind.columns = fExrNoteColumns(
        {{QStringLiteral("Date"), QStringLiteral("تاريخ سفته"), P::None, fHasNote, true, true}}, false);
    return kind;
}

ExrInstrumentKind fExrVeerReceiptDraftKind()
{
    ExrInstrumentKind kind = fExrVeerReceiptChequeKind();
    pExrNoteStep(kind, 245, "Form_Exr_VeerReceiptDraft", QStringLiteral("استرداد سفته دريافتي به صاحب سفته"),
                 398);
    kind.rightDelete = 100;
    kind.rightArticles = 101;
    kind.candidates = fNotes(245, true);
    kind.chequeList = 37;
    kind.pickCaption = QStringLiteral("لیست سفتها");
    kind.columns = fExrNoteColumns({});
    kind.printTemplate = QStringLiteral("Rep_Exr_VeerReceiptDraft");
    return kind;
}
