#include "definitions/Unit_Main_DesAccounting.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DesTemplate.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>

TForm_Main_DesAccounting::TForm_Main_DesAccounting(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DesAccounting"));
    setWindowTitle(QStringLiteral("شرح آرتيکل اسناد حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    vBalloonNew = vBalloonChanged = 0;

    ADO_Fields = new DataSet(this);
    ComboBox_Operation = new QComboBox(this);
    ComboBox_Operation->setObjectName(QStringLiteral("ComboBox_Operation"));
    MyEdit_Literal = new TMyEdit(this);
    MyEdit_Literal->setObjectName(QStringLiteral("MyEdit_Literal"));
    RadioButton_Debtor = new QRadioButton(QStringLiteral("بدهکار"), this);
    RadioButton_Creditor = new QRadioButton(QStringLiteral("بستانکار"), this);
    RadioButton_Debtor->setChecked(true);
    Memo_Debtor = new QPlainTextEdit(this);
    Memo_Creditor = new QPlainTextEdit(this);
    for (QPlainTextEdit *memo : {Memo_Debtor, Memo_Creditor}) {
        memo->setReadOnly(true);
        memo->setMaximumHeight(70);
    }
    AclAdd = fAddAction("AclAdd", QStringLiteral("اضافه کردن آيتم"), [this] { AclAddExecute(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف آخرين آيتم"), [this] { AclDelExecute(); });
    AclDown = fAddAction("AclDown", QStringLiteral("▼"), [this] { AclDownExecute(); });
    AclUp = fAddAction("AclUp", QStringLiteral("▲"), [this] { AclUpExecute(); });
    AclCopy = fAddAction("AclCopy", QStringLiteral("کپي"), [this] { AclCopyExecute(); });
    AclPast = fAddAction("AclPast", QStringLiteral("الحاق"), [this] { AclPastExecute(); });

    pConfCDS();
    MyDBGrid_Fields = fListGrid(ADO_Fields, {{QStringLiteral("FAName"), QStringLiteral("عنوان")}}, this);
    connect(MyDBGrid_Fields, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclOk->isEnabled()) AclAdd->trigger();
    });

    ToolBar_Main = new QToolBar(this);
    ToolBar_Main->addActions({AclEdit, AclOk, AclUndo, AclCopy, AclPast, AclExit});
    auto *itemBar = new QToolBar(this);
    itemBar->addActions({AclAdd, AclDel});
    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("گروه سند :"), ComboBox_Operation);
    top->addRow(QStringLiteral("تايپ شرح فارسي"), MyEdit_Literal);
    auto *fieldsBox = new QGroupBox(QStringLiteral("ليست فيلدها"), this);
    (new QVBoxLayout(fieldsBox))->addWidget(MyDBGrid_Fields);
    auto *targets = new QHBoxLayout;
    targets->addWidget(RadioButton_Debtor);
    targets->addWidget(RadioButton_Creditor);
    targets->addWidget(itemBar);
    targets->addStretch();
    auto *arrows = new QToolBar(this);
    arrows->addActions({AclDown, AclUp});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar_Main);
    layout->addLayout(top);
    layout->addWidget(fieldsBox);
    layout->addLayout(targets);
    layout->addWidget(Memo_Debtor);
    layout->addWidget(arrows);
    layout->addWidget(Memo_Creditor);

    addEditControls({MyEdit_Literal});
    addBrowseControls({ComboBox_Operation});
    connect(ComboBox_Operation, &QComboBox::currentIndexChanged, this, [this] { AclSearchExecute(); });
    pLockEditor(true);
    resize(560, 600);
}

void TForm_Main_DesAccounting::pManagerForm(int vRefSystem)
{
    vRNSystem = vRefSystem;
    const bool assets = vRefSystem == 7;
    pSetRight(Verb::Edit, assets ? 3636 : 0);
    vEdit = assets ? 3636 : 0;
    const QSignalBlocker blocker(ComboBox_Operation);
    ComboBox_Operation->clear();
    ComboBox_Operation->addItems(fOperations());
    ComboBox_Operation->setMaxVisibleItems(std::min(ComboBox_Operation->count(), 15));
    ComboBox_Operation->setCurrentIndex(ComboBox_Operation->count() > 0 ? 0 : -1);
    AclSearchExecute();
}

int TForm_Main_DesAccounting::fIndexItems() const
{
    return ComboBox_Operation->currentIndex() + 1;
}

QStringList TForm_Main_DesAccounting::fOperations() const
{
    return fDesOperations(vRNSystem);
}

QList<DesField> TForm_Main_DesAccounting::fFields(int indexItems) const
{
    return fDesFields(vRNSystem, indexItems);
}

// A template pasted from another operation may hold fields this one does not offer: every operation's
// captions count.
QString TForm_Main_DesAccounting::fDisplay(const QJsonArray &tokens) const
{
    QList<DesField> fields;
    for (int item = 1; item <= ComboBox_Operation->count(); ++item)
        fields << fFields(item);
    return fDesDisplay(tokens, fields);
}

// The offered fields as one small query, so that the grid shows them as any list.
void TForm_Main_DesAccounting::pConfCDS()
{
    QStringList selects;
    QVariantList values;
    for (const DesField &field : fFields(fIndexItems())) {
        selects << QStringLiteral("SELECT ?::text AS ENName, ?::text AS FAName, %1 AS N").arg(selects.size());
        values << field.field << field.caption;
    }
    if (selects.isEmpty())
        selects << QStringLiteral("SELECT ''::text AS ENName, ''::text AS FAName, 0 AS N WHERE false");
    ADO_Fields->close();
    ADO_Fields->setSql(QStringLiteral("SELECT ENName, FAName FROM (") +
                           selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") AS t ORDER BY N"),
                       values);
    ADO_Fields->open();
}

