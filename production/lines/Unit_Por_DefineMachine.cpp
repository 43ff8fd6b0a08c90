#include "lines/Unit_Por_DefineMachine.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_ControlUsers.h"
#include "forms/Unit_Messages.h"
#include "lines/Unit_Por_DefineMachineData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Por_DefineMachine::TForm_Por_DefineMachine(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Por_DefineMachine"));
    setWindowTitle(QStringLiteral("تعریف ماشین"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RowId")};
    pSetRight(Verb::New, RightNew, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightEdit, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDelete, QStringLiteral("حذف"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    MyEdit_NamePortion = new TMyEdit(this);
    MyEdit_NamePortion->setObjectName(QStringLiteral("MyEdit_NamePortion"));
    MyEdit_NamePortion->setMaxLength(50);
    vFields.bindText(MyEdit_NamePortion, QStringLiteral("NameMachine"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام ماشین :"), MyEdit_NamePortion);
    pOpenPorMachines(ADO_DefineMachine);
    MyDBGrid_ListPortion = fListGrid(&ADO_DefineMachine,
                                     {{QStringLiteral("RowId"), QStringLiteral("کد")},
                                      {QStringLiteral("NameMachine"), QStringLiteral("نام ماشین")}},
                                     this);
    MyDBGrid_ListPortion->setObjectName(QStringLiteral("MyDBGrid_ListPortion"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListPortion);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListPortion});
    setDataSet(&ADO_DefineMachine);
    resize(520, 460);
}

TForm_Por_DefineMachine::~TForm_Por_DefineMachine()
{
    setDataSet(nullptr);
}

bool TForm_Por_DefineMachine::fErrorInsert()
{
    MyEdit_NamePortion->setText(MyEdit_NamePortion->text().trimmed());
    if (!MyEdit_NamePortion->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("نام ماشین"));
    fSetFocus(MyEdit_NamePortion);
    return true;
}

void TForm_Por_DefineMachine::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), ADO_DefineMachine.value(QStringLiteral("RowId")).toInt(),
                  ADO_DefineMachine.asString(QStringLiteral("RowId")), MyEdit_NamePortion->text(),
                  windowTitle());
}
