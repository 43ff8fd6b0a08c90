#include "notes/Unit_Exr_PitchDraft.h"

#include "data/Session.h"
#include "text/Unit_SolarDate.h"

namespace {
using T = ExrOpeningField::Type;
using Form = TForm_Exr_Opening;

bool fDated(const Form &form, const QString &field)
{
    return fValidSolarDate(form.fText(field));
}

// The operation chosen (its code), 0 when none.
int fOperation(const Form &form)
{
    return form.fText(QStringLiteral("Operation")).section(u':', 0, 0).toInt();
}

// The company's note operations of these codes, not in a currency, as "code:account" with the account's code.
QString fOperations(const QString &codes)
{
    return QStringLiteral(
               "SELECT o.Id_OperationConsts || ':' || o.RNMoein, m.CodeMoein || ' - ' || o.NameOperation"
               " FROM Tbl_Exr_DefineOperation o JOIN Tbl_Acc_DefineMoein m"
               "  ON m.Company = o.Company AND m.RecNo = o.RNMoein"
               " WHERE o.Company = ? AND coalesce(o.IsValuta, 0) = 0 AND o.Id_OperationConsts IN (") +
           codes + QStringLiteral(") ORDER BY o.Id_OperationConsts, m.CodeMoein");
}

// A guarantee note has no due date.
std::function<void(Form &)> fNoDueDate(int guarantee)
{
    return [guarantee](Form &form) {
        if (fOperation(form) == guarantee) form.pSetText(QStringLiteral("Date"), QString());
    };
}
} // namespace

