#include "cheques/Unit_Exr_Instrument.h"

#include "cheques/Unit_Exr_InstrumentRowsData.h"
#include "data/Session.h"
#include "operations/Unit_Exr_SaleReceipts.h"

namespace {
// The rate of a row in another currency than the base one (whose rate is 1; rows mark it by IsBaseValuta).
bool fForeignRate(const DataSet &row, int)
{
    return TForm_Exr_Instrument::fOperationChosen(row) && !row.value(QStringLiteral("DRNValuta")).isNull() &&
           row.value(QStringLiteral("IsBaseValuta")).toInt() != 1;
}
} // namespace

ExrInstrumentKind fExrReceiptChequeKind()
{
    using P = ExrInstrumentColumn::Picker;
    const auto always = [](const DataSet &, int) { return true; };
    const auto never = [](const DataSet &, int) { return false; };
    const auto chosen = [](const DataSet &row, int) { return TForm_Exr_Instrument::fOperationChosen(row); };
    ExrInstrumentKind kind;
    kind.IndexDocument = 207;
    kind.objectName = QStringLiteral("Form_Exr_ReceiptCheque");
    kind.caption = QStringLiteral("دريـافـت چـــک");
    kind.rightNew = 259;
    kind.attachments = true;
    kind.operations = {9, 10, 11};
    kind.boxKinds = {207};
    kind.payer = true;
    kind.rowsNeed = {
        {ExrInstrumentKind::HeaderPart::Box, QStringLiteral("ابتدا صندوق را مشخص کنید.")},
        {ExrInstrumentKind::HeaderPart::Party, QStringLiteral("ابتدا پرداخت کننده را مشخص کنید.")}};
    kind.printTemplate = QStringLiteral("Rep_Exr_ReceiptCheque");
    kind.exportListTitle = QStringLiteral("لیست چکهای دریافتی");
    kind.exportDocumentTitle = QStringLiteral("چکهای دریافتی");
    kind.importSheet = ExrChequeSheet{
        QStringLiteral(
            "سطر ورود داده ها: 4\rتعداد ستون های ورودی : 14\r"
            "ستون های ورودی شامل: شماره سند، تاریخ سند، کد صندوق، کد ارز، کد ثفضیلی پرداخت کننده،\r"
            "نام بانک ،نام شعبه ،کد نوع عملیات، سریال،سری ، تاریخ چک، مبلغ/تعداد ارز، نرخ ارز، شرح\r\r"
            "کد نوع عملیات بصورت زیر وارد شود:\rدریافت چک تجاری  9\rدریافت چک غیره تجاری 10\r"
            "دریافت چک تضمینی 11\r"),
        {QStringLiteral("DocumentNo"), QStringLiteral("DocumentDate"), QStringLiteral("CodeCash"),
         QStringLiteral("CodeValuta"), QStringLiteral("CodeFormal"), QStringLiteral("NameBank"),
         QStringLiteral("NameArm"), QStringLiteral("Id_OperationConsts"), QStringLiteral("Serial"),
         QStringLiteral("Series"), QStringLiteral("Date"), QStringLiteral("Num"),
         QStringLiteral("RateValuta"), QStringLiteral("Des")},
        {0, 1, 2, 3, 8},
        {0, 8},
        true};
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, never},
        {QStringLiteral("NameOperation"), QStringLiteral("نوع عملیات"), P::Operation, always, true},
        {QStringLiteral("NameBank"), QStringLiteral("نام بانک"), P::Bank, chosen, true},
        {QStringLiteral("NameArm"), QStringLiteral("نام شعبه و شماره حساب"), P::None, chosen},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), P::None, chosen, true},
        {QStringLiteral("Series"), QStringLiteral("سري"), P::None, chosen},
        // A guarantee cheque has no due date.
        {QStringLiteral("Date"), QStringLiteral("تاريخ چک"), P::None,
         [](const DataSet &row, int) {
             return TForm_Exr_Instrument::fOperationChosen(row) &&
                    row.value(QStringLiteral("Id_OperationConsts")).toInt() != 11;
         },
         true, true},
        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز"), P::Valuta, chosen, true},
        {QStringLiteral("Num"), QStringLiteral("مبلغ/تعداد ارز"), P::None, chosen},
        // The rate of the base currency is 1; the window marks such rows by their currency code.
        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None, fForeignRate},
        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None, never},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, chosen},
        {QStringLiteral("FullDes"), QStringLiteral("شرح تکمیلی"), P::None, chosen}};
    pExrAddSaleReceipts(kind);
    return kind;
}

