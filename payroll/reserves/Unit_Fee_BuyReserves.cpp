#include "reserves/Unit_Fee_BuyReserves.h"

#include "reserves/Unit_Fee_BuyReservesData.h"
#include "reserves/Unit_Fee_FeePayTypeData.h"
#include "reserves/Unit_Fee_ReserveControls.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using FeeReserve::Kind;

namespace {
enum Column
{
    Code,
    Name,
    Days,
    Saved,
    Price,
    Tax,
    Net
};

Exact fReserveExact(const QString &text)
{
    return Exact(Decimal::fromText(QString(text).remove(u',').trimmed()).value_or(Decimal()));
}

} // namespace

TForm_Fee_BuyReserves::TForm_Fee_BuyReserves(Kind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind == Kind::Tide    ? QStringLiteral("Form_Fee_BuyTide")
                  : kind == Kind::Years ? QStringLiteral("Form_Fee_BuyYears")
                                        : QStringLiteral("Form_Fee_BuyVacation"));
    setWindowTitle(kind == Kind::Tide    ? QStringLiteral("محاسبه  عيدي")
                   : kind == Kind::Years ? QStringLiteral("محاسبه سنوات")
                                         : QStringLiteral("محاسبه مرخصي"));
    setLayoutDirection(Qt::RightToLeft);
    m_reserve = kind != Kind::Tide;

    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    ComboBox_MonthName = combo("ComboBox_MonthName");
    ComboBox_MonthNo = combo("ComboBox_MonthNo");
    ComboBox_MonthNo->hide();
    DBLookupComboBox1 = combo("DBLookupComboBox1");
    DBLookup_Insurance = combo("DBLookup_Insurance");
    ComboBox_IndexKind = combo("ComboBox_IndexKind");
    ComboBox_PayType = combo("ComboBox_PayType");
    ComboBox_PayType->addItems({QStringLiteral("نامشخص"), QStringLiteral("بانک"), QStringLiteral("صندوق"),
                                QStringLiteral("حقوق پرداختنی")});
    CheckBox_DisablePersonel = new QCheckBox(QStringLiteral("انتخاب پرسنل غير فعال"), this);
    CheckBox_DisablePersonel->setObjectName(QStringLiteral("CheckBox_DisablePersonel"));
    CheckBox_TaxTable = new QCheckBox(QStringLiteral(" طبق جدول"), this);
    CheckBox_TaxTable->setObjectName(QStringLiteral("CheckBox_TaxTable"));
    CheckBox_Cent = new QCheckBox(QStringLiteral("درصدي"), this);
    CheckBox_Cent->setObjectName(QStringLiteral("CheckBox_Cent"));
    MyEdit_CentTax = new QLineEdit(QStringLiteral("0"), this);
    MyEdit_CentTax->setObjectName(QStringLiteral("MyEdit_CentTax"));
    MyEdit_CentTax->setInputMask(QStringLiteral("000;"));
    MyEdit_CentTax->setMaximumWidth(50);
    MyEdit_Date = new QLineEdit(this);
    MyEdit_Date->setObjectName(QStringLiteral("MyEdit_Date"));
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_Date->setLayoutDirection(Qt::LeftToRight);
    MyEdit_Date->setMaximumWidth(110);
    // The two tax boxes stay opposite; the percentage is typed only under "درصدي".
    connect(CheckBox_TaxTable, &QCheckBox::toggled, this, [this](bool on) {
        CheckBox_Cent->setChecked(!on);
        MyEdit_CentTax->setReadOnly(on);
        if (on) MyEdit_CentTax->setText(QStringLiteral("0"));
    });
    connect(CheckBox_Cent, &QCheckBox::toggled, this,
            [this](bool on) { CheckBox_TaxTable->setChecked(!on); });
    CheckBox_TaxTable->setChecked(true);

    pFiscalMonths(ComboBox_MonthName, ComboBox_MonthNo);
    pFillPayrollLookups(DBLookupComboBox1, DBLookup_Insurance);
    if (PayrollPeriod().EmployeeType > 0) {
        const int at = DBLookupComboBox1->findData(PayrollPeriod().EmployeeType);
        if (at >= 0) DBLookupComboBox1->setCurrentIndex(at);
    }
    if (!PayrollPeriod().YearMonth.isEmpty()) {
        const int at = ComboBox_MonthNo->findText(PayrollPeriod().YearMonth);
        if (at >= 0) ComboBox_MonthName->setCurrentIndex(at);
    }

    MyDBGrid_RPersonel = fReserveGrid(
        this, "MyDBGrid_RPersonel",
        {QStringLiteral("کد پرسنل"), QStringLiteral("نام پرسنل"), QStringLiteral("مجموع روزها")});
    MyDBGrid_LPersonel = fReserveGrid(
        this, "MyDBGrid_LPersonel",
        {QStringLiteral("کد پرسنل"), QStringLiteral("نام پرسنل"), QStringLiteral("مجموع روزها"),
         m_kind == Kind::Vacation ? QStringLiteral("ذخيره مرخصي") : QStringLiteral("ذخيره سنوات"),
         QStringLiteral("مبلغ ناخالص"), QStringLiteral("مبلغ ماليات"), QStringLiteral("خالص پرداختي")});
    MyDBGrid_LPersonel->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
    MyDBGrid_LPersonel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (m_kind == Kind::Tide) MyDBGrid_LPersonel->hideColumn(Saved);

    AclSelectOne =
        fReserveAction(this, "AclSelectOne", QStringLiteral("افزودن <"), QStringLiteral("افزودن يک نفر"));
    AclSelectAll =
        fReserveAction(this, "AclSelectAll", QStringLiteral("همه <<"), QStringLiteral("افزودن همه"));
    AclDeSelectOne =
        fReserveAction(this, "AclDeSelectOne", QStringLiteral("> حذف"), QStringLiteral("حذف يک نفر"));
    AclDeSelectAll =
        fReserveAction(this, "AclDeSelectAll", QStringLiteral(">> حذف همه"), QStringLiteral("حذف همه"));
    AclCalculate = fReserveAction(this, "AclCalculate", QStringLiteral("محاسبه"));
    AclPayType = fReserveAction(this, "AclPayType", QStringLiteral("ثبت نحوه پرداخت"),
                                QStringLiteral("نحوه پرداخت رديفهاي انتخاب شده"));
    AclExit = fReserveAction(this, "AclExit", QStringLiteral("خروج"));
    AclExit->setShortcut(Qt::Key_Escape);
    connect(AclSelectOne, &QAction::triggered, this, &TForm_Fee_BuyReserves::AclSelectOneExecute);
    connect(AclSelectAll, &QAction::triggered, this, &TForm_Fee_BuyReserves::AclSelectAllExecute);
    connect(AclDeSelectOne, &QAction::triggered, this, &TForm_Fee_BuyReserves::AclDeSelectOneExecute);
    connect(AclDeSelectAll, &QAction::triggered, this, &TForm_Fee_BuyReserves::AclDeSelectAllExecute);
    connect(AclCalculate, &QAction::triggered, this, [this] { AclCalculateExecute(); });
    connect(AclPayType, &QAction::triggered, this, &TForm_Fee_BuyReserves::AclPayTypeExecute);
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
    // F4 copies the days of the row above: the bonus's in any column, the reserves' in the days column only.
    AclCopyColumn = fReserveAction(this, "AclCopyColumn", QStringLiteral("کپی روزها"));
    AclCopyColumn->setShortcut(Qt::Key_F4);
    AclCopyColumn->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    MyDBGrid_LPersonel->addAction(AclCopyColumn);
    connect(AclCopyColumn, &QAction::triggered, this, [this] {
        const int row = MyDBGrid_LPersonel->currentRow();
        if (row < 1) return;
        if (m_kind != Kind::Tide && (!m_reserve || MyDBGrid_LPersonel->currentColumn() != Days)) return;
        MyDBGrid_LPersonel->item(row, Days)->setText(MyDBGrid_LPersonel->item(row - 1, Days)->text());
    });
    // Enter moves down the list, from the last row to the first.
    auto *nextRow = new QAction(this);
    nextRow->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    nextRow->setShortcutContext(Qt::WidgetShortcut);
    MyDBGrid_LPersonel->addAction(nextRow);
    connect(nextRow, &QAction::triggered, this, [this] {
        const int rows = MyDBGrid_LPersonel->rowCount();
        if (rows == 0) return;
        MyDBGrid_LPersonel->setCurrentCell((MyDBGrid_LPersonel->currentRow() + 1) % rows,
                                           qMax(0, MyDBGrid_LPersonel->currentColumn()));
    });
    AclExportTo =
        fReserveAction(this, "AclExportTo", QStringLiteral("خروجي به"), QStringLiteral("ارسال به اکسل"));
    connect(AclExportTo, &QAction::triggered, this, [this] {
        if (!fExcelExportAllowed(this, windowTitle())) return;
        TForm_Main_ExportTo exporter(this);
        exporter.ADOExportGridPivot(MyDBGrid_LPersonel->model(), windowTitle(), windowTitle());
        fShowFormModal(exporter);
    });
    AclPayTypeReport = fReserveAction(this, "AclPayTypeReport", QStringLiteral("گزارش نحوه پرداخت"));
    connect(AclPayTypeReport, &QAction::triggered, this, &TForm_Fee_BuyReserves::AclPayTypeReportExecute);
    ADO_Print = new DataSet(this);
    CheckBox_Sum = new QCheckBox(QStringLiteral("گزارش به شکل تجمعي"), this);
    CheckBox_Sum->setObjectName(QStringLiteral("CheckBox_Sum"));
    CheckBox_Month = new QCheckBox(QStringLiteral("به تفکيک ماه"), this);
    CheckBox_Month->setObjectName(QStringLiteral("CheckBox_Month"));
    CheckBox_Month->setEnabled(false);
    connect(CheckBox_Sum, &QCheckBox::toggled, CheckBox_Month, &QCheckBox::setEnabled);
    ComboBox_Report = combo("ComboBox_Report");
    const QString thing = m_kind == Kind::Tide    ? QStringLiteral("عيدي")
                          : m_kind == Kind::Years ? QStringLiteral("سنوات")
                                                  : QStringLiteral("مرخصي");
    ComboBox_Report->addItems({QStringLiteral("صدور فيش ") + thing, QStringLiteral("گزارش ") + thing});

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(AclCalculate);
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral("نحوه پرداخت :"), this));
    bar->addWidget(ComboBox_PayType);
    bar->addAction(AclPayType);
    bar->addAction(AclPayTypeReport);
    bar->addAction(AclExportTo);
    bar->addSeparator();
    bar->addWidget(ComboBox_Report);
    // The bonus slip carries the message typed here.
    MyEdit_Message = new QLineEdit(this);
    MyEdit_Message->setObjectName(QStringLiteral("MyEdit_Message"));
    MyEdit_Message->setToolTip(QStringLiteral("پیغام نمایشی در فیش"));
    bar->addActions(fReservePrintActions(
        this, [this] { return fOpenPrint(); }, ADO_Print,
        [this] {
            return QVariantMap{{QStringLiteral("Memo_Message"),
                                m_kind == Kind::Tide ? MyEdit_Message->text().trimmed() : QString()}};
        }));
    bar->addSeparator();
    bar->addAction(AclExit);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("ماه :"), this));
    choices->addWidget(ComboBox_MonthName);
    choices->addWidget(new QLabel(QStringLiteral("نوع استخدامي :"), this));
    choices->addWidget(DBLookupComboBox1);
    choices->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this));
    choices->addWidget(DBLookup_Insurance);
    choices->addWidget(new QLabel(QStringLiteral("تاريخ پرداخت :"), this));
    choices->addWidget(MyEdit_Date);
    choices->addStretch(1);
    auto *kinds = new QHBoxLayout;
    auto *kindLabel = new QLabel(m_kind == Kind::Tide ? QStringLiteral("انواع محاسبه عيدي:")
                                 : m_kind == Kind::Years ? QStringLiteral("انواع محاسبه بازخريد سنوات :")
                                                         : QStringLiteral("انواع محاسبه بازخريد مرخصي :"),
                                 this);
    kindLabel->setObjectName(QStringLiteral("Label_IndexKind"));
    kinds->addWidget(kindLabel);
    kinds->addWidget(ComboBox_IndexKind);
    kinds->addWidget(CheckBox_TaxTable);
    kinds->addWidget(CheckBox_Cent);
    kinds->addWidget(MyEdit_CentTax);
    kinds->addWidget(new QLabel(QStringLiteral("%"), this));
    kinds->addWidget(CheckBox_DisablePersonel);
    kinds->addWidget(CheckBox_Sum);
    kinds->addWidget(CheckBox_Month);
    kinds->addStretch(1);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QAction *action : {AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_RPersonel, 2);
    lists->addLayout(buttons);
    lists->addWidget(MyDBGrid_LPersonel, 4);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(choices);
    layout->addLayout(kinds);
    if (m_kind == Kind::Tide) {
        auto *message = new QHBoxLayout;
        message->addWidget(new QLabel(QStringLiteral("پيغام در فيش :"), this));
        message->addWidget(MyEdit_Message, 1);
        layout->addLayout(message);
    } else {
        MyEdit_Message->hide();
    }
    layout->addLayout(lists, 1);
    resize(1100, 600);

    for (QComboBox *box : {ComboBox_MonthName, DBLookupComboBox1, DBLookup_Insurance, ComboBox_IndexKind})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling) DataDataChange();
        });
    connect(CheckBox_DisablePersonel, &QCheckBox::toggled, this, [this] { DataDataChange(); });
    pShowKinds();
}

