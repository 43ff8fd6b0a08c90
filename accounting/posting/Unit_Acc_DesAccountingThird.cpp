#include "posting/Unit_Acc_DesAccountingThird.h"

#include "controls/MyDBGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>

TForm_Acc_DesAccountingThird::TForm_Acc_DesAccountingThird(const QString &caption, QWidget *parent)
    : TForm_Main_DesAccounting(parent)
{
    RadioButton_Belong = new QRadioButton(caption, this);
    RadioButton_Belong->setObjectName(QStringLiteral("RadioButton_Belong"));
    Memo_Belong = new QPlainTextEdit(this);
    Memo_Belong->setObjectName(QStringLiteral("Memo_Belong"));
    Memo_Belong->setReadOnly(true);
    Memo_Belong->setMaximumHeight(70);
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) {
        box->addWidget(new QLabel(caption, this));
        box->addWidget(Memo_Belong);
        // The third's choice beside the other two.
        for (int i = 0; i < box->count(); ++i)
            if (auto *row = qobject_cast<QHBoxLayout *>(box->itemAt(i)->layout());
                row && row->indexOf(RadioButton_Creditor) >= 0) {
                row->insertWidget(row->indexOf(RadioButton_Creditor) + 1, RadioButton_Belong);
                break;
            }
    }
    MyDBGrid_Fields->setMinimumHeight(140);
    resize(600, 680);
    connect(AclCopy, &QAction::triggered, this, [this] { vCopyBelong = vBelong; });
    connect(AclPast, &QAction::triggered, this, [this] {
        vBelong = vCopyBelong;
        pShowTemplates();
    });
}

QJsonArray &TForm_Acc_DesAccountingThird::fTarget()
{
    return RadioButton_Belong->isChecked() ? vBelong : TForm_Main_DesAccounting::fTarget();
}

void TForm_Acc_DesAccountingThird::pShowTemplates()
{
    TForm_Main_DesAccounting::pShowTemplates();
    Memo_Belong->setPlainText(fDisplay(vBelong));
}

void TForm_Acc_DesAccountingThird::pTakeTemplates(QSqlQuery &query)
{
    vBelong = QJsonArray();
    if (!query.next()) return;
    vDebtor = fDesFromText(query.value(0).toString());
    vCreditor = fDesFromText(query.value(1).toString());
    vBelong = fDesFromText(query.value(2).toString());
}
