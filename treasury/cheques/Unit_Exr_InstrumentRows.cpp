#include "cheques/Unit_Exr_Instrument.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "cheques/Unit_Exr_InstrumentRowsData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_AccountingData.h"
#include "core/Unit_Exr_ExchequerPurpose.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_Stock.h"
#include "core/Unit_Exr_Usance.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopedValueRollback>
#include <algorithm>

void TForm_Exr_Instrument::pAppendRow()
{
    if (!fEditing()) return;
    ADO_Exportation.checkBrowseMode();
    int next = 1;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        next = std::max(next, ADO_Exportation.valueAt(row, QStringLiteral("Row")).toInt() + 1);
    ADO_Exportation.append();
    ADO_Exportation.setValue(QStringLiteral("Row"), next);
    ADO_Exportation.setValue(QStringLiteral("Series"), QString());
    // A row of a later step takes everything from the cheque chosen; a leaf only its serial.
    if (!vKind.candidates || !vKind.chequeFields.isEmpty()) {
        ADO_Exportation.setValue(QStringLiteral("RateValuta"), 1);
        ADO_Exportation.setValue(QStringLiteral("Date"), MyEdit_DocumentDate->text());
        // A bank advice's row takes its currency from its account.
        if (vRNValuta.isValid() && !vKind.bankAdvice) pSetValuta(vRNValuta, vNameValuta, vCodeValuta);
        if (fRevaluation()) ADO_Exportation.setValue(QStringLiteral("DIndexKind1"), 4);
    }
    ADO_Exportation.post();
    MyDBGrid_Exportation->SetSelectedIndex(std::max(1, fColumn(QStringLiteral("NameOperation"))));
    pManageLock();
}

bool TForm_Exr_Instrument::fRowUsedLater()
{
    const int dRecNo = ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    if (dRecNo == 0) return false;
    if (!fExrInstrumentRowUsedLater(vRecNo, dRecNo)) return false;
    pMsgError(QStringLiteral("چک با شماره سریال \" %1 \" در عملیات بعدی استفاده شده است.")
                  .arg(ADO_Exportation.asString(QStringLiteral("Serial"))));
    return true;
}

bool TForm_Exr_Instrument::fRowDeleteShort()
{
    const DataSet &row = ADO_Exportation;
    const QString date = MyEdit_DocumentDate->text();
    const int valuta = row.value(QStringLiteral("DRNValuta")).toInt();
    if (vKind.cashDocument) {
        // A receipt's row brought money into the box; a payment's or an imprest receipt's took it out.
        if (vRNCash == 0 || !fExrErrorStock(vRNCash, valuta, row, fIndexDocument() == 201, false,
                                            QStringLiteral("حذف"), date))
            return false;
        pMsgError(QStringLiteral("با حذف این رکورد موجودی صندوق منفی می شود."));
        return true;
    }
    if (!vKind.bankAdvice) return false;
    const int account = row.value(QStringLiteral("DRNAccountBank")).toInt();
    const int counter = row.value(QStringLiteral("DRNBankAccount")).toInt();
    QString named;
    if (account != 0 &&
        fExrErrorStock(account, valuta, row, vKind.operation == 0, true, QStringLiteral("حذف"), date))
        named = row.asString(QStringLiteral("CodeAccount"));
    // A withdrawal's transfer brought the money into its counter account.
    else if (vKind.operation == 1 && counter != 0 &&
             fExrErrorStock(counter, 0, row, true, true, QStringLiteral("حذف"), date))
        named = row.asString(QStringLiteral("NameFormal"));
    if (named.isEmpty()) return false;
    pMsgError(QStringLiteral("با ويرايش این رکورد موجودی بانک  ") + named + QStringLiteral(" منفی می شود."));
    return true;
}

void TForm_Exr_Instrument::pDeleteRow()
{
    if (!fEditing() || ADO_Exportation.isEmpty() || fRowUsedLater()) return;
    try {
        if (fRowDeleteShort()) return;
    } catch (const SqlError &error) {
        return pMsgSqlError(error);
    }
    ADO_Exportation.deleteRecord();
    if (ADO_Exportation.isEmpty()) pAppendRow();
    pSumRial();
    pManageLock();
}

