#include "month/Unit_Fee_EnterMonthActList.h"

#include "controls/MyEdit.h"
#include "data/Unit_Access.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_Notifier.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QFormLayout>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int DatesNew = 13937, DatesEdit = 13938, DatesDelete = 13939;
} // namespace

TForm_Fee_EnterMonthActList::TForm_Fee_EnterMonthActList(const QString &itemTitle, const QString &month,
                                                         const QStringList &dates, QWidget *parent)
    : QDialog(parent), m_month(month), m_dates(dates)
{
    setObjectName(QStringLiteral("Form_Fee_EnterMonthActList"));
    setWindowTitle(QStringLiteral(" ورود ریز اطلاعات ") + itemTitle);
    setLayoutDirection(Qt::RightToLeft);
    m_dates.sort();
    const auto action = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    AclOk = action("AclOk", QStringLiteral("تاييد"), Qt::Key_F2);
    AclDelete = action("AclDelete", QStringLiteral("حذف"), Qt::CTRL | Qt::Key_Delete);
    AclEdit = action("AclEdit", QStringLiteral("ويرايش"), Qt::Key_F3);
    AclUndo = action("AclUndo", QStringLiteral("لغو"), Qt::CTRL | Qt::Key_Z);
    AclNew = action("AclNew", QStringLiteral("جديد"), Qt::CTRL | Qt::Key_Insert);
    AclExit = action("AclExit", QStringLiteral("خروج"), Qt::Key_Escape);
    AclHelp = action("AclHelp", QStringLiteral("راهنما"), Qt::Key_F1);
    AclFirst = action("AclFirst", QStringLiteral("سطر اول"), {});
    AclBack = action("AclBack", QStringLiteral("سطر قبل"), {});
    AclNext = action("AclNext", QStringLiteral("سطر بعد"), {});
    AclLast = action("AclLast", QStringLiteral("سطر آخر"), {});
    MyEdit_FixDate = new TMyEdit(this);
    MyEdit_FixDate->setObjectName(QStringLiteral("MyEdit_FixDate"));
    MyEdit_FixDate->setReadOnly(true);
    MyEdit_FixDate->setMaximumWidth(90);
    MyEdit_Date = new TMyEdit(this);
    MyEdit_Date->setObjectName(QStringLiteral("MyEdit_Date"));
    MyEdit_Date->SetEditMode(edDigit);
    MyEdit_Date->setMaxLength(2);
    MyEdit_Date->setMaximumWidth(50);
    MyDBGrid_ActList = new QListWidget(this);
    MyDBGrid_ActList->setObjectName(QStringLiteral("MyDBGrid_ActList"));
    MyDBGrid_ActList->addItems(m_dates);

    auto *bar = new QToolBar(this);
    bar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *date = new QHBoxLayout;
    date->addWidget(MyEdit_FixDate);
    date->addWidget(MyEdit_Date);
    date->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("تاريخ :"), date);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ActList, 1);
    resize(560, 347);

    connect(AclNew, &QAction::triggered, this, [this] {
        if (fAccessDenied(QStringLiteral("ايجاد"), DatesNew)) return;
        m_new = true;
        pLock(false);
        MyEdit_FixDate->setText(m_month + u'/');
        MyEdit_Date->clear();
        MyEdit_Date->setFocus();
    });
    connect(AclEdit, &QAction::triggered, this, [this] {
        if (MyDBGrid_ActList->currentRow() < 0 || fAccessDenied(QStringLiteral("ويرايش"), DatesEdit)) return;
        m_new = false;
        pLock(false);
        MyEdit_Date->setFocus();
    });
    connect(AclOk, &QAction::triggered, this, &TForm_Fee_EnterMonthActList::AclOkExecute);
    connect(AclDelete, &QAction::triggered, this, &TForm_Fee_EnterMonthActList::AclDeleteExecute);
    connect(AclUndo, &QAction::triggered, this, [this] {
        pShowCurrent();
        MyDBGrid_ActList->setFocus();
    });
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
    const auto move = [this](int row) {
        if (row >= 0 && row < MyDBGrid_ActList->count()) MyDBGrid_ActList->setCurrentRow(row);
    };
    connect(AclFirst, &QAction::triggered, this, [move] { move(0); });
    connect(AclBack, &QAction::triggered, this, [this, move] { move(MyDBGrid_ActList->currentRow() - 1); });
    connect(AclNext, &QAction::triggered, this, [this, move] { move(MyDBGrid_ActList->currentRow() + 1); });
    connect(AclLast, &QAction::triggered, this, [this, move] { move(MyDBGrid_ActList->count() - 1); });
    connect(MyDBGrid_ActList, &QListWidget::currentRowChanged, this, [this] {
        if (!AclOk->isEnabled()) pShowCurrent();
    });
    if (!m_dates.isEmpty()) MyDBGrid_ActList->setCurrentRow(0);
    pShowCurrent();
}

