#include "accounts/Unit_Sal_Accounting.h"

#include "accounts/Unit_Sal_PostingData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
QCheckBox *fCheck(const char *name, const QString &caption, bool on, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}

QRadioButton *fRadio(const char *name, const QString &caption, QWidget *parent)
{
    auto *radio = new QRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}
} // namespace

TForm_Sal_Accounting::TForm_Sal_Accounting(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_Accounting"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("تـاريخ سنـد:"), this), 0, 0);
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_DocumentDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_DocumentDate->setMaximumWidth(110);
    header->addWidget(MyEdit_DocumentDate, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("شــعـــبــــــه:"), this), 0, 2);
    DBLookup_Arm = new QComboBox(this);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    DBLookup_Arm->setMinimumWidth(200);
    QSqlQuery arms =
        fOpenQuery(QStringLiteral("SELECT RecNo, coalesce(NameArm, RecNo::text) FROM Tbl_Main_DefineArm "
                                  "WHERE Company = ? AND Active = 1 ORDER BY RecNo"),
                   {Session.CompanyCode});
    while (arms.next())
        DBLookup_Arm->addItem(arms.value(1).toString(), arms.value(0));
    header->addWidget(DBLookup_Arm, 0, 3);
    CheckBox_Selected = fCheck("CheckBox_Selected", QStringLiteral("انتخابی"), true, this);
    CheckBox_Selected->setToolTip(QStringLiteral("نمایش یا عدم نمایش در گزارشات"));
    header->addWidget(CheckBox_Selected, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("شرح سند :"), this), 1, 0);
    MyEdit_DocumentDes = new TMyEdit(this);
    MyEdit_DocumentDes->setObjectName(QStringLiteral("MyEdit_DocumentDes"));
    MyEdit_DocumentDes->setMaxLength(500);
    header->addWidget(MyEdit_DocumentDes, 1, 1, 1, 3);
    CheckBox_Sort =
        fCheck("CheckBox_Sort", QStringLiteral("مرتبط سازي آرتيکل ها(بدهکار/بستانکار)"), true, this);
    header->addWidget(CheckBox_Sort, 1, 4);
    layout->addLayout(header);

    auto *options = new QHBoxLayout;
    auto *goods = new QGroupBox(QStringLiteral("تنظيمات کالا"), this);
    auto *goodsLayout = new QHBoxLayout(goods);
    RadioButton_Object1 = fRadio("RadioButton_Object1", QStringLiteral("به تفکيک سند"), goods);
    RadioButton_Object2 = fRadio("RadioButton_Object2", QStringLiteral("تجمع همه کالاها"), goods);
    RadioButton_Object3 = fRadio("RadioButton_Object3", QStringLiteral("تجميع بر اساس گروه کالا"), goods);
    RadioButton_Object4 = fRadio("RadioButton_Object4", QStringLiteral("به تفکيک کالا"), goods);
    RadioButton_Object5 = fRadio("RadioButton_Object5", QStringLiteral("به تفکيک سند و کالا"), goods);
    RadioButton_Object1->setChecked(true);
    for (QRadioButton *radio : {RadioButton_Object1, RadioButton_Object2, RadioButton_Object3,
                                RadioButton_Object4, RadioButton_Object5})
        goodsLayout->addWidget(radio);
    auto *factors = new QGroupBox(QStringLiteral("تنظيمات عوامل"), this);
    auto *factorsLayout = new QHBoxLayout(factors);
    CheckBox_Add = fCheck("CheckBox_Add", QStringLiteral("تجميع عوامل افزاينده"), true, factors);
    CheckBox_Sub = fCheck("CheckBox_Sub", QStringLiteral("تجميع عوامل کاهنده"), true, factors);
    factorsLayout->addWidget(CheckBox_Add);
    factorsLayout->addWidget(CheckBox_Sub);
    auto *customer = new QGroupBox(QStringLiteral("تنظيمات مشتري"), this);
    auto *customerLayout = new QHBoxLayout(customer);
    CheckBox_Customer = fCheck("CheckBox_Customer", QStringLiteral("تجميع کلي مشتري"), true, customer);
    customerLayout->addWidget(CheckBox_Customer);
    chk_Description = fCheck("chk_Description", QStringLiteral("نمایش شرح ثابت"), false, this);
    options->addWidget(goods);
    options->addWidget(factors);
    options->addWidget(customer);
    options->addWidget(chk_Description);
    layout->addLayout(options);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    BitBtn_Refresh = new QPushButton(QStringLiteral("به روز رساني"), this);
    BitBtn_Refresh->setObjectName(QStringLiteral("BitBtn_Refresh"));
    BitBtn_Accounting = new QPushButton(QStringLiteral("صدور سند"), this);
    BitBtn_Accounting->setObjectName(QStringLiteral("BitBtn_Accounting"));
    BitBtn_Accounting->setEnabled(false);
    actions->addWidget(BitBtn_Refresh);
    actions->addWidget(BitBtn_Accounting);
    layout->addLayout(actions);

    ADO_TempAccounting = new DataSet(this);
    ADO_TempAccounting->setSql(
        QStringLiteral(
            "SELECT AutoNumber, RefRecNo, Error, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, "
            "CompleteDes, Debtor, Creditor, NameValuta, CurEqualRate, VDebtor, VCreditor, DateDetection, "
            "NoDetection, DesError, RNCostcenter, RNProject FROM Sal.Tbl_TempAccounting "
            "WHERE Company = ? AND UserID = ? ORDER BY AutoNumber"),
        {Session.CompanyCode, Session.UserCode});
    MyDBGrid_ListDetail = fListGrid(ADO_TempAccounting,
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
                                     {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ارزي")},
                                     {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ارزي")},
                                     {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                                     {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}},
                                    this);
    MyDBGrid_ListDetail->setObjectName(QStringLiteral("MyDBGrid_ListDetail"));
    // The lines in the voucher's order.
    MyDBGrid_ListDetail->SetUseSort(false);
    MyDBGrid_ListDetail->Columns().Items(5)->SetWidth(320);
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
    Label_Des->setStyleSheet(QStringLiteral("color: #0000b0"));
    layout->addWidget(Label_Des);

    auto *footer = new QGridLayout;
    footer->addWidget(new QLabel(QStringLiteral("جمع بدهکار :"), this), 0, 0);
    Label_SumDebtor = new QLabel(this);
    Label_SumDebtor->setObjectName(QStringLiteral("Label_SumDebtor"));
    footer->addWidget(Label_SumDebtor, 0, 1);
    footer->addWidget(new QLabel(QStringLiteral("جمع بستانکار :"), this), 0, 2);
    Label_SumCreditor = new QLabel(this);
    Label_SumCreditor->setObjectName(QStringLiteral("Label_SumCreditor"));
    footer->addWidget(Label_SumCreditor, 0, 3);
    const QStringList captions{QStringLiteral("گروه :"),         QStringLiteral("کل :"),
                               QStringLiteral("معين :"),         QStringLiteral("تفضيلي :"),
                               QStringLiteral("مرکز مسئوليت :"), QStringLiteral("فعالیت:")};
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
    layout->addLayout(footer);
    resize(1280, 680);

    connect(ADO_TempAccounting, &DataSet::currentChanged, this, &TForm_Sal_Accounting::pShowCurrent);
    connect(BitBtn_Refresh, &QPushButton::clicked, this, &TForm_Sal_Accounting::AclRefreshExecute);
    connect(BitBtn_Accounting, &QPushButton::clicked, this, &TForm_Sal_Accounting::AclAccountingExecute);
    connect(BitBtn_CompleteDes, &QPushButton::clicked, this, &TForm_Sal_Accounting::AclCompleteDesExecute);
    connect(BitBtn_Des, &QPushButton::clicked, this, &TForm_Sal_Accounting::pDes);
    auto *copyColumn = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(copyColumn, &QShortcut::activated, this, &TForm_Sal_Accounting::AclCopyColumnExecute);
}

void TForm_Sal_Accounting::pConfigue(const QList<int> &documents, bool isSale, int kindIndex,
                                     const QString &documentDate)
{
    vDocuments = documents;
    vIsSale = isSale;
    vKindIndex = kindIndex;
    vDocumentDate = documentDate;
    // The currency columns only for a currency run.
    for (int column : {9, 10, 11, 12})
        MyDBGrid_ListDetail->Columns().Items(column)->SetVisible(kindIndex == 2);
}

void TForm_Sal_Accounting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (vBuilt) return;
    vBuilt = true;
    if (!pBuild()) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

SalePostingOptions TForm_Sal_Accounting::fOptions() const
{
    SalePostingOptions options;
    options.IndexObject = RadioButton_Object2->isChecked()   ? 2
                          : RadioButton_Object3->isChecked() ? 3
                          : RadioButton_Object4->isChecked() ? 4
                          : RadioButton_Object5->isChecked() ? 5
                                                             : 1;
    options.CheckFormal = CheckBox_Customer->isChecked() ? 1 : 0;
    options.CheckAdd = CheckBox_Add->isChecked() ? 1 : 0;
    options.CheckSub = CheckBox_Sub->isChecked() ? 1 : 0;
    options.CheckDefaultDes = chk_Description->isChecked() ? 1 : 0;
    return options;
}

bool TForm_Sal_Accounting::pBuild()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SalePostingTotals totals;
    try {
        totals = fBuildSalePosting(vDocuments, vIsSale, vKindIndex == 2, fOptions());
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgError(e.text);
        return false;
    }
    QApplication::restoreOverrideCursor();
    vSendDocument = false;
    BitBtn_Accounting->setEnabled(true);
    pOpenList();
    pShowTotals(fFormatNumber(totals.Debtor), fFormatNumber(totals.Creditor));
    MyEdit_DocumentDate->setText(vDocumentDate);
    // The branch is chosen once, not again with every line.
    if (DBLookup_Arm->count() > 0 && DBLookup_Arm->currentIndex() < 0) DBLookup_Arm->setCurrentIndex(0);
    return true;
}

