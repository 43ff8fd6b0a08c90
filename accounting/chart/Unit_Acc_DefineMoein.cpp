#include "chart/Unit_Acc_DefineMoein.h"

#include "chart/Unit_Acc_ChartCodes.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Lookups.h"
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
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyle>
#include <QToolBar>

namespace {
const QString MoeinTable = QStringLiteral("Tbl_Acc_DefineMoein");
const QString MoeinQuote = QStringLiteral("\"");

QButtonGroup *fRadioGroup(QGroupBox *box, const QStringList &captions, const QList<int> &ids)
{
    auto *group = new QButtonGroup(box);
    auto *row = new QHBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], box);
        group->addButton(button, ids[i]);
        row->addWidget(button);
    }
    return group;
}

void pCheck(QButtonGroup *group, int id)
{
    if (QAbstractButton *button = group->button(id)) button->setChecked(true);
}
} // namespace

TForm_Acc_DefineMoein::TForm_Acc_DefineMoein(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineMoein"));
    setWindowTitle(QStringLiteral("معرفي حسابهاي معين"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = MoeinTable;
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 411);
    pSetRight(Verb::Edit, 412);
    pSetRight(Verb::Delete, 413);

    ADO_DefineMoein = new DataSet(this);
    auto edit = [this](const char *name, int length) {
        auto *box = new TMyEdit(this);
        box->setObjectName(QLatin1String(name));
        if (length) box->setMaxLength(length);
        return box;
    };
    MyEdit_CodeTotal = edit("MyEdit_CodeTotal", 0);
    MyEdit_CodeTotal->setReadOnly(true);
    MyEdit_NameTotal = edit("MyEdit_NameTotal", 0);
    MyEdit_NameTotal->setReadOnly(true);
    MyEdit_CodeMoein = edit("MyEdit_CodeMoein", 0);
    MyEdit_CodeMoein->SetEditMode(edDigit);
    MyEdit_NameMoein = edit("MyEdit_NameMoein", 100);
    MyEdit_NameMoeinEN = edit("MyEdit_NameMoeinEN", 100);
    MyEdit_NameMoeinEN->SetEnterLanguage(TLanguage::EN);

    auto *essence = new QGroupBox(QStringLiteral("ماهيت حساب"), this);
    RadioGroup_EssenceAccount = fRadioGroup(
        essence, {QStringLiteral("مهم نيست"), QStringLiteral("بدهکار"), QStringLiteral("بستانکار")},
        {0, 3, 4});
    auto *moeinType = new QGroupBox(QStringLiteral(" ارتباط با خريد خدمات "), this);
    RadioGroup_MoeinType =
        fRadioGroup(moeinType,
                    {QStringLiteral("بدون ارتباط"), QStringLiteral("خريد خدمات"),
                     QStringLiteral("ماليات ارزش افزوده خدمات"), QStringLiteral("عوارض ارزش افزوده خدمات"),
                     QStringLiteral("ماليات تکليفي")},
                    {0, 1, 2, 3, 4});
    CheckListBox_Formal = new QListWidget(this);
    CheckListBox_Formal->setObjectName(QStringLiteral("CheckListBox_Formal"));
    for (const char *caption : {"گروه ساير", "گروه اشخاص", "گروه شرکتها", "گروه مراکز هزينه", "گروه فعالیت",
                                "گروه اعتبارات اسنادي", "گروه حسابهاي بانکي", "گروه ارز", "گروه انبار",
                                "گروه اموال و دارايي ثابت", "گروه صندوق", "گروه کالا فروش", "گروه مشتري"}) {
        auto *item = new QListWidgetItem(QString::fromUtf8(caption), CheckListBox_Formal);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // The kinds' titles stay readable however much width the flags beside them take.
    CheckListBox_Formal->setMinimumWidth(CheckListBox_Formal->sizeHintForColumn(0) +
                                         2 * CheckListBox_Formal->frameWidth() +
                                         style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    CheckBox_Active = new QCheckBox(QStringLiteral("فعـــــــــــال"), this);
    CheckBox_IsDetection = new QCheckBox(QStringLiteral("ارتباط با شماره و تــــــاريخ پيگيري"), this);
    CheckBox_BudgetReporting = new QCheckBox(QStringLiteral("مشــــــارکت در گزارشات بودجه"), this);
    CheckBox_COG = new QCheckBox(QStringLiteral("معین بهای خدمات در مرور فروش"), this);
    Memo_Help = fImportLegendNote(this);

    AclSelectTotalList =
        fAddAction("AclSelectTotalList", QStringLiteral("حساب کل"), [this] { AclSelectTotalListExecute(); });
    AclFlagsEdit =
        fAddAction("AclFlagsEdit", QStringLiteral("ويرايش ويژگيها"), [this] { AclFlagsEditExecute(); });
    AclFlagsOk = fAddAction("AclFlagsOk", QStringLiteral("ذخيره ويژگيها"), [this] { AclFlagsOkExecute(); });
    AclFlagsUndo =
        fAddAction("AclFlagsUndo", QStringLiteral("انصراف ويژگيها"), [this] { AclFlagsUndoExecute(); });
    AclExportExcel =
        fAddAction("AclExportExcel", QStringLiteral("خروجی اکسل"), [this] { AclExportExcelExecute(); });
    AclImportExcel =
        fAddAction("AclImportExcel", QStringLiteral("ورودي از اکسل"), [this] { AclImportExcelExecute(); });
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintPreviewExecute(); });
    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    Acl_Allow_Edit_For_Supporters = fAddAction(
        "Acl_Allow_Edit_For_Supporters", QStringLiteral("ویرایش عنوان"),
        [this] { Acl_Allow_Edit_For_SupportersExecute(); }, QKeySequence(Qt::SHIFT | Qt::Key_F12));
    // Moeins are sent from the main server and received on a branch, each as its transfer settings say.
    AclExportData = fAddAction("AclExportData", QStringLiteral("ارسال"), [this] {
        pOpenExchangeForm(this, QStringLiteral("DefineMoein"), true);
        pReadList();
    });
    AclImportData = fAddAction("AclImportData", QStringLiteral("دريافت"), [this] {
        pOpenExchangeForm(this, QStringLiteral("DefineMoein"), false);
        pReadList();
    });
    AclExportData->setVisible(fTransferMaster());
    AclImportData->setVisible(fTransferBranch());

    MyDBGrid_ListMoein = fListGrid(ADO_DefineMoein,
                                   {{QStringLiteral("CodeMoein"), QStringLiteral("کد")},
                                    {QStringLiteral("NameMoein"), QStringLiteral("عنوان")},
                                    {QStringLiteral("NameMoeinEN"), QStringLiteral("عنوان لاتين")},
                                    {QStringLiteral("SActive"), QStringLiteral("وضعيت")},
                                    {QStringLiteral("Formals"), QStringLiteral("ارتباط با سطوح تفصیلی")},
                                    {QStringLiteral("SIndexCash"), QStringLiteral("نوع مبادلات")},
                                    {QStringLiteral("SAEssenceAccount"), QStringLiteral("ماهیت حساب")}},
                                   this);
    MyDBGrid_ListMoein->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto *titleBar = new QToolBar(this);
    titleBar->addActions(
        {AclExportExcel, AclImportExcel, AclPrintPreview, AclDeleteSelected, AclExportData, AclImportData});
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(MyEdit_CodeTotal);
    auto *picker = new QToolBar(this);
    picker->addAction(AclSelectTotalList);
    totalRow->addWidget(picker);
    totalRow->addWidget(MyEdit_NameTotal, 1);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("حساب کل :"), totalRow);
    fields->addRow(QStringLiteral("کد معین :"), MyEdit_CodeMoein);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_NameMoein);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameMoeinEN);
    fields->addRow(essence);

    vFlags = new QGroupBox(QStringLiteral("ويژگيها"), this);
    auto *flagsLayout = new QVBoxLayout(vFlags);
    for (QWidget *flag :
         {static_cast<QWidget *>(CheckBox_Active), static_cast<QWidget *>(CheckBox_IsDetection),
          static_cast<QWidget *>(CheckBox_BudgetReporting), static_cast<QWidget *>(CheckBox_COG),
          static_cast<QWidget *>(moeinType)})
        flagsLayout->addWidget(flag);
    auto *flagsBar = new QToolBar(vFlags);
    flagsBar->addActions({AclFlagsEdit, AclFlagsOk, AclFlagsUndo});
    flagsLayout->addWidget(flagsBar);

    auto *top = new QHBoxLayout;
    top->addLayout(fields, 2);
    top->addWidget(CheckListBox_Formal, 1);
    top->addWidget(vFlags, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(top);
    layout->addWidget(MyDBGrid_ListMoein);
    layout->addWidget(Memo_Help);
    layout->addWidget(toolBar);

    addEditControls({MyEdit_CodeMoein, MyEdit_NameMoein, MyEdit_NameMoeinEN, essence, CheckListBox_Formal,
                     CheckBox_Active, CheckBox_IsDetection, CheckBox_BudgetReporting, CheckBox_COG,
                     moeinType});
    addBrowseControls({MyDBGrid_ListMoein});
    connect(AclOk, &QAction::enabledChanged, AclSelectTotalList, &QAction::setEnabled);
    // The Kol is only chosen from its list: a click on its boxes (or Space there) opens the list.
    for (TMyEdit *box : {MyEdit_CodeTotal, MyEdit_NameTotal}) {
        box->setPlaceholderText(QStringLiteral("انتخاب حساب کل"));
        box->installEventFilter(this);
    }
    vKolBoxesWatched = true;
    const auto followEdit = [this](bool browse) {
        AclDeleteSelected->setEnabled(browse && fVerbOffered(Verb::Delete));
        AclFlagsEdit->setEnabled(browse);
        AclFlagsOk->setEnabled(false);
        AclFlagsUndo->setEnabled(false);
    };
    connect(AclEdit, &QAction::enabledChanged, this, followEdit);
    setDataSet(ADO_DefineMoein);
    // Asset, warehouse and costing users reach it from their Moein lists, mostly without the chart's rights.
    pOfferHeldVerbsOnly();
    followEdit(AclEdit->isEnabled());
    pManagerForm(QString(), QString(), 0);
    resize(1250, 720);
}