void TForm_Fee_BuyReserves::showEvent(QShowEvent *event)
{
    const QVariant tag = property("Tag");
    if (tag.isValid()) pSetMode(tag.toInt());
    QDialog::showEvent(event);
    DataDataChange();
}

void TForm_Fee_BuyReserves::pSetMode(int tag)
{
    m_reserve = m_kind != Kind::Tide && (tag == 0 || tag == 2);
    pShowKinds();
}

bool TForm_Fee_BuyReserves::fReserveMode() const
{
    return m_reserve;
}

int TForm_Fee_BuyReserves::fIndexKind() const
{
    if (m_kind == Kind::Tide) return qMax(0, ComboBox_IndexKind->currentIndex());
    return m_reserve ? 0 : ComboBox_IndexKind->currentIndex() + 1;
}

void TForm_Fee_BuyReserves::pShowKinds()
{
    m_filling = true;
    ComboBox_IndexKind->clear();
    if (m_kind == Kind::Tide)
        ComboBox_IndexKind->addItems({QStringLiteral("پرداخت عيدي(بين ماه)"),
                                      QStringLiteral("پرداخت عيدي(با کارکرد ماهانه)"),
                                      QStringLiteral("پرداخت عيدي (اتمام فعاليت)")});
    else {
        const QString thing = m_kind == Kind::Years ? QStringLiteral("سنوات") : QStringLiteral("مرخصي");
        ComboBox_IndexKind->addItems({QStringLiteral("پرداخت %1(بين ماه)").arg(thing),
                                      QStringLiteral("پرداخت %1(با کارکرد ماهانه)").arg(thing),
                                      QStringLiteral("پرداخت %1(اتمام فعاليت)").arg(thing)});
        ComboBox_IndexKind->setCurrentIndex(1);
    }
    m_filling = false;
    // A reserve is not paid: no kind, no tax, no payment method.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ComboBox_IndexKind, findChild<QLabel *>(QStringLiteral("Label_IndexKind")), CheckBox_TaxTable,
             CheckBox_Cent, MyEdit_CentTax, ComboBox_PayType})
        if (w) w->setVisible(!m_reserve);
    AclPayType->setVisible(!m_reserve);
    AclPayTypeReport->setVisible(!m_reserve);
    ComboBox_Report->setVisible(!m_reserve); // a reserve prints its list
    for (int c : {int(Price), int(Tax)})
        MyDBGrid_LPersonel->setColumnHidden(c, m_reserve);
}

