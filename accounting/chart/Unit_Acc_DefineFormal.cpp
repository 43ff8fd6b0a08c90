#include "chart/Unit_Acc_DefineFormal.h"
#include "chart/Unit_Acc_DefineFormalData.h"

#include "chart/Unit_Acc_FormalKinds.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Notifier.h"
#include "text/Unit_Keyboard.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr TDBGridOptions ListOptions{dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                                     dgTabs | dgMultiSelect};
const TreeSource AllGroups{.table = "Tbl_Acc_DefineGroupFormal",
                           .keyField = "RecNo",
                           .itemField = "Name",
                           .parentField = "Parent",
                           .family = "acc.groupformal"};

// The kinds the new-item menu offers when all kinds are shown.
constexpr int MenuKinds[] = {1, 2, 3, 6, 10, 9, 12, 13};

QToolButton *fButton(const QString &text, QObject *receiver, const std::function<void()> &click)
{
    auto *button = new QToolButton;
    button->setText(text);
    QObject::connect(button, &QToolButton::clicked, receiver, [click] {
        try {
            click();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    });
    return button;
}
} // namespace

TForm_Acc_DefineFormal::TForm_Acc_DefineFormal(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("معرفي حسابهاي تفضيلي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1200, 680);

    ComboBox_TypeFormal = new QComboBox;
    ComboBox_TypeFormal->addItem(QStringLiteral("همه انواع تفصیلی"));
    for (int kind = 1; kind <= 11; ++kind)
        ComboBox_TypeFormal->addItem(QString::fromUtf8(fFormalKind(kind)->caption));
    connect(ComboBox_TypeFormal, &QComboBox::activated, this, [this](int index) { pChooseKind(index); });

    AclNew = new QAction(QStringLiteral("ایجاد تفضیلی جدید"), this);
    AclNew->setShortcut(Qt::CTRL | Qt::Key_Insert);
    connect(AclNew, &QAction::triggered, this, [this] { AclNewExecute(); });
    addAction(AclNew);
    auto *newButton = new QToolButton;
    newButton->setDefaultAction(AclNew);
    auto *exit = fButton(QStringLiteral("خروج"), this, [this] { reject(); });
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نوع تفضيلي :")));
    top->addWidget(ComboBox_TypeFormal);
    top->addWidget(newButton);
    top->addStretch();
    top->addWidget(exit);

    ADO_DefineFormal = new DataSet(this);
    for (QAction *print : fListPrintActions(
             this, [] { return fLatinTemplate(QStringLiteral("Rep_Acc_DefineFormal")); }, ADO_DefineFormal)) {
        auto *button = new QToolButton;
        button->setDefaultAction(print);
        top->insertWidget(top->count() - 1, button);
    }
    top->insertWidget(top->count() - 1,
                      fButton(QStringLiteral("ارسال به اکسل"), this, [this] { pExportList(); }));
    ADO_DefineFormal->setFetchMode(DataSet::FetchMode::Auto);
    ADO_DefineFormal->setKeyFields({QStringLiteral("RecNo"), QStringLiteral("RNMembership")});
    MyDBGrid_ListFormal = new TMyDBGrid;
    MyDBGrid_ListFormal->SetReadOnly(true);
    MyDBGrid_ListFormal->SetUseSort(true);
    MyDBGrid_ListFormal->SetShowFilterBar(true);
    MyDBGrid_ListFormal->SetOptions(ListOptions);
    const struct
    {
        const char *field, *title;
        int width;
    } columns[] = {{"Name", "گروه تفضیلی", 150},      {"CodeFormal", "کد تفضيلي", 100},
                   {"NameFormal", "عنوان", 250},      {"NameFormalEN", "عنوان لاتین", 150},
                   {"TypeFormal", "نوع تفضيلي", 120}, {"SActive", "وضعيت", 70}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_ListFormal->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
    }
    ToolButton_AddToGroap =
        fButton(QStringLiteral("افزودن تفضیلی به گروه "), this, [this] { ToolButton_AddToGroapClick(); });
    ToolButton_DeleteFromGroup =
        fButton(QStringLiteral("حذف تفضیلی از گروه "), this, [this] { ToolButton_DeleteFromGroupClick(); });
    ToolButton_GroupFilter = fButton(QString(), this, [this] { pSetGroupFilter(!vGroupFilter); });
    auto *membership = new QHBoxLayout;
    membership->addWidget(ToolButton_AddToGroap);
    membership->addWidget(ToolButton_DeleteFromGroup);
    membership->addWidget(ToolButton_GroupFilter);
    membership->addStretch();
    auto *list = new QVBoxLayout;
    list->addLayout(membership);
    list->addWidget(MyDBGrid_ListFormal, 1);

    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    connect(TreeView, &QTreeView::clicked, this, [this] {
        try {
            pTreeMoved();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    });
    ToolButton_Ok = fButton(QStringLiteral("تایید"), this, [this] { ToolButton_OkClick(); });
    ToolButton_Delete = fButton(QStringLiteral("حذف"), this, [this] { ToolButton_DeleteClick(); });
    ToolButton_Edit = fButton(QStringLiteral("ویرایش"), this, [this] { ToolButton_EditClick(); });
    ToolButton_Undo = fButton(QStringLiteral("لغو"), this, [this] { ToolButton_UndoClick(); });
    ToolButton_New = fButton(QStringLiteral("افزودن شاخه"), this, [this] { ToolButton_NewClick(); });
    auto *groupTools = new QHBoxLayout;
    for (QToolButton *b :
         {ToolButton_Ok, ToolButton_Delete, ToolButton_Edit, ToolButton_Undo, ToolButton_New})
        groupTools->addWidget(b);
    groupTools->addWidget(fButton(QStringLiteral("اکسل"), this, [this] { pExportGroups(); }));
    AclCut = new QAction(QStringLiteral("برش"), TreeView);
    AclCut->setShortcut(Qt::CTRL | Qt::Key_X);
    AclPaste = new QAction(QStringLiteral("چسباندن"), TreeView);
    AclPaste->setShortcut(Qt::CTRL | Qt::Key_V);
    for (QAction *a : {AclCut, AclPaste}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        TreeView->addAction(a);
    }
    TreeView->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(AclCut, &QAction::triggered, this, [this] { AclCutExecute(); });
    connect(AclPaste, &QAction::triggered, this, [this] {
        try {
            AclPasteExecute();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    });
    MyEdit_NameGroupFormal = new TMyEdit;
    MyEdit_NameGroupFormal->setMaxLength(100);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("عنوان:")));
    title->addWidget(MyEdit_NameGroupFormal, 1);
    MyEdit_Find = new TMyEdit;
    MyEdit_Find->setPlaceholderText(QStringLiteral("جستجو..."));
    auto *find = new QHBoxLayout;
    find->addWidget(MyEdit_Find, 1);
    find->addWidget(fButton(QStringLiteral("جستجو"), this, [this] { ToolButton_FindClick(); }));
    find->addWidget(fButton(QStringLiteral("لغو فیلتر"), this, [this] { pOpenList(vStateFormal); }));
    auto *tree = new QVBoxLayout;
    tree->addLayout(groupTools);
    tree->addLayout(title);
    tree->addWidget(TreeView, 1);
    tree->addLayout(find);

    auto *body = new QHBoxLayout;
    body->addLayout(tree, 1);
    body->addLayout(list, 3);
    StatusBar = new QLabel;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar);
    pSetGroupFilter(true);
}

