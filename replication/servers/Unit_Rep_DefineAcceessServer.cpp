#include "servers/Unit_Rep_DefineAcceessServer.h"

#include "Unit_Rep_Function.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int EditRight = 4030;
const QString RuleServer = QStringLiteral("RepAccessRulesServer");

// The access kinds by code, as the list and the chooser show them.
const QString AccessNames = QStringLiteral(
    "ARRAY['', 'مرجع', 'ویرایش و  تایید', 'تایید', 'ویرایش', 'ویرایش و تایید شخصی', ' انتقال به شعب']");

// Every server's rule for one form (bound: company, form code), with the names the list shows.
QString fRulesSql()
{
    return QStringLiteral(
               "SELECT r.RecNo, r.RefRecNo, r.Code, r.AccessType, r.FormType, r.RowFormType, r.ChangeSend, "
               "s.ServerDes, s.ServerSource, (%1)[r.AccessType + 1] AS AccessName, "
               "(SELECT f.Name FROM Rep.Fun_AccessStatuses(r.Code) f WHERE f.RowNo = r.RowFormType) AS "
               "FormTypeName, CASE WHEN r.ChangeSend = 1 THEN 'بلی' ELSE 'خیر' END AS ChangeSendName "
               "FROM Rep.Tbl_DefineAcceessServer r LEFT JOIN Rep.Tbl_DefineServer s ON s.Company = r.Company "
               "AND s.ServerCode = r.RefRecNo WHERE r.Company = ? AND r.Code = ? ORDER BY r.RefRecNo")
        .arg(AccessNames);
}
} // namespace