ExrOpeningKind fExrPitchPaidDraftKind()
{
    ExrOpeningKind kind;
    kind.IndexDocument = 233;
    kind.objectName = QStringLiteral("Form_Exr_PitchPaidDraft");
    kind.caption = QStringLiteral("استقرار سفته هاي پرداختي");
    kind.rightNew = 103;
    kind.listCall = QStringLiteral("Exr.Fun_OpeningDrafts(?, ?)");
    kind.listColumns = {{QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد")},
                        {QStringLiteral("CodeAccount"), QStringLiteral("کد حساب بانکي")},
                        {QStringLiteral("NameAccount"), QStringLiteral("عنوان حساب بانکي")},
                        {QStringLiteral("CodeFormal"), QStringLiteral("کد دريافت کننده")},
                        {QStringLiteral("NameFormal"), QStringLiteral("نام دريافت کننده")},
                        {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                        {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")},
                        {QStringLiteral("NameOperation"), QStringLiteral("عنوان عمليات")},
                        {QStringLiteral("Serial"), QStringLiteral("سريال")},
                        {QStringLiteral("Series"), QStringLiteral("سري")},
                        {QStringLiteral("Date"), QStringLiteral("تاريخ چک")},
                        {QStringLiteral("Num"), QStringLiteral("مبلغ")},
                        {QStringLiteral("Des"), QStringLiteral("شرح")}};
    kind.amountColumns = {QStringLiteral("Num")};
    const auto account = [](const Form &form) { return form.fFound(QStringLiteral("CodeAccount")); };
    const auto operation = [](const Form &form) { return fOperation(form) != 0; };

    ExrOpeningField number =
        fExrOpeningField(QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد"), T::Digits);
    number.length = 9;
    ExrOpeningField date = fExrOpeningField(QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد"),
                                            T::Date, [account](const Form &form) { return !account(form); });
    ExrOpeningField bank =
        fExrOpeningField(QStringLiteral("CodeAccount"), QStringLiteral("کد حساب بانکي"), T::Code,
                         [](const Form &form) { return fDated(form, QStringLiteral("DocumentDate")); });
    bank.list = [](const Form &form) {
        return fExrOpeningAccounts(form.fText(QStringLiteral("DocumentDate")));
    };
    bank.listCaption = QStringLiteral("لیست تفضیلی ها");
    bank.nameField = QStringLiteral("NameAccount");
    ExrOpeningField receiver =
        fExrOpeningField(QStringLiteral("CodeFormal"), QStringLiteral("کد دريافت کننده"), T::Code, account);
    receiver.list = [](const Form &) {
        return fExrOpeningParties(QStringLiteral("rnpersona"), QStringLiteral("rncompany"));
    };
    receiver.listCaption = QStringLiteral("لیست تفضیلی ها");
    receiver.nameField = QStringLiteral("NameFormal");
    ExrOpeningField moein =
        fExrOpeningField(QStringLiteral("Operation"), QStringLiteral("کد معين"), T::Lookup, account);
    moein.lookup = fOperations(QStringLiteral("17, 18"));
    moein.keys = {QStringLiteral("id_operationconsts"), QStringLiteral("rnmoein")};
    moein.changed = fNoDueDate(18);
    // A free leaf of a book received by the receipt date, or the one this row holds.
    ExrOpeningField serial =
        fExrOpeningField(QStringLiteral("Serial"), QStringLiteral("سريال"), T::Code, operation);
    static const QString FreeLeaves =
        QStringLiteral(" FROM View_Exr_DefineDraft v WHERE v.Company = ? AND v.Invalidate = 0"
                       " AND v.DateCash <= ?::varchar AND (v.Paid = 0 OR EXISTS (SELECT 1 FROM "
                       "Tbl_Exr_DetailDocument d"
                       "  WHERE d.Company = v.Company AND d.RefRecNo = ?::integer AND d.Series = v.Series"
                       "  AND d.Serial = v.Serial))");
    const auto leaves = [](const Form &form) {
        return QVariantList{Session.CompanyCode, form.fText(QStringLiteral("DocumentDate")), form.fRecNo()};
    };
    serial.list = [leaves](const Form &form) {
        return ExrCandidateCall{
            QStringLiteral("SELECT v.Serial AS Code, v.Series AS Name, jsonb_build_object('serial', v.Serial,"
                           " 'series', v.Series, 'drndraft', v.DRecNo) AS Value") +
                FreeLeaves,
            leaves(form)};
    };
    // The picker offers a line per book: its first free leaf, its leaves and those left from there.
    serial.pickList = [leaves](const Form &form) {
        return ExrCandidateCall{QStringLiteral("SELECT min(v.Serial) AS Code, v.Series AS Name, v.PageNum,"
                                               " v.EndSerial - min(v.Serial) + 1 AS Blank") +
                                    FreeLeaves + QStringLiteral(" GROUP BY v.RecNo, v.Series, v.PageNum, v.EndSerial"),
                                leaves(form)};
    };
    serial.pickColumns = {
        {QStringLiteral("PageNum"), QStringLiteral("تعداد برگ دسته سفته"), QStringLiteral("120"),
         QStringLiteral("Int")},
        {QStringLiteral("Blank"), QStringLiteral("تعداد برگهای باقی مانده"), QStringLiteral("130"),
         QStringLiteral("Int")}};
    serial.listCaption = QStringLiteral("لیست سفته");
    serial.codeTitle = QStringLiteral("اولین برگ سفید سفته");
    serial.nameTitle = QStringLiteral("سری سفته");
    ExrOpeningField series = fExrOpeningField(QStringLiteral("Series"), QStringLiteral("سري"), T::Text,
                                              [](const Form &) { return false; });
    ExrOpeningField due =
        fExrOpeningField(QStringLiteral("Date"), QStringLiteral("تاريخ سفته"), T::Date,
                         [](const Form &form) { return fOperation(form) != 0 && fOperation(form) != 18; });
    ExrOpeningField amount =
        fExrOpeningField(QStringLiteral("Num"), QStringLiteral("مبلغ"), T::Amount, operation);
    ExrOpeningField des = fExrOpeningField(QStringLiteral("Des"), QStringLiteral("شرح"), T::Text, operation);
    des.length = 300;
    kind.fields = {number, date, bank, receiver, moein, serial, series, due, amount, des};
    kind.printTemplate = QStringLiteral("Rep_Exr_PitchPaidCheque");
    kind.exportTitle = QStringLiteral("استقرار سفته های پرداختی");
    return kind;
}

ExrOpeningKind fExrPitchReceiptDraftKind()
{
    ExrOpeningKind kind;
    kind.IndexDocument = 237;
    kind.objectName = QStringLiteral("Form_Exr_PitchReceiptDraft");
    kind.caption = QStringLiteral("استقرار سفته هاي دريافتي");
    kind.rightNew = 107;
    kind.listCall = QStringLiteral("Exr.Fun_OpeningDrafts(?, ?)");
    kind.listColumns = {{QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد")},
                        {QStringLiteral("NameNow"), QStringLiteral("وضعيت")},
                        {QStringLiteral("CodeCash"), QStringLiteral("کد صندوق")},
                        {QStringLiteral("NameCash"), QStringLiteral("عنوان صندوق")},
                        {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                        {QStringLiteral("NameFormal"), QStringLiteral("پرداخت کننده")},
                        {QStringLiteral("CodeAccount"), QStringLiteral("کد تفضيلي")},
                        {QStringLiteral("NameAccount"), QStringLiteral("دريافت کننده")},
                        {QStringLiteral("TransferDate"), QStringLiteral("تاريخ واگذاري")},
                        {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                        {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")},
                        {QStringLiteral("NameOperation"), QStringLiteral("عنوان عمليات")},
                        {QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
                        {QStringLiteral("NameArm"), QStringLiteral("نام شعبه و شماره حساب")},
                        {QStringLiteral("Serial"), QStringLiteral("سريال")},
                        {QStringLiteral("Series"), QStringLiteral("سري")},
                        {QStringLiteral("Date"), QStringLiteral("تاريخ چک")},
                        {QStringLiteral("Num"), QStringLiteral("مبلغ")},
                        {QStringLiteral("Des"), QStringLiteral("شرح")}};
    kind.amountColumns = {QStringLiteral("Num")};
    const auto away = [](const Form &form) {
        const int now = form.fValue(QStringLiteral("IndexNow")).toInt();
        return now == 3 || now == 4;
    };
    const auto placed = [away](const Form &form) {
        return form.fFound(QStringLiteral("CodeCash")) ||
               (away(form) && form.fFound(QStringLiteral("CodeAccount")));
    };
    const auto operation = [](const Form &form) { return fOperation(form) != 0; };

    ExrOpeningField number =
        fExrOpeningField(QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد"), T::Digits);
    number.length = 9;
    ExrOpeningField date = fExrOpeningField(QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد"),
                                            T::Date, [placed](const Form &form) { return !placed(form); });
    ExrOpeningField now = fExrOpeningField(
        QStringLiteral("IndexNow"), QStringLiteral("وضعيت"), T::Choice,
        [](const Form &form) { return !form.fText(QStringLiteral("DocumentDate")).trimmed().isEmpty(); });
    now.choices = {{1, QStringLiteral("نزد صندوق")},
                   {3, QStringLiteral("واگذار به بانک")},
                   {4, QStringLiteral("واگذار به وکیل")}};
    now.listCaption = QStringLiteral("لیست وضعیت فعلی");
    ExrOpeningField cash =
        fExrOpeningField(QStringLiteral("CodeCash"), QStringLiteral("کد صندوق"), T::Code,
                         [](const Form &form) { return fDated(form, QStringLiteral("DocumentDate")); });
    // The boxes of the user's cashier definitions in force on the receipt date.
    cash.list = [](const Form &form) {
        return fExrOpeningCashBoxes(form.fText(QStringLiteral("DocumentDate")));
    };
    cash.listCaption = QStringLiteral("لیست صندوق ها");
    cash.nameField = QStringLiteral("NameCash");
    ExrOpeningField payer =
        fExrOpeningField(QStringLiteral("CodeFormal"), QStringLiteral("پرداخت کننده"), T::Code, placed);
    payer.list = [](const Form &) {
        return fExrOpeningParties(QStringLiteral("rnpersona"), QStringLiteral("rncompany"));
    };
    payer.listCaption = QStringLiteral("لیست تفضیلی ها");
    payer.nameField = QStringLiteral("NameFormal");
    // A bank's receiver is one of the company's bank accounts, a lawyer a person or a company.
    ExrOpeningField receiver =
        fExrOpeningField(QStringLiteral("CodeAccount"), QStringLiteral("دريافت کننده"), T::Code, away);
    receiver.list = [](const Form &form) {
        return form.fValue(QStringLiteral("IndexNow")).toInt() == 3
                   ? fExrOpeningAccounts(form.fText(QStringLiteral("DocumentDate")))
                   : fExrOpeningParties(QStringLiteral("drnpersona"), QStringLiteral("drncompany"));
    };
    receiver.listCaption = QStringLiteral("لیست تفضیلی ها");
    receiver.nameField = QStringLiteral("NameAccount");
    // The receiver's code is looked for again among the state's own.
    now.changed = [](Form &form) { form.pResolve(QStringLiteral("CodeAccount")); };
    ExrOpeningField transfer =
        fExrOpeningField(QStringLiteral("TransferDate"), QStringLiteral("تاريخ واگذاري"), T::Date, away);
    ExrOpeningField moein =
        fExrOpeningField(QStringLiteral("Operation"), QStringLiteral("کد معين"), T::Lookup, placed);
    moein.lookup = fOperations(QStringLiteral("19, 20"));
    moein.keys = {QStringLiteral("id_operationconsts"), QStringLiteral("rnmoein")};
    moein.changed = fNoDueDate(20);
    ExrOpeningField bank =
        fExrOpeningField(QStringLiteral("DRNBank"), QStringLiteral("نام بانک"), T::Lookup, placed);
    bank.lookup =
        QStringLiteral("SELECT RecNo, NameBank FROM Tbl_Acc_DefineBank WHERE Company = ? ORDER BY NameBank");
    ExrOpeningField arm =
        fExrOpeningField(QStringLiteral("NameArm"), QStringLiteral("نام شعبه و شماره حساب"), T::Text, placed);
    arm.length = 80;
    ExrOpeningField serial =
        fExrOpeningField(QStringLiteral("Serial"), QStringLiteral("سريال"), T::Digits, operation);
    serial.length = 18;
    ExrOpeningField series =
        fExrOpeningField(QStringLiteral("Series"), QStringLiteral("سري"), T::Text, operation);
    series.length = 15;
    ExrOpeningField due =
        fExrOpeningField(QStringLiteral("Date"), QStringLiteral("تاريخ چک"), T::Date,
                         [](const Form &form) { return fOperation(form) != 0 && fOperation(form) != 20; });
    ExrOpeningField amount =
        fExrOpeningField(QStringLiteral("Num"), QStringLiteral("مبلغ"), T::Amount, operation);
    ExrOpeningField des = fExrOpeningField(QStringLiteral("Des"), QStringLiteral("شرح"), T::Text, operation);
    des.length = 300;
    kind.fields = {number, date, now,    cash,   payer, receiver, transfer, moein,
                   bank,   arm,  serial, series, due,   amount,   des};
    kind.printTemplate = QStringLiteral("Rep_Exr_PitchReceiptCheque");
    kind.exportTitle = QStringLiteral("استقرار سفته های دريافتي");
    return kind;
}
