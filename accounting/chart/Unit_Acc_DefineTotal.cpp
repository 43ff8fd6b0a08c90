#include "chart/Unit_Acc_DefineTotal.h"

#include "chart/Unit_Acc_ChartCodes.h"
#include "chart/Unit_Acc_DefineTotalData.h"
#include "chart/Unit_Acc_ExcelFormals.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QString TotalTable = QStringLiteral("Tbl_Acc_DefineTotal");
enum PrintAction
{
    Preview,
    Print,
    Design
};
} // namespace

TForm_Acc_DefineTotal::TForm_Acc_DefineTotal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineTotal"));
    setWindowTitle(QStringLiteral("معرفي حسابهاي کل"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = TotalTable;
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 406);
    pSetRight(Verb::Edit, 407);
    pSetRight(Verb::Delete, 408);

    ADO_DefineTotal = new DataSet(this);
    MyEdit_CodeTotal = new TMyEdit(this);
    MyEdit_CodeTotal->setObjectName(QStringLiteral("MyEdit_CodeTotal"));
    MyEdit_CodeTotal->SetEditMode(edDigit);
    connect(MyEdit_CodeTotal, &QLineEdit::textEdited, this, [this] { pGroupFromCode(); });
    MyEdit_NameTotal = new TMyEdit(this);
    MyEdit_NameTotal->setObjectName(QStringLiteral("MyEdit_NameTotal"));
    MyEdit_NameTotal->setMaxLength(50);
    MyEdit_NameTotalEN = new TMyEdit(this);
    MyEdit_NameTotalEN->setObjectName(QStringLiteral("MyEdit_NameTotalEN"));
    MyEdit_NameTotalEN->setMaxLength(50);
    MyEdit_NameTotalEN->SetEnterLanguage(TLanguage::EN);
    auto *essence = new QGroupBox(QStringLiteral("ماهيت حساب"), this);
    RadioGroup_EssenceAccount = new QButtonGroup(this);
    auto *essenceRow = new QHBoxLayout(essence);
    const QStringList natures{QStringLiteral("مهم نيست"), QStringLiteral("بدهکار"),
                              QStringLiteral("بستانکار")};
    for (int i = 0; i < natures.size(); ++i) {
        auto *button = new QRadioButton(natures[i], essence);
        RadioGroup_EssenceAccount->addButton(button, i);
        essenceRow->addWidget(button);
    }
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_IsCash = new QCheckBox(QStringLiteral("موجودي نقد"), this);
    CheckBox_PrintMoein = new QCheckBox(QStringLiteral("سرفصل هاي معين در گزارش نمايش داده شوند"), this);
    Label_Group = new QLabel(this);

    AclSelectGroup =
        fAddAction("AclSelectGroup", QStringLiteral("انتخاب گروه"), [this] { AclSelectGroupExecute(); });
    AclMoein = fAddAction("AclMoein", QStringLiteral("معرفي معين"), [this] { AclMoeinExecute(); });
    Acl_GroupMoein = fAddAction("Acl_GroupMoein", QStringLiteral("تعريف گروه هاي معين"),
                                [this] { Acl_GroupMoeinExecute(); });
    AclExportExcel =
        fAddAction("AclExportExcel", QStringLiteral("خروجی اکسل"), [this] { AclExportExcelExecute(); });
    AclImportExcel =
        fAddAction("AclImportExcel", QStringLiteral("ورودي از اکسل"), [this] { AclImportExcelExecute(); });
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintPreviewExecute(); });
    AclPrintDesign =
        fAddAction("AclPrintDesign", QStringLiteral("طراحی چاپ"), [this] { AclPrintDesignExecute(); });
    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    // Kols are sent from the main server and received on a branch, each as its transfer settings say.
    AclExportData = fAddAction("AclExportData", QStringLiteral("ارسال"), [this] {
        pOpenExchangeForm(this, QStringLiteral("DefineTotal"), true);
        pReadList();
    });
    AclImportData = fAddAction("AclImportData", QStringLiteral("دريافت"), [this] {
        pOpenExchangeForm(this, QStringLiteral("DefineTotal"), false);
        pReadList();
    });
    AclExportData->setVisible(fTransferMaster());
    AclImportData->setVisible(fTransferBranch());

    MyDBGrid_ListTotal = fListGrid(ADO_DefineTotal,
                                   {{QStringLiteral("CodeTotal"), QStringLiteral("کد")},
                                    {QStringLiteral("NameTotal"), QStringLiteral("عنوان")},
                                    {QStringLiteral("NameTotalEN"), QStringLiteral("عنوان لاتين")},
                                    {QStringLiteral("SActive"), QStringLiteral("وضعيت")}},
                                   this);
    MyDBGrid_ListTotal->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(MyDBGrid_ListTotal, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclMoein->isEnabled()) AclMoeinExecute();
    });

    auto *titleBar = new QToolBar(this);
    titleBar->addActions({AclMoein, Acl_GroupMoein, AclExportExcel, AclImportExcel, AclPrinting,
                          AclPrintPreview, AclPrintDesign, AclDeleteSelected, AclExportData, AclImportData});
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(MyEdit_CodeTotal);
    auto *picker = new QToolBar(this);
    picker->addAction(AclSelectGroup);
    codeRow->addWidget(picker);
    codeRow->addWidget(Label_Group, 1);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد :"), codeRow);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_NameTotal);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameTotalEN);
    auto *flags = new QHBoxLayout;
    flags->addWidget(essence);
    flags->addWidget(CheckBox_Active);
    flags->addWidget(CheckBox_IsCash);
    fields->addRow(flags);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListTotal);
    layout->addWidget(CheckBox_PrintMoein);
    layout->addWidget(toolBar);

    addEditControls(
        {MyEdit_CodeTotal, MyEdit_NameTotal, MyEdit_NameTotalEN, essence, CheckBox_Active, CheckBox_IsCash});
    addBrowseControls({MyDBGrid_ListTotal});
    connect(AclOk, &QAction::enabledChanged, AclSelectGroup, &QAction::setEnabled);
    for (QAction *browse : {AclMoein, Acl_GroupMoein, AclDeleteSelected})
        connect(AclEdit, &QAction::enabledChanged, browse, &QAction::setEnabled);
    setDataSet(ADO_DefineTotal);
    pManagerForm(QString(), QString(), 0);
    resize(760, 700);
}