TForm_Rep_DefineAcceessServer::TForm_Rep_DefineAcceessServer(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_DefineAcceessServer"));
    setWindowTitle(QStringLiteral("دسترسي هاي سرور ها"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    AclEditRule = fAddAction(
        "AclEditRule", QStringLiteral("ويرايش شاخه انتخابي"), [this] { AclEditRuleExecute(); },
        QKeySequence(Qt::Key_F3));
    AclSaveRule = fAddAction(
        "AclSaveRule", QStringLiteral("تاييد"), [this] { AclSaveRuleExecute(); }, QKeySequence(Qt::Key_F2));
    AclUndoRule = fAddAction(
        "AclUndoRule", QStringLiteral("لغو"), [this] { AclUndoRuleExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    AclSendSelected = fAddAction("AclSendSelected", QStringLiteral("انتقال به سرور انتخابي"),
                                 [this] { AclSendExecute(false); });
    AclSendAll =
        fAddAction("AclSendAll", QStringLiteral("ارسال به همه سرورها"), [this] { AclSendExecute(true); });
    auto *sendMenu = new QMenu(this);
    sendMenu->addActions({AclSendSelected, AclSendAll});
    auto *send = fAddAction("AclSend", QStringLiteral("انتقال به سرورهاي ديگر"),
                            [sendMenu] { sendMenu->popup(QCursor::pos()); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclSaveRule, AclEditRule, AclUndoRule, send, AclExit});

    Tree_Forms = new QTreeWidget(this);
    Tree_Forms->setObjectName(QStringLiteral("Tree_Forms"));
    Tree_Forms->setHeaderHidden(true);
    Tree_Forms->setMinimumWidth(300);
    connect(Tree_Forms, &QTreeWidget::currentItemChanged, this, [this] { pShowNode(); });
    Label_FormCode = new QLabel(this);
    // A code reads left to right; it stands beside its caption all the same.
    Label_FormCode->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    Label_FormName = new QLabel(this);

    auto *systems = new QGroupBox(QStringLiteral("سيستمهاي نرم افزاري"), this);
    ComboBox_System = new QComboBox(systems);
    ComboBox_System->setObjectName(QStringLiteral("ComboBox_System"));
    QSqlQuery q = fOpenQuery(QStringLiteral(
        "SELECT DISTINCT ON (Code) Code, coalesce(Caption, Name) FROM Tbl_Main_FormSystems WHERE Parent = 0 "
        "AND coalesce(Code, '') <> '' ORDER BY Code, (coalesce(Name, '') = '') DESC, Id"));
    while (q.next())
        ComboBox_System->addItem(q.value(1).toString(), q.value(0));
    BitBtn_AddSystem = fNamedButton("BitBtn_AddSystem", QStringLiteral("افزودن"), systems);
    BitBtn_AddSystem->setToolTip(QStringLiteral("تاييد"));
    BitBtn_RemoveSystem = fNamedButton("BitBtn_RemoveSystem", QStringLiteral("حذف"), systems);
    connect(BitBtn_AddSystem, &QPushButton::clicked, this, [this] { pChangeSystem(1); });
    connect(BitBtn_RemoveSystem, &QPushButton::clicked, this, [this] { pChangeSystem(2); });
    auto *systemRow = new QHBoxLayout(systems);
    systemRow->addWidget(ComboBox_System, 1);
    systemRow->addWidget(BitBtn_AddSystem);
    systemRow->addWidget(BitBtn_RemoveSystem);

    ADO_BaseSystem.setSql(fRulesSql(), {Session.CompanyCode, QString()});
    MyDBGrid_Servers = fListGrid(&ADO_BaseSystem,
                                 {{QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
                                  {QStringLiteral("AccessName"), QStringLiteral("نوع دسترسي")},
                                  {QStringLiteral("FormTypeName"), QStringLiteral("وضعيت انتقال")},
                                  {QStringLiteral("ChangeSendName"), QStringLiteral("تغيير بعد از انشار")}},
                                 this);
    MyDBGrid_Servers->setObjectName(QStringLiteral("MyDBGrid_Servers"));
    connect(&ADO_BaseSystem, &DataSet::currentChanged, this, [this] { pShowRule(); });

    ComboBox_AccessType = new QComboBox(this);
    ComboBox_AccessType->setObjectName(QStringLiteral("ComboBox_AccessType"));
    QSqlQuery kinds = fOpenQuery(
        QStringLiteral("SELECT n FROM unnest(%1) WITH ORDINALITY AS a (n, i) ORDER BY i").arg(AccessNames));
    while (kinds.next())
        ComboBox_AccessType->addItem(kinds.value(0).toString());
    ComboBox_FormType = new QComboBox(this);
    ComboBox_FormType->setObjectName(QStringLiteral("ComboBox_FormType"));
    CheckBox_ChangeSend = new QCheckBox(QStringLiteral(": تغيير بعد از انتشار"), this);
    CheckBox_ChangeSend->setObjectName(QStringLiteral("CheckBox_ChangeSend"));
    auto *rule = new QFormLayout;
    rule->addRow(QStringLiteral("نوع دسترسي :"), ComboBox_AccessType);
    rule->addRow(QStringLiteral("وضعيت انتقال :"), ComboBox_FormType);
    rule->addRow(QString(), CheckBox_ChangeSend);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("کد فرم :"), Label_FormCode);
    form->addRow(QStringLiteral("عنوان فرم :"), Label_FormName);
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(systems);
    right->addWidget(MyDBGrid_Servers, 1);
    right->addLayout(rule);
    auto *body = new QHBoxLayout;
    body->addWidget(Tree_Forms, 1);
    body->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    resize(960, 600);
    pSetButtons();
}

TForm_Rep_DefineAcceessServer::~TForm_Rep_DefineAcceessServer()
{
    pRemoveConnection(RuleServer);
}

void TForm_Rep_DefineAcceessServer::pShowServer(int serverCode)
{
    vServer = serverCode;
    // Rules are edited on the reference server only: the server refuses the rest as well.
    vReference =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Rep.Tbl_DefineServer WHERE Company = ? AND "
                                    "ServerCode = ? AND Self = 1 AND ServerSource = 1 AND Active = 1"),
                     {Session.CompanyCode, serverCode});
    pFillTree();
}

void TForm_Rep_DefineAcceessServer::pFillTree()
{
    const QString shown =
        Tree_Forms->currentItem() ? Tree_Forms->currentItem()->data(0, Qt::UserRole).toString() : QString();
    Tree_Forms->clear();
    QHash<int, QTreeWidgetItem *> items;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, Parent, Code, Name FROM Rep.Tbl_DefineAcceessServer "
                                  "WHERE Company = ? AND RefRecNo = ? ORDER BY length(Code), Code"),
                   {Session.CompanyCode, vServer});
    QTreeWidgetItem *current = nullptr;
    while (q.next()) {
        QTreeWidgetItem *parent = items.value(q.value(1).toInt());
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_Forms);
        item->setText(0, q.value(3).toString());
        item->setData(0, Qt::UserRole, q.value(2));
        items.insert(q.value(0).toInt(), item);
        if (q.value(2).toString() == shown) current = item;
    }
    Tree_Forms->expandAll();
    Tree_Forms->setCurrentItem(current ? current : Tree_Forms->topLevelItem(0));
    pShowNode();
}