void TForm_Exr_Instrument::pSetOperation(int operation, const QVariant &moein, const QString &name)
{
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("Id_OperationConsts"), operation == 0 ? QVariant() : operation);
    ADO_Exportation.setValue(QStringLiteral("RNMoein"), moein);
    ADO_Exportation.setValue(QStringLiteral("NameOperation"), name);
    // A guarantee cheque has no due date; a current-dated one is due on the document's date.
    if (vKind.undatedOperations.contains(operation))
        ADO_Exportation.setValue(QStringLiteral("Date"), QString());
    else if (vKind.dayOperations.contains(operation))
        ADO_Exportation.setValue(QStringLiteral("Date"), MyEdit_DocumentDate->text());
    ADO_Exportation.post();
}

void TForm_Exr_Instrument::pSetValuta(const QVariant &recNo, const QString &name, const QString &code)
{
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("DRNValuta"), recNo);
    ADO_Exportation.setValue(QStringLiteral("NameValuta"), name);
    ADO_Exportation.setValue(QStringLiteral("CodeValuta"), code);
    const bool base = !recNo.isNull() && recNo.toInt() == vBaseValuta;
    ADO_Exportation.setValue(QStringLiteral("IsBaseValuta"), base ? 1 : 0);
    if (base) ADO_Exportation.setValue(QStringLiteral("RateValuta"), 1);
}

