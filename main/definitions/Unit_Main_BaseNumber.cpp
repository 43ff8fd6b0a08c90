#include "definitions/Unit_Main_BaseNumber.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "definitions/Unit_Main_DefineGroupNumber.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>

namespace {
const QString BaseTable = QStringLiteral("Tbl_Main_FiscalYearNumber");
const QString UsedBaseMessage =
    QStringLiteral("شماره گذاری در اسناد استفاده شده است و نمی توان آنرا تغییر داد ");
const QString NoYearMessage = QStringLiteral("ابتدا سال مالی را مشخص کنید.");
const int WarehouseSystem = 5;

// The systems whose documents name their kind; only there a single kind can be in use.
bool fKindsCount(int codeSystem)
{
    return codeSystem == 1 || codeSystem == 4 || codeSystem == 5 || codeSystem == 6;
}

TMyEdit *fNumberEdit(QWidget *parent, int maxLength)
{
    auto *edit = new TMyEdit(parent);
    edit->SetEditMode(edDigit);
    edit->SetSaparator(u',');
    edit->SetUseSaparator(true);
    edit->setMaxLength(maxLength);
    return edit;
}

qint64 fNumber(const TMyEdit *edit)
{
    return DeleteComma(edit->text()).trimmed().toLongLong();
}
} // namespace

