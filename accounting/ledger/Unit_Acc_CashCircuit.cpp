#include "ledger/Unit_Acc_CashCircuit.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "ledger/Unit_Acc_CashCircuitData.h"
#include "ledger/Unit_Acc_DocumentCashManagement.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <algorithm>

namespace {
Money fAmount(const DataSet &rows, int row, const char *field)
{
    return Money::fromText(rows.valueAt(row, QLatin1String(field)).toString()).value_or(Money());
}
} // namespace

TForm_Acc_CashCircuit::TForm_Acc_CashCircuit(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_CashCircuit"));
    setWindowTitle(QStringLiteral("گردش حساب"));
    setLayoutDirection(Qt::RightToLeft);

    ADO_TempCashCircuit = new DataSet(this);
    MyDBGrid_CashCircuit =
        fListGrid(ADO_TempCashCircuit,
                  QList<QPair<QString, QString>>{{QStringLiteral("Default"), QStringLiteral("پيش فرض")}} +
                      fVoucherLineColumns() +
                      QList<QPair<QString, QString>>{
                          {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                          {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                          {QStringLiteral("CashDebtor"), QStringLiteral("بدهکار اختصاصی")},
                          {QStringLiteral("CashCreditor"), QStringLiteral("بستانکار اختصاصی")},
                          {QStringLiteral("NonCashDebtor"), QStringLiteral("بدهکار غير نقدي")},
                          {QStringLiteral("NonCashCreditor"), QStringLiteral("بستانکار غير نقدي")},
                          {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                          {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}},
                  this);
    MyDBGrid_CashCircuit->setObjectName(QStringLiteral("MyDBGrid_CashCircuit"));
    MyDBGrid_CashCircuit->SetOptions(MyDBGrid_CashCircuit->Options() | dgMultiSelect);
    // The rows come in date order, the balance brought forward first.
    MyDBGrid_CashCircuit->SetUseSort(false);
    for (int i = 13; i < MyDBGrid_CashCircuit->Columns().Count(); ++i)
        MyDBGrid_CashCircuit->Columns().Items(i)->SetVisible(false);

    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    ComboBox_Code = new QComboBox(this);
    ComboBox_Code->setObjectName(QStringLiteral("ComboBox_Code"));
    ComboBox_Name = new QComboBox(this);
    ComboBox_Name->setObjectName(QStringLiteral("ComboBox_Name"));
    Panel_Account = new QWidget(this);
    auto *accounts = new QHBoxLayout(Panel_Account);
    accounts->setContentsMargins(0, 0, 0, 0);
    accounts->addWidget(new QLabel(QStringLiteral("حساب :"), Panel_Account));
    accounts->addWidget(ComboBox_Code);
    accounts->addWidget(ComboBox_Name, 1);
    Panel_Account->hide();

    RadioButton_All = new QRadioButton(QStringLiteral("همه"), this);
    RadioButton_Default = new QRadioButton(QStringLiteral("ماهيت اصلي"), this);
    RadioButton_Change = new QRadioButton(QStringLiteral("خلاف ماهيت"), this);
    RadioButton_All->setChecked(true);
    MyEdit_Amount = new TMyEdit(this);
    MyEdit_Amount->setObjectName(QStringLiteral("MyEdit_Amount"));
    MyEdit_Amount->SetEditMode(edReal);

    AclChange = fAddAction("AclChange", QStringLiteral("خلاف ماهيت"), [this] { AclChangeExecute(); });
    AclDefault = fAddAction("AclDefault", QStringLiteral("ماهيت اصلي"), [this] { AclDefaultExecute(); });
    AclDocument = fAddAction(
        "AclDocument", QStringLiteral("  سند  "), [this] { AclDocumentExecute(); },
        QKeySequence(Qt::Key_Return));
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { MyDBGrid_CashCircuit->selectAll(); },
        QKeySequence(QStringLiteral("Ctrl+A")));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclDocument, AclChange, AclDefault, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("نمايش آرتيکل هاي"), this));
    filter->addWidget(RadioButton_All);
    filter->addWidget(RadioButton_Default);
    filter->addWidget(RadioButton_Change);
    filter->addStretch(1);
    filter->addWidget(new QLabel(QStringLiteral("مبلغ خلاف ماهيت :"), this));
    filter->addWidget(MyEdit_Amount);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Panel_Account);
    layout->addLayout(filter);
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_CashCircuit, 1);
    setDataSet(ADO_TempCashCircuit);

    connect(ComboBox_Code, &QComboBox::activated, this, [this](int index) { pAccount(index); });
    connect(ComboBox_Name, &QComboBox::activated, this, [this](int index) { pAccount(index); });
    for (QRadioButton *button : {RadioButton_All, RadioButton_Default, RadioButton_Change})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) pOpen();
        });
    connect(MyDBGrid_CashCircuit, &QAbstractItemView::doubleClicked, this, [this] { AclDocumentExecute(); });
    connect(ADO_TempCashCircuit, &DataSet::currentChanged, this, [this] { pAmount(); });
    resize(1100, 600);
}

void TForm_Acc_CashCircuit::pManagerForm(const QList<QPair<QString, QString>> &accounts,
                                         const std::function<bool(int, QLabel *)> &fill,
                                         const std::function<void()> &refresh)
{
    vFill = fill;
    vRefresh = refresh;
    vChangeCash = false;
    ComboBox_Code->clear();
    ComboBox_Name->clear();
    for (const auto &[code, name] : accounts) {
        ComboBox_Code->addItem(code);
        ComboBox_Name->addItem(name);
    }
    Panel_Account->setVisible(accounts.size() > 1);
    pAccount(0);
}

