#include "reserves/Unit_Fee_PayExitMonth.h"

#include "reserves/Unit_Fee_FeePayTypeData.h"
#include "reserves/Unit_Fee_PayExitMonthData.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "reports/Unit_Fee_Main.h"
#include "reserves/Unit_Fee_PayExitAutomatic.h"
#include "reserves/Unit_Fee_ReserveControls.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The selected list's columns; the person's decree rides on the code cell.
enum Listed
{
    LCode,
    LName,
    LPrice,
    LTax,
    LPay
};
enum Candidate
{
    CCode,
    CName,
    CCostCenter,
    CSingle
};

const QString Posted = QStringLiteral("برای پرداخت انتخابی سند حسابداری صادر شده است.");

// A typed or read amount as whole rials; nullopt when it is not one.
std::optional<Money> fAmount(const QString &text)
{
    const QString plain = QString(text).remove(u',').trimmed();
    if (plain.isEmpty()) return std::nullopt;
    const std::optional<Money> value = Money::fromText(plain);
    // Whole rials only, and no more digits than the stored amount keeps.
    if (!value || *value < Money() || Exact(*value).convert(0) != *value) return std::nullopt;
    return value;
}
} // namespace

TForm_Fee_PayExitMonth::~TForm_Fee_PayExitMonth()
{
    // The grid empties its rows as it goes, after the date box it would lock may be gone.
    disconnect(DBGrid_AFPersonel->model(), nullptr, this, nullptr);
}

