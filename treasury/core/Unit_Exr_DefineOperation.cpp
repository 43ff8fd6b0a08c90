#include "core/Unit_Exr_DefineOperation.h"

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
#include <QSqlQuery>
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
    ADO_DefineOperation->setSql(
        QStringLiteral(
            "SELECT RecNo, Id_OperationConsts, NameOperation, RNMoein, IsValuta, IsDefault, KindReceipt,"
            " CodeMoein, NameMoein, CASE WHEN IsValuta = 1 THEN 'بله' ELSE '' END AS Valuta,"
            " CASE WHEN IsDefault = 1 THEN 'بله' ELSE '' END AS \"Default\" FROM View_Exr_DefinedOperations"
            " WHERE Company = ? ORDER BY Id_OperationConsts, RecNo"),
        {Session.CompanyCode});
    ADO_DefineOperation->open();
    // A company made after the treasury's set-up gets its counter-side rows here, to choose their accounts.
    try {
        fSqlValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(?)"), {Session.CompanyCode});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    ADO_OperationMoein = new DataSet(this);
    ADO_OperationMoein->setSql(
        QStringLiteral("SELECT T1.Id, T1.OperationName, T1.RNMoein, M.CodeMoein, M.NameMoein"
                       " FROM Tbl_Exr_OperationMoein T1 LEFT JOIN Tbl_Acc_DefineMoein M"
                       "  ON M.Company = T1.Company AND M.RecNo = T1.RNMoein"
                       " WHERE T1.Company = ? ORDER BY T1.Id"),
        {Session.CompanyCode});
    ADO_OperationMoein->open();

    // The operation codes: a click keeps the list to the code's accounts, a double click while editing
    // gives the title the code's name; moving in the list shows its code here.
    ADO_OperationsConsts = new DataSet(this);
    ADO_OperationsConsts->setSql(QStringLiteral("SELECT Id, OperationName FROM Tbl_Exr_OperationsConsts ORDER BY Id"));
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
    QSqlQuery codes =
        fOpenQuery(QStringLiteral("SELECT Id, OperationName FROM Tbl_Exr_OperationsConsts ORDER BY Id"));
    while (codes.next())
        ComboBox_Operation->addItem(codes.value(0).toString() + QStringLiteral(" - ") +
                                        codes.value(1).toString(),
                                    codes.value(0).toInt());
    MyEdit_CodeMoein = new TMyEdit(this);
    MyEdit_CodeMoein->setMaxLength(30);
    Label_NameMoein = new QLabel(this);
    MyEdit_NameOperation = new TMyEdit(this);
    MyEdit_NameOperation->setMaxLength(500);
    CheckBox_IsValuta = new QCheckBox(QStringLiteral("معین ارزی"), this);
    CheckBox_IsDefault = new QCheckBox(QStringLiteral("معین پیش فرض"), this);
    connect(MyEdit_CodeMoein, &QLineEdit::textChanged, this, [this](const QString &code) {
        Label_NameMoein->setText(
            fSqlValue(QStringLiteral("SELECT NameMoein FROM Tbl_Acc_DefineMoein"
                                     " WHERE Company = ? AND CodeMoein = ? AND Active = 1"),
                      {Session.CompanyCode, code.trimmed()}));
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
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"
                              " AND Active = 1"),
               {Session.CompanyCode, code.trimmed()})
        .toInt();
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
    } else if (!fSqlIsEmpty(
                   QStringLiteral("SELECT 1 FROM Tbl_Exr_DefineOperation WHERE Company = ? AND RNMoein = ?"
                                  " AND Id_OperationConsts = ? AND RecNo <> ?"),
                   {Session.CompanyCode, moein, code, vNew ? 0 : vRecNo})) {
        pMsgDuplicate(QStringLiteral("نوع رسید"));
        fSetFocus(MyEdit_CodeMoein);
    } else if (!vNew &&
               !fSqlIsEmpty(
                   QStringLiteral("SELECT 1 FROM Tbl_Exr_DefineOperation O JOIN Tbl_Exr_DetailDocument D"
                                  " ON D.Company = O.Company AND D.RNMoein = O.RNMoein"
                                  " AND D.Id_OperationConsts = O.Id_OperationConsts"
                                  " WHERE O.Company = ? AND O.RecNo = ? AND (O.RNMoein <> ?"
                                  " OR O.Id_OperationConsts <> ?)"),
                   {Session.CompanyCode, vRecNo, moein, code})) {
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
    list.FormInit(QStringLiteral("(SELECT M.*, Acc.Fun_FormalsMoein(M.Company, M.RecNo) AS Formals,"
                                 " CASE WHEN M.Formal LIKE '%{8}%' THEN 1 ELSE 0 END AS IsValuta"
                                 " FROM Tbl_Acc_DefineMoein M) AS Tbl_Acc_DefineMoein"),
                  QStringLiteral("ليست حسابهاي معین"), QStringLiteral(" AND Active = 1"), false, 0, 0, false);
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
    const int moein = fMoeinOfCode(MyEdit_CodeMoein->text());
    const QVariantList values{
        ComboBox_Operation->currentData().toInt(), MyEdit_NameOperation->text().trimmed(), moein,
        CheckBox_IsValuta->isChecked() ? 1 : 0, CheckBox_IsDefault->isChecked() ? 1 : 0};
    if (vNew) {
        vSavedRecNo =
            fSqlValue(QStringLiteral("SELECT Main.SP_GeneratePK(?, 'dbo', 'Tbl_Exr_DefineOperation')"),
                      {Session.CompanyCode})
                .toInt();
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Exr_DefineOperation (Id_OperationConsts, NameOperation, RNMoein,"
                           " IsValuta, IsDefault, Company, RecNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{Session.CompanyCode, vSavedRecNo});
    } else {
        vSavedRecNo = vRecNo;
        pExecSQL(
            QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET Id_OperationConsts = ?, NameOperation = ?,"
                           " RNMoein = ?, IsValuta = ?, IsDefault = ? WHERE Company = ? AND RecNo = ?"),
            values + QVariantList{Session.CompanyCode, vRecNo});
    }
}

void TForm_Exr_DefineOperation::pDelete()
{
    if (!fSqlIsEmpty(
            QStringLiteral(
                "SELECT 1 FROM Tbl_Exr_DefineOperation O JOIN Tbl_Exr_DetailDocument D"
                " ON D.Company = O.Company AND D.RNMoein = O.RNMoein"
                " AND D.Id_OperationConsts = O.Id_OperationConsts WHERE O.Company = ? AND O.RecNo = ?"),
            {Session.CompanyCode, vRecNo})) {
        pMsgError(UsedAccount);
        throw ActionAborted();
    }
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_DefineOperation WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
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
            pExecSQL(
                QStringLiteral("UPDATE Tbl_Exr_OperationMoein SET RNMoein = ? WHERE Company = ? AND Id = ?"),
                {moein, Session.CompanyCode, id});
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
            pExecSQL(QStringLiteral(
                         "UPDATE Tbl_Exr_OperationMoein SET RNMoein = NULL WHERE Company = ? AND Id = ?"),
                     {Session.CompanyCode, id});
        }))
        return;
    ADO_OperationMoein->close();
    ADO_OperationMoein->open();
    ADO_OperationMoein->locate({QStringLiteral("Id")}, {id});
}