TForm_Acc_DefineFormal::~TForm_Acc_DefineFormal()
{
    MyDBGrid_ListFormal->SetDataSource(nullptr);
}

void TForm_Acc_DefineFormal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (vShown) return;
    vShown = true;
    try {
        pChooseKind(0);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineFormal::pChooseKind(int kind)
{
    ComboBox_TypeFormal->setCurrentIndex(kind <= 11 ? kind : 0);
    vMode = TreeMode::Browse;
    pOpenList(kind);
    pOpenTree();
}

// The list of a kind (0: all), of a group and the groups below it when group is not 0.
void TForm_Acc_DefineFormal::pOpenList(int kind, int group)
{
    vStateFormal = kind;
    const SqlStatement where = fAccFormalListCondition(kind, group);
    MyDBGrid_ListFormal->SetDataSource(nullptr);
    ADO_DefineFormal->close();
    ADO_DefineFormal->clearFilter();
    ADO_DefineFormal->setSql(fListFormalSql(where.sql), where.values);
    ADO_DefineFormal->open();
    MyDBGrid_ListFormal->SetDataSource(ADO_DefineFormal);
    StatusBar->setText(group ? fNameRouter(group) : ComboBox_TypeFormal->currentText());
    const FormalKind *k = fFormalKind(kind);
    AclNew->setEnabled(kind == 0 || (k && *k->formClass && Registry::fHasForm(QLatin1String(k->formClass))));
    pLock();
}

void TForm_Acc_DefineFormal::pOpenTree(int selectKey)
{
    if (vStateFormal == 0)
        Model->pOpen(AllGroups);
    else
        Model->pOpen(AccFormalGroupsOfKind, {vStateFormal});
    TreeView->collapseAll();
    if (selectKey != 0) {
        const QModelIndex index = Model->fIndexOfKey(selectKey);
        TreeView->setCurrentIndex(index);
        TreeView->scrollTo(index);
    }
    pLock();
}

int TForm_Acc_DefineFormal::fSelectedGroup() const
{
    const QModelIndex index = TreeView->currentIndex();
    return index.isValid() ? Model->fKey(index).toInt() : 0;
}

void TForm_Acc_DefineFormal::pSetGroupFilter(bool on)
{
    vGroupFilter = on;
    ToolButton_GroupFilter->setText(on ? QStringLiteral("غیرفعالسازی فیلتر گروه")
                                       : QStringLiteral("فعالسازی فیلتر گروه"));
    ToolButton_GroupFilter->setToolTip(on ? QStringLiteral("غیر فعال کردن فیلتر گروه")
                                          : QStringLiteral("فعال سازی فیلتر گروه"));
    if (ADO_DefineFormal->isOpen()) pOpenList(vStateFormal);
    pLock();
}

void TForm_Acc_DefineFormal::pExportList()
{
    const QString title = QStringLiteral("لیست حساب های تفصیلی");
    const QString path = fSaveFileDialog(this, title, FileFilter::fWorkbook(), {}, QStringLiteral("xlsx"));
    if (path.isEmpty()) {
        pMsgError(QStringLiteral("مسیر و نام فایل مشخص نشده !"));
        return;
    }
    pScreenCursor(Qt::WaitCursor);
    DataSet rows;
    const SqlStatement statement = fAccFormalExportRows(vStateFormal);
    rows.setSql(statement.sql, statement.values);
    rows.open();
    QList<ExportColumn> columns;
    for (const auto &[field, caption] : {std::pair{"CodeFormal", "کد تفضيلي"},
                                         {"NameFormal", "عنوان"},
                                         {"NameFormalEN", "عنوان لاتین"},
                                         {"TypeFormal", "نوع تفضيلي"},
                                         {"SActive", "وضعيت"},
                                         {"Name", "گروه تفضیلی"}}) {
        ExportColumn column;
        column.fieldName = QLatin1String(field);
        column.caption = QString::fromUtf8(caption);
        columns << column;
    }
    XlsxSheet sheet;
    QString error;
    bool written = fBuildPlainSheet(rows, columns, title, sheet, error);
    if (written) {
        sheet.name = title;
        XlsxWorkbook workbook;
        workbook.sheets << sheet;
        written = fWriteXlsx(path, workbook, error);
    }
    pScreenCursor(Qt::ArrowCursor);
    if (!written) pMsgError(error);
}

void TForm_Acc_DefineFormal::pExportGroups()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    auto *groups = new DataSet;
    const SqlStatement statement = fAccFormalGroupRows(vStateFormal);
    groups->setSql(statement.sql, statement.values);
    groups->open();
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    groups->setParent(form);
    form->AddFieldToLisBox(groups, QStringLiteral("لیست گروه تفصیلی"), QStringLiteral("لیست گروه تفصیلی"));
    form->show();
}