void TForm_Fee_EnterMonthActList::pLock(bool browse)
{
    const bool any = MyDBGrid_ActList->count() > 0;
    MyEdit_Date->setReadOnly(browse);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    AclNew->setEnabled(browse);
    for (QAction *a : {AclFirst, AclBack, AclNext, AclLast})
        a->setEnabled(browse && any);
    MyDBGrid_ActList->setEnabled(browse);
    AclEdit->setEnabled(browse && any);
    AclDelete->setEnabled(browse && any);
}

void TForm_Fee_EnterMonthActList::pShowCurrent()
{
    const int row = MyDBGrid_ActList->currentRow();
    if (row < 0) {
        MyEdit_FixDate->setText(m_month + u'/');
        MyEdit_Date->clear();
    } else {
        const QString date = MyDBGrid_ActList->item(row)->text();
        MyEdit_FixDate->setText(date.left(8));
        MyEdit_Date->setText(date.mid(8, 2));
    }
    pLock(true);
}

void TForm_Fee_EnterMonthActList::AclOkExecute()
{
    QString day = MyEdit_Date->text().trimmed();
    if (day.size() == 1) day.prepend(u'0');
    const QString date = QString(MyEdit_FixDate->text() + day).trimmed();
    if (day.size() != 2 || !fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاریخ"));
        MyEdit_Date->setFocus();
        return;
    }
    const int row = MyDBGrid_ActList->currentRow();
    const QString old = !m_new && row >= 0 ? MyDBGrid_ActList->item(row)->text() : QString();
    if (m_dates.contains(date) && date != old) {
        pMsgError(QStringLiteral("این تاریخ قبلاً وارد شده است"));
        return;
    }
    if (!old.isEmpty()) m_dates.removeOne(old);
    m_dates << date;
    m_dates.sort();
    MyDBGrid_ActList->clear();
    MyDBGrid_ActList->addItems(m_dates);
    MyDBGrid_ActList->setCurrentRow(int(m_dates.indexOf(date)));
    pShowCurrent();
    pBalloonHint({}, QStringLiteral("اطلاعات ثبت شد."), BalloonFlags::bfInfo);
    MyDBGrid_ActList->setFocus();
}

void TForm_Fee_EnterMonthActList::AclDeleteExecute()
{
    const int row = MyDBGrid_ActList->currentRow();
    if (row < 0 || fAccessDenied(QStringLiteral("حذف"), DatesDelete)) return;
    if (fMsgDelete() != mrYes) return;
    m_dates.removeOne(MyDBGrid_ActList->item(row)->text());
    delete MyDBGrid_ActList->takeItem(row);
    pShowCurrent();
    pBalloonHint({}, QStringLiteral("اطلاعات حذف شد."), BalloonFlags::bfInfo);
}

void TForm_Fee_EnterMonthActList::ShowForm(const QString &itemTitle, const QString &month, QStringList &dates,
                                           QWidget *parent)
{
    TForm_Fee_EnterMonthActList dialog(itemTitle, month, dates, parent);
    fShowFormModal(dialog);
    dates = dialog.fDates();
}
