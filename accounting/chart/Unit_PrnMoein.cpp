#include "chart/Unit_PrnMoein.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

namespace {
const QString PrnMoeinTemplate = QStringLiteral("Rep_Acc_PrnMoein");

// The marks by the kind's whole token, braces included, so kind 1 never matches "{10}".
QString fMarkColumns()
{
    QString columns;
    for (int kind = 1; kind <= 13; ++kind)
        columns += QStringLiteral(", CASE WHEN strpos(m.Formal, '{%1}') > 0 THEN '●' ELSE '' END AS Mark%1")
                       .arg(kind);
    return columns;
}
} // namespace

TForm_PrnMoein::TForm_PrnMoein(QObject *parent) : QObject(parent), ADO_Print(new DataSet(this)) {}

void TForm_PrnMoein::pSetRows(const DataSet &moeins)
{
    QList<int> keys;
    for (int row = 0; row < moeins.recordCount(); ++row)
        keys << moeins.valueAt(row, QStringLiteral("RecNo")).toInt();
    ADO_Print->close();
    ADO_Print->setSql(
        QStringLiteral("SELECT m.RecNo, m.CodeMoein, m.NameMoein, m.EssenceAccount, m.Formal,"
                       " CASE m.EssenceAccount WHEN 0 THEN 'مهم نيست' WHEN 1 THEN 'بدهکار طي دوره'"
                       " WHEN 2 THEN 'بستانکار طي دوره' WHEN 3 THEN 'بدهکار ' WHEN 4 THEN 'بستانکار '"
                       " ELSE 'بستانکار طي دوره' END AS EssenceText") +
            fMarkColumns() +
            QStringLiteral(" FROM unnest(?::int[]) WITH ORDINALITY k(RecNo, Place)"
                           " JOIN Tbl_Acc_DefineMoein m ON m.Company = ? AND m.RecNo = k.RecNo"
                           " ORDER BY k.Place"),
        {fSqlIntArray(keys), Session.CompanyCode});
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
