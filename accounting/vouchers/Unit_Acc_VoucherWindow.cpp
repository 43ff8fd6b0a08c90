#include "vouchers/Unit_Acc_VoucherWindow.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Acc_Document.h"
#include "vouchers/Unit_Acc_VoucherWindowData.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>

namespace {
TMyEdit *fEdit(QWidget *owner, const char *name, bool readOnly)
{
    auto *edit = new TMyEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}
} // namespace

VoucherLedger fModuleLedger(const QString &prefix)
{
    VoucherLedger ledger;
    ledger.Form = QStringLiteral("Form_%1_Document").arg(prefix);
    ledger.ListTable = QStringLiteral("Tbl_%1_HeadDocumentAccounting").arg(prefix);
    ledger.AttachTable = QStringLiteral("Tbl_%1_AttachFileDocument").arg(prefix);
    ledger.SaveFunction = QStringLiteral("dbo.SP_%1_SaveDocument").arg(prefix);
    ledger.DeleteFunction = QStringLiteral("dbo.SP_%1_DeleteDocument").arg(prefix);
    ledger.FetchFunction = QStringLiteral("dbo.SP_%1_FetchDocument").arg(prefix);
    ledger.TakeFunction = QStringLiteral("dbo.SP_%1_TakeDocument").arg(prefix);
    return ledger;
}

