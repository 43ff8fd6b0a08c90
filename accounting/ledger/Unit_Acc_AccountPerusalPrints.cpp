// The account review's prints and exports: the print values and totals of the printed rows, the templates,
// the preview, print and design, and the Excel and chart exports of the shown or selected rows.

#include "ledger/Unit_Acc_AccountPerusal.h"

#include "controls/MyDBGrid.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_AccountPerusalShared.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"

#include <QRadioButton>

using namespace AccountPerusalShared;

namespace {
enum PerusalOutput
{
    PerusalPreview,
    PerusalPrint,
    PerusalDesign
};
} // namespace

QString TForm_Acc_AccountPerusal::fStatus() const
{
    if (!Label_Des->text().isEmpty()) return Label_Des->text();
    const Level *level = ListBox_Status.isEmpty() ? nullptr : fLevel(ListBox_Status.first());
    return level ? level->title : QString();
}

QVariantMap TForm_Acc_AccountPerusal::fPrintValues() const
{
    QVariantMap values{{"Memo_SDate", MyEdit_StartDate->text()},
                       {"Memo_EDate", MyEdit_EndDate->text()},
                       {"Memo_SNo", MyEdit_StartDocumentNo->text()},
                       {"Memo_ENo", MyEdit_EndDocumentNo->text()},
                       {"Memo_RecordCount", QString::number(ADO_TempAccountPerusal->recordCount())},
                       {"Memo_Des", fStatus()}};
    for (auto it = vPrintTotals.begin(); it != vPrintTotals.end(); ++it)
        values.insert(it.key(), it.value());
    values.insert(QStringLiteral("Fields"),
                  QVariantMap{{"Memo_Name", MyDBGrid_ListAccountPerusal->Columns().Items(1)->FieldName()}});
    return values;
}

namespace {
// The shown rows, or the selected ones when several are selected, in the grid's order.
void pChosenRows(const TForm_Acc_AccountPerusal &form, DataSet &rows, const QList<int> &selected)
{
    rows.close();
    QVariantList values;
    QString sql = form.fShownSql(values);
    if (selected.size() > 1) {
        QList<int> keys;
        for (int row : selected)
            keys << form.ADO_TempAccountPerusal->valueAt(row, QStringLiteral("RecNo")).toInt();
        sql = fAccPerusalRowsAmong(sql, keys);
    }
    rows.setSql(sql, values);
    rows.open();
}
} // namespace
void TForm_Acc_AccountPerusal::pPrint(int action)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    const bool currency = RadioButton_Valuta->isChecked();
    const bool six = RadioButton_Column6->isChecked();
    const QString name = fTemplateName(currency, six);
    DataSet rows(nullptr, vConnection);
    pChosenRows(*this, rows, MyDBGrid_ListAccountPerusal->SelectedRows());
    // The totals of the printed rows, exact, as texts of the template's sum memos.
    vPrintTotals.clear();
    for (const QString &field : rows.fieldNames()) {
        if (!field.endsWith(QLatin1String("Debtor"), Qt::CaseInsensitive) &&
            !field.endsWith(QLatin1String("Creditor"), Qt::CaseInsensitive))
            continue;
        Money total;
        for (int row = 0; row < rows.recordCount(); ++row)
            total += Money::fromText(rows.valueAt(row, field).toString()).value_or(Money());
        vPrintTotals.insert(QStringLiteral("Memo_Sum") + fAmountFieldName(field), fFormatThousands(total));
    }
    vPrintTotals.insert(QStringLiteral("Memo_RecordCount"), QString::number(rows.recordCount()));
    vPrinting = this;
    if (action == PerusalPreview) {
        if (vVariant != Variant::Budget)
            pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                          QStringLiteral("گزارش چاپ مرور حساب ها"));
        pReportPreviewQuery(name, rows);
    } else if (action == PerusalPrint) {
        pReportPrintQuery(name, rows);
    } else {
        pReportDesignQuery(name, windowTitle(), rows);
    }
    vPrinting = nullptr;
}

void TForm_Acc_AccountPerusal::AclPrintingExecute()
{
    pPrint(PerusalPrint);
}

void TForm_Acc_AccountPerusal::AclPrintPreviewExecute()
{
    pPrint(PerusalPreview);
}

void TForm_Acc_AccountPerusal::AclPrintSetupExecute()
{
    pPrint(PerusalDesign);
}

void TForm_Acc_AccountPerusal::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    if (vVariant != Variant::Budget)
        pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                      QStringLiteral("گزارش اکسل مرور حساب ها"));
    DataSet rows(nullptr, vConnection);
    pChosenRows(*this, rows, MyDBGrid_ListAccountPerusal->SelectedRows());
    // The export carries rial amounts whatever the screen shows.
    TMyDBGrid grid(this);
    grid.hide();
    pAddReviewColumns(&grid, RadioButton_Column4->isChecked());
    grid.SetDataSource(&rows);
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&rows, &grid, fStatus(), QStringLiteral("مرور حسابها"));
    fShowFormModal(form);
}

QString TForm_Acc_AccountPerusal::fTemplateName(bool currency, bool six) const
{
    return QStringLiteral("Rep_Acc_%1AccountPerusal%2%3")
        .arg(vVariant == Variant::Groups ? QStringLiteral("New") : QString(),
             currency ? QStringLiteral("EN") : QString(), six ? QStringLiteral("6") : QStringLiteral("4"));
}

void TForm_Acc_AccountPerusal::AclExportToCharExecute()
{
    QVariantList values;
    const QList<int> selected = MyDBGrid_ListAccountPerusal->SelectedRows();
    QList<int> keys;
    if (selected.size() > 1)
        for (int row : selected)
            keys << ADO_TempAccountPerusal->valueAt(row, QStringLiteral("RecNo")).toInt();
    const QString sql = fAccPerusalChartSql(fShownSql(values), keys);
    TForm_Main_ExportToChart chart(this);
    try {
        chart.AddFieldToLisBox(sql, values, ADO_TempAccountPerusal, MyDBGrid_ListAccountPerusal,
                               QStringLiteral("مرور حسابها"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    fShowFormModal(chart);
}
