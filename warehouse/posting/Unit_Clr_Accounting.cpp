#include "posting/Unit_Clr_Accounting.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "posting/Unit_Clr_PostingData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
QCheckBox *fCheck(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Shows a server refusal as the posting's standard failure, with the server's text as detail.
void pShowRefusal(const QString &title, const SqlError &e)
{
    Form_MyMsgDialog()->MyDialog(title, e.text, e.text, QString::number(Session.UserCode),
                                 QString::number(Session.CompanyCode), TypeAlarm::msgError, TypeBtn::BtnOk,
                                 false);
}
} // namespace

TForm_Clr_Accounting::TForm_Clr_Accounting(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_Accounting"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("شــعـــبــــــه:"), this), 0, 0);
    DBLookup_Arm = new QComboBox(this);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    QSqlQuery arms =
        fOpenQuery(QStringLiteral("SELECT RecNo, coalesce(NameArm, RecNo::text) FROM Tbl_Main_DefineArm "
                                  "WHERE Company = ? AND Active = 1 ORDER BY RecNo"),
                   {Session.CompanyCode});
    while (arms.next())
        DBLookup_Arm->addItem(arms.value(1).toString(), arms.value(0));
    header->addWidget(DBLookup_Arm, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("تـاريخ سنـد:"), this), 0, 2);
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_DocumentDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_DocumentDate->setMaximumWidth(110);
    DBLookup_Arm->setMinimumWidth(200);
    header->addWidget(MyEdit_DocumentDate, 0, 3);
    CheckBox_Selected = fCheck("CheckBox_Selected", QStringLiteral("انتخابی"), this);
    CheckBox_Selected->setToolTip(QStringLiteral("نمایش یا عدم نمایش در گزارشات"));
    CheckBox_Selected->setChecked(true);
    header->addWidget(CheckBox_Selected, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("شرح سند :"), this), 1, 0);
    MyEdit_DocumentDes = new TMyEdit(this);
    MyEdit_DocumentDes->setObjectName(QStringLiteral("MyEdit_DocumentDes"));
    MyEdit_DocumentDes->setMaxLength(500);
    header->addWidget(MyEdit_DocumentDes, 1, 1, 1, 3);
    CheckBox_Sort = fCheck("CheckBox_Sort", QStringLiteral("مرتبط سازي آرتيکل ها(بدهکار/بستانکار)"), this);
    CheckBox_Sort->setChecked(true);
    header->addWidget(CheckBox_Sort, 1, 4);
    layout->addLayout(header);

    auto *options = new QHBoxLayout;
    auto *stock = new QGroupBox(QStringLiteral("موجودي"), this);
    auto *stockLayout = new QHBoxLayout(stock);
    CheckBox_Inv1 = fCheck("CheckBox_Inv1", QStringLiteral("تفکيک انبار"), stock);
    CheckBox_Inv2 = fCheck("CheckBox_Inv2", QStringLiteral("تفکيک سند"), stock);
    CheckBox_Inv3 = fCheck("CheckBox_Inv3", QStringLiteral("تفکيک کالا"), stock);
    CheckBox_Tax = fCheck("CheckBox_Tax", QStringLiteral("تجميع ماليات"), stock);
    CheckBox_Toll = fCheck("CheckBox_Toll", QStringLiteral("تجميع عوارض"), stock);
    for (QCheckBox *box : {CheckBox_Inv1, CheckBox_Inv2, CheckBox_Inv3, CheckBox_Tax, CheckBox_Toll})
        stockLayout->addWidget(box);
    // One way of dividing the stock lines at a time.
    for (QCheckBox *box : {CheckBox_Inv1, CheckBox_Inv2, CheckBox_Inv3})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (!on) return;
            for (QCheckBox *other : {CheckBox_Inv1, CheckBox_Inv2, CheckBox_Inv3})
                if (other != box) other->setChecked(false);
        });
    auto *counter = new QGroupBox(QStringLiteral("طرف مقابل موجودي"), this);
    auto *counterLayout = new QHBoxLayout(counter);
    CheckBox_Cost = fCheck("CheckBox_Cost", QStringLiteral("تجميع هزينه حمل"), counter);
    CheckBox_Formal1 = fCheck("CheckBox_Formal1", QStringLiteral("تفکيک طرف مقابل"), counter);
    counterLayout->addWidget(CheckBox_Cost);
    counterLayout->addWidget(CheckBox_Formal1);
    options->addWidget(stock);
    options->addWidget(counter);
    BitBtn_Refresh = new QPushButton(QStringLiteral("به روز رساني"), this);
    BitBtn_Refresh->setObjectName(QStringLiteral("BitBtn_Refresh"));
    options->addWidget(BitBtn_Refresh);
    BitBtn_Accounting = new QPushButton(QStringLiteral("صدور سند"), this);
    BitBtn_Accounting->setObjectName(QStringLiteral("BitBtn_Accounting"));
    BitBtn_Accounting->setEnabled(false);
    options->addWidget(BitBtn_Accounting);
    layout->addLayout(options);

    CADO_Accounting = new DataSet(this);
    CADO_Accounting->setSql(
        QStringLiteral(
            "SELECT AutoNumber, Error, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, CompleteDes, "
            "Debtor, Creditor, NameValuta, CurEqualRate, VDebtor, VCreditor, DateDetection, NoDetection, "
            "DesError FROM Tbl_Clr_TempAccounting WHERE Company = ? AND UserID = ? ORDER BY AutoNumber"),
        {Session.CompanyCode, Session.UserCode});
    MyDBGrid_ListDetail = fListGrid(CADO_Accounting,
                                    {{QStringLiteral("Error"), QStringLiteral("خطا")},
                                     {QStringLiteral("CodeMoein"), QStringLiteral("معين")},
                                     {QStringLiteral("CodeFormal"), QStringLiteral("تفضيلي")},
                                     {QStringLiteral("CodeCostCenter"), QStringLiteral("مرکز مسئوليت")},
                                     {QStringLiteral("CodeProject"), QStringLiteral("فعالیت")},
                                     {QStringLiteral("Des"), QStringLiteral("شرح سند")},
                                     {QStringLiteral("CompleteDes"), QStringLiteral("شرح تکميلي")},
                                     {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                     {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                                     {QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز")},
                                     {QStringLiteral("CurEqualRate"), QStringLiteral("نرخ برابری ارز")},
                                     {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ارزی")},
                                     {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ارزی")},
                                     {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                                     {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}},
                                    this);
    MyDBGrid_ListDetail->setObjectName(QStringLiteral("MyDBGrid_ListDetail"));
    // The lines in the voucher's order.
    MyDBGrid_ListDetail->SetUseSort(false);
    for (int column : {9, 10, 11, 12})
        MyDBGrid_ListDetail->Columns().Items(column)->SetVisible(false);
    MyDBGrid_ListDetail->Columns().Items(5)->SetWidth(300);
    layout->addWidget(MyDBGrid_ListDetail, 1);

    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("شرح تکميلي"), this));
    MyEdit_CompleteDes = new TMyEdit(this);
    MyEdit_CompleteDes->setObjectName(QStringLiteral("MyEdit_CompleteDes"));
    MyEdit_CompleteDes->setMaxLength(150);
    line->addWidget(MyEdit_CompleteDes, 1);
    BitBtn_CompleteDes = new QPushButton(QStringLiteral("ثبت شرح تکميلي"), this);
    BitBtn_CompleteDes->setObjectName(QStringLiteral("BitBtn_CompleteDes"));
    line->addWidget(BitBtn_CompleteDes);
    layout->addLayout(line);
    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setWordWrap(true);
    Label_Des->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(Label_Des);
    Label_Totals = new QLabel(this);
    Label_Totals->setObjectName(QStringLiteral("Label_Totals"));
    layout->addWidget(Label_Totals);
    resize(1200, 640);

    connect(CADO_Accounting, &DataSet::currentChanged, this, &TForm_Clr_Accounting::pShowCurrent);
    connect(BitBtn_Refresh, &QPushButton::clicked, this, &TForm_Clr_Accounting::AclRefreshExecute);
    connect(BitBtn_Accounting, &QPushButton::clicked, this, &TForm_Clr_Accounting::AclAccountingExecute);
    connect(BitBtn_CompleteDes, &QPushButton::clicked, this, &TForm_Clr_Accounting::AclCompleteDesExecute);
}

TForm_Clr_Accounting::~TForm_Clr_Accounting() = default;

void TForm_Clr_Accounting::pConfigue(const QList<int> &documents, const QString &documentDate)
{
    vDocuments = documents;
    vCardex.clear();
    vDocumentDate = documentDate;
}

void TForm_Clr_Accounting::pConfigueDetail(int document, const QList<int> &cardex,
                                           const QString &documentDate)
{
    vDocuments = {document};
    vCardex = cardex;
    vDocumentDate = documentDate;
}

void TForm_Clr_Accounting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (vBuilt) return;
    vBuilt = true;
    if (!pBuild()) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TForm_Clr_Accounting::done(int result)
{
    pReleasePosting();
    QDialog::done(result);
}

bool TForm_Clr_Accounting::pBuild()
{
    if (vDocuments.size() > 2000) {
        pMsgError(
            QStringLiteral("امکان فرستادن بیشتر از 2000 سند به صورت همزمان به حسابداری نیست لطفا در چند "
                           "مرحله اجرا ارسال شود."));
        return false;
    }
    PostingOptions options;
    options.IndexInv = CheckBox_Inv1->isChecked()   ? 1
                       : CheckBox_Inv2->isChecked() ? 2
                       : CheckBox_Inv3->isChecked() ? 3
                                                    : 0;
    options.IndexFormal = CheckBox_Formal1->isChecked() ? 1 : 0;
    options.CheckTax = CheckBox_Tax->isChecked() ? 1 : 0;
    options.CheckToll = CheckBox_Toll->isChecked() ? 1 : 0;
    options.CheckCost = CheckBox_Cost->isChecked() ? 1 : 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PostingTotals totals;
    try {
        totals = fBuildPosting(vDocuments, vCardex, options);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgError(e.text);
        return false;
    }
    QApplication::restoreOverrideCursor();
    vSendDocument = false;
    pOpenList();
    Label_Totals->setText(QStringLiteral("جمع بدهکار : %1      جمع بستانکار : %2")
                              .arg(fFormatNumber(totals.Debtor), fFormatNumber(totals.Creditor)));
    BitBtn_Accounting->setEnabled(true);
    MyEdit_DocumentDate->setText(vDocumentDate);
    return true;
}

void TForm_Clr_Accounting::pOpenList()
{
    const QVariant current = CADO_Accounting->isOpen() && !CADO_Accounting->isEmpty()
                                 ? CADO_Accounting->value(QStringLiteral("AutoNumber"))
                                 : QVariant();
    CADO_Accounting->close();
    CADO_Accounting->open();
    if (current.isValid()) CADO_Accounting->locate({QStringLiteral("AutoNumber")}, {current});
    pShowCurrent();
}

void TForm_Clr_Accounting::pShowCurrent()
{
    const bool any = CADO_Accounting->isOpen() && !CADO_Accounting->isEmpty();
    const QString errors = any ? CADO_Accounting->value(QStringLiteral("DesError")).toString() : QString();
    Label_Des->setText(errors.isEmpty() ? QString() : QStringLiteral("لیست خطاها : ") + errors);
    MyEdit_CompleteDes->setText(any ? CADO_Accounting->value(QStringLiteral("CompleteDes")).toString()
                                    : QString());
    BitBtn_CompleteDes->setEnabled(any && BitBtn_Accounting->isEnabled());
}

void TForm_Clr_Accounting::AclRefreshExecute()
{
    if (!pBuild()) reject();
}

void TForm_Clr_Accounting::AclCompleteDesExecute()
{
    if (!CADO_Accounting->isOpen() || CADO_Accounting->isEmpty()) return;
    try {
        pExecSQL(QStringLiteral("UPDATE Tbl_Clr_TempAccounting SET CompleteDes = nullif(btrim(?), '') "
                                "WHERE Company = ? AND UserID = ? AND AutoNumber = ?"),
                 {MyEdit_CompleteDes->text(), Session.CompanyCode, Session.UserCode,
                  CADO_Accounting->value(QStringLiteral("AutoNumber"))});
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pOpenList();
}

QString TForm_Clr_Accounting::fErrorValue() const
{
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) return QStringLiteral("تاریخ سند نامعتبر می باشد.");
    if (date < Session.FiscalYearStart || (!Session.FiscalYearEnd.isEmpty() && date > Session.FiscalYearEnd))
        return QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.");
    if (!vDocumentDate.isEmpty() && date < vDocumentDate)
        return QStringLiteral("تاریخ سند نمی تواند کوچکتر از ") + vDocumentDate + QStringLiteral(" باشد.");
    if (CADO_Accounting->isEmpty()) return QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد.");
    for (int row = 0; row < CADO_Accounting->rowCount(); ++row)
        if (CADO_Accounting->valueAt(row, QStringLiteral("Error")).toString() == QStringLiteral("*"))
            return QStringLiteral("امکان صدور سند به دلیل خطا وجود ندارد.");
    return {};
}

void TForm_Clr_Accounting::AclAccountingExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), 1282)) return;
    if (const QString error = fErrorValue(); !error.isEmpty()) {
        pMsgError(error);
        MyEdit_DocumentDate->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        SAdvertNO = fSendPosting(MyEdit_DocumentDate->text(), MyEdit_DocumentDes->text(),
                                 DBLookup_Arm->currentData().toInt(), CheckBox_Sort->isChecked(),
                                 CheckBox_Selected->isChecked());
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pShowRefusal(QStringLiteral("سند حسابداري صادر نشد."), e);
        return;
    }
    QApplication::restoreOverrideCursor();
    vSendDocument = true;
    BitBtn_Accounting->setEnabled(false);
    BitBtn_Refresh->setEnabled(false);
    pShowCurrent();
    pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف ") + QString::number(SAdvertNO) +
             QStringLiteral(" صادر شد."));
}
