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
// The detail kinds a line names in its ten detail columns, in the columns' order.
const QList<QPair<int, QString>> DetailColumns{{1, "RNOther"},
                                               {2, "RNPersona"},
                                               {3, "RNCompany"},
                                               {6, "RNCredibility"},
                                               {7, "RNAccountBank"},
                                               {9, "RNCellar"},
                                               {10, "RNAsset"},
                                               {11, "RNCash"},
                                               {12, "RNSaleGroupObject"},
                                               {13, "RNSaleGroupCustomer"}};

QString fDetailRefs(const QString &alias)
{
    QStringList refs;
    for (const auto &c : DetailColumns)
        refs << alias + u'.' + c.second;
    return QStringLiteral("coalesce(") + refs.join(QStringLiteral(", ")) + u')';
}

bool fHasToken(const QString &formal, int kind)
{
    return formal.contains(QStringLiteral("{%1}").arg(kind));
}

// The detail kinds of a Moein's tokens other than cost centre, project and currency.
QList<int> fDetailKinds(const QString &formal)
{
    QList<int> kinds;
    for (const auto &c : DetailColumns)
        if (fHasToken(formal, c.first)) kinds << c.first;
    return kinds;
}

// Moein, detail, cost centre and project of each voucher line, with their codes and names.
const QString SettingSql = QStringLiteral(
    "SELECT c.*, m.CodeMoein, m.NameMoein, m.Formal, f.CodeFormal, f.NameFormal, cc.CodeCostCenter, "
    "cc.NameCostCenter, p.CodeProject, p.NameProject FROM %2 c "
    "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein "
    "LEFT JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = %1 "
    "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = c.Company AND cc.RecNo = c.RNCostcenter "
    "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = c.Company AND p.RecNo = c.RNProject "
    "WHERE c.Company = ? AND c.RecNo = ?");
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
        if (fEditing() && vSetting != 0)
            fExecSQL(QStringLiteral("UPDATE %1 SET Des = ? WHERE Company = ? AND RecNo = ?").arg(vStepTable),
                     {MyEdit_Des->text(), Session.CompanyCode, vSetting});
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
        QSqlQuery arms = fOpenQuery(
            QStringLiteral("SELECT RecNo, NameArm FROM Tbl_Main_DefineArm WHERE Company = ? ORDER BY RecNo"),
            {Session.CompanyCode});
        while (arms.next())
            DBLookup_Arm->addItem(arms.value(1).toString(), arms.value(0));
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
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND FiscalYear = ? AND IndexType = ? AND "
                            "RefAccounting IS NULL")
                 .arg(vStepTable),
             {Session.CompanyCode, Session.FiscalYearStart, vIndexType});
}

void TForm_Acc_CloseAccount::pOpenDocuments()
{
    // Read again: a list already open would keep what it held before the issue.
    ADO_ListDocuments->close();
    ADO_ListDocuments->setSql(
        QStringLiteral(
            "SELECT c.RecNo, h.RecNo AS RefAccounting, h.AdvertNo, h.DocumentDate, coalesce(c.Des, "
            "h.DocumentDes) AS Des, m.CodeMoein, f.CodeFormal, cc.CodeCostCenter, p.CodeProject, h.Tot, "
            "h.DocumentStateNo, CASE h.DocumentStateNo WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسی شده' "
            "WHEN 4 THEN 'قطعی' ELSE 'یادداشت' END AS StateDocument FROM %1 c "
            "JOIN %2 h ON h.Company = c.Company AND h.RecNo = c.RefAccounting "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = %3 "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = c.Company AND cc.RecNo = c.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = c.Company AND p.RecNo = c.RNProject "
            "WHERE c.Company = ? AND c.FiscalYear = ? AND c.IndexType = ? ORDER BY h.AdvertNo")
            .arg(vStepTable, vHeadTable, fDetailRefs(QStringLiteral("c"))),
        {Session.CompanyCode, Session.FiscalYearStart, vIndexType});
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
    if (fSqlIsEmpty(
            QStringLiteral(
                "SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d "
                "ON d.Company = h.Company AND d.RefRecNo = h.RecNo JOIN Tbl_Acc_DefineMoein m ON m.Company "
                "= d.Company AND m.RecNo = d.RNMoein JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND "
                "t.RecNo = m.RefTotal JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = "
                "t.RefGroup WHERE h.Company = ? AND h.FiscalYear = ? AND h.DocumentStateNo = 1 AND "
                "h.CodeDocumentSpecies IS DISTINCT FROM 200 AND coalesce(d.DRNArm, h.RNArm, 0) = ? AND "
                "h.DocumentDate BETWEEN ? AND ? AND g.TypeAccount IN (?, ?, ?) LIMIT 1"),
            {Session.CompanyCode, Session.FiscalYearStart, fArm(), MyEdit_SDate->text(), MyEdit_EDate->text(),
             vTypeAcc1, vTypeAcc2, vTypeAcc3}))
        return true;
    pMsgError(QStringLiteral("در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!"));
    return false;
}

