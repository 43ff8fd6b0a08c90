#include "tax/Unit_Fee_DefineHeaderTax.h"

#include "tax/Unit_Fee_TaxTablesData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxAbility.h"
#include "tax/Unit_Fee_TaxCommon.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
enum Column
{
    Bound,
    StateRate,
    StateTax,
    PrivateRate,
    PrivateTax
};
} // namespace

TForm_Fee_EnterTax::TForm_Fee_EnterTax(TForm_Fee_DefineHeaderTax *header) : QDialog(header)
{
    setObjectName(QStringLiteral("Form_Fee_EnterTax"));
    setWindowTitle(QStringLiteral("جدول مالياتي"));
    setLayoutDirection(Qt::RightToLeft);
    Grid_Tax = new QTableWidget(0, 5, this);
    Grid_Tax->setObjectName(QStringLiteral("Grid_Tax"));
    Grid_Tax->setHorizontalHeaderLabels({QStringLiteral("حقوق ماهانه"), QStringLiteral("نرخ دولتي (%)"),
                                         QStringLiteral("ماليات دولتي"), QStringLiteral("نرخ خصوصي (%)"),
                                         QStringLiteral("ماليات خصوصي")});
    Grid_Tax->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(Grid_Tax, &QTableWidget::cellChanged, this, [this] { pCompute(); });
    AclAddRow = new QAction(QStringLiteral("ايجاد يک خط جديد"), this);
    AclAddRow->setObjectName(QStringLiteral("AclAddRow"));
    connect(AclAddRow, &QAction::triggered, this, [this] { pAddRow({}); });
    AclDeleteRow = new QAction(QStringLiteral("حذف خط جاري"), this);
    AclDeleteRow->setObjectName(QStringLiteral("AclDeleteRow"));
    connect(AclDeleteRow, &QAction::triggered, this, [this] {
        if (Grid_Tax->rowCount() == 0) {
            pMsgError(QStringLiteral("سطر دیگری برای حذف کردن وجود ندارد ."));
            return;
        }
        Grid_Tax->removeRow(qMax(0, Grid_Tax->currentRow()));
        pCompute();
    });
    auto *exit = new QAction(QStringLiteral("تائيد"), this);
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(exit, &QAction::triggered, this, &QDialog::accept);
    // The saved brackets of the shown table, titled by the header window's title box.
    ADO_Print = new DataSet(this);
    const QList<QAction *> prints =
        fTaxPrintActions(this, QStringLiteral("Rep_Fee_TaxTable"), ADO_Print, [this, header](bool design) {
            if (!fOpenTaxPrint([&] {
                    pOpenFeeTaxBracketsPrint(*ADO_Print, header->vCodeTax,
                                             header->MyEdit_Topic->text().trimmed());
                }))
                return false;
            return design || fTaxPrintHasRows(*ADO_Print);
        });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclAddRow, AclDeleteRow});
    toolBar->addActions(prints);
    toolBar->addAction(exit);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Grid_Tax, 1);
    resize(720, 420);
}

void TForm_Fee_EnterTax::pAddRow(const QStringList &values)
{
    const QSignalBlocker block(Grid_Tax);
    const int row = Grid_Tax->rowCount();
    Grid_Tax->insertRow(row);
    for (int column = 0; column < 5; ++column) {
        auto *item = new QTableWidgetItem(values.value(column));
        if (column == StateTax || column == PrivateTax) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        Grid_Tax->setItem(row, column, item);
    }
}

void TForm_Fee_EnterTax::AclFetch(int codeTax)
{
    AclClear();
    for (const QStringList &bracket : fFeeTaxBrackets(codeTax))
        pAddRow({fExactText(bracket.value(0)).toText(0), fExactText(bracket.value(1)).toText(0), QString(),
                 fExactText(bracket.value(2)).toText(0)});
    pCompute();
}

void TForm_Fee_EnterTax::AclClear()
{
    Grid_Tax->setRowCount(0);
}

QList<QStringList> TForm_Fee_EnterTax::fRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < Grid_Tax->rowCount(); ++row) {
        const auto text = [&](int column) {
            const QTableWidgetItem *item = Grid_Tax->item(row, column);
            return item ? item->text().trimmed() : QString();
        };
        const QStringList values{text(Bound), text(StateRate), text(PrivateRate)};
        if (std::any_of(values.begin(), values.end(),
                        [](const QString &v) { return !fExactText(v).isZero(); }))
            rows << values;
    }
    return rows;
}

