#include "companies/Unit_Arm_MultiList.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Arm_MultiList::TForm_Arm_MultiList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Arm_MultiList"));
    setWindowTitle(QStringLiteral("ليست چند کاره"));
    setLayoutDirection(Qt::RightToLeft);
    Label_Title = new QLabel(this);
    AclNewItem = new QAction(QStringLiteral("افزودن آيتم جديد به ليست"), this);
    AclNewItem->setObjectName(QStringLiteral("AclNewItem"));
    AclNewItem->setVisible(false);
    connect(AclNewItem, &QAction::triggered, this, &TForm_Arm_MultiList::pNewItem);
    AclExportExcel = new QAction(QStringLiteral("ارسال ليست به اکسل"), this);
    AclExportExcel->setObjectName(QStringLiteral("AclExportExcel"));
    AclExportExcel->setVisible(false);
    connect(AclExportExcel, &QAction::triggered, this, [this] {
        if (ADO_List.isOpen())
            pExportList(this, &ADO_List, MyDBGrid_List, Label_Title->text(), Label_Title->text());
    });
    AclSelectAll = new QAction(QStringLiteral("انتخاب همه"), this);
    AclSelectAll->setObjectName(QStringLiteral("AclSelectAll"));
    AclSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    AclSelectAll->setEnabled(false);
    connect(AclSelectAll, &QAction::triggered, this, [this] {
        if (MyDBGrid_List && AclSelectAll->isEnabled()) pSelectAllRows(MyDBGrid_List, nullptr);
    });
    addAction(AclSelectAll);
    // The keyboard's search: Alt+Left and Alt+Right move to the next and previous shown column's filter box
    // (round the ends), Alt+Up to the current column's, Alt+Down back to the grid.
    auto search = [this](QKeyCombination key, const std::function<void()> &move) {
        auto *action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, [this, move] {
            if (!MyDBGrid_List) return;
            move();
            MyDBGrid_List->OpenFilterAt(vSelectIndex);
        });
        addAction(action);
    };
    search(Qt::ALT | Qt::Key_Left,
           [this] { vSelectIndex = MyDBGrid_List->StepShownColumn(vSelectIndex, 1); });
    search(Qt::ALT | Qt::Key_Right,
           [this] { vSelectIndex = MyDBGrid_List->StepShownColumn(vSelectIndex, -1); });
    search(Qt::ALT | Qt::Key_Up, [this] { vSelectIndex = MyDBGrid_List->SelectedIndex(); });
    auto *toGrid = new QAction(this);
    toGrid->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    connect(toGrid, &QAction::triggered, this, [this] {
        if (!MyDBGrid_List) return;
        MyDBGrid_List->SetSelectedIndex(vSelectIndex);
        MyDBGrid_List->setFocus();
    });
    addAction(toGrid);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNewItem, AclExportExcel});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(fRowMovesBar(this, &ADO_List));
    layout->addWidget(Label_Title);
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(enter, &QShortcut::activated, this, &TForm_Arm_MultiList::pConfirm);
    resize(480, 420);
}

void TForm_Arm_MultiList::FormInit(const QString &title, const QString &sql, const QVariantList &values,
                                   const QList<QPair<QString, QString>> &columns, bool multiSelect,
                                   bool exportToExcel)
{
    FormInit(
        title,
        [&](DataSet &list) {
            list.setSql(sql, values);
            list.open();
        },
        columns, multiSelect, exportToExcel);
}

void TForm_Arm_MultiList::FormInit(const QString &title, const std::function<void(DataSet &)> &open,
                                   const QList<QPair<QString, QString>> &columns, bool multiSelect,
                                   bool exportToExcel)
{
    Label_Title->setText(title);
    AclExportExcel->setVisible(exportToExcel);
    AclSelectAll->setEnabled(multiSelect);
    try {
        open(ADO_List);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyDBGrid_List = fListGrid(&ADO_List, columns, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->SetShowFilterBar(true);
    if (multiSelect) MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, &TForm_Arm_MultiList::pConfirm);
    layout()->addWidget(MyDBGrid_List);
    MyDBGrid_List->setFocus();
}

void TForm_Arm_MultiList::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Back from another window, whose work may have added rows: the list is read again on its row.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !ADO_List.isOpen()) return;
    const int row = ADO_List.recNo();
    try {
        ADO_List.close();
        ADO_List.open();
    } catch (const SqlError &) {
        // Told when the list was first read: told again here, its box would bring the list back to the
        // front and fail once more.
        return;
    }
    if (row > 0 && !ADO_List.isEmpty()) ADO_List.setRecNo(std::min(row, ADO_List.recordCount()));
    if (MyDBGrid_List) MyDBGrid_List->OpenFilterAt(vSelectIndex);
}

QList<int> TForm_Arm_MultiList::fSelectedRows() const
{
    return MyDBGrid_List ? MyDBGrid_List->SelectedRows() : QList<int>();
}

void TForm_Arm_MultiList::pConfirm()
{
    vChosen = ADO_List.isOpen() && !ADO_List.isEmpty();
    accept();
}

void TForm_Arm_MultiList::pPopupForm(const QStringList &formClasses)
{
    qDeleteAll(vNewItemWindows);
    vNewItemWindows.clear();
    vNewItemForms.clear();
    for (const QString &name : formClasses) {
        if (vNewItemForms.size() >= 5 || !Registry::fHasForm(name.trimmed())) continue;
        // Made once and kept until the list closes, each under its caption in the new-item menu.
        const RegisteredForm created = Registry::fCreateForm(name.trimmed(), this);
        auto *dialog = qobject_cast<QDialog *>(created.form);
        if (!dialog) {
            delete created.form;
            continue;
        }
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->setWindowTitle(created.caption);
        vNewItemForms << name.trimmed();
        vNewItemWindows << dialog;
    }
    AclNewItem->setVisible(!vNewItemForms.isEmpty());
}

void TForm_Arm_MultiList::pNewItem()
{
    if (vNewItemWindows.isEmpty()) return;
    QDialog *dialog = vNewItemWindows.first();
    if (vNewItemWindows.size() > 1) {
        QMenu menu(this);
        for (QDialog *form : std::as_const(vNewItemWindows))
            menu.addAction(form->windowTitle())->setData(QVariant::fromValue<QObject *>(form));
        QAction *chosen = menu.exec(QCursor::pos());
        if (!chosen) return;
        dialog = qobject_cast<QDialog *>(chosen->data().value<QObject *>());
    }
    dialog->exec();
    if (ADO_List.isOpen()) {
        ADO_List.close();
        ADO_List.open();
    }
}