void TForm_Acc_DefineFormal::pTreeMoved()
{
    if (vMode != TreeMode::Browse || !vGroupFilter) return;
    const QModelIndex index = TreeView->currentIndex();
    if (!index.isValid()) return;
    const int kind = Model->fValue(index, QStringLiteral("FormalType")).toInt();
    // With all kinds shown the chooser stays at all kinds; the list follows the group's kind.
    if (Model->fValue(index, QStringLiteral("IsbaseGroup")).toInt() == 1)
        pOpenList(kind);
    else
        pOpenList(kind, Model->fKey(index).toInt());
    if (ComboBox_TypeFormal->currentIndex() == 0) {
        vStateFormal = 0;
        pLock();
    }
}

// Browse, insert and edit modes of the tree; groups and memberships change only with one kind chosen.
void TForm_Acc_DefineFormal::pLock()
{
    const bool kind = ComboBox_TypeFormal->currentIndex() != 0;
    const bool browse = vMode == TreeMode::Browse;
    const bool nodes = Model->fNodeCount() > 0;
    ToolButton_Ok->setEnabled(!browse && kind);
    ToolButton_Undo->setEnabled(!browse && kind);
    ToolButton_New->setEnabled(browse && kind);
    for (QToolButton *b :
         {ToolButton_Edit, ToolButton_Delete, ToolButton_AddToGroap, ToolButton_DeleteFromGroup})
        b->setEnabled(browse && nodes && kind);
    AclCut->setEnabled(browse && nodes && kind && RNCuted == 0);
    AclPaste->setEnabled(browse && kind && RNCuted != 0);
    MyEdit_NameGroupFormal->setReadOnly(browse);
}