namespace {
// The columns of a step over received cheques: the cheque chosen from the kind's list fills them, the
// description stays open; the step's own columns go before the description.
QList<ExrInstrumentColumn> fChequeStepColumns(const QList<ExrInstrumentColumn> &own, bool withArm,
                                              const QString &partyTitle = QStringLiteral("پرداخت کننده"))
{
    using P = ExrInstrumentColumn::Picker;
    const auto always = [](const DataSet &, int) { return true; };
    const auto never = [](const DataSet &, int) { return false; };
    QList<ExrInstrumentColumn> columns{
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, never},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), P::Cheque, always, true},
        {QStringLiteral("Series"), QStringLiteral("سري"), P::None, never}};
    if (withArm)
        columns << ExrInstrumentColumn{QStringLiteral("NameArm"), QStringLiteral("نام شعبه و شماره حساب "),
                                       P::None, never};
    columns << ExrInstrumentColumn{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد"), P::None,
                                   never}
            << ExrInstrumentColumn{QStringLiteral("NameFormal"), partyTitle, P::None, never};
    // A guarantee made ordinary gives its own due date.
    if (std::none_of(own.begin(), own.end(), [](const ExrInstrumentColumn &c) { return c.field == "Date"; }))
        columns << ExrInstrumentColumn{QStringLiteral("Date"), QStringLiteral("تاريخ چک"), P::None, never};
    columns << ExrInstrumentColumn{QStringLiteral("Num"), QStringLiteral("مبلغ/تعداد ارز"), P::None, never}
            << ExrInstrumentColumn{QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None, never}
            << ExrInstrumentColumn{QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None, never};
    columns << own;
    columns << ExrInstrumentColumn{
        QStringLiteral("Des"), QStringLiteral("شرح"), P::Des,
        [](const DataSet &row, int) { return !row.value(QStringLiteral("Serial")).isNull(); }};
    return columns;
}

QVariant fKeyOrNull(int value)
{
    return value == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(value);
}
} // namespace

ExrInstrumentKind fExrTransferChequeKind()
{
    ExrInstrumentKind kind;
    kind.IndexDocument = 208;
    kind.objectName = QStringLiteral("Form_Exr_TransferCheque");
    kind.caption = QStringLiteral("سررسید و واگذاري چکهاي دريافتي");
    kind.rightNew = 264;
    kind.payer = true;
    kind.partyCaption = QStringLiteral("دريـافـت کـنـنـده :");
    kind.rowsNeed = {{ExrInstrumentKind::HeaderPart::Party, QStringLiteral("دریافت کننده را وارد کنید.")}};
    kind.waysCaption = QStringLiteral("واگذاري چک به ");
    kind.ways = {{1, QStringLiteral("بانک"), {7}, {}},
                 {2, QStringLiteral("غير"), {2, 3}, {}},
                 {3, QStringLiteral("وکيل"), {2, 3}, {}},
                 {4, QStringLiteral("خرید دین"), {2, 3}, {}}};
    kind.candidates = [](const ExrCandidateContext &c) {
        return ExrCandidateCall{QStringLiteral("Exr.Fun_HandOverCheques(?, ?::varchar, ?, ?::integer)"),
                                {Session.CompanyCode, c.date, c.recNo, c.valuta}};
    };
    kind.chequeList = 5;
    kind.chequesShown = true;
    kind.attachments = true;
    kind.listTitles = {{QStringLiteral("NameFormal"), QStringLiteral("حساب بانکي")}};
    kind.listExtra = {{QStringLiteral("Kind"), QStringLiteral("واگذاري")}};
    kind.raseCaption = QStringLiteral("راس چکهای واگذار شده :");
    kind.columns = fChequeStepColumns({}, true);
    kind.printTemplate = QStringLiteral("Rep_Exr_TransPasargad");
    kind.exportListTitle = QStringLiteral("لیست واگذاري چکهاي دريافتي");
    kind.exportDocumentTitle = QStringLiteral("واگذاري چکهاي دريافتي");
    return kind;
}

