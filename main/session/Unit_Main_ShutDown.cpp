#include "session/Unit_Main_ShutDown.h"

#include "controls/MyControlExit.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_ControlUsers.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_BackUp.h"
#include "shell/Unit_Main_Program.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {
QPixmap fPicture(const QSize &size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0xe8f0f8));
    gradient.setColorAt(1, QColor(0x6f8fb3));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}
} // namespace

bool fCloseEditingForms(const QWidget *except)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == except || !window->isVisible() ||
            !window->findChild<TMyControlExit *>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        if (!window->close()) return false;
    }
    return true;
}

TForm_Main_ShutDown::TForm_Main_ShutDown(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Main_ShutDown"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setLayoutDirection(Qt::RightToLeft);

    Image_ShutDown = new QLabel(this);
    Image_ShutDown->setPixmap(fPicture(QSize(420, 220)));
    Image_ShutDown->setScaledContents(true);
    // The question stands on the picture, above the three answers.
    auto *question =
        new QLabel(QStringLiteral("خروج از سیستم\n\nآيا مايل به خروج از سيستم هستيد؟"), Image_ShutDown);
    question->setObjectName(QStringLiteral("Label_Question"));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    QFont big = question->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    question->setFont(big);
    (new QVBoxLayout(Image_ShutDown))->addWidget(question);

    const auto action = [this](const QString &hint, const QKeySequence &key,
                               void (TForm_Main_ShutDown::*execute)()) {
        auto *acl = new QAction(this);
        acl->setShortcut(key);
        acl->setToolTip(hint);
        addAction(acl);
        connect(acl, &QAction::triggered, this, execute);
        return acl;
    };
    AclCancel = action(QStringLiteral("Ctrl+Z"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                       &TForm_Main_ShutDown::AclCancelExecute);
    AclChangeUser = action(QStringLiteral("Ctrl+R"), QKeySequence(Qt::CTRL | Qt::Key_R),
                           &TForm_Main_ShutDown::AclChangeUserExecute);
    AclExit =
        action(QStringLiteral("Esc"), QKeySequence(Qt::Key_Escape), &TForm_Main_ShutDown::AclExitExecute);

    const auto button = [this](const QString &caption, QAction *acl) {
        auto *bitBtn = new QPushButton(caption, this);
        bitBtn->setToolTip(acl->toolTip());
        bitBtn->setAutoDefault(false);
        connect(bitBtn, &QPushButton::clicked, acl, &QAction::trigger);
        return bitBtn;
    };
    // From the right: Cancel, Change of user, Exit.
    BitBtn_Cancel = button(QStringLiteral("انصراف"), AclCancel);
    BitBtn_ChangeUser = button(QStringLiteral("تغيير کاربر"), AclChangeUser);
    BitBtn_Exit = button(QStringLiteral("   خروج   "), AclExit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_Cancel);
    buttons->addWidget(BitBtn_ChangeUser);
    buttons->addWidget(BitBtn_Exit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image_ShutDown);
    layout->addLayout(buttons);
}

void TForm_Main_ShutDown::AclExitExecute()
{
    // Edits are settled before the backup, so that it holds them.
    if (!fCloseEditingForms(this) || !fBackUpOnLeaving()) return;
    CallControlUsers();
    pEndProgram(0);
}

void TForm_Main_ShutDown::AclChangeUserExecute()
{
    if (!fCloseEditingForms(this)) return;
    accept();
    pChangeUser();
}

void TForm_Main_ShutDown::AclCancelExecute()
{
    reject();
}

void TForm_Main_ShutDown::CallControlUsers()
{
    pControlUsers(this, TOperationType::OpLogOff, 0, {}, {}, {});
}

bool TForm_Main_ShutDown::fBackUpOnLeaving()
{
    if (!DM_Main().CADO_BackUpAndRestore()) return true;
    const DataSet &settings = DM_Main().ADO_BackUpAndRestore;
    if (settings.isEmpty() || settings.value(QStringLiteral("AutoMaticBackUp")).toInt() != 1) return true;
    if (settings.value(QStringLiteral("Request")).toInt() == 1) {
        const int answer = fMsgQuestion(QStringLiteral("آيا از اطلاعات پشتيبان گيري شود؟"), 3);
        if (answer == mrCancel) return false;
        if (answer == mrNo) return true;
    }
    TForm_Main_BackUp backUp(this);
    pScreenCursor(Qt::WaitCursor);
    backUp.MyEdit_Des->setText(QStringLiteral("هنگام خروج از سیستم"));
    if (backUp.fBackUpDataBase()) {
        pScreenCursor(Qt::ArrowCursor);
        return true;
    }
    // A backup that keeps failing must not keep the user in the program.
    return fMsgYesNo(QStringLiteral("آيا بدون پشتيبان گيري از سيستم خارج مي شويد؟"), MsgDlgBtn::No) == mrYes;
}
