#include "master/Unit_Sal_SortingProgress.h"

#include "controls/MyEdit.h"
#include "master/Unit_Sal_DocumentNoData.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_Progress.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Sal_SortingProgress::TForm_Sal_SortingProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SortingProgress"));
    setWindowTitle(QStringLiteral("مرتب سازی اسناد فروش"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    ToolButton_Sort = bar->addAction(QStringLiteral("    مرتب سازی    "));
    ToolButton_Sort->setObjectName(QStringLiteral("ToolButton_Sort"));
    ToolButton_Exit = bar->addAction(QStringLiteral("خروج"));
    ToolButton_Exit->setObjectName(QStringLiteral("ToolButton_Exit"));
    ToolButton_Exit->setShortcut(Qt::Key_Escape);
    layout->addWidget(bar);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("شماره شروع:"), this), 0, 0);
    MyEdit_StartNo = new TMyEdit(this);
    MyEdit_StartNo->setObjectName(QStringLiteral("MyEdit_StartNo"));
    MyEdit_StartNo->SetEditMode(edDigit);
    MyEdit_StartNo->setMaxLength(9);
    grid->addWidget(MyEdit_StartNo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("انتخاب فرم:"), this), 1, 0);
    DBComboBox_ListForms = new QComboBox(this);
    DBComboBox_ListForms->setObjectName(QStringLiteral("DBComboBox_ListForms"));
    DBComboBox_ListForms->setMaxVisibleItems(25);
    grid->addWidget(DBComboBox_ListForms, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    for (const QString &note :
         {QStringLiteral("توجه : در هنگام مرتب سازی نباید هیچ سندی صادر شود!"),
          QStringLiteral(
              "توجه :  تمامی اسناد فروش به غیر از اسنادی که به سیستم حسابداری ارسال شده اند مرتب می "
              "شوند،و همچنین شماره شروع مرتب سازی به تشخیص کاربر بوده و به طور پیشفرض 1 وارد می "
              "شود!")}) {
        auto *label = new QLabel(note, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    Label_Status = new QLabel(QStringLiteral("..."), this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    Label_Status->setWordWrap(true);
    layout->addWidget(Label_Status);
    BitBtn1 = new QPushButton(QStringLiteral("تایید"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setEnabled(false);
    layout->addWidget(BitBtn1, 0, Qt::AlignLeft);
    // The notes wrap: the window grows to show them whole.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    resize(520, 320);

    connect(ToolButton_Sort, &QAction::triggered, this, &TForm_Sal_SortingProgress::ToolButton_SortClick);
    connect(ToolButton_Exit, &QAction::triggered, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_Sal_SortingProgress::BitBtn1Click);
    connect(DBComboBox_ListForms, &QComboBox::activated, this, [this] {
        Label_Status->setStyleSheet(QString());
        Label_Status->setText(QStringLiteral("..."));
    });
    FormShow();
}

void TForm_Sal_SortingProgress::FormShow()
{
    MyEdit_StartNo->setText(QStringLiteral("1"));
    DBComboBox_ListForms->clear();
    for (const KeyName &form : fSalFormsToSort())
        DBComboBox_ListForms->addItem(form.name, form.key);
    DBComboBox_ListForms->setCurrentIndex(-1);
}

void TForm_Sal_SortingProgress::pTools(bool enabled)
{
    ToolButton_Sort->setEnabled(enabled);
    ToolButton_Exit->setEnabled(enabled);
}

void TForm_Sal_SortingProgress::pCancel(const QString &message, const QString &reason)
{
    QApplication::restoreOverrideCursor();
    Label_Status->setStyleSheet(QStringLiteral("color: red"));
    Label_Status->setText(reason.isEmpty() ? message : message + u'\n' + reason);
    pTools(true);
}

void TForm_Sal_SortingProgress::ToolButton_SortClick()
{
    pTools(false);
    const QString start = MyEdit_StartNo->MainValue().trimmed();
    if (start.isEmpty()) {
        pCancel(QStringLiteral("شماره شروع مشخص نشده است"));
        return;
    }
    if (start.startsWith(u'0')) {
        pCancel(QStringLiteral("شماره شروع صحیح نمی باشد"));
        return;
    }
    if (DBComboBox_ListForms->currentIndex() < 0) {
        pCancel(QStringLiteral("هیچ فرمی انتخاب نشده است"));
        DBComboBox_ListForms->setFocus();
        return;
    }
    const int form = DBComboBox_ListForms->currentData().toInt();
    try {
        if (fSalPostedNumberHeld(form, start.toInt())) {
            pCancel(QStringLiteral("شماره شروع در اسناد حسابداری  وجود دارد"));
            return;
        }
    } catch (const SqlError &error) {
        pCancel(QStringLiteral("عملیات مرتب سازی بدلیل خطا  متوقف شد"), error.text);
        return;
    }
    if (fMyMessageDlg(QStringLiteral("آيا مايليد تمام شماره اسناد فروش مرتب شود؟"), MsgDlgType::Confirmation,
                      {MsgDlgBtn::Yes, MsgDlgBtn::No}) != mrYes) {
        pTools(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TForm_Progress progress(this);
    progress.ProgressBar->setValue(15);
    progress.show();
    try {
        pSalSortDocuments(form, start.toInt());
    } catch (const SqlError &error) {
        progress.close();
        pCancel(QStringLiteral("عملیات مرتب سازی بدلیل خطا  متوقف شد"), error.text);
        return;
    }
    progress.ProgressBar->setValue(progress.ProgressBar->maximum());
    progress.close();
    QApplication::restoreOverrideCursor();
    Label_Status->setStyleSheet(QStringLiteral("color: green"));
    Label_Status->setText(QStringLiteral("عملیات مرتب سازی با موفقیت انجام شد"));
    // Sort and close stay off until the outcome is confirmed.
    BitBtn1->setEnabled(true);
}

void TForm_Sal_SortingProgress::BitBtn1Click()
{
    pTools(true);
    BitBtn1->setEnabled(false);
    Label_Status->setStyleSheet(QString());
    Label_Status->setText(QStringLiteral("..."));
}
