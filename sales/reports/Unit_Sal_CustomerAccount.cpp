#include "reports/Unit_Sal_CustomerAccount.h"

#include "documents/Unit_Sal_SaleDocumentTotals.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "reports/Unit_Sal_PartyAccountData.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
QLineEdit *fTotalBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignLeft);
    return box;
}

QString fSeparated(const QVariant &value)
{
    QLocale locale(QLocale::English);
    return locale.toString(value.toDouble(), 'f', 0);
}

// The first screen: the lines up to the date by which the party has this many documents or voucher lines.
constexpr int ScreenRows = 200;
} // namespace

TForm_Sal_CustomerAccount::TForm_Sal_CustomerAccount(QWidget *parent) : TFormBase(parent)
{
    ADO_Circuit = fReportWindow(this, QStringLiteral("Form_Sal_CustomerAccount"),
                                QStringLiteral("گردش حساب طرف تجاری"), QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->SetDataSource(ADO_Circuit);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetShowFilterBar(true);
    MyDBGrid_Circuit->setSelectionBehavior(QAbstractItemView::SelectRows);
    const std::pair<const char *, const char *> columns[] = {{"FormName", "نام فرم"},
                                                             {"DocumentNo", "شماره سند"},
                                                             {"DocumentDate", "تاریخ سند"},
                                                             {"Des", "شرح سند"},
                                                             {"Debtor", "بدهکار"},
                                                             {"Creditor", "بستانکار"},
                                                             {"DebrisDebtor", "مانده بدهکار"},
                                                             {"DebrisCreditor", "مانده بستانکار"},
                                                             {"vDebtor", "بدهکار ارزی"},
                                                             {"vCreditor", "بستانکار ارزی"}};
    for (const auto &[field, caption] : columns) {
        TColumn *column = MyDBGrid_Circuit->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(caption));
        if (QByteArray(field).contains("btor") || QByteArray(field).contains("editor"))
            column->SetUseSaparator(true);
    }
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { pShowDocument(); });
    // A statement read a screen at a time reads on when the user scrolls or moves to its end.
    QScrollBar *bar = MyDBGrid_Circuit->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value >= bar->maximum() - bar->pageStep()) pMoreLines();
    });
    connect(ADO_Circuit, &DataSet::currentChanged, this, [this](int recNo) {
        if (recNo > 0 && recNo >= ADO_Circuit->recordCount()) pMoreLines();
    });
    // The last line of every line, not of those read (the move itself may have read only some more).
    connect(AclLast, &QAction::triggered, this, [this] {
        pMoreLines(true);
        ADO_Circuit->last();
    });

    MyEdit_Credit = fTotalBox(this, QStringLiteral("MyEdit_Credit"));
    MyEdit_Remain = fTotalBox(this, QStringLiteral("MyEdit_Remain"));
    MyEdit_vRemain = fTotalBox(this, QStringLiteral("MyEdit_vRemain"));
    auto *panel = new QGroupBox(QStringLiteral("وضعيت حساب"), this);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("مبلغ اعتبار مشتري :"), panel));
    panelLayout->addWidget(MyEdit_Credit);
    panelLayout->addWidget(new QLabel(QStringLiteral("جمع مانده حساب ریالی:"), panel));
    panelLayout->addWidget(MyEdit_Remain);
    panelLayout->addWidget(new QLabel(QStringLiteral("جمع مانده حساب ارزی:"), panel));
    panelLayout->addWidget(MyEdit_vRemain);

    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pConfPrint(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pConfPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pConfPrint(3); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pMoreLines(true);
        pExportList(this, ADO_Circuit, MyDBGrid_Circuit, vNameCustomer, windowTitle(),
                    QStringLiteral("گزارش اکسل گردش حساب مشتری"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    // The print menu chooses what the print, preview and design actions print: the lines, or a statement
    // down to its documents' rows.
    auto *printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("PopupMenu_Print"));
    PopupMenu_Print_All = printMenu->addAction(QStringLiteral("پرینت کلی"));
    PopupMenu_Print_All->setObjectName(QStringLiteral("PopupMenu_Print_All"));
    PopupMenu_Print_Details = printMenu->addAction(QStringLiteral("پرینت ریز"));
    PopupMenu_Print_Details->setObjectName(QStringLiteral("PopupMenu_Print_Details"));
    auto *printKinds = new QActionGroup(this);
    for (QAction *kind : {PopupMenu_Print_All, PopupMenu_Print_Details}) {
        kind->setCheckable(true);
        printKinds->addAction(kind);
    }
    PopupMenu_Print_All->setChecked(true);
    auto *printButton = new QToolButton(this);
    printButton->setText(QStringLiteral("نوع چاپ"));
    printButton->setMenu(printMenu);
    printButton->setPopupMode(QToolButton::InstantPopup);
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclPrinting, preview, design});
    toolBar->addWidget(printButton);
    toolBar->addActions({exportTo, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Circuit, 1);
    layout->addWidget(panel);
    setDataSet(ADO_Circuit);
    resize(1280, 680);
}