ExrInstrumentKind fExrRecoveryChequeKind()
{
    using P = ExrInstrumentColumn::Picker;
    ExrInstrumentKind kind;
    kind.IndexDocument = 209;
    kind.documents = {209, 210, 211, 212, 213, 218, 219};
    kind.document = [](int way, int outcome) {
        switch (way) {
        case 1:
            return outcome == 1 ? 209 : 210;
        case 2:
            return 211;
        case 3:
            return outcome == 1 ? 212 : 213;
        default:
            return outcome == 1 ? 218 : 219;
        }
    };
    kind.objectName = QStringLiteral("Form_Exr_RecoveryCheque");
    kind.caption = QStringLiteral("وصول و برگشت چک");
    kind.rightNew = 269;
    kind.payer = true;
    kind.partyCaption = QStringLiteral("دريـافـت کـنـنـده :");
    // Cheques that came back go to a cash box; the lawyer pays what he collects into a bank account.
    kind.boxKinds = {210, 211, 213, 219};
    kind.accountKinds = {212};
    kind.rowsNeed = {{ExrInstrumentKind::HeaderPart::Party, QStringLiteral("دریافت کننده را وارد کنید.")},
                     {ExrInstrumentKind::HeaderPart::Box, QStringLiteral("صندوق را مشخص کنید.")},
                     {ExrInstrumentKind::HeaderPart::Account, QStringLiteral("حساب بانکی را مشخص کنید.")}};
    kind.waysCaption = QStringLiteral("نوع واگذاري");
    kind.ways = {{1, QStringLiteral("بانک"), {7}, {}},
                 {2, QStringLiteral("غير"), {2, 3}, {2}},
                 {3, QStringLiteral("وکيل"), {2, 3}, {}},
                 {4, QStringLiteral("خریددین"), {2, 3}, {}}};
    kind.outcomesCaption = QStringLiteral("وضعيت");
    kind.outcomes = {{1, QStringLiteral("وصول"), {}, {}}, {2, QStringLiteral("برگشتي"), {}, {}}};
    kind.candidates = [](const ExrCandidateContext &c) {
        return ExrCandidateCall{QStringLiteral("Exr.Fun_OutcomeCheques(?, ?, ?::integer, ?::varchar, ?)"),
                                {Session.CompanyCode, c.document, fKeyOrNull(c.party), c.date, c.recNo}};
    };
    kind.chequeList = 7;
    kind.exportListTitle = QStringLiteral("لیست وصول و برگشتی ها");
    kind.listTitles = {{QStringLiteral("NameFormal"), QStringLiteral("دريافت کننده")}};
    kind.listExtra = {{QStringLiteral("Kind"), QStringLiteral("واگذاري")},
                      {QStringLiteral("Kind1"), QStringLiteral("وضعيت چک")}};
    // The bank's or lawyer's own number of a collection.
    kind.columns = fChequeStepColumns({{QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعي"), P::None,
                                        [](const DataSet &row, int document) {
                                            return !row.value(QStringLiteral("Serial")).isNull() &&
                                                   (document == 209 || document == 212 || document == 218);
                                        }}},
                                      false);
    kind.printTemplate = QStringLiteral("Rep_Exr_ReceiptCheque");
    return kind;
}