void TForm_Main_DesAccounting::pShowTemplates()
{
    Memo_Debtor->setPlainText(fDisplay(vDebtor));
    Memo_Creditor->setPlainText(fDisplay(vCreditor));
}

void TForm_Main_DesAccounting::pLockEditor(bool browse)
{
    pLock(browse);
    AclEdit->setEnabled(browse && ComboBox_Operation->count() > 0);
    for (QAction *action : {AclAdd, AclDel, AclDown, AclUp, AclPast})
        action->setEnabled(!browse);
}

void TForm_Main_DesAccounting::AclSearchExecute()
{
    vDebtor = vCreditor = QJsonArray();
    try {
        pReadTemplates();
        pConfCDS();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyEdit_Literal->clear();
    pShowTemplates();
    pLockEditor(true);
}

void TForm_Main_DesAccounting::pReadTemplates()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ENDebtor::text, ENCreditor::text FROM Tbl_Main_DesAccounting"
                                  " WHERE Company = ? AND IndexItems = ? AND RefSystem = ?"),
                   {Session.CompanyCode, fIndexItems(), vRNSystem});
    if (q.next()) {
        vDebtor = fDesFromText(q.value(0).toString());
        vCreditor = fDesFromText(q.value(1).toString());
    }
}

void TForm_Main_DesAccounting::AclEditExecute()
{
    if (ComboBox_Operation->count() == 0 || fVerbDenied(Verb::Edit)) return;
    pLockEditor(false);
    fSetFocus(MyEdit_Literal);
}

QJsonArray &TForm_Main_DesAccounting::fTarget()
{
    return RadioButton_Creditor->isChecked() ? vCreditor : vDebtor;
}

void TForm_Main_DesAccounting::AclAddExecute()
{
    MyEdit_Literal->setText(MyEdit_Literal->text().trimmed());
    QJsonArray &target = fTarget();
    if (!MyEdit_Literal->text().isEmpty()) {
        target = fDesAddText(target, MyEdit_Literal->text());
        MyEdit_Literal->clear();
    } else if (!ADO_Fields->isEmpty()) {
        target = fDesAddField(target, ADO_Fields->asString(QStringLiteral("ENName")));
    }
    pShowTemplates();
}

void TForm_Main_DesAccounting::AclDelExecute()
{
    QJsonArray &target = fTarget();
    target = fDesRemoveLast(target);
    pShowTemplates();
}

void TForm_Main_DesAccounting::AclDownExecute()
{
    vCreditor = vDebtor;
    pShowTemplates();
}

void TForm_Main_DesAccounting::AclUpExecute()
{
    vDebtor = vCreditor;
    pShowTemplates();
}

void TForm_Main_DesAccounting::AclCopyExecute()
{
    vCopyDebtor = vDebtor;
    vCopyCreditor = vCreditor;
    vHasCopy = true;
}

void TForm_Main_DesAccounting::AclPastExecute()
{
    if (!vHasCopy) return;
    vDebtor = vCopyDebtor;
    vCreditor = vCopyCreditor;
    pShowTemplates();
}

void TForm_Main_DesAccounting::pSave()
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_DesAccounting (Company, RefSystem, IndexItems, FADebtor, ENDebtor,"
                 " FACreditor, ENCreditor) VALUES (?, ?, ?, ?, ?::jsonb, ?, ?::jsonb)"
                 " ON CONFLICT (Company, RefSystem, IndexItems) DO UPDATE SET FADebtor = EXCLUDED.FADebtor,"
                 " ENDebtor = EXCLUDED.ENDebtor, FACreditor = EXCLUDED.FACreditor,"
                 " ENCreditor = EXCLUDED.ENCreditor"),
             {Session.CompanyCode, vRNSystem, fIndexItems(), fDisplay(vDebtor), fDesToText(vDebtor),
              fDisplay(vCreditor), fDesToText(vCreditor)});
}

void pRegisterDesAccounting()
{
    Registry::pRegisterFormClass<TForm_Main_DesAccounting>("TForm_Main_DesAccounting");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Main_DesAccounting.pManagerForm"), [](const QVariantList &arguments) {
            if (auto *form = qobject_cast<TForm_Main_DesAccounting *>(arguments.value(0).value<QObject *>()))
                form->pManagerForm(arguments.value(1).toInt());
            return QVariant();
        });
}
