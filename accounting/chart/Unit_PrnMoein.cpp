#include "chart/Unit_PrnMoein.h"

#include "chart/Unit_PrnMoeinData.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

namespace {
const QString PrnMoeinTemplate = QStringLiteral("Rep_Acc_PrnMoein");
} // namespace

TForm_PrnMoein::TForm_PrnMoein(QObject *parent) : QObject(parent), ADO_Print(new DataSet(this)) {}

void TForm_PrnMoein::pSetRows(const DataSet &moeins)
{
    QList<int> keys;
    for (int row = 0; row < moeins.recordCount(); ++row)
        keys << moeins.valueAt(row, QStringLiteral("RecNo")).toInt();
    ADO_Print->close();
    const SqlStatement rows = fAccMoeinPrintRows(keys);
    ADO_Print->setSql(rows.sql, rows.values);
    ADO_Print->open();
}

bool TForm_PrnMoein::fPrepare()
{
    QString error;
    if (!Report.loadTemplate(PrnMoeinTemplate, &error)) {
        pMsgNotExist(PrnMoeinTemplate);
        return false;
    }
    Report.setDataSet(ReportDataSetFirst, ADO_Print);
    pMainConfingPrint(Report);
    return true;
}

void pPreviewMoeinList(const DataSet &moeins, QWidget *parent)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31, 0, false, {}, false)) return;
    try {
        TForm_PrnMoein print;
        print.pSetRows(moeins);
        if (print.fPrepare()) print.Report.preview(parent);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
