#include "companies/Unit_Arm_MultiList.h"

#include "controls/MyDBGrid.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

TForm_Arm_MultiList::TForm_Arm_MultiList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Arm_MultiList"));
    setWindowTitle(QStringLiteral("ليست چند کاره"));
    setLayoutDirection(Qt::RightToLeft);
    Label_Title = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Title);
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(enter, &QShortcut::activated, this, &TForm_Arm_MultiList::pConfirm);
    resize(480, 420);
}

void TForm_Arm_MultiList::FormInit(const QString &title, const QString &sql, const QVariantList &values,
                                   const QList<QPair<QString, QString>> &columns, bool multiSelect)
{
    Label_Title->setText(title);
    ADO_List.setSql(sql, values);
    try {
        ADO_List.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyDBGrid_List = fListGrid(&ADO_List, columns, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->SetShowFilterBar(true);
    if (multiSelect) MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, &TForm_Arm_MultiList::pConfirm);
    layout()->addWidget(MyDBGrid_List);
    MyDBGrid_List->setFocus();
}

QList<int> TForm_Arm_MultiList::fSelectedRows() const
{
    return MyDBGrid_List ? MyDBGrid_List->SelectedRows() : QList<int>();
}

void TForm_Arm_MultiList::pConfirm()
{
    vChosen = ADO_List.isOpen() && !ADO_List.isEmpty();
    accept();
}
