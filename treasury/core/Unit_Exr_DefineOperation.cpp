#include "core/Unit_Exr_DefineOperation.h"
#include "core/Unit_Exr_DefineOperationData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString UsedAccount = QStringLiteral("معین در اسناد خزانه داری استفاده شده است!");
}

TForm_Exr_DefineOperation::TForm_Exr_DefineOperation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_DefineOperation"));
    setWindowTitle(QStringLiteral("معرفي کدهاي عملياتي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Exr_DefineOperation");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 202);
    pSetRight(Verb::Edit, 203);
    pSetRight(Verb::Delete, 204);

    ADO_DefineOperation = new DataSet(this);
    const SqlStatement operations = fExrDefinedOperations();
    ADO_DefineOperation->setSql(operations.sql, operations.values);
    ADO_DefineOperation->open();
    // A company made after the treasury's set-up gets its counter-side rows here, to choose their accounts.
    try {
        pExrEnsureOperationMoeinRows();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    ADO_OperationMoein = new DataSet(this);
    const SqlStatement sides = fExrOperationMoeinRows();
    ADO_OperationMoein->setSql(sides.sql, sides.values);
    ADO_OperationMoein->open();

    // The operation codes: a click keeps the list to the code's accounts, a double click while editing
    // gives the title the code's name; moving in the list shows its code here.
    ADO_OperationsConsts = new DataSet(this);
    ADO_OperationsConsts->setSql(fExrOperationCodesSql());
    ADO_OperationsConsts->open();
    MyDBGrid_OperationsConsts = fListGrid(
        ADO_OperationsConsts, {{QStringLiteral("Id"), QStringLiteral("کد")},
                               {QStringLiteral("OperationName"), QStringLiteral("نوع عملیات")}},
        this);
    connect(MyDBGrid_OperationsConsts, &QAbstractItemView::clicked, this, [this] { pFilterByCode(); });
    connect(MyDBGrid_OperationsConsts, &QAbstractItemView::doubleClicked, this, [this] {
        if (fEditing())
            MyEdit_NameOperation->setText(ADO_OperationsConsts->asString(QStringLiteral("OperationName")));
    });
    ComboBox_Operation = new QComboBox(this);
    for (const auto &[id, name] : fExrOperationCodes())
        ComboBox_Operation->addItem(QString::number(id) + QStringLiteral(" - ") + name, id);
    MyEdit_CodeMoein = new TMyEdit(this);
    MyEdit_CodeMoein->setMaxLength(30);
    Label_NameMoein = new QLabel(this);
    MyEdit_NameOperation = new TMyEdit(this);
    MyEdit_NameOperation->setMaxLength(500);
    CheckBox_IsValuta = new QCheckBox(QStringLiteral("معین ارزی"), this);
    CheckBox_IsDefault = new QCheckBox(QStringLiteral("معین پیش فرض"), this);
    connect(MyEdit_CodeMoein, &QLineEdit::textChanged, this, [this](const QString &code) {
        Label_NameMoein->setText(fExrActiveMoeinName(code));
    });

    MyDBGrid_DefineOperation = fListGrid(ADO_DefineOperation,
                                         {{QStringLiteral("KindReceipt"), QStringLiteral("نوع عملیات")},
                                          {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
                                          {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")},
                                          {QStringLiteral("NameOperation"), QStringLiteral("عنوان")},
                                          {QStringLiteral("Valuta"), QStringLiteral("معین ارزی")},
                                          {QStringLiteral("Default"), QStringLiteral("پیش فرض")}},
                                         this);
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع عملیات :"), ComboBox_Operation);
    auto *moein = new QHBoxLayout;
    moein->addWidget(MyEdit_CodeMoein);
    BitBtn_SelectMoein = fPickerButton("BitBtn_SelectMoein", this);
    AclSelectMoein = fAddAction("AclSelectMoein", QStringLiteral("ليست حسابهاي معین"),
                                [this] { pPickMoein(MyEdit_CodeMoein, CheckBox_IsValuta); });
    AclSelectMoein->setShortcut(Qt::Key_F7);
    AclSelectMoein->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    BitBtn_SelectMoein->setDefaultAction(AclSelectMoein);
    moein->addWidget(BitBtn_SelectMoein);
    moein->addWidget(Label_NameMoein, 1);
    fields->addRow(QStringLiteral("کد معین :"), moein);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_NameOperation);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CheckBox_IsValuta);
    boxes->addWidget(CheckBox_IsDefault);
    boxes->addStretch();
    fields->addRow(boxes);
    auto *first = new QWidget(this);
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->addLayout(fields);
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_DefineOperation, 3);
    lists->addWidget(MyDBGrid_OperationsConsts, 2);
    firstLayout->addLayout(lists);

    MyDBGrid_OperationMoein = fListGrid(ADO_OperationMoein,
                                        {{QStringLiteral("Id"), QStringLiteral("کد عملیات")},
                                         {QStringLiteral("OperationName"), QStringLiteral("نوع عملیات")},
                                         {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
                                         {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")}},
                                        this);
    MyEdit_SideCodeMoein = new TMyEdit(this);
    MyEdit_SideCodeMoein->setMaxLength(30);
    AclSideOk = fAddAction("AclSideOk", QStringLiteral("ثبت معین"), [this] { AclSideOkExecute(); });
    AclSideClear =
        fAddAction("AclSideClear", QStringLiteral("پاک کردن معین"), [this] { AclSideClearExecute(); });
    auto *sideBar = new QToolBar(this);
    sideBar->addWidget(new QLabel(QStringLiteral("کد معین :"), this));
    sideBar->addWidget(MyEdit_SideCodeMoein);
    AclSideSelectMoein = fAddAction("AclSideSelectMoein", QStringLiteral("ليست حسابهاي معین"),
                                    [this] { pPickMoein(MyEdit_SideCodeMoein, nullptr); });
    sideBar->addAction(AclSideSelectMoein);
    sideBar->addActions({AclSideOk, AclSideClear});
    auto *second = new QWidget(this);
    auto *secondLayout = new QVBoxLayout(second);
    secondLayout->addWidget(sideBar);
    secondLayout->addWidget(MyDBGrid_OperationMoein);

    PageControl = new QTabWidget(this);
    PageControl->addTab(first, QStringLiteral("معین های خزانه داری "));
    PageControl->addTab(second, QStringLiteral("معین های طرف حساب"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    vFields.bindLookup(ComboBox_Operation, QStringLiteral("Id_OperationConsts"));
    vFields.bindText(MyEdit_CodeMoein, QStringLiteral("CodeMoein"));
    vFields.bindText(MyEdit_NameOperation, QStringLiteral("NameOperation"));
    vFields.bindSwitch(CheckBox_IsValuta, QStringLiteral("IsValuta"));
    vFields.bindSwitch(CheckBox_IsDefault, QStringLiteral("IsDefault"));
    addEditControls(vFields.fControls() + QList<QWidget *>{BitBtn_SelectMoein});
    addBrowseControls({MyDBGrid_DefineOperation, MyDBGrid_OperationMoein, MyEdit_SideCodeMoein});
    setDataSet(ADO_DefineOperation);
    connect(ADO_DefineOperation, &DataSet::currentChanged, this, [this] {
        if (!ADO_DefineOperation->isEmpty())
            ADO_OperationsConsts->locate({QStringLiteral("Id")},
                                         {ADO_DefineOperation->value(QStringLiteral("Id_OperationConsts"))});
    });
    resize(760, 560);
}

TForm_Exr_DefineOperation::~TForm_Exr_DefineOperation()
{
    setDataSet(nullptr);
}

void TForm_Exr_DefineOperation::AclFetchExecute()
{
    vRecNo = ADO_DefineOperation->value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
}

void TForm_Exr_DefineOperation::pFilterByCode()
{
    if (ADO_OperationsConsts->isEmpty()) return;
    const int code = ADO_OperationsConsts->value(QStringLiteral("Id")).toInt();
    if (fEditing()) {
        ComboBox_Operation->setCurrentIndex(ComboBox_Operation->findData(code));
        return;
    }
    const int field = ADO_DefineOperation->fieldIndex(QStringLiteral("Id_OperationConsts"));
    ADO_DefineOperation->setFilter(
        [field, code](const QVariantList &row) { return row.value(field).toInt() == code; });
}

int TForm_Exr_DefineOperation::fMoeinOfCode(const QString &code) const
{
    return fExrActiveMoeinRecNo(code);
}

bool TForm_Exr_DefineOperation::fErrorInsert()
{
    const int moein = fMoeinOfCode(MyEdit_CodeMoein->text());
    const int code = ComboBox_Operation->currentData().toInt();
    if (moein == 0) {
        pMsgEnter(QStringLiteral("کد معین"));
        fSetFocus(MyEdit_CodeMoein);
    } else if (MyEdit_NameOperation->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_NameOperation);
    } else if (ComboBox_Operation->currentIndex() < 0) {
        pMsgError(QStringLiteral("نوع عملیات نامعتبر است"));
        fSetFocus(ComboBox_Operation);
    } else if (fExrOperationDuplicate(moein, code, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("نوع رسید"));
        fSetFocus(MyEdit_CodeMoein);
    } else if (!vNew && fExrOperationChangeUsed(vRecNo, moein, code)) {
        pMsgError(UsedAccount);
    } else {
        return false;
    }
    return true;
}

// The company's active accounts with the detail levels each takes; an account that takes a currency ({8})
// ticks the currency box when one is given.
void TForm_Exr_DefineOperation::pPickMoein(TMyEdit *code, QCheckBox *valuta)
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("70"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("3"));
    list.ColumnAdd(QStringLiteral("NameMoein"), QStringLiteral("عنوان"), QStringLiteral("240"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("Formals"), QStringLiteral("سطوح ارتباط"), QStringLiteral("230"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.FormInit(fExrMoeinPickerSource(),
                  QStringLiteral("ليست حسابهاي معین"), fExrActiveMoeinsCondition(), false, 0, 0, false);
    list.ConfigForm(600);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    code->setText(list.ADO_MultiList->asString(QStringLiteral("CodeMoein")));
    if (valuta && list.ADO_MultiList->value(QStringLiteral("IsValuta")).toInt() == 1) valuta->setChecked(true);
}

void TForm_Exr_DefineOperation::pPrint(int mode)
{
    const QString form = QStringLiteral("Rep_Exr_DefineOperation");
    if (mode == 1)
        pReportPrintQuery(form, *ADO_DefineOperation);
    else if (mode == 3)
        pReportDesignQuery(form, windowTitle(), *ADO_DefineOperation);
    else
        pReportPreviewQuery(form, *ADO_DefineOperation);
}

void TForm_Exr_DefineOperation::pSave()
{
    ExrOperationAccount account;
    account.code = ComboBox_Operation->currentData().toInt();
    account.name = MyEdit_NameOperation->text().trimmed();
    account.moein = fMoeinOfCode(MyEdit_CodeMoein->text());
    account.valuta = CheckBox_IsValuta->isChecked();
    account.byDefault = CheckBox_IsDefault->isChecked();
    if (vNew) {
        vSavedRecNo = fExrNewOperationKey();
        pExrInsertOperation(account, vSavedRecNo);
    } else {
        vSavedRecNo = vRecNo;
        pExrUpdateOperation(account, vRecNo);
    }
}

void TForm_Exr_DefineOperation::pDelete()
{
    if (fExrOperationUsed(vRecNo)) {
        pMsgError(UsedAccount);
        throw ActionAborted();
    }
    pExrDeleteOperation(vRecNo);
}

QVariantList TForm_Exr_DefineOperation::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Exr_DefineOperation::AclSideOkExecute()
{
    if (ADO_OperationMoein->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 203)) return;
    const int moein = fMoeinOfCode(MyEdit_SideCodeMoein->text());
    if (moein == 0) {
        pMsgEnter(QStringLiteral("کد معین"));
        fSetFocus(MyEdit_SideCodeMoein);
        return;
    }
    const int id = ADO_OperationMoein->value(QStringLiteral("Id")).toInt();
    if (!fInTransaction([&] {
            pExrSetSideMoein(id, moein);
        }))
        return;
    ADO_OperationMoein->close();
    ADO_OperationMoein->open();
    ADO_OperationMoein->locate({QStringLiteral("Id")}, {id});
}

// Clearing an account is a change like any other: the edit right and the question first.
void TForm_Exr_DefineOperation::AclSideClearExecute()
{
    if (ADO_OperationMoein->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 203)) return;
    if (fMsgDelete() != mrYes) return;
    const int id = ADO_OperationMoein->value(QStringLiteral("Id")).toInt();
    if (!fInTransaction([&] {
            pExrSetSideMoein(id, QVariant(QMetaType(QMetaType::Int)));
        }))
        return;
    ADO_OperationMoein->close();
    ADO_OperationMoein->open();
    ADO_OperationMoein->locate({QStringLiteral("Id")}, {id});
}