TForm_Acc_DefineMoein::~TForm_Acc_DefineMoein()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineMoein::pManagerForm(const QString &vCode, const QString &vName, int RefTotal)
{
    vRefTotal = RefTotal;
    vCalledFromTotal = !vCode.isEmpty();
    vCodeTotal = vCalledFromTotal ? vCode : QStringLiteral("%%");
    vNameTotal = vCalledFromTotal ? vName : QString();
    vOpenedTotal = vCalledFromTotal ? RefTotal : 0;
    if (vCalledFromTotal)
        setWindowTitle(QStringLiteral("معرفي حسابهاي معين مرتبط با کل ") + vCode + u' ' + vName);
    pTakeWholeCode(MyEdit_CodeMoein, std::max(Session.AccLenMoein - Session.AccLenTotal, 1),
                   Session.AccLenTotal, [this] { return MyEdit_CodeTotal->text().trimmed(); });
    CheckBox_Active->setVisible(!fAccessDenied(QString(), 414));
    AclImportExcel->setVisible(Session.CompanyIsPrimary);
    AclDeleteSelected->setVisible(Session.CompanyIsPrimary);
    pOpenList();
    AclSearchExecute();
}

void TForm_Acc_DefineMoein::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_ListMoein);
}

void TForm_Acc_DefineMoein::pOpenList()
{
    const int total = vCalledFromTotal ? vRefTotal : 0;
    ADO_DefineMoein->close();
    const SqlStatement rows = fAccMoeinRows(total);
    ADO_DefineMoein->setSql(rows.sql, rows.values);
    ADO_DefineMoein->open();
}