void TForm_Rep_DefineAcceessServer::pShowNode()
{
    vEditing = false;
    const QTreeWidgetItem *item = Tree_Forms->currentItem();
    const QString code = item ? item->data(0, Qt::UserRole).toString() : QString();
    Label_FormCode->setText(code);
    Label_FormName->setText(item ? item->text(0) : QString());
    ComboBox_FormType->clear();
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RowNo, Code, Name FROM Rep.Fun_AccessStatuses(?)"), {code});
    while (q.next())
        ComboBox_FormType->addItem(q.value(2).toString(), QVariantList{q.value(0), q.value(1)});
    ADO_BaseSystem.close();
    ADO_BaseSystem.setSql(fRulesSql(), {Session.CompanyCode, code});
    ADO_BaseSystem.open();
    // The shown server's own rule first, as the list opens.
    ADO_BaseSystem.locate({QStringLiteral("RefRecNo")}, {vServer});
    pShowRule();
}

void TForm_Rep_DefineAcceessServer::pShowRule()
{
    if (vEditing) return;
    const bool any = !ADO_BaseSystem.isEmpty();
    ComboBox_AccessType->setCurrentIndex(any ? ADO_BaseSystem.value(QStringLiteral("AccessType")).toInt()
                                             : 0);
    int status = 0;
    for (int i = 0; any && i < ComboBox_FormType->count(); ++i)
        if (ComboBox_FormType->itemData(i).toList().value(0) ==
            ADO_BaseSystem.value(QStringLiteral("RowFormType")))
            status = i;
    ComboBox_FormType->setCurrentIndex(status);
    CheckBox_ChangeSend->setChecked(!any || ADO_BaseSystem.value(QStringLiteral("ChangeSend")).toInt() == 1);
    pSetButtons();
}

void TForm_Rep_DefineAcceessServer::pSetButtons()
{
    const bool rule = !ADO_BaseSystem.isEmpty();
    AclEditRule->setEnabled(vReference && !vEditing && rule);
    AclSaveRule->setEnabled(vReference && vEditing);
    AclUndoRule->setEnabled(vReference && vEditing);
    AclSendSelected->setEnabled(vReference);
    for (QWidget *w : {static_cast<QWidget *>(ComboBox_AccessType), static_cast<QWidget *>(ComboBox_FormType),
                       static_cast<QWidget *>(CheckBox_ChangeSend)})
        w->setEnabled(vEditing);
    for (QWidget *w : {static_cast<QWidget *>(BitBtn_AddSystem), static_cast<QWidget *>(BitBtn_RemoveSystem)})
        w->setEnabled(vReference && !vEditing);
    Tree_Forms->setEnabled(!vEditing);
    MyDBGrid_Servers->setEnabled(!vEditing);
}

void TForm_Rep_DefineAcceessServer::AclEditRuleExecute()
{
    if (ADO_BaseSystem.isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), EditRight)) return;
    vEditing = true;
    pSetButtons();
    ComboBox_AccessType->setFocus();
}

void TForm_Rep_DefineAcceessServer::AclUndoRuleExecute()
{
    vEditing = false;
    pShowRule();
}

