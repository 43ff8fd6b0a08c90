#include "month/Unit_Fee_DifferenceMonthFee.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/Unit_WindowAction.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "month/Unit_Fee_ListBehoofCodeMonthfee.h"
#include "month/Unit_Fee_MonthChoices.h"
#include "month/Unit_Fee_ReportDiff.h"
#include "month/Unit_Fee_Supplement.h"
#include "text/Unit_SolarCalendar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int RightCalculate = 706, RightRemove = 707;

QTableWidget *fGrid(const QStringList &titles, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setMinimumSectionSize(30);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return grid;
}

// Fills a grid with a query's rows, its columns in order; amounts in thousands groups.
void pFill(QTableWidget *grid, QSqlQuery &q, int firstAmount)
{
    grid->setRowCount(0);
    while (q.next()) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString text = c >= firstAmount
                                     ? QLocale(QLocale::English).toString(q.value(c).toDouble(), 'f', 0)
                                     : q.value(c).toString();
            grid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}
} // namespace

TForm_Fee_DifferenceMonthFee::TForm_Fee_DifferenceMonthFee(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DifferenceMonthFee"));
    setWindowTitle(QStringLiteral("محاسبه و صدور فيش متمم"));
    setLayoutDirection(Qt::RightToLeft);
    pMakeMonthChoices(this, DBLookup_Insurance, DBLookupComboBox1, ComboBox_MonthName, ComboBox_MonthNo);
    MyDBGrid_Personel = fGrid({QStringLiteral("کد پرسنلي"), QStringLiteral("نام"),
                               QStringLiteral("نام خانوادگي"), QStringLiteral("شماره حکم")},
                              this);
    MyDBGrid_Personel->setObjectName(QStringLiteral("MyDBGrid_Personel"));
    MyDBGrid_MonthFee =
        fGrid({QStringLiteral("کد پرسنلي"), QStringLiteral("نام"), QStringLiteral("نام خانوادگي"),
               QStringLiteral("شماره حکم"), QStringLiteral("جمع مزايا"), QStringLiteral("جمع کسورات"),
               QStringLiteral("خالص پرداختي")},
              this);
    MyDBGrid_MonthFee->setObjectName(QStringLiteral("MyDBGrid_MonthFee"));
    StatusBar = new QLabel(this);

    AclSelectOne =
        fWindowAction(this, "AclSelectOne", QStringLiteral("افزودن يک نفر به ليست حقوق"), {}, [this] {
            QList<int> rows;
            for (const QModelIndex &index : MyDBGrid_Personel->selectionModel()->selectedRows())
                rows << index.row();
            if (rows.isEmpty() && MyDBGrid_Personel->currentRow() >= 0)
                rows << MyDBGrid_Personel->currentRow();
            pShowLines(fAdd(rows));
        });
    AclSelectAll =
        fWindowAction(this, "AclSelectAll", QStringLiteral("افزودن تمام افراد به ليست حقوق"), {}, [this] {
            QList<int> rows;
            for (int r = 0; r < MyDBGrid_Personel->rowCount(); ++r)
                rows << r;
            pShowLines(fAdd(rows));
        });
    AclDeSelectOne = fWindowAction(this, "AclDeSelectOne", QStringLiteral("حذف يک نفر از ليست حقوق"), {},
                                   [this] { pRemove(false); });
    AclDeSelectAll = fWindowAction(this, "AclDeSelectAll", QStringLiteral("حذف تمامي افراد از ليست حقوق"), {},
                                   [this] { pRemove(true); });
    AclCalculateFee = fWindowAction(this, "AclCalculateFee", QStringLiteral("محاسبه حقوق "), {}, [this] {
        if (fAccessDenied(QStringLiteral("محاسبه"), RightCalculate)) return;
        const QStringList lines = fCalculate();
        if (lines.isEmpty()) return pBalloonStatus(1);
        pShowLines(lines);
    });
    Acl_Report = fWindowAction(this, "Acl_Report", QStringLiteral("جزئیات محاسبه"), {}, [this] {
        const int r = MyDBGrid_MonthFee->currentRow();
        if (r < 0) return;
        TForm__Fee_ReportDiff report(PayrollPeriod().Year, PayrollPeriod().Month,
                                     MyDBGrid_MonthFee->item(r, 0)->text(),
                                     MyDBGrid_MonthFee->item(r, 3)->text().toInt(), fEmployee(), this);
        report.setWindowState(Qt::WindowMaximized);
        report.exec();
    });
    AclCtrlA = fWindowAction(this, "AclCtrlA", QStringLiteral("جزئیات فیش"), Qt::CTRL | Qt::Key_A, [this] {
        const int r = MyDBGrid_MonthFee->currentRow();
        if (r < 0) return;
        TForm_Fee_ListBehoofCodeMonthfee viewer(this);
        viewer.Execute(MyDBGrid_MonthFee->item(r, 0)->text(), QString::number(fInsurance()),
                       QString::number(fEmployee()), QString::number(PayrollPeriod().Year),
                       QString::number(PayrollPeriod().Month));
        viewer.ShowModal();
    });
    AclExit = fWindowAction(this, "AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { close(); });
    ADO_Print = new DataSet(this);
    // Print, preview and design each ask the kind first.
    const auto printAction = [this](const char *name, const QString &text, ListPrint action) {
        auto *kinds = new QMenu(this);
        const QString titles[] = {QStringLiteral("چاپ ريز متمم"), QStringLiteral("چاپ فيش جديد"),
                                  QStringLiteral("چاپ متمم کل")};
        for (int kind = 0; kind < 3; ++kind)
            kinds->addAction(titles[kind], this, [this, kind, action] { ConfigPrint(kind, action); });
        QAction *a = fWindowAction(this, name, text, {}, [kinds] { kinds->popup(QCursor::pos()); });
        a->setMenu(kinds);
        return a;
    };
    AclPrinting = printAction("AclPrinting", QStringLiteral("چاپ"), ListPrint::Print);
    AclPrintPreview = printAction("AclPrintPreview", QStringLiteral("نمايش"), ListPrint::Preview);
    AclPrintSetup = printAction("AclPrintSetup", QStringLiteral("طراحي"), ListPrint::Design);

    auto *bar = new QToolBar(this);
    bar->addActions({AclCalculateFee, Acl_Report, AclCtrlA});
    bar->addSeparator();
    bar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup});
    bar->addSeparator();
    bar->addAction(AclExit);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *action : {AclPrinting, AclPrintPreview, AclPrintSetup})
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setPopupMode(QToolButton::InstantPopup);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this));
    head->addWidget(DBLookup_Insurance, 1);
    head->addWidget(new QLabel(QStringLiteral("نوع استخدامي :"), this));
    head->addWidget(DBLookupComboBox1, 1);
    head->addWidget(new QLabel(QStringLiteral("ماه موثر :"), this));
    head->addWidget(ComboBox_MonthName, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QAction *a : {AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(a);
        button->setMinimumWidth(210);
        middle->addWidget(button);
    }
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("ليست کارکنان جهت انتخاب"), this));
    right->addWidget(MyDBGrid_Personel, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("ليست کارکنان انتخاب شده"), this));
    left->addWidget(MyDBGrid_MonthFee, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(right, 2);
    lists->addLayout(middle);
    lists->addLayout(left, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(head);
    layout->addLayout(lists, 1);
    layout->addWidget(StatusBar);
    resize(1300, 680);

    m_fiscalStart = Session.FiscalYearStart;
    pSelectMonthChoices(DBLookup_Insurance, DBLookupComboBox1, ComboBox_MonthName, ComboBox_MonthNo);
    for (QComboBox *box : {DBLookup_Insurance, DBLookupComboBox1, ComboBox_MonthName})
        connect(box, &QComboBox::activated, this, [this] { DataDataChange(); });
    DataDataChange();
}

TForm_Fee_DifferenceMonthFee::~TForm_Fee_DifferenceMonthFee() = default;

void TForm_Fee_DifferenceMonthFee::closeEvent(QCloseEvent *event)
{
    pDropUncalculated();
    UserDefaultsSettings().setValue(QStringLiteral("Fee_MonthSelectedIndex"),
                                    ComboBox_MonthName->currentIndex());
    QDialog::closeEvent(event);
}

int TForm_Fee_DifferenceMonthFee::fInsurance() const
{
    return DBLookup_Insurance->currentData().toInt();
}

int TForm_Fee_DifferenceMonthFee::fEmployee() const
{
    return DBLookupComboBox1->currentData().toInt();
}

void TForm_Fee_DifferenceMonthFee::DataDataChange()
{
    const int index = ComboBox_MonthName->currentIndex();
    if (index < 0 || fInsurance() <= 0 || fEmployee() <= 0) return;
    ComboBox_MonthNo->setCurrentIndex(index);
    pSetPayrollMonth(ComboBox_MonthNo->currentText(), ComboBox_MonthName->currentText());
    pSetPayrollEmployeeType(fEmployee(), DBLookupComboBox1->currentText());
    pDropUncalculated();
    CADO_PersonelList();
    CADO_PersonelMonthFee();
}

void TForm_Fee_DifferenceMonthFee::pDropUncalculated()
{
    if (PayrollPeriod().Month <= 0 || fInsurance() <= 0) return;
    fExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DropUncalculatedSupplements(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, PayrollPeriod().Year, PayrollPeriod().Month, fInsurance(), fEmployee()});
}

