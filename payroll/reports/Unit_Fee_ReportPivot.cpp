#include "reports/Unit_Fee_ReportPivot.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>

TForm_Fee_ReportPivot::TForm_Fee_ReportPivot(QWidget *parent)
    : TForm_Main_Pivot(FirstReport + 6, QStringLiteral("گزارش تحليلي"), parent)
{
    setObjectName(QStringLiteral("Form_Fee_ReportPivot"));
    ComboBox_Area = new QComboBox(this);
    ComboBox_Area->setObjectName(QStringLiteral("ComboBox_Area"));
    ComboBox_Area->setMinimumWidth(150);
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT NoReport, Title FROM Main.Tbl_Main_PivotSource "
                                                "WHERE NoReport BETWEEN ? AND ? ORDER BY NoReport"),
                                 {FirstReport, FirstReport + 10});
        while (q.next())
            ComboBox_Area->addItem(q.value(1).toString(), q.value(0));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    ComboBox_Area->setCurrentIndex(qMax(0, ComboBox_Area->findData(FirstReport + 6)));
    connect(ComboBox_Area, &QComboBox::currentIndexChanged, this, [this] {
        if (ComboBox_Area->currentIndex() >= 0) pSetReport(ComboBox_Area->currentData().toInt());
    });
    ToolBar_Main->insertWidget(ToolBar_Main->actions().value(0), ComboBox_Area);
    ToolBar_Main->insertWidget(ToolBar_Main->actions().value(0), new QLabel(QStringLiteral("موضوع:"), this));
}
