#include "reports/Unit_Bud_CashReport.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>

TForm_Bud_CashReport::TForm_Bud_CashReport(QWidget *parent) : TForm_Acc_CashReport(parent)
{
    setObjectName(QStringLiteral("Form_Bud_CashReport"));
    auto *periods = new QWidget(this);
    auto *row = new QHBoxLayout(periods);
    row->setContentsMargins(0, 0, 0, 0);
    DBLookup_DefineBudget = new QComboBox(periods);
    DBLookup_DefineBudget->setObjectName(QStringLiteral("DBLookup_DefineBudget"));
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, Name, StartDate, EndDate FROM Tbl_Clr_StandardPeriod "
                                  "WHERE Company = ? AND FiscalYear = ? ORDER BY RecNo"),
                   {Session.CompanyCode, Session.FiscalYearStart});
    while (q.next())
        DBLookup_DefineBudget->addItem(q.value(1).toString(),
                                       QStringList{q.value(2).toString(), q.value(3).toString()});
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