void TForm_Acc_DefineFormal::ToolButton_NewClick()
{
    const int group = fSelectedGroup();
    if (group != 0 && fGroupHasMembers(group)) {
        pMsgError(QStringLiteral("برای این گروه تفضیلی تفضیلی تعریف شده است!"));
        return;
    }
    vMode = TreeMode::Insert;
    RNChild = group;
    MyEdit_NameGroupFormal->clear();
    pLock();
    MyEdit_NameGroupFormal->setFocus();
}

void TForm_Acc_DefineFormal::ToolButton_EditClick()
{
    const int group = fSelectedGroup();
    if (group == 0 || fErrorChangeNode(group)) return;
    vMode = TreeMode::Edit;
    MyEdit_NameGroupFormal->setText(
        Model->fValue(TreeView->currentIndex(), QStringLiteral("Name")).toString());
    vVersion = Model->fValue(TreeView->currentIndex(), RecordVersionColumn);
    pLock();
    MyEdit_NameGroupFormal->setFocus();
}

void TForm_Acc_DefineFormal::ToolButton_OkClick()
{
    const QString name = MyEdit_NameGroupFormal->text().trimmed();
    if (name.isEmpty()) {
        pMsgError(QStringLiteral("عنوان گروه وارد نشده!"));
        return;
    }
    int key = fSelectedGroup();
    if (vMode == TreeMode::Insert) {
        // The first group of a kind's empty tree is a top group; below that a parent must be chosen.
        if (RNChild == 0 && Model->fNodeCount() > 0) {
            pMsgError(QStringLiteral("گروه تفصیلی مشخص نشده!"));
            return;
        }
        key = fAccInsertFormalGroup(fNormalizePersian(name), RNChild, vStateFormal);
    } else if (vMode == TreeMode::Edit) {
        // The group as the tree read it: the server refuses one changed since, and the user may have the
        // tree read again.
        try {
            pAccRenameFormalGroup(key, fNormalizePersian(name), vVersion);
        } catch (const SqlError &e) {
            if (!fRefusedReadAgain(e)) return;
        }
    }
    vMode = TreeMode::Browse;
    pOpenTree(key);
}