void TForm_Acc_DefineMoein::AclFetchExecute()
{
    const DataSet &row = *ADO_DefineMoein;
    vRecNo = row.value(QStringLiteral("RecNo")).toInt();
    vRefTotal = row.value(QStringLiteral("RefTotal")).toInt();
    vRNMoeinType = row.value(QStringLiteral("RNMoeinType"));
    vRNGroupMoein = row.value(QStringLiteral("RNGroupMoein"));
    const QString code = row.asString(QStringLiteral("CodeMoein"));
    MyEdit_CodeTotal->setText(row.asString(QStringLiteral("CodeTotal")));
    MyEdit_NameTotal->setText(row.asString(QStringLiteral("NameTotal")));
    MyEdit_CodeMoein->setText(code.mid(Session.AccLenTotal));
    MyEdit_NameMoein->setText(row.asString(QStringLiteral("NameMoein")));
    MyEdit_NameMoeinEN->setText(row.asString(QStringLiteral("NameMoeinEN")));
    pCheck(RadioGroup_EssenceAccount, row.value(QStringLiteral("EssenceAccount")).toInt());
    pCheck(RadioGroup_MoeinType, row.value(QStringLiteral("MoeinType")).toInt());
    CheckBox_Active->setChecked(row.value(QStringLiteral("Active")).toInt() == 1);
    CheckBox_IsDetection->setChecked(row.value(QStringLiteral("IsDetection")).toInt() == 1);
    CheckBox_BudgetReporting->setChecked(row.value(QStringLiteral("BudgetReporting")).toInt() == 1);
    CheckBox_COG->setChecked(row.value(QStringLiteral("COG")).toInt() == 1);
    vFormal = row.asString(QStringLiteral("Formal"));
    pFormalCheckList(CheckListBox_Formal, vFormal, QStringLiteral("Fetch"));
}