FeeReserve::Run TForm_Fee_BuyReserves::fRun() const
{
    FeeReserve::Run run;
    run.kind = m_kind;
    run.company = Session.CompanyCode;
    const QString ym = ComboBox_MonthNo->itemText(ComboBox_MonthName->currentIndex());
    run.year = ym.left(4).toInt();
    run.month = ym.mid(5, 2).toInt();
    run.employee = DBLookupComboBox1->currentData().toInt();
    run.insurance = DBLookup_Insurance->currentData().toInt();
    run.payDate = MyEdit_Date->text();
    run.taxTable = CheckBox_TaxTable->isChecked() || m_reserve;
    run.cent = run.taxTable ? Exact(Money()) : fReserveExact(MyEdit_CentTax->text());
    return run;
}

void TForm_Fee_BuyReserves::DataDataChange()
{
    const FeeReserve::Run run = fRun();
    MyDBGrid_RPersonel->setRowCount(0);
    MyDBGrid_LPersonel->setRowCount(0);
    m_candidates.clear();
    if (run.year <= 0 || run.employee <= 0 || run.insurance <= 0) return;
    const QString ym = ComboBox_MonthNo->itemText(ComboBox_MonthName->currentIndex());
    pSetPayrollMonth(ym, ComboBox_MonthName->currentText());
    pSetPayrollEmployeeType(run.employee, DBLookupComboBox1->currentText());
    // The pay date is the month's last day until the user types another.
    const QString last =
        QStringLiteral("%1/%2").arg(ym).arg(fMonthDays(run.year, run.month), 2, 10, QLatin1Char('0'));
    if (!MyEdit_Date->text().startsWith(ym)) MyEdit_Date->setText(last);
    try {
        QString error;
        const auto settings = FeeReserve::fSettings(run, QSqlDatabase::database(Connection::Main), &error);
        const int minutes = settings ? int(settings->minutesDay) : 0;
        m_versions = fFeeReserveVersions();
        for (const FeeReserve::Person &person : fFeeReserveCandidates(
                 run, CheckBox_DisablePersonel->isChecked(), m_reserve, minutes, fIndexKind()))
            m_candidates.insert(person.code, person);
        for (const FeeStoredReserve &stored : fFeeStoredReserves(run, fIndexKind())) {
            FeeReserve::Person person = m_candidates.value(stored.code);
            person.code = stored.code;
            person.name = stored.name;
            person.days = fReserveExact(stored.days);
            person.fiat = stored.fiat;
            person.index = fIndexKind();
            pAddRow(person, stored.price, stored.tax, stored.pay);
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    for (const FeeReserve::Person &person : std::as_const(m_candidates)) {
        if (fListed(person.code)) continue;
        const int row = MyDBGrid_RPersonel->rowCount();
        MyDBGrid_RPersonel->insertRow(row);
        MyDBGrid_RPersonel->setItem(row, Code, fReserveCell(person.code));
        MyDBGrid_RPersonel->setItem(row, Name, fReserveCell(person.name));
        MyDBGrid_RPersonel->setItem(row, Days, fReserveCell(person.days.toText(2)));
    }
    MyDBGrid_RPersonel->sortItems(Code);
}

bool TForm_Fee_BuyReserves::fListed(const QString &code) const
{
    for (int row = 0; row < MyDBGrid_LPersonel->rowCount(); ++row)
        if (MyDBGrid_LPersonel->item(row, Code)->text() == code) return true;
    return false;
}

void TForm_Fee_BuyReserves::pAddRow(const FeeReserve::Person &person, const QString &price,
                                    const QString &tax, const QString &pay)
{
    const int row = MyDBGrid_LPersonel->rowCount();
    MyDBGrid_LPersonel->insertRow(row);
    MyDBGrid_LPersonel->setItem(row, Code, fReserveCell(person.code));
    MyDBGrid_LPersonel->setItem(row, Name, fReserveCell(person.name));
    MyDBGrid_LPersonel->setItem(row, Days, fReserveCell(person.days.toText(2), true));
    MyDBGrid_LPersonel->setItem(row, Saved, fReserveCell(fFormatNumber(person.saved)));
    MyDBGrid_LPersonel->setItem(row, Price, fReserveCell(fReserveAmount(price)));
    MyDBGrid_LPersonel->setItem(row, Tax, fReserveCell(fReserveAmount(tax)));
    MyDBGrid_LPersonel->setItem(row, Net, fReserveCell(fReserveAmount(pay)));
}

void TForm_Fee_BuyReserves::pAddCandidate(int row)
{
    FeeReserve::Person person = m_candidates.value(MyDBGrid_RPersonel->item(row, Code)->text());
    person.index = fIndexKind();
    pAddRow(person);
    MyDBGrid_RPersonel->removeRow(row);
}

void TForm_Fee_BuyReserves::AclSelectOneExecute()
{
    const int row = MyDBGrid_RPersonel->currentRow();
    if (row < 0) return;
    const QString code = MyDBGrid_RPersonel->item(row, Code)->text();
    if (fListed(code)) return pMsgError(QStringLiteral("نام پرسنل مورد نظر در لیست اضافه شده است."));
    try {
        const QList<FeeReserveAddRefusal> refused = fFeeReserveAddRefusals(fRun(), fIndexKind(), {code});
        if (!refused.isEmpty()) return pMsgError(refused.first().text);
    } catch (const SqlError &e) {
        return pMsgServerRefusal(e);
    }
    pAddCandidate(row);
}

// Every candidate the add step takes, the others left without a word; a leave buy-back is refused whole,
// naming them, while any of them has a calculated payslip of the month, and a bonus at the end of employment
// once the month's tax file is made.
void TForm_Fee_BuyReserves::AclSelectAllExecute()
{
    QStringList codes;
    for (int row = 0; row < MyDBGrid_RPersonel->rowCount(); ++row)
        codes << MyDBGrid_RPersonel->item(row, Code)->text();
    if (codes.isEmpty()) return;
    QList<FeeReserveAddRefusal> refused;
    try {
        refused = fFeeReserveAddRefusals(fRun(), fIndexKind(), codes);
    } catch (const SqlError &e) {
        return pMsgServerRefusal(e);
    }
    QStringList paid;
    QSet<QString> left;
    for (const FeeReserveAddRefusal &r : std::as_const(refused)) {
        left.insert(r.code);
        if (r.reason == FeeReserveAddRefusal::Payslip) paid << r.code;
        if (m_kind == Kind::Tide && r.reason == FeeReserveAddRefusal::TaxFile) return pMsgError(r.text);
    }
    if (m_kind == Kind::Vacation && !m_reserve && !paid.isEmpty())
        return pMsgError(QStringLiteral(" برای پرسنل به شماره ") + paid.join(QStringLiteral(" , ")) +
                         QStringLiteral(" در ماه انتخاب شده فیش حقوقی صادر شده است"));
    for (int row = MyDBGrid_RPersonel->rowCount() - 1; row >= 0; --row) {
        const QString code = MyDBGrid_RPersonel->item(row, Code)->text();
        if (!left.contains(code) && !fListed(code)) pAddCandidate(row);
    }
}

bool TForm_Fee_BuyReserves::fRemove(int row, QString *why)
{
    const FeeReserve::Run run = fRun();
    const QString code = MyDBGrid_LPersonel->item(row, Code)->text();
    try {
        pDeleteFeeReserve(run, code, fIndexKind());
    } catch (const SqlError &e) {
        *why = fReserveRefusal(e.text);
        return false;
    }
    MyDBGrid_LPersonel->removeRow(row);
    return true;
}

void TForm_Fee_BuyReserves::AclDeSelectOneExecute()
{
    const int row = MyDBGrid_LPersonel->currentRow();
    if (row < 0) return;
    QString why;
    if (!fRemove(row, &why)) return pMsgError(why);
    DataDataChange();
}

void TForm_Fee_BuyReserves::AclDeSelectAllExecute()
{
    QStringList lines;
    for (int row = MyDBGrid_LPersonel->rowCount() - 1; row >= 0; --row) {
        QString why;
        if (!fRemove(row, &why)) lines << why;
    }
    DataDataChange();
    pShowReserveResult(lines, QStringLiteral("عملیات با موفقیت انجام شد"));
}

QStringList TForm_Fee_BuyReserves::AclCalculateExecute()
{
    // Nothing chosen is nothing done, not a calculation that went well.
    if (MyDBGrid_LPersonel->rowCount() == 0) {
        pMsgError(QStringLiteral("پرسنل مورد نظر را انتخاب کنید."));
        return {QStringLiteral("پرسنل مورد نظر را انتخاب کنید.")};
    }
    FeeReserve::Run run = fRun();
    QStringList lines;
    QList<FeeReserve::Person> refused;
    if (!m_reserve && !run.taxTable &&
        (run.cent < Exact(Money()) || fReserveExact(QStringLiteral("100")) < run.cent)) {
        pMsgError(QStringLiteral("درصد مالیات باید بین 0 تا 100 باشد."));
        return {QStringLiteral("درصد مالیات باید بین 0 تا 100 باشد.")};
    }
    const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    QString error;
    if (m_kind == Kind::Tide && run.taxTable) {
        // The run goes on: without an exempt bracket the bonus keeps no exempt part.
        try {
            if (!FeeReserve::fTideExemptBound(run, db))
                pMsgError(QStringLiteral("جدول مالیاتی شما دارای مبلغ معافیت مالیاتی نمی باشد ."));
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return {e.text};
        }
    }
    for (int row = 0; row < MyDBGrid_LPersonel->rowCount(); ++row) {
        const QString code = MyDBGrid_LPersonel->item(row, Code)->text();
        FeeReserve::Person person = m_candidates.value(code);
        person.code = code;
        person.name = MyDBGrid_LPersonel->item(row, Name)->text();
        person.index = fIndexKind();
        person.days = fReserveExact(MyDBGrid_LPersonel->item(row, Days)->text());
        // Each person alone, so a refusal names the person and keeps the others' rows; the figures are the
        // server's.
        FeeReserve::Run one = run;
        one.rows = {FeeReserve::Row{
            .person = code, .index = person.index, .days = person.days, .version = m_versions.value(code)}};
        QString state;
        error = FeeReserve::fSave(one, db, &state);
        if (error.isEmpty()) continue;
        error = fReserveRefusal(error);
        lines << (error.startsWith(QStringLiteral("برای"))
                      ? error
                      : QStringLiteral("برای پرسنل \"%1\" %2").arg(person.name, error.trimmed()));
        // A person whose reserves another writer changed since they were read is shown as stored again.
        if (state != QLatin1String("TV001")) refused << person;
    }
    DataDataChange();
    // A refused person stays on the list with the days typed, as nothing of it was stored.
    for (const FeeReserve::Person &person : std::as_const(refused)) {
        if (fListed(person.code)) continue;
        pAddRow(person);
        for (int row = MyDBGrid_RPersonel->rowCount() - 1; row >= 0; --row)
            if (MyDBGrid_RPersonel->item(row, Code)->text() == person.code)
                MyDBGrid_RPersonel->removeRow(row);
    }
    pShowReserveResult(lines, QStringLiteral("عملیات محاسبه با موفقیت انجام شد"));
    return lines;
}

void TForm_Fee_BuyReserves::AclPayTypeExecute()
{
    if (m_reserve) return;
    const FeeReserve::Run run = fRun();
    QStringList codes;
    for (const QModelIndex &index : MyDBGrid_LPersonel->selectionModel()->selectedRows())
        codes << MyDBGrid_LPersonel->item(index.row(), Code)->text();
    if (codes.isEmpty()) return pMsgError(QStringLiteral("پرسنل مورد نظر را انتخاب کنید."));
    try {
        pSetFeeReservePayType(run, fIndexKind(), codes, ComboBox_PayType->currentIndex());
    } catch (const SqlError &e) {
        return pMsgError(fReserveRefusal(e.text));
    }
    pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
}

void TForm_Fee_BuyReserves::AclPayTypeReportExecute()
{
    if (m_reserve || !Registry::fHasForm(QStringLiteral("TForm_Fee_FeePayType"))) return;
    // The bonus's second type and the buy-backs "with the monthly work record" are paid with the payslip.
    if (ComboBox_IndexKind->currentIndex() == 1) return;
    const RegisteredForm made = Registry::fCreateForm(QStringLiteral("TForm_Fee_FeePayType"), this);
    std::unique_ptr<QWidget> form(made.form);
    auto *dialog = qobject_cast<QDialog *>(form.get());
    if (!dialog) return;
    dialog->setProperty("Tag", int(m_kind == Kind::Tide    ? PayTypeSource::Tide
                                   : m_kind == Kind::Years ? PayTypeSource::Years
                                                           : PayTypeSource::Vacation));
    dialog->move(x() + 1, y() + 28);
    fShowFormModal(*dialog);
}

QString TForm_Fee_BuyReserves::fOpenPrint()
{
    const FeeReserve::Run run = fRun();
    QStringList codes;
    for (int row = 0; row < MyDBGrid_LPersonel->rowCount(); ++row)
        codes << MyDBGrid_LPersonel->item(row, Code)->text();
    const bool sum = CheckBox_Sum->isChecked();
    const bool byMonth = !sum || CheckBox_Month->isChecked();
    try {
        pOpenFeeReservePrint(*ADO_Print, run, fIndexKind(), codes, sum, byMonth);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return {};
    }
    const QString name = m_kind == Kind::Tide    ? QStringLiteral("Tide")
                         : m_kind == Kind::Years ? QStringLiteral("Years")
                                                 : QStringLiteral("Vacation");
    if (m_reserve) return QStringLiteral("Rep_Fee_BuySave") + name;
    if (ComboBox_Report->currentIndex() == 0) return QStringLiteral("Rep_Fee_Buy") + name;
    return QStringLiteral("Rep_Fee_Buy") + name + QStringLiteral("List");
}