TForm_Sal_CustomerAccount::~TForm_Sal_CustomerAccount()
{
    setDataSet(nullptr);
}

bool TForm_Sal_CustomerAccount::fOpenLines(const QString &sql, const QVariantList &values)
{
    vSql = sql;
    vValues = values;
    vRows = 0;
    vLater = false;
    ADO_Circuit->setFetchMode(DataSet::FetchMode::OnDemand);
    if (!fOpenReport(ADO_Circuit, sql, values)) return false;
    return fReadTotals(false);
}

bool TForm_Sal_CustomerAccount::fOpenLines(const SqlStatement &lines)
{
    return fOpenLines(lines.sql, lines.values);
}

bool TForm_Sal_CustomerAccount::fOpenStatement(const QVariantList &values)
{
    vSql = fSalStatementLines(values).sql;
    vValues = values;
    MyEdit_Credit->clear();
    MyEdit_Remain->clear();
    MyEdit_vRemain->clear();
    if (!fReadScreen(ScreenRows)) return false;
    // The totals need every line: they follow the first screen.
    QTimer::singleShot(0, this, [this] { fReadTotals(true); });
    return true;
}

// The lines up to the date the server chooses for `rows` (every line for 0), in place of those held, the
// current row and the scroll kept.
bool TForm_Sal_CustomerAccount::fReadScreen(int rows)
{
    const int recNo = ADO_Circuit->recNo();
    const int scroll = MyDBGrid_Circuit->verticalScrollBar()->value();
    const SqlStatement screen =
        fSalStatementScreen(vValues, rows > 0 ? QVariant(rows) : QVariant(QMetaType(QMetaType::Int)));
    vReading = true;
    ADO_Circuit->setFetchMode(DataSet::FetchMode::Whole);
    const bool read = fOpenReport(ADO_Circuit, screen.sql, screen.values);
    vRows = rows;
    vLater = read && rows > 0 &&
             (ADO_Circuit->isEmpty() ||
              ADO_Circuit->valueAt(ADO_Circuit->recordCount() - 1, QStringLiteral("Later")).toBool());
    if (read && recNo > 1) ADO_Circuit->setRecNo(std::min(recNo, ADO_Circuit->recordCount()));
    if (read) {
        // The range of the rows now held first, so that the view stays where the user left it.
        MyDBGrid_Circuit->doItemsLayout();
        MyDBGrid_Circuit->verticalScrollBar()->setValue(scroll);
    }
    vReading = false;
    if (!read) return false;
    // Too few for a screen (the server's date counts void documents and other forms too): read on.
    if (vLater && ADO_Circuit->recordCount() < ScreenRows / 2) return fReadScreen(rows * 4);
    return true;
}

void TForm_Sal_CustomerAccount::pMoreLines(bool all)
{
    if (!vLater || vReading) return;
    fReadScreen(all ? 0 : std::max(vRows * 4, ADO_Circuit->recordCount() * 2));
}