TForm_Fee_PayExitMonth::TForm_Fee_PayExitMonth(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_PayExitMonth"));
    setWindowTitle(QStringLiteral("پرداخت هاي خارج از کارکرد ماهانه"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Print = new DataSet(this);

    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    DBLookupComboBox1 = combo("DBLookupComboBox1");
    DBLookup_Insurance = combo("DBLookup_Insurance");
    MyEdit_Behoof = combo("MyEdit_Behoof");
    MyEdit_Behoof->setMinimumWidth(200);
    MyEdit_PayDate = new QLineEdit(this);
    MyEdit_PayDate->setObjectName(QStringLiteral("MyEdit_PayDate"));
    MyEdit_PayDate->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_PayDate->setLayoutDirection(Qt::LeftToRight);
    MyEdit_PayDate->setMaximumWidth(110);
    MyEdit_CentTax = new QLineEdit(this);
    MyEdit_CentTax->setObjectName(QStringLiteral("MyEdit_CentTax"));
    MyEdit_CentTax->setInputMask(QStringLiteral("00;"));
    MyEdit_CentTax->setMaximumWidth(40);
    RadioButton_SeeTaxFalse = new QRadioButton(QStringLiteral("معاف"), this);
    RadioButton_SeeTaxFalse->setObjectName(QStringLiteral("RadioButton_SeeTaxFalse"));
    RadioButton_SeeTaxTrue = new QRadioButton(QStringLiteral("درصد"), this);
    RadioButton_SeeTaxTrue->setObjectName(QStringLiteral("RadioButton_SeeTaxTrue"));
    RadioButton_SeeTaxFalse->setChecked(true);
    connect(RadioButton_SeeTaxFalse, &QRadioButton::toggled, this, [this](bool on) {
        if (on) MyEdit_CentTax->clear();
    });
    connect(MyEdit_CentTax, &QLineEdit::textEdited, this,
            [this] { RadioButton_SeeTaxTrue->setChecked(true); });

    DBGrid_AFPersonel =
        fReserveGrid(this, "DBGrid_AFPersonel",
                     {QStringLiteral("کد پرسنلي"), QStringLiteral("نام پرسنل"), QStringLiteral("مبلغ ناخالص"),
                      QStringLiteral("مبلغ ماليات"), QStringLiteral("خالص پرداختي")});
    DBGrid_AFPersonel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid_BfPersonel = fReserveGrid(this, "DBGrid_BfPersonel",
                                     {QStringLiteral("کد پرسنل"), QStringLiteral("نام پرسنل"),
                                      QStringLiteral("مرکز هزينه"), QStringLiteral("وضعيت تاهل")});
    DBGrid_ListHeader = fReserveGrid(this, "DBGrid_ListHeader",
                                     {QStringLiteral("تاريخ پرداخت"), QStringLiteral("نوع پرداخت"),
                                      QStringLiteral("وضعيت"), QStringLiteral("درصد ماليات")});
    DBGrid_ListHeader->setSelectionMode(QAbstractItemView::SingleSelection);

    AclNew = fReserveAction(this, "AclNew", QStringLiteral("جديد"), QStringLiteral("پرداخت جديد"));
    AclUndo = fReserveAction(this, "AclUndo", QStringLiteral("لغو"), QStringLiteral("لغو پرداخت"));
    AclEdit = fReserveAction(this, "AclEdit", QStringLiteral("ويرايش"), QStringLiteral("ويرايش پرداخت"));
    AclDelete = fReserveAction(this, "AclDelete", QStringLiteral("حذف"), QStringLiteral("حذف پرداخت"));
    AclOK = fReserveAction(this, "AclOK", QStringLiteral("تائيد"), QStringLiteral("تائيد پرداخت"));
    AclFirst = fReserveAction(this, "AclFirst", QStringLiteral("اول"), QStringLiteral("پرداخت اول"));
    AclBack = fReserveAction(this, "AclBack", QStringLiteral("قبل"), QStringLiteral("پرداخت قبل"));
    AclNext = fReserveAction(this, "AclNext", QStringLiteral("بعد"), QStringLiteral("پرداخت بعد"));
    AclLast = fReserveAction(this, "AclLast", QStringLiteral("آخر"), QStringLiteral("پرداخت آخر"));
    AclSelectOne = fReserveAction(this, "AclSelectOne", QStringLiteral("افزودن <"),
                                  QStringLiteral("افزودن يک نفر به ليست پرداخت"));
    AclSelectAll = fReserveAction(this, "AclSelectAll", QStringLiteral("همه <<"),
                                  QStringLiteral("افزودن تمام افراد به ليست پرداخت"));
    AclDeSelectOne = fReserveAction(this, "AclDeSelectOne", QStringLiteral("> حذف"),
                                    QStringLiteral("حذف يک نفر از ليست پرداخت"));
    AclDeSelectAll = fReserveAction(this, "AclDeSelectAll", QStringLiteral(">> حذف همه"),
                                    QStringLiteral("حذف تمامي افراد از ليست پرداخت"));
    AclPayType = fReserveAction(this, "AclPayType", QStringLiteral("گزارش نحوه پرداخت"));
    AclImport = fReserveAction(this, "btnImportFromExcel", QStringLiteral("خواندن از اکسل"));
    AclCopyRow = fReserveAction(this, "AclCopyRow", QStringLiteral("کپی مبلغ سطر قبل"));
    AclCopyRow->setShortcut(Qt::Key_F4);
    AclExportTo =
        fReserveAction(this, "AclExportTo", QStringLiteral("اکسل"), QStringLiteral("ارسال به اکسل"));
    AclAutomatic = fReserveAction(this, "AclAutomatic", QStringLiteral("پارامترهاي محاسباتي"),
                                  QStringLiteral("پارامترهاي محاسباتي"));
    connect(AclAutomatic, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclAutomaticExecute);
    AclExit = fReserveAction(this, "AclExit", QStringLiteral("خروج"));
    AclExit->setShortcut(Qt::Key_Escape);
    addAction(AclCopyRow);

    connect(AclNew, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclNewExecute);
    connect(AclEdit, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclEditExecute);
    connect(AclUndo, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclUndoExecute);
    connect(AclOK, &QAction::triggered, this, [this] { AclOKExecute(); });
    connect(AclDelete, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclDeleteExecute);
    connect(AclSelectOne, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclSelectOneExecute);
    connect(AclSelectAll, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclSelectAllExecute);
    connect(AclDeSelectOne, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclDeSelectOneExecute);
    connect(AclDeSelectAll, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclDeSelectAllExecute);
    connect(AclPayType, &QAction::triggered, this, &TForm_Fee_PayExitMonth::AclPayTypeExecute);
    connect(AclImport, &QAction::triggered, this, &TForm_Fee_PayExitMonth::btnImportFromExcelClick);
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
    connect(AclExportTo, &QAction::triggered, this, [this] {
        if (!fOpenPrint()) return;
        TForm_Main_ExportTo exporter(this);
        exporter.AddFieldToLisBox(ADO_Print, windowTitle(), QStringLiteral("پرداخت خارج از کارکرد"));
        fShowFormModal(exporter);
    });
    const auto move = [this](QAction *action, int (*to)(int, int)) {
        connect(action, &QAction::triggered, this, [this, to] {
            const int count = DBGrid_ListHeader->rowCount();
            if (count == 0) return;
            pShowHeader(to(DBGrid_ListHeader->currentRow(), count));
        });
    };
    move(AclFirst, [](int, int) { return 0; });
    move(AclBack, [](int row, int) { return qMax(0, row - 1); });
    move(AclNext, [](int row, int count) { return qMin(count - 1, row + 1); });
    move(AclLast, [](int, int count) { return count - 1; });
    connect(DBGrid_ListHeader, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        pShowHeader(row);
        PageControl1->setCurrentIndex(0);
    });
    // Only the gross amount is typed, and only while editing.
    connect(DBGrid_AFPersonel, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() != LPrice || !m_editing) return;
        const std::optional<Money> amount = fAmount(item->text());
        const QString shown = amount ? fFormatNumber(*amount) : item->text();
        if (shown != item->text())
            item->setText(shown); // comes back here once
        else
            Calculate();
    });
    connect(AclCopyRow, &QAction::triggered, this, [this] {
        const int row = DBGrid_AFPersonel->currentRow();
        if (!m_editing || row <= 0) return;
        DBGrid_AFPersonel->item(row, LPrice)->setText(DBGrid_AFPersonel->item(row - 1, LPrice)->text());
    });
    // The pay date decides who may be paid: it is not typed over once someone is listed.
    connect(MyEdit_PayDate, &QLineEdit::textChanged, this, [this] {
        if (m_editing) CADO_PersonelList();
    });
    const auto dateLock = [this] {
        MyEdit_PayDate->setReadOnly(!m_editing || DBGrid_AFPersonel->rowCount() > 0);
    };
    connect(DBGrid_AFPersonel->model(), &QAbstractItemModel::rowsInserted, this, dateLock);
    connect(DBGrid_AFPersonel->model(), &QAbstractItemModel::rowsRemoved, this, dateLock);
    connect(DBGrid_AFPersonel->model(), &QAbstractItemModel::modelReset, this, dateLock);

    m_printing = fReservePrintActions(
        this, [this] { return fOpenPrint() ? QStringLiteral("Rep_Fee_ExtendedPayFish") : QString(); },
        ADO_Print,
        [this] {
            // The payment printed: its item and pay date, of the employment type.
            const int row = DBGrid_ListHeader->currentRow();
            const auto cell = [this, row](int column) {
                const QTableWidgetItem *item = row < 0 ? nullptr : DBGrid_ListHeader->item(row, column);
                return item ? item->text() : QString();
            };
            return QVariantMap{
                {QStringLiteral("Memo_Title"), QStringLiteral("گزارش پرداخت %1  در تاریخ %2 (استخدامی %3)")
                                                   .arg(cell(1), cell(0), PayrollPeriod().EmployeeTypeName)}};
        });
    const QList<QAction *> &printing = m_printing;
    for (QAction *action : printing)
        addAction(action);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this));
    bar->addWidget(DBLookup_Insurance);
    bar->addWidget(new QLabel(QStringLiteral(" نوع استخدامي :"), this));
    bar->addWidget(DBLookupComboBox1);
    bar->addSeparator();
    bar->addActions(printing);
    bar->addAction(AclExportTo);
    bar->addSeparator();
    bar->addAction(AclExit);

    auto *issue = new QWidget(this);
    auto *input = new QHBoxLayout;
    input->addWidget(new QLabel(QStringLiteral("تاريخ پرداخت:"), issue));
    input->addWidget(MyEdit_PayDate);
    input->addWidget(new QLabel(QStringLiteral("عامل:"), issue));
    input->addWidget(MyEdit_Behoof);
    for (QAction *action : {AclPayType, AclImport}) {
        auto *button = new QToolButton(issue);
        button->setDefaultAction(action);
        input->addWidget(button);
    }
    input->addStretch(1);
    auto *life = new QToolBar(issue);
    life->setToolButtonStyle(Qt::ToolButtonTextOnly);
    life->addActions({AclNew, AclUndo, AclEdit, AclDelete, AclOK});
    life->addSeparator();
    life->addActions({AclFirst, AclBack, AclNext, AclLast});
    auto *tax = new QHBoxLayout;
    tax->addWidget(new QLabel(QStringLiteral("ماليات :"), issue));
    tax->addWidget(RadioButton_SeeTaxFalse);
    tax->addWidget(RadioButton_SeeTaxTrue);
    tax->addWidget(MyEdit_CentTax);
    tax->addWidget(new QLabel(QStringLiteral("%"), issue));
    auto *automatic = new QToolButton(issue);
    automatic->setDefaultAction(AclAutomatic);
    tax->addWidget(automatic);
    tax->addStretch(1);
    auto *selected = new QVBoxLayout;
    Label_Selected = new QLabel(QStringLiteral("ليست پرسنل انتخاب شده"), issue);
    Label_Selected->setObjectName(QStringLiteral("Label_Selected"));
    selected->addWidget(Label_Selected);
    selected->addWidget(DBGrid_AFPersonel, 1);
    selected->addLayout(tax);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QAction *action : {AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll}) {
        auto *button = new QToolButton(issue);
        button->setDefaultAction(action);
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto *candidates = new QVBoxLayout;
    candidates->addWidget(new QLabel(QStringLiteral("ليست پرسنل جهت انتخاب"), issue));
    candidates->addWidget(DBGrid_BfPersonel, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(selected, 5);
    lists->addLayout(buttons);
    lists->addLayout(candidates, 4);
    auto *issueLayout = new QVBoxLayout(issue);
    issueLayout->addLayout(input);
    issueLayout->addWidget(life);
    issueLayout->addLayout(lists, 1);

    auto *list = new QWidget(this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(DBGrid_ListHeader);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(issue, QStringLiteral("صدور پرداخت"));
    PageControl1->addTab(list, QStringLiteral("ليست پرداخت ها"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    resize(1150, 640);

    pFillPayrollLookups(DBLookupComboBox1, DBLookup_Insurance);
    for (QComboBox *box : {DBLookupComboBox1, DBLookup_Insurance})
        connect(box, &QComboBox::activated, this, &TForm_Fee_PayExitMonth::DataDataChange);
    pLock(true);
}

void TForm_Fee_PayExitMonth::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) DataDataChange();
}

int TForm_Fee_PayExitMonth::fEmployee() const
{
    return DBLookupComboBox1->currentData().toInt();
}

int TForm_Fee_PayExitMonth::fInsurance() const
{
    return DBLookup_Insurance->currentData().toInt();
}

int TForm_Fee_PayExitMonth::fBehoof() const
{
    return MyEdit_Behoof->currentIndex() >= 0 ? MyEdit_Behoof->currentData().toInt() : 0;
}

void TForm_Fee_PayExitMonth::pLock(bool browse)
{
    m_editing = !browse;
    const bool shown = m_order > 0;
    MyEdit_PayDate->setReadOnly(browse || DBGrid_AFPersonel->rowCount() > 0);
    MyEdit_Behoof->setEnabled(!browse);
    MyEdit_CentTax->setReadOnly(browse);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton_SeeTaxFalse, RadioButton_SeeTaxTrue})
        w->setEnabled(!browse);
    for (QAction *a : {AclUndo, AclOK, AclImport, AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll})
        a->setEnabled(!browse);
    for (QAction *a : {AclNew, AclFirst, AclBack, AclNext, AclLast})
        a->setEnabled(browse);
    for (QAction *a : QList<QAction *>{AclEdit, AclDelete, AclPayType, AclExportTo} + m_printing)
        a->setEnabled(browse && shown);
    DBGrid_AFPersonel->setEditTriggers(browse ? QAbstractItemView::NoEditTriggers
                                              : QAbstractItemView::DoubleClicked |
                                                    QAbstractItemView::EditKeyPressed |
                                                    QAbstractItemView::AnyKeyPressed);
}