void TForm_Exr_Instrument::pManageData(int column)
{
    if (!fEditing() || vCompleting || column < 0 || column >= vKind.columns.size() ||
        ADO_Exportation.isEmpty())
        return;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    const QString field = vKind.columns[column].field;
    const QString text = ADO_Exportation.asString(field).trimmed();
    try {
        if (field == QLatin1String("NameOperation")) {
            // The typed beginning of an operation's name among the kind's.
            if (const std::optional<ExrOperationName> operation = fExrOperationNamed(vKind.operations, text))
                pSetOperation(operation->id, operation->moein, operation->name);
            else
                pSetOperation(0, QVariant(), QString());
        } else if (field == QLatin1String("NameBank")) {
            const std::optional<std::pair<QVariant, QString>> bank = fExrBankNamed(text);
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("DRNBank"), bank ? bank->first : QVariant());
            ADO_Exportation.setValue(QStringLiteral("NameBank"), bank ? bank->second : QString());
            ADO_Exportation.post();
        } else if (field == QLatin1String("NameValuta")) {
            if (const std::optional<ExrValuta> valuta = fExrCashValutaNamed(vRNCash, text))
                pSetValuta(valuta->recNo, valuta->name, valuta->code);
            else
                pSetValuta(QVariant(), QString(), QString());
            ADO_Exportation.post();
        } else if (field == QLatin1String("Serial")) {
            // A serial is a whole number.
            QString digits = text;
            digits.remove(u',');
            bool number = false;
            const qint64 serial = digits.toLongLong(&number);
            ADO_Exportation.edit();
            ADO_Exportation.setValue(field, number && serial > 0 ? QVariant(serial) : QVariant());
            ADO_Exportation.post();
            if (vKind.candidates) fFillCheque();
        } else if (!vKind.rowPartyKinds.isEmpty() &&
                   (field == QLatin1String("CodeFormal") || field == QLatin1String("NameFormal"))) {
            // A typed code, or the beginning of a name, among the kinds a row's counter party may be.
            const bool byCode = field == QLatin1String("CodeFormal");
            const std::optional<std::pair<int, int>> party =
                text.isEmpty() ? std::nullopt : fExrRowPartyFound(vKind.rowPartyKinds, byCode, text);
            pSetRowFormal(party ? party->first : 0, party ? party->second : 0);
        } else if (field == QLatin1String("TypeStatus")) {
            // A cheque's status by the beginning of its name; none when it matches no status.
            const QStringList &statuses = fChequeStatuses();
            int status = 0;
            for (int i = 0; i < statuses.size() && !text.isEmpty() && status == 0; ++i)
                if (statuses[i].startsWith(text)) status = i + 1;
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("DIndexKind"),
                                     status == 0 ? QVariant() : QVariant(status));
            ADO_Exportation.setValue(field, status == 0 ? QString() : statuses[status - 1]);
            ADO_Exportation.post();
        } else if (field == QLatin1String("CodeAccount")) {
            pSetRowAccount(text.isEmpty() ? 0 : fExrOpenAccountByCode(text, MyEdit_DocumentDate->text()));
        } else if (field == QLatin1String("WageNum")) {
            // A fee (interest on a deposit) without a counter party is the row's whole amount.
            const Money fee = fMoney(fWhole(fMoney(ADO_Exportation.value(field))));
            const Money rate = fMoney(ADO_Exportation.value(QStringLiteral("RateValuta")));
            ADO_Exportation.edit();
            ADO_Exportation.setValue(field, fee.isZero() ? QVariant(0) : QVariant(fee.toString()));
            ADO_Exportation.post();
            if (ADO_Exportation.asString(QStringLiteral("CodeFormal")).isEmpty() && fee > Money()) {
                if (rate > Money()) pSetRowFormal(0, 0);
                ADO_Exportation.edit();
                ADO_Exportation.setValue(QStringLiteral("Rial"), fee.toString());
                if (rate > Money())
                    ADO_Exportation.setValue(QStringLiteral("Num"),
                                             (Exact(fee) / Exact(rate)).convert(3).toString());
                ADO_Exportation.post();
            }
            pSumRial();
        }
        // A revaluation row carries rials only: its rate is its rial amount.
        const bool revaluation = ADO_Exportation.value(QStringLiteral("DIndexKind1")).toInt() == 4;
        if (field == QLatin1String("Rial")) {
            const Money rial = fMoney(ADO_Exportation.value(QStringLiteral("Rial")));
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("Rial"), fWhole(rial));
            if (revaluation) {
                ADO_Exportation.setValue(QStringLiteral("RateValuta"), fWhole(rial));
                ADO_Exportation.setValue(QStringLiteral("Num"), 0);
            } else if (ADO_Exportation.value(QStringLiteral("IsBaseValuta")).toInt() == 1) {
                // Rials of the base currency are its count, at rate 1.
                ADO_Exportation.setValue(QStringLiteral("Num"), fWhole(rial));
                ADO_Exportation.setValue(QStringLiteral("RateValuta"), 1);
            } else if (vKind.bankAdvice) {
                // A bank account's rials give its count at the row's rate.
                const Money rate = fMoney(ADO_Exportation.value(QStringLiteral("RateValuta")));
                ADO_Exportation.setValue(
                    QStringLiteral("Num"),
                    rial > Money() && rate > Money()
                        ? (Exact(fMoney(fWhole(rial))) / Exact(rate)).convert(3).toString()
                        : QStringLiteral("0"));
            }
            ADO_Exportation.post();
            pSumRial();
        } else if (field == QLatin1String("Num") || field == QLatin1String("RateValuta") ||
                   field == QLatin1String("NameValuta")) {
            const Exact rial =
                Exact(revaluation ? Money::fromText(QStringLiteral("1")).value_or(Money())
                                  : fMoney(ADO_Exportation.value(QStringLiteral("Num")))) *
                Exact(Decimal::fromText(ADO_Exportation.asString(QStringLiteral("RateValuta")).trimmed())
                          .value_or(Decimal()));
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("Rial"), fWhole(rial.convert(0)));
            ADO_Exportation.post();
            pSumRial();
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageLock();
}

void TForm_Exr_Instrument::pJumpNextColumn()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (column >= 0 && column < vKind.columns.size()) {
        const ExrInstrumentColumn &c = vKind.columns[column];
        const QString value = ADO_Exportation.asString(c.field).trimmed();
        if (fEditableColumns().contains(column) &&
            ((c.required && !c.date && value.isEmpty()) || (c.date && !fValidSolarDate(value))))
            return;
    }
    const QSet<int> editable = fEditableColumns();
    for (int next = column + 1; next < vKind.columns.size(); ++next)
        if (editable.contains(next)) return MyDBGrid_Exportation->SetSelectedIndex(next);
    if (ADO_Exportation.recNo() < ADO_Exportation.recordCount())
        ADO_Exportation.next();
    else
        pAppendRow();
    const QSet<int> first = fEditableColumns();
    for (int next = 1; next < vKind.columns.size(); ++next)
        if (first.contains(next)) return MyDBGrid_Exportation->SetSelectedIndex(next);
}

