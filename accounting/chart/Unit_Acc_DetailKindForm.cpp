#include "chart/Unit_Acc_DetailKindForm.h"

#include "chart/Unit_Acc_DetailKindFormData.h"
#include "chart/Unit_Acc_ExcelFormals.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QProgressBar>
#include <QToolBar>

namespace {
// The list's columns of each kind, captioned as its window names them.
QList<QPair<QString, QString>> fListColumns(const FormalKind &kind, const QString &latinField)
{
    const QString code = kind.codeField, name = kind.nameField;
    QList<QPair<QString, QString>> shown;
    switch (kind.number) {
    case 1:
        shown = {{code, QStringLiteral("کد تفضيلي")}, {name, QStringLiteral("عنوان*")},
                 {latinField, QStringLiteral("عنوان لاتين")}};
        break;
    case 3:
        shown = {{code, QStringLiteral("کد تفضيلي")},
                 {name, QStringLiteral("نام موسسه")},
                 {latinField, QStringLiteral("نام لاتين موسسه")},
                 {QStringLiteral("NationalCode"), QStringLiteral("شناسه ملی")}};
        break;
    case 4:
        shown = {{code, QStringLiteral("کد")},
                 {name, QStringLiteral("عنوان")},
                 {QStringLiteral("TypeTask"), QStringLiteral("نوع مسئوليت")},
                 {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع فعاليت")}};
        break;
    case 5:
        shown = {{code, QStringLiteral("کد فعالیت")}, {name, QStringLiteral("عنوان فعالیت")},
                 {latinField, QStringLiteral("عنوان لاتين")}};
        break;
    case 10:
        shown = {{code, QStringLiteral("کد تفضيلي دارايي")}, {name, QStringLiteral("عنوان دارايي")},
                 {QStringLiteral("NoAsset"), QStringLiteral("شماره دارايي")}};
        break;
    default:
        shown = {{code, QStringLiteral("کد تفضيلي")}, {name, QStringLiteral("عنوان")},
                 {latinField, QStringLiteral("عنوان لاتين")}};
        break;
    }
    return shown << qMakePair(QStringLiteral("SActive"), QStringLiteral("وضعيت"));
}
} // namespace

TForm_Acc_DetailKind::TForm_Acc_DetailKind(const FormalKind &kind, const Texts &texts, QWidget *parent)
    : TFormBase(parent), vKind(kind), vTexts(texts)
{
    setWindowTitle(texts.caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};

    ADO_List = new DataSet(this);
    const SqlStatement rows = fAccDetailKindRows(kind, texts.group);
    ADO_List->setSql(rows.sql, rows.values);
    ADO_List->open();

    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->setMaxLength(30);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(texts.nameLength);
    MyEdit_Latin = new TMyEdit(this);
    MyEdit_Latin->setObjectName(QStringLiteral("MyEdit_Latin"));
    MyEdit_Latin->setMaxLength(50);
    MyEdit_Latin->setLayoutDirection(Qt::LeftToRight);
    MyEdit_formalType = new TMyEdit(this);
    MyEdit_formalType->setObjectName(QStringLiteral("MyEdit_formalType"));
    MyEdit_formalType->setReadOnly(true);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    vFields.bindText(MyEdit_Code, kind.codeField);
    vFields.bindText(MyEdit_Name, kind.nameField);
    vFields.bindText(MyEdit_Latin, texts.latinField);
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);

    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] { AclExportToExecute(); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورود اطلاعات از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclGroupFormal =
        fAddAction("AclGroupFormal", QStringLiteral("گروه تفضیلی"), [this] { AclGroupFormalExecute(); });

    MyDBGrid_List = fListGrid(ADO_List, fListColumns(kind, texts.latinField), this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);
    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    if (kind.number == 4 || kind.number == 5) {
        AclAllowTitleEdit = fAddAction(
            "Acl_Allow_Edit_For_Supporters", QStringLiteral("ویرایش عنوان"),
            [this] { AclAllowTitleEditExecute(); }, QKeySequence(Qt::SHIFT | Qt::Key_F12));
        AclAllowTitleEdit->setEnabled(false);
    }
    MyDBGrid_Export = fListGrid(ADO_List, fExchangeColumns(kind), this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    MyDBGrid_Export->hide();
    Gauge_Import = new QProgressBar(this);
    Gauge_Import->hide();

    vFieldsLayout = new QFormLayout;
    vFieldsLayout->addRow(
        kind.number == 5 ? QStringLiteral("کد تفضيلي فعالیت") : QStringLiteral("کد تفضيلي :"), MyEdit_Code);
    vFieldsLayout->addRow(texts.nameLabel, MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_Latin);
    if (texts.group)
        vFieldsLayout->addRow(kind.number == 5 ? QStringLiteral("گروه فعالیت:") : QStringLiteral("گروه :"),
                              MyEdit_formalType);
    else
        MyEdit_formalType->hide();
    vFieldsLayout->addRow(QString(), CheckBox_Active);
    auto *titleBar = new QToolBar(this);
    if (texts.group) titleBar->addAction(AclGroupFormal);
    titleBar->addActions({AclExportTo, AclImportFromExcel, AclDeleteSelected, AclSelectAll});
    for (const ExchangeKind &exchange : fExchangeKinds()) {
        if (exchange.formalKind != kind.number) continue;
        for (const bool send : {true, false}) {
            QAction *action =
                fAddAction(send ? "AclExportData" : "AclImportData",
                           send ? QStringLiteral("ارسال اطلاعات") : QStringLiteral("دريافت اطلاعات"),
                           [this, send, name = exchange.name] {
                               pOpenExchangeForm(this, name, send);
                               pReadList();
                           });
            action->setVisible(send ? fTransferMaster() : fTransferBranch());
            titleBar->addAction(action);
        }
    }
    vToolBar = new QToolBar(this);
    vToolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    // The kind's template is named after its table; cost centres and activities have Latin twins.
    vToolBar->addActions(fListPrintActions(
        this,
        [this] {
            const QString name =
                QString(vKind.tableName()).replace(QStringLiteral("Tbl_"), QStringLiteral("Rep_"));
            return vKind.number == 4 || vKind.number == 5 ? fLatinTemplate(name) : name;
        },
        ADO_List, AclPrinting));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    vFieldsRow = new QHBoxLayout;
    vFieldsRow->addLayout(vFieldsLayout);
    layout->addLayout(vFieldsRow);
    layout->addWidget(MyDBGrid_List);
    layout->addWidget(Gauge_Import);
    layout->addWidget(vToolBar);

    pSetRight(Verb::New, texts.rightNew, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, texts.rightEdit, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, texts.rightDelete, QStringLiteral("حذف"));
    addEditControls({MyEdit_Code, MyEdit_Name, MyEdit_Latin, CheckBox_Active});
    addBrowseControls({MyDBGrid_List});
    for (QAction *browse : {AclExportTo, AclImportFromExcel, AclGroupFormal, AclDeleteSelected, AclSelectAll})
        connect(AclNew, &QAction::enabledChanged, browse, &QAction::setEnabled);
    if (AclAllowTitleEdit) connect(AclOk, &QAction::enabledChanged, AclAllowTitleEdit, &QAction::setEnabled);
    AclDeleteSelected->setVisible(!fNotPrimary());
    setDataSet(ADO_List);
    resize(640, 520);
}

TForm_Acc_DetailKind::~TForm_Acc_DetailKind()
{
    setDataSet(nullptr);
}

void TForm_Acc_DetailKind::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // The active switch only for those who hold its right, decided each time the window shows.
    CheckBox_Active->setVisible(!fAccessDenied(QString(), vTexts.rightActive));
    fSetFocus(MyDBGrid_List);
}

void TForm_Acc_DetailKind::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_List->value(QStringLiteral("RecNo")).toInt();
    vGroup = vTexts.group ? ADO_List->value(QStringLiteral("RNGroupFormal")).toInt() : 0;
    MyEdit_formalType->setText(ADO_List->asString(QStringLiteral("NameGroup")));
}