QList<QPair<QString, QString>> fVoucherListColumns(const QPair<QString, QString> &own,
                                                   const QList<QPair<QString, QString>> &afterKind)
{
    QList<QPair<QString, QString>> columns;
    for (const auto &[field, caption] :
         {std::pair{"DocumentDate", "تاريخ"}, std::pair{"DocumentNo", "شماره سند"},
          std::pair{"AdvertNo", "شماره عطف"}, std::pair{"DaysNo", "شماره روزانه"}})
        columns << qMakePair(QString::fromLatin1(field), QString::fromUtf8(caption));
    columns << own << qMakePair(QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند"))
            << afterKind;
    for (const auto &[field, caption] :
         {std::pair{"DocumentState", "وضعيت"}, std::pair{"Attach", "تعداد ضمايم"},
          std::pair{"Issuant", "صادر کننده"}, std::pair{"Seconder", "تاييد کننده"}, std::pair{"Tot", "جمع"},
          std::pair{"DocumentDes", "شرح سند"}})
        columns << qMakePair(QString::fromLatin1(field), QString::fromUtf8(caption));
    return columns;
}

TForm_Acc_VoucherWindow::TForm_Acc_VoucherWindow(QWidget *parent, const VoucherLedger &ledger)
    : TFormBase(parent), vLedger(ledger)
{
    setObjectName(ledger.Form);
    setWindowTitle(ledger.Title);
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, ledger.Rights.New);
    pSetRight(Verb::Edit, ledger.Rights.Edit);
    pSetRight(Verb::Delete, ledger.Rights.Delete);

    PageControl = new QTabWidget(this);
    MyEdit_DocumentNo = fEdit(this, "MyEdit_DocumentNo", true);
    MyEdit_AdvertNo = fEdit(this, "MyEdit_AdvertNo", true);
    MyEdit_DaysNo = fEdit(this, "MyEdit_DaysNo", true);
    MyEdit_DocumentDate = fEdit(this, "MyEdit_DocumentDate", false);
    MyEdit_DocumentDes = fEdit(this, "MyEdit_DocumentDes", false);
    MyEdit_Attach = fEdit(this, "MyEdit_Attach", false);
    MyEdit_Attach->setMaxLength(4);
    MyEdit_DocumentState = fEdit(this, "MyEdit_DocumentState", true);
    DBLookup_DocumentSpecies = new QComboBox(this);
    DBLookup_DocumentSpecies->setObjectName(QStringLiteral("DBLookup_DocumentSpecies"));
    DBLookup_Arm = new QComboBox(this);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    for (const auto &[edit, field] :
         {std::pair{MyEdit_DocumentNo, "DocumentNo"}, std::pair{MyEdit_AdvertNo, "AdvertNo"},
          std::pair{MyEdit_DaysNo, "DaysNo"}, std::pair{MyEdit_DocumentDes, "DocumentDes"},
          std::pair{MyEdit_Attach, "Attach"}, std::pair{MyEdit_DocumentState, "DocumentState"}})
        vHeaderFields.bindText(edit, QLatin1String(field));
    // A new voucher's date and kind depend on the session and the ledger when it is cleared.
    vHeaderFields.bindText(MyEdit_DocumentDate, QStringLiteral("DocumentDate"), QVariant());
    vHeaderFields.bindLookup(DBLookup_DocumentSpecies, QStringLiteral("CodeDocumentSpecies"), false);
    StaticText_Build = new QLabel(this);
    StaticText_Issuant = new QLabel(this);

    ADO_Exportation = new TAcc_DocumentLines(this);
    ADO_Exportation->vStaging = ledger.Staging;
    ADO_Exportation->vChart = ledger.Chart;
    ADO_Exportation->vNumericCodes = ledger.NumericCodes;
    MyDBGrid_Exportation = new TMyDBGrid(this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyDBGrid_Exportation->SetDataSource(ADO_Exportation);
    // Several lines are chosen for a copy or a swap of sides.
    MyDBGrid_Exportation->SetOptions(MyDBGrid_Exportation->Options() | dgMultiSelect);
    Panel_Footer = new VoucherLineFooter(this);
    vLineEntry = new VoucherLineEntry(
        this, ADO_Exportation, MyDBGrid_Exportation, [this] { return fEditing(); }, ledger.MoeinPopup);
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnColEnter, this, [this] { pManageGrid(); });
    connect(ADO_Exportation, &DataSet::currentChanged, this, [this] { pManageGrid(); });
    connect(ADO_Exportation, &TAcc_DocumentLines::linesChanged, this, [this] {
        pManageGrid();
        pSumRecord();
    });
    connect(DBLookup_DocumentSpecies, &QComboBox::currentIndexChanged, this, [this] { pManageGrid(); });
    connect(DBLookup_Arm, &QComboBox::currentIndexChanged, this,
            [this] { ADO_Exportation->vArm = fCurrentArm(); });

    AclInterim = AclOk;
    AclInterim->setText(QStringLiteral("سند موقت"));
    AclMemo = fAddAction(
        "AclMemo", QStringLiteral("سند ياداشت"), [this] { AclMemoExecute(); }, Qt::Key_F8);
    AclCopyDocument =
        fAddAction("AclCopyDocument", QStringLiteral("کپي سند"), [this] { AclCopyDocumentExecute(); });
    AclCopyDocument->setVisible(!fAccessDenied(QString(), ledger.Rights.Copy));
    AcShowList = fAddAction(
        "AcShowList", QStringLiteral("نمايش فرم انتخاب"), [this] { vLineEntry->pPick(); }, Qt::Key_F7);
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclExportTo = fAddAction(
        "AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمايم"), [this] { AclAttachExecute(); });
    AclAttach->setToolTip(QStringLiteral("نمايش ضمايم"));
    if (!ledger.Perusal.isEmpty()) {
        AclAccountPerusal = fAddAction("AclAccountPerusal", QStringLiteral("مرور حسابها"),
                                       [this] { AclAccountPerusalExecute(); });
        AclAccountPerusal->setVisible(Registry::fHasHook(ledger.Perusal));
    }
}

TForm_Acc_VoucherWindow::~TForm_Acc_VoucherWindow() = default;

void TForm_Acc_VoucherWindow::pAddRowTools()
{
    const VoucherLineTools tools =
        fAddLineTools([this](const char *name, const QString &caption, const std::function<void()> &execute,
                             const QKeySequence &key) { return fAddAction(name, caption, execute, key); },
                      AclOk, ADO_Exportation, MyDBGrid_Exportation, vHeldRows, [this] { return fEditing(); });
    AclInsert = tools.Insert;
    AclDel = tools.Delete;
}