void TForm_Acc_DefineFormal::ToolButton_UndoClick()
{
    vMode = TreeMode::Browse;
    pLock();
}

void TForm_Acc_DefineFormal::ToolButton_DeleteClick()
{
    const int group = fSelectedGroup();
    if (group == 0 || fMsgDelete() != mrYes || fErrorChangeNode(group)) return;
    try {
        pAccDeleteFormalGroup(group);
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("از  گروه تفضیلی مورد نظر در عملیات بعدی استفاده شده است\r\r پیغام خطا:") +
                  e.text);
        return;
    }
    pOpenTree();
}

void TForm_Acc_DefineFormal::AclCutExecute()
{
    const int group = fSelectedGroup();
    if (group == 0) return;
    RNCuted = group;
    pLock();
    pBalloonHint(QStringLiteral("توجه"), QStringLiteral("اطلاعات انتخاب شد"), BalloonFlags::bfInfo);
}

void TForm_Acc_DefineFormal::AclPasteExecute()
{
    const int target = fSelectedGroup();
    if (RNCuted == 0 || target == 0) return;
    AccFormalGroupMove move;
    if (!fAccFormalGroupMove(RNCuted, target, &move)) return;
    // A base group stays at the top; a group moves within its kind, never under itself, and not under a
    // group that holds accounts (accounts are filed only in groups without subgroups).
    QString refusal;
    if (move.base)
        refusal = QStringLiteral("امکان تغییر گروه های مبنا وجود ندارد");
    else if (!move.sameKind)
        refusal = QStringLiteral("گروه مقصد از نوع تفصیلی دیگری است");
    else if (move.underItself)
        refusal = QStringLiteral("گروه را نمی توان به زیر گروه های خودش منتقل کرد");
    else if (fGroupHasMembers(target))
        refusal = QStringLiteral("گروه مورد نظر با تفضیلی ارتباط دارد");
    if (!refusal.isEmpty()) {
        pMsgError(refusal);
        return;
    }
    pAccMoveFormalGroup(RNCuted, target);
    const int moved = RNCuted;
    RNCuted = 0;
    pOpenTree(moved);
}

bool TForm_Acc_DefineFormal::fErrorChangeNode(int group)
{
    try {
        if (fGroupHasChildren(group)) {
            pMsgError(QStringLiteral("گروه انتخابی دارای زیرگروه می باشد"));
            return true;
        }
        if (fGroupHasMembers(group)) {
            pMsgError(QStringLiteral("گروه مورد نظر با تفضیلی ارتباط دارد"));
            return true;
        }
        if (fAccFormalGroupIsBase(group)) {
            pMsgError(QStringLiteral("امکان تغییر گروه های مبنا وجود ندارد"));
            return true;
        }
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("خطایی رخ داده است") + e.text);
        return true;
    }
    return false;
}

QList<int> TForm_Acc_DefineFormal::fChosenRows() const
{
    QList<int> rows = MyDBGrid_ListFormal->SelectedRows();
    if (rows.size() <= 1) rows = {ADO_DefineFormal->recNo() - 1};
    return rows;
}

