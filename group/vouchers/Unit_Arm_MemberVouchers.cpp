#include "vouchers/Unit_Arm_MemberVouchers.h"

#include "companies/Unit_Arm_Main_DefineCompany.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_PeriodWarning.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Arm_MemberVouchersData.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString Done = QStringLiteral("عملیات با موفقیت انجام شد");
const QString Dashes = QString(52, u'-');

// The rows of a list as (key, voucher number), in the list's order.
QList<QPair<int, QString>> fListed(const DataSet &data)
{
    QList<QPair<int, QString>> rows;
    for (int i = 0; i < data.recordCount(); ++i)
        rows << qMakePair(data.valueAt(i, QStringLiteral("RecNo")).toInt(),
                          data.valueAt(i, QStringLiteral("DocumentNo")).toString());
    return rows;
}

// A list read through its data call; a failed read leaves it closed, the server's words told.
void pRead(DataSet &data, const std::function<void()> &read)
{
    try {
        read();
    } catch (const SqlError &error) {
        data.close();
        pMsgSqlError(error);
    }
}
} // namespace

TForm_Arm_VoucherRange::TForm_Arm_VoucherRange(QWidget *parent) : TFormBase(parent)
{
    pBrowseOnly();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    // Blanked rather than hidden while it blinks, so the period box keeps its layout.
    Label_Warning = new TPeriodWarning(this, TPeriodWarning::blBlank);
    connect(Period, &TFiscalPeriod::changed, Label_Warning, &TPeriodWarning::pStart);
    AclApplicatorFilter = fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] {
        for (TMyEdit *date : {Period->MyEdit_StartDate, Period->MyEdit_EndDate})
            if (!fValidSolarDate(date->text())) {
                pMsgInvalid(QStringLiteral("تاریخ"));
                return;
            }
        Label_Warning->pStop();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pApply();
        QApplication::restoreOverrideCursor();
    });
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
}

TMyDBGrid *TForm_Arm_VoucherRange::fVoucherGrid(DataSet *data, const char *name)
{
    auto *grid = new TMyDBGrid(this);
    grid->setObjectName(QLatin1String(name));
    for (const auto &[field, title] :
         {std::pair{"DocumentDate", "تاريخ"}, std::pair{"DocumentNo", "شماره سند"},
          std::pair{"AdvertNo", "شماره عطف"}, std::pair{"DaysNo", "شماره روزانه"},
          std::pair{"NameDocumentSpecies", "نوع سند"}, std::pair{"Build", "تهيه شده در"},
          std::pair{"NameArm", "عنوان شعب"}, std::pair{"DocumentState", "وضعيت"},
          std::pair{"Attach", "تعداد ضمايم"}, std::pair{"Issuant", "صادر کننده"},
          std::pair{"Seconder", "تاييد کننده"}, std::pair{"Tot", "جمع"},
          std::pair{"DocumentDes", "شرح سند"}}) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
        column->SetUseSaparator(QLatin1String(field) == QLatin1String("Tot"));
    }
    grid->SetOptions(grid->Options() | dgRowSelect | dgMultiSelect);
    grid->SetDataSource(data);
    grid->SetReadOnly(true);
    return grid;
}

QWidget *TForm_Arm_VoucherRange::fPeriodBox()
{
    auto *box = new QGroupBox(QStringLiteral("محدوده اسناد"), this);
    box->setObjectName(QStringLiteral("GroupBox_Period"));
    auto *row = new QHBoxLayout(box);
    row->addLayout(Period->fLayout(box), 1);
    auto *apply = new QToolBar(box);
    apply->addAction(AclApplicatorFilter);
    auto *side = new QVBoxLayout;
    side->addWidget(apply);
    side->addWidget(Label_Warning);
    row->addLayout(side);
    return box;
}

QString TForm_Arm_VoucherRange::fEachVoucher(const QList<QPair<int, QString>> &vouchers,
                                             const std::function<QString(int recNo)> &step,
                                             const QString &failure)
{
    QString detail;
    ProgressBar->setRange(0, int(vouchers.size()));
    ProgressBar->setValue(0);
    ProgressBar->setStyleSheet({});
    for (const auto &[recNo, number] : vouchers) {
        ProgressBar->setValue(ProgressBar->value() + 1);
        QString refusal;
        try {
            refusal = step(recNo);
        } catch (const SqlError &error) {
            refusal = error.text;
        }
        if (!refusal.isEmpty())
            detail += QStringLiteral("سند شماره \"") + number + QStringLiteral("\" ") + failure + u'\n' +
                      refusal + u'\n' + Dashes + u'\n';
        QApplication::processEvents();
    }
    return detail;
}