void TForm_Exr_Instrument::pSetRowFormal(int state, int recNo)
{
    QString code;
    QString name;
    QVariant group;
    if (recNo != 0 && vKind.rowPartyKinds.contains(state)) {
        if (const std::optional<ExrFormalNames> formal = fExrFormalNames(recNo, state)) {
            code = formal->code;
            name = formal->name;
            group = formal->group.isNull() || formal->group.toInt() == 0 ? QVariant() : formal->group;
        } else {
            recNo = 0;
        }
    } else {
        recNo = 0;
    }
    ADO_Exportation.edit();
    const std::pair<const char *, int> parties[] = {
        {"DRNPersona", 2}, {"DRNCompany", 3}, {"DRNBankAccount", 7}, {"DRNCash", 11}};
    for (const auto &[field, kind] : parties)
        ADO_Exportation.setValue(QLatin1String(field),
                                 recNo != 0 && state == kind ? QVariant(recNo) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("CodeFormal"), code);
    ADO_Exportation.setValue(QStringLiteral("NameFormal"), name);
    ADO_Exportation.setValue(QStringLiteral("DRNGroupFormal"), group);
    // Other kinds describe the receiver by name.
    if (!vKind.bankAdvice && recNo != 0) ADO_Exportation.setValue(QStringLiteral("Des"), name);
    // A deposit from a party carries no interest.
    if (recNo != 0 && vKind.operation == 0) ADO_Exportation.setValue(QStringLiteral("WageNum"), 0);
    ADO_Exportation.post();
}

void TForm_Exr_Instrument::pSetRowAccount(int recNo)
{
    const std::optional<ExrRowAccount> account =
        recNo != 0 ? fExrRowAccount(recNo, vBaseValuta) : std::nullopt;
    const bool found = account.has_value();
    MyEdit_NameAccountBank->setText(found ? account->name : QString());
    MyEdit_Stock->clear();
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("DRNAccountBank"), found ? QVariant(recNo) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("CodeAccount"), found ? account->code : QString());
    if (found) {
        pSetValuta(account->valuta, account->valutaName, account->valutaCode);
        // The account's own rate, when it keeps one, for a foreign currency.
        const Money rate = fMoney(account->rate);
        if (account->valuta.toInt() != vBaseValuta && rate > Money())
            ADO_Exportation.setValue(QStringLiteral("RateValuta"), account->rate);
        if (ADO_Exportation.value(QStringLiteral("Num")).isNull())
            ADO_Exportation.setValue(QStringLiteral("Num"), 0);
    } else {
        pSetValuta(QVariant(), QString(), QString());
    }
    ADO_Exportation.post();
    pBankStock();
}

void TForm_Exr_Instrument::pBankStock()
{
    MyEdit_Stock->clear();
    if (!vKind.bankAdvice || !CheckBox_ShowStock->isChecked() || ADO_Exportation.isEmpty() ||
        ADO_Exportation.value(QStringLiteral("DRNAccountBank")).isNull() ||
        MyEdit_NameAccountBank->text().isEmpty() || !fValidSolarDate(MyEdit_DocumentDate->text()))
        return;
    const QVariant stock = fExrRowAccountStock(MyEdit_DocumentDate->text(),
                                               ADO_Exportation.value(QStringLiteral("DRNAccountBank")));
    MyEdit_Stock->setText(fFormatNumber(fMoney(stock)));
}

