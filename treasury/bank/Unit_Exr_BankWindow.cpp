#include "bank/Unit_Exr_BankWindow.h"
#include "bank/Unit_Exr_BankWindowData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

TMyEdit *fExrBankEdit(const char *name, QWidget *parent, bool readOnly)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

void pExrBankColumns(TMyDBGrid *grid, const QList<std::pair<const char *, QString>> &columns)
{
    for (const auto &[field, title] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(title);
        // Amounts with their thousands separators.
        const QString name = QLatin1String(field);
        if (name.endsWith(QLatin1String("Debtor")) || name.endsWith(QLatin1String("Creditor")))
            column->SetUseSaparator(true);
    }
}

void pExrReadBankList(DataSet &list, const QString &sql, const QVariantList &values, int recNo)
{
    try {
        list.close();
        list.setSql(sql, values);
        list.open();
        if (recNo == 0 || !list.locate({QStringLiteral("RecNo")}, {recNo})) list.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool fExrBankDateRefused(TMyEdit *date)
{
    const QString text = date->text();
    if (!fValidSolarDate(text))
        pMsgInvalid(QStringLiteral("تاریخ"));
    else if (text < Session.FiscalYearStart || text > Session.FiscalYearEnd)
        pMsgError(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
    else
        return false;
    fSetFocus(date);
    return true;
}

bool fExrShowBankAccount(int recNo, TMyEdit *code, TMyEdit *name, QString *valuta, int *bankFormat)
{
    code->clear();
    name->clear();
    if (recNo == 0) return false;
    const auto account = fExrBankAccountNames(recNo);
    if (!account) return false;
    code->setText(account->CodeFormal);
    name->setText(account->NameFormal);
    if (valuta) *valuta = account->NameValuta;
    if (bankFormat) *bankFormat = account->IndexInvoice;
    return true;
}