void TForm_Arm_VoucherRange::pShowOutcome(const QString &detail, const QString &errorText, bool askFirst)
{
    ProgressBar->setStyleSheet(
        detail.isEmpty() ? QStringLiteral("QProgressBar::chunk { background-color: rgb(0, 204, 0); }")
                         : QStringLiteral("QProgressBar::chunk { background-color: rgb(204, 0, 0); }"));
    if (!detail.isEmpty() && askFirst && fMsgYesNo(errorText) != mrYes) {
        ProgressBar->setValue(0);
        return;
    }
    // The errors the user asked to see are the dialog's open list, one voucher and its reason a line.
    TForm_MyMsgDialog dialog(this);
    dialog.vDetailOpen = !detail.isEmpty();
    dialog.MyDialog(Done, detail.isEmpty() ? QString() : errorText, detail, QString::number(Session.UserCode),
                    QString::number(Session.CompanyCode),
                    detail.isEmpty() ? TAlarm(TypeAlarm::msgInformation) : TAlarm(TypeAlarm::msgWarning),
                    detail.isEmpty() ? TBtn(TypeBtn::BtnOk) : TBtn(TypeBtn::BtnOk | TypeBtn::BtnMore), false);
    ProgressBar->setValue(0);
}

// --- A member's vouchers to its main company ---

TForm_Arm_TransferDocuments::TForm_Arm_TransferDocuments(QWidget *parent) : TForm_Arm_VoucherRange(parent)
{
    setObjectName(QStringLiteral("Form_Arm_TransferDocuments"));
    setWindowTitle(QStringLiteral("انتقال اسناد"));
    m_master = fArmMasterCompany();
    // Where the vouchers go, so that the consolidated review (the group ledger's) is not expected to show
    // them.
    Label_Master = new QLabel(
        QStringLiteral("شرکت اصلی(استاندارد): ") + fArmMasterCompanyName() +
            QStringLiteral("\nاسناد به دفتر حسابداری شرکت اصلی منتقل می شوند؛ مرور حسابهای گروه اسناد دفتر "
                           "تجمیع و ترکیب را می خواند."),
        this);
    Label_Master->setObjectName(QStringLiteral("Label_Master"));

    MyDBGrid_Documents = fVoucherGrid(&ADO_Documents, "MyDBGrid_Documents");
    MyDBGrid_Transferred = fVoucherGrid(&ADO_Transferred, "MyDBGrid_Transferred");
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(MyDBGrid_Documents, QStringLiteral("لیست اسناد"));
    PageControl->addTab(MyDBGrid_Transferred, QStringLiteral("لیست اسناد منتقل شده"));

    AclTransfer = fAddAction("AclTransfer", QStringLiteral("انتقال اسناد"), [this] { AclTransferExecute(); });
    AclShowDocument =
        fAddAction("AclShowDocument", QStringLiteral("مشاهده سند"), [this] { AclShowDocumentExecute(); });
    AclTransfer->setEnabled(false);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int tab) {
        AclTransfer->setEnabled(tab == 0 && !ADO_Documents.isEmpty());
        if ((tab == 0 ? ADO_Documents : ADO_Transferred).recordCount() > 0) Label_Warning->pStart();
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclTransfer, AclShowDocument, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Master);
    layout->addWidget(fPeriodBox());
    layout->addWidget(PageControl, 1);
    layout->addWidget(ProgressBar);
    resize(1100, 640);
}

void TForm_Arm_TransferDocuments::showEvent(QShowEvent *event)
{
    TForm_Arm_VoucherRange::showEvent(event);
    if (m_listed) return;
    m_listed = true;
    // Only a period the user could apply as it stands; after the window is drawn, so that a slow read
    // shows the window first.
    if (fValidSolarDate(Period->MyEdit_StartDate->text()) && fValidSolarDate(Period->MyEdit_EndDate->text()))
        QTimer::singleShot(0, AclApplicatorFilter, &QAction::trigger);
}