void TForm_Acc_CashCircuit::pAccount(int index)
{
    if (index < 0 || index >= ComboBox_Code->count()) return;
    ComboBox_Code->setCurrentIndex(index);
    ComboBox_Name->setCurrentIndex(index);
    if (vFill && vFill(index, Label_Des)) pOpen();
}

void TForm_Acc_CashCircuit::pOpen()
{
    const CashCircuitShown shown = RadioButton_Default->isChecked()  ? CashCircuitShown::Default
                                   : RadioButton_Change->isChecked() ? CashCircuitShown::Changed
                                                                     : CashCircuitShown::All;
    MyDBGrid_CashCircuit->ClearFilter();
    ADO_TempCashCircuit->close();
    const SqlStatement rows = fAccCashCircuitRows(shown);
    ADO_TempCashCircuit->setSql(rows.sql, rows.values);
    try {
        ADO_TempCashCircuit->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pAmount();
}

void TForm_Acc_CashCircuit::pAmount()
{
    const DataSet &rows = *ADO_TempCashCircuit;
    const int row = rows.recNo() - 1;
    const bool own =
        rows.isOpen() && !rows.isEmpty() && rows.value(QStringLiteral("DRecNo")).toInt() != 0 &&
        rows.value(QStringLiteral("IndexSelection")) == rows.value(QStringLiteral("IndexDefault"));
    MyEdit_Amount->setReadOnly(!own);
    MyEdit_Amount->setText(
        own ? fFormatThousands(fAmount(rows, row, "CashDebtor") + fAmount(rows, row, "CashCreditor") +
                               fAmount(rows, row, "NonCashDebtor") + fAmount(rows, row, "NonCashCreditor"))
            : QString());
}

QList<int> TForm_Acc_CashCircuit::fChosenLines(bool reclassified) const
{
    QList<int> rows = MyDBGrid_CashCircuit->SelectedRows();
    if (rows.size() < 2) rows = {ADO_TempCashCircuit->recNo() - 1};
    QList<int> lines;
    for (int row : rows) {
        const int line = ADO_TempCashCircuit->valueAt(row, QStringLiteral("DRecNo")).toInt();
        const bool changed = ADO_TempCashCircuit->valueAt(row, QStringLiteral("IndexSelection")) !=
                             ADO_TempCashCircuit->valueAt(row, QStringLiteral("IndexDefault"));
        if (line != 0 && changed == reclassified) lines << line;
    }
    return lines;
}

void TForm_Acc_CashCircuit::AclChangeExecute()
{
    if (!ADO_TempCashCircuit->isOpen() || ADO_TempCashCircuit->isEmpty()) return;
    const std::optional<Money> amount = Money::fromText(MyEdit_Amount->text().remove(u','));
    const QList<int> lines = fChosenLines(false);
    if (!amount || lines.isEmpty()) return;
    try {
        if (fAccCashReclassify(lines, amount->toString())) vChangeCash = true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pAccount(ComboBox_Code->currentIndex());
}

void TForm_Acc_CashCircuit::AclDefaultExecute()
{
    const QList<int> lines = fChosenLines(true);
    if (lines.isEmpty()) return;
    try {
        pAccCashDefault(lines);
        vChangeCash = true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pAccount(ComboBox_Code->currentIndex());
}

void TForm_Acc_CashCircuit::AclDocumentExecute()
{
    if (!ADO_TempCashCircuit->isOpen() || ADO_TempCashCircuit->isEmpty()) return;
    const int line = ADO_TempCashCircuit->value(QStringLiteral("DRecNo")).toInt();
    if (line == 0) return;
    const QWidgetList widgets = QApplication::allWidgets();
    if (std::any_of(widgets.begin(), widgets.end(), [](const QWidget *w) {
            return w->isVisible() && w->objectName() == QLatin1String("Form_Acc_Document");
        })) {
        pMsgError(QStringLiteral("فرم سند حسابداری باز می باشد."));
        return;
    }
    const QVariant documentNo = ADO_TempCashCircuit->value(QStringLiteral("DocumentNo"));
    const QVariant date = ADO_TempCashCircuit->value(QStringLiteral("DocumentDate"));
    {
        TForm_Acc_DocumentCashManagement form(this);
        form.pManagerForm(line);
        form.exec();
    }
    if (vRefresh) vRefresh();
    pAccount(ComboBox_Code->currentIndex());
    ADO_TempCashCircuit->locate({QStringLiteral("DocumentNo"), QStringLiteral("DocumentDate")},
                                {documentNo, date});
}

void TForm_Acc_CashCircuit::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                  QStringLiteral("گزارش چاپ ") + windowTitle());
    const QString form = QStringLiteral("Rep_Acc_CashCircuit");
    if (mode == 1)
        pReportPrintQuery(form, *ADO_TempCashCircuit);
    else if (mode == 3)
        pReportDesignQuery(form, windowTitle(), *ADO_TempCashCircuit);
    else
        pReportPreviewQuery(form, *ADO_TempCashCircuit);
}

void TForm_Acc_CashCircuit::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل ") + windowTitle());
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_TempCashCircuit, MyDBGrid_CashCircuit, QStringLiteral("گردش  حساب"),
                           QStringLiteral("گردش  حساب"));
    form->show();
}

void pRegisterCashCircuit()
{
    Registry::pRegisterFormClass<TForm_Acc_CashCircuit>("TForm_Acc_CashCircuit");
}