QString TForm_Acc_VoucherWindow::fCalculator()
{
    for (const char *name :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

QAction *TForm_Acc_VoucherWindow::fAddCalculator()
{
    const QString calculator = fCalculator();
    QAction *calc = fAddAction("AclCalc", QStringLiteral("ماشين حساب"),
                               [calculator] { QProcess::startDetached(calculator, {}); });
    calc->setVisible(!calculator.isEmpty());
    return calc;
}

void TForm_Acc_VoucherWindow::pSetList(TMyDBGrid *grid)
{
    MyDBGrid_HeadDocument = grid;
    // Several vouchers are chosen for a print (or a transfer file).
    grid->SetOptions(grid->Options() | dgRowSelect | dgMultiSelect);
}

TMyDBGrid *TForm_Acc_VoucherWindow::fLedgerList(DataSet &list, const QString &fieldArm)
{
    list.setUniqueTable(vLedger.ListTable);
    TMyDBGrid *grid = fListGrid(&list, vLedger.ListColumns, PageControl);
    grid->setObjectName(QStringLiteral("MyDBGrid_HeadDocument"));
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns()[i]->FieldName() == fieldArm) grid->Columns()[i]->SetVisible(vBranches);
    pSetList(grid);
    return grid;
}

void TForm_Acc_VoucherWindow::pMaskHeader()
{
    MyEdit_DocumentDate->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_DocumentDes->setMaxLength(500);
    MyEdit_Attach->setValidator(new QIntValidator(0, 9999, MyEdit_Attach));
}

void TForm_Acc_VoucherWindow::pVoucherHints()
{
    AclNew->setToolTip(QStringLiteral("سند جديد"));
    AclEdit->setToolTip(QStringLiteral("ويرايش سند"));
    AclUndo->setToolTip(QStringLiteral("لغو سند"));
    AclDelete->setToolTip(QStringLiteral("حذف سند"));
}

QLabel *VoucherHeaderGrid::add(const QString &caption, QWidget *control)
{
    auto *label = new QLabel(caption, control->parentWidget());
    addWidget(label, cell / 4, (cell % 4) * 2);
    addWidget(control, cell / 4, (cell % 4) * 2 + 1);
    ++cell;
    return label;
}

void TForm_Acc_VoucherWindow::pAddVoucherPage(QWidget *page, QGridLayout *header,
                                              const QList<QWidget *> &above, const QList<QWidget *> &between)
{
    auto *layout = new QVBoxLayout(page);
    for (QWidget *w : above)
        layout->addWidget(w);
    layout->addLayout(header);
    for (QWidget *w : between)
        layout->addWidget(w);
    layout->addWidget(MyDBGrid_Exportation, 1);
    layout->addWidget(fSumsLine(page));
    layout->addWidget(Panel_Footer);
    PageControl->addTab(page, QStringLiteral("صدور سند"));
}

int TForm_Acc_VoucherWindow::fShownValue(const char *field) const
{
    const bool stored = vRecNo != 0 && dataSet() && !dataSet()->isEmpty();
    return stored ? dataSet()->value(QLatin1String(field)).toInt() : 0;
}

QLabel *TForm_Acc_VoucherWindow::fSumsLine(QWidget *parent)
{
    Label_Sums = new QLabel(parent);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    return Label_Sums;
}

void TForm_Acc_VoucherWindow::pSetBranches(bool branches)
{
    vBranches = branches;
    ADO_Exportation->vBranches = branches;
    DBLookup_Arm->setVisible(branches);
    if (Label_Arm) Label_Arm->setVisible(branches);
}

void TForm_Acc_VoucherWindow::pFillArms(const IdNames &entries, bool blank)
{
    DBLookup_Arm->clear();
    if (blank) DBLookup_Arm->addItem(QString(), 0);
    if (!vBranches) return;
    for (const auto &[key, name] : entries)
        DBLookup_Arm->addItem(name, key);
}

void TForm_Acc_VoucherWindow::pFillSpecies(const IdNames &entries)
{
    DBLookup_DocumentSpecies->clear();
    for (const auto &[key, name] : entries)
        DBLookup_DocumentSpecies->addItem(name, key);
}

int TForm_Acc_VoucherWindow::fSpecies() const
{
    return DBLookup_DocumentSpecies->currentData().toInt();
}

int TForm_Acc_VoucherWindow::fCurrentArm() const
{
    return vBranches ? DBLookup_Arm->currentData().toInt() : 0;
}

QString TForm_Acc_VoucherWindow::fReportEndDate()
{
    return Session.TodaySolar > Session.FiscalYearEnd && !Session.FiscalYearEnd.isEmpty()
               ? Session.FiscalYearEnd
               : Session.TodaySolar;
}

void TForm_Acc_VoucherWindow::pTellRefusal(const SqlError &e) const
{
    if (vLedger.WordedRefusals)
        pMsgServerRefusal(e);
    else
        pMsgSqlError(e);
}

// The ledger's server calls

QVariantList TForm_Acc_VoucherWindow::fLedgerKey() const
{
    return {Session.CompanyCode};
}

void TForm_Acc_VoucherWindow::pSaveVoucher(int state)
{
    fVoucherSave(vLedger.SaveFunction,
                 QVariantList{fLedgerKey().value(0), vNew ? 0 : vRecNo, state, Session.FiscalYearStart,
                              MyEdit_DocumentDate->text(), fSpecies(), MyEdit_DocumentDes->text(),
                              MyEdit_Attach->text().toInt(), fCurrentArm()} +
                     fSaveValues(),
                 &vRecNo);
}

void TForm_Acc_VoucherWindow::pDeleteVoucher()
{
    pVoucherCall(vLedger.DeleteFunction, fLedgerKey() << vRecNo);
}

bool TForm_Acc_VoucherWindow::fFetchLines(int recNo)
{
    const QVariantList key = fLedgerKey();
    if (key.isEmpty()) return false;
    pVoucherCall(vLedger.FetchFunction, key + QVariantList{recNo});
    return true;
}

bool TForm_Acc_VoucherWindow::fTakeForEdit()
{
    const QString refusal = fVoucherTake(vLedger.TakeFunction, fLedgerKey() + QVariantList{vRecNo, true});
    if (refusal.isEmpty()) return true;
    pMsgError(refusal);
    return false;
}

void TForm_Acc_VoucherWindow::pFreeMarks(int)
{
    const QVariantList key = fLedgerKey();
    if (key.isEmpty()) return;
    // Silent: a mark left behind (the connection gone) holds nothing once its session has ended.
    fVoucherFreeMarks(vLedger.TakeFunction, key + QVariantList{0, false});
    MyBusy = false;
}

// Showing a voucher

void TForm_Acc_VoucherWindow::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pManageActions();
}