void TForm_Arm_TransferDocuments::pApply()
{
    if (PageControl->currentIndex() == 0) {
        pRead(ADO_Documents, [&] {
            pOpenArmMemberVouchers(ADO_Documents, Period->fStart(), Period->fEnd(), m_master, false);
        });
        AclTransfer->setEnabled(!ADO_Documents.isEmpty());
    } else {
        pRead(ADO_Transferred, [&] {
            pOpenArmMemberVouchers(ADO_Transferred, Period->fStart(), Period->fEnd(), m_master, true);
        });
    }
}

void TForm_Arm_TransferDocuments::AclTransferExecute()
{
    if (ADO_Documents.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QHash<int, QString> years;
    for (int i = 0; i < ADO_Documents.recordCount(); ++i)
        years.insert(ADO_Documents.valueAt(i, QStringLiteral("RecNo")).toInt(),
                     ADO_Documents.valueAt(i, QStringLiteral("FiscalYear")).toString());
    vErrors = fEachVoucher(
        fListed(ADO_Documents),
        [&](int recNo) { return fArmSendToMaster(recNo, m_master, years.value(recNo)); },
        QStringLiteral("بدلیل خطا منتقل نشد: "));
    QApplication::restoreOverrideCursor();
    pApply();
    pShowOutcome(vErrors,
                 QStringLiteral("عملیات انتقال اسناد با خطاهایی همراه بوده است\r\n     مشاهده لیست خطاها؟"),
                 true);
}

void TForm_Arm_TransferDocuments::AclShowDocumentExecute()
{
    const DataSet &data = PageControl->currentIndex() == 0 ? ADO_Documents : ADO_Transferred;
    if (data.isEmpty() || data.value(QStringLiteral("AdvertNo")).isNull()) return;
    // The member's own accounting voucher, by its year and reference number.
    Registry::fCallHook(QStringLiteral("TForm_Acc_ShowDocument.ShowVoucher"),
                        {data.value(QStringLiteral("FiscalYear")), data.value(QStringLiteral("AdvertNo"))});
}

// --- A parent company's received vouchers ---

TForm_Arm_ManageReciveDocuments::TForm_Arm_ManageReciveDocuments(QWidget *parent)
    : TForm_Arm_VoucherRange(parent)
{
    setObjectName(QStringLiteral("Form_Arm_ManageReciveDocuments"));
    setWindowTitle(QStringLiteral("مدیریت اسناد دریافتی"));

    TreeView_Company = new QTreeWidget(this);
    TreeView_Company->setObjectName(QStringLiteral("TreeView_Company"));
    TreeView_Company->setHeaderLabel(QStringLiteral("لیست شرکت های زیرمجموعه"));
    TreeView_Company->setMaximumWidth(240);
    fFillCompanyTree(TreeView_Company, false);
    connect(TreeView_Company, &QTreeWidget::currentItemChanged, Label_Warning, &TPeriodWarning::pStart);

    ComboBox_State = new QComboBox(this);
    ComboBox_State->setObjectName(QStringLiteral("ComboBox_State"));
    ComboBox_State->addItems({QStringLiteral("همه"), QStringLiteral("یادداشت"), QStringLiteral("موقت"),
                              QStringLiteral("بررسی"), QStringLiteral("دائمی")});
    ComboBox_State->setCurrentIndex(-1);
    ComboBox_Confirmed = new QComboBox(this);
    ComboBox_Confirmed->setObjectName(QStringLiteral("ComboBox_Confirmed"));
    ComboBox_Confirmed->addItems({QStringLiteral("اسناد تایید نشده"), QStringLiteral("اسناد تایید شده")});
    for (QComboBox *box : {ComboBox_State, ComboBox_Confirmed})
        connect(box, &QComboBox::currentIndexChanged, Label_Warning, &TPeriodWarning::pStart);
    // The branches of the working company the user may see.
    DBLookup_Arm = new QComboBox(this);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    DBLookup_Arm->addItem(QString(), 0);
    for (const auto &[key, name] : fArmBranches(Session.CompanyCode))
        DBLookup_Arm->addItem(name, key);
    Label_Arm = new QLabel(QStringLiteral("شــعـــبــــــه:"), this);
    const bool branches = DBLookup_Arm->count() > 1;
    Label_Arm->setVisible(branches);
    DBLookup_Arm->setVisible(branches);

    MyDBGrid_Documents = fVoucherGrid(&ADO_Documents, "MyDBGrid_Documents");
    AclConfirm = fAddAction("AclConfirm", QStringLiteral("صدور و تایید"), [this] { AclConfirmExecute(); });
    AclReturn = fAddAction("AclReturn", QStringLiteral("برگشت سند"), [this] { AclReturnExecute(); });
    AclConfirm->setEnabled(false);
    AclReturn->setEnabled(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclConfirm, AclReturn, AclExit});

    auto *filters = new QFormLayout;
    filters->addRow(QStringLiteral("وضعیت سند"), ComboBox_State);
    filters->addRow(QStringLiteral("تایید"), ComboBox_Confirmed);
    filters->addRow(Label_Arm, DBLookup_Arm);
    auto *top = new QHBoxLayout;
    top->addWidget(fPeriodBox(), 1);
    top->addLayout(filters);
    auto *right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(MyDBGrid_Documents, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(TreeView_Company);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    layout->addWidget(ProgressBar);
    resize(1200, 640);
}

int TForm_Arm_ManageReciveDocuments::fCompany() const
{
    const QTreeWidgetItem *item = TreeView_Company->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void TForm_Arm_ManageReciveDocuments::pApply()
{
    pRead(ADO_Documents, [&] {
        pOpenArmReceivedVouchers(ADO_Documents, fCompany(), Period->fStart(), Period->fEnd(),
                                 ComboBox_Confirmed->currentIndex() == 1, ComboBox_State->currentIndex());
    });
    AclConfirm->setEnabled(!ADO_Documents.isEmpty());
    AclReturn->setEnabled(!ADO_Documents.isEmpty() &&
                          ComboBox_State->currentIndex() == int(DocumentStateNo::Temporary));
}

QString TForm_Arm_ManageReciveDocuments::fRun(ReceivedVoucherStep step)
{
    const int company = fCompany();
    const int arm = DBLookup_Arm->currentData().toInt();
    return fEachVoucher(
        fListed(ADO_Documents), [&](int recNo) { return fArmReceivedVoucherStep(recNo, company, step, arm); },
        step == ReceivedVoucherStep::Confirm ? QStringLiteral("بدلیل خطا تایید نشد!:")
                                             : QStringLiteral("بدلیل خطا حذف نشد!:"));
}

void TForm_Arm_ManageReciveDocuments::AclConfirmExecute()
{
    if (ADO_Documents.isEmpty()) return;
    if (!DBLookup_Arm->isHidden() && DBLookup_Arm->currentData().toInt() == 0) {
        pMsgError(QStringLiteral("شعبه نباید خالی باشد"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString detail = fRun(ReceivedVoucherStep::Confirm);
    QApplication::restoreOverrideCursor();
    pApply();
    pShowOutcome(detail, QStringLiteral("عملیات با خطاهایی همراه بوده"), false);
}

void TForm_Arm_ManageReciveDocuments::AclReturnExecute()
{
    if (ADO_Documents.isEmpty()) return;
    // The listed vouchers are deleted from their company's ledger: asked first.
    if (fMsgYesNo(QStringLiteral("اسناد لیست شده به تعداد ") + QString::number(ADO_Documents.recordCount()) +
                      QStringLiteral(" برگشت داده و حذف می شوند. آیا ادامه میدهید؟"),
                  MsgDlgBtn::No) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString detail = fRun(ReceivedVoucherStep::Return);
    QApplication::restoreOverrideCursor();
    pApply();
    pShowOutcome(detail, QStringLiteral("عملیات با خطاهایی همراه بوده"), false);
}

void pRegisterMemberVoucherForms()
{
    Registry::pRegisterFormClass<TForm_Arm_TransferDocuments>("TForm_Arm_TransferDocuments");
    Registry::pRegisterFormClass<TForm_Arm_ManageReciveDocuments>("TForm_Arm_ManageReciveDocuments");
}
