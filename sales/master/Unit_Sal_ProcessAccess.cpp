#include "master/Unit_Sal_ProcessAccess.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefineProcessData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QToolBar>

const QStringList &TForm_Sal_ProcessAccess::fFlagColumns()
{
    static const QStringList columns{QStringLiteral("IsView"),  QStringLiteral("IsInsert"),
                                     QStringLiteral("IsEdit"),  QStringLiteral("IsDelete"),
                                     QStringLiteral("ShowDoc"), QStringLiteral("IsOK"),
                                     QStringLiteral("IsNotOK")};
    return columns;
}

TForm_Sal_ProcessAccess::TForm_Sal_ProcessAccess(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_ProcessAccess"));
    setWindowTitle(QStringLiteral("دسترسي کاربران"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    for (QAction *edit : {AclNew, AclEdit, AclDelete, AclPrinting})
        edit->setVisible(false);
    AclOk->setText(QStringLiteral("تاييد"));
    AclUndo->setText(QStringLiteral("لغو"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    Label_Process = new QLabel(this);

    ADO_ProcessForms = new DataSet(this);
    const SqlStatement forms = fSalProcessFormRows(0);
    ADO_ProcessForms->setSql(forms.sql, forms.values);
    MyDBGrid_ProcessForms = fListGrid(ADO_ProcessForms,
                                      {{QStringLiteral("FormCode"), QStringLiteral("کد")},
                                       {QStringLiteral("FormName"), QStringLiteral("عنوان")}},
                                      this);
    connect(MyDBGrid_ProcessForms->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CADO_Access(); });

    MyDBGrid_Access = new TMain_CheckGrid(
        QStringLiteral("نام کاربر"),
        {QStringLiteral("نمايش"), QStringLiteral("ايجاد"), QStringLiteral("ويرايش"), QStringLiteral("حذف"),
         QStringLiteral("عدم نمايش تاييد"), QStringLiteral("تایید"), QStringLiteral("عدم تایید")},
        this);
    // The boxes under the grid, each for one flag of every listed user.
    const QList<QPair<QString, int>> boxes{{QStringLiteral("ایجاد"), 1},  {QStringLiteral("حذف"), 3},
                                           {QStringLiteral("ویرایش"), 2}, {QStringLiteral("تایید"), 5},
                                           {QStringLiteral("نمایش"), 0},  {QStringLiteral("عدم تایید"), 6}};
    auto *all = new QHBoxLayout;
    for (const auto &[caption, flag] : boxes) {
        auto *box = new QCheckBox(caption, this);
        CheckBox_All << box;
        all->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, flag](bool on) { pCheckAll(flag, on); });
    }
    all->addStretch();

    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_ProcessForms, 2);
    lists->addWidget(MyDBGrid_Access, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Process);
    layout->addLayout(lists);
    layout->addLayout(all);
    // Who the list leaves out, so that a missing user is not looked for in vain.
    Label_NotListed = new QLabel(
        QStringLiteral(
            "کاربران غیرفعال در این فهرست نیستند، و نیز مدیران فرآیند (دارندگان «ويرايش» و «دسترسي "
            "کاربران» در «معرفي فرآيند») که به همه فرم های همه فرآیندها دسترسی دارند."),
        this);
    Label_NotListed->setObjectName(QStringLiteral("Label_NotListed"));
    Label_NotListed->setWordWrap(true);
    layout->addWidget(Label_NotListed);
    resize(940, 520);
}

TForm_Sal_ProcessAccess::~TForm_Sal_ProcessAccess() = default;

void TForm_Sal_ProcessAccess::pManageForm(DataSet *processes)
{
    vProcesses = processes;
    pShowProcess();
}

void TForm_Sal_ProcessAccess::pShowProcess()
{
    const bool any = vProcesses && !vProcesses->isEmpty();
    vProcess = any ? vProcesses->value(QStringLiteral("RecNo")).toInt() : 0;
    Label_Process->setText(QStringLiteral("عنوان فرآيند : ") +
                           (any ? vProcesses->asString(QStringLiteral("ProcessName")) : QString()));
    CADO_ProcessForms();
    if (vProcesses)
        pNavigationButtons(*vProcesses, AclFirst, AclBack, AclLast, AclNext);
    else
        pNavigationButtons(*ADO_ProcessForms, AclFirst, AclBack, AclLast, AclNext);
    AclOk->setEnabled(true);
    AclUndo->setEnabled(true);
}

void TForm_Sal_ProcessAccess::CADO_ProcessForms()
{
    const SqlStatement forms = fSalProcessFormRows(vProcess);
    ADO_ProcessForms->setSql(forms.sql, forms.values);
    ADO_ProcessForms->close();
    ADO_ProcessForms->open();
    CADO_Access();
}

int TForm_Sal_ProcessAccess::fCurrentForm() const
{
    return ADO_ProcessForms->isEmpty() ? 0 : ADO_ProcessForms->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Sal_ProcessAccess::CADO_Access()
{
    MyDBGrid_Access->pClear();
    for (QCheckBox *box : std::as_const(CheckBox_All))
        box->setChecked(false);
    const int form = fCurrentForm();
    if (form == 0) return;
    try {
        const SalProcessAccessList read = fSalProcessAccess(vProcess, form);
        vVersion = read.version;
        for (const SalProcessAccess &user : read.users)
            MyDBGrid_Access->pAddRow(user.user, user.name, user.flags);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Sal_ProcessAccess::pCheckAll(int flag, bool checked)
{
    MyDBGrid_Access->pSetAll(flag, checked);
}

void TForm_Sal_ProcessAccess::AclOkExecute()
{
    const int form = fCurrentForm();
    if (form == 0) return;
    QJsonArray rows;
    for (int row = 0; row < MyDBGrid_Access->fRowCount(); ++row) {
        QJsonObject user{{QStringLiteral("RefUser"), MyDBGrid_Access->fUserId(row)}};
        for (int i = 0; i < fFlagColumns().size(); ++i)
            user.insert(fFlagColumns()[i], MyDBGrid_Access->fFlag(row, i) ? 1 : 0);
        rows << user;
    }
    if (!fInTransaction([&] {
            pSalSaveProcessAccess(vProcess, form, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                                  vVersion);
        }))
        return;
    pMsgInfo(QStringLiteral("اطلاعات ثبت شد."));
    CADO_Access();
}

void TForm_Sal_ProcessAccess::AclUndoExecute()
{
    CADO_Access();
    fSetFocus(MyDBGrid_Access);
    pMsgInfo(QStringLiteral("تغییرات لغو شد."));
}

void TForm_Sal_ProcessAccess::AclFirstExecute()
{
    if (vProcesses) vProcesses->first();
    pShowProcess();
}

void TForm_Sal_ProcessAccess::AclBackExecute()
{
    if (vProcesses) vProcesses->prior();
    pShowProcess();
}

void TForm_Sal_ProcessAccess::AclNextExecute()
{
    if (vProcesses) vProcesses->next();
    pShowProcess();
}

void TForm_Sal_ProcessAccess::AclLastExecute()
{
    if (vProcesses) vProcesses->last();
    pShowProcess();
}