TForm_Acc_DefineTotal::~TForm_Acc_DefineTotal()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineTotal::pManagerForm(const QString &vCode, const QString &vName, int RefGroup)
{
    vRefGroup = RefGroup;
    vOpenedRefGroup = RefGroup;
    vOpenedFor = vCode;
    vCodeGroup = vCode.isEmpty() ? QStringLiteral("%%") : vCode;
    if (!vCode.isEmpty())
        setWindowTitle(QStringLiteral("معرفي حسابهاي کل مرتبط با گروه ") + vCode + u' ' + vName);
    pTakeWholeCode(MyEdit_CodeTotal, std::max(Session.AccLenTotal, 1), Session.AccLenGroup,
                   [this] { return vNewGroupPart; });
    CheckBox_Active->setVisible(!fAccessDenied(QString(), 409));
    const bool primary = Session.CompanyIsPrimary;
    AclImportExcel->setVisible(primary);
    AclDeleteSelected->setVisible(primary);
    pOpenList();
    AclSearchExecute();
}

void TForm_Acc_DefineTotal::pOpenList()
{
    ADO_DefineTotal->close();
    const SqlStatement rows = fAccTotalRows(vOpenedRefGroup);
    ADO_DefineTotal->setSql(rows.sql, rows.values);
    ADO_DefineTotal->open();
}

