#include "accounts/Unit_Sal_SelectSaleMethod.h"

#include "accounts/Unit_Sal_GroupAccountData.h"
#include "accounts/Unit_Sal_MoeinBox.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Unit_RecordVersion.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>

TForm_Sal_SelectSaleMethod::TForm_Sal_SelectSaleMethod(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SelectSaleMethod"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::Edit, 3130);
    pSetRight(Verb::Delete, 3130);
    AclNew->setVisible(false);
    vBalloonChanged = 1;

    MyEdit_GroupCode = new TMyEdit(this);
    MyEdit_GroupCode->setReadOnly(true);
    MyEdit_GroupName = new TMyEdit(this);
    MyEdit_GroupName->setReadOnly(true);
    AclFirst->setText(QStringLiteral("سطر اول"));
    AclBack->setText(QStringLiteral("سطر قبل"));
    AclNext->setText(QStringLiteral("سطر بعد"));
    AclLast->setText(QStringLiteral("سطر آخر"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *group = new QFormLayout;
    group->addRow(QStringLiteral("کد گروه :"), MyEdit_GroupCode);
    group->addRow(QStringLiteral("عنوان گروه :"), MyEdit_GroupName);

    const char *const captions[] = {
        "معين حساب فروش :", "معين حساب برگشت از فروش :", "بهاي تمام شده کالاي فروش رفته :"};
    auto *accounts = new QHBoxLayout;
    QList<QWidget *> pickers;
    for (int side = 0; side < 2; ++side) {
        auto *box = new QGroupBox(side == 0 ? QStringLiteral("ريالي") : QStringLiteral("ارزي"), this);
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < 3; ++i) {
            const int n = side * 3 + i;
            MoeinBox[n] = new TSal_MoeinBox(n + 1, this, QStringLiteral("ليست حسابهاي کل"));
            MoeinBox[n]->addTo(grid, i, QString::fromUtf8(captions[i]));
            MoeinBox[n]->MyEdit_Code->setReadOnly(true);
            connect(MoeinBox[n], &TSal_MoeinBox::picked, this, [this, n](int recNo) { vPicked[n] = recNo; });
            pickers << MoeinBox[n]->BitBtn_Pick;
        }
        accounts->addWidget(box);
    }
    // The cost of goods sold is not kept here.
    MoeinBox[2]->setVisible(false);
    MoeinBox[5]->setVisible(false);

    MyDBGrid_ListSaleMethod = fListGrid(
        &ADO_SelectSaleMethod,
        {{QStringLiteral("Code"), QStringLiteral("کد")}, {QStringLiteral("Name"), QStringLiteral("عنوان")}},
        this);
    MyDBGrid_ListSaleMethod->setObjectName(QStringLiteral("MyDBGrid_ListSaleMethod"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(group);
    layout->addLayout(accounts);
    layout->addWidget(MyDBGrid_ListSaleMethod, 1);
    addEditControls(pickers);
    addBrowseControls({MyDBGrid_ListSaleMethod});
    setDataSet(&ADO_SelectSaleMethod);
    resize(900, 560);
}

void TForm_Sal_SelectSaleMethod::pManagerForm(int refGroup, int type, const QString &code,
                                              const QString &name)
{
    vRefGroup = refGroup;
    vType = type;
    MyEdit_GroupCode->setText(code);
    MyEdit_GroupName->setText(name);
    setWindowTitle(type == 1 ? QStringLiteral("معين براساس نحوه فروش")
                             : QStringLiteral("معين براساس فرایند فروش"));
    ADO_SelectSaleMethod.close();
    const SqlStatement rows = fSalGroupMethodRows(vRefGroup, vType);
    ADO_SelectSaleMethod.setSql(rows.sql, rows.values);
    ADO_SelectSaleMethod.open();
    AclSearchExecute();
}

void TForm_Sal_SelectSaleMethod::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    for (int i = 0; i < 6; ++i) {
        MoeinBox[i]->setRecNo(ADO_SelectSaleMethod.value(QStringLiteral("RefMoein%1").arg(i + 1)).toInt());
        vPicked[i] = 0;
    }
    pShowEditors();
}

void TForm_Sal_SelectSaleMethod::AclClearExecute()
{
    TFormBase::AclClearExecute();
    for (int i = 0; i < 6; ++i) {
        MoeinBox[i]->clear();
        vPicked[i] = 0;
    }
}

void TForm_Sal_SelectSaleMethod::pShowEditors()
{
    // A sale process shows its sales accounts, a return process its returns accounts; methods show both.
    const int processType = ADO_SelectSaleMethod.value(QStringLiteral("IndexTypeProcess")).toInt();
    const bool sales = vType == 1 || processType == 1;
    const bool returns = vType == 1 || processType == 2;
    MoeinBox[0]->setVisible(sales);
    MoeinBox[3]->setVisible(sales);
    MoeinBox[1]->setVisible(returns);
    MoeinBox[4]->setVisible(returns);
}

void TForm_Sal_SelectSaleMethod::pSave()
{
    pSalSaveGroupMethod(ADO_SelectSaleMethod.value(QStringLiteral("RecNo")),
                        QList<int>(std::begin(vPicked), std::end(vPicked)), fEditVersion());
}

void TForm_Sal_SelectSaleMethod::pDelete()
{
    // The row as the list shows it.
    pSalClearGroupMethod(ADO_SelectSaleMethod.value(QStringLiteral("RecNo")),
                         ADO_SelectSaleMethod.value(RecordVersionColumn));
}