// The accounts with a balance in the filter: a conversion moves the whole year, so only its listing
// follows the dates.
void TForm_Acc_CloseAccount::pListBalances()
{
    pListMoein(
        TreeView_ListMoein,
        QStringLiteral(
            "SELECT m.CodeMoein, m.RecNo, f.CodeFormal, cc.CodeCostCenter, p.CodeProject "
            "FROM Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = "
            "h.Company AND d.RefRecNo = h.RecNo JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND "
            "m.RecNo = d.RNMoein JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = "
            "m.RefTotal JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = %1 "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.DocumentStateNo <> 1 AND "
            "h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.SystemDocument IS DISTINCT FROM 2 AND "
            "h.DocumentDate BETWEEN ? AND ? AND coalesce(d.DRNArm, h.RNArm, 0) = ? AND g.TypeAccount IN "
            "(?, ?, ?) GROUP BY 1, 2, 3, 4, 5 HAVING sum(d.Debtor) <> sum(d.Creditor) ORDER BY 1, 3, 4, 5")
            .arg(fDetailRefs(QStringLiteral("d"))),
        {Session.CompanyCode, Session.FiscalYearStart, MyEdit_SDate->text(), MyEdit_EDate->text(), fArm(),
         vTypeAcc1, vTypeAcc2, vTypeAcc3});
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

// Four levels: a node for each new Moein, detail, cost centre and project code under the one above.
void TForm_Acc_CloseAccount::pListMoein(QTreeWidget *tree, const QString &sql, const QVariantList &values)
{
    QList<CloseBalanceRow> rows;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()});
    pListMoein(tree, rows);
}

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
    label->setText(item->parent()
                       ? fSqlValue(QStringLiteral("SELECT NameFormal FROM View_Acc_ListFormal WHERE "
                                                  "Company = ? AND CodeFormal = ? LIMIT 1"),
                                   {Session.CompanyCode, item->text(0)})
                       : fSqlValue(QStringLiteral("SELECT NameMoein FROM Tbl_Acc_DefineMoein WHERE "
                                                  "Company = ? AND CodeMoein = ?"),
                                   {Session.CompanyCode, item->text(0)}));
}

