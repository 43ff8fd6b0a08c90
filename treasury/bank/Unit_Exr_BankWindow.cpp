#include "bank/Unit_Exr_BankWindow.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QSqlQuery>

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
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT lf.CodeFormal, lf.NameFormal, v.NameValuta, b.IndexInvoice FROM View_Acc_ListFormal lf"
            " JOIN Tbl_Acc_DefineAccountBank b ON b.Company = lf.Company AND b.RecNo = lf.RecNo"
            " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = b.Company AND v.RecNo = b.RNValuta"
            " WHERE lf.Company = ? AND lf.RecNo = ? AND lf.StateFormal = 7"),
        {Session.CompanyCode, recNo});
    if (!q.next()) return false;
    code->setText(q.value(0).toString());
    name->setText(q.value(1).toString());
    if (valuta) *valuta = q.value(2).toString();
    if (bankFormat) *bankFormat = q.value(3).toInt();
    return true;
}