void TForm_Acc_VoucherWindow::AclFetchExecute()
{
    const DataSet &h = *dataSet();
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    for (const auto &[label, field] :
         {std::pair{StaticText_Build, "Build"}, std::pair{StaticText_Issuant, "Issuant"},
          std::pair{StaticText_Seconder, "Seconder"}})
        if (label) label->setText(h.asString(QLatin1String(field)));
    {
        const QSignalBlocker a(DBLookup_DocumentSpecies), b(DBLookup_Arm);
        vHeaderFields.pFill(h);
        // A branch list with an empty first entry shows it for a voucher of no branch it lists.
        const int arm = DBLookup_Arm->findData(h.value(QStringLiteral("RNArm")).toInt());
        DBLookup_Arm->setCurrentIndex(DBLookup_Arm->findData(0) == 0 ? std::max(0, arm) : arm);
    }
    ADO_Exportation->vSpecies = fSpecies();
    ADO_Exportation->vArm = fCurrentArm();
    pFetchHeader(h);
    if (fFetchLines(vRecNo)) ADO_Exportation->pRefresh();
}

void TForm_Acc_VoucherWindow::AclClearExecute()
{
    vRecNo = 0;
    MyEdit_DocumentDate->setText(Session.ReportLanguage == 2 ? Session.TodayGregorian : Session.TodaySolar);
    {
        const QSignalBlocker a(DBLookup_DocumentSpecies), b(DBLookup_Arm);
        vHeaderFields.pClear();
        vHeaderFields.pSet(QStringLiteral("CodeDocumentSpecies"), fNewSpecies());
        // The first branch the user may use, past an empty first entry.
        const int first = DBLookup_Arm->findData(0) == 0 ? 1 : 0;
        DBLookup_Arm->setCurrentIndex(vBranches && DBLookup_Arm->count() > first ? first : first - 1);
    }
    ADO_Exportation->vSpecies = fSpecies();
    ADO_Exportation->vArm = fCurrentArm();
    StaticText_Build->setText(vLedger.Build);
    StaticText_Issuant->clear();
    if (StaticText_Seconder) StaticText_Seconder->clear();
    pClearHeader();
    if (fFetchLines(0)) ADO_Exportation->pRefresh();
}