ExrInstrumentKind fExrChangeReceiptChequeKind()
{
    using P = ExrInstrumentColumn::Picker;
    ExrInstrumentKind kind;
    kind.IndexDocument = 214;
    kind.objectName = QStringLiteral("Form_Exr_ChangeReceiptCheque");
    kind.caption = QStringLiteral("تبديل چک هاي دريافتي تضميني به عادي");
    kind.rightNew = 274;
    kind.waysCaption = QStringLiteral("نوع تبديل ");
    kind.ways = {{0, QStringLiteral("چک تجاري"), {}, {}}, {1, QStringLiteral("چک غير تجاري"), {}, {}}};
    kind.candidates = [](const ExrCandidateContext &c) {
        return ExrCandidateCall{QStringLiteral("Exr.Fun_GuaranteeCheques(?, ?::varchar, ?)"),
                                {Session.CompanyCode, c.date, c.recNo}};
    };
    kind.chequeList = 4;
    kind.listTitles = {{QStringLiteral("SumRial"), QStringLiteral("جمع مبالغ")}};
    kind.newDueDate = true;
    kind.columns = fChequeStepColumns(
        {{QStringLiteral("Date"), QStringLiteral("تاريخ چک"), P::None,
          [](const DataSet &row, int) { return !row.value(QStringLiteral("Serial")).isNull(); }, true, true}},
        false);
    return kind;
}

ExrInstrumentKind fExrVeerReceiptChequeKind()
{
    ExrInstrumentKind kind;
    kind.IndexDocument = 215;
    kind.objectName = QStringLiteral("Form_Exr_VeerReceiptCheque");
    kind.caption = QStringLiteral("استرداد چک دريافتي به صاحب چک");
    kind.rightNew = 279;
    kind.payer = true;
    kind.partyCaption = QStringLiteral("دريـافـت کـنـنـده :");
    kind.rowsNeed = {{ExrInstrumentKind::HeaderPart::Party, QStringLiteral("دریافت کننده را وارد کنید.")}};
    // Only the drawer's own cheques go back to them.
    kind.candidates = [](const ExrCandidateContext &c) {
        return ExrCandidateCall{QStringLiteral("Exr.Fun_ReturnCheques(?, ?::integer, ?::varchar, ?)"),
                                {Session.CompanyCode, fKeyOrNull(c.party), c.date, c.recNo}};
    };
    kind.chequeList = 6;
    kind.listTitles = {{QStringLiteral("NameFormal"), QStringLiteral("دریافت کننده")}};
    kind.columns = fChequeStepColumns({}, true);
    kind.printTemplate = QStringLiteral("Rep_Exr_VeerReceiptCheque");
    return kind;
}

