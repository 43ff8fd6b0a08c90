#include "documents/Unit_Clr_SortingProgress.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_SortingProgressData.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_SortingProgress::TForm_Clr_SortingProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_SortingProgress"));
    setWindowTitle(QStringLiteral("مرتب سازی اسناد انبار"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    AclSort = bar->addAction(QStringLiteral("    مرتب سازی    "));
    AclSort->setObjectName(QStringLiteral("AclSort"));
    AclExit = bar->addAction(QStringLiteral("خروج"));
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    layout->addWidget(bar);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("انتخاب نوع فرم:"), this), 0, 0);
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    grid->addWidget(ComboBox_Kind, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("انتخاب انبار:"), this), 1, 0);
    MyEdit_NameCellar = new TMyEdit(this);
    MyEdit_NameCellar->setObjectName(QStringLiteral("MyEdit_NameCellar"));
    MyEdit_NameCellar->setReadOnly(true);
    grid->addWidget(MyEdit_NameCellar, 1, 1);
    AclSelectCellar = new QAction(QStringLiteral("..."), this);
    auto *pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName(QStringLiteral("BitBtn_SelectCellar"));
    connect(pick, &QPushButton::clicked, AclSelectCellar, &QAction::trigger);
    grid->addWidget(pick, 1, 2);
    layout->addLayout(grid);
    Label_Message = new QLabel(QStringLiteral("..."), this);
    Label_Message->setObjectName(QStringLiteral("Label_Message"));
    Label_Message->setWordWrap(true);
    layout->addWidget(Label_Message);
    Button_Confirm = new QPushButton(QStringLiteral("تایید"), this);
    Button_Confirm->setObjectName(QStringLiteral("Button_Confirm"));
    Button_Confirm->hide();
    layout->addWidget(Button_Confirm, 0, Qt::AlignLeft);
    resize(460, 200);

    for (const IdName &kind : fClrSortableKinds(Session.FiscalYearStart))
        ComboBox_Kind->addItem(kind.name, kind.key);

    connect(AclSort, &QAction::triggered, this, &TForm_Clr_SortingProgress::AclSortExecute);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    connect(AclSelectCellar, &QAction::triggered, this, &TForm_Clr_SortingProgress::AclSelectCellarExecute);
    connect(Button_Confirm, &QPushButton::clicked, this, [this] {
        Button_Confirm->hide();
        Label_Message->setStyleSheet(QString());
        Label_Message->setText(QStringLiteral("..."));
        AclSort->setEnabled(true);
        AclExit->setEnabled(true);
    });
}

void TForm_Clr_SortingProgress::AclSelectCellarExecute()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                  QStringLiteral("CodeCellar"), QStringLiteral("کد انبار"), QStringLiteral("NameCellar"),
                  QStringLiteral("عنوان انبار"), fClrCompanyCellarsCondition(),
                  QVariantList{Session.CompanyCode}, false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    vRNCellar = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_NameCellar->setText(list.ADO_MultiList->asString(QStringLiteral("NameCellar")));
}

void TForm_Clr_SortingProgress::pStop(const QString &text, bool success)
{
    QApplication::restoreOverrideCursor();
    Label_Message->setStyleSheet(success ? QStringLiteral("color: green") : QStringLiteral("color: red"));
    Label_Message->setText(text);
    Button_Confirm->show();
    // After a success the tools stay off until the message is confirmed.
    AclSort->setEnabled(!success);
    AclExit->setEnabled(!success);
}

void TForm_Clr_SortingProgress::AclSortExecute()
{
    AclSort->setEnabled(false);
    AclExit->setEnabled(false);
    if (ComboBox_Kind->count() == 0) {
        AclSort->setEnabled(true);
        AclExit->setEnabled(true);
        return;
    }
    Label_Message->setStyleSheet(QString());
    Label_Message->setText(QStringLiteral("لطفا تا پایان عملیات مرتب سازی منتظر بمانید"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (vRNCellar == 0) {
        pStop(QStringLiteral("انبار انتخاب نشده است"));
        return;
    }
    const int kind = ComboBox_Kind->currentData().toInt();
    if (fClrSortBlockedByPosting(Session.FiscalYearStart, kind, vRNCellar)) {
        pStop(QStringLiteral(" بدلیل صدور سند حسابداری در سال مالی مرتب سازی امکان پذیر نیست !"));
        return;
    }
    QApplication::restoreOverrideCursor();
    if (fMsgYesNo(
            QStringLiteral("در صورت تایید تمامی اسناد \"%1\"  در انبار \"%2\" مطابق با شماره گذاری مشخص شده "
                           "مرتب می شوند?")
                .arg(ComboBox_Kind->currentText(), MyEdit_NameCellar->text()),
            MsgDlgBtn::No) != mrYes) {
        pStop(QStringLiteral("عملیات مرتب سازی لغو شد!"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        pClrSortDocuments(Session.FiscalYearStart, kind, vRNCellar);
    } catch (const SqlError &error) {
        pStop(QStringLiteral("عملیات مرتب سازی بدلیل خطا  متوقف شد") + QStringLiteral(": ") + error.text);
        return;
    }
    pStop(QStringLiteral("عملیات مرتب سازی با موفقیت انجام شد"), true);
}