void TForm_Fee_PayExitMonth::DataDataChange()
{
    if (fEmployee() <= 0 || fInsurance() <= 0) return;
    pSetPayrollEmployeeType(fEmployee(), DBLookupComboBox1->currentText());
    MyEdit_Behoof->clear();
    try {
        // The monthly rial items of the type and insurance that are switched on.
        for (const FeeKeyText &item : fFeeExtendedPayItems(fEmployee(), fInsurance()))
            MyEdit_Behoof->addItem(item.text, item.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (!m_automatic) {
        m_automatic = new TForm_Fee_PayExitAutomatic(this);
        connect(m_automatic, &TForm_Fee_PayExitAutomatic::AclAutomatic, this,
                &TForm_Fee_PayExitMonth::pApplyAutomatic);
    }
    m_automatic->CADO_FiatItem(fEmployee(), fInsurance());
    m_order = 0;
    pLock(true);
    CADO_HeaderExtendedPay();
    AclClearExecute();
}

void TForm_Fee_PayExitMonth::CADO_HeaderExtendedPay()
{
    DBGrid_ListHeader->setRowCount(0);
    m_orders.clear();
    try {
        for (const FeeExtendedPayHead &head : fFeeExtendedPays(fEmployee(), fInsurance())) {
            const int row = DBGrid_ListHeader->rowCount();
            DBGrid_ListHeader->insertRow(row);
            m_orders << head.order;
            const QStringList cells{head.payDate, head.item, head.taxed, head.cent};
            for (int c = 0; c < 4; ++c)
                DBGrid_ListHeader->setItem(row, c, fReserveCell(cells[c]));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fee_PayExitMonth::pShowHeader(int row)
{
    if (m_editing || row < 0 || row >= m_orders.size()) return;
    DBGrid_ListHeader->setCurrentCell(row, 0);
    m_order = m_orders.at(row);
    AclFetchExecute();
    pLock(true);
}

void TForm_Fee_PayExitMonth::CADO_PersonelList()
{
    DBGrid_BfPersonel->setRowCount(0);
    const QString date = MyEdit_PayDate->text();
    if (date.size() != 10 || date.contains(u'_') || fEmployee() <= 0 || fInsurance() <= 0) return;
    try {
        for (const FeeExtendedPayCandidate &person :
             fFeeExtendedPayCandidates(fEmployee(), fInsurance(), date)) {
            const int row = DBGrid_BfPersonel->rowCount();
            DBGrid_BfPersonel->insertRow(row);
            const QStringList cells{person.code, person.name, person.costCenter, person.single};
            for (int c = 0; c < 4; ++c)
                DBGrid_BfPersonel->setItem(row, c, fReserveCell(cells[c]));
            DBGrid_BfPersonel->item(row, CCode)->setData(Qt::UserRole, person.fiat);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (DBGrid_BfPersonel->rowCount() > 0) DBGrid_BfPersonel->setCurrentCell(0, CCode);
}

void TForm_Fee_PayExitMonth::AclClearExecute()
{
    Label_Selected->setText(QStringLiteral("ليست پرسنل انتخاب شده"));
    MyEdit_Behoof->setCurrentIndex(-1);
    RadioButton_SeeTaxFalse->setChecked(true);
    MyEdit_CentTax->clear();
    const QString today = Session.TodaySolar;
    MyEdit_PayDate->setText(today);
    DBGrid_AFPersonel->setRowCount(0);
    if (m_automatic) m_automatic->AclClearExecute();
    CADO_PersonelList();
}

void TForm_Fee_PayExitMonth::AclFetchExecute()
{
    DBGrid_AFPersonel->setRowCount(0);
    if (m_order <= 0) return;
    try {
        const std::optional<FeeExtendedPay> pay = fFeeExtendedPay(m_order, fEmployee(), fInsurance());
        if (!pay) return;
        m_version = pay->version;
        MyEdit_PayDate->setText(pay->payDate);
        MyEdit_Behoof->setCurrentIndex(MyEdit_Behoof->findData(pay->item));
        Label_Selected->setText(QStringLiteral("اسامی پرسنل در پرداخت ") + MyEdit_Behoof->currentText());
        (pay->taxed ? RadioButton_SeeTaxTrue : RadioButton_SeeTaxFalse)->setChecked(true);
        MyEdit_CentTax->setText(pay->taxed ? pay->cent : QString());
        for (const FeeExtendedPayRow &r : pay->rows) {
            pAddListed(r.person, r.name, r.fiat, fReserveAmount(r.price));
            const int row = DBGrid_AFPersonel->rowCount() - 1;
            DBGrid_AFPersonel->item(row, LTax)->setText(fReserveAmount(r.tax));
            DBGrid_AFPersonel->item(row, LPay)->setText(fReserveAmount(r.pay));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

int TForm_Fee_PayExitMonth::fListedRow(const QString &person) const
{
    for (int row = 0; row < DBGrid_AFPersonel->rowCount(); ++row)
        if (DBGrid_AFPersonel->item(row, LCode)->text() == person) return row;
    return -1;
}

void TForm_Fee_PayExitMonth::pAddListed(const QString &person, const QString &name, int fiat,
                                        const QString &price)
{
    const bool typing = m_editing;
    m_editing = false; // the amount is shown as given
    const int row = DBGrid_AFPersonel->rowCount();
    DBGrid_AFPersonel->insertRow(row);
    DBGrid_AFPersonel->setItem(row, LCode, fReserveCell(person));
    DBGrid_AFPersonel->item(row, LCode)->setData(Qt::UserRole, fiat);
    DBGrid_AFPersonel->setItem(row, LName, fReserveCell(name));
    DBGrid_AFPersonel->setItem(row, LPrice, fReserveCell(price, true));
    DBGrid_AFPersonel->setItem(row, LTax, fReserveCell(QString()));
    DBGrid_AFPersonel->setItem(row, LPay, fReserveCell(QString()));
    m_editing = typing;
}

bool TForm_Fee_PayExitMonth::fErrorValue(const QString &person) const
{
    return fFeeHasPayslipOfMonth(person, MyEdit_PayDate->text());
}

void TForm_Fee_PayExitMonth::AclSelectOneExecute()
{
    const int row = DBGrid_BfPersonel->currentRow();
    if (!m_editing || row < 0) return;
    const QString person = DBGrid_BfPersonel->item(row, CCode)->text();
    if (fErrorValue(person)) {
        pMsgError(QStringLiteral("برای این پرسنل محاسبه فیش انجام شده است."));
    } else if (fListedRow(person) >= 0) {
        pMsgError(QStringLiteral("نام پرسنل مورد نظر در لیست پرداختها وجود دارد !"));
    } else {
        pAddListed(person, DBGrid_BfPersonel->item(row, CName)->text(),
                   DBGrid_BfPersonel->item(row, CCode)->data(Qt::UserRole).toInt());
    }
    DBGrid_BfPersonel->setCurrentCell(row + 1 < DBGrid_BfPersonel->rowCount() ? row + 1 : 0, CCode);
}

void TForm_Fee_PayExitMonth::AclSelectAllExecute()
{
    if (!m_editing) return;
    for (int row = 0; row < DBGrid_BfPersonel->rowCount(); ++row) {
        const QString person = DBGrid_BfPersonel->item(row, CCode)->text();
        if (fListedRow(person) >= 0 || fErrorValue(person)) continue;
        pAddListed(person, DBGrid_BfPersonel->item(row, CName)->text(),
                   DBGrid_BfPersonel->item(row, CCode)->data(Qt::UserRole).toInt());
    }
}

void TForm_Fee_PayExitMonth::AclDeSelectOneExecute()
{
    const int row = DBGrid_AFPersonel->currentRow();
    if (!m_editing || row < 0) return;
    // A posted row is named; the save refuses the payment whole.
    if (m_order > 0 && fFeeExtendedPayRowPosted(m_order, DBGrid_AFPersonel->item(row, LCode)->text()))
        pMsgError(Posted);
    DBGrid_AFPersonel->removeRow(row);
}

void TForm_Fee_PayExitMonth::AclDeSelectAllExecute()
{
    if (m_editing) DBGrid_AFPersonel->setRowCount(0);
}

void TForm_Fee_PayExitMonth::Calculate()
{
    QJsonArray rows;
    for (int row = 0; row < DBGrid_AFPersonel->rowCount(); ++row) {
        const std::optional<Money> price = fAmount(DBGrid_AFPersonel->item(row, LPrice)->text());
        rows.append(QJsonObject{
            {QStringLiteral("person"), DBGrid_AFPersonel->item(row, LCode)->text()},
            {QStringLiteral("fiat"), DBGrid_AFPersonel->item(row, LCode)->data(Qt::UserRole).toInt()},
            {QStringLiteral("price"), price ? price->toString() : QStringLiteral("0")}});
    }
    if (rows.isEmpty()) return;
    const QString cent = MyEdit_CentTax->text().trimmed();
    try {
        const QVariant percent = RadioButton_SeeTaxTrue->isChecked() && !cent.isEmpty()
                                     ? QVariant(cent.toInt())
                                     : QVariant(QMetaType(QMetaType::Int));
        for (const FeeExtendedPayTax &tax :
             fFeeExtendedPayTaxes(rows, fEmployee(), MyEdit_PayDate->text(), percent)) {
            const int row = fListedRow(tax.person);
            if (row < 0) continue;
            DBGrid_AFPersonel->item(row, LTax)->setText(fReserveAmount(tax.tax));
            DBGrid_AFPersonel->item(row, LPay)->setText(fReserveAmount(tax.pay));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fee_PayExitMonth::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightExtendedPayNew)) return;
    m_new = true;
    m_order = 0;
    pLock(false);
    AclClearExecute();
    PageControl1->setCurrentIndex(0);
    MyEdit_PayDate->setFocus();
}

bool TForm_Fee_PayExitMonth::fErrorChange(bool remove)
{
    try {
        pCheckFeeExtendedPayChange(m_order, remove);
    } catch (const SqlError &e) {
        pMsgError(fReserveRefusal(e.text));
        return true;
    }
    return false;
}

void TForm_Fee_PayExitMonth::AclEditExecute()
{
    if (m_order <= 0 || fAccessDenied(QStringLiteral("ويرايش"), RightExtendedPayEdit) || fErrorChange(false))
        return;
    m_new = false;
    // The edit starts from what is stored, with its version.
    AclFetchExecute();
    pLock(false);
    PageControl1->setCurrentIndex(0);
    MyEdit_PayDate->setFocus();
    CADO_PersonelList();
}

void TForm_Fee_PayExitMonth::AclUndoExecute()
{
    pLock(true);
    AclClearExecute();
    AclFetchExecute();
    pLock(true);
}

bool TForm_Fee_PayExitMonth::CheckValue()
{
    const auto refuse = [this](const QString &text, QWidget *focus) {
        pMsgError(text);
        PageControl1->setCurrentIndex(0);
        focus->setFocus();
        return false;
    };
    const QString date = MyEdit_PayDate->text();
    if (!fFeeValidSolarDate(date))
        return refuse(QStringLiteral("تاریخ پرداخت نامعتبر می باشد !"), MyEdit_PayDate);
    if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd)
        return refuse(QStringLiteral("تاریخ پرداخت باید در بازه سال مالی باشد !"), MyEdit_PayDate);
    if (fBehoof() <= 0) return refuse(QStringLiteral("عنوان عامل نامعتبر می باشد !"), MyEdit_Behoof);
    if (DBGrid_AFPersonel->rowCount() == 0)
        return refuse(QStringLiteral("هیچ پرسنلی در لیست پرداخت وجود ندارد !"), DBGrid_BfPersonel);
    if (RadioButton_SeeTaxTrue->isChecked() && MyEdit_CentTax->text().trimmed().toInt() == 0) {
        pMsgEnter(QStringLiteral("درصد مالیات"));
        MyEdit_CentTax->setFocus();
        return false;
    }
    for (int row = 0; row < DBGrid_AFPersonel->rowCount(); ++row)
        if (!fAmount(DBGrid_AFPersonel->item(row, LPrice)->text())) {
            DBGrid_AFPersonel->setCurrentCell(row, LPrice);
            return refuse(QStringLiteral("برای پرسنل %1 مبلغ پرداخت معتبر نیست.")
                              .arg(DBGrid_AFPersonel->item(row, LName)->text()),
                          DBGrid_AFPersonel);
        }
    return true;
}

bool TForm_Fee_PayExitMonth::AclOKExecute()
{
    if (!m_editing) return false;
    if (QWidget *editor = DBGrid_AFPersonel->indexWidget(DBGrid_AFPersonel->currentIndex()))
        editor->clearFocus();
    DBGrid_AFPersonel->setCurrentCell(-1, -1); // a cell being typed is written
    // A list without its first amount is computed by the parameters first.
    if (DBGrid_AFPersonel->rowCount() > 0 && DBGrid_AFPersonel->item(0, LPrice)->text().trimmed().isEmpty())
        AclAutomaticExecute();
    if (!CheckValue()) return false;
    Calculate();
    QJsonArray rows;
    for (int row = 0; row < DBGrid_AFPersonel->rowCount(); ++row)
        rows.append(QJsonObject{
            {QStringLiteral("person"), DBGrid_AFPersonel->item(row, LCode)->text()},
            {QStringLiteral("price"), fAmount(DBGrid_AFPersonel->item(row, LPrice)->text())->toString()}});
    const QString cent = MyEdit_CentTax->text().trimmed();
    try {
        m_order =
            fSaveFeeExtendedPay(m_new ? QVariant(QMetaType(QMetaType::Int)) : QVariant(m_order), fEmployee(),
                                fInsurance(), MyEdit_PayDate->text(), fBehoof(),
                                RadioButton_SeeTaxTrue->isChecked() ? QVariant(cent.toInt())
                                                                    : QVariant(QMetaType(QMetaType::Int)),
                                m_automatic ? m_automatic->AclSaveExecute() : QJsonObject(), rows,
                                m_new ? QVariant() : m_version);
    } catch (const SqlError &e) {
        // Changed elsewhere since it was read: the user may have the payment read again.
        if (fChangedElsewhere(e)) {
            if (fRefusedReadAgain(e)) AclUndoExecute();
        } else {
            pMsgError(fReserveRefusal(e.text));
        }
        return false;
    }
    pLock(true);
    CADO_HeaderExtendedPay();
    const int at = int(m_orders.indexOf(m_order));
    if (at >= 0) DBGrid_ListHeader->setCurrentCell(at, 0);
    AclFetchExecute();
    pLock(true);
    pMsgInfo(QStringLiteral("عملیات محاسبه با موفقیت انجام شد"));
    return true;
}

void TForm_Fee_PayExitMonth::AclDeleteExecute()
{
    if (m_order <= 0 || fAccessDenied(QStringLiteral("حذف"), RightExtendedPayDelete) || fErrorChange(true))
        return;
    if (fMsgDelete() != mrYes) return;
    try {
        pDeleteFeeExtendedPay(m_order);
    } catch (const SqlError &e) {
        return pMsgError(fReserveRefusal(e.text));
    }
    m_order = 0;
    CADO_HeaderExtendedPay();
    AclClearExecute();
    pLock(true);
}

QStringList TForm_Fee_PayExitMonth::fImportWorkbook(const QString &path)
{
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return {QStringLiteral("خطا در خواندن فایل اکسل")};
    }
    const XlsxSheet &sheet = book.sheets.first();
    // The codes already paid on this date for this item, asked once with the cells as bound values.
    QSet<QString> paid;
    try {
        paid = fFeePaidElsewhere(MyEdit_PayDate->text(), fBehoof(), m_order);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return {e.text};
    }
    QStringList lines;
    int read = 0;
    // From the second row; the first with column A or B empty ends the list.
    for (int row = 1; row < sheet.rowCount(); ++row) {
        const QString code = fCellText(sheet, row, 0).trimmed();
        const QString amount = fCellText(sheet, row, 1).trimmed();
        if (code.isEmpty() || amount.isEmpty()) break;
        ++read;
        int candidate = -1;
        for (int r = 0; r < DBGrid_BfPersonel->rowCount() && candidate < 0; ++r)
            if (DBGrid_BfPersonel->item(r, CCode)->text() == code) candidate = r;
        const std::optional<Money> price = fAmount(amount);
        if (paid.contains(code))
            lines << QStringLiteral(" شماره پرسنلی ") + code +
                         QStringLiteral(" در لیست پرداختها وجود دارد !");
        else if (candidate < 0)
            lines << QStringLiteral(" شماره پرسنلی ") + code + QStringLiteral(" در لیست افراد وجود ندارد !");
        else if (!price)
            lines << QStringLiteral(" شماره پرسنلی ") + code + QStringLiteral(" مبلغ نامعتبر دارد !");
        else if (const int listed = fListedRow(code); listed >= 0)
            DBGrid_AFPersonel->item(listed, LPrice)->setText(fFormatNumber(*price));
        else
            pAddListed(code, DBGrid_BfPersonel->item(candidate, CName)->text(),
                       DBGrid_BfPersonel->item(candidate, CCode)->data(Qt::UserRole).toInt(),
                       fFormatNumber(*price));
    }
    if (read == 0) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد\r\n"));
        return {QStringLiteral("هیچ سطر معتبری وجود ندارد")};
    }
    Calculate();
    // What was read, then each row left out with its reason.
    pMsgInfo(QStringLiteral("اطلاعات با موفقیت خوانده شد\r\n") + lines.join(QStringLiteral("\r\n")));
    return lines;
}

void TForm_Fee_PayExitMonth::btnImportFromExcelClick()
{
    if (!m_editing) return;
    if (DBGrid_BfPersonel->rowCount() == 0) return pMsgError(QStringLiteral("فردی در لیست وجود ندارد"));
    if (MyEdit_PayDate->text().contains(u'_') || MyEdit_PayDate->text().size() != 10) {
        pMsgError(QStringLiteral("تاریخ پرداخت مشخص نشده"));
        return MyEdit_PayDate->setFocus();
    }
    if (fBehoof() <= 0) return pMsgError(QStringLiteral("عامل انتخاب نشده "));
    const QString path = fOpenFileDialog(this, QStringLiteral("خواندن از اکسل"), FileFilter::fWorkbook());
    if (!path.isEmpty()) fImportWorkbook(path);
}

void TForm_Fee_PayExitMonth::AclPayTypeExecute()
{
    if (m_order <= 0 || !Registry::fHasForm(QStringLiteral("TForm_Fee_FeePayType"))) return;
    const RegisteredForm made = Registry::fCreateForm(QStringLiteral("TForm_Fee_FeePayType"), this);
    std::unique_ptr<QWidget> form(made.form);
    auto *dialog = qobject_cast<QDialog *>(form.get());
    if (!dialog) return;
    dialog->setProperty("Tag", int(PayTypeSource::ExtendedPay));
    dialog->setProperty("OrderCode", m_order);
    dialog->setProperty("PayDate", MyEdit_PayDate->text());
    dialog->move(x() + 1, y() + 28);
    fShowFormModal(*dialog);
}

bool TForm_Fee_PayExitMonth::fOpenPrint()
{
    try {
        pOpenFeeExtendedPayPrint(*ADO_Print, m_order);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Fee_PayExitMonth::AclAutomaticExecute()
{
    if (!m_automatic) return;
    if (fBehoof() <= 0) {
        pMsgError(QStringLiteral("عنوان عامل نامعتبر می باشد !"));
        return MyEdit_Behoof->setFocus();
    }
    if (RadioButton_SeeTaxTrue->isChecked() && MyEdit_CentTax->text().trimmed().toInt() == 0) {
        pMsgEnter(QStringLiteral("درصد مالیات"));
        return MyEdit_CentTax->setFocus();
    }
    if (DBGrid_AFPersonel->rowCount() == 0) return pMsgError(QStringLiteral("پرسنل را مشخص کنید."));
    m_automatic->MyEdit_FixPrice->clear();
    m_automatic->pSetEditable(m_editing);
    m_automatic->move(x() + (width() - m_automatic->width()) / 2, y() + 40);
    fShowFormModal(*m_automatic);
}

void TForm_Fee_PayExitMonth::pApplyAutomatic()
{
    QStringList persons;
    for (int row = 0; row < DBGrid_AFPersonel->rowCount(); ++row)
        persons << DBGrid_AFPersonel->item(row, LCode)->text();
    const auto amounts = m_automatic->fAmounts(persons);
    if (!amounts) return;
    const bool typing = m_editing;
    m_editing = false; // one tax calculation for the whole list
    for (int row = 0; row < DBGrid_AFPersonel->rowCount(); ++row) {
        const Money amount = amounts->value(DBGrid_AFPersonel->item(row, LCode)->text());
        DBGrid_AFPersonel->item(row, LPrice)->setText(amount.isZero() ? QString() : fFormatNumber(amount));
    }
    m_editing = typing;
    Calculate();
}
