#include "cheques/Unit_Exr_StagnantCheque.h"
#include "cheques/Unit_Exr_StagnantChequeData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QToolBar>

TForm_Exr_StagnantCheque::TForm_Exr_StagnantCheque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_StagnantCheque"));
    setWindowTitle(QStringLiteral("بدون اقدام کردن چک"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("DRecNo")};
    pSetRight(Verb::Edit, 256, QStringLiteral("ويرايش"));
    vBalloonChanged = 2;

    ADO_DefineCheque = new DataSet(this);
    const SqlStatement cheques = fExrNoActionChequeRows();
    ADO_DefineCheque->setSql(cheques.sql, cheques.values);
    ADO_DefineCheque->open();

    MyDBGrid_ListCheque = fListGrid(ADO_DefineCheque,
                                    {{QStringLiteral("NameCash"), QStringLiteral("صندوق")},
                                     {QStringLiteral("NameCashier"), QStringLiteral("صندوق دار")},
                                     {QStringLiteral("NameFormal"), QStringLiteral("پرداخت کننده")},
                                     {QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
                                     {QStringLiteral("NameArm"), QStringLiteral("شعبه و شماره حساب")},
                                     {QStringLiteral("date"), QStringLiteral("تاريخ")},
                                     {QStringLiteral("Series"), QStringLiteral("سري")},
                                     {QStringLiteral("Serial"), QStringLiteral("سريال")},
                                     {QStringLiteral("Stagnant"), QStringLiteral("بدون اقدام")}},
                                    this);
    MyDBGrid_ListCheque->setObjectName(QStringLiteral("MyDBGrid_ListCheque"));
    MyDBGrid_ListCheque->Columns().Items(8)->SetUseCheckBox(true);
    CheckBox_Stagnant = new QCheckBox(QStringLiteral("بدون اقدام"), this);
    CheckBox_Stagnant->setObjectName(QStringLiteral("CheckBox_Stagnant"));

    AclEdit->setText(QStringLiteral("ويرايش"));
    AclOk->setText(QStringLiteral("تاييد"));
    AclUndo->setText(QStringLiteral("لغو"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    AclPrinting->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_ListCheque, 1);
    layout->addWidget(CheckBox_Stagnant);

    vFields.bindSwitch(CheckBox_Stagnant, QStringLiteral("Stagnant"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListCheque});
    setDataSet(ADO_DefineCheque);
    resize(900, 560);
}

TForm_Exr_StagnantCheque::~TForm_Exr_StagnantCheque()
{
    setDataSet(nullptr);
}

void TForm_Exr_StagnantCheque::AclEditExecute()
{
    vDRecNo = ADO_DefineCheque->value(QStringLiteral("DRecNo"));
    TFormBase::AclEditExecute();
}

void TForm_Exr_StagnantCheque::pSave()
{
    pExrSetChequeNoAction(vDRecNo, CheckBox_Stagnant->isChecked());
}