void TForm_Fee_EnterTax::pCompute()
{
    if (vComputing) return;
    vComputing = true;
    const QSignalBlocker block(Grid_Tax);
    QString previous = QStringLiteral("0");
    for (int row = 0; row < Grid_Tax->rowCount(); ++row) {
        const auto text = [&](int column) {
            const QTableWidgetItem *item = Grid_Tax->item(row, column);
            return item ? item->text() : QString();
        };
        const QString bound = text(Bound);
        Grid_Tax->item(row, StateTax)->setText(fBracketTax(bound, previous, text(StateRate)).toText(0));
        Grid_Tax->item(row, PrivateTax)->setText(fBracketTax(bound, previous, text(PrivateRate)).toText(0));
        previous = bound;
    }
    vComputing = false;
}

void TForm_Fee_EnterTax::pSetEditing(bool editing)
{
    Grid_Tax->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers
                                      : QAbstractItemView::NoEditTriggers);
    AclAddRow->setEnabled(editing);
    AclDeleteRow->setEnabled(editing);
    // Greyed, the buttons say what opens them.
    const QString first = QStringLiteral(" (ابتدا «ويرايش» يا «جديد» جدول را بزنيد)");
    AclAddRow->setToolTip(QStringLiteral("ايجاد يک خط جديد") + (editing ? QString() : first));
    AclDeleteRow->setToolTip(QStringLiteral("حذف خط جاري") + (editing ? QString() : first));
    Grid_Tax->setStatusTip(editing ? QString()
                                   : QStringLiteral("برای تغيير خطوط جدول، ابتدا «ويرايش» را بزنيد."));
}

TForm_Fee_DefineHeaderTax::TForm_Fee_DefineHeaderTax(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefineHeaderTax"));
    setWindowTitle(QStringLiteral("جدول مالياتي شرکتهاي دولتي وخصوصي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("CodeTax")};
    vBalloonChanged = 1;
    pSetRight(Verb::New, RightTaxTableNew);
    pSetRight(Verb::Edit, RightTaxTableEdit);
    pSetRight(Verb::Delete, RightTaxTableDelete);
    const TaxEmployeeType type = fTaxEmployeeType(parent);
    vEmployeeCode = type.code;
    vEmployeeName = type.name;

    ADO_DefineTax = new DataSet(this);
    MyEdit_Topic = new TMyEdit(this);
    MyEdit_Topic->setObjectName(QStringLiteral("MyEdit_Topic"));
    MyEdit_Topic->setMaxLength(30);
    MyEdit_Year = new TMyEdit(this);
    MyEdit_Year->setObjectName(QStringLiteral("MyEdit_Year"));
    MyEdit_Year->SetEditMode(edDigit);
    MyEdit_Year->setMaxLength(4);
    CheckBox_AllYears = new QCheckBox(QStringLiteral("جداول کل سالها"), this);
    CheckBox_AllYears->setObjectName(QStringLiteral("CheckBox_AllYears"));
    connect(CheckBox_AllYears, &QCheckBox::toggled, this, [this] { pReadTables(); });
    vFields.bindText(MyEdit_Topic, QStringLiteral("Topic"));
    vFields.bindText(MyEdit_Year, QStringLiteral("Year"));
    Form_EnterTax = new TForm_Fee_EnterTax(this);
    AclEnterTableTax = fAddAction(
        "AclEnterTableTax", QStringLiteral("جدول مالياتي"),
        [this] {
            Form_EnterTax->pSetEditing(fEditing());
            Form_EnterTax->setStatusTip(QStringLiteral(" جدول مالیاتی سال ") + MyEdit_Year->text());
            fShowFormModal(*Form_EnterTax);
        },
        QKeySequence(Qt::CTRL | Qt::Key_1));
    AclTaxAbility = fAddAction("AclTaxAbility", QStringLiteral("معافيتهاي مالياتي"), [this] {
        if (vCodeTax > 0) TForm_Fee_TaxAbility::ShowForm(vCodeTax, this);
    });

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع استخدامي :"), new QLabel(vEmployeeName, this));
    fields->addRow(QStringLiteral("عنـوان :"), MyEdit_Topic);
    fields->addRow(QStringLiteral("سال موثر :"), MyEdit_Year);
    fields->addRow(QString(), CheckBox_AllYears);
    MyDBGrid_ListTax = fListGrid(ADO_DefineTax,
                                 {{QStringLiteral("CodeTax"), QStringLiteral("اولويت")},
                                  {QStringLiteral("Topic"), QStringLiteral("عنوان")},
                                  {QStringLiteral("Year"), QStringLiteral("سال موثر")}},
                                 this);
    MyDBGrid_ListTax->setObjectName(QStringLiteral("MyDBGrid_ListTax"));
    auto *toolBar = new QToolBar(this);
    const QList<QAction *> prints = fTaxPrintActions(
        this, QStringLiteral("Rep_Fee_DefineHeaderTax"), ADO_DefineTax,
        [this](bool design) { return design || fTaxPrintHasRows(*ADO_DefineTax); }, AclPrinting);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclEnterTableTax, AclTaxAbility});
    toolBar->addActions(prints);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListTax, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListTax, CheckBox_AllYears});
    pReadTables();
    setDataSet(ADO_DefineTax);
    resize(760, 520);
}

