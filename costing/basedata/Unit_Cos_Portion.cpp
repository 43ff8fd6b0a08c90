#include "basedata/Unit_Cos_Portion.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_Portion::TForm_Cos_Portion(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Cos_Portion"));
    setWindowTitle(QStringLiteral("تعریف محرک بها"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    pSetRight(Verb::New, 555, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 556, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 557, QStringLiteral("حذف"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    MyEdit_NamePortion = new TMyEdit(this);
    MyEdit_NamePortion->setObjectName(QStringLiteral("MyEdit_NamePortion"));
    MyEdit_NamePortion->setMaxLength(100);
    vFields.bindText(MyEdit_NamePortion, QStringLiteral("Name_Portion"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام محرک بها :"), MyEdit_NamePortion);
    ADO_DefinePortion.setSql(
        QStringLiteral("SELECT Id, Company, Name_Portion, IsDefault FROM Tbl_Cos_DefinePortion "
                       "WHERE Company = ? ORDER BY Id"),
        {Session.CompanyCode});
    ADO_DefinePortion.setUniqueTable(QStringLiteral("Tbl_Cos_DefinePortion"));
    ADO_DefinePortion.open();
    MyDBGrid_ListPortion = fListGrid(&ADO_DefinePortion,
                                     {{QStringLiteral("Id"), QStringLiteral("کد")},
                                      {QStringLiteral("Name_Portion"), QStringLiteral("شرح محرک بها")}},
                                     this);
    MyDBGrid_ListPortion->setObjectName(QStringLiteral("MyDBGrid_ListPortion"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListPortion);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListPortion});
    setDataSet(&ADO_DefinePortion);
    resize(520, 460);
}

TForm_Cos_Portion::~TForm_Cos_Portion()
{
    setDataSet(nullptr);
}

bool TForm_Cos_Portion::fErrorInsert()
{
    MyEdit_NamePortion->setText(MyEdit_NamePortion->text().trimmed());
    if (!MyEdit_NamePortion->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("نام محرک بها"));
    fSetFocus(MyEdit_NamePortion);
    return true;
}

// Only the delete asks: a driver supplied with the system stays.
bool TForm_Cos_Portion::fInUse()
{
    if (ADO_DefinePortion.value(QStringLiteral("IsDefault")).toInt() != 1) return false;
    pMsgError(QStringLiteral("اطلاعات انتخابی پیش فرض سیستم بوده و قابل حذف نمی باشد"));
    return true;
}

void TForm_Cos_Portion::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), ADO_DefinePortion.value(QStringLiteral("Id")).toInt(),
                  ADO_DefinePortion.asString(QStringLiteral("Id")), MyEdit_NamePortion->text(),
                  windowTitle());
}
