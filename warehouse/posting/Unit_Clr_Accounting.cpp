#include "posting/Unit_Clr_Accounting.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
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
#include <QShortcut>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
QCheckBox *fCheck(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Shows a server refusal as the posting's standard failure: the server's message for the user (the whole
// text where it gave none), with the server's text as detail.
void pShowRefusal(const QString &title, const SqlError &e)
{
    const QString message = fServerRefusalText(e);
    Form_MyMsgDialog()->MyDialog(title, message.isEmpty() ? e.text : message, e.text,
                                 QString::number(Session.UserCode),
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
            "DesError, RNCostCenter, RNProject, DRNGroupFormal, DRNGroupProjectFormal, DRNGroupCostFormal "
            "FROM Tbl_Clr_TempAccounting WHERE Company = ? AND UserID = ? ORDER BY AutoNumber"),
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
    BitBtn_Des = new QPushButton(QStringLiteral("..."), this);
    BitBtn_Des->setObjectName(QStringLiteral("BitBtn_Des"));
    BitBtn_Des->setToolTip(QStringLiteral("لیست شرح های استاندارد"));
    line->addWidget(BitBtn_Des);
    layout->addLayout(line);
    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setWordWrap(true);
    Label_Des->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(Label_Des);
    auto *footer = new QGridLayout;
    Label_Totals = new QLabel(this);
    Label_Totals->setObjectName(QStringLiteral("Label_Totals"));
    footer->addWidget(Label_Totals, 0, 0, 1, 2);
    const QStringList captions{QStringLiteral("گروه :"),         QStringLiteral("کل :"),
                               QStringLiteral("معين :"),         QStringLiteral("تفضيلي :"),
                               QStringLiteral("مرکز مسئوليت :"), QStringLiteral("فعالیت:"),
                               QStringLiteral("گروه تفضیلی:"),   QStringLiteral("گروه مرکز مسئولیت:"),
                               QStringLiteral("گروه فعالیت:")};
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *name = new QLabel(this);
        name->setObjectName(QStringLiteral("Label_Name%1").arg(i));
        name->setMinimumWidth(150);
        Label_Names << name;
        const int row = int(i % 3) + 1;
        const int column = int(i / 3) * 2;
        footer->addWidget(new QLabel(captions.at(i), this), row, column);
        footer->addWidget(name, row, column + 1);
    }
    footer->setColumnStretch(1, 1);
    footer->setColumnStretch(3, 1);
    footer->setColumnStretch(5, 1);
    layout->addLayout(footer);
    resize(1200, 640);

    connect(CADO_Accounting, &DataSet::currentChanged, this, &TForm_Clr_Accounting::pShowCurrent);
    connect(BitBtn_Refresh, &QPushButton::clicked, this, &TForm_Clr_Accounting::AclRefreshExecute);
    connect(BitBtn_Accounting, &QPushButton::clicked, this, &TForm_Clr_Accounting::AclAccountingExecute);
    connect(BitBtn_CompleteDes, &QPushButton::clicked, this, &TForm_Clr_Accounting::AclCompleteDesExecute);
    connect(BitBtn_Des, &QPushButton::clicked, this, &TForm_Clr_Accounting::pDes);
    auto *copyColumn = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(copyColumn, &QShortcut::activated, this, &TForm_Clr_Accounting::AclCopyColumnExecute);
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
    pReleaseLines();
    QDialog::done(result);
}

PostingTotals TForm_Clr_Accounting::fBuildLines(const PostingOptions &options)
{
    return fBuildPosting(vDocuments, vCardex, options);
}

int TForm_Clr_Accounting::fSendLines(const QString &date, const QString &des, int arm, bool sort,
                                     bool selected)
{
    return fSendPosting(date, des, arm, sort, selected);
}

void TForm_Clr_Accounting::pReleaseLines()
{
    pReleasePosting();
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
        totals = fBuildLines(options);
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
    // The line's actions follow the send's state, which the list's opening did not see yet.
    pShowCurrent();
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
    BitBtn_Des->setEnabled(BitBtn_CompleteDes->isEnabled());
    QStringList names(Label_Names.size());
    if (any) {
        const auto value = [this](const char *field) { return CADO_Accounting->value(QLatin1String(field)); };
        const QString moein = value("CodeMoein").toString();
        // One read for the footer, each name by the line's own code or key.
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT (SELECT NameGroup FROM Tbl_Acc_DefineGroup WHERE Company = ? AND CodeGroup = left(?, "
                "?)), "
                "(SELECT NameTotal FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = left(?, ?)), "
                "(SELECT NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?), "
                "(SELECT NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? AND "
                "StateFormal NOT IN (4, 5) ORDER BY StateFormal, RecNo LIMIT 1), "
                "(SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ? AND RecNo = ?), "
                "(SELECT NameProject FROM Tbl_Acc_DefineProject WHERE Company = ? AND RecNo = ?)"),
            {Session.CompanyCode, moein, Session.AccLenGroup, Session.CompanyCode, moein, Session.AccLenTotal,
             Session.CompanyCode, moein, Session.CompanyCode, value("CodeFormal").toString(),
             Session.CompanyCode, value("RNCostCenter"), Session.CompanyCode, value("RNProject")});
        if (q.next())
            for (int i = 0; i < 6; ++i)
                names[i] = q.value(i).toString();
        names[6] = fAccRouter(value("DRNGroupFormal").toString());
        names[7] = fAccRouter(value("DRNGroupCostFormal").toString());
        names[8] = fAccRouter(value("DRNGroupProjectFormal").toString());
    }
    for (qsizetype i = 0; i < Label_Names.size(); ++i)
        Label_Names.at(i)->setText(names.at(i));
}

void TForm_Clr_Accounting::AclRefreshExecute()
{
    if (!pBuild()) reject();
}

void TForm_Clr_Accounting::AclCompleteDesExecute()
{
    pSetCompleteDes(MyEdit_CompleteDes->text());
}

void TForm_Clr_Accounting::pSetCompleteDes(const QString &text)
{
    if (!CADO_Accounting->isOpen() || CADO_Accounting->isEmpty() || !BitBtn_Accounting->isEnabled()) return;
    try {
        pExecSQL(QStringLiteral("UPDATE Tbl_Clr_TempAccounting SET CompleteDes = nullif(btrim(?), '') "
                                "WHERE Company = ? AND UserID = ? AND AutoNumber = ?"),
                 {text.left(150), Session.CompanyCode, Session.UserCode,
                  CADO_Accounting->value(QStringLiteral("AutoNumber"))});
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pOpenList();
}

void TForm_Clr_Accounting::pDes()
{
    if (!BitBtn_Des->isEnabled()) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Main.StandardDes"));
    list.FormInit(QStringLiteral("Tbl_Main_StandardDes"), QStringLiteral("لیست شرح های استاندارد"),
                  QStringLiteral("DesName"), QStringLiteral("عنوان"), QStringLiteral("Description"),
                  QStringLiteral("شرح"), QStringLiteral(" AND SystemCode = 5"), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    pSetCompleteDes(list.ADO_MultiList->value(QStringLiteral("Description")).toString());
}

void TForm_Clr_Accounting::AclCopyColumnExecute()
{
    // From the line before in the list's order; the first line has none.
    if (!CADO_Accounting->isOpen() || CADO_Accounting->isEmpty() || CADO_Accounting->recNo() <= 1) return;
    pSetCompleteDes(
        CADO_Accounting->valueAt(CADO_Accounting->recNo() - 2, QStringLiteral("CompleteDes")).toString());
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
        SAdvertNO = fSendLines(MyEdit_DocumentDate->text(), MyEdit_DocumentDes->text(),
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