void TForm_Acc_DefineTotal::AclFetchExecute()
{
    vRecNo = ADO_DefineTotal->value(QStringLiteral("RecNo")).toInt();
    vRefGroup = ADO_DefineTotal->value(QStringLiteral("RefGroup")).toInt();
    MyEdit_CodeTotal->setText(ADO_DefineTotal->asString(QStringLiteral("CodeTotal")));
    MyEdit_NameTotal->setText(ADO_DefineTotal->asString(QStringLiteral("NameTotal")));
    MyEdit_NameTotalEN->setText(ADO_DefineTotal->asString(QStringLiteral("NameTotalEN")));
    const int essence = ADO_DefineTotal->value(QStringLiteral("EssenceAccount")).toInt();
    if (QAbstractButton *button = RadioGroup_EssenceAccount->button(essence)) button->setChecked(true);
    CheckBox_Active->setChecked(ADO_DefineTotal->value(QStringLiteral("Active")).toInt() == 1);
    CheckBox_IsCash->setChecked(ADO_DefineTotal->value(QStringLiteral("IsCash")).toInt() == 1);
    Label_Group->setText(ADO_DefineTotal->asString(QStringLiteral("CodeGroup")) + u' ' +
                         ADO_DefineTotal->asString(QStringLiteral("NameGroup")));
}

void TForm_Acc_DefineTotal::AclClearExecute()
{
    vRecNo = 0;
    MyEdit_CodeTotal->clear();
    MyEdit_NameTotal->clear();
    MyEdit_NameTotalEN->clear();
    RadioGroup_EssenceAccount->button(0)->setChecked(true);
    CheckBox_Active->setChecked(true);
    CheckBox_IsCash->setChecked(false);
    Label_Group->clear();
}

bool TForm_Acc_DefineTotal::fHasMoeins(const QString &code) const
{
    return fAccTotalHasMoeins(vRecNo, code);
}

void TForm_Acc_DefineTotal::pLockBox()
{
    MyEdit_CodeTotal->setReadOnly(vLockBox);
    MyEdit_NameTotal->setReadOnly(vLockBox);
    AclSelectGroup->setEnabled(!vLockBox);
}

void TForm_Acc_DefineTotal::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    const QString groupPart =
        vOpenedFor.isEmpty()
            ? ADO_DefineTotal->asString(QStringLiteral("CodeTotal")).left(Session.AccLenGroup)
            : vOpenedFor;
    const int group = ADO_DefineTotal->isEmpty() ? vOpenedRefGroup : vRefGroup;
    TFormBase::AclNewExecute();
    if (!AclOk->isEnabled()) return;
    vLockBox = false;
    vRefGroup = vOpenedRefGroup ? vOpenedRefGroup : group;
    vNewGroupPart = groupPart;
    MyEdit_CodeTotal->setText(groupPart);
    MyEdit_CodeTotal->setCursorPosition(int(groupPart.size()));
    fSetFocus(MyEdit_CodeTotal);
}

void TForm_Acc_DefineTotal::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!AclOk->isEnabled()) return;
    vNewGroupPart.clear();
    vLockBox = fHasMoeins(ADO_DefineTotal->asString(QStringLiteral("CodeTotal")));
    pLockBox();
}

void TForm_Acc_DefineTotal::pGroupFromCode()
{
    const QString code = MyEdit_CodeTotal->text().trimmed();
    if (!vOpenedFor.isEmpty() || vLockBox || Session.AccLenGroup <= 0 || code.size() < Session.AccLenGroup)
        return;
    try {
        AccGroupRef group;
        if (!fAccGroupOfCode(code.left(Session.AccLenGroup), &group)) return;
        vRefGroup = group.recNo;
        Label_Group->setText(group.code + u' ' + group.name);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

bool TForm_Acc_DefineTotal::fErrorInsert()
{
    // A code typed without the picker names its group by its first digits.
    pGroupFromCode();
    const QString code = MyEdit_CodeTotal->text().trimmed();
    const QString name = MyEdit_NameTotal->text().trimmed();
    const QString groupCode = fAccGroupCode(vRefGroup);
    auto fail = [](QWidget *focus) {
        fSetFocus(focus);
        return true;
    };
    if (vRefGroup == 0 || groupCode.isEmpty()) {
        pMsgEnter(QStringLiteral("کد گروه"));
        return fail(MyEdit_CodeTotal);
    }
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد کل"));
        return fail(MyEdit_CodeTotal);
    }
    if (!vOpenedFor.isEmpty() && code.left(Session.AccLenGroup) != vOpenedFor) {
        pMsgError(QStringLiteral("کد گروه باید \"") + vOpenedFor + QStringLiteral("\" باشد."));
        return fail(MyEdit_CodeTotal);
    }
    if (code.size() != Session.AccLenTotal) {
        pMsgDigitFormat(QStringLiteral("کد کل ") + QString::number(Session.AccLenTotal));
        return fail(MyEdit_CodeTotal);
    }
    if (const QString error = fTotalCodeError(code, groupCode); !error.isEmpty()) {
        pMsgError(error);
        return fail(MyEdit_CodeTotal);
    }
    if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان کل"));
        return fail(MyEdit_NameTotal);
    }
    const int self = vNew ? 0 : vRecNo;
    if (fAccTotalCodeHeld(code, self)) {
        pMsgDuplicate(QStringLiteral("کد کل"));
        return fail(MyEdit_CodeTotal);
    }
    if (fAccTotalNameHeld(name, self)) {
        pMsgDuplicate(QStringLiteral("عنوان حساب کل"));
        return fail(MyEdit_NameTotal);
    }
    if (CheckBox_IsCash->isChecked() && fAccOtherCashTotal(self)) {
        pMsgError(QStringLiteral("حساب کل موجودی نقد انتخاب شده است."));
        return fail(CheckBox_IsCash);
    }
    return false;
}