ExrInstrumentKind fExrPaidChequeKind()
{
    using P = ExrInstrumentColumn::Picker;
    const auto always = [](const DataSet &, int) { return true; };
    const auto never = [](const DataSet &, int) { return false; };
    const auto chosen = [](const DataSet &row, int) { return TForm_Exr_Instrument::fOperationChosen(row); };
    ExrInstrumentKind kind;
    kind.IndexDocument = 203;
    kind.objectName = QStringLiteral("Form_Exr_PaidCheque");
    kind.caption = QStringLiteral("صدور چک");
    kind.rightNew = 236;
    kind.amountsInWords = true;
    kind.exportListTitle = QStringLiteral("لیست رسیدهای پرداختی");
    kind.operations = {5, 36, 37, 6, 7, 8};
    kind.accountKinds = {203};
    kind.rowsNeed = {
        {ExrInstrumentKind::HeaderPart::Account, QStringLiteral("ابتدا حساب بانکی را مشخص کنید.")}};
    kind.accountChangeAsks = true;
    kind.payer = true;
    kind.partyCaption = QStringLiteral("دريــافت کــنـنـده :");
    kind.waysCaption = QStringLiteral("نـــــوع  پــرداخـــت");
    kind.ways = {{0, QStringLiteral("طرف مقابل"), {2, 3}, {}},
                 {1, QStringLiteral("انتقال به حساب بانکي"), {7}, {}},
                 {2, QStringLiteral("انتقال به صندوق با واسط صندوق"), {11}, {}}};
    kind.undatedOperations = {8};
    kind.dayOperations = {5, 36, 37};
    // The free leaves of the header's bank account: a leaf gives the row its serial and series only.
    kind.candidates = [](const ExrCandidateContext &c) {
        return ExrCandidateCall{QStringLiteral("Exr.Fun_FreeChequeLeaves(?, ?, ?::varchar, ?)"),
                                {Session.CompanyCode, c.account, c.date, c.recNo}};
    };
    kind.chequeFields = {QStringLiteral("Serial"), QStringLiteral("Series")};
    const auto termed = [](const DataSet &row, int) {
        const int operation = row.value(QStringLiteral("Id_OperationConsts")).toInt();
        return TForm_Exr_Instrument::fOperationChosen(row) && operation != 5 && operation != 36 &&
               operation != 37 && operation != 8;
    };
    kind.requests = true;
    kind.columns = {
        {QStringLiteral("Row"), QStringLiteral("رديف"), P::None, never},
        {QStringLiteral("AdvertNo"), QStringLiteral("عطف"), P::Request, never},
        {QStringLiteral("NameOperation"), QStringLiteral("نوع عملیات"), P::Operation, always, true},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), P::Cheque, chosen, true},
        {QStringLiteral("Series"), QStringLiteral("سري"), P::None, never},
        {QStringLiteral("Date"), QStringLiteral("تاريخ چک"), P::None, termed, true, true},
        {QStringLiteral("Num"), QStringLiteral("مبلغ/تعداد ارز"), P::None, chosen},
        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), P::None, fForeignRate},
        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), P::None, never},
        {QStringLiteral("InferiorNo"), QStringLiteral("شماره فرعي"), P::None, chosen},
        {QStringLiteral("Des"), QStringLiteral("شرح"), P::Des, chosen}};
    // A line per cheque book with free leaves: its first leaf no other row holds, its size and what is left.
    kind.pickCaption = QStringLiteral("لیست چکها");
    kind.pickColumns = {
        {QStringLiteral("Series"), QStringLiteral("سری چک"), QStringLiteral("80"), QStringLiteral("Char")},
        {QStringLiteral("Serial"), QStringLiteral("اولین برگ سفید چک"), QStringLiteral("120"), QStringLiteral("Int")},
        {QStringLiteral("PageNum"), QStringLiteral("تعداد برگ دسته پک"), QStringLiteral("120"), QStringLiteral("Int")},
        {QStringLiteral("Blank"), QStringLiteral("تعداد برگهای باقی مانده"), QStringLiteral("140"),
         QStringLiteral("Int")}};
    kind.pickList = fExrFreeLeafBooks;
    kind.printTemplate = QStringLiteral("Rep_Exr_PaidCheque");
    kind.printLeaf = true;
    kind.importSheet = ExrChequeSheet{
        QStringLiteral("سطر ورود داده ها: 4\rتعداد ستون های ورودی : 11\r"
                       "ستون های ورودی شامل: شماره سند، تاریخ سند، کد تفصیلی دریافت کننده، کد حساب بانکی،\r"
                       "کد نوع عملیات، سریال، تاریخ چک، مبلغ/تعداد ارز، نرخ ارز، شماره فرعی، شرح\r\r"
                       "کد نوع عملیات بصورت زیر وارد شود:\r5\tپرداخت چک روز\r6\tپرداخت چك تجاري مدت دار\r"
                       "7\tپرداخت چك غير تجاري مدت دار\r8\tپرداخت چك_تضميني\r"),
        {QStringLiteral("DocumentNo"), QStringLiteral("DocumentDate"), QStringLiteral("CodeFormal"),
         QStringLiteral("CodeAccount"), QStringLiteral("Id_OperationConsts"), QStringLiteral("Serial"),
         QStringLiteral("Date"), QStringLiteral("Num"), QStringLiteral("RateValuta"),
         QStringLiteral("InferiorNo"), QStringLiteral("Des")},
        {0, 1, 2, 3},
        {0}};
    kind.issued = true;
    return kind;
}