void TForm_Fee_DifferenceMonthFee::CADO_PersonelList()
{
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT PersonelCode, FirstName, LastName, FiatCode FROM dbo.SP_Fee_MonthInfo(?, ?, ?, "
                "NULL, 1, ?, ?, ?, NULL) ORDER BY PersonelCode"),
            {Session.CompanyCode, PayrollPeriod().Year, PayrollPeriod().Month, fInsurance(), fEmployee(),
             PayrollPeriod().YearMonth});
        pFill(MyDBGrid_Personel, q, 99);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_DifferenceMonthFee::CADO_PersonelMonthFee()
{
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT f.PersonelCode, a.NamePersona, a.FamilyPersona, f.FiatCode, f.SumAdd, "
                           "f.SumUnder, f.Pay"
                           " FROM Tbl_Fee_MonthFee f JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company"
                           "  AND p.PersonelCode = f.PersonelCode"
                           " JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal"
                           " WHERE f.Company = ? AND f.Year = ? AND f.Month = ? AND f.OrderCode = f.Month"
                           "  AND f.FiscalYear = ? AND f.CodeInsurance = ? AND f.EmployeeCode = ? ORDER BY "
                           "f.PersonelCode"),
            {Session.CompanyCode, PayrollPeriod().Year, PayrollPeriod().Month, m_fiscalStart, fInsurance(),
             fEmployee()});
        pFill(MyDBGrid_MonthFee, q, 4);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