TForm_Main_BaseNumber::TForm_Main_BaseNumber(TForm_Main_DefineGroupNumber *groupForm) : TFormBase(groupForm)
{
    setObjectName(QStringLiteral("Form_Main_BaseNumber"));
    setWindowTitle(QStringLiteral("مبناي شماره گذاري"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = BaseTable;
    const DataSet &group = *groupForm->ADO_GroupNumber;
    vCodeSystem = group.value(QStringLiteral("CodeSystem")).toInt();
    vGroupRecNo = group.value(QStringLiteral("RecNo")).toInt();
    vStartIndex = group.value(QStringLiteral("StartIndex")).toInt();
    vEndIndex = group.value(QStringLiteral("EndIndex")).toInt();

    // The company's catalogue gets the system's built-in kinds it lacks; titles present stay.
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)"
                 " SELECT ?, IndexDocument, NameDocument FROM Tbl_Main_BuiltInDocument WHERE CodeSystem = ?"
                 " ON CONFLICT (Company, IndexDocument) DO NOTHING"),
             {Session.CompanyCode, vCodeSystem});

    MyEdit_NameSystem = new TMyEdit(this);
    MyEdit_NameSystem->setText(groupForm->MyEdit_NameSystem->text());
    MyEdit_NameSystem->setReadOnly(true);
    MyEdit_NameGroup = new TMyEdit(this);
    MyEdit_NameGroup->setObjectName(QStringLiteral("MyEdit_NameGroup"));
    MyEdit_NameGroup->setMaxLength(50);
    ComboBox_FiscalYear = new QComboBox(this);
    ComboBox_FiscalYear->setObjectName(QStringLiteral("ComboBox_FiscalYear"));
    QSqlQuery years =
        fOpenQuery(QStringLiteral("SELECT FiscalYear, StartFiscalYear FROM Tbl_Main_DefineFiscalYear"
                                  " WHERE Company = ? ORDER BY StartFiscalYear"),
                   {Session.CompanyCode});
    while (years.next())
        ComboBox_FiscalYear->addItem(years.value(0).toString(), years.value(1).toString());
    MyEdit_StartNumber = fNumberEdit(this, 9);
    MyEdit_StartNumber->setObjectName(QStringLiteral("MyEdit_StartNumber"));
    MyEdit_EndNumber = fNumberEdit(this, 11);
    MyEdit_EndNumber->setObjectName(QStringLiteral("MyEdit_EndNumber"));
    CheckBox_Automatic = new QCheckBox(QStringLiteral("شماره گذاري اتوماتيک"), this);
    CheckBox_Cellar = new QCheckBox(QStringLiteral("در سطح انبار"), this);
    CheckBox_Request = new QCheckBox(QStringLiteral("درخواست کننده"), this);
    CheckBox_Cellar->setVisible(vCodeSystem == WarehouseSystem);
    CheckBox_Request->setVisible(vCodeSystem == WarehouseSystem);
    ListBox_Chosen = new QListWidget(this);
    ListBox_Free = new QListWidget(this);
    RadioButton_ThisYear = new QRadioButton(QStringLiteral("شماره گذاري امسال"), this);
    RadioButton_AllYears = new QRadioButton(QStringLiteral("همه شماره گذاري ها"), this);
    RadioButton_ThisYear->setChecked(true);

    AclAddOne = new QAction(QStringLiteral("افزودن"), this);
    AclAddAll = new QAction(QStringLiteral("افزودن همه"), this);
    AclRemoveOne = new QAction(QStringLiteral("حذف از انتخاب"), this);
    AclRemoveAll = new QAction(QStringLiteral("حذف همه از انتخاب"), this);
    connect(AclAddOne, &QAction::triggered, this, [this] { pRun(&TForm_Main_BaseNumber::AclAddOneExecute); });
    connect(AclAddAll, &QAction::triggered, this, [this] { pRun(&TForm_Main_BaseNumber::AclAddAllExecute); });
    connect(AclRemoveOne, &QAction::triggered, this,
            [this] { pRun(&TForm_Main_BaseNumber::AclRemoveOneExecute); });
    connect(AclRemoveAll, &QAction::triggered, this,
            [this] { pRun(&TForm_Main_BaseNumber::AclRemoveAllExecute); });
    connect(ListBox_Free, &QListWidget::itemDoubleClicked, AclAddOne, &QAction::trigger);
    connect(ListBox_Chosen, &QListWidget::itemDoubleClicked, AclRemoveOne, &QAction::trigger);
    for (QAction *action : {AclAddOne, AclAddAll, AclRemoveOne, AclRemoveAll}) {
        connect(AclOk, &QAction::enabledChanged, action, &QAction::setEnabled);
        action->setEnabled(false);
    }

    ADO_FiscalYearNumber = new DataSet(this);
    pOpenBases();
    MyDBGrid_FiscalYearNumber =
        fListGrid(ADO_FiscalYearNumber,
                  {{QStringLiteral("NameGroup"), QStringLiteral("عنوان گروه")},
                   {QStringLiteral("FiscalYear"), QStringLiteral("سال مالي")},
                   {QStringLiteral("StartNumber"), QStringLiteral("شماره شروع")},
                   {QStringLiteral("EndNumber"), QStringLiteral("شماره پايان ")},
                   {QStringLiteral("NameAutomatic"), QStringLiteral("نوع شماره گذاري")}},
                  this);
    for (const QString &field : {QStringLiteral("StartNumber"), QStringLiteral("EndNumber")})
        if (TColumn *column =
                MyDBGrid_FiscalYearNumber->ColumnOfField(ADO_FiscalYearNumber->fieldIndex(field)))
            column->SetUseSaparator(true);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("سيستم :"), MyEdit_NameSystem);
    fields->addRow(QStringLiteral("عنوان گروه :"), MyEdit_NameGroup);
    fields->addRow(QStringLiteral("سال مالي :"), ComboBox_FiscalYear);
    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("از شماره :"), this));
    range->addWidget(MyEdit_StartNumber);
    range->addWidget(new QLabel(QStringLiteral("تا شماره :"), this));
    range->addWidget(MyEdit_EndNumber);
    fields->addRow(range);
    auto *switches = new QHBoxLayout;
    switches->addWidget(CheckBox_Automatic);
    switches->addWidget(CheckBox_Cellar);
    switches->addWidget(CheckBox_Request);
    fields->addRow(switches);
    auto *chosenBox = new QGroupBox(QStringLiteral("اسناد انتخابي"), this);
    (new QVBoxLayout(chosenBox))->addWidget(ListBox_Chosen);
    auto *freeBox = new QGroupBox(QStringLiteral("اسناد انتخاب نشده"), this);
    (new QVBoxLayout(freeBox))->addWidget(ListBox_Free);
    auto *moves = new QToolBar(this);
    moves->setOrientation(Qt::Vertical);
    moves->addActions({AclAddOne, AclAddAll, AclRemoveOne, AclRemoveAll});
    // As tall as its buttons: a shorter bar hides the last behind its overflow button.
    moves->setMinimumHeight(moves->sizeHint().height());
    auto *lists = new QHBoxLayout;
    lists->addWidget(freeBox);
    lists->addWidget(moves);
    lists->addWidget(chosenBox);
    auto *filterBox = new QGroupBox(this);
    auto *filter = new QHBoxLayout(filterBox);
    filter->addWidget(RadioButton_ThisYear);
    filter->addWidget(RadioButton_AllYears);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addLayout(lists);
    layout->addWidget(filterBox);
    layout->addWidget(MyDBGrid_FiscalYearNumber);

    connect(RadioButton_ThisYear, &QRadioButton::toggled, this, [this] {
        pOpenBases();
        AclSearchExecute();
    });
    connect(ComboBox_FiscalYear, &QComboBox::currentIndexChanged, this, &TForm_Main_BaseNumber::pYearChanged);
    addEditControls({MyEdit_NameGroup, ComboBox_FiscalYear, MyEdit_StartNumber, MyEdit_EndNumber,
                     CheckBox_Automatic, CheckBox_Cellar, CheckBox_Request, ListBox_Chosen, ListBox_Free});
    addBrowseControls({MyDBGrid_FiscalYearNumber, filterBox});
    setDataSet(ADO_FiscalYearNumber);
    resize(760, 640);
}

