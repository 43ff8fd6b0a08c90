#include "chart/Unit_Acc_DefaultFormal.h"

#include "chart/Unit_Acc_DefaultFormalData.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr const char *DefaultFormalCaptions[14] = {"",
                                                   "سایر:",
                                                   "اشخاص:",
                                                   "شرکتها :",
                                                   "مرکز مسئوليت :",
                                                   "فعالیت:",
                                                   "اعتبار اسنادی:",
                                                   "حسابهای بانکی:",
                                                   "ارز:",
                                                   "انبار:",
                                                   "اموال و دارایی ثابت:",
                                                   "صندوق:",
                                                   "گروه کالا و فروش:",
                                                   "گروه مشتریان:"};
} // namespace

TForm_Acc_DefineFormalAssumption::TForm_Acc_DefineFormalAssumption(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("تعیین اطلاعات پیش فرض"));
    setLayoutDirection(Qt::RightToLeft);
    auto *grid = new QGridLayout;
    for (int kind = 1; kind <= FormalKindCount; ++kind) {
        grid->addWidget(new QLabel(QString::fromUtf8(DefaultFormalCaptions[kind])), kind, 0);
        for (auto *boxes : {&MyEdit_Name, &MyEdit_Code, &MyEdit_Group}) {
            (*boxes)[kind] = new QLineEdit;
            (*boxes)[kind]->setReadOnly(true);
        }
        auto *select = new QPushButton(QStringLiteral("..."));
        connect(select, &QPushButton::clicked, this, [this, kind] { pSelectFormalAssumption(kind); });
        grid->addWidget(MyEdit_Name[kind], kind, 1);
        grid->addWidget(select, kind, 2);
        grid->addWidget(MyEdit_Code[kind], kind, 3);
        grid->addWidget(MyEdit_Group[kind], kind, 4);
    }
    auto *tools = new QToolBar(this);
    QAction *ok =
        tools->addAction(QStringLiteral("تائيد"), this, &TForm_Acc_DefineFormalAssumption::AclOkExecute);
    ok->setObjectName(QStringLiteral("AclOk"));
    ok->setShortcut(QKeySequence(Qt::Key_F2));
    // A chosen default is saved already: undo and exit only close the dialog.
    tools->addAction(QStringLiteral("لغو"), this, &QDialog::reject)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    tools->addAction(QStringLiteral("خروج"), this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(grid);
}

void TForm_Acc_DefineFormalAssumption::AclOkExecute()
{
    if (fMsgYesNo(
            QStringLiteral("تمام اسناد  با وضعیت یادداشت درسال مالی جاری موقت می شوند! \r همچنین در صورت  "
                           "وجود نواقص در اطلاعات اسناد ،  اطلاعات بصورت پیش فرض اصلاح می شود؛ آیا اطمینان "
                           "دارید؟")) != mrYes)
        return;
    try {
        pAccConfirmTransferredNotes();
        pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    accept();
}

void TForm_Acc_DefineFormalAssumption::ShowForm()
{
    TForm_Acc_DefineFormalAssumption form;
    fShowFormModal(form);
}

void TForm_Acc_DefineFormalAssumption::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AclFetchExecute();
}

void TForm_Acc_DefineFormalAssumption::AclFetchExecute()
{
    for (int kind = 1; kind <= FormalKindCount; ++kind) {
        MyEdit_Name[kind]->clear();
        MyEdit_Code[kind]->clear();
        MyEdit_Group[kind]->clear();
    }
    try {
        for (const AccDefaultFormal &row : fAccDefaultFormals()) {
            MyEdit_Code[row.kind]->setText(row.code);
            MyEdit_Name[row.kind]->setText(row.name);
            MyEdit_Group[row.kind]->setText(row.group);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineFormalAssumption::pSelectFormalAssumption(int kind)
{
    const FormalKind *k = fFormalKind(kind);
    if (!k) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {kind};
    picker.pManageForm(QLatin1String(k->table), QString::fromUtf8(k->listCaption), filter, false);
    fShowFormModal(picker);
    if (picker.vCodeFormal.isEmpty()) return;
    try {
        pSaveDefault(kind, picker.vRNFormal.toInt(), picker.vRNGroupFormal.toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineFormalAssumption::pSaveDefault(int kind, int account, int group)
{
    if (!fFormalKind(kind)) return;
    pAccSaveDefaultFormal(kind, account, group);
    AclFetchExecute();
}