void TForm_Acc_DefineMoein::AclClearExecute()
{
    vRecNo = 0;
    if (!vCalledFromTotal) {
        vRefTotal = 0;
        MyEdit_CodeTotal->clear();
        MyEdit_NameTotal->clear();
    } else {
        vRefTotal = vOpenedTotal;
        MyEdit_CodeTotal->setText(vCodeTotal);
        MyEdit_NameTotal->setText(vNameTotal);
    }
    for (TMyEdit *box : {MyEdit_CodeMoein, MyEdit_NameMoein, MyEdit_NameMoeinEN})
        box->clear();
    vRNGroupMoein = QVariant();
    vRNMoeinType = QVariant();
    pCheck(RadioGroup_EssenceAccount, 0);
    pCheck(RadioGroup_MoeinType, 0);
    CheckBox_Active->setChecked(true);
    for (QCheckBox *flag : {CheckBox_IsDetection, CheckBox_BudgetReporting, CheckBox_COG})
        flag->setChecked(false);
    vFormal.clear();
    pFormalCheckList(CheckListBox_Formal, QString(), QStringLiteral("Clear"));
}

void TForm_Acc_DefineMoein::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclNewExecute();
    if (!AclOk->isEnabled()) return;
    vLockBox = false;
    fSetFocus(MyEdit_CodeMoein);
}

void TForm_Acc_DefineMoein::AclEditExecute()
{
    if (ADO_DefineMoein->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 412)) return;
    const AccMoeinVoucherUse use = fAccMoeinVoucherUse(vRecNo);
    if (use.checked) {
        pMsgError(QStringLiteral("اسنادی قطعی یا بررسی شده است."));
        return;
    }
    vLockBox = use.used;
    TFormBase::AclEditExecute();
    if (!vLockBox) return;
    for (TMyEdit *box : {MyEdit_CodeMoein, MyEdit_NameMoein})
        box->setReadOnly(true);
    CheckListBox_Formal->setEnabled(false);
    AclSelectTotalList->setEnabled(false);
}

void TForm_Acc_DefineMoein::Acl_Allow_Edit_For_SupportersExecute()
{
    // The server lets the title change only for holders of the same right.
    if (!AclOk->isEnabled() || fAccessDenied(QStringLiteral("ویرایش عنوان"), 36)) return;
    MyEdit_NameMoein->setReadOnly(false);
}