void TForm_Acc_DefineTotal::pSave()
{
    const AccTotal total{.code = MyEdit_CodeTotal->text().trimmed(),
                         .name = MyEdit_NameTotal->text().trimmed(),
                         .latinName = MyEdit_NameTotalEN->text().trimmed(),
                         .essence = std::max(RadioGroup_EssenceAccount->checkedId(), 0),
                         .active = CheckBox_Active->isChecked() ? 1 : 0,
                         .isCash = CheckBox_IsCash->isChecked() ? 1 : 0,
                         .group = vRefGroup};
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), TotalTable);
        pAccInsertTotal(vRecNo, total);
    } else {
        // The account as the list read it (fEditVersion): the server refuses one changed since.
        pAccUpdateTotal(vRecNo, total, fEditVersion());
    }
    // The Kol's activity reaches its Moeins, in the same transaction.
    if (!CheckBox_Active->isHidden()) pAccSetTotalMoeinsActive(vRecNo, CheckBox_Active->isChecked());
}

QVariantList TForm_Acc_DefineTotal::fSavedKey() const
{
    return {vRecNo};
}

bool TForm_Acc_DefineTotal::fInUse()
{
    if (!fHasMoeins(ADO_DefineTotal->asString(QStringLiteral("CodeTotal")))) return false;
    pMsgUsedIn(QStringLiteral("معرفی معین ها"));
    return true;
}

void TForm_Acc_DefineTotal::AclDeleteExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclDeleteExecute();
}

void TForm_Acc_DefineTotal::pDelete()
{
    pAccDeleteTotal(vRecNo);
}

void TForm_Acc_DefineTotal::pDone(Verb verb)
{
    const TOperation operation = fDoneOperation(verb);
    pControlUsers(this, operation, vRecNo, MyEdit_CodeTotal->text(), MyEdit_NameTotal->text(), QString());
}

void TForm_Acc_DefineTotal::AclDeleteSelectedExecute()
{
    if (!Session.CompanyIsPrimary || ADO_DefineTotal->isEmpty()) return;
    QList<int> rows;
    for (const QModelIndex &index : MyDBGrid_ListTotal->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() || fMsgDelete() != mrYes) return;
    QList<int> keys;
    for (int row : rows)
        keys << ADO_DefineTotal->valueAt(row, QStringLiteral("RecNo")).toInt();
    for (int key : keys) {
        if (!ADO_DefineTotal->locate({QStringLiteral("RecNo")}, {key})) continue;
        AclFetchExecute();
        if (fAccessDenied(QStringLiteral("حذف"), 408) || fInUse()) return;
        if (!fInTransaction([this] { pDelete(); })) return;
    }
    pReadList();
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Acc_DefineTotal::AclSelectGroupExecute()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineGroup"), QStringLiteral("لیست گروه حسابها"),
                  QStringLiteral("CodeGroup"), QStringLiteral("کد"), QStringLiteral("NameGroup"),
                  QStringLiteral("عنوان"), QString(), false);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    const QString code = list.ADO_MultiList->asString(QStringLiteral("CodeGroup"));
    vRefGroup = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_CodeTotal->setText(code);
    MyEdit_CodeTotal->setCursorPosition(int(code.size()));
    Label_Group->setText(code + u' ' + list.ADO_MultiList->asString(QStringLiteral("NameGroup")));
}

