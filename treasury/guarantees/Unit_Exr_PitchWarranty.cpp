#include "guarantees/Unit_Exr_PitchWarranty.h"

#include "data/Session.h"
#include "text/Unit_SolarDate.h"

namespace {
using T = ExrOpeningField::Type;
using Form = TForm_Exr_Opening;

// The letter's own fields, the same on both sides: number, dates, amount and rate.
QList<ExrOpeningField> fLetterFields(const std::function<bool(const Form &)> &placed)
{
    ExrOpeningField number = fExrOpeningField(QStringLiteral("AggreementNumber"),
                                              QStringLiteral("شماره ضمانت نامه"), T::Text, placed);
    number.length = 50;
    return {
        number,
        fExrOpeningField(QStringLiteral("AgreementDate"), QStringLiteral("تاريخ قرارداد"), T::Date, placed),
        fExrOpeningField(QStringLiteral("ExpirationDate"), QStringLiteral("انقضاء قرارداد"), T::Date, placed),
        fExrOpeningField(QStringLiteral("Num"), QStringLiteral("تعداد/نرخ ارز"), T::Amount, placed),
        fExrOpeningField(QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز"), T::Amount, placed)};
}

// The receipt's number and date; the date stays as it is once the row is placed.
void pReceipt(const std::function<bool(const Form &)> &placed, QList<ExrOpeningField> &fields)
{
    ExrOpeningField number =
        fExrOpeningField(QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد"), T::Digits);
    number.length = 9;
    fields << number
           << fExrOpeningField(QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد"), T::Date,
                               [placed](const Form &form) { return !placed(form); });
}
} // namespace

ExrOpeningKind fExrPitchPaidWarrantyKind()
{
    ExrOpeningKind kind;
    kind.IndexDocument = 220;
    kind.objectName = QStringLiteral("Form_Exr_PitchPaidWarranty");
    kind.caption = QStringLiteral("استقرار ضمانت نامه پرداختي");
    kind.rightNew = 112;
    kind.listCall = QStringLiteral("Exr.Fun_OpeningWarranties(?, ?)");
    kind.listColumns = {{QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد")},
                        {QStringLiteral("CodeAccount"), QStringLiteral("کد حساب بانکي")},
                        {QStringLiteral("NameAccount"), QStringLiteral("عنوان حساب بانکي")},
                        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز")},
                        {QStringLiteral("CodeFormal"), QStringLiteral("کد دريافت کننده")},
                        {QStringLiteral("NameFormal"), QStringLiteral("نام دريافت کننده")},
                        {QStringLiteral("AggreementNumber"), QStringLiteral("شماره ضمانت نامه")},
                        {QStringLiteral("AgreementDate"), QStringLiteral("تاريخ قرارداد")},
                        {QStringLiteral("ExpirationDate"), QStringLiteral("انقضاء قرارداد")},
                        {QStringLiteral("Num"), QStringLiteral("تعداد/نرخ ارز")},
                        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز")},
                        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي")},
                        {QStringLiteral("BlockedPrecent"), QStringLiteral("درصد بلوکه")},
                        {QStringLiteral("BlockedValue"), QStringLiteral("مبلغ بلوکه")},
                        {QStringLiteral("Des"), QStringLiteral("شرح")}};
    kind.amountColumns = {QStringLiteral("Num"), QStringLiteral("RateValuta"), QStringLiteral("Rial"),
                          QStringLiteral("BlockedValue")};
    kind.sumField = QStringLiteral("Rial");
    const auto placed = [](const Form &form) { return form.fFound(QStringLiteral("CodeAccount")); };
    pReceipt(placed, kind.fields);
    ExrOpeningField account = fExrOpeningField(
        QStringLiteral("CodeAccount"), QStringLiteral("کد حساب بانکي"), T::Code,
        [](const Form &form) { return fValidSolarDate(form.fText(QStringLiteral("DocumentDate"))); });
    account.list = [](const Form &form) {
        return fExrOpeningAccounts(form.fText(QStringLiteral("DocumentDate")));
    };
    account.listCaption = QStringLiteral("لیست تفضیلی ها");
    account.nameField = QStringLiteral("NameAccount");
    ExrOpeningField receiver =
        fExrOpeningField(QStringLiteral("CodeFormal"), QStringLiteral("کد دريافت کننده"), T::Code, placed);
    receiver.list = [](const Form &) {
        return fExrOpeningParties(QStringLiteral("rnpersona"), QStringLiteral("rncompany"));
    };
    receiver.listCaption = QStringLiteral("لیست تفضیلی ها");
    receiver.nameField = QStringLiteral("NameFormal");
    kind.fields << account << receiver << fLetterFields(placed)
                << fExrOpeningField(QStringLiteral("BlockedPrecent"), QStringLiteral("درصد بلوکه"), T::Amount,
                                    placed);
    ExrOpeningField des = fExrOpeningField(QStringLiteral("Des"), QStringLiteral("شرح"), T::Text, placed);
    des.length = 300;
    kind.fields << des;
    kind.printTemplate = QStringLiteral("Rep_Exr_PitchPaidWarranty");
    kind.exportTitle = QStringLiteral("استقرار ضمانت نامه پرداختی");
    return kind;
}

ExrOpeningKind fExrPitchReceiptWarrantyKind()
{
    ExrOpeningKind kind;
    kind.IndexDocument = 225;
    kind.objectName = QStringLiteral("Form_Exr_PitchReceiptWarranty");
    kind.caption = QStringLiteral("استقرار ضمانت نامه دريافتي");
    kind.rightNew = 116;
    kind.listCall = QStringLiteral("Exr.Fun_OpeningWarranties(?, ?)");
    kind.listColumns = {{QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد")},
                        {QStringLiteral("CodeCash"), QStringLiteral("کد صندوق")},
                        {QStringLiteral("NameCash"), QStringLiteral("عنوان صندوق")},
                        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز")},
                        {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                        {QStringLiteral("NameFormal"), QStringLiteral("پرداخت کننده")},
                        {QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
                        {QStringLiteral("AggreementNumber"), QStringLiteral("شماره ضمانت نامه")},
                        {QStringLiteral("AgreementDate"), QStringLiteral("تاريخ قرارداد")},
                        {QStringLiteral("ExpirationDate"), QStringLiteral("تاريخ انقضاء قرارداد")},
                        {QStringLiteral("Num"), QStringLiteral("تعداد/نرخ ارز")},
                        {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز")},
                        {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي")},
                        {QStringLiteral("Des"), QStringLiteral("شرح")}};
    kind.amountColumns = {QStringLiteral("Num"), QStringLiteral("RateValuta"), QStringLiteral("Rial")};
    kind.sumField = QStringLiteral("Rial");
    const auto placed = [](const Form &form) { return form.fFound(QStringLiteral("CodeCash")); };
    pReceipt(placed, kind.fields);
    ExrOpeningField cash = fExrOpeningField(
        QStringLiteral("CodeCash"), QStringLiteral("کد صندوق"), T::Code, [](const Form &form) {
            return fValidSolarDate(form.fText(QStringLiteral("DocumentDate"))) &&
                   !form.fFound(QStringLiteral("CodeValuta"));
        });
    cash.list = [](const Form &form) {
        return fExrOpeningCashBoxes(form.fText(QStringLiteral("DocumentDate")));
    };
    cash.listCaption = QStringLiteral("لیست صندوق ها");
    cash.nameField = QStringLiteral("NameCash");
    // The currencies the row's box holds.
    ExrOpeningField valuta =
        fExrOpeningField(QStringLiteral("CodeValuta"), QStringLiteral("نوع ارز"), T::Code, placed);
    valuta.list = [](const Form &form) {
        return ExrCandidateCall{
            QStringLiteral("SELECT v.CodeFormal AS Code, v.NameValuta AS Name,"
                           " jsonb_build_object('rnvaluta', v.RecNo) AS Value FROM Tbl_Acc_DefineValuta v"
                           " WHERE v.Company = ? AND v.RecNo IN (SELECT s.RefValuta FROM Tbl_Acc_StockCash s"
                           "  WHERE s.Company = v.Company AND s.RefCash = ?::integer)"),
            {Session.CompanyCode, form.fRowValues().value(QStringLiteral("rncash"))}};
    };
    valuta.listCaption = QStringLiteral("لیست ارزها");
    valuta.nameField = QStringLiteral("NameValuta");
    ExrOpeningField giver =
        fExrOpeningField(QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي"), T::Code, placed);
    giver.list = [](const Form &) {
        return fExrOpeningParties(QStringLiteral("rnpersona"), QStringLiteral("rncompany"));
    };
    giver.listCaption = QStringLiteral("لیست تفضیلی ها");
    giver.nameField = QStringLiteral("NameFormal");
    ExrOpeningField bank =
        fExrOpeningField(QStringLiteral("DRNBank"), QStringLiteral("نام بانک"), T::Lookup, placed);
    bank.lookup =
        QStringLiteral("SELECT RecNo, NameBank FROM Tbl_Acc_DefineBank WHERE Company = ? ORDER BY NameBank");
    kind.fields << cash << valuta << giver << bank << fLetterFields(placed);
    ExrOpeningField des = fExrOpeningField(QStringLiteral("Des"), QStringLiteral("شرح"), T::Text, placed);
    des.length = 300;
    kind.fields << des;
    kind.printTemplate = QStringLiteral("Rep_Exr_PitchReceiptWarranty");
    kind.exportTitle = QStringLiteral("استقرار ضمانت نامه دريافتي");
    return kind;
}
