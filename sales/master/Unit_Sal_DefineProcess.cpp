#include "master/Unit_Sal_DefineProcess.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefineProcessData.h"
#include "master/Unit_Sal_MasterListData.h"
#include "master/Unit_Sal_ProcessAccess.h"
#include "master/Unit_Sal_ProcessPriority.h"
#include "master/Unit_Sal_SelectIcons.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>

namespace {
enum FormFlag
{
    Chosen,
    Settled
};

// The forms of the sales data module's list, as (RecNo, title).
QList<QPair<int, QString>> fSaleForms(const SaleFormFilter &filter)
{
    QList<QPair<int, QString>> forms;
    TDM_Sale &dm = DM_Sale();
    if (!dm.CADO_DefineForm(filter)) return forms;
    for (int row = 0; row < dm.ADO_DefineForm.recordCount(); ++row)
        forms << qMakePair(dm.ADO_DefineForm.valueAt(row, QStringLiteral("RecNo")).toInt(),
                           dm.ADO_DefineForm.valueAt(row, QStringLiteral("FormName")).toString());
    return forms;
}
} // namespace

TForm_Sal_DefineProcess::TForm_Sal_DefineProcess(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineProcess"));
    setWindowTitle(QStringLiteral("معرفي فرآيند"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3077, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3078);
    pSetRight(Verb::Delete, 3079);
    // A process chains the warehouse kinds' forms too, before the forms' own window was ever opened.
    pPutDefaultSaleForms();

    ADO_DefineProcess = new DataSet(this);
    const SqlStatement processes = fSalProcessRows();
    ADO_DefineProcess->setSql(processes.sql, processes.values);
    ADO_DefineProcess->open();
    ADO_Print = new DataSet(this);

    MyEdit_ProcessCode = new TMyEdit(this);
    MyEdit_ProcessCode->SetEditMode(edDigit);
    MyEdit_ProcessCode->setMaxLength(SalSession.SalLenProcess);
    MyEdit_ProcessName = new TMyEdit(this);
    MyEdit_ProcessName->setMaxLength(100);
    MyEdit_ProcessNameEN = new TMyEdit(this);
    MyEdit_ProcessNameEN->setMaxLength(100);
    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setMaxLength(500);
    ComboBox_TypeProcess = new QComboBox(this);
    ComboBox_TypeProcess->addItems({QStringLiteral("فروش"), QStringLiteral("برگشت از فروش")});
    ComboBox_StartProcess = new QComboBox(this);
    ComboBox_StartForm = new QComboBox(this);
    ComboBox_FormTreaty = new QComboBox(this);
    ComboBox_FormRsv = new QComboBox(this);
    ComboBox_ReserveStatus = new QComboBox(this);
    ComboBox_ReserveStatus->addItems({QStringLiteral("موقت"), QStringLiteral("تایید")});
    ComboBox_Server = new QComboBox(this);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_IsAutoBelong = new QCheckBox(QStringLiteral("محاسبه اتوماتيک عوامل "), this);
    CheckBox_ShowInvoice = new QCheckBox(QStringLiteral("تایید فرم های عادی در فرم وصول و تسویه"), this);
    MyDBGrid_Forms = new TMain_CheckGrid(
        QStringLiteral("عنوان"), {QStringLiteral("انتخاب"), QStringLiteral("تایید در وصول و تسویه")}, this);
    MyDBGrid_Forms->setColumnHidden(2, true);
    connect(CheckBox_ShowInvoice, &QCheckBox::toggled, this, [this](bool on) {
        MyDBGrid_Forms->setColumnHidden(2, !on);
        if (!on) MyDBGrid_Forms->pSetAll(Settled, false);
    });
    connect(ComboBox_TypeProcess, &QComboBox::activated, this, [this] { pAddForm(); });
    connect(ComboBox_StartProcess, &QComboBox::activated, this, [this] { pAddForm(); });

    // The contract and reservation choices: every form but the warehouse kinds 1044, 1130 and 1122.
    SaleFormFilter returnKinds;
    returnKinds.returnKinds = true;
    const QList<QPair<int, QString>> forms = fSaleForms(returnKinds);
    pFillChooser(ComboBox_FormTreaty, QStringLiteral("بدون کنترل"), forms, 0);
    pFillChooser(ComboBox_FormRsv, QStringLiteral("بدون کنترل"), forms, 0);
    ComboBox_Server->addItem(QString(), QVariant());
    try {
        for (const IdName &server : fSalServers())
            ComboBox_Server->addItem(server.name, server.key);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }

    MyDBGrid_DefineProcess = fListGrid(ADO_DefineProcess,
                                       {{QStringLiteral("ProcessCode"), QStringLiteral("کد")},
                                        {QStringLiteral("ProcessName"), QStringLiteral("عنوان")},
                                        {QStringLiteral("TypeProcess"), QStringLiteral("نوع فرآيند")},
                                        {QStringLiteral("ServerDes"), QStringLiteral("فعال در سرور")}},
                                       this);
    MyDBGrid_DefineProcess->SetOptions(MyDBGrid_DefineProcess->Options() | dgMultiSelect);
    if (!Session.MultiServerMode)
        MyDBGrid_DefineProcess->setColumnHidden(ADO_DefineProcess->fieldIndex(QStringLiteral("ServerDes")),
                                                true);

    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    AclSelectAccess = fAddAction("AclSelectAccess", QStringLiteral("دسترسي کاربران"), [this] {
        if (ADO_DefineProcess->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 3078, fRecNo(), true,
                                                          QStringLiteral("[Sal].[Tbl_DefineProcess]")))
            return;
        Form_Sal_ProcessAccess->pManageForm(ADO_DefineProcess);
        Form_Sal_ProcessAccess->exec();
        AclSearchExecute();
    });
    AclSelectAccess->setVisible(!fAccessDenied(QString(), 3173));
    AclPriority = fAddAction("AclPriority", QStringLiteral("عمليات فرآيند"), [this] {
        if (ADO_DefineProcess->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 3078, fRecNo(), true,
                                                          QStringLiteral("[Sal].[Tbl_DefineProcess]")))
            return;
        TForm_Sal_ProcessPriority steps(this);
        steps.pManageForm(fRecNo(), ADO_DefineProcess->asString(QStringLiteral("ProcessName")));
        steps.exec();
    });
    AclSelectIcons = fAddAction("AclSelectIcons", QStringLiteral("انتخاب آيکن"), [this] {
        if (ADO_DefineProcess->isEmpty()) return;
        const int recNo = fRecNo();
        if (fSalSelectIcon(this, SalIcons::ProcessTable, recNo,
                           ADO_DefineProcess->asString(QStringLiteral("ProcessName")))) {
            pReadList();
            ADO_DefineProcess->locate(vKeyFields, {recNo});
        }
    });
    Form_Sal_ProcessAccess = new TForm_Sal_ProcessAccess(this);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclSelectAccess, AclPriority,
                         AclSelectIcons, AclExit});
    // The fields in two columns above the form list and the list of processes.
    auto *fields = new QGridLayout;
    int cell = 0;
    const auto add = [&](QWidget *label, QWidget *control) {
        fields->addWidget(label, cell / 2, (cell % 2) * 2);
        fields->addWidget(control, cell / 2, (cell % 2) * 2 + 1);
        ++cell;
    };
    const auto caption = [this](const QString &text) { return new QLabel(text, this); };
    add(caption(QStringLiteral("کد :")), MyEdit_ProcessCode);
    add(caption(QStringLiteral("عنوان :")), MyEdit_ProcessName);
    add(caption(QStringLiteral("عنوان لاتين :")), MyEdit_ProcessNameEN);
    add(caption(QStringLiteral("تـوضيـحـات :")), MyEdit_Des);
    add(caption(QStringLiteral("نوع فرآيند :")), ComboBox_TypeProcess);
    add(caption(QStringLiteral("فرآيند شروع :")), ComboBox_StartProcess);
    add(caption(QStringLiteral("فرم شروع :")), ComboBox_StartForm);
    add(caption(QStringLiteral("کنترل قرارداد  :")), ComboBox_FormTreaty);
    add(caption(QStringLiteral("رزرو موجودي :")), ComboBox_FormRsv);
    add(caption(QStringLiteral("رزرو در وضعیت :")), ComboBox_ReserveStatus);
    Label_Server = caption(QStringLiteral(" فعال در سرور :"));
    add(Label_Server, ComboBox_Server);
    Label_Server->setVisible(Session.MultiServerMode);
    ComboBox_Server->setVisible(Session.MultiServerMode);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CheckBox_IsActive);
    boxes->addWidget(CheckBox_IsAutoBelong);
    boxes->addWidget(CheckBox_ShowInvoice);
    boxes->addStretch();
    fields->addLayout(boxes, cell / 2 + 1, 0, 1, 4);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    Label_NoSaleForm =
        caption(QStringLiteral("فرم فروشی (پیش فاکتور، فاکتور، برگشت) تعریف نشده است و فرمهای "
                               "انبار به تنهایی سند فروش نمی سازند؛ فرم را در «فروش» → «فرآيند "
                               "فروش» → «معرفي فرم فروش» تعریف کنید."));
    Label_NoSaleForm->setObjectName(QStringLiteral("Label_NoSaleForm"));
    Label_NoSaleForm->setWordWrap(true);
    Label_NoSaleForm->setStyleSheet(QStringLiteral("color: #a00000;"));
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_Forms, 2);
    lists->addWidget(MyDBGrid_DefineProcess, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(Label_NoSaleForm);
    // The forms of a process sale documents name stay as they are: said while editing it, since the locked
    // ticks would otherwise just not take.
    Label_FormsLocked = caption(QStringLiteral(
        "از فرآیند انتخابی در اسناد فروش استفاده شده است و فرمهای آن تغییر نمی کند؛ فرم تازه را در فرآیندی "
        "تازه انتخاب کنید."));
    Label_FormsLocked->setObjectName(QStringLiteral("Label_FormsLocked"));
    Label_FormsLocked->setWordWrap(true);
    Label_FormsLocked->setStyleSheet(QStringLiteral("color: #a00000;"));
    if (Label_FormsLocked) Label_FormsLocked->hide();
    layout->addWidget(Label_FormsLocked);
    layout->addLayout(lists, 1);

    vFields.bindText(MyEdit_ProcessCode, QStringLiteral("ProcessCode"));
    vFields.bindText(MyEdit_ProcessName, QStringLiteral("ProcessName"));
    vFields.bindText(MyEdit_ProcessNameEN, QStringLiteral("ProcessNameEN"));
    vFields.bindText(MyEdit_Des, QStringLiteral("Des"));
    vFields.bindList(ComboBox_TypeProcess, QStringLiteral("IndexTypeProcess"), 1, 0);
    vFields.bindList(ComboBox_ReserveStatus, QStringLiteral("ReserveStatus"), 1, 0);
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindSwitch(CheckBox_IsAutoBelong, QStringLiteral("IsAutoBelong"), true);
    vFields.bindSwitch(CheckBox_ShowInvoice, QStringLiteral("ShowInvoiceFormInRecieveAndRefind"), false);
    addEditControls(vFields.fControls() + QList<QWidget *>{ComboBox_StartProcess, ComboBox_StartForm,
                                                           ComboBox_FormTreaty, ComboBox_FormRsv,
                                                           ComboBox_Server});
    addBrowseControls({MyDBGrid_DefineProcess});
    setDataSet(ADO_DefineProcess);
    resize(1180, 640);
    AclSearchExecute();
}

