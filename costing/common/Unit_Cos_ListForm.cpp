#include "common/Unit_Cos_ListForm.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_ControlUsers.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

TMyDBGrid *TForm_Cos_ListForm::fBuildListForm(const QList<QAction *> &actions, QFormLayout *fields,
                                              DataSet *list, const QList<QPair<QString, QString>> &columns,
                                              const QString &gridName, QSize size)
{
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(actions);
    TMyDBGrid *grid = fListGrid(list, columns, this);
    grid->setObjectName(gridName);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(grid);
    addEditControls(vFields.fControls());
    addBrowseControls({grid});
    setDataSet(list);
    resize(size);
    return grid;
}

TForm_Cos_DriverForm::TForm_Cos_DriverForm(QWidget *parent, const QString &key, int nameLength)
    : TForm_Cos_ListForm(parent), vDriverFields(new QFormLayout), vKey(key)
{
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {key};
    pSetRight(Verb::New, 555, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 556, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 557, QStringLiteral("حذف"));
    MyEdit_NamePortion = new TMyEdit(this);
    MyEdit_NamePortion->setObjectName(QStringLiteral("MyEdit_NamePortion"));
    MyEdit_NamePortion->setMaxLength(nameLength);
    vFields.bindText(MyEdit_NamePortion, QStringLiteral("Name_Portion"));
    vDriverFields->addRow(QStringLiteral("نام محرک بها :"), MyEdit_NamePortion);
}

TForm_Cos_DriverForm::~TForm_Cos_DriverForm()
{
    setDataSet(nullptr);
}

void TForm_Cos_DriverForm::pBuildDriverForm()
{
    MyDBGrid_ListPortion = fBuildListForm(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit},
        vDriverFields, &ADO_DefinePortion,
        {{vKey, QStringLiteral("کد")}, {QStringLiteral("Name_Portion"), QStringLiteral("شرح محرک بها")}},
        QStringLiteral("MyDBGrid_ListPortion"), QSize(520, 460));
}

bool TForm_Cos_DriverForm::fErrorInsert()
{
    MyEdit_NamePortion->setText(MyEdit_NamePortion->text().trimmed());
    if (!MyEdit_NamePortion->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("نام محرک بها"));
    fSetFocus(MyEdit_NamePortion);
    return true;
}

void TForm_Cos_DriverForm::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), ADO_DefinePortion.value(vKey).toInt(),
                  ADO_DefinePortion.asString(vKey), MyEdit_NamePortion->text(), windowTitle());
}