bool TForm_Acc_DefineMoein::fErrorInsert()
{
    const QString own = MyEdit_CodeMoein->text().trimmed();
    const QString kol = MyEdit_CodeTotal->text().trimmed();
    const int ownLength = Session.AccLenMoein - Session.AccLenTotal;
    if (vRefTotal == 0) {
        pMsgEnter(QStringLiteral("کد کل"));
        fSetFocus(MyEdit_CodeMoein);
        return true;
    }
    if (own.isEmpty()) {
        pMsgEnter(QStringLiteral("کد معین"));
        fSetFocus(MyEdit_CodeMoein);
        return true;
    }
    if (kol.isEmpty()) {
        pMsgEnter(QStringLiteral("کد کل"));
        return true;
    }
    if (own.size() != ownLength) {
        // The box holds the Moein's own digits; a whole code typed under another Kol is named as such
        // (telling its length would name the length typed).
        const QString whole = own.size() == Session.AccLenMoein ? fMoeinCodeError(own, kol) : QString();
        if (!whole.isEmpty())
            pMsgError(whole);
        else
            pMsgDigitFormat(QStringLiteral("کد معين ") + QString::number(ownLength));
        fSetFocus(MyEdit_CodeMoein);
        return true;
    }
    if (MyEdit_NameMoein->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان معین"));
        fSetFocus(MyEdit_NameMoein);
        return true;
    }
    if (const QString error = fMoeinCodeError(kol + own, kol); !error.isEmpty()) {
        pMsgError(error);
        fSetFocus(MyEdit_CodeMoein);
        return true;
    }
    if (fAccMoeinCodeHeld(kol + own, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("کد معین"));
        fSetFocus(MyEdit_CodeMoein);
        return true;
    }
    if (vNew || pFormalCheckList(CheckListBox_Formal, QString(), QStringLiteral("Save")) == vFormal)
        return false;
    // Detail kinds that change: copies in other companies hold this Moein's kinds, and this year's
    // vouchers on it go back to notes after the user's Yes (turned inside the save's transaction).
    if (fAccMoeinCopied(vRecNo)) {
        pMsgError(QStringLiteral("این معین در شرکت های دیگر تکثیر شده است."));
        return true;
    }
    // Asked only when there are such vouchers: a Moein no temporary voucher uses changes without a word.
    if (!fAccMoeinInTemporaryVouchers(vRecNo)) return false;
    const QString code = kol + own;
    return fMsgYesNo(QStringLiteral("کلیه اسناد موقت مربوط به کد معین ") + MoeinQuote + code + MoeinQuote +
                     QStringLiteral("یادداشت می شود.") + u'\r' + QStringLiteral("آیا عملیات انجام شود؟")) !=
           mrYes;
}

void TForm_Acc_DefineMoein::pSave()
{
    const QString formal = pFormalCheckList(CheckListBox_Formal, QString(), QStringLiteral("Save"));
    const QString code = MyEdit_CodeTotal->text().trimmed() + MyEdit_CodeMoein->text().trimmed();
    AccMoein moein = fShownFlags();
    moein.total = vRefTotal;
    moein.code = code;
    moein.name = MyEdit_NameMoein->text().trimmed();
    moein.latinName = MyEdit_NameMoeinEN->text().trimmed();
    moein.essence = std::max(RadioGroup_EssenceAccount->checkedId(), 0);
    moein.typeRef = vRNMoeinType;
    moein.group = vRNGroupMoein;
    moein.formal = formal;
    try {
        if (vNew) {
            vRecNo = fGeneratePK(QStringLiteral("dbo"), MoeinTable);
            pAccInsertMoein(vRecNo, moein);
            return;
        }
        pAccUpdateMoein(vRecNo, moein, fEditVersion());
    } catch (const SqlError &e) {
        if (!e.text.contains(QStringLiteral("Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange"))) throw;
        pMsgError(QStringLiteral("معین در سیستم ") + MoeinQuote +
                  QStringLiteral("خزانه داری/تعریف کد های عملیاتی") + MoeinQuote +
                  QStringLiteral(" استفاده شده است!"));
        throw ActionAborted();
    }
}