TForm_Main_BaseNumber::~TForm_Main_BaseNumber()
{
    setDataSet(nullptr);
}

void TForm_Main_BaseNumber::pRun(void (TForm_Main_BaseNumber::*action)())
{
    try {
        (this->*action)();
    } catch (const ActionAborted &) {
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_BaseNumber::pOpenBases()
{
    ADO_FiscalYearNumber->close();
    ADO_FiscalYearNumber->setSql(
        QStringLiteral("SELECT T1.*, Y.FiscalYear,"
                       " CASE WHEN T1.Automatic = 1 THEN 'اتوماتیک' ELSE 'دستی' END AS NameAutomatic"
                       " FROM Tbl_Main_FiscalYearNumber T1"
                       " LEFT JOIN Tbl_Main_DefineFiscalYear Y"
                       " ON Y.Company = T1.Company AND Y.StartFiscalYear = T1.StartFiscalYear"
                       " WHERE T1.Company = ? AND T1.AdvertRecNo = ? AND (? OR T1.StartFiscalYear = ?)"
                       " ORDER BY T1.StartFiscalYear, T1.RecNo"),
        {Session.CompanyCode, vGroupRecNo, RadioButton_AllYears->isChecked(), Session.FiscalYearStart});
    ADO_FiscalYearNumber->open();
}

QString TForm_Main_BaseNumber::fChosenYear() const
{
    return ComboBox_FiscalYear->currentData().toString();
}

QList<int> TForm_Main_BaseNumber::fChosenKinds() const
{
    QList<int> kinds;
    for (int i = 0; i < ListBox_Chosen->count(); ++i)
        kinds << ListBox_Chosen->item(i)->data(Qt::UserRole).toInt();
    return kinds;
}

void TForm_Main_BaseNumber::pAddKind(int kind, const QString &name)
{
    auto *item = new QListWidgetItem(name, ListBox_Chosen);
    item->setData(Qt::UserRole, kind);
}

// Kinds of the group's range that no other base of the chosen year holds and that are not chosen here.
void TForm_Main_BaseNumber::pOpenFree()
{
    const int row = ListBox_Free->currentRow();
    ListBox_Free->clear();
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT D.IndexDocument, D.NameDocument FROM Tbl_Main_TableDocument D"
                       " WHERE D.Company = ? AND D.IndexDocument BETWEEN ? AND ?"
                       " AND NOT D.IndexDocument = ANY (?::int[])"
                       " AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DocumentNumber K"
                       "  WHERE K.Company = D.Company AND K.IndexDocument = D.IndexDocument"
                       "  AND K.StartFiscalYear = ? AND K.RecNo <> ?)"
                       " ORDER BY D.IndexDocument"),
        {Session.CompanyCode, vStartIndex, vEndIndex, fSqlIntArray(fChosenKinds()), fChosenYear(), vRecNo});
    while (q.next()) {
        auto *item = new QListWidgetItem(q.value(1).toString(), ListBox_Free);
        item->setData(Qt::UserRole, q.value(0).toInt());
    }
    ListBox_Free->setCurrentRow(std::min(row, ListBox_Free->count() - 1));
}