void TForm_Acc_DetailKind::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
}

bool TForm_Acc_DetailKind::fNotPrimary() const
{
    return vTexts.primaryOnly && !Session.CompanyIsPrimary;
}

void TForm_Acc_DetailKind::AclNewExecute()
{
    if (fNotPrimary() || fVerbDenied(Verb::New)) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vLockBox = false;
    // A new account is filed into no group: the group field shows none, so none is carried either.
    vGroup = 0;
    MyEdit_formalType->clear();
    MyEdit_Code->setText(fProposedCode(vKind));
}

QStringList TForm_Acc_DetailKind::fUse(bool withNotes) const
{
    return fFormalUse(vKind, vRecNo, withNotes);
}

void TForm_Acc_DetailKind::AclEditExecute()
{
    if (ADO_List->isEmpty() || fVerbDenied(Verb::Edit)) return;
    vLockBox = !fUse(false).isEmpty();
    TFormBase::AclEditExecute();
    if (fEditing()) pApplyLockBox();
}

void TForm_Acc_DetailKind::pApplyLockBox()
{
    MyEdit_Code->setReadOnly(vLockBox);
    MyEdit_Name->setReadOnly(vLockBox);
}

void TForm_Acc_DetailKind::AclDeleteExecute()
{
    if (ADO_List->isEmpty() || fNotPrimary()) return;
    TFormBase::AclDeleteExecute();
}

