#include "vouchers/Unit_Acc_CloseAccount.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Acc_CloseAccountData.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {
bool fHasToken(const QString &formal, int kind)
{
    return formal.contains(QStringLiteral("{%1}").arg(kind));
}

// The detail kinds of a Moein's tokens other than cost centre, project and currency.
QList<int> fDetailKinds(const QString &formal)
{
    QList<int> kinds;
    for (int kind : fAccCloseDetailKinds())
        if (fHasToken(formal, kind)) kinds << kind;
    return kinds;
}

} // namespace

TForm_Acc_CloseAccount::TForm_Acc_CloseAccount(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_CloseAccount"));
    setLayoutDirection(Qt::RightToLeft);

    MyEdit_SDate = new TMyEdit(this);
    MyEdit_SDate->SetEditMode(edShamsiDate);
    MyEdit_EDate = new TMyEdit(this);
    MyEdit_EDate->SetEditMode(edShamsiDate);
    DBLookup_Arm = new QComboBox(this);
    BitBtn_ApplicatorFilter = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    Label_Alarm =
        new QLabel(QStringLiteral("برای مشاهده حساب ها بر روی دکمه اعمال فيلتر را کليک کنيد."), this);
    Label_Alarm->setStyleSheet(QStringLiteral("color: red"));
    Timer_Alarm = new QTimer(this);
    Timer_Alarm->setInterval(500);
    connect(Timer_Alarm, &QTimer::timeout, Label_Alarm,
            [this] { Label_Alarm->setVisible(!Label_Alarm->isVisible()); });
    connect(BitBtn_ApplicatorFilter, &QPushButton::clicked, this,
            [this] { pManagerForm(vIndexType, vTypeAcc1, vTypeAcc2, vTypeAcc3); });
    connect(MyEdit_SDate, &QLineEdit::textEdited, this, [this] { pAlarm(true); });
    connect(MyEdit_EDate, &QLineEdit::textEdited, this, [this] { pAlarm(true); });
    connect(DBLookup_Arm, &QComboBox::activated, this, [this] { pAlarm(true); });

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("بازه اسناد:"), this));
    filter->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    filter->addWidget(MyEdit_SDate);
    filter->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    filter->addWidget(MyEdit_EDate);
    filter->addWidget(new QLabel(QStringLiteral("شــعـــبـــه:"), this));
    filter->addWidget(DBLookup_Arm);
    filter->addWidget(BitBtn_ApplicatorFilter);
    filter->addStretch();

    // The issued vouchers.
    ADO_ListDocuments = new DataSet(this);
    DBGridEh1 = new TMyDBGrid(this);
    DBGridEh1->SetReadOnly(true);
    const QList<QPair<QString, QString>> columns{{"AdvertNo", "شماره عطف"},
                                                 {"DocumentDate", "تاريخ سند"},
                                                 {"Des", "شرح مراحل"},
                                                 {"CodeMoein", "کد معین واسطه"},
                                                 {"CodeFormal", "تنصیلی"},
                                                 {"CodeCostCenter", "مرکز مسئولیت"},
                                                 {"CodeProject", "پروژه"},
                                                 {"Tot", "مبلغ"},
                                                 {"StateDocument", "وضعیت سند"}};
    for (const auto &c : columns) {
        TColumn *column = DBGridEh1->Columns().Add();
        column->SetFieldName(c.first);
        column->Title().SetCaption(c.second);
        column->SetWidth(c.first == QLatin1String("Des") ? 300 : 110);
    }
    DBGridEh1->SetDataSource(ADO_ListDocuments);
    AclShowDocument = fAddAction("AclShowDocument", QStringLiteral("مشاهده سند"), [this] {
        if (ADO_ListDocuments->isEmpty()) return;
        pShowIssued(ADO_ListDocuments->value(QStringLiteral("AdvertNo")).toInt());
    });
    AclDelete->setText(QStringLiteral("حذف سند"));
    auto *listTools = new QToolBar(this);
    listTools->addActions({AclDelete, AclShowDocument});
    auto *listPage = new QWidget(this);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(listTools);
    listLayout->addWidget(DBGridEh1);

    // The issue: the accounts, the chosen ones and the setting row.
    TreeView_ListMoein = new QTreeWidget(this);
    TreeView_SelectMoein = new QTreeWidget(this);
    for (QTreeWidget *tree : {TreeView_ListMoein, TreeView_SelectMoein})
        tree->setHeaderLabels({QStringLiteral("کد معين / تفصيلي / مرکز هزينه / پروژه")});
    StaticText_ListMoein = new QLabel(this);
    StaticText_SelectMoein = new QLabel(this);
    connect(TreeView_ListMoein, &QTreeWidget::currentItemChanged, this,
            [this] { pFetchName(TreeView_ListMoein, StaticText_ListMoein); });
    connect(TreeView_SelectMoein, &QTreeWidget::currentItemChanged, this,
            [this] { pFetchName(TreeView_SelectMoein, StaticText_SelectMoein); });
    AclAddItem = fAddAction("AclAddItem", QStringLiteral(">"),
                            [this] { fMoveItem(TreeView_ListMoein, TreeView_SelectMoein, true); });
    AclDeleteItem = fAddAction("AclDeleteItem", QStringLiteral("<"),
                               [this] { fMoveItem(TreeView_SelectMoein, TreeView_ListMoein, true); });
    AclAddAll = fAddAction("BitBtn_AddAll", QStringLiteral(">>"),
                           [this] { pMoveAll(TreeView_ListMoein, TreeView_SelectMoein); });
    AclDellAll = fAddAction("BitBtn_DellAll", QStringLiteral("<<"),
                            [this] { pMoveAll(TreeView_SelectMoein, TreeView_ListMoein); });
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QAction *action : {AclAddItem, AclDeleteItem, AclAddAll, AclDellAll}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        moves->addWidget(button);
    }
    moves->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(TreeView_ListMoein);
    left->addWidget(StaticText_ListMoein);
    auto *right = new QVBoxLayout;
    right->addWidget(TreeView_SelectMoein);
    right->addWidget(StaticText_SelectMoein);
    auto *trees = new QHBoxLayout;
    trees->addLayout(left, 1);
    trees->addLayout(moves);
    trees->addLayout(right, 1);

    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setMaxLength(500);
    auto picker = [this](QLineEdit *&edit, const std::function<void()> &choose) {
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        auto *button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, [this, choose] {
            if (fEditing() && vSetting != 0) choose();
        });
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    auto *setting = new QFormLayout;
    setting->addRow(QStringLiteral("شرح مراحل :"), MyEdit_Des);
    setting->addRow(QStringLiteral("کد معين واسطه :"), picker(Edit_Moein, [this] { pChooseMoein(); }));
    setting->addRow(QStringLiteral("تفصيلي :"), picker(Edit_Formal, [this] { pChooseDetail(0); }));
    setting->addRow(QStringLiteral("مرکز مسئوليت :"), picker(Edit_CostCenter, [this] { pChooseDetail(4); }));
    setting->addRow(QStringLiteral("فعالیت :"), picker(Edit_Project, [this] { pChooseDetail(5); }));
    connect(MyEdit_Des, &QLineEdit::editingFinished, this, [this] {
        if (fEditing() && vSetting != 0) try {
                pAccCloseSetDes(vStepTable, vSetting, MyEdit_Des->text());
            } catch (const SqlError &) {
                // The issue writes it again and reports a failure then.
            }
    });
    auto *editTools = new QToolBar(this);
    editTools->addActions({AclOk, AclEdit, AclUndo, AclNew});
    auto *issuePage = new QWidget(this);
    auto *issueLayout = new QVBoxLayout(issuePage);
    issueLayout->addLayout(trees, 1);
    issueLayout->addLayout(setting);
    issueLayout->addWidget(editTools);

    PageControl = new QTabWidget(this);
    PageControl->addTab(listPage, QStringLiteral("لیست اسناد"));
    PageControl->addTab(issuePage, QStringLiteral("صدور سند"));
    PageControl->setCurrentIndex(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(Label_Alarm);
    layout->addWidget(PageControl, 1);
    auto *exitBar = new QToolBar(this);
    exitBar->addAction(AclExit);
    layout->addWidget(exitBar);
    addEditControls({MyEdit_Des});
    Label_Alarm->hide();
    pManagerForm(1, 1, 1, 1);
    resize(1000, 680);
}