void TForm_Exr_Instrument::AclShowListExecute()
{
    const int column = MyDBGrid_Exportation->SelectedIndex();
    // A request is picked, never typed.
    const bool request = column >= 0 && column < vKind.columns.size() &&
                         vKind.columns[column].picker == ExrInstrumentColumn::Picker::Request;
    if (!fEditing() || ADO_Exportation.isEmpty() || (!request && !fEditableColumns().contains(column)))
        return;
    using P = ExrInstrumentColumn::Picker;
    const P picker = vKind.columns[column].picker;
    if (picker == P::None) return;
    ADO_Exportation.checkBrowseMode();
    if (picker == P::Cheque) return pPickCheques();
    if (picker == P::Formal || picker == P::Account) {
        // A row's counter party, or its own bank account (not one another row pays into).
        TForm_Acc_SelectFormal formal(this);
        SelectFormalFilter filter;
        filter.kinds = picker == P::Formal ? vKind.rowPartyKinds : QList<int>{7};
        if (picker == P::Account) {
            for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
                if (row + 1 != ADO_Exportation.recNo() &&
                    !ADO_Exportation.valueAt(row, QStringLiteral("DRNBankAccount")).isNull())
                    filter.excluded << ADO_Exportation.valueAt(row, QStringLiteral("DRNBankAccount")).toInt();
        }
        formal.pManageForm(picker == P::Account ? QStringLiteral("Tbl_Acc_DefineAccountBank")
                                                : QStringLiteral("View_Acc_ListFormal"),
                           QStringLiteral("لیست تفضیلی ها"), filter, false);
        fShowFormModal(formal);
        if (formal.vCodeFormal.isEmpty()) return;
        {
            const QScopedValueRollback<bool> completing(vCompleting, true);
            if (picker == P::Formal)
                pSetRowFormal(formal.vStateFormal, formal.vRNFormal.toInt());
            else
                pSetRowAccount(formal.vRNFormal.toInt());
        }
        pManageLock();
        return pJumpNextColumn();
    }
    if (picker == P::Request) return pPickRequest();
    TForm_MultiList list(this);
    if (picker == P::Operation) {
        const SqlStatement operations = fExrKindOperationsCondition(vKind.operations);
        list.FormInit(QStringLiteral("View_Exr_DefinedOperations"), QStringLiteral("لیست عملیات"),
                      QStringLiteral("NameOperation"), QStringLiteral("نوع عملیات"),
                      QStringLiteral("NameMoein"), QStringLiteral("معین"), operations.sql,
                      operations.values, false);
        list.ConfigForm(320 * 2);
    } else if (picker == P::Bank) {
        list.pPopupForm(QStringLiteral("Acc_DefineBank"));
        list.FormInit(QStringLiteral("Tbl_Acc_DefineBank"), QStringLiteral("لیست بانکها"),
                      QStringLiteral("NameBank"), QStringLiteral("عنوان بانک"), QString(), QString(),
                      QString(), false);
    } else if (picker == P::Status) {
        QList<std::pair<QVariant, QString>> rows;
        for (const QString &name : fChequeStatuses())
            rows.append({rows.size() + 1, name});
        const ExrCandidateCall statuses = fExrFixedRows(rows);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("Name"), QStringLiteral("وضعیت"), QStringLiteral("200"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.ConfigForm(320);
        list.FormInit(QStringLiteral("(%1) Tbl_Status").arg(statuses.call), QStringLiteral("لیست وضعیتها"),
                      QString(), statuses.values, false, 0, 0, false);
    } else if (picker == P::Valuta) {
        const SqlStatement term = fExrCashValutaFilter(vRNCash);
        list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                      QStringLiteral("NameValuta"), QStringLiteral("عنوان"), QStringLiteral("CodeFormal"),
                      QStringLiteral("کد"), term.sql, term.values, false);
    } else {
        list.pPopupForm(QStringLiteral("Main.StandardDes"));
        list.FormInit(QStringLiteral("Tbl_Main_StandardDes"), QStringLiteral("لیست شرح های استاندارد"),
                      QStringLiteral("Description"), QStringLiteral("شرح"), QStringLiteral("DesName"),
                      QStringLiteral("عنوان"), fExrSystemDescriptionsCondition(), false);
    }
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    DataSet &picked = *list.ADO_MultiList;
    picked.setRecNo(chosen.first());
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        if (picker == P::Operation) {
            pSetOperation(picked.value(QStringLiteral("Id_OperationConsts")).toInt(),
                          picked.value(QStringLiteral("RNMoein")),
                          picked.asString(QStringLiteral("NameOperation")));
        } else if (picker == P::Bank) {
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("DRNBank"), picked.value(QStringLiteral("RecNo")));
            ADO_Exportation.setValue(QStringLiteral("NameBank"), picked.asString(QStringLiteral("NameBank")));
            ADO_Exportation.post();
        } else if (picker == P::Status) {
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("DIndexKind"), picked.value(QStringLiteral("RecNo")));
            ADO_Exportation.setValue(QStringLiteral("TypeStatus"), picked.asString(QStringLiteral("Name")));
            ADO_Exportation.post();
        } else if (picker == P::Valuta) {
            pSetValuta(picked.value(QStringLiteral("RecNo")), picked.asString(QStringLiteral("NameValuta")),
                       picked.asString(QStringLiteral("CodeFormal")));
            ADO_Exportation.post();
        } else {
            ADO_Exportation.edit();
            ADO_Exportation.setValue(QStringLiteral("Des"), picked.asString(QStringLiteral("Description")));
            ADO_Exportation.post();
        }
    }
    if (picker == P::Valuta) pManageData(fColumn(QStringLiteral("NameValuta")));
    pManageLock();
    pJumpNextColumn();
}