QStringList TForm_Fee_DifferenceMonthFee::fAdd(const QList<int> &rows)
{
    QStringList lines;
    const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    for (int r : rows) {
        const QString person = MyDBGrid_Personel->item(r, 0)->text();
        StatusBar->setText(MyDBGrid_Personel->item(r, 1)->text() + u' ' +
                           MyDBGrid_Personel->item(r, 2)->text() + QStringLiteral(" : بررسی آخرین حکم"));
        QString error;
        if (!FeeSupplement::fMake(db, Session.CompanyCode, m_fiscalStart, PayrollPeriod().Year,
                                  PayrollPeriod().Month, fInsurance(), fEmployee(), person,
                                  MyDBGrid_Personel->item(r, 3)->text().toInt(), Session.TodaySolar, &error))
            lines << error;
    }
    StatusBar->clear();
    CADO_PersonelMonthFee();
    return lines;
}

QStringList TForm_Fee_DifferenceMonthFee::fCalculate()
{
    QStringList lines;
    const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    for (int r = 0; r < MyDBGrid_MonthFee->rowCount(); ++r) {
        if (MyDBGrid_MonthFee->item(r, 4)->text() != u"0") continue;
        QString error;
        if (!FeeSupplement::fCalculate(db, Session.CompanyCode, PayrollPeriod().Year, PayrollPeriod().Month,
                                       MyDBGrid_MonthFee->item(r, 0)->text(),
                                       MyDBGrid_MonthFee->item(r, 3)->text().toInt(), &error))
            lines << MyDBGrid_MonthFee->item(r, 0)->text() + QStringLiteral(" : ") + error;
    }
    CADO_PersonelMonthFee();
    return lines;
}