TForm_Sal_DefineProcess::~TForm_Sal_DefineProcess()
{
    setDataSet(nullptr);
}

// A process made here is at once in the sales bar, not only after the next log-in.
void TForm_Sal_DefineProcess::hideEvent(QHideEvent *event)
{
    TFormBase::hideEvent(event);
    Registry::fCallHook(QStringLiteral("TForm_Sal_Main.pMenuProcess"));
}

int TForm_Sal_DefineProcess::fRecNo() const
{
    return ADO_DefineProcess->isEmpty() ? 0 : ADO_DefineProcess->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Sal_DefineProcess::pFillChooser(QComboBox *box, const QString &none,
                                           const QList<QPair<int, QString>> &entries, int keep)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(none, 0);
    for (const auto &[recNo, title] : entries)
        box->addItem(title, recNo);
    pSetChooser(box, keep);
}

// The entry carrying the stored RecNo, or the first entry when none does.
void TForm_Sal_DefineProcess::pSetChooser(QComboBox *box, const QVariant &recNo)
{
    const int index = box->findData(recNo.toInt());
    box->setCurrentIndex(index < 0 ? 0 : index);
}

void TForm_Sal_DefineProcess::pStartProcesses(int except)
{
    QList<QPair<int, QString>> processes;
    for (int row = 0; row < ADO_DefineProcess->recordCount(); ++row) {
        const int recNo = ADO_DefineProcess->valueAt(row, QStringLiteral("RecNo")).toInt();
        if (recNo != except)
            processes << qMakePair(recNo,
                                   ADO_DefineProcess->valueAt(row, QStringLiteral("ProcessName")).toString());
    }
    pFillChooser(ComboBox_StartProcess, QStringLiteral("تمامی فرآیندها"), processes, 0);
}