void TForm_Sal_Accounting::pShowTotals(const QString &debtor, const QString &creditor)
{
    Label_SumDebtor->setText(debtor);
    Label_SumCreditor->setText(creditor);
}

void TForm_Sal_Accounting::pOpenList()
{
    const QVariant current = ADO_TempAccounting->isOpen() && !ADO_TempAccounting->isEmpty()
                                 ? ADO_TempAccounting->value(QStringLiteral("AutoNumber"))
                                 : QVariant();
    ADO_TempAccounting->close();
    ADO_TempAccounting->open();
    if (current.isValid()) ADO_TempAccounting->locate({QStringLiteral("AutoNumber")}, {current});
    pShowCurrent();
}

void TForm_Sal_Accounting::pShowCurrent()
{
    const bool any = ADO_TempAccounting->isOpen() && !ADO_TempAccounting->isEmpty();
    const QString errors = any ? ADO_TempAccounting->value(QStringLiteral("DesError")).toString() : QString();
    Label_Des->setText(errors.isEmpty() ? QString() : QStringLiteral("لیست خطاها : ") + errors);
    MyEdit_CompleteDes->setText(any ? ADO_TempAccounting->value(QStringLiteral("CompleteDes")).toString()
                                    : QString());
    BitBtn_CompleteDes->setEnabled(any && BitBtn_Accounting->isEnabled());
    BitBtn_Des->setEnabled(BitBtn_CompleteDes->isEnabled());
    QStringList names(Label_Names.size());
    if (any) {
        const auto value = [this](const char *field) {
            return ADO_TempAccounting->value(QLatin1String(field));
        };
        const QString moein = value("CodeMoein").toString();
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT (SELECT NameGroup FROM Tbl_Acc_DefineGroup WHERE Company = ? AND CodeGroup = left(?, "
                "?)), (SELECT NameTotal FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = left(?, "
                "?)), "
                "(SELECT NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?), "
                "(SELECT NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? AND "
                "StateFormal NOT IN (4, 5) ORDER BY StateFormal, RecNo LIMIT 1), "
                "(SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ? AND RecNo = ?), "
                "(SELECT NameProject FROM Tbl_Acc_DefineProject WHERE Company = ? AND RecNo = ?)"),
            {Session.CompanyCode, moein, Session.AccLenGroup, Session.CompanyCode, moein, Session.AccLenTotal,
             Session.CompanyCode, moein, Session.CompanyCode, value("CodeFormal").toString(),
             Session.CompanyCode, value("RNCostcenter"), Session.CompanyCode, value("RNProject")});
        if (q.next())
            for (int i = 0; i < 6; ++i)
                names[i] = q.value(i).toString();
    }
    for (qsizetype i = 0; i < Label_Names.size(); ++i)
        Label_Names.at(i)->setText(names.at(i));
}