AccMoein TForm_Acc_DefineMoein::fShownFlags() const
{
    AccMoein flags;
    flags.active = CheckBox_Active->isChecked() ? 1 : 0;
    flags.isDetection = CheckBox_IsDetection->isChecked() ? 1 : 0;
    flags.budgetReporting = CheckBox_BudgetReporting->isChecked() ? 1 : 0;
    flags.cog = CheckBox_COG->isChecked() ? 1 : 0;
    flags.type = std::max(RadioGroup_MoeinType->checkedId(), 0);
    return flags;
}

QVariantList TForm_Acc_DefineMoein::fSavedKey() const
{
    return {vRecNo};
}

bool TForm_Acc_DefineMoein::fUsedElsewhere(int recNo, const QString &name)
{
    static const QHash<int, QString> Systems{
        {1, QStringLiteral("خزانه داري")},           {2, QStringLiteral("حسابداري")},
        {3, QStringLiteral("حقوق و دستمزد")},        {5, QStringLiteral("انبار و حسابداري انبار")},
        {6, QStringLiteral("فروش و حسابداري فروش")}, {7, QStringLiteral("اموال و دارايي ثابت")}};
    const QList<int> systems = fAccMoeinUsingSystems(recNo);
    QString names;
    const bool used = !systems.isEmpty();
    for (int system : systems)
        if (Systems.contains(system)) names += u' ' + MoeinQuote + Systems.value(system) + MoeinQuote + u' ';
    if (used)
        pMsgError(QStringLiteral(" معین ") + MoeinQuote + name + MoeinQuote +
                  QStringLiteral(" در سیستم(های) ") + names +
                  QStringLiteral(" استفاده شده است و قابل حذف نمی باشد"));
    return used;
}

bool TForm_Acc_DefineMoein::fInUse()
{
    try {
        return fUsedElsewhere(vRecNo, ADO_DefineMoein->asString(QStringLiteral("NameMoein")));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
}

void TForm_Acc_DefineMoein::AclDeleteExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclDeleteExecute();
}

void TForm_Acc_DefineMoein::pDelete()
{
    pAccDeleteMoein(vRecNo);
}

void TForm_Acc_DefineMoein::pDone(Verb verb)
{
    const TOperation operation = fDoneOperation(verb);
    pControlUsers(this, operation, vRecNo, MyEdit_CodeTotal->text() + MyEdit_CodeMoein->text(),
                  MyEdit_NameMoein->text(), QString());
}

void TForm_Acc_DefineMoein::AclDeleteSelectedExecute()
{
    if (!Session.CompanyIsPrimary || ADO_DefineMoein->isEmpty()) return;
    QList<int> keys;
    for (const QModelIndex &index : MyDBGrid_ListMoein->selectionModel()->selectedRows())
        keys << ADO_DefineMoein->valueAt(index.row(), QStringLiteral("RecNo")).toInt();
    if (keys.isEmpty() || fMsgDelete() != mrYes) return;
    for (int key : keys) {
        if (!ADO_DefineMoein->locate({QStringLiteral("RecNo")}, {key})) continue;
        AclFetchExecute();
        if (fAccessDenied(QStringLiteral("حذف"), 413) || fInUse()) return;
        if (!fInTransaction([this] { pDelete(); })) return;
    }
    pReadList();
    AclSearchExecute();
    pBalloonStatus(8);
}