void TForm_Sal_DefineProcess::pAddForm()
{
    SaleFormFilter filter;
    filter.specials = {1, ComboBox_TypeProcess->currentIndex() == 1 ? 2 : 3};
    filter.process = ComboBox_StartProcess->currentData().toInt();
    pFillChooser(ComboBox_StartForm, QStringLiteral("بدون مبنا"), fSaleForms(filter),
                 ComboBox_StartForm->currentData().toInt());
}

void TForm_Sal_DefineProcess::pFormList(int process)
{
    QHash<int, int> steps; // form -> its settlement switch
    if (process != 0) {
        try {
            for (const auto &[form, settled] : fSalProcessFormSwitches(process))
                steps.insert(form, settled);
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
        }
    }
    MyDBGrid_Forms->pClear();
    if (Label_NoSaleForm)
        Label_NoSaleForm->setVisible(fSalNoSaleForm());
    for (const auto &[recNo, title] : fSaleForms({}))
        MyDBGrid_Forms->pAddRow(recNo, title, {steps.contains(recNo), steps.value(recNo) == 1});
}

QList<int> TForm_Sal_DefineProcess::fChosenForms(int flag) const
{
    QList<int> forms;
    for (int row = 0; row < MyDBGrid_Forms->fRowCount(); ++row)
        if (MyDBGrid_Forms->fFlag(row, flag) && MyDBGrid_Forms->fFlag(row, Chosen))
            forms << MyDBGrid_Forms->fUserId(row);
    return forms;
}