void TForm_Fee_DifferenceMonthFee::pRemove(bool all)
{
    if (fAccessDenied(QStringLiteral("حذف"), RightRemove)) return;
    const int r = MyDBGrid_MonthFee->currentRow();
    if (!all && r < 0) return;
    try {
        pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteSupplements(?, ?, ?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, m_fiscalStart, PayrollPeriod().Year, PayrollPeriod().Month,
                  fInsurance(), fEmployee(),
                  all ? QVariant() : QVariant(MyDBGrid_MonthFee->item(r, 0)->text())});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    CADO_PersonelMonthFee();
}

bool TForm_Fee_DifferenceMonthFee::ConfigPrint(int kind, ListPrint action)
{
    QStringList persons;
    for (int r = 0; r < MyDBGrid_MonthFee->rowCount(); ++r)
        persons << MyDBGrid_MonthFee->item(r, 0)->text();
    // Whole rials with "," groups, as the lists show them.
    const auto grouped = [](const QString &column) {
        return QStringLiteral("to_char(%1, 'FM999,999,999,999,999,990')").arg(column);
    };
    ADO_Print->close();
    ADO_Print->setSql(
        QStringLiteral(
            "SELECT r.RowKey, r.PersonelCode, r.PersonelName, r.FirstName, r.LastName, r.NationalCode,"
            " r.InsuranceNumber, r.AccountNumber, r.NameBank, r.NameArmBank, r.NameInsurance,"
            " r.NameArmInsurance, r.CodeArmInsurance, r.Unit, r.Post, r.EmployeeName, r.Year, r.Month,"
            " r.PayDate, r.MonthName, %1 AS SumAdd, %2 AS SumUnder, %3 AS Pay, r.ItemName, r.Title,"
            " r.Side, CASE r.Side WHEN 0 THEN 'مزایا' WHEN 1 THEN 'کسور' ELSE 'سایر' END AS SideName,"
            " %4 AS Amount"
            " FROM dbo.Fun_Fee_PrintSupplementRows(?, ?, ?, ?, ?, ?, ?,"
            " string_to_array(?, E'\\n')::varchar[]) r")
            .arg(grouped(QStringLiteral("r.SumAdd")), grouped(QStringLiteral("r.SumUnder")),
                 grouped(QStringLiteral("r.Pay")), grouped(QStringLiteral("r.Amount"))),
        {Session.CompanyCode, m_fiscalStart, PayrollPeriod().Year, PayrollPeriod().Month, fEmployee(),
         fInsurance(), kind, persons.join(u'\n')});
    try {
        ADO_Print->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    if (action != ListPrint::Design && ADO_Print->isEmpty()) {
        pMsgError(QStringLiteral("فیش متمم محاسبه شده ای برای چاپ وجود ندارد ."));
        return false;
    }
    pPrintList(this, action, QStringLiteral("Rep_Fee_ExportDifference"), *ADO_Print);
    return true;
}

void TForm_Fee_DifferenceMonthFee::pShowLines(const QStringList &lines)
{
    if (lines.isEmpty()) return;
    Form_MyMsgDialog()->MyDialog(QStringLiteral("نتیجه عملیات") + u'\n' + lines.join(u'\n'), {}, {},
                                 QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                 TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
}
