#include "loanfund/Unit_Loan_Record.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

TLoanRecordForm::TLoanRecordForm(const QString &table, QWidget *parent) : TFormBase(parent), vTable(table)
{
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    ADO_List = new DataSet(this);
    ToolBar_Record = new QToolBar(this);
    ToolBar_Record->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    vForm = new QFormLayout;
    vFormRow = new QHBoxLayout;
    vFormRow->addLayout(vForm, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar_Record);
    layout->addLayout(vFormRow);
}

void TLoanRecordForm::pNextColumn()
{
    vForm = new QFormLayout;
    vFormRow->addLayout(vForm, 1);
}

TLoanRecordForm::~TLoanRecordForm()
{
    setDataSet(nullptr);
}

namespace {
void pMaskLoanDate(QLineEdit *box)
{
    box->setInputMask(QStringLiteral("9999/99/99"));
}
} // namespace

TMyEdit *TLoanRecordForm::fTextField(const QString &column, const QString &caption, int maxLength)
{
    auto *edit = new TMyEdit(this);
    edit->setObjectName(QStringLiteral("MyEdit_") + column);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    vFields.bindText(edit, column);
    vColumns << column;
    vForm->addRow(caption, edit);
    return edit;
}

TMyEdit *fLoanDateBox(QWidget *parent, const char *name, const QString &date)
{
    auto *box = new TMyEdit(parent);
    box->setObjectName(QLatin1String(name));
    pMaskLoanDate(box);
    box->setText(date);
    return box;
}

QLineEdit *TLoanRecordForm::fDateField(const QString &column, const QString &caption)
{
    QLineEdit *edit = fTextField(column, caption);
    pMaskLoanDate(edit);
    return edit;
}

QCheckBox *TLoanRecordForm::fSwitchField(const QString &column, const QString &caption, bool reset)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QStringLiteral("CheckBox_") + column);
    vFields.bindSwitch(box, column, reset);
    vColumns << column;
    vForm->addRow(QString(), box);
    return box;
}

QComboBox *TLoanRecordForm::fListField(const QString &column, const QString &caption,
                                       const QStringList &entries, const QVariant &reset)
{
    QComboBox *box = fCombo(this, qPrintable(QStringLiteral("ComboBox_") + column), entries);
    vFields.bindList(box, column, 0, reset);
    vColumns << column;
    vForm->addRow(caption, box);
    return box;
}

void TLoanRecordForm::pAddPicker(QWidget *field, QAction *action, const char *name, const QString &hint)
{
    int row = 0;
    QFormLayout::ItemRole role{};
    vForm->getWidgetPosition(field, &row, &role);
    vForm->removeWidget(field);
    auto *line = new QHBoxLayout;
    line->addWidget(field, 1);
    auto *pick = new QToolButton(this);
    pick->setObjectName(QLatin1String(name));
    action->setIconText(QStringLiteral("..."));
    pick->setDefaultAction(action);
    pick->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pick->setToolTip(hint);
    line->addWidget(pick);
    vForm->setLayout(row, QFormLayout::FieldRole, line);
    addEditControls({pick});
}

void TLoanRecordForm::pFillKeys(QComboBox *box, const QString &sql, const QVariantList &values)
{
    const QVariant key = FieldBinder::fLookupKey(box);
    box->clear();
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
    FieldBinder::pSetLookupKey(box, key);
}

QComboBox *TLoanRecordForm::fLookupField(const QString &column, const QString &caption, const QString &sql,
                                         const QVariantList &values)
{
    QComboBox *box = fCombo(this, qPrintable(QStringLiteral("ComboBox_") + column));
    pFitComboToLayout(box);
    pFillKeys(box, sql, values);
    vFields.bindLookup(box, column);
    vColumns << column;
    vLookups << column;
    vForm->addRow(caption, box);
    return box;
}

void TLoanRecordForm::pSetList(const QString &sql, const QVariantList &values,
                               const QList<QPair<QString, QString>> &columns)
{
    vListSql = sql;
    vListValues = values;
    ADO_List->setSql(sql, values);
    ADO_List->open();
    if (!MyDBGrid_List) {
        MyDBGrid_List = fListGrid(ADO_List, columns, this);
        MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
        qobject_cast<QBoxLayout *>(layout())->addWidget(MyDBGrid_List, 1);
        addEditControls(vFields.fControls());
        addBrowseControls({MyDBGrid_List});
        setDataSet(ADO_List);
    }
}

void TLoanRecordForm::pSetListKeepingRow(const QString &sql, const QVariantList &values)
{
    const int id = vId;
    ADO_List->close();
    pSetList(sql, values, {});
    if (!fLocateId(id)) ADO_List->first();
    AclSearchExecute();
}

bool TLoanRecordForm::fLocateId(int id, bool reread)
{
    if (reread) pReadList();
    return ADO_List->locate({QStringLiteral("Id")}, {id});
}

void TLoanRecordForm::pReadList()
{
    ADO_List->setSql(vListSql, vListValues);
    pReOpenDataSet(*ADO_List, QString());
}

QVariant TLoanRecordForm::fBoundValue(const QString &column) const
{
    QVariant value = vFields.fValue(column);
    // As a quoted literal, which a boolean column and a smallint one both take.
    if (qobject_cast<QCheckBox *>(vFields.fControl(column))) return QString::number(value.toInt());
    if (vAmounts.contains(column)) {
        const QString text = value.toString().remove(u',').trimmed();
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed();
    // A lookup with none chosen is stored as none.
    if (vLookups.contains(column) && value.toInt() <= 0) return QVariant(QMetaType(QMetaType::Int));
    return value;
}

void TLoanRecordForm::AclFetchExecute()
{
    vId = ADO_List->value(QStringLiteral("Id")).toInt();
    TFormBase::AclFetchExecute();
}

void TLoanRecordForm::AclClearExecute()
{
    vId = 0;
    TFormBase::AclClearExecute();
}

void TLoanRecordForm::pSave()
{
    QStringList columns = vColumns;
    QVariantList values;
    for (const QString &column : vColumns)
        values << fBoundValue(column);
    const QVariantMap extra = fExtraValues();
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        columns << it.key();
        values << it.value();
    }
    // The column names are the window's own, never data.
    if (vNew)
        vId = fLoanInsertRow(vTable, columns, values);
    else
        pLoanUpdateRow(vTable, vId, columns, values);
}

void TLoanRecordForm::pDelete()
{
    pLoanDeleteRow(vTable, vId);
}

QVariantList TLoanRecordForm::fSavedKey() const
{
    return {vId};
}

void pLockLoanOperations(const QList<LoanOperation> &operations, const QMap<QString, QPushButton *> &buttons,
                         bool browse, int status, bool payments)
{
    for (const LoanOperation &operation : operations) {
        const bool instalment = operation.statuses == QList<int>{-1};
        buttons.value(QLatin1String(operation.name))
            ->setEnabled(browse && (instalment ? payments : operation.statuses.contains(status)));
    }
}