TForm_Fee_DefineHeaderTax::~TForm_Fee_DefineHeaderTax()
{
    setDataSet(nullptr);
}

void TForm_Fee_DefineHeaderTax::pReadTables()
{
    pOpenFeeTaxTables(*ADO_DefineTax, vEmployeeCode, CheckBox_AllYears->isChecked(),
                      QStringLiteral("جدول مالیاتی نوع استخدامی ") + vEmployeeName);
    AclSearchExecute();
}

void TForm_Fee_DefineHeaderTax::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    AclEnterTableTax->setEnabled(!ADO_DefineTax->isEmpty());
    AclTaxAbility->setEnabled(!ADO_DefineTax->isEmpty());
}

void TForm_Fee_DefineHeaderTax::AclFetchExecute()
{
    vCodeTax = ADO_DefineTax->value(QStringLiteral("CodeTax")).toInt();
    TFormBase::AclFetchExecute();
    Form_EnterTax->AclFetch(vCodeTax);
}

void TForm_Fee_DefineHeaderTax::AclClearExecute()
{
    vCodeTax = 0;
    TFormBase::AclClearExecute();
    Form_EnterTax->AclClear();
}

void TForm_Fee_DefineHeaderTax::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (fEditing()) Form_EnterTax->AclClear();
    AclEnterTableTax->setEnabled(fEditing());
}

void TForm_Fee_DefineHeaderTax::AclEditExecute()
{
    TFormBase::AclEditExecute();
    AclEnterTableTax->setEnabled(true);
}

void TForm_Fee_DefineHeaderTax::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    AclSearchExecute();
}

bool TForm_Fee_DefineHeaderTax::fErrorInsert()
{
    const QString year = MyEdit_Year->text().trimmed();
    if (MyEdit_Topic->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان "));
        fSetFocus(MyEdit_Topic);
        return true;
    }
    if (year.isEmpty()) {
        pMsgEnter(QStringLiteral("سال "));
        fSetFocus(MyEdit_Year);
        return true;
    }
    if (year.toInt() < 1370 || year.toInt() > 9999) {
        pMsgError(QStringLiteral("سال وارد شده نامعتبر میباشد ."));
        fSetFocus(MyEdit_Year);
        return true;
    }
    // Another table of the type and year with the same exempt amount (the first bracket's bound).
    const QList<QStringList> rows = Form_EnterTax->fRows();
    const QString exempt = rows.isEmpty() ? QStringLiteral("0") : fExactText(rows.first().value(0)).toText(0);
    const QString other = fFeeTaxTableWithExemption(vEmployeeCode, year.toInt(), vNew ? 0 : vCodeTax, exempt);
    if (!other.isEmpty()) {
        pMsgError(QStringLiteral("برای سال ") + year + QStringLiteral(" با نوع استخدامی ") + vEmployeeName +
                  QStringLiteral(" قبلاً با معافیت ") + fFormatNumber(*Money::fromText(other)) +
                  QStringLiteral(" جدول ایجاد شده است."));
        fSetFocus(MyEdit_Year);
        return true;
    }
    return false;
}

// The table, then its brackets replaced whole in the order of the bracket window, in one transaction.
void TForm_Fee_DefineHeaderTax::pSave()
{
    QList<QStringList> brackets;
    for (const QStringList &row : Form_EnterTax->fRows())
        brackets.append({fExactText(row.value(0)).toText(4), fExactText(row.value(1)).toText(4),
                         fExactText(row.value(2)).toText(4)});
    vCodeTax = fSaveFeeTaxTable(vNew, vCodeTax, vEmployeeCode, MyEdit_Topic->text().trimmed(),
                                MyEdit_Year->text().trimmed().toInt(), brackets);
}

void TForm_Fee_DefineHeaderTax::pDelete()
{
    pDeleteFeeTaxTable(vCodeTax);
}

QVariantList TForm_Fee_DefineHeaderTax::fSavedKey() const
{
    return {vCodeTax};
}

void TForm_Fee_DefineHeaderTax::pDone(Verb verb)
{
    if (verb == Verb::Delete)
        pControlUsers(this, fDoneOperation(verb), vCodeTax, QString::number(vCodeTax),
                      MyEdit_Topic->text().trimmed(), QString());
}