void TForm_Sal_DefineProcess::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    pStartProcesses(fRecNo());
    pSetChooser(ComboBox_StartProcess, ADO_DefineProcess->value(QStringLiteral("RefStartProcess")));
    pAddForm();
    pSetChooser(ComboBox_StartForm, ADO_DefineProcess->value(QStringLiteral("RefStartForm")));
    pSetChooser(ComboBox_FormTreaty, ADO_DefineProcess->value(QStringLiteral("RefFormTreaty")));
    pSetChooser(ComboBox_FormRsv, ADO_DefineProcess->value(QStringLiteral("RefFormRsv")));
    const int server = ComboBox_Server->findData(ADO_DefineProcess->value(QStringLiteral("ServerCodeOwner")));
    ComboBox_Server->setCurrentIndex(server < 0 ? 0 : server);
    pFormList(fRecNo());
}

void TForm_Sal_DefineProcess::AclClearExecute()
{
    TFormBase::AclClearExecute();
    pStartProcesses(0);
    pAddForm();
    ComboBox_StartForm->setCurrentIndex(0);
    ComboBox_FormTreaty->setCurrentIndex(0);
    ComboBox_FormRsv->setCurrentIndex(0);
    ComboBox_Server->setCurrentIndex(0);
    pFormList(0);
}

void TForm_Sal_DefineProcess::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    MyDBGrid_Forms->pSetEditable(false);
    if (Label_FormsLocked) Label_FormsLocked->hide();
    const bool any = !ADO_DefineProcess->isEmpty();
    for (QAction *action : {AclSelectAccess, AclPriority, AclSelectIcons})
        action->setEnabled(any);
    if (Form_Sal_ProcessAccess && Form_Sal_ProcessAccess->isVisible())
        Form_Sal_ProcessAccess->pManageForm(ADO_DefineProcess);
}

void TForm_Sal_DefineProcess::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    pLockInUse(false);
    for (QAction *action : {AclSelectAccess, AclPriority, AclSelectIcons})
        action->setEnabled(false);
}

void TForm_Sal_DefineProcess::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    pLockInUse(fProcessUse() == 1);
    for (QAction *action : {AclSelectAccess, AclPriority, AclSelectIcons})
        action->setEnabled(false);
}

// A process named by sale documents: only the reservation and contract choices, the reservation status,
// the active and the automatic factors boxes stay open.
void TForm_Sal_DefineProcess::pLockInUse(bool inUse)
{
    vInUse = inUse;
    for (QWidget *control :
         QList<QWidget *>{MyEdit_ProcessCode, MyEdit_ProcessName, MyEdit_ProcessNameEN, MyEdit_Des})
        static_cast<QLineEdit *>(control)->setReadOnly(inUse);
    for (QWidget *control : QList<QWidget *>{ComboBox_TypeProcess, ComboBox_StartProcess, ComboBox_StartForm,
                                             ComboBox_Server, CheckBox_ShowInvoice})
        control->setEnabled(!inUse);
    MyDBGrid_Forms->pSetEditable(!inUse);
    if (Label_FormsLocked) Label_FormsLocked->setVisible(inUse);
}

int TForm_Sal_DefineProcess::fProcessUse() const
{
    if (ADO_DefineProcess->isEmpty()) return 0;
    return fSalProcessUse(fRecNo());
}