void TForm_Rep_DefineAcceessServer::AclSaveRuleExecute()
{
    if (!vEditing || ADO_BaseSystem.isEmpty()) return;
    const QVariantList status = ComboBox_FormType->currentData().toList();
    const bool saved =
        fReplicationCall(QStringLiteral("SELECT Rep.SP_CheckAccessServer(?, ?, ?, ?, ?, ?, ?, ?)"),
                         {Session.CompanyCode, ADO_BaseSystem.value(QStringLiteral("RecNo")),
                          ADO_BaseSystem.value(QStringLiteral("RefRecNo")),
                          QString::number(ComboBox_AccessType->currentIndex()), status.value(1).toString(),
                          status.value(0).toString(), ADO_BaseSystem.value(QStringLiteral("Code")),
                          CheckBox_ChangeSend->isChecked() ? 1 : 0});
    if (!saved) return;
    const QVariant server = ADO_BaseSystem.value(QStringLiteral("RefRecNo"));
    vEditing = false;
    pFillTree();
    ADO_BaseSystem.locate({QStringLiteral("RefRecNo")}, {server});
    pBalloonStatus(2);
}

void TForm_Rep_DefineAcceessServer::pChangeSystem(int kind)
{
    if (ComboBox_System->currentIndex() < 0 ||
        fAccessDenied(kind == 1 ? QStringLiteral("اضافه") : QStringLiteral("حذف"), EditRight))
        return;
    if (kind == 2 && fMsgDelete() != mrYes) return;
    // Every server of the company or none: one statement's transaction.
    if (!fReplicationCall(
            QStringLiteral("SELECT count(Rep.SP_Rep_DefineAccessServer(?, s.Company, s.ServerCode, ?)) "
                           "FROM Rep.Tbl_DefineServer s WHERE s.Company = ?"),
            {kind, ComboBox_System->currentData(), Session.CompanyCode}))
        return;
    pFillTree();
}

bool TForm_Rep_DefineAcceessServer::fSendRules(int serverCode, const QString &connection)
{
    const QString rules = fSqlValue(QStringLiteral("SELECT Rep.Fun_AccessRulesOf(?, ?)::text"),
                                    {Session.CompanyCode, serverCode});
    return fReplicationCall(QStringLiteral("SELECT Rep.SP_ReceiveAccessRules(?, ?, ?::jsonb)"),
                            {Session.CompanyCode, serverCode, rules}, connection);
}

bool TForm_Rep_DefineAcceessServer::fSendTo(int serverCode)
{
    QDialog ask(this);
    ask.setLayoutDirection(Qt::RightToLeft);
    ask.setWindowTitle(QStringLiteral("انتقال به سرور %1").arg(serverCode));
    auto *database = new QLineEdit(fConnectionTarget(Connection::Main).DataBaseName, &ask);
    database->setLayoutDirection(Qt::LeftToRight);
    auto *password = new QLineEdit(&ask);
    password->setEchoMode(QLineEdit::Password);
    password->setLayoutDirection(Qt::LeftToRight);
    auto *form = new QFormLayout(&ask);
    form->addRow(QStringLiteral("پايگاه داده :"), database);
    form->addRow(QStringLiteral("رمز عبور شما در آن سرور :"), password);
    form->addRow(static_cast<QWidget *>(fConfirmButtons(ask)));
    if (fShowFormModal(ask) != QDialog::Accepted) return false;
    const bool opened = fOpenOtherServer(RuleServer, serverCode, database->text(), password->text());
    password->clear();
    if (!opened) return false;
    const bool sent = fSendRules(serverCode, RuleServer);
    pRemoveConnection(RuleServer);
    return sent;
}

void TForm_Rep_DefineAcceessServer::AclSendExecute(bool all)
{
    if (fAccessDenied(QStringLiteral("انتقال"), EditRight)) return;
    QList<int> targets;
    if (all) {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT ServerCode FROM Rep.Tbl_DefineServer WHERE Company = ? "
                                      "AND ServerSource <> 1 AND Self <> 1 ORDER BY ServerCode"),
                       {Session.CompanyCode});
        while (q.next())
            targets << q.value(0).toInt();
    } else {
        if (ADO_BaseSystem.isEmpty()) return;
        if (ADO_BaseSystem.value(QStringLiteral("ServerSource")).toInt() == 1) {
            pMsgInfo(QStringLiteral("سرور انتخابی سرور مرجع می باشد"));
            return;
        }
        targets << ADO_BaseSystem.value(QStringLiteral("RefRecNo")).toInt();
    }
    for (int server : targets)
        if (!fSendTo(server)) return;
    if (!targets.isEmpty()) pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
}