// The credit limit and the rial and currency balances: a statement's, or the sums of the lines held.
bool TForm_Sal_CustomerAccount::fReadTotals(bool statement)
{
    MyEdit_Credit->clear();
    MyEdit_Remain->clear();
    MyEdit_vRemain->clear();
    try {
        const std::optional<SalPartyTotals> totals =
            statement ? fSalPartyStatementTotals(vValues) : fSalPartyLinesTotals({vSql, vValues});
        if (totals) {
            MyEdit_Credit->setText(fSeparated(totals->credit));
            MyEdit_Remain->setText(fSeparated(totals->remain));
            MyEdit_vRemain->setText(fSeparated(totals->currencyRemain));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Sal_CustomerAccount::pConfPrint(int mode)
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) {
        pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
        return;
    }
    const QString logText = QStringLiteral("گزارش چاپ گردش حساب مشتری");
    if (vTagPrintFile != QLatin1String("CustomersStatement")) {
        pReportRows(this, mode, QStringLiteral("Rep_Sal_CustomerAccount"), logText, vSql, vValues);
        return;
    }
    if (!PopupMenu_Print_Details->isChecked()) {
        pReportRows(this, mode, QStringLiteral("Rep_Sal_CustomerStatement"), logText, vSql, vValues);
        return;
    }
    // The statement's rows under their documents: each row with its line's form and the document's amount.
    const SqlStatement details = fSalStatementDetails(vValues);
    pReportRows(this, mode, QStringLiteral("Rep_Sal_CustomerStatementDetails"), logText, details.sql,
                details.values);
}

void TForm_Sal_CustomerAccount::pShowDocument()
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    const int kind = ADO_Circuit->value(QStringLiteral("ItemTag")).toInt();
    const int recNo = ADO_Circuit->value(QStringLiteral("RecNo")).toInt();
    // Sale invoices and returns, the treasury's receipts and returned cheques, the warehouse's purchase
    // receipts; vouchers, payments, returns of purchases, notes and opening lines open nothing.
    if (recNo <= 0 || ((kind < 2 || kind > 5) && kind != 7)) return;
    if (fAccessDenied(QStringLiteral("مشاهده سند در گزارش صورت وضعیت"), 3766)) return;
    const QVariant number = ADO_Circuit->value(QStringLiteral("DocumentNo"));
    const QVariant date = ADO_Circuit->value(QStringLiteral("DocumentDate"));
    try {
        if (kind == 2 || kind == 3) {
            const std::optional<QVariantList> document = fSalPartySaleDocument(recNo);
            if (!document) return;
            Registry::fCallHook(QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"), *document);
            return;
        }
        // A line's record number is its own module's: the document must be that module's of the line's
        // number and date, so that a service purchase never opens a warehouse document of its number.
        const bool warehouse = kind == 7;
        const int indexDocument = fSalPartyLineDocumentKind(warehouse, recNo, number, date);
        if (indexDocument == 0) return;
        if (warehouse)
            Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"),
                                {indexDocument, recNo});
        else
            Registry::fCallHook(QStringLiteral("TForm_Exr_Main.pShowDocument"),
                                {QVariant::fromValue<QObject *>(this), recNo, indexDocument});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

bool SaleCustomerTurnover::fShowStatement(QWidget *owner, int customer, const QString &name,
                                          const QString &start, const QString &end, bool opening)
{
    try {
        const int party = fSalCustomerParty(customer);
        TForm_Sal_CustomerAccount form(owner);
        form.vNameCustomer = name;
        form.setWindowTitle(QStringLiteral("صورت وضعیت") + QStringLiteral(" - ") + name);
        form.vTagPrintFile = QStringLiteral("CustomersStatement");
        if (!form.fOpenStatement({party, start, end, 2, opening,
                                  fSqlIntArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), fSqlIntArray({})}))
            return false;
        fShowFormModal(form);
        return true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
}

QAction *SaleCustomerTurnover::fAddAction(TForm_Sal_SaleDocuments *window)
{
    auto *action = new QAction(QStringLiteral("گردش حساب مشتری"), window);
    action->setObjectName(QStringLiteral("BitBtn_CAccountCircuit"));
    QObject::connect(action, &QAction::triggered, window, [window] {
        const int customer = window->Panel_Figures->customer ? window->Panel_Figures->customer() : 0;
        const int kind = window->vForm.number(QStringLiteral("CustomerAccountKind"));
        if (customer == 0 || (kind != 0 && kind != 1)) return;
        const QString name = window->MyEdit_CustomerName->text();
        const QString date = window->MyEdit_DocumentDate->text();
        // Its statement: every form and all ten kinds, without an opening line, as the sale window asks.
        if (kind == 1) {
            fShowStatement(window, customer, name, Session.FiscalYearStart, date, false);
            return;
        }
        try {
            TForm_Sal_CustomerAccount form(window);
            form.vNameCustomer = name;
            form.setWindowTitle(QStringLiteral("گردش حساب مشتری") + QStringLiteral(" - ") + name);
            form.vTagPrintFile = QStringLiteral("CustomersAccount");
            if (form.fOpenLines(fSalPartyAccountLines(fSalCustomerParty(customer), Session.FiscalYearStart, date)))
                fShowFormModal(form);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    });
    return action;
}