bool TForm_Sal_DefineProcess::fInUse()
{
    const int use = fProcessUse();
    if (use == 1)
        pMsgError(QStringLiteral("از فرآیند انتخابی در اسناد فروش استفاده شده است."));
    else if (use == 2)
        pMsgError(QStringLiteral("از فرآیند انتخابی در اعلامیه قیمت استفاده شده است."));
    return use != 0;
}

bool TForm_Sal_DefineProcess::fErrorInsert()
{
    const QString code = MyEdit_ProcessCode->text().trimmed();
    const QString name = MyEdit_ProcessName->text().trimmed();
    const int self = vNew ? 0 : fRecNo();
    QWidget *focus = nullptr;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
        focus = MyEdit_ProcessCode;
    } else if (code.size() != SalSession.SalLenProcess) {
        pMsgDigitFormat(QStringLiteral("کد ") + QString::number(SalSession.SalLenProcess));
        focus = MyEdit_ProcessCode;
    } else if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        focus = MyEdit_ProcessName;
    } else if (fSalProcessCodeHeld(code, self)) {
        pMsgDuplicate(QStringLiteral("کد"));
        focus = MyEdit_ProcessCode;
    } else if (fSalProcessNameHeld(name, self)) {
        pMsgDuplicate(QStringLiteral("عنوان"));
        focus = MyEdit_ProcessName;
    } else if (Session.MultiServerMode && ComboBox_Server->currentData().isNull()) {
        pMsgEnter(QStringLiteral("سرور"));
        focus = ComboBox_Server;
    } else {
        return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Sal_DefineProcess::pSave()
{
    // A process in use sends what it has for the locked fields, whatever a chooser could still offer.
    const auto kept = [this](const QVariant &shown, const char *column) {
        return vInUse ? ADO_DefineProcess->value(QLatin1String(column)) : shown;
    };
    const QVariant server = Session.MultiServerMode ? ComboBox_Server->currentData() : QVariant();
    SalProcess process;
    process.recNo = vNew ? 0 : fRecNo();
    process.code = kept(MyEdit_ProcessCode->text().trimmed(), "ProcessCode");
    process.name = kept(MyEdit_ProcessName->text().trimmed(), "ProcessName");
    process.nameEn = kept(MyEdit_ProcessNameEN->text().trimmed(), "ProcessNameEN");
    process.des = kept(MyEdit_Des->text().trimmed(), "Des");
    process.type = kept(ComboBox_TypeProcess->currentIndex() + 1, "IndexTypeProcess");
    process.startForm = kept(ComboBox_StartForm->currentData().toInt(), "RefStartForm");
    process.startProcess = kept(ComboBox_StartProcess->currentData().toInt(), "RefStartProcess");
    process.formTreaty = ComboBox_FormTreaty->currentData().toInt();
    process.formReserve = ComboBox_FormRsv->currentData().toInt();
    process.reserveStatus = ComboBox_ReserveStatus->currentIndex() + 1;
    process.active = CheckBox_IsActive->isChecked() ? 1 : 0;
    process.autoFactors = CheckBox_IsAutoBelong->isChecked() ? 1 : 0;
    process.showInvoice = kept(CheckBox_ShowInvoice->isChecked() ? 1 : 0, "ShowInvoiceFormInRecieveAndRefind");
    process.server = kept(server, "ServerCodeOwner");
    process.forms = fChosenForms(Chosen);
    process.settledForms = fChosenForms(Settled);
    process.version = fEditVersion();
    vSavedRecNo = fSalSaveProcess(process);
}

void TForm_Sal_DefineProcess::pDelete()
{
    pSalDeleteProcess(fRecNo());
}

QVariantList TForm_Sal_DefineProcess::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Sal_DefineProcess::pPrint(int mode)
{
    QStringList chosen = MyDBGrid_DefineProcess->fChosenValues(QStringLiteral("RecNo"));
    QList<int> processes;
    for (const QString &recNo : chosen)
        processes << recNo.toInt();
    ADO_Print->close();
    const SqlStatement print = fSalProcessPrint(processes);
    ADO_Print->setSql(print.sql, print.values);
    ADO_Print->open();
    const QString form = QStringLiteral("Rep_Sal_DefineProcess");
    if (mode == 1)
        pReportPrintQuery(form, *ADO_Print);
    else if (mode == 3)
        pReportDesignQuery(form, windowTitle(), *ADO_Print);
    else
        pReportPreviewQuery(form, *ADO_Print);
}