void TForm_Acc_VoucherWindow::pLockVoucher(bool browse)
{
    pLock(browse);
    pManageActions();
}

void TForm_Acc_VoucherWindow::pManageActions()
{
    const bool editing = fEditing();
    const bool stored = vRecNo != 0 && dataSet() && !dataSet()->isEmpty();
    AclCopyDocument->setEnabled(!editing && stored);
    AclMemo->setEnabled(editing);
    for (QAction *a : {AclInsert, AclDel})
        if (a) a->setEnabled(editing);
    PageControl->setTabEnabled(1, !editing);
    MyDBGrid_Exportation->SetReadOnly(!editing);
    pManageGrid();
}

void TForm_Acc_VoucherWindow::pManageGrid()
{
    ADO_Exportation->vSpecies = fSpecies();
    pShowLineState(MyDBGrid_Exportation, Panel_Footer, *ADO_Exportation, fEditing());
}

void TForm_Acc_VoucherWindow::pSumRecord()
{
    if (!Label_Sums) return;
    const VoucherTotals t = ADO_Exportation->fTotals();
    Label_Sums->setText(
        QStringLiteral("جمع بدهکار : %1     جمع بستانکار : %2     مانده : %3")
            .arg(fFormatNumber(t.Debtor), fFormatNumber(t.Creditor), fFormatNumber(t.Debtor - t.Creditor)));
}

void TForm_Acc_VoucherWindow::pShowVoucher(int recNo)
{
    const bool editing = fEditing();
    pReadHeads();
    if (recNo) fLocate(recNo);
    if (!editing) AclSearchExecute();
}

bool TForm_Acc_VoucherWindow::fLocate(int recNo)
{
    return dataSet()->locate({QStringLiteral("RecNo")}, {recNo});
}

// The voucher's steps

void TForm_Acc_VoucherWindow::AclNewExecute()
{
    if (fVerbDenied(Verb::New) || fRefusedNew()) return;
    vNew = true;
    vChanged = true;
    AclClearExecute();
    pLockVoucher(false);
    ADO_Exportation->pAppendLine();
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentDate);
}

bool TForm_Acc_VoucherWindow::fRecordDenied(const QString &word, int right, bool checked) const
{
    return fAccessDenied(word, right, vRecNo, checked && !vLedger.HeadTable.isEmpty(), vLedger.HeadTable);
}

void TForm_Acc_VoucherWindow::AclEditExecute()
{
    if (vRecNo == 0 || fRecordDenied(QStringLiteral("ويرايش"), vLedger.Rights.Edit, vLedger.CheckedEdits) ||
        !fTakeForEdit())
        return;
    MyBusy = true;
    vNew = false;
    vChanged = true;
    pLockVoucher(false);
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentDate);
}

void TForm_Acc_VoucherWindow::AclUndoExecute()
{
    if (fMsgYesNo(QStringLiteral("آیا تغییرات لغو شود؟")) != mrYes) return;
    if (MyBusy) pFreeMarks(vRecNo);
    MyBusy = false;
    vNew = false;
    pUndone();
}

void TForm_Acc_VoucherWindow::pUndone()
{
    AclSearchExecute();
}

void TForm_Acc_VoucherWindow::AclOkExecute()
{
    pSaveDocument(2);
}

