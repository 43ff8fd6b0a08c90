#include "publications/Unit_Rep_DefinePublisher.h"

#include "Unit_Rep_Function.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString Installed = QStringLiteral("منتشر کننده نصب شده است.");

struct PresetTitle
{
    int code;
    const char *title;
    bool ModuleSwitches::*shown;
};
const PresetTitle Titles[] = {
    {1000, "اطلاعات پایه حسابداری", &ModuleSwitches::ShowAccounting},
    {1001, "اسناد حسابداری", &ModuleSwitches::ShowAccounting},
    {1002, "اسناد کل", &ModuleSwitches::ShowAccounting},
    {3000, "اطلاعات پایه فروش", &ModuleSwitches::ShowSale},
    {3001, "فروش کامل", &ModuleSwitches::ShowSale},
    {3002, "فروش و انبار", &ModuleSwitches::ShowSale},
    {4000, "انبار تعدادی", &ModuleSwitches::ShowCellar},
    {4001, "انبار ریالی", &ModuleSwitches::ShowCellar},
};
} // namespace

TForm_Rep_DefinePublisher::TForm_Rep_DefinePublisher(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_DefinePublisher"));
    setWindowTitle(QStringLiteral("مديريت سيستم انتشار"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vKeySchema = QStringLiteral("Rep");
    vKeyTable = QStringLiteral("Tbl_DefinePublisher");
    vInUseBlocksEdit = false;
    pSetRight(Verb::New, 4002, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 4003);
    pSetRight(Verb::Delete, 4004);
    AclInfoPublisher =
        fAddAction("AclInfoPublisher", QStringLiteral("اطلاعات پايه"), [this] { AclInfoPublisherExecute(); });
    AclInstall = fAddAction("AclInstall", QStringLiteral("نصب سيستم"), [this] { pInstall(true); });
    AclUnInstall = fAddAction("AclUnInstall", QStringLiteral("حذف سيستم"), [this] { pInstall(false); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions({AclInfoPublisher, AclInstall, AclUnInstall, AclExit});
    AclInfoPublisher->setVisible(fAccessDenied({}, 4005) == false);
    AclInstall->setVisible(!fAccessDenied({}, 4007));
    AclUnInstall->setVisible(!fAccessDenied({}, 4008));

    MyEdit_PublisherCode = new TMyEdit(this);
    MyEdit_PublisherCode->setObjectName(QStringLiteral("MyEdit_PublisherCode"));
    MyEdit_PublisherCode->SetEditMode(edDigit);
    MyEdit_PublisherCode->setMaxLength(4);
    MyEdit_PublisherName = new TMyEdit(this);
    MyEdit_PublisherName->setObjectName(QStringLiteral("MyEdit_PublisherName"));
    MyEdit_PublisherName->setMaxLength(50);
    MyEdit_PublisherNameEN = new TMyEdit(this);
    MyEdit_PublisherNameEN->setObjectName(QStringLiteral("MyEdit_PublisherNameEN"));
    MyEdit_PublisherNameEN->setMaxLength(50);
    MyEdit_PublisherNameEN->setLayoutDirection(Qt::LeftToRight);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_IsActive->setObjectName(QStringLiteral("CheckBox_IsActive"));
    // Tables both servers of a pair write go through pglogical, which sends back nothing it received.
    CheckBox_TwoWay = new QCheckBox(QStringLiteral("دوطرفه (جداول در هر دو سرور نوشته می شوند)"), this);
    CheckBox_TwoWay->setObjectName(QStringLiteral("CheckBox_TwoWay"));
    vFields.bindNumber(MyEdit_PublisherCode, QStringLiteral("PublisherCode"));
    vFields.bindText(MyEdit_PublisherName, QStringLiteral("PublisherName"));
    vFields.bindText(MyEdit_PublisherNameEN, QStringLiteral("PublisherNameEN"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindSwitch(CheckBox_TwoWay, QStringLiteral("TwoWay"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد انتشار :"), MyEdit_PublisherCode);
    fields->addRow(QStringLiteral("عنوان انتشار :"), MyEdit_PublisherName);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_PublisherNameEN);
    fields->addRow(CheckBox_IsActive);
    fields->addRow(CheckBox_TwoWay);

    ADO_DefinePublisher.setSql(
        QStringLiteral("SELECT RecNo, Company, PublisherCode, PublisherName, PublisherNameEN, IsActive, "
                       "TwoWay, Install, "
                       "CASE WHEN Install = 1 THEN 'نصب شده' ELSE 'نصب نشده' END AS InstallName "
                       "FROM Rep.Tbl_DefinePublisher WHERE Company = ? ORDER BY PublisherCode"),
        {Session.CompanyCode});
    ADO_DefinePublisher.setUniqueTable(QStringLiteral("Rep.Tbl_DefinePublisher"));
    ADO_DefinePublisher.open();
    MyDBGrid_List = fListGrid(&ADO_DefinePublisher,
                              {{QStringLiteral("PublisherCode"), QStringLiteral("کد انتشار")},
                               {QStringLiteral("PublisherName"), QStringLiteral("عنوان انتشار")},
                               {QStringLiteral("PublisherNameEN"), QStringLiteral("عنوان لاتين")},
                               {QStringLiteral("InstallName"), QStringLiteral("وضعیت نصب")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    setDataSet(&ADO_DefinePublisher);
    resize(760, 500);
}

TForm_Rep_DefinePublisher::~TForm_Rep_DefinePublisher()
{
    setDataSet(nullptr);
}

void TForm_Rep_DefinePublisher::AclNewExecute()
{
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND Self = 1"),
                    {Session.CompanyCode})) {
        pMsgError(QStringLiteral("سرور جاری را معرفی کنید."));
        return;
    }
    TFormBase::AclNewExecute();
}

void TForm_Rep_DefinePublisher::AclEditExecute()
{
    TFormBase::AclEditExecute();
    // An installed publication keeps its code.
    if (fEditing())
        MyEdit_PublisherCode->setReadOnly(ADO_DefinePublisher.value(QStringLiteral("Install")).toInt() == 1);
}

bool TForm_Rep_DefinePublisher::fInUse()
{
    if (ADO_DefinePublisher.value(QStringLiteral("Install")).toInt() != 1) return false;
    pMsgError(Installed);
    return true;
}

bool TForm_Rep_DefinePublisher::fErrorInsert()
{
    if (MyEdit_PublisherCode->MainValue().toInt() <= 0) {
        pMsgEnter(QStringLiteral("کد انتشار"));
        fSetFocus(MyEdit_PublisherCode);
        return true;
    }
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Rep.Tbl_DefinePublisher WHERE Company = ? AND PublisherCode = ? "
                           "AND RecNo <> ?"),
            {Session.CompanyCode, MyEdit_PublisherCode->MainValue().toInt(),
             vNew ? 0 : ADO_DefinePublisher.value(QStringLiteral("RecNo")).toInt()})) {
        pMsgDuplicate(QStringLiteral("کد انتشار"));
        fSetFocus(MyEdit_PublisherCode);
        return true;
    }
    if (MyEdit_PublisherName->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان انتشار"));
        fSetFocus(MyEdit_PublisherName);
        return true;
    }
    return false;
}

void TForm_Rep_DefinePublisher::AclInfoPublisherExecute()
{
    if (ADO_DefinePublisher.isEmpty() || fEditing()) return;
    TForm_Rep_InfoPublisher info(ADO_DefinePublisher.value(QStringLiteral("RecNo")).toInt(), this);
    info.exec();
}

void TForm_Rep_DefinePublisher::pInstall(bool install)
{
    if (ADO_DefinePublisher.isEmpty() || fEditing() ||
        fAccessDenied(QStringLiteral("نصب"), install ? 4007 : 4008))
        return;
    if (fReplicationCall(install ? QStringLiteral("SELECT Rep.SP_InstallPublisher(?)")
                                 : QStringLiteral("SELECT Rep.SP_RemovePublisher(?)"),
                         {ADO_DefinePublisher.value(QStringLiteral("RecNo"))}))
        pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
    pReadList();
}

TForm_Rep_InfoPublisher::TForm_Rep_InfoPublisher(int recNo, QWidget *parent)
    : TFormBase(parent), vRecNo(recNo)
{
    setObjectName(QStringLiteral("Form_Rep_InfoPublisher"));
    setWindowTitle(QStringLiteral("اطلاعات پايه"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Edit, 4006);
    QSqlQuery head =
        fOpenQuery(QStringLiteral("SELECT PublisherCode, coalesce(PublisherName, ''), "
                                  "coalesce(PublisherNameEN, ''), Install FROM Rep.Tbl_DefinePublisher "
                                  "WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, recNo});
    const bool found = head.next();
    vInstalled = found && head.value(3).toInt() == 1;
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclEdit, AclUndo, AclExit});
    auto *header = new QLabel(
        found ? QStringLiteral("کد انتشار : %1    عنوان انتشار : %2    عنوان لاتين : %3")
                    .arg(head.value(0).toString(), head.value(1).toString(), head.value(2).toString())
              : QString(),
        this);
    CheckListBox_Titles = new QListWidget(this);
    CheckListBox_Titles->setObjectName(QStringLiteral("CheckListBox_Titles"));
    const QString stored = fSqlValue(
        QStringLiteral("SELECT ListTitle FROM Rep.Tbl_DefinePublisher WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
    for (const PresetTitle &t : Titles) {
        if (!(Session.ModuleFlags.*t.shown)) continue;
        auto *item = new QListWidgetItem(QString::fromUtf8(t.title), CheckListBox_Titles);
        item->setData(Qt::UserRole, t.code);
        item->setCheckState(stored.contains(QStringLiteral("{%1}").arg(t.code)) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
    connect(CheckListBox_Titles, &QListWidget::itemChanged, this, [this] {
        if (fEditing()) pRebuild(true);
    });
    ListWidget_Tables = new QListWidget(this);
    ListWidget_Tables->setObjectName(QStringLiteral("ListWidget_Tables"));
    auto *markAll = fNamedButton("BitBtn_MarkAll", QStringLiteral("انتخاب همه جداول"), this);
    auto *clearAll = fNamedButton("BitBtn_ClearAll", QStringLiteral("پاک کردن انتخاب ها"), this);
    connect(markAll, &QPushButton::clicked, this, [this] { pMarkAll(true); });
    connect(clearAll, &QPushButton::clicked, this, [this] { pMarkAll(false); });
    auto *titles = new QGroupBox(QStringLiteral("سرفصل ها"), this);
    (new QVBoxLayout(titles))->addWidget(CheckListBox_Titles);
    auto *tables = new QGroupBox(QStringLiteral("جدول انتخابي"), this);
    auto *tablesLayout = new QVBoxLayout(tables);
    tablesLayout->addWidget(ListWidget_Tables);
    auto *links = new QHBoxLayout;
    links->addWidget(markAll);
    links->addWidget(clearAll);
    links->addStretch();
    tablesLayout->addLayout(links);
    auto *body = new QHBoxLayout;
    body->addWidget(titles, 1);
    body->addWidget(tables, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    addEditControls({CheckListBox_Titles, ListWidget_Tables, markAll, clearAll});
    pRebuild(false);
    AclSearchExecute();
    resize(820, 540);
}

// The list has no data set of its own: its one publication is always there to edit.
void TForm_Rep_InfoPublisher::AclSearchExecute()
{
    pLock(true);
    AclEdit->setEnabled(true);
}

QString TForm_Rep_InfoPublisher::fListTitle() const
{
    QString list;
    for (int i = 0; i < CheckListBox_Titles->count(); ++i)
        if (CheckListBox_Titles->item(i)->checkState() == Qt::Checked)
            list += QStringLiteral("{%1}").arg(CheckListBox_Titles->item(i)->data(Qt::UserRole).toInt());
    return list;
}

void TForm_Rep_InfoPublisher::pRebuild(bool keepMarks)
{
    QSet<int> marked;
    QSet<int> shown;
    for (int i = 0; i < ListWidget_Tables->count(); ++i) {
        shown << ListWidget_Tables->item(i)->data(Qt::UserRole).toInt();
        if (ListWidget_Tables->item(i)->checkState() == Qt::Checked)
            marked << ListWidget_Tables->item(i)->data(Qt::UserRole).toInt();
    }
    QList<int> titles;
    for (int i = 0; i < CheckListBox_Titles->count(); ++i)
        if (CheckListBox_Titles->item(i)->checkState() == Qt::Checked)
            titles << CheckListBox_Titles->item(i)->data(Qt::UserRole).toInt();
    QString array = QStringLiteral("ARRAY[");
    for (int t : titles)
        array += QString::number(t) + u',';
    array += QStringLiteral("0]");
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.RecNo, d.SchemaName, coalesce(d.Title, ''), d.TableName, EXISTS (SELECT 1 FROM "
            "Rep.Tbl_TablePublisher t WHERE t.Company = ? AND t.RefPublisher = ? AND t.RefTable = d.RecNo) "
            "FROM Main.Tbl_DicTable d WHERE d.RecNo IN (SELECT RefTable FROM Rep.Fun_PresetTables(%1, ?)) "
            "ORDER BY d.RecNo")
            .arg(array),
        {Session.CompanyCode, vRecNo, keepMarks});
    ListWidget_Tables->clear();
    int count = 0;
    while (q.next()) {
        const int table = q.value(0).toInt();
        auto *item =
            new QListWidgetItem(QStringLiteral("%1 | %2 | %3")
                                    .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()),
                                ListWidget_Tables);
        item->setData(Qt::UserRole, table);
        // A title ticked while editing brings its tables in marked; tables that stay keep their marks.
        const bool on =
            keepMarks ? (shown.contains(table) ? marked.contains(table) : true) : q.value(4).toBool();
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        count += on;
    }
    ListWidget_Tables->parentWidget()->setProperty("title", QStringLiteral("جدول انتخابي(%1)").arg(count));
}

void TForm_Rep_InfoPublisher::pMarkAll(bool mark)
{
    for (int i = 0; i < ListWidget_Tables->count(); ++i)
        ListWidget_Tables->item(i)->setCheckState(mark ? Qt::Checked : Qt::Unchecked);
}

void TForm_Rep_InfoPublisher::AclEditExecute()
{
    if (vInstalled) {
        pMsgError(Installed);
        return;
    }
    if (fVerbDenied(Verb::Edit)) return;
    vNew = false;
    pLock(false);
}

void TForm_Rep_InfoPublisher::pSave()
{
    QVariantList chosen;
    for (int i = 0; i < ListWidget_Tables->count(); ++i)
        if (ListWidget_Tables->item(i)->checkState() == Qt::Checked)
            chosen << ListWidget_Tables->item(i)->data(Qt::UserRole);
    pExecSQL(
        QStringLiteral("UPDATE Rep.Tbl_DefinePublisher SET ListTitle = ? WHERE Company = ? AND RecNo = ?"),
        {fListTitle(), Session.CompanyCode, vRecNo});
    QString list = QStringLiteral("0");
    for (const QVariant &t : chosen)
        list += u',' + QString::number(t.toInt());
    pExecSQL(QStringLiteral("DELETE FROM Rep.Tbl_TablePublisher WHERE Company = ? AND RefPublisher = ? AND "
                            "RefTable <> ALL (ARRAY[%1])")
                 .arg(list),
             {Session.CompanyCode, vRecNo});
    for (const QVariant &t : chosen)
        if (fSqlIsEmpty(
                QStringLiteral("SELECT 1 FROM Rep.Tbl_TablePublisher WHERE Company = ? AND RefPublisher = ? "
                               "AND RefTable = ?"),
                {Session.CompanyCode, vRecNo, t}))
            pExecSQL(
                QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher (RecNo, Company, RefPublisher, RefTable) "
                               "VALUES (?, ?, ?, ?)"),
                {fGeneratePK(QStringLiteral("Rep"), QStringLiteral("Tbl_TablePublisher")),
                 Session.CompanyCode, vRecNo, t});
}

void TForm_Rep_InfoPublisher::pReadList()
{
    pRebuild(false);
}

void TForm_Rep_InfoPublisher::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    pRebuild(false);
}
