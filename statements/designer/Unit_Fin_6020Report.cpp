#include "designer/Unit_Fin_6020Report.h"
#include "designer/Unit_Fin_6020ReportData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Evaluation.h"
#include "designer/Unit_Fin_Financial.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QStringList Headings[3] = {{QStringLiteral("کد کل"), QStringLiteral("عنوان کل")},
                                 {QStringLiteral("کد کل"), QStringLiteral("عنوان کل"),
                                  QStringLiteral("کد معین"), QStringLiteral("عنوان معین")},
                                 {QStringLiteral("کد معین"), QStringLiteral("عنوان معین"),
                                  QStringLiteral("کد تفضیلی"), QStringLiteral("عنوان تفضیلی")}};

// The three pairs of amounts of every level, in order.
const QStringList AmountGroups{QStringLiteral("مانده پايان دوره طبق دفاتر"),
                               QStringLiteral("اصلاحات طبقه بندي"), QStringLiteral("مانده صورتهاي مالي")};

int fLevelIndex(AccountLevel level)
{
    return level == AccountLevel::Total ? 0 : level == AccountLevel::Moein ? 1 : 2;
}

QTableWidget *fGrid(QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setVisible(false);
    return grid;
}
} // namespace

TForm_Fin_6020Report::TForm_Fin_6020Report(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fin_6020Report"));
    setWindowTitle(QStringLiteral("کاربرگ صورتهاي مالي"));
    setLayoutDirection(Qt::RightToLeft);
    AclTotal = fFinAction(this, "AclTotal", QStringLiteral("کل"), {});
    AclMoein = fFinAction(this, "AclMoein", QStringLiteral("کل و معين"), {});
    AclFormal = fFinAction(this, "AclFormal", QStringLiteral("معين و تفضيلي"), {});
    AclReturn = fFinAction(this, "AclReturn", QStringLiteral("بازگشت"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    AclDebtor = fFinAction(this, "AclDebtor", QStringLiteral("ماهيت بدهکار"), {});
    AclCreditor = fFinAction(this, "AclCreditor", QStringLiteral("ماهيت بستانکار"), {});
    AclExit = fFinAction(this, "AclExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    AclCircuit = fFinAction(this, "AclCircuit", QStringLiteral("گردش"), {});
    AclCircuitYear = fFinAction(this, "AclCircuitYear", QStringLiteral("گردش سال قبل"), {});
    connect(AclCircuit, &QAction::triggered, this, [this] { pCircuit(false); });
    connect(AclCircuitYear, &QAction::triggered, this, [this] { pCircuit(true); });
    connect(AclTotal, &QAction::triggered, this, [this] { pShowLevel(AccountLevel::Total); });
    connect(AclMoein, &QAction::triggered, this, [this] { pShowLevel(AccountLevel::Moein); });
    connect(AclFormal, &QAction::triggered, this, [this] { pShowLevel(AccountLevel::Formal); });
    connect(AclReturn, &QAction::triggered, this, &TForm_Fin_6020Report::AclReturnExecute);
    connect(AclDebtor, &QAction::triggered, this, [this] { pAddAccountsToFormula(1); });
    connect(AclCreditor, &QAction::triggered, this, [this] { pAddAccountsToFormula(-1); });
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_EndDate = new TMyEdit(this);
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    // To today, within the year.
    const QString today = fGregorianToSolar(QDate::currentDate());
    MyEdit_EndDate->setText(!today.isEmpty() && today < Session.FiscalYearEnd ? today
                                                                              : Session.FiscalYearEnd);
    auto *filter = fFinAction(this, "AclApply", QStringLiteral("اعمال فيلتر"), {});
    connect(filter, &QAction::triggered, this, &TForm_Fin_6020Report::Proccess);
    AclFilter = fFinAction(this, "AclFilter", QStringLiteral("فيلتر خاص"), {});
    connect(AclFilter, &QAction::triggered, this, &TForm_Fin_6020Report::AclFilterExecute);
    AclExportTo = fFinAction(this, "AclExportTo", QStringLiteral("ارسال به اکسل"), {});
    connect(AclExportTo, &QAction::triggered, this, &TForm_Fin_6020Report::AclExportToExecute);
    Grid_Current = fGrid(this);
    Grid_Previous = fGrid(this);
    connect(Grid_Current, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (!Financial && PrPnl == AccountLevel::Formal)
            pCircuit(false);
        else if (!Financial)
            pDrillDown(row);
    });
    Label_Current = new QLabel(QStringLiteral("جمع :"), this);
    Label_Previous = new QLabel(QStringLiteral("جمع :"), this);
    Label_TotalCurrent = new QLabel(this);
    Label_TotalPrevious = new QLabel(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({AclTotal, AclMoein, AclFormal, AclReturn, filter, AclFilter, AclExportTo, AclCircuit,
                     AclCircuitYear, AclDebtor, AclCreditor, AclExit});
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    period->addWidget(MyEdit_StartDate);
    period->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    period->addWidget(MyEdit_EndDate);
    period->addStretch(1);
    Label_CompareElement = new QLabel(QStringLiteral("   انتخاب فرمول مقايسه اي :   "), this);
    ComboBox_CompareElement = new QComboBox(this);
    ComboBox_CompareElement->setObjectName(QStringLiteral("ComboBox_CompareElement"));
    ComboBox_CompareElement->setMinimumWidth(220);
    period->addWidget(Label_CompareElement);
    period->addWidget(ComboBox_CompareElement);
    Label_CompareElement->setVisible(false);
    ComboBox_CompareElement->setVisible(false);
    auto *lists = new QHBoxLayout;
    for (auto [label, grid, total] : {std::tuple{Label_Current, Grid_Current, Label_TotalCurrent},
                                      std::tuple{Label_Previous, Grid_Previous, Label_TotalPrevious}}) {
        auto *column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(grid, 1);
        column->addWidget(total);
        lists->addLayout(column, 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(period);
    layout->addLayout(lists, 1);
    AclDebtor->setVisible(false);
    AclCreditor->setVisible(false);
    resize(1280, 640);
}

void TForm_Fin_6020Report::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Opened from the menu, it shows its level at once; a caller that set it up has shown it already.
    if (!m_shown && Grid_Current->columnCount() == 0) pShowLevel(PrPnl);
    m_shown = true;
}

void TForm_Fin_6020Report::pSetPicking(int componentId, AccountLevel level)
{
    Financial = true;
    Componenet_ID = componentId;
    for (QAction *a : {AclTotal, AclMoein, AclFormal, AclReturn, AclFilter})
        a->setVisible(false);
    AclDebtor->setVisible(true);
    AclCreditor->setVisible(true);
    AclCircuit->setVisible(false);
    AclCircuitYear->setVisible(false);
    // A current-year element may take the previous year's rows into a comparison-year box of its page.
    ComboBox_CompareElement->clear();
    ComboBox_CompareElement->addItem(QString(), 0);
    for (const IdName &element : fFinCompareElements(componentId))
        ComboBox_CompareElement->addItem(element.name, element.key);
    const bool compareYear = fFinElementIsCompareYear(componentId);
    Label_CompareElement->setVisible(!compareYear);
    ComboBox_CompareElement->setVisible(!compareYear);
    pShowLevel(level);
}

void TForm_Fin_6020Report::pShowLevel(AccountLevel level)
{
    PrPnl = level;
    if (level == AccountLevel::Total) vCodeTotal.clear(), vCodeMoein.clear();
    AclReturn->setEnabled(level != AccountLevel::Total);
    Proccess();
}

void TForm_Fin_6020Report::pDrillDown(int row)
{
    if (row < 0 || row >= Grid_Current->rowCount()) return;
    if (PrPnl == AccountLevel::Total) {
        vCodeTotal = Grid_Current->item(row, 0)->text();
        vCodeMoein.clear();
        pShowLevel(AccountLevel::Moein);
    } else if (PrPnl == AccountLevel::Moein) {
        vCodeMoein = Grid_Current->item(row, 2)->text();
        pShowLevel(AccountLevel::Formal);
    }
}

void TForm_Fin_6020Report::AclReturnExecute()
{
    if (PrPnl == AccountLevel::Formal) {
        pShowLevel(AccountLevel::Moein);
    } else if (PrPnl == AccountLevel::Moein) {
        vCodeTotal.clear();
        pShowLevel(AccountLevel::Total);
    }
}

void TForm_Fin_6020Report::Proccess()
{
    try {
        const QString level =
            PrPnl == AccountLevel::Formal ? QStringLiteral("Formal") : QStringLiteral("Moein");
        fFillAccountPerusal(false, MyEdit_StartDate->text(), MyEdit_EndDate->text(), level, true,
                            Session.FiscalYearName);
        fFillAccountPerusal(true, MyEdit_StartDate->text(), MyEdit_EndDate->text(), level, true,
                            Session.FiscalYearName);
        if (!vSpecialFilter.isEmpty()) {
            pRefillFiltered(false, level);
            pRefillFiltered(true, level);
        }
        Label_Current->setText(QStringLiteral("سال مالی ") + Session.FiscalYearName);
        Label_Previous->setText(QStringLiteral("سال مالی ") + fPreviousYear(Session.FiscalYearName));
        pFill(Grid_Current, Label_TotalCurrent, false);
        pFill(Grid_Previous, Label_TotalPrevious, true);
    } catch (const SqlError &e) {
        pMsgError(e.text);
    }
}

QString TForm_Fin_6020Report::fListSql(bool previousYear, QVariantList &values) const
{
    return fFin6020ListSql({.previousYear = previousYear,
                            .level = PrPnl,
                            .picking = Financial,
                            .element = Componenet_ID,
                            .codeTotal = vCodeTotal,
                            .codeMoein = vCodeMoein},
                           values);
}

void TForm_Fin_6020Report::pFill(QTableWidget *grid, QLabel *total, bool previousYear)
{
    QVariantList values;
    QSqlQuery q = fOpenQuery(fListSql(previousYear, values), values);
    QStringList headings = Headings[fLevelIndex(PrPnl)];
    const int codes = int(headings.size());
    // Each pair under its merged heading, the heading on the first line of the column's title.
    for (const QString &group : AmountGroups)
        headings << group + QStringLiteral("\nبدهکار") << group + QStringLiteral("\nبستانکار");
    grid->clear();
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setRowCount(0);
    Money sums[6];
    while (q.next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < codes; ++c)
            grid->setItem(row, c, new QTableWidgetItem(q.value(c).toString()));
        for (int a = 0; a < 6; ++a) {
            const QVariant amount = q.value(codes + a);
            const Money value = Money::fromText(amount.toString()).value_or(Money());
            grid->setItem(row, codes + a,
                          new QTableWidgetItem(amount.isNull() ? QString() : fFormatNumber(value)));
            sums[a] += value;
        }
    }
    QStringList totals;
    for (const Money &sum : sums)
        totals << fFormatNumber(sum);
    total->setText(QStringLiteral("جمع کل : ") + totals.join(QStringLiteral("  /  ")));
}

void TForm_Fin_6020Report::pRefillFiltered(bool previousYear, const QString &level)
{
    const auto [from, to] = fStatementPeriod(previousYear, MyEdit_StartDate->text(), MyEdit_EndDate->text(),
                                             Session.FiscalYearName);
    pFin6020RefillBalances(previousYear, level, from, to, vSpecialFilter);
}

void TForm_Fin_6020Report::AclFilterExecute()
{
    if (Grid_Current->columnCount() == 0) return;
    if (fSpecialFilterDialog(this, vSpecialFilter, MyEdit_StartDate->text(), MyEdit_EndDate->text()))
        Proccess();
}

QString TForm_Fin_6020Report::fDescription() const
{
    QStringList names{QStringLiteral("کل")};
    if (PrPnl >= AccountLevel::Moein) names << QStringLiteral("معين");
    if (PrPnl >= AccountLevel::Formal) names << QStringLiteral("تفضيلي");
    return names.join(QStringLiteral(" / "));
}

bool TForm_Fin_6020Report::fConfExport(TForm_Main_ExportTo &window)
{
    if (!ADO_Export) {
        ADO_Export = new DataSet(this);
        MyDBGrid_Export = new TMyDBGrid(this);
        MyDBGrid_Export->hide();
    }
    QVariantList values;
    try {
        ADO_Export->close();
        ADO_Export->setSql(fListSql(false, values), values);
        ADO_Export->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    MyDBGrid_Export->Columns().Clear();
    static const char *const Fields[3][4] = {{"CodeTotal", "NameTotal"},
                                             {"CodeTotal", "NameTotal", "CodeMoein", "NameMoein"},
                                             {"CodeMoein", "NameMoein", "CodeFormal", "NameFormal"}};
    const QStringList &headings = Headings[fLevelIndex(PrPnl)];
    for (int c = 0; c < headings.size(); ++c)
        TForm_Main_ExportTo::pAddColumn(MyDBGrid_Export, QLatin1String(Fields[fLevelIndex(PrPnl)][c]),
                                        headings.at(c), false, QString(), 0);
    static const char *const Pairs[3][2] = {{"DebrisDebtor", "DebrisCreditor"},
                                            {"DebrisDebtor2", "DebrisCreditor2"},
                                            {"DebrisDebtorFinal", "DebrisCreditorFinal"}};
    for (int g = 0; g < 3; ++g) {
        TForm_Main_ExportTo::pAddColumn(MyDBGrid_Export, QLatin1String(Pairs[g][0]), QStringLiteral("بدهکار"),
                                        false, AmountGroups.at(g), g + 1);
        TForm_Main_ExportTo::pAddColumn(MyDBGrid_Export, QLatin1String(Pairs[g][1]),
                                        QStringLiteral("بستانکار"), false, AmountGroups.at(g), g + 1);
    }
    window.AddFieldToLisBox(ADO_Export, MyDBGrid_Export, fDescription(),
                            QStringLiteral("گزارش کاربرگ صورتهای مالی"));
    return true;
}

void TForm_Fin_6020Report::AclExportToExecute()
{
    if (Grid_Current->columnCount() == 0) return;
    if (!fExcelExportAllowed(this, QStringLiteral("گزارش کاربرگ صورتهای مالی"))) return;
    TForm_Main_ExportTo window(this);
    if (fConfExport(window)) fShowFormModal(window);
}

int TForm_Fin_6020Report::pAddAccountsToFormula(int nature)
{
    if (!Financial || !Componenet_ID) return 0;
    const auto selected = [](const QTableWidget *grid) {
        QSet<int> rows;
        for (const QTableWidgetItem *item : grid->selectedItems())
            rows << item->row();
        return rows;
    };
    const QSet<int> rows = selected(Grid_Current);
    int written = 0;
    try {
        // The rows picked in the previous year's list go to the comparison-year element chosen, with the same
        // nature; only together with rows of the current list.
        const int compare =
            ComboBox_CompareElement->isHidden() ? 0 : ComboBox_CompareElement->currentData().toInt();
        written = fFin6020AddAccounts(PrPnl, fPicked(Grid_Current, rows), Componenet_ID,
                                      fPicked(Grid_Previous, selected(Grid_Previous)),
                                      rows.isEmpty() ? 0 : compare, nature);
    } catch (const SqlError &e) {
        pMsgError(e.text);
    }
    accept();
    return written;
}

QList<Fin6020Picked> TForm_Fin_6020Report::fPicked(const QTableWidget *grid, const QSet<int> &rows) const
{
    QList<Fin6020Picked> picked;
    for (int row : rows)
        picked.append({grid->item(row, 0)->text(), grid->item(row, 2)->text()});
    return picked;
}

QVariantMap TForm_Fin_6020Report::fCircuitRequest(bool previousYear) const
{
    const QTableWidget *grid = previousYear ? Grid_Previous : Grid_Current;
    QSet<int> rows;
    for (const QTableWidgetItem *item : grid->selectedItems())
        rows << item->row();
    if (rows.isEmpty() && grid->currentRow() >= 0) rows << grid->currentRow();
    QList<int> ordered(rows.begin(), rows.end());
    std::sort(ordered.begin(), ordered.end());
    const int codeColumn = PrPnl == AccountLevel::Total ? 0 : 2;
    QVariantList accounts, moeins;
    for (int row : ordered) {
        const QString code = grid->item(row, codeColumn)->text();
        const QString recNo = fFin6020AccountKey(PrPnl, code);
        if (recNo.isEmpty()) continue;
        if (PrPnl == AccountLevel::Formal)
            moeins << fFin6020AccountKey(AccountLevel::Moein, grid->item(row, 0)->text()).toInt();
        accounts << QVariantMap{{QStringLiteral("RecNo"), recNo.toInt()},
                                {QStringLiteral("Code"), code},
                                {QStringLiteral("Name"), grid->item(row, codeColumn + 1)->text()}};
    }
    if (accounts.isEmpty()) return {};
    const auto date = [previousYear](const QString &d) { return previousYear ? fPreviousYear(d) : d; };
    QVariantMap request{{QStringLiteral("p_level"), PrPnl == AccountLevel::Total ? QStringLiteral("Total")
                                                    : PrPnl == AccountLevel::Moein
                                                        ? QStringLiteral("Moein")
                                                        : QStringLiteral("Formal")},
                        {QStringLiteral("p_by_date"), true},
                        // The statements' lines: the classification adjustments count.
                        {QStringLiteral("p_adjustments"), true},
                        {QStringLiteral("p_start_date"), date(MyEdit_StartDate->text())},
                        {QStringLiteral("p_end_date"), date(MyEdit_EndDate->text())},
                        {QStringLiteral("Accounts"), accounts}};
    if (!moeins.isEmpty()) request.insert(QStringLiteral("p_moeins"), moeins);
    return request;
}

void TForm_Fin_6020Report::pCircuit(bool previousYear)
{
    const QVariantMap request = fCircuitRequest(previousYear);
    if (request.isEmpty()) return;
    TForm_Acc_AccountCircuit turnover(this);
    turnover.setWindowTitle(QStringLiteral("گردش حساب گزارش 6020"));
    turnover.vPrintForm = QStringLiteral("Rep_Acc_6020Circuit");
    if (turnover.pShowTurnover(request)) turnover.exec();
}
