#include "activities/Unit_Ass_NotAbsorb.h"

#include "activities/Unit_Ass_ActivitiesData.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Ass_NotAbsorb::TForm_Ass_NotAbsorb(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_NotAbsorb"));
    setWindowTitle(QStringLiteral("هزينه جذب نشده"));
    setLayoutDirection(Qt::RightToLeft);
    vBalloonNew = vBalloonChanged = 1;
    pSetRight(Verb::Edit, RightNotAbsorb, QStringLiteral("ويرايش"));
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setVisible(false);
    AclSelectProject = fAddAction("AclSelectProject", QStringLiteral("انتخاب فعالیت"),
                                  [this] { AclSelectProjectExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclExit});
    MyEdit_CodeProject = new TMyEdit(this);
    MyEdit_CodeProject->setObjectName(QStringLiteral("MyEdit_CodeProject"));
    MyEdit_CodeProject->setReadOnly(true);
    MyEdit_NameProject = new TMyEdit(this);
    MyEdit_NameProject->setObjectName(QStringLiteral("MyEdit_NameProject"));
    MyEdit_NameProject->setReadOnly(true);
    auto *pick = new QToolButton(this);
    pick->setDefaultAction(AclSelectProject);
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_CodeProject);
    code->addWidget(pick);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد فعالیت"), code);
    fields->addRow(QStringLiteral("عنوان فعالیت:"), MyEdit_NameProject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addStretch();
    AclSearchExecute();
    resize(520, 180);
}

void TForm_Ass_NotAbsorb::pSetProject(int project)
{
    vProject = project;
    MyEdit_CodeProject->clear();
    MyEdit_NameProject->clear();
    if (!project) return;
    const auto [code, name] = fAssActivity(project);
    MyEdit_CodeProject->setText(code);
    MyEdit_NameProject->setText(name);
}

// The company's stored activity; browsing, where only editing is offered.
void TForm_Ass_NotAbsorb::AclSearchExecute()
{
    pSetProject(fAssNotAbsorbActivity());
    TFormBase::AclSearchExecute();
    AclEdit->setEnabled(true);
    AclSelectProject->setEnabled(false);
}

void TForm_Ass_NotAbsorb::AclEditExecute()
{
    if (fVerbDenied(Verb::Edit)) return;
    vNew = false;
    pLock(false);
    AclSelectProject->setEnabled(true);
}

void TForm_Ass_NotAbsorb::AclSelectProjectExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست فعالیت ها"),
                  QStringLiteral("NameProject"), QStringLiteral("عنوان"), QStringLiteral("CodeProject"),
                  QStringLiteral("کد"), QString(), false, 95, 90);
    list.pSetFocusDefault(1);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetProject(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

// No activity picked keeps the stored one (none for a new row).
void TForm_Ass_NotAbsorb::pSave()
{
    pAssSaveNotAbsorb(vProject ? QVariant(vProject) : QVariant());
}