void TForm_Main_BaseNumber::pYearChanged(int index)
{
    // The chosen kinds belong to one year.
    if (fEditing() && ListBox_Chosen->count() > 0 && index != vYearIndex) {
        const QSignalBlocker blocker(ComboBox_FiscalYear);
        ComboBox_FiscalYear->setCurrentIndex(vYearIndex);
        return;
    }
    vYearIndex = index;
    pRun(&TForm_Main_BaseNumber::pOpenFree);
}

void TForm_Main_BaseNumber::AclFetchExecute()
{
    vRecNo = ADO_FiscalYearNumber->value(QStringLiteral("RecNo")).toInt();
    MyEdit_NameGroup->setText(ADO_FiscalYearNumber->asString(QStringLiteral("NameGroup")));
    MyEdit_StartNumber->setText(InsertComma(ADO_FiscalYearNumber->asString(QStringLiteral("StartNumber"))));
    MyEdit_EndNumber->setText(InsertComma(ADO_FiscalYearNumber->asString(QStringLiteral("EndNumber"))));
    CheckBox_Automatic->setChecked(ADO_FiscalYearNumber->value(QStringLiteral("Automatic")).toInt() == 1);
    CheckBox_Cellar->setChecked(ADO_FiscalYearNumber->value(QStringLiteral("Cellar")).toInt() == 1);
    CheckBox_Request->setChecked(ADO_FiscalYearNumber->value(QStringLiteral("Request")).toInt() == 1);
    ListBox_Chosen->clear();
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT K.IndexDocument, D.NameDocument FROM Tbl_Main_DocumentNumber K"
                                  " LEFT JOIN Tbl_Main_TableDocument D"
                                  " ON D.Company = K.Company AND D.IndexDocument = K.IndexDocument"
                                  " WHERE K.Company = ? AND K.RecNo = ? ORDER BY K.IndexDocument"),
                   {Session.CompanyCode, vRecNo});
    while (q.next())
        pAddKind(q.value(0).toInt(), q.value(1).toString());
    const QSignalBlocker blocker(ComboBox_FiscalYear);
    vYearIndex =
        ComboBox_FiscalYear->findData(ADO_FiscalYearNumber->asString(QStringLiteral("StartFiscalYear")));
    ComboBox_FiscalYear->setCurrentIndex(vYearIndex);
    pOpenFree();
}

void TForm_Main_BaseNumber::AclClearExecute()
{
    vRecNo = 0;
    vLockBox = false;
    MyEdit_NameGroup->clear();
    MyEdit_StartNumber->clear();
    MyEdit_EndNumber->clear();
    CheckBox_Automatic->setChecked(true);
    CheckBox_Cellar->setChecked(true);
    CheckBox_Request->setChecked(false);
    ListBox_Chosen->clear();
    const QSignalBlocker blocker(ComboBox_FiscalYear);
    vYearIndex = ComboBox_FiscalYear->findData(Session.FiscalYearStart);
    ComboBox_FiscalYear->setCurrentIndex(vYearIndex);
    pOpenFree();
}

bool TForm_Main_BaseNumber::fErrorRow(int kind)
{
    if (!fKindsCount(vCodeSystem)) return false;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Main.Fun_NumberingInUse(?, ?, ?, ?::int[])"),
                             {Session.CompanyCode, vCodeSystem, fChosenYear(), fSqlIntArray({kind})});
    return q.next() && q.value(0).toBool();
}