void TForm_Exr_Instrument::pPickCheques()
{
    if (!fEditing()) return;
    if (vKind.payer && !fPartyChosen()) {
        pMsgError(QStringLiteral("دریافت کننده را مشخص کنید."));
        return;
    }
    if (vKind.accountKinds.contains(fIndexDocument()) && vRNAccountBank == 0) {
        pMsgError(QStringLiteral("ابتدا حساب بانکی را مشخص کنید."));
        return;
    }
    ExrCandidateCall call = vKind.candidates(fCandidateContext());
    if (vKind.pickList) {
        // The rows' instruments are not offered again: one already in a row is not taken twice.
        QJsonArray rows;
        for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
            if (!ADO_Exportation.valueAt(row, QStringLiteral("Serial")).isNull())
                rows.append(QJsonArray{ADO_Exportation.valueAt(row, QStringLiteral("Series")).toString(),
                                       ADO_Exportation.valueAt(row, QStringLiteral("Serial")).toLongLong()});
        call = vKind.pickList(call, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
    }
    QList<ExrPickColumn> columns = vKind.pickColumns;
    if (columns.isEmpty())
        columns = {{QStringLiteral("Serial"), QStringLiteral("سريال"), QStringLiteral("110"), QStringLiteral("Int")},
                   {QStringLiteral("Series"), QStringLiteral("سري"), QStringLiteral("60"), QStringLiteral("Char")},
                   {QStringLiteral("DueDate"), QStringLiteral("تاريخ چک"), QStringLiteral("80"),
                    QStringLiteral("Char")},
                   {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي"), QStringLiteral("110"),
                    QStringLiteral("Int")},
                   {QStringLiteral("NameFormal"),
                    vKind.issued ? QStringLiteral("دريافت کننده") : QStringLiteral("پرداخت کننده"),
                    QStringLiteral("160"), QStringLiteral("Char")},
                   {QStringLiteral("NameBank"),
                    vKind.issued ? QStringLiteral("حساب بانکي") : QStringLiteral("نام بانک"),
                    QStringLiteral("100"), QStringLiteral("Char")}};
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const ExrPickColumn &column : columns)
        list.ColumnAdd(column.field, column.title, column.width, column.type, QStringLiteral("edNone"),
                       QStringLiteral("30"), {},
                       column.field == QLatin1String("Rial") || column.field == QLatin1String("Num"));
    list.FormInit(call.call, vKind.pickCaption, QString(), call.values, true, 0, 0, false);
    list.ConfigForm(700);
    fShowFormModal(list);
    DataSet &picked = *list.ADO_MultiList;
    for (int chosen : list.fChosenRecNos()) {
        picked.setRecNo(chosen);
        const QVariant serial = picked.value(QStringLiteral("Serial"));
        const QString series = picked.asString(QStringLiteral("Series"));
        // A cheque already in a row stays there once.
        bool present = false;
        for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
            present =
                present || (ADO_Exportation.valueAt(row, QStringLiteral("Serial")) == serial &&
                            ADO_Exportation.valueAt(row, QStringLiteral("Series")).toString() == series);
        if (present) continue;
        if (!ADO_Exportation.value(QStringLiteral("Serial")).isNull()) pAppendRow();
        pSetCheque([&picked](const QString &field) { return picked.value(field); });
    }
    pSumRial();
    pManageLock();
}