void TForm_Acc_DetailKind::AclDeleteSelectedExecute()
{
    const QList<int> rows = MyDBGrid_List->SelectedRows();
    if (rows.isEmpty() || ADO_List->isEmpty() || fEditing() || fNotPrimary() || fVerbDenied(Verb::Delete) ||
        fMsgDelete() != mrYes)
        return;
    fDeleteSelectedRows(
        MyDBGrid_List, *ADO_List, [this] { AclFetchExecute(); },
        [this] { return !fInUse() && fInTransaction([this] { pDelete(); }); });
    pReOpenDataSet(*ADO_List, vKind.codeField);
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Acc_DetailKind::AclSelectAllExecute()
{
    if (fEditing()) return;
    pScreenCursor(Qt::WaitCursor);
    pSelectAllRows(MyDBGrid_List, Gauge_Import);
    Gauge_Import->hide();
    pScreenCursor(Qt::ArrowCursor);
}

void TForm_Acc_DetailKind::AclAllowTitleEditExecute()
{
    // The server lets the title of a used account change only for holders of the same right.
    if (!fEditing() || fAccessDenied(QStringLiteral("ویرایش عنوان"), 36)) return;
    MyEdit_Name->setReadOnly(false);
}

bool fDeleteSelectedRows(const TMyDBGrid *grid, DataSet &list, const std::function<void()> &show,
                         const std::function<bool()> &deleteShown)
{
    QList<int> keys;
    for (int row : grid->SelectedRows())
        keys << list.valueAt(row, QStringLiteral("RecNo")).toInt();
    for (int key : std::as_const(keys)) {
        // The row shown, so the use message names it.
        list.locate({QStringLiteral("RecNo")}, {key});
        show();
        if (!deleteShown()) return false;
    }
    return true;
}

bool fShowAccountUse(const QString &useWord, const QString &title, const QStringList &systems)
{
    if (systems.isEmpty()) return false;
    if (useWord.isEmpty()) {
        pMsgNotAllowed(QStringLiteral("حذف"));
        return true;
    }
    QString text = QStringLiteral(" %1 \"%2\" در سیستم(های) ").arg(useWord, title);
    for (const QString &system : systems)
        text += QStringLiteral(" \"%1\" ").arg(system);
    pMsgError(text + QStringLiteral(" استفاده شده است و قابل حذف نمی باشد"));
    return true;
}

bool TForm_Acc_DetailKind::fInUse()
{
    return fShowAccountUse(vTexts.useWord, MyEdit_Name->text(), fUse(true));
}

bool TForm_Acc_DetailKind::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    const QString code = MyEdit_Code->text().trimmed();
    auto refuse = [](QWidget *control) {
        fSetFocus(control);
        return true;
    };
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد تفضیلی"));
        return refuse(MyEdit_Code);
    }
    if (code.size() != vKind.codeLength()) {
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(vKind.codeLength()));
        return refuse(MyEdit_Code);
    }
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(vTexts.nameWord);
        return refuse(MyEdit_Name);
    }
    const int self = vNew ? 0 : vRecNo;
    if (fFormalCodeUsed(vKind, code, self)) {
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
        return refuse(MyEdit_Code);
    }
    if (fFormalNameUsed(MyEdit_Name->text(), self)) {
        if (!vTexts.askRepeatName) {
            pMsgDuplicate(QStringLiteral("نام تفضیلی"));
            return refuse(MyEdit_Name);
        }
        if (fMsgQuestion(QStringLiteral("نام تفضیلی تکراری می باشد آیا ادامه میدهید"), 0) != mrYes)
            return refuse(MyEdit_Name);
    }
    return fErrorOwn();
}