void TForm_Acc_DefineTotal::AclMoeinExecute()
{
    if (ADO_DefineTotal->isEmpty()) return;
    Registry::fCallHook(QStringLiteral("TForm_Acc_DefineMoein.pManagerForm"),
                        {MyEdit_CodeTotal->text(), MyEdit_NameTotal->text(), vRecNo});
}

void TForm_Acc_DefineTotal::Acl_GroupMoeinExecute()
{
    if (ADO_DefineTotal->isEmpty()) return;
    RegisteredForm form = Registry::fCreateForm(QStringLiteral("TForm_Acc_DefineGroupMoein"), this);
    if (!form.form) return;
    form.form->setProperty("vRNTotal", QString::number(vRecNo));
    if (auto *dialog = qobject_cast<QDialog *>(form.form)) fShowFormModal(*dialog);
    delete form.form;
}

void TForm_Acc_DefineTotal::AclExportExcelExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل کل حسابها"));
    TMyDBGrid grid(this);
    grid.hide();
    grid.SetDataSource(ADO_DefineTotal);
    for (const ExportColumn &column : fTotalExportColumns())
        TForm_Main_ExportTo::pAddColumn(&grid, column.fieldName, column.caption, false, QString(), 0);
    TForm_Main_ExportTo form(this);
    const QString title = QStringLiteral("لیست ") + windowTitle();
    form.AddFieldToLisBox(ADO_DefineTotal, &grid, title, title);
    fShowFormModal(form);
}

void TForm_Acc_DefineTotal::AclImportExcelExecute(const QString &path)
{
    if (!Session.CompanyIsPrimary || fAccessDenied(QStringLiteral("ايجاد"), 406)) return;
    const QString guide = fWriteTextGuide(QStringLiteral("SalePrice.txt"), fTotalImportGuide());
    if (!guide.isEmpty()) TForm_Main_ExportTo::ShowEXCEL(guide);
    XlsxWorkbook book;
    if (!fReadChosenWorkbook(this, QStringLiteral("ورودي از اکسل"), path, book)) return;
    if (fCellText(book.sheets.first(), 3, 1).isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد\r\nوارد کردن کد و عنوان تفضیلی الزامی است"));
        return;
    }
    const QString code = ADO_DefineTotal->asString(QStringLiteral("CodeTotal"));
    try {
        pShowImportResult(fImportTotals(book.sheets.first()));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pOpenList();
    ADO_DefineTotal->locate({QStringLiteral("CodeTotal")}, {code});
    AclSearchExecute();
}

void TForm_Acc_DefineTotal::pPrint(int action)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    const bool latin = Session.ReportLanguage == 2;
    if (!CheckBox_PrintMoein->isChecked()) {
        const QString name =
            latin ? QStringLiteral("Rep_Acc_DefineTotalLatin") : QStringLiteral("Rep_Acc_DefineTotal");
        if (action == Preview)
            pReportPreviewQuery(name, *ADO_DefineTotal);
        else if (action == Print)
            pReportPrintQuery(name, *ADO_DefineTotal);
        else
            pReportDesignQuery(name, windowTitle(), *ADO_DefineTotal);
        return;
    }
    DataSet withMoeins;
    const SqlStatement rows = fAccTotalMoeinPrintRows(vOpenedRefGroup);
    withMoeins.setSql(rows.sql, rows.values);
    withMoeins.open();
    pReportPreviewQuery(latin ? QStringLiteral("Rep_Acc_DefineTotalMoeinLatin")
                              : QStringLiteral("Rep_Acc_DefineTotalMoein"),
                        withMoeins);
}

void TForm_Acc_DefineTotal::AclPrintingExecute()
{
    pPrint(Print);
}

void TForm_Acc_DefineTotal::AclPrintPreviewExecute()
{
    pPrint(Preview);
}

void TForm_Acc_DefineTotal::AclPrintDesignExecute()
{
    pPrint(Design);
}
