#include "services/Unit_Buy_ChoicePicker.h"

#include "data/DataSet.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TBuy_ChoicePicker::TBuy_ChoicePicker(QWidget *parent, const char *name, const QString &title,
                                     const QStringList &columns, int stretchColumn)
    : TFormBase(parent)
{
    setObjectName(QLatin1String(name));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(title);
    pNoQuestionOnLeaving();
    MyDBGrid_ExchequerPurpose = new QTableWidget(0, int(columns.size()), this);
    MyDBGrid_ExchequerPurpose->setObjectName(QStringLiteral("MyDBGrid_ExchequerPurpose"));
    MyDBGrid_ExchequerPurpose->setHorizontalHeaderLabels(columns);
    MyDBGrid_ExchequerPurpose->horizontalHeader()->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
    MyDBGrid_ExchequerPurpose->setSelectionBehavior(QAbstractItemView::SelectRows);
    AclOk->setText(QStringLiteral("تاييد"));
    ToolBar_RNavigator = new QToolBar(this);
    ToolBar_RNavigator->addActions({AclNew, AclDelete, AclOk, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar_RNavigator);
    layout->addWidget(MyDBGrid_ExchequerPurpose);
}

void TBuy_ChoicePicker::pSetReadOnly(bool readOnly)
{
    vReadOnly = readOnly;
    ToolBar_RNavigator->setVisible(!readOnly);
}

void TBuy_ChoicePicker::AclNewExecute()
{
    pAdvertRequest();
}

void TBuy_ChoicePicker::AclDeleteExecute()
{
    const int row = MyDBGrid_ExchequerPurpose->currentRow();
    if (vReadOnly || row < 0 || row >= fChosenCount()) return;
    if (fMsgDelete() != mrYes) return;
    pRemoveChosen(row);
    pFill();
    pBalloonStatus(8);
}