TForm_Acc_CloseAccount::~TForm_Acc_CloseAccount()
{
    DBGridEh1->SetDataSource(nullptr);
}

void TForm_Acc_CloseAccount::pManagerForm(int vIndex, int vTypeAccount1, int vTypeAccount2, int vTypeAccount3)
{
    vIndexType = vIndex;
    vTypeAcc1 = vTypeAccount1;
    vTypeAcc2 = vTypeAccount2;
    vTypeAcc3 = vTypeAccount3;
    const bool closing = vIndexType == 1;
    setWindowTitle(closing ? QStringLiteral("بستن حسابهاي سود و زياني")
                           : QStringLiteral("تبدیل حسابهای معین"));
    if (closing) {
        pSetClosingRights();
    } else {
        pSetRight(Verb::New, 503);
        pSetRight(Verb::Edit, 504);
        pSetRight(Verb::Delete, 505);
    }
    if (!isVisible()) return;
    try {
        if (!fCheckDate() || (closing && !fCheckDocuments())) return;
        pApplyFilter();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_CloseAccount::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // A window restored by the window manager keeps the user's filter and choice.
    if (!event->spontaneous()) AclFormShowExecute();
}

void TForm_Acc_CloseAccount::AclFormShowExecute()
{
    MyEdit_SDate->setText(Session.FiscalYearStart);
    MyEdit_EDate->setText(Session.FiscalYearEnd);
    try {
        // The branches the company has; none: the box stays hidden and the branch is 0.
        DBLookup_Arm->clear();
        for (const auto &[key, name] : fAccCloseBranches())
            DBLookup_Arm->addItem(name, key);
        DBLookup_Arm->setVisible(DBLookup_Arm->count() > 0);
        pDropSettingRows();
        pOpenDocuments();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pAlarm(true);
    AclSearchExecute();
}

int TForm_Acc_CloseAccount::fArm() const
{
    return DBLookup_Arm->currentIndex() >= 0 ? DBLookup_Arm->currentData().toInt() : 0;
}

void TForm_Acc_CloseAccount::pAlarm(bool on)
{
    Label_Alarm->setVisible(on);
    if (on)
        Timer_Alarm->start();
    else
        Timer_Alarm->stop();
}

// The setting rows that never issued a voucher are the open form's own; the server lets only a user with a
// right of the kind drop them, so one who may only look leaves them.
void TForm_Acc_CloseAccount::pDropSettingRows()
{
    vSetting = 0;
    if (!fMayDropDrafts()) return;
    pAccCloseDropDrafts(vStepTable, vIndexType);
}

void TForm_Acc_CloseAccount::pOpenDocuments()
{
    // Read again: a list already open would keep what it held before the issue.
    ADO_ListDocuments->close();
    const SqlStatement issued = fAccCloseIssued(vStepTable, vHeadTable, vIndexType);
    ADO_ListDocuments->setSql(issued.sql, issued.values);
    ADO_ListDocuments->open();
}

bool TForm_Acc_CloseAccount::fCheckDate()
{
    const QString start = MyEdit_SDate->text();
    const QString end = MyEdit_EDate->text();
    QString message;
    if (!fValidSolarDate(start))
        message = QStringLiteral("تاریخ ورودی اشتباه می باشد");
    else if (!fValidSolarDate(end))
        message = QStringLiteral("تاریخ وردی اشتباه می باشد");
    else if (start < Session.FiscalYearStart || start > Session.FiscalYearEnd)
        message = QStringLiteral("تاریخ شروع در محدوده سال مالی نمی باشد");
    else if (end < Session.FiscalYearStart || end > Session.FiscalYearEnd)
        message = QStringLiteral("تاریخ پایان در محدوده سال مالی نمی باشد");
    else if (start > end)
        message = QStringLiteral("تاریخ پایان باید  بزرگتر از تاریخ شروع باشد");
    if (message.isEmpty()) return true;
    pMsgError(message);
    return false;
}

bool TForm_Acc_CloseAccount::fCheckDocuments()
{
    if (!fAccCloseHasNotes(fCloseScope())) return true;
    pMsgError(QStringLiteral("در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!"));
    return false;
}

// The accounts with a balance in the filter: a conversion moves the whole year, so only its listing
// follows the dates.
void TForm_Acc_CloseAccount::pListBalances()
{
    pListMoein(TreeView_ListMoein, fAccCloseBalances(fCloseScope()));
}

void TForm_Acc_CloseAccount::pApplyFilter()
{
    pListBalances();
    // The accounts already chosen stay chosen while the new filter still lists them.
    QSet<int> chosen;
    for (int i = 0; i < TreeView_SelectMoein->topLevelItemCount(); ++i)
        chosen.insert(TreeView_SelectMoein->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    TreeView_SelectMoein->clear();
    for (int i = 0; i < TreeView_ListMoein->topLevelItemCount();)
        if (chosen.contains(TreeView_ListMoein->topLevelItem(i)->data(0, Qt::UserRole).toInt()))
            TreeView_SelectMoein->addTopLevelItem(TreeView_ListMoein->takeTopLevelItem(i));
        else
            ++i;
    pAlarm(false);
}

AccCloseScope TForm_Acc_CloseAccount::fCloseScope() const
{
    return {MyEdit_SDate->text(), MyEdit_EDate->text(), fArm(), vTypeAcc1, vTypeAcc2, vTypeAcc3};
}

// Four levels: a node for each new Moein, detail, cost centre and project code under the one above.
void TForm_Acc_CloseAccount::pListMoein(QTreeWidget *tree, const QList<CloseBalanceRow> &rows)
{
    tree->clear();
    QTreeWidgetItem *levels[4] = {};
    QString last[4];
    for (const CloseBalanceRow &row : rows) {
        const QString codes[4] = {row.moein, row.formal, row.costCenter, row.project};
        bool added = false;
        for (int level = 0; level < 4; ++level) {
            const QString &code = codes[level];
            if (!added && levels[level] && code == last[level]) continue;
            levels[level] = level == 0 ? new QTreeWidgetItem(tree, {code})
                                       : new QTreeWidgetItem(levels[level - 1], {code});
            if (level == 0) levels[0]->setData(0, Qt::UserRole, row.moeinKey);
            last[level] = code;
            added = true;
        }
    }
}

bool TForm_Acc_CloseAccount::fMoveItem(QTreeWidget *from, QTreeWidget *to, bool showError)
{
    if (!fEditing() || from->topLevelItemCount() == 0) return false;
    QTreeWidgetItem *item = from->currentItem();
    if (!item || item->parent()) {
        if (showError) pMsgError(QStringLiteral("معین مورد نظر را انتخاب کنید."));
        return false;
    }
    to->addTopLevelItem(from->takeTopLevelItem(from->indexOfTopLevelItem(item)));
    return true;
}

void TForm_Acc_CloseAccount::pMoveAll(QTreeWidget *from, QTreeWidget *to)
{
    if (!fEditing()) return;
    while (from->topLevelItemCount() > 0)
        to->addTopLevelItem(from->takeTopLevelItem(0));
}

void TForm_Acc_CloseAccount::pFetchName(QTreeWidget *tree, QLabel *label)
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item) {
        label->clear();
        return;
    }
    label->setText(item->parent() ? fAccCloseDetailName(item->text(0)) : fAccCloseMoeinName(item->text(0)));
}

void TForm_Acc_CloseAccount::pReadSetting()
{
    Edit_Moein->clear();
    Edit_Formal->clear();
    Edit_CostCenter->clear();
    Edit_Project->clear();
    vFormal.clear();
    if (vSetting == 0) return;
    const std::optional<AccCloseSetting> row = fAccCloseSetting(vStepTable, vSetting);
    if (!row) return;
    const auto both = [](const QPair<QString, QString> &codeName) {
        return codeName.first.isEmpty() ? codeName.first
                                        : codeName.first + QStringLiteral(" - ") + codeName.second;
    };
    MyEdit_Des->setText(row->des);
    Edit_Moein->setText(both(row->moein));
    Edit_Formal->setText(both(row->formal));
    Edit_CostCenter->setText(both(row->costCenter));
    Edit_Project->setText(both(row->project));
    vFormal = row->tokens;
}

void TForm_Acc_CloseAccount::pChooseMoein()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                  QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                  QStringLiteral("عنوان"), fAccCloseActiveMoeinsCondition(), false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    // A new account: its own detail levels, none of the former ones.
    pAccCloseSetMoein(vStepTable, vSetting, list.ADO_MultiList->value(QStringLiteral("RecNo")));
    pReadSetting();
}