namespace {
// The due-date list's view of an instrument window: the kind's typed list with the header's values; the
// hand-over's picks go into its rows.
class TInstrumentCheques : public TExrUsanceSource
{
public:
    explicit TInstrumentCheques(TForm_Exr_Instrument *form) : vForm(form) {}
    SqlStatement fUsanceQuery(int) const override
    {
        const ExrCandidateCall call = vForm->vKind.candidates(vContext);
        return {call.call, call.values};
    }
    bool fUsanceSaveEnabled() const override { return vPick && vForm->AclOk->isEnabled(); }
    bool fUsanceReceiverSet() const override { return !vForm->vKind.payer || vParty; }
    bool fUsanceHasLine(const QVariant &, const QVariant &) const override { return false; }
    void pUsanceAddLine(const QVariantMap &cheque) override
    {
        vForm->fAddCheque(cheque.value(QStringLiteral("serial")),
                          cheque.value(QStringLiteral("series")).toString());
    }
    ExrCandidateContext vContext;
    bool vParty = false;
    bool vPick = true;

private:
    TForm_Exr_Instrument *vForm;
};
} // namespace
void TForm_Exr_Instrument::AclListChequeExecute(bool pick)
{
    if (!vKind.chequeList || !vKind.candidates) return;
    TInstrumentCheques source(this);
    source.vPick = pick;
    source.vContext = fCandidateContext();
    source.vParty = vRNPersona || vRNCompany || vRNAccountBank_Formal;
    TForm_Exr_Usance list(&source, this);
    list.pManagerForm(vKind.chequeList);
    fShowFormModal(list);
    pSumRial();
    pManageLock();
}

bool TForm_Exr_Instrument::fAddCheque(const QVariant &serial, const QString &series)
{
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        if (ADO_Exportation.valueAt(row, QStringLiteral("Serial")) == serial &&
            ADO_Exportation.valueAt(row, QStringLiteral("Series")).toString() == series)
            return false;
    if (!ADO_Exportation.value(QStringLiteral("Serial")).isNull()) pAppendRow();
    const ExrCandidateCall call = vKind.candidates(fCandidateContext());
    const QSqlRecord cheque = fExrCandidateCheque(call, serial, series);
    pSetCheque([&](const QString &field) {
        if (field == QLatin1String("Serial")) return serial;
        return cheque.value(field);
    });
    return true;
}

bool TForm_Exr_Instrument::fFillCheque()
{
    const QVariant serial = ADO_Exportation.value(QStringLiteral("Serial"));
    const ExrCandidateCall call = vKind.candidates(fCandidateContext());
    const QSqlRecord cheque =
        serial.isNull() ? QSqlRecord() : fExrCandidateCheque(call, serial, std::nullopt);
    const bool found = !cheque.isEmpty();
    pSetCheque([&](const QString &field) {
        if (field == QLatin1String("Serial")) return serial;
        return cheque.value(field);
    });
    pSumRial();
    return found;
}

void TForm_Exr_Instrument::pSetCheque(const std::function<QVariant(const QString &)> &cheque)
{
    // The row's field and the list's column it comes from.
    static const std::pair<const char *, const char *> fields[] = {{"Serial", "Serial"},
                                                                   {"Series", "Series"},
                                                                   {"NameArm", "NameArm"},
                                                                   {"DocumentDate", "PosDate"},
                                                                   {"CodeFormal", "CodeFormal"},
                                                                   {"NameFormal", "NameFormal"},
                                                                   {"Date", "DueDate"},
                                                                   {"Num", "Num"},
                                                                   {"RateValuta", "RateValuta"},
                                                                   {"Rial", "Rial"},
                                                                   {"DRNValuta", "RNValuta"},
                                                                   {"Des", "Des"},
                                                                   {"AdvertRecNo", "AdvertRecNo"},
                                                                   {"BeforeNum", "Num"}};
    ADO_Exportation.edit();
    // A description typed before the cheque was chosen stays.
    const bool described = !ADO_Exportation.asString(QStringLiteral("Des")).trimmed().isEmpty();
    for (const auto &[field, column] : fields)
        if ((vKind.chequeFields.isEmpty() || vKind.chequeFields.contains(QLatin1String(field))) &&
            !(described && qstrcmp(field, "Des") == 0))
            ADO_Exportation.setValue(QLatin1String(field), cheque(QLatin1String(column)));
    if (ADO_Exportation.value(QStringLiteral("Series")).isNull())
        ADO_Exportation.setValue(QStringLiteral("Series"), QString());
    if (vKind.newDueDate && ADO_Exportation.asString(QStringLiteral("Date")).trimmed().isEmpty() &&
        !ADO_Exportation.value(QStringLiteral("Serial")).isNull())
        ADO_Exportation.setValue(QStringLiteral("Date"), Session.TodaySolar);
    ADO_Exportation.post();
}