bool TForm_Acc_VoucherWindow::fErrorVoucherValue(bool temporary)
{
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) {
        pMsgError(QStringLiteral("تاریخ سند نا معتبر می باشد."));
        fSetFocus(MyEdit_DocumentDate);
        return true;
    }
    const VoucherTotals t = ADO_Exportation->fTotals();
    const bool balanced = vLedger.WholeRials ? Exact(t.Debtor).convert(0) == Exact(t.Creditor).convert(0)
                                             : t.Debtor == t.Creditor;
    if (temporary && !balanced) {
        pMsgError(QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        return true;
    }
    if (vLedger.DatesInYear && Session.VoucherFormMode == QLatin1String("0") &&
        (date < Session.FiscalYearStart ||
         (!Session.FiscalYearEnd.isEmpty() && date > Session.FiscalYearEnd))) {
        pMsgError(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
        fSetFocus(MyEdit_DocumentDate);
        return true;
    }
    if (temporary && t.Debtor.isZero() && t.Creditor.isZero()) {
        pMsgError(QStringLiteral("مبلغ سند را وارد کنيد."));
        return true;
    }
    if (vLedger.CurrencyAsked && temporary && t.VDebtor != t.VCreditor &&
        fMsgYesNo(QStringLiteral("مبلغ ارزی تراز نمی باشد.\n    آیا اطلاعات ذخیره شود؟")) != mrYes)
        return true;
    return false;
}

bool TForm_Acc_VoucherWindow::fReadyToSave(int state)
{
    // The lines as the accounting voucher's save checks them.
    return !fErrorVoucherValue(state == 2) && !fErrorHeader() &&
           !(state == 2 ? fErrorRow(*ADO_Exportation, MyDBGrid_Exportation, fSpecies(), vBranches,
                                    ADO_Exportation->vCurrency)
                        : fErrorRowMemo(*ADO_Exportation));
}

bool TForm_Acc_VoucherWindow::pSaveDocument(int state)
{
    if (!fEditing() || !fReadyToSave(state)) return false;
    const bool wasNew = vNew;
    try {
        TransactionScope work;
        pSaveVoucher(state);
        work.commit();
    } catch (const SqlError &e) {
        pSaveRefused();
        pTellRefusal(e);
        return false;
    }
    pSaved(wasNew);
    return true;
}

void TForm_Acc_VoucherWindow::pSaved(bool wasNew)
{
    Q_UNUSED(wasNew)
    MyBusy = false;
    vNew = false;
    pLock(true);
    pShowVoucher(vRecNo);
    if (isVisible()) pBalloonStatus(1);
}

void TForm_Acc_VoucherWindow::AclDeleteExecute()
{
    if (vRecNo == 0 || fRecordDenied(QStringLiteral("حذف"), vLedger.Rights.Delete, vLedger.CheckedEdits))
        return;
    vChanged = true;
    if (fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    try {
        TransactionScope work;
        pDeleteVoucher();
        work.commit();
    } catch (const SqlError &e) {
        pTellRefusal(e);
        return;
    }
    pShowAfterDelete();
    if (isVisible()) pBalloonStatus(8);
}

void TForm_Acc_VoucherWindow::pShowAfterDelete()
{
    DataSet &list = *dataSet();
    const int position = list.recNo();
    vRecNo = 0;
    pReadHeads();
    if (!list.isEmpty()) list.setRecNo(std::min(position, list.recordCount()));
    AclSearchExecute();
}

void TForm_Acc_VoucherWindow::AclCopyDocumentExecute()
{
    if (vRecNo == 0 || fRecordDenied(QStringLiteral("تغییر"), vLedger.Rights.Copy, true) || fRefusedCopy())
        return;
    QString number;
    int copy = 0;
    try {
        TransactionScope work;
        copy = fCopyVoucher(number);
        work.commit();
    } catch (const SqlError &e) {
        pTellRefusal(e);
        AclSearchExecute();
        return;
    }
    vRecNo = copy;
    pShowVoucher(copy);
    if (fTellsCopy())
        pMsgInfo(QStringLiteral("سند یادداشت به شماره \"") + number + QStringLiteral("\" صادر شد."));
}

void TForm_Acc_VoucherWindow::pJumpThroughHeader()
{
    vLineEntry->pJumpOnEnter(MyEdit_DocumentDate, {DBLookup_Arm, DBLookup_DocumentSpecies});
    vLineEntry->pJumpOnEnter(DBLookup_Arm, {DBLookup_DocumentSpecies});
    vLineEntry->pJumpOnEnter(DBLookup_DocumentSpecies, {MyEdit_Attach});
    vLineEntry->pJumpOnEnter(MyEdit_Attach, {MyDBGrid_Exportation});
    vLineEntry->pJumpOnEnter(MyEdit_DocumentDes, {MyDBGrid_Exportation});
}

bool TForm_Acc_VoucherWindow::fLeaveEdit()
{
    if (!fEditing()) return true;
    switch (fMsgSave()) {
    case mrYes:
        // A temporary voucher, or when it is refused a note.
        if (!pSaveDocument(2)) {
            if (!pSaveDocument(1)) return false;
            pMsgInfo(QStringLiteral("سند با وضعیت یادداشت ذخیره شد."));
        }
        return true;
    case mrNo:
        vNew = false;
        pLock(true);
        return true;
    default:
        return false;
    }
}

void TForm_Acc_VoucherWindow::reject()
{
    if (!fLeaveEdit()) return;
    pFreeMarks(0);
    TFormBase::reject();
}

void TForm_Acc_VoucherWindow::closeEvent(QCloseEvent *event)
{
    pFreeMarks(0);
    TFormBase::closeEvent(event);
}

// The list and its tools

void TForm_Acc_VoucherWindow::AclFilterExecute()
{
    ColumnFilter filter = vFilter;
    if (!fVoucherFilterDialog(this, filter, vBranches, vLedger.Selection, vLedger.FilterExtras)) return;
    vFilter = filter;
    vRecNo = 0;
    pReadHeads();
    MyDBGrid_HeadDocument->reset();
    AclSearchExecute();
}

void TForm_Acc_VoucherWindow::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pLogReport(false);
    TForm_Main_ExportTo form(this);
    if (PageControl->currentIndex() == 1)
        form.AddFieldToLisBox(dataSet(), MyDBGrid_HeadDocument, QStringLiteral("سند حسابداری"),
                              QStringLiteral("لیست اسناد"));
    else
        form.AddFieldToLisBox(ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("سند حسابداری"),
                              QStringLiteral("ريز اسناد"));
    fShowFormModal(form);
}

QList<int> TForm_Acc_VoucherWindow::fPrintAdverts() const
{
    QList<int> adverts;
    for (int row : MyDBGrid_HeadDocument->SelectedRows())
        adverts << dataSet()->valueAt(row, QStringLiteral("AdvertNo")).toInt();
    if (adverts.isEmpty() && !dataSet()->isEmpty())
        adverts << dataSet()->value(QStringLiteral("AdvertNo")).toInt();
    return adverts;
}

void TForm_Acc_VoucherWindow::AclPrintExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    const QList<int> adverts = fPrintAdverts();
    if (adverts.isEmpty()) return;
    pLogReport(true);
    pPrint(adverts);
}

void TForm_Acc_VoucherWindow::AclAttachExecute()
{
    if (vRecNo == 0 || fAttachDenied()) return;
    TForm_Main_AttachFile form(this);
    form.pManagerForm(vLedger.AttachSchema, vLedger.AttachTable, QStringLiteral("RefDocument"), vRecNo,
                      fAttachTag());
    fShowFormModal(form);
    pAttached(form);
}

void TForm_Acc_VoucherWindow::AclAccountPerusalExecute()
{
    const QVariantList steps = fLineReviewSteps(*ADO_Exportation);
    if (steps.isEmpty() || vLedger.Perusal.isEmpty()) return;
    Registry::fCallHook(vLedger.Perusal, {QVariant(steps)});
}