// part 0: the detail account of the Moein's kinds; 4 the cost centre; 5 the project.
void TForm_Acc_CloseAccount::pChooseDetail(int part)
{
    if (Edit_Moein->text().isEmpty()) return;
    const QList<int> kinds = part == 0 ? fDetailKinds(vFormal) : QList<int>{part};
    if (kinds.isEmpty() || !fHasToken(vFormal, kinds.first())) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = kinds;
    picker.pManageForm(QString(),
                       part == 0   ? QStringLiteral("لیست تفضیلی")
                       : part == 4 ? QStringLiteral("لیست مراکز مسئولیت")
                                   : QStringLiteral("لیست فعالیت"),
                       filter, false);
    fShowFormModal(picker);
    if (picker.vCodeFormal.isEmpty()) return;
    const QVariant group = picker.vRNGroupFormal.toInt() != 0 ? QVariant(picker.vRNGroupFormal.toInt())
                                                              : QVariant(QMetaType::fromType<int>());
    if (part == 0) {
        if (!fAccCloseSetDetail(vStepTable, vSetting, picker.vStateFormal, picker.vRNFormal.toInt(), group))
            return;
    } else {
        pAccCloseSetLevel(vStepTable, vSetting, part, picker.vRNFormal.toInt(), group);
    }
    pReadSetting();
}