void TForm_Acc_DetailKind::pSave()
{
    QStringList columns{vKind.codeField, vKind.nameField, vTexts.latinField, QStringLiteral("Active")};
    QVariantList values{MyEdit_Code->text().trimmed(), MyEdit_Name->text(), MyEdit_Latin->text().trimmed(),
                        CheckBox_Active->isChecked() ? 1 : 0};
    if (vTexts.group) {
        columns << QStringLiteral("RNGroupFormal");
        values << (vGroup == 0 ? QVariant() : QVariant(vGroup));
    }
    pOwnValues(columns, values);
    try {
        pWrite(columns, values);
    } catch (const SqlError &e) {
        // Another user saved the same code since the check: the same refusal as the check's.
        if (!fIsCodeClash(vKind, e.text)) throw;
        if (vNew) vRecNo = 0;
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
        fSetFocus(MyEdit_Code);
        throw ActionAborted();
    }
}

void TForm_Acc_DetailKind::pWrite(const QStringList &columns, const QVariantList &values)
{
    if (vNew) {
        vRecNo = fAccNewDetailKey();
        pAccInsertDetailKind(vKind, vRecNo, columns, values);
    } else {
        pAccUpdateDetailKind(vKind, vRecNo, columns, values);
    }
}

void TForm_Acc_DetailKind::pDelete()
{
    pAccDeleteDetailKind(vKind, vRecNo);
}

QVariantList TForm_Acc_DetailKind::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Acc_DetailKind::AclExportToExecute()
{
    pExportList(this, ADO_List, MyDBGrid_Export, QStringLiteral("لیست ") + windowTitle(),
                QStringLiteral("لیست ") + windowTitle());
}

void TForm_Acc_DetailKind::AclImportFromExcelExecute()
{
    if (fNotPrimary() || fVerbDenied(Verb::New)) return;
    const QString path = fOpenFileDialog(this, windowTitle(), QStringLiteral("|*.xlsx"));
    if (path.isEmpty()) return;
    fImportFile(path);
}

bool TForm_Acc_DetailKind::fImportFile(const QString &path)
{
    const bool read = fImportFormalFile(vKind, path, Gauge_Import);
    pReOpenDataSet(*ADO_List, vKind.codeField);
    AclSearchExecute();
    return read;
}

void TForm_Acc_DetailKind::AclGroupFormalExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    const RegisteredForm group = Registry::fCreateForm(QStringLiteral("TForm_Acc_DefineGroupFormal"), this);
    auto *dialog = qobject_cast<QDialog *>(group.form);
    if (!dialog) {
        delete group.form;
        return;
    }
    dialog->setProperty("vRNFormal", QString::number(vRecNo));
    fShowFormModal(*dialog);
    delete dialog;
}
