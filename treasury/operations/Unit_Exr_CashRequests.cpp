#include "operations/Unit_Exr_CashRequests.h"
#include "operations/Unit_Exr_CashRequestsData.h"

#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_ExchequerPerusal.h"
#include "core/Unit_Exr_ExchequerPurpose.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QButtonGroup>
#include <QToolButton>
#include <functional>

namespace {
// The picks of the document being edited, the scratch rows made its stored purposes on first use.
void pUsePurposes(TForm_Exr_Instrument &form)
{
    const int key = form.fDocumentKey();
    if (form.vPurposesOf == key) return;
    pExrResetPurposes(key);
    form.vPurposesOf = key;
}

// The purposes window over the lines limit narrows; picked gets its rows when the document is being entered
// and some are picked.
void pPickPurposes(TForm_Exr_Instrument &form, const std::function<void(TForm_Exr_ExchequerPurpose &)> &limit,
                   const std::function<void(DataSet &)> &picked)
{
    try {
        pUsePurposes(form);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    TForm_Exr_ExchequerPurpose purposes(&form);
    purposes.vRefRecNo = form.fDocumentKey();
    purposes.vStatusExr = form.fEditing();
    limit(purposes);
    purposes.exec();
    if (form.fEditing() && !purposes.ADO_Purpose->isEmpty()) picked(*purposes.ADO_Purpose);
}

// The current row pays what is left of the picked lines (and, for one line, takes its description).
void pTakeRemainder(TForm_Exr_Instrument &form, DataSet &rows)
{
    DataSet &lines = form.ADO_Exportation;
    Money amount;
    for (int row = 0; row < rows.recordCount(); ++row)
        amount += fStrToMoney(rows.valueAt(row, QStringLiteral("RemainAmount")).toString());
    if (rows.recordCount() == 1) {
        lines.edit();
        lines.setValue(QStringLiteral("Des"), rows.value(QStringLiteral("Des")));
    }
    form.pSetRowAmount(amount.toString());
}

void pRequestList(TForm_Exr_Instrument &form)
{
    if (form.fEditing() && form.vRNCash == 0) {
        pMsgError(QStringLiteral("صندوق را مشخص کنید."));
        fSetFocus(form.BitBtn_SelectCash);
        return;
    }
    const auto limit = [&form](TForm_Exr_ExchequerPurpose &purposes) {
        purposes.vRNPersona = form.vRNPersona;
        purposes.vRNCompany = form.vRNCompany;
        purposes.vRNCash = form.vRNCash;
    };
    pPickPurposes(form, limit, [&form](DataSet &rows) {
        // The party becomes the requests' recipient when none is chosen yet.
        if (form.vRNPersona == 0 && form.vRNCompany == 0) {
            const QVariant party = rows.value(QStringLiteral("RNPersona")).isNull()
                                       ? rows.value(QStringLiteral("RNCompany"))
                                       : rows.value(QStringLiteral("RNPersona"));
            if (!party.isNull()) form.pSetFormal(party.toInt());
        }
        if (form.ADO_Exportation.isEmpty()) form.AclInsert->trigger();
        if (form.ADO_Exportation.isEmpty()) return;
        if (rows.recordCount() == 1)
            form.pSetValuta(rows.value(QStringLiteral("RNValuta")),
                            rows.asString(QStringLiteral("NameValuta")), QString());
        pTakeRemainder(form, rows);
    });
}

// A withdrawal's request list: the current row's counter party (a person, a company, an account or a box)
// and its account's currency limit the lines; a row without a counter party takes the lines' recipient, and
// the row takes what is left of them in its account's units.
void pAdviceRequestList(TForm_Exr_Instrument &form)
{
    DataSet &lines = form.ADO_Exportation;
    if (form.fEditing() && lines.isEmpty()) form.AclInsert->trigger();
    const auto limit = [&lines](TForm_Exr_ExchequerPurpose &purposes) {
        const auto key = [&lines](const char *field) { return lines.value(QLatin1String(field)).toInt(); };
        purposes.vRNPersona = key("DRNPersona");
        purposes.vRNCompany = key("DRNCompany");
        purposes.vRNAccountBank = key("DRNBankAccount");
        purposes.vRNRecipientCash = key("DRNCash");
        if (key("DRNAccountBank") != 0) purposes.vRNValuta = key("DRNValuta");
    };
    pPickPurposes(form, limit, [&form, &lines](DataSet &rows) {
        if (lines.isEmpty()) return;
        bool party = false;
        for (const char *field : {"DRNPersona", "DRNCompany", "DRNBankAccount", "DRNCash"})
            party = party || lines.value(QLatin1String(field)).toInt() != 0;
        // The recipient's detail kind: a person, a company, a bank account or a cash box.
        if (!party)
            for (const auto &[state, field] : {std::pair{2, "RNPersona"}, std::pair{3, "RNCompany"},
                                               std::pair{7, "RNAccountBank"}, std::pair{11, "RNCash"}}) {
                const int recNo = rows.value(QLatin1String(field)).toInt();
                if (recNo == 0) continue;
                form.pSetRowFormal(state, recNo);
                break;
            }
        pTakeRemainder(form, rows);
    });
}

// A cheque document's request list: the header's payee limits the lines (and valuta, when set, their
// currency); a document without a payee takes the lines' recipient, and with takeRemainder the current row
// what is left of them.
void pPayeeRequestList(TForm_Exr_Instrument &form, int valuta, bool takeRemainder)
{
    const auto limit = [&form, valuta](TForm_Exr_ExchequerPurpose &purposes) {
        purposes.vRNPersona = form.vRNPersona;
        purposes.vRNCompany = form.vRNCompany;
        purposes.vRNAccountBank = form.fPayeeAccount();
        purposes.vRNRecipientCash = form.fPayeeCash();
        purposes.vRNValuta = valuta;
    };
    pPickPurposes(form, limit, [&form, takeRemainder](DataSet &rows) {
        form.pTakePayee(rows);
        if (!takeRemainder) return;
        if (form.ADO_Exportation.isEmpty()) form.AclInsert->trigger();
        if (form.ADO_Exportation.isEmpty()) return;
        pTakeRemainder(form, rows);
    });
}

// A cheque issue's request list: the payee's lines in the base currency, the row taking what is left.
void pChequeRequestList(TForm_Exr_Instrument &form)
{
    if (form.fEditing() && form.fDrawingAccount() == 0) {
        pMsgError(QStringLiteral("ابتدا حساب بانکی را مشخص کنید."));
        return;
    }
    pPayeeRequestList(form, form.fBaseValuta(), true);
}

// A hand-over's request list: the receiver's lines in any currency; the cheques handed over pay them
// with their own amounts.
void pHandOverRequestList(TForm_Exr_Instrument &form)
{
    pPayeeRequestList(form, 0, false);
}

// What the lines the document pays (those picked and those its rows name) leave to pay against what the
// rows pay: a process asking for equal amounts refuses a difference, any other asks.
bool fTotalsRefused(TForm_Exr_Instrument &form)
{
    if (!form.fPaysRequests()) return false;
    DataSet &rows = form.ADO_Exportation;
    QStringList named;
    Money paid;
    for (int row = 0; row < rows.recordCount(); ++row) {
        paid += fStrToMoney(rows.valueAt(row, QStringLiteral("Num")).toString());
        if (rows.valueAt(row, QStringLiteral("AdvertIndex")).toInt() == 3990)
            named << rows.valueAt(row, QStringLiteral("AdvertRecNo")).toString();
    }
    const int key = form.fDocumentKey();
    const int picks = form.vPurposesOf == key ? key : -1;
    if (picks < 0 && named.isEmpty()) return false;
    const auto total = fExrRequestedTotal(key, named, picks);
    if (!total) return false;
    const Money requested = fStrToMoney(total->Requested);
    if (requested == paid) return false;
    if (total->EqualAmounts) {
        pMsgError(QStringLiteral("جمع مبلغ برداشتی نمی تواند با جمع مبلغ درخواستی متفاوت باشد"));
        return true;
    }
    return fMsgYesNo(QStringLiteral(
               "\nجمع مبالغ درخواستی با جمع مبالغ برداشتی برابر نمی باشد\n\n آیا ادامه میدهید")) != mrYes;
}

std::optional<QList<int>> fPurposes(TForm_Exr_Instrument &form)
{
    // A document without that base, or under a way that pays nobody, pays no requests.
    if (!form.fPaysRequests()) return QList<int>();
    // The lines the rows name are the rows' own: a row no longer naming one pays it no more.
    const int key = form.fDocumentKey();
    return form.vPurposesOf == key ? fExrPurposeLines(key) : fExrListedPurposes(key);
}

void pSaved(TForm_Exr_Instrument &form)
{
    if (form.vPurposesOf < 0) return;
    pExrClearPurposes(form.vPurposesOf);
    form.vPurposesOf = -1;
}

// A receipt's bases: bank withdrawals (200) and issued cheques (203) that brought money into the box, booked
// to the party standing for the cash, not taken by another row; each chosen one fills a row.
void pBases(TForm_Exr_Instrument &form)
{
    if (!form.fEditing() || form.vRNCash == 0 || form.vRNPersona == 0) return;
    if (!fExrPersonaAsCash(form.vRNPersona)) return;
    TForm_MultiList list(&form);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("FinalNo"), QStringLiteral("شماره سند"), QStringLiteral("80"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("KindName"), QStringLiteral("نوع"), QStringLiteral("110"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("Rial"), QStringLiteral("مبلغ ریالی"), QStringLiteral("110"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("20"), {}, true);
    list.ColumnAdd(QStringLiteral("Des"), QStringLiteral("شرح"), QStringLiteral("150"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ConfigForm(700);
    const SqlStatement bases =
        fExrReceiptBasesSource(form.vRNCash, form.MyEdit_DocumentDate->text(), form.vRNPersona);
    list.FormInit(bases.sql, QStringLiteral("لیست اسناد مبنا"), QString(), bases.values, true, 0, 0, false);
    fShowFormModal(list);
    DataSet &lines = form.ADO_Exportation;
    for (int recNo : list.fChosenRecNos()) {
        DataSet &base = *list.ADO_MultiList;
        base.setRecNo(recNo);
        // A base already in the rows is not taken twice.
        bool taken = false;
        for (int row = 0; row < lines.recordCount(); ++row)
            taken = taken ||
                    lines.valueAt(row, QStringLiteral("AdvertRecNo")) == base.value(QStringLiteral("RecNo"));
        if (taken) continue;
        if (lines.isEmpty() || !lines.value(QStringLiteral("AdvertRecNo")).isNull())
            form.AclInsert->trigger();
        lines.edit();
        form.pSetValuta(base.value(QStringLiteral("RNValuta")), base.asString(QStringLiteral("NameValuta")),
                        QString());
        for (const auto &[field, from] :
             {std::pair{"AdvertRecNo", "RecNo"}, std::pair{"AdvertIndex", "IndexDocument"},
              std::pair{"AdvertNo", "FinalNo"}, std::pair{"Num", "Num"}, std::pair{"RateValuta", "Rate"},
              std::pair{"Rial", "Rial"}, std::pair{"Des", "Des"}})
            lines.setValue(QLatin1String(field), base.value(QLatin1String(from)));
        lines.post();
    }
    form.pSumRial();
}

// A payment's base choice: based on payment requests, its button picks the lines it pays.
void pAddRequests(ExrInstrumentKind &kind, void (*list)(TForm_Exr_Instrument &))
{
    const QString caption = QStringLiteral("لیست درخواست پرداخت");
    kind.requests = true;
    kind.actions << std::pair{caption, list};
    kind.requestActions << caption;
    kind.refused = &fTotalsRefused;
    kind.purposes = &fPurposes;
    kind.saved = &pSaved;
}

// The overview at the currencies of the document's box, for a user holding its right.
void pPerusal(TForm_Exr_Instrument &form)
{
    if (fAccessDenied(QStringLiteral("مرور خزانه"), 320)) return;
    auto *perusal = new TForm_Exr_ExchequerPerusal(&form);
    perusal->setAttribute(Qt::WA_DeleteOnClose);
    perusal->pShowCashBox(form.MyEdit_CodeCash->text().trimmed());
    perusal->show();
}
} // namespace

void pExrAddCashRequests(ExrInstrumentKind &kind)
{
    kind.actions << std::pair{QStringLiteral("مرور خزانه"), &pPerusal};
    if (kind.IndexDocument == 201) kind.actions << std::pair{QStringLiteral("اسناد مبنا"), &pBases};
    if (kind.IndexDocument == 202) pAddRequests(kind, &pRequestList);
}

void pExrAddAdviceRequests(ExrInstrumentKind &kind)
{
    if (kind.operation == 1) pAddRequests(kind, &pAdviceRequestList);
}

void pExrAddChequeRequests(ExrInstrumentKind &kind)
{
    if (kind.IndexDocument == 203) pAddRequests(kind, &pChequeRequestList);
    // Only a cheque handed to a third party pays them.
    if (kind.IndexDocument == 208) {
        kind.requestWays = {2};
        pAddRequests(kind, &pHandOverRequestList);
    }
}