bool TForm_Main_BaseNumber::fErrorChange(bool showMessage)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Main.Fun_NumberBaseInUse(?, ?)"), {Session.CompanyCode, vRecNo});
    const bool used = q.next() && q.value(0).toBool();
    if (used && showMessage) pMsgError(QStringLiteral("از شماره گذاری انتخابی استفاده شده است."));
    return used;
}

void TForm_Main_BaseNumber::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 21)) return;
    TFormBase::AclNewExecute();
    fSetFocus(MyEdit_NameGroup);
}

void TForm_Main_BaseNumber::AclEditExecute()
{
    if (ADO_FiscalYearNumber->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 22)) return;
    vLockBox = fErrorChange(false);
    TFormBase::AclEditExecute();
    pLockBoxes();
    vLockBox = false;
}

void TForm_Main_BaseNumber::pLockBoxes()
{
    if (!vLockBox) return;
    MyEdit_StartNumber->setReadOnly(true);
    MyEdit_EndNumber->setReadOnly(true);
    for (QWidget *control : QList<QWidget *>{ComboBox_FiscalYear, CheckBox_Cellar, CheckBox_Request})
        control->setEnabled(false);
}

void TForm_Main_BaseNumber::AclDeleteExecute()
{
    if (ADO_FiscalYearNumber->isEmpty() || fAccessDenied(QStringLiteral("حذف"), 23) || fErrorChange(true))
        return;
    TFormBase::AclDeleteExecute();
}

void TForm_Main_BaseNumber::AclAddOneExecute()
{
    if (!fEditing()) return;
    if (ComboBox_FiscalYear->currentIndex() < 0) {
        pMsgError(NoYearMessage);
        return;
    }
    QListWidgetItem *item = ListBox_Free->currentItem();
    if (!item) return;
    pAddKind(item->data(Qt::UserRole).toInt(), item->text());
    pOpenFree();
}

void TForm_Main_BaseNumber::AclAddAllExecute()
{
    if (!fEditing()) return;
    if (ComboBox_FiscalYear->currentIndex() < 0) {
        pMsgError(NoYearMessage);
        return;
    }
    for (int i = 0; i < ListBox_Free->count(); ++i)
        pAddKind(ListBox_Free->item(i)->data(Qt::UserRole).toInt(), ListBox_Free->item(i)->text());
    pOpenFree();
}

void TForm_Main_BaseNumber::AclRemoveOneExecute()
{
    if (!fEditing()) return;
    QListWidgetItem *item = ListBox_Chosen->currentItem();
    if (!item) return;
    if (fErrorRow(item->data(Qt::UserRole).toInt())) {
        pMsgError(QStringLiteral("از سند انتخابی استفاده شده است."));
        return;
    }
    delete item;
    pOpenFree();
}

void TForm_Main_BaseNumber::AclRemoveAllExecute()
{
    if (!fEditing()) return;
    for (int i = ListBox_Chosen->count() - 1; i >= 0; --i)
        if (!fErrorRow(ListBox_Chosen->item(i)->data(Qt::UserRole).toInt())) delete ListBox_Chosen->item(i);
    pOpenFree();
}

bool TForm_Main_BaseNumber::fErrorInsert()
{
    const qint64 start = fNumber(MyEdit_StartNumber);
    const qint64 end = fNumber(MyEdit_EndNumber);
    if (ComboBox_FiscalYear->currentIndex() < 0) {
        pMsgError(NoYearMessage);
        fSetFocus(ComboBox_FiscalYear);
        return true;
    }
    if (start <= 0) {
        pMsgEnter(QStringLiteral("شماره شروع"));
        fSetFocus(MyEdit_StartNumber);
        return true;
    }
    if (end <= 0) {
        pMsgEnter(QStringLiteral("شماره پایان"));
        fSetFocus(MyEdit_EndNumber);
        return true;
    }
    if (end < start) {
        pMsgError(QStringLiteral("شماره پایان نمی تواند کوچکتر از شماره شروع باشد."));
        fSetFocus(MyEdit_EndNumber);
        return true;
    }
    // A range of one number cannot number the vouchers of a year.
    if (end == start) {
        pMsgError(QStringLiteral("شماره پایان باید بزرگتر از شماره شروع باشد."));
        fSetFocus(MyEdit_EndNumber);
        return true;
    }
    return false;
}