bool TForm_Acc_DefineMoein::eventFilter(QObject *watched, QEvent *event)
{
    if (vKolBoxesWatched && (watched == MyEdit_CodeTotal || watched == MyEdit_NameTotal) &&
        AclOk->isEnabled() && AclSelectTotalList->isEnabled()) {
        const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        const bool space =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (clicked || space) {
            AclSelectTotalList->trigger();
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Acc_DefineMoein::AclSelectTotalListExecute()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineTotal"), QStringLiteral("انتخاب حساب کل"),
                  QStringLiteral("CodeTotal"), QStringLiteral("کد"), QStringLiteral("NameTotal"),
                  QStringLiteral("عنوان"), QString(), false);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    vRefTotal = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_CodeTotal->setText(list.ADO_MultiList->asString(QStringLiteral("CodeTotal")));
    MyEdit_NameTotal->setText(list.ADO_MultiList->asString(QStringLiteral("NameTotal")));
    fSetFocus(MyEdit_CodeMoein);
}

void TForm_Acc_DefineMoein::pFlagsEditing(bool editing)
{
    for (QWidget *flag : vFlags->findChildren<QWidget *>())
        if (!qobject_cast<QToolBar *>(flag)) flag->setEnabled(editing);
    AclFlagsEdit->setEnabled(!editing);
    AclFlagsOk->setEnabled(editing);
    AclFlagsUndo->setEnabled(editing);
    for (QAction *action : {AclNew, AclEdit, AclDelete, AclFirst, AclBack, AclNext, AclLast})
        action->setEnabled(!editing && !ADO_DefineMoein->isEmpty());
    AclNew->setEnabled(AclNew->isEnabled() && fVerbOffered(Verb::New));
    AclEdit->setEnabled(AclEdit->isEnabled() && fVerbOffered(Verb::Edit));
    AclDelete->setEnabled(AclDelete->isEnabled() && fVerbOffered(Verb::Delete));
    MyDBGrid_ListMoein->setEnabled(!editing);
}

void TForm_Acc_DefineMoein::AclFlagsEditExecute()
{
    if (ADO_DefineMoein->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 412)) return;
    // The version of the flags shown, read with the row: their save sends it back.
    vFlagsVersion = ADO_DefineMoein->value(RecordVersionColumn);
    pFlagsEditing(true);
}

void TForm_Acc_DefineMoein::AclFlagsOkExecute()
{
    const bool saved = fInTransaction([this] { pAccUpdateMoeinFlags(vRecNo, fShownFlags(), vFlagsVersion); });
    if (!saved) return;
    pControlUsers(this, TOperationType::OpEdit, vRecNo,
                  ADO_DefineMoein->asString(QStringLiteral("CodeMoein")), MyEdit_NameMoein->text(),
                  QString());
    AclFlagsUndoExecute();
}

void TForm_Acc_DefineMoein::AclFlagsUndoExecute()
{
    const int recNo = vRecNo;
    pOpenList();
    ADO_DefineMoein->locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
    pFlagsEditing(false);
}

void TForm_Acc_DefineMoein::AclExportExcelExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل معین"));
    TMyDBGrid grid(this);
    grid.hide();
    grid.SetDataSource(ADO_DefineMoein);
    for (const ExportColumn &column : fMoeinExportColumns())
        TForm_Main_ExportTo::pAddColumn(&grid, column.fieldName, column.caption, false, QString(), 0);
    TForm_Main_ExportTo form(this);
    const QString title = QStringLiteral("لیست ") + windowTitle();
    form.AddFieldToLisBox(ADO_DefineMoein, &grid, title, title);
    fShowFormModal(form);
}

void TForm_Acc_DefineMoein::AclImportExcelExecute(const QString &path)
{
    if (!Session.CompanyIsPrimary || fAccessDenied(QStringLiteral("ايجاد"), 411)) return;
    Memo_Help->show();
    XlsxWorkbook book;
    if (!fReadChosenWorkbook(this, QStringLiteral("ورودي از اکسل"), path, book)) return;
    const QString code = ADO_DefineMoein->asString(QStringLiteral("CodeMoein"));
    try {
        bool layoutOk = true;
        const ChartImportResult result =
            fImportMoeins(book.sheets.first(), vCalledFromTotal ? vCodeTotal : QString(), layoutOk);
        if (!layoutOk)
            pMsgError(QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد"));
        else if (result.committed && result.taken == 0 && result.errors.isEmpty())
            pMsgInfo(
                QStringLiteral("هیچ سطر معتبری وجود ندارد\r\nوارد کردن اطلاعات در ستون هایی که عنوان آنها با "
                               "فونت قرمز مشخص شده اند الزامی است"));
        else
            pShowImportResult(result);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pOpenList();
    ADO_DefineMoein->locate({QStringLiteral("CodeMoein")}, {code});
    AclSearchExecute();
}

void TForm_Acc_DefineMoein::AclPrintPreviewExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(QStringLiteral("Rep_Acc_DefineMoein"), *ADO_DefineMoein);
}
