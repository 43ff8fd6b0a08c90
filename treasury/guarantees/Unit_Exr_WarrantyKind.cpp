#include "guarantees/Unit_Exr_WarrantyKind.h"
#include "guarantees/Unit_Exr_WarrantyKindData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Exr_WarrantyKind::TForm_Exr_WarrantyKind(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_WarrantyKind"));
    setWindowTitle(QStringLiteral("انواع ضمانت نامه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Exr_WarrantyKind");
    vKeyFields = {QStringLiteral("Id")};
    pSetRight(Verb::New, 764, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 765, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 767, QStringLiteral("حذف"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    MyEdit_NamePortion = new TMyEdit(this);
    MyEdit_NamePortion->setObjectName(QStringLiteral("MyEdit_NamePortion"));
    MyEdit_NamePortion->setMaxLength(50);
    vFields.bindText(MyEdit_NamePortion, QStringLiteral("Title"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان:"), MyEdit_NamePortion);
    const SqlStatement kinds = fExrWarrantyKindRows();
    ADO_Warrantykind.setSql(kinds.sql, kinds.values);
    ADO_Warrantykind.setUniqueTable(QStringLiteral("Tbl_Exr_WarrantyKind"));
    ADO_Warrantykind.open();
    MyDBGrid_ListPortion = fListGrid(
        &ADO_Warrantykind,
        {{QStringLiteral("Id"), QStringLiteral("کد")}, {QStringLiteral("Title"), QStringLiteral("عنوان")}},
        this);
    MyDBGrid_ListPortion->setObjectName(QStringLiteral("MyDBGrid_ListPortion"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListPortion);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListPortion});
    setDataSet(&ADO_Warrantykind);
    resize(520, 460);
}

TForm_Exr_WarrantyKind::~TForm_Exr_WarrantyKind()
{
    setDataSet(nullptr);
}

bool TForm_Exr_WarrantyKind::fErrorInsert()
{
    MyEdit_NamePortion->setText(MyEdit_NamePortion->text().trimmed());
    if (!MyEdit_NamePortion->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان"));
    fSetFocus(MyEdit_NamePortion);
    return true;
}

bool TForm_Exr_WarrantyKind::fInUse()
{
    // Any letter, given or received, that names the kind keeps it.
    if (!fExrWarrantyKindUsed(ADO_Warrantykind.value(QStringLiteral("Id")))) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Exr_WarrantyKind::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), ADO_Warrantykind.value(QStringLiteral("Id")).toInt(),
                  ADO_Warrantykind.asString(QStringLiteral("Id")), MyEdit_NamePortion->text(), windowTitle());
}