void TForm_Acc_CloseAccount::pReadSetting()
{
    Edit_Moein->clear();
    Edit_Formal->clear();
    Edit_CostCenter->clear();
    Edit_Project->clear();
    vFormal.clear();
    if (vSetting == 0) return;
    QSqlQuery q = fOpenQuery(SettingSql.arg(fDetailRefs(QStringLiteral("c")), vStepTable),
                             {Session.CompanyCode, vSetting});
    if (!q.next()) return;
    auto both = [&q](const char *code, const char *name) {
        const QString c = q.value(QLatin1String(code)).toString();
        return c.isEmpty() ? c : c + QStringLiteral(" - ") + q.value(QLatin1String(name)).toString();
    };
    MyEdit_Des->setText(q.value(QStringLiteral("Des")).toString());
    Edit_Moein->setText(both("CodeMoein", "NameMoein"));
    Edit_Formal->setText(both("CodeFormal", "NameFormal"));
    Edit_CostCenter->setText(both("CodeCostCenter", "NameCostCenter"));
    Edit_Project->setText(both("CodeProject", "NameProject"));
    vFormal = q.value(QStringLiteral("Formal")).toString();
}

void TForm_Acc_CloseAccount::pChooseMoein()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                  QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                  QStringLiteral("عنوان"), QStringLiteral(" AND Active = 1"), false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    // A new account: its own detail levels, none of the former ones.
    pExecSQL(QStringLiteral(
                 "UPDATE %1 SET RNMoein = ?, RNOther = NULL, RNPersona = NULL, "
                 "RNCompany = NULL, RNCredibility = NULL, RNAccountBank = NULL, RNCellar = NULL, RNAsset "
                 "= NULL, RNCash = NULL, RNSaleGroupObject = NULL, RNSaleGroupCustomer = NULL, "
                 "RNCostcenter = NULL, RNProject = NULL, RNGroupFormal = NULL, RNGroupCostFormal = NULL, "
                 "RNGroupProjectFormal = NULL WHERE Company = ? AND RecNo = ?")
                 .arg(vStepTable),
             {list.ADO_MultiList->value(QStringLiteral("RecNo")), Session.CompanyCode, vSetting});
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
        QStringList set;
        QString column;
        for (const auto &c : DetailColumns) {
            set << c.second + QStringLiteral(" = NULL");
            if (c.first == picker.vStateFormal) column = c.second;
        }
        if (column.isEmpty()) return;
        pExecSQL(QStringLiteral("UPDATE %3 SET %1, %2 = ?, RNGroupFormal = ? WHERE Company = ? AND RecNo = ?")
                     .arg(set.join(QStringLiteral(", ")), column, vStepTable),
                 {picker.vRNFormal.toInt(), group, Session.CompanyCode, vSetting});
    } else {
        pExecSQL(
            (part == 4
                 ? QStringLiteral("UPDATE %1 SET RNCostcenter = ?, RNGroupCostFormal = ? WHERE Company = ? "
                                  "AND RecNo = ?")
                 : QStringLiteral("UPDATE %1 SET RNProject = ?, RNGroupProjectFormal = ? WHERE Company = ? "
                                  "AND RecNo = ?"))
                .arg(vStepTable),
            {picker.vRNFormal.toInt(), group, Session.CompanyCode, vSetting});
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
        pExecSQL(QStringLiteral("UPDATE %1 SET Des = ? WHERE Company = ? AND RecNo = ?").arg(vStepTable),
                 {MyEdit_Des->text(), Session.CompanyCode, vSetting});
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
    if (!fRunWithProgress(this,
                          QStringLiteral("SELECT advertNo FROM %1(?, ?, ?, ?, ?, ?, ?::integer[], ?, ?, ?)")
                              .arg(vCloseFunction),
                          {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart,
                           MyEdit_SDate->text(), MyEdit_EDate->text(), vSetting,
                           QString(u'{' + moeins.join(u',') + u'}'), fArm(), Session.AccLenGroup, vIndexType},
                          &rows))
        return;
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
    const int recNo = fGeneratePK(QStringLiteral("dbo"), vStepTable);
    pExecSQL(QStringLiteral("INSERT INTO %1 (RecNo, Company, IndexType, FiscalYear) VALUES (?, ?, ?, ?)")
                 .arg(vStepTable),
             {recNo, Session.CompanyCode, vIndexType, Session.FiscalYearStart});
    return recNo;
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
