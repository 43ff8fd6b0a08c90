#include "reports/Unit_Bud_CashReport.h"

#include "reports/Unit_Bud_AccountPerusalData.h"

#include "controls/MyEdit.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

TForm_Bud_CashReport::TForm_Bud_CashReport(QWidget *parent) : TForm_Acc_CashReport(parent)
{
    setObjectName(QStringLiteral("Form_Bud_CashReport"));
    auto *periods = new QWidget(this);
    auto *row = new QHBoxLayout(periods);
    row->setContentsMargins(0, 0, 0, 0);
    DBLookup_DefineBudget = new QComboBox(periods);
    DBLookup_DefineBudget->setObjectName(QStringLiteral("DBLookup_DefineBudget"));
    try {
        for (const BudStandardPeriod &period : fBudFiscalStandardPeriods())
            DBLookup_DefineBudget->addItem(period.name, QStringList{period.start, period.end});
    } catch (const SqlError &e) {
        // The report stands without the periods: its own dates are still typed.
        pMsgSqlError(e);
    }
    row->addWidget(new QLabel(QStringLiteral("دوره بودجه:"), periods));
    row->addWidget(DBLookup_DefineBudget);
    row->addStretch();
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) box->insertWidget(1, periods);
    if (DBLookup_DefineBudget->count() > 0) pSetPeriod(0);
    connect(DBLookup_DefineBudget, &QComboBox::currentIndexChanged, this, [this](int index) {
        pSetPeriod(index);
        Label_Warning->pStart();
    });
}

void TForm_Bud_CashReport::pSetPeriod(int index)
{
    const QStringList dates = DBLookup_DefineBudget->itemData(index).toStringList();
    if (dates.size() != 2) return;
    RadioButton_Date->setChecked(true);
    MyEdit_StartDate->setText(dates.first());
    MyEdit_EndDate->setText(dates.last());
}