ExrInstrumentKind fExrPitchPaidChequeKind()
{
    ExrInstrumentKind kind = fExrPaidChequeKind();
    kind.objectName = QStringLiteral("Form_Exr_PitchPaidCheque");
    kind.caption = QStringLiteral("استقرار چک های پرداختی");
    kind.opening = true;
    kind.operations = {6, 7, 8};
    kind.ways.clear();
    kind.printLeaf = false;
    kind.requests = false;
    return kind;
}

namespace {
// A later step of issued cheques: kind, window, caption and rights; its list is the server's of the step.
ExrInstrumentKind fPaidChequeStep(int document, const char *objectName, const QString &caption, int rightNew)
{
    ExrInstrumentKind kind;
    kind.IndexDocument = document;
    kind.objectName = QLatin1String(objectName);
    kind.caption = caption;
    kind.rightNew = rightNew;
    kind.candidates = [document](const ExrCandidateContext &c) {
        return ExrCandidateCall{
            QStringLiteral("Exr.Fun_PaidChequeCandidates(?, ?, ?::integer, ?::integer, ?::varchar, ?)"),
            {Session.CompanyCode, document, fKeyOrNull(c.account), fKeyOrNull(c.party), c.date, c.recNo}};
    };
    kind.issued = true;
    kind.rowsNeed = {
        {ExrInstrumentKind::HeaderPart::Account, QStringLiteral("ابتدا حساب بانکی را مشخص کنید.")}};
    kind.columns = fChequeStepColumns({}, false, QStringLiteral("دريافت کننده"));
    return kind;
}
} // namespace

ExrInstrumentKind fExrUsancePaidChequeKind()
{
    ExrInstrumentKind kind =
        fPaidChequeStep(204, "Form_Exr_UsancePaidCheque", QStringLiteral("سررسيد چکهاي پرداختي"), 241);
    kind.accountKinds = {204};
    kind.accountChangeAsks = true;
    kind.printTemplate = QStringLiteral("Rep_Exr_UsancePaidCheque");
    kind.listPrintTemplate = QStringLiteral("Rep_Exr_ListUsancePaidCheque");
    kind.directPrint = false;
    kind.exports = ExrInstrumentKind::Export::None;
    return kind;
}

ExrInstrumentKind fExrChangePaidChequeKind()
{
    using P = ExrInstrumentColumn::Picker;
    ExrInstrumentKind kind = fPaidChequeStep(205, "Form_Exr_ChangePaidCheque",
                                             QStringLiteral("تبديل چکهاي پرداختي تضميني به عادي"), 246);
    kind.accountKinds = {205};
    kind.newDueDate = true;
    kind.exports = ExrInstrumentKind::Export::List;
    kind.exportListTitle = kind.caption;
    kind.columns = fChequeStepColumns(
        {{QStringLiteral("Date"), QStringLiteral("تاريخ چک"), P::None,
          [](const DataSet &row, int) { return !row.value(QStringLiteral("Serial")).isNull(); }, true, true}},
        false, QStringLiteral("دريافت کننده"));
    return kind;
}

ExrInstrumentKind fExrVeerPaidChequeKind()
{
    ExrInstrumentKind kind =
        fPaidChequeStep(206, "Form_Exr_VeerPaidCheque", QStringLiteral("استرداد چکهاي پرداختي"), 251);
    kind.payer = true;
    kind.partyCaption = QStringLiteral("دريـافـت کـنـنـده :");
    kind.partyKinds = {2, 3, 7};
    kind.rowsNeed = {
        {ExrInstrumentKind::HeaderPart::Party, QStringLiteral("ابتدا دریافت کننده را مشخص کنید.")}};
    kind.printTemplate = QStringLiteral("Rep_Exr_VeerPaidCheque");
    kind.exportListTitle = QStringLiteral("لیست استرداد چکهای پرداختی");
    kind.exportDocumentTitle = QStringLiteral("استرداد چکهای پرداختی");
    return kind;
}