void TForm_Sal_Accounting::AclRefreshExecute()
{
    if (!BitBtn_Refresh->isEnabled()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SalePostingTotals totals;
    try {
        totals = fRegroupSalePosting(fOptions());
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgError(e.text);
        return;
    }
    QApplication::restoreOverrideCursor();
    vSendDocument = false;
    ADO_TempAccounting->close();
    ADO_TempAccounting->open();
    pShowCurrent();
    pShowTotals(fFormatNumber(totals.Debtor), fFormatNumber(totals.Creditor));
}

void TForm_Sal_Accounting::AclCompleteDesExecute()
{
    pSetCompleteDes(MyEdit_CompleteDes->text());
}

void TForm_Sal_Accounting::pSetCompleteDes(const QString &text)
{
    if (!ADO_TempAccounting->isOpen() || ADO_TempAccounting->isEmpty() || !BitBtn_Accounting->isEnabled())
        return;
    try {
        pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempAccounting SET CompleteDes = nullif(btrim(?), '') "
                                "WHERE Company = ? AND UserID = ? AND AutoNumber = ?"),
                 {text.left(150), Session.CompanyCode, Session.UserCode,
                  ADO_TempAccounting->value(QStringLiteral("AutoNumber"))});
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pOpenList();
}

void TForm_Sal_Accounting::pDes()
{
    if (!BitBtn_Des->isEnabled()) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Main.StandardDes"));
    list.FormInit(QStringLiteral("Tbl_Main_StandardDes"), QStringLiteral("لیست شرح های استاندارد"),
                  QStringLiteral("DesName"), QStringLiteral("عنوان"), QStringLiteral("Description"),
                  QStringLiteral("شرح"), QStringLiteral(" AND SystemCode = 6"), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    pSetCompleteDes(list.ADO_MultiList->value(QStringLiteral("Description")).toString());
}

void TForm_Sal_Accounting::AclCopyColumnExecute()
{
    // From the line before in the voucher's order; the first line has none.
    if (!ADO_TempAccounting->isOpen() || ADO_TempAccounting->isEmpty() || ADO_TempAccounting->recNo() <= 1)
        return;
    pSetCompleteDes(
        ADO_TempAccounting->valueAt(ADO_TempAccounting->recNo() - 2, QStringLiteral("CompleteDes"))
            .toString());
}

QString TForm_Sal_Accounting::fErrorValue() const
{
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) return QStringLiteral("تاریخ سند نامعتبر می باشد.");
    if (date < Session.FiscalYearStart || (!Session.FiscalYearEnd.isEmpty() && date > Session.FiscalYearEnd))
        return QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.");
    if (!vDocumentDate.isEmpty() && date < vDocumentDate)
        return QStringLiteral("تاریخ سند نمی تواند کوچکتر از ") + vDocumentDate + QStringLiteral(" باشد.");
    if (ADO_TempAccounting->isEmpty()) return QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد.");
    for (int row = 0; row < ADO_TempAccounting->rowCount(); ++row)
        if (ADO_TempAccounting->valueAt(row, QStringLiteral("Error")).toString() == QStringLiteral("*"))
            return QStringLiteral("امکان صدور سند به دلیل خطا وجود ندارد.");
    return {};
}