void TForm_Exr_Instrument::AclCopyRowExecute()
{
    if (!fEditing() || ADO_Exportation.recNo() <= 1) return;
    ADO_Exportation.checkBrowseMode();
    const int row = ADO_Exportation.recNo() - 1;
    static const QStringList copied{
        "RNMoein",    "Id_OperationConsts", "NameOperation", "NameBank", "DRNBank",    "NameArm", "Date",
        "CodeValuta", "DRNValuta",          "NameValuta",    "Num",      "RateValuta", "Rial",    "Des",
        "FullDes"};
    ADO_Exportation.edit();
    for (const QString &field : copied)
        ADO_Exportation.setValue(field, ADO_Exportation.valueAt(row - 1, field));
    ADO_Exportation.post();
    pSumRial();
    pManageLock();
}

void TForm_Exr_Instrument::AclCopyColumnExecute()
{
    // The current cell takes the row above's value where the kind copies its column and the row may edit it.
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (!fEditing() || ADO_Exportation.recNo() <= 1 || column <= 0 || column >= vKind.columns.size()) return;
    const QString field = vKind.columns[column].field;
    if (!vKind.copyColumns.contains(field) || !fEditableColumns().contains(column)) return;
    ADO_Exportation.checkBrowseMode();
    const QVariant above = ADO_Exportation.valueAt(ADO_Exportation.recNo() - 2, field);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(field, above);
    ADO_Exportation.post();
    pManageData(column);
    pSumRial();
}

void TForm_Exr_Instrument::pPickRequest()
{
    if (!fEditing() || !fPaysRequests() || ADO_Exportation.isEmpty()) return;
    if (vKind.cashDocument ? vRNCash == 0 : vRNAccountBank == 0) {
        pMsgError(vKind.cashDocument ? QStringLiteral("صندوق را مشخص کنید.")
                                     : QStringLiteral("ابتدا حساب بانکی را مشخص کنید."));
        return;
    }
    // Lines the other rows name, or the request list picked, are not offered again.
    QStringList named;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        if (row + 1 != ADO_Exportation.recNo() &&
            ADO_Exportation.valueAt(row, QStringLiteral("AdvertIndex")).toInt() == 3990)
            named << ADO_Exportation.valueAt(row, QStringLiteral("AdvertRecNo")).toString();
    const int key = fDocumentKey();
    const int picks = vPurposesOf == key ? key : -1;
    TForm_MultiList list(this);
    // The payee chosen limits the lines to its own (a cash box is the payee of a cheque issued into it); a
    // cash document pays in its box's currencies, a cheque in the base currency.
    pExrOpenRequestLines(list, QStringLiteral("لیست درخواست پرداخت"),
                         {key, picks, named.join(u','), vRNPersona, vRNCompany, vRNAccountBank_Formal,
                          fPayeeCash(), vKind.cashDocument ? vRNCash : 0,
                          vKind.cashDocument ? 0 : vBaseValuta},
                         false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    DataSet &picked = *list.ADO_MultiList;
    picked.setRecNo(chosen.first());
    pTakePayee(picked);
    const QScopedValueRollback<bool> completing(vCompleting, true);
    if (vKind.cashDocument)
        pSetValuta(picked.value(QStringLiteral("RNValuta")), picked.asString(QStringLiteral("NameValuta")),
                   picked.asString(QStringLiteral("CodeValuta")));
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("AdvertRecNo"), picked.value(QStringLiteral("DId")));
    ADO_Exportation.setValue(QStringLiteral("AdvertIndex"), 3990);
    ADO_Exportation.setValue(QStringLiteral("AdvertNo"), picked.asString(QStringLiteral("RequestNo")));
    ADO_Exportation.setValue(QStringLiteral("Des"), picked.asString(QStringLiteral("Des")));
    if (!vKind.cashDocument) ADO_Exportation.setValue(QStringLiteral("RateValuta"), 1);
    pSetRowAmount(picked.asString(QStringLiteral("RemainAmount")));
    pManageLock();
}

void TForm_Exr_Instrument::pSetRowAmount(const QString &amount)
{
    const Money num = fStrToMoney(amount);
    const Money rate = fMoney(ADO_Exportation.value(QStringLiteral("RateValuta")));
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("Num"), num.toString());
    ADO_Exportation.setValue(QStringLiteral("Rial"),
                             (rate.isZero() ? num : (Exact(num) * Exact(rate)).convert(0)).toString());
    ADO_Exportation.post();
    pSumRial();
}
