#include "month/Unit_Fee_DifferenceMonthFee.h"

#include "month/Unit_Fee_DifferenceMonthFeeData.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/Unit_WindowAction.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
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
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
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

// Fills a grid with the rows, their columns in order; amounts in thousands groups.
void pFill(QTableWidget *grid, const QList<QVariantList> &rows, int firstAmount)
{
    grid->setRowCount(0);
    for (const QVariantList &row : rows) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        for (int c = 0; c < grid->columnCount() && c < row.size(); ++c) {
            const QString text = c >= firstAmount
                                     ? QLocale(QLocale::English).toString(row.at(c).toDouble(), 'f', 0)
                                     : row.at(c).toString();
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
            pShowLines(fAdd(rows), false);
        });
    AclSelectAll =
        fWindowAction(this, "AclSelectAll", QStringLiteral("افزودن تمام افراد به ليست حقوق"), {}, [this] {
            QList<int> rows;
            for (int r = 0; r < MyDBGrid_Personel->rowCount(); ++r)
                rows << r;
            pShowLines(fAdd(rows), true);
        });
    AclDeSelectOne = fWindowAction(this, "AclDeSelectOne", QStringLiteral("حذف يک نفر از ليست حقوق"), {},
                                   [this] { pRemove(false); });
    AclDeSelectAll = fWindowAction(this, "AclDeSelectAll", QStringLiteral("حذف تمامي افراد از ليست حقوق"), {},
                                   [this] { pRemove(true); });
    AclCalculateFee = fWindowAction(this, "AclCalculateFee", QStringLiteral("محاسبه حقوق "), {}, [this] {
        if (fAccessDenied(QStringLiteral("محاسبه"), RightSupplementCalculate)) return;
        const QStringList lines = fCalculate();
        if (lines.isEmpty()) return pBalloonStatus(1);
        pShowLines(lines, false);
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
    ADO_Export = new DataSet(this);
    AclExportTo = fWindowAction(this, "AclExportTo", QStringLiteral("ارسال به اکسل"), {}, [this] {
        if (!fExcelExportAllowed(this, windowTitle())) return;
        pOpenSupplementPayslips(*ADO_Export, fPeriod());
        if (!ADO_Export->isOpen()) return;
        TForm_Main_ExportTo exporter(this);
        exporter.AddFieldToLisBox(ADO_Export, windowTitle(), QStringLiteral("محاسبه متمم حقوق"));
        fShowFormModal(exporter);
    });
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
    bar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo});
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

FeeSupplementMonth TForm_Fee_DifferenceMonthFee::fPeriod() const
{
    return {.year = PayrollPeriod().Year,
            .month = PayrollPeriod().Month,
            .insurance = fInsurance(),
            .employee = fEmployee(),
            .yearMonth = PayrollPeriod().YearMonth,
            .fiscalStart = m_fiscalStart};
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
    try {
        pDropUncalculatedSupplements(fPeriod());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_DifferenceMonthFee::CADO_PersonelList()
{
    try {
        pFill(MyDBGrid_Personel, fSupplementCandidates(fPeriod()), 99);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_DifferenceMonthFee::CADO_PersonelMonthFee()
{
    try {
        pFill(MyDBGrid_MonthFee, fSupplementPayslips(fPeriod()), 4);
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
        const QString name =
            MyDBGrid_Personel->item(r, 1)->text() + u' ' + MyDBGrid_Personel->item(r, 2)->text();
        StatusBar->setText(name + QStringLiteral(" : بررسی آخرین حکم"));
        QString error;
        if (FeeSupplement::fMake(db, Session.CompanyCode, m_fiscalStart, PayrollPeriod().Year,
                                 PayrollPeriod().Month, fInsurance(), fEmployee(), person,
                                 MyDBGrid_Personel->item(r, 3)->text().toInt(), Session.TodaySolar, &error))
            StatusBar->setText(name + QStringLiteral(" : پایان ساخت فیش متمم حقوقی جدید  "));
        else
            lines << error;
    }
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
    if (fAccessDenied(QStringLiteral("حذف"), RightSupplementRemove)) return;
    const int r = MyDBGrid_MonthFee->currentRow();
    if (!all && r < 0) return;
    try {
        pDeleteSupplements(fPeriod(), all ? QString() : MyDBGrid_MonthFee->item(r, 0)->text());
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
    try {
        pOpenSupplementPrint(*ADO_Print, fPeriod(), kind, persons);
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

void TForm_Fee_DifferenceMonthFee::pShowLines(const QStringList &lines, bool behindMore)
{
    if (lines.isEmpty()) return;
    // One line is the message itself; more stand behind «بیشتر». Captioned «نتیجه عملیات», with no error
    // picture and only OK and More.
    const bool one = lines.size() == 1 && !behindMore;
    TForm_MyMsgDialog *dialog = Form_MyMsgDialog();
    dialog->Label_MsgFarsi->setText(one ? lines.first()
                                        : QStringLiteral("برای مشاهده ریز عملیات دکمه بیشتر را کلیک کنید"));
    dialog->Memo_MsgEnglish->setPlainText(one ? QString() : lines.join(u'\n'));
    dialog->Image_View->setPixmap(dialog->Image_Information->pixmap());
    for (QPushButton *button : {dialog->BitBtn_Yes, dialog->BitBtn_No, dialog->BitBtn_Cancel})
        button->hide();
    dialog->BitBtn_Ok->show();
    dialog->BitBtn_More->setVisible(!one);
    dialog->setWindowTitle(QStringLiteral("نتیجه عملیات"));
    dialog->fShowModal();
    dialog->setWindowTitle(QString());
}