void TForm_Acc_DefineFormal::ToolButton_AddToGroapClick()
{
    const int group = fSelectedGroup();
    if (group == 0 || ADO_DefineFormal->isEmpty()) return;
    if (fGroupHasChildren(group)) {
        pMsgInfo(QStringLiteral("فقط آخرین لایه قابل انتخاب است"));
        return;
    }
    const QString groupName = Model->fValue(TreeView->currentIndex(), QStringLiteral("Name")).toString();
    const QList<int> rows = fChosenRows();
    QString report;
    for (int row : rows) {
        const int account = ADO_DefineFormal->valueAt(row, QStringLiteral("RecNo")).toInt();
        const int kind = ADO_DefineFormal->valueAt(row, QStringLiteral("StateFormal")).toInt();
        if (fAccIsFormalGroupMember(group, account)) {
            report += QStringLiteral("\" ") +
                      ADO_DefineFormal->valueAt(row, QStringLiteral("NameFormal")).toString() +
                      QStringLiteral(" \" قبلا در گروه \"") + groupName +
                      QStringLiteral("\" اضافه شده است\n");
            continue;
        }
        try {
            pAddMembership(kind, account, group);
        } catch (const SqlError &e) {
            if (fMsgYesNo(
                    QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای "
                                   "خاتمه  \"خیر\" را انتخاب کنید : \"\n") +
                    e.text + u'"') != mrYes)
                break;
        }
    }
    pOpenList(vStateFormal);
    if (rows.size() > 1 || !report.isEmpty()) {
        if (report.isEmpty())
            pMsgInfo(QStringLiteral("تفضیلی های انتخابی به گروه مورد نظر اضافه شدند"));
        else
            pMsgError(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است\n") + report);
    }
}

void TForm_Acc_DefineFormal::ToolButton_DeleteFromGroupClick()
{
    if (ADO_DefineFormal->isEmpty()) return;
    if (fMsgYesNo(QStringLiteral("آیا تفضیلی های انتخاب شده از گروه تفضیلی حذف شود؟"), MsgDlgBtn::No) !=
        mrYes)
        return;
    const QList<int> rows = fChosenRows();
    QString report;
    for (int row : rows) {
        const QVariant membership = ADO_DefineFormal->valueAt(row, QStringLiteral("RNMembership"));
        if (membership.toInt() == 0) continue;
        try {
            pAccDeleteFormalMembership(membership);
        } catch (const SqlError &e) {
            report += e.text + u'\n';
        }
    }
    pOpenList(vStateFormal);
    if (rows.size() > 1 || !report.isEmpty()) {
        if (report.isEmpty())
            pMsgInfo(QStringLiteral("تفضیلی های انتخابی از گروه تفضیلی حذف شدند"));
        else
            pMsgError(QStringLiteral("عملیات حذف طلاعات با خطاهایی همراه بوده است\n") + report);
    }
}

void TForm_Acc_DefineFormal::ToolButton_FindClick()
{
    const QString text = MyEdit_Find->text();
    if (text.isEmpty()) return;
    const QModelIndexList found = Model->fSearch(fNormalizePersian(text));
    if (found.isEmpty()) return;
    TreeView->setCurrentIndex(found.first());
    TreeView->scrollTo(found.first());
}

void TForm_Acc_DefineFormal::AclNewExecute()
{
    const auto open = [this](const FormalKind &kind) {
        if (!*kind.formClass || fShowFormModal(QLatin1String(kind.formClass), this) < 0) return;
        pOpenList(vStateFormal);
    };
    if (vStateFormal != 0) {
        if (const FormalKind *kind = fFormalKind(vStateFormal)) open(*kind);
        return;
    }
    QMenu menu(this);
    for (int number : MenuKinds) {
        const FormalKind &kind = *fFormalKind(number);
        QAction *item = menu.addAction(QString::fromUtf8(kind.caption));
        item->setEnabled(Registry::fHasForm(QLatin1String(kind.formClass)));
        connect(item, &QAction::triggered, this, [open, &kind] { open(kind); });
    }
    menu.exec(QCursor::pos());
}