void TForm_Acc_CloseAccount::pLockTools(bool browse)
{
    pLock(browse);
    for (QAction *action : {AclAddItem, AclDeleteItem, AclAddAll, AclDellAll})
        action->setEnabled(!browse);
    AclEdit->setEnabled(browse && vSetting != 0);
    AclDelete->setEnabled(browse && !ADO_ListDocuments->isEmpty());
    PageControl->setTabEnabled(0, browse);
}

void TForm_Acc_CloseAccount::AclSearchExecute()
{
    if (fEditing()) return;
    try {
        pReadSetting();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLockTools(true);
}

void TForm_Acc_CloseAccount::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    try {
        pDropSettingRows();
        vSetting = pInsertSetting();
        MyEdit_Des->clear();
        pReadSetting();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pMoveAll(TreeView_SelectMoein, TreeView_ListMoein);
    pLockTools(false);
    PageControl->setCurrentIndex(1);
}

void TForm_Acc_CloseAccount::AclEditExecute()
{
    if (vSetting == 0 || fVerbDenied(Verb::Edit)) return;
    pLockTools(false);
    PageControl->setCurrentIndex(1);
}

bool TForm_Acc_CloseAccount::fErrorValue()
{
    if (TreeView_SelectMoein->topLevelItemCount() == 0) {
        pMsgError(QStringLiteral("کدهاي معين را انتخاب کنيد."));
        return true;
    }
    if (Edit_Moein->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد معين"));
        return true;
    }
    if (!fDetailKinds(vFormal).isEmpty() && Edit_Formal->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد تفصيلي"));
        return true;
    }
    if (fHasToken(vFormal, 4) && Edit_CostCenter->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد مرکز هزينه"));
        return true;
    }
    if (fHasToken(vFormal, 5) && Edit_Project->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد فعالیت"));
        return true;
    }
    if (Label_Alarm->isVisible() || Timer_Alarm->isActive()) {
        BitBtn_ApplicatorFilter->setFocus();
        pMsgError(QStringLiteral("لطفا بر روی دکمه اعمال فیلتر کلیک نموده و سند خود را بروزرسانی کنید"));
        return true;
    }
    return false;
}

// The voucher is written on the server in one transaction while the progress window shows.
void TForm_Acc_CloseAccount::AclOkExecute()
{
    if (!fEditing()) return;
    // The setting row as stored, the description typed last included, is what the server reads.
    try {
        pAccCloseSetDes(vStepTable, vSetting, MyEdit_Des->text());
        pReadSetting();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (fErrorValue()) return;
    QStringList moeins;
    for (int i = 0; i < TreeView_SelectMoein->topLevelItemCount(); ++i) {
        const QString recNo = TreeView_SelectMoein->topLevelItem(i)->data(0, Qt::UserRole).toString();
        if (!recNo.isEmpty() && !moeins.contains(recNo)) moeins << recNo;
    }
    std::vector<QVariantList> rows;
    const SqlStatement issue = fAccCloseIssue(vCloseFunction, fCloseScope(), vSetting, moeins, vIndexType);
    if (!fRunWithProgress(this, issue.sql, issue.values, &rows)) return;
    const int advertNo = rows.empty() ? 0 : rows.front().value(0).toInt();
    if (advertNo == 0)
        pMsgError(QStringLiteral("حساب انتخاب شده ای مانده ندارد و سندی صادر نشد."));
    else if (vIndexType == 1)
        pMsgInfo(QStringLiteral("سند سود و زیان با عطف شماره ") + QString::number(advertNo) +
                 QStringLiteral(" صادر شد."));
    else
        pMsgInfo(QStringLiteral("سند تبدیل معین با عطف") + QString::number(advertNo) +
                 QStringLiteral(" صادر شد."));
    try {
        pOpenDocuments();
        pApplyFilter();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLockTools(true);
}

void TForm_Acc_CloseAccount::AclUndoExecute()
{
    try {
        pDropSettingRows();
        if (TreeView_ListMoein->topLevelItemCount() > 0 || TreeView_SelectMoein->topLevelItemCount() > 0)
            pApplyFilter();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLockTools(true);
    AclSearchExecute();
}

// An issued voucher goes while nobody has checked it; its log row stays.
void TForm_Acc_CloseAccount::AclDeleteExecute()
{
    if (ADO_ListDocuments->isEmpty() || fVerbDenied(Verb::Delete)) return;
    if (ADO_ListDocuments->value(QStringLiteral("DocumentStateNo")).toInt() > 2) {
        pMsgError(QStringLiteral("امکان حذف سند به دلیل تایید وجود ندارد."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    const int voucher = ADO_ListDocuments->value(QStringLiteral("RefAccounting")).toInt();
    const int row = ADO_ListDocuments->recNo();
    const bool done = fInTransaction([this, voucher] { pDeleteIssued(voucher); });
    if (!done) return;
    try {
        pOpenDocuments();
        ADO_ListDocuments->setRecNo(row);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pBalloonStatus(8);
    pLockTools(true);
}

int TForm_Acc_CloseAccount::pInsertSetting()
{
    return fAccNewCloseSetting(vStepTable, vIndexType);
}

void TForm_Acc_CloseAccount::pDeleteIssued(int voucher)
{
    pDeleteVoucher(voucher);
}

void TForm_Acc_CloseAccount::pShowIssued(int advertNo)
{
    Registry::fCallHook(QStringLiteral("TForm_Acc_ShowDocument.ShowVoucher"),
                        {Session.FiscalYearStart, advertNo});
}

void TForm_Acc_CloseAccount::pSetClosingRights()
{
    pSetRight(Verb::New, 487);
    pSetRight(Verb::Edit, 488);
    pSetRight(Verb::Delete, 489);
}

bool TForm_Acc_CloseAccount::fMayDropDrafts() const
{
    const bool closing = vIndexType == 1;
    return !fAccessDenied({}, closing ? 487 : 503) || !fAccessDenied({}, closing ? 488 : 504) ||
           !fAccessDenied({}, closing ? 489 : 505);
}