void TForm_Main_BaseNumber::AclOkExecute()
{
    if (fErrorInsert()) return;
    if (!fInTransaction([this] { pSave(); })) return;
    pShowBase();
    pBalloonStatus(vNew ? 1 : 2);
    fSetFocus(MyDBGrid_FiscalYearNumber);
}

void TForm_Main_BaseNumber::pSave()
{
    const int automatic = CheckBox_Automatic->isChecked() ? 1 : 0;
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), BaseTable);
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, AdvertRecNo, StartFiscalYear,"
                     " NameGroup, StartNumber, EndNumber, Automatic, Cellar, Request)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, vRecNo, vGroupRecNo, fChosenYear(), MyEdit_NameGroup->text(),
                  fNumber(MyEdit_StartNumber), fNumber(MyEdit_EndNumber), automatic,
                  CheckBox_Cellar->isChecked() ? 1 : 0, CheckBox_Request->isChecked() ? 1 : 0});
    } else {
        // The row stays locked until the save ends, so no document can be numbered from it meanwhile.
        QSqlQuery stored = fOpenQuery(QStringLiteral("SELECT Automatic FROM Tbl_Main_FiscalYearNumber"
                                                     " WHERE Company = ? AND RecNo = ? FOR UPDATE"),
                                      {Session.CompanyCode, vRecNo});
        if (!stored.next()) throw SqlError(QStringLiteral("the numbering base was deleted meanwhile"));
        if (fErrorChange(false)) {
            // Only the switch between automatic and typed numbers may change.
            if (stored.value(0).toInt() == automatic) {
                pMsgError(UsedBaseMessage);
                throw ActionAborted();
            }
            pExecSQL(
                QStringLiteral(
                    "UPDATE Tbl_Main_FiscalYearNumber SET Automatic = ? WHERE Company = ? AND RecNo = ?"),
                {automatic, Session.CompanyCode, vRecNo});
        } else {
            pExecSQL(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET NameGroup = ?, StartFiscalYear = ?,"
                                    " StartNumber = ?, EndNumber = ?, Automatic = ?, Cellar = ?, Request = ?"
                                    " WHERE Company = ? AND RecNo = ?"),
                     {MyEdit_NameGroup->text(), fChosenYear(), fNumber(MyEdit_StartNumber),
                      fNumber(MyEdit_EndNumber), automatic, CheckBox_Cellar->isChecked() ? 1 : 0,
                      CheckBox_Request->isChecked() ? 1 : 0, Session.CompanyCode, vRecNo});
        }
    }
    // Kinds kept stay untouched: the server refuses to take out a kind that documents use.
    const QString kinds = fSqlIntArray(fChosenKinds());
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DocumentNumber"
                            " WHERE Company = ? AND RecNo = ? AND NOT IndexDocument = ANY (?::int[])"),
             {Session.CompanyCode, vRecNo, kinds});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DocumentNumber (RecNo, Company, IndexDocument)"
                            " SELECT ?, ?, k FROM unnest(?::int[]) k"
                            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DocumentNumber"
                            "  WHERE Company = ? AND RecNo = ? AND IndexDocument = k)"),
             {vRecNo, Session.CompanyCode, kinds, Session.CompanyCode, vRecNo});
}

void TForm_Main_BaseNumber::pDelete()
{
    // The base's kinds go with it (the key's cascade); the server refuses a base in use.
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_FiscalYearNumber WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

void TForm_Main_BaseNumber::pShowBase()
{
    const int recNo = vRecNo;
    pReOpenDataSet(*ADO_FiscalYearNumber, QStringLiteral("RecNo"));
    ADO_FiscalYearNumber->locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
}