void TForm_Sal_Accounting::AclAccountingExecute()
{
    if (!BitBtn_Accounting->isEnabled() || fAccessDenied(QStringLiteral("ذخیره"), 3138)) return;
    if (const QString error = fErrorValue(); !error.isEmpty()) {
        pMsgError(error);
        MyEdit_DocumentDate->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString refusal;
    try {
        SAdvertNO = fSendSalePosting(MyEdit_DocumentDate->text(), MyEdit_DocumentDes->text(),
                                     DBLookup_Arm->currentData().toInt(), CheckBox_Sort->isChecked(),
                                     CheckBox_Selected->isChecked());
    } catch (const SqlError &e) {
        refusal = e.text;
    }
    QApplication::restoreOverrideCursor();
    // One attempt per window, issued or not.
    vSendDocument = true;
    BitBtn_Accounting->setEnabled(false);
    BitBtn_Refresh->setEnabled(false);
    pShowCurrent();
    if (!refusal.isEmpty()) {
        Form_MyMsgDialog()->MyDialog(QStringLiteral("سند حسابداري صادر نشد."), refusal, refusal,
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError, TypeBtn::BtnOk, false);
        return;
    }
    pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف ") + QString::number(SAdvertNO) +
             QStringLiteral(" صادر شد."));
}
