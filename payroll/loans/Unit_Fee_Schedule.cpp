#include "loans/Unit_Fee_Schedule.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor Settled(215, 215, 215);
const QColor Due(242, 244, 223);

qint64 fDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += QChar(u'0' + c.digitValue());
    return digits.toLongLong();
}
} // namespace

TFee_ScheduleDialog::TFee_ScheduleDialog(Kind kind, QWidget *parent) : QDialog(parent), vKind(kind)
{
    const bool loan = kind == Kind::Loan;
    setObjectName(loan ? QStringLiteral("Form_Fee_Debit") : QStringLiteral("Form_Fee_PaymentComIns"));
    setWindowTitle(loan ? QStringLiteral("جدول اقساط ماهيانه") : QStringLiteral("جدول اقساط بيمه تکميلي"));
    setLayoutDirection(Qt::RightToLeft);

    MyDBGrid_DebitList = new QTableWidget(this);
    MyDBGrid_DebitList->setObjectName(QStringLiteral("MyDBGrid_DebitList"));
    MyDBGrid_DebitList->setColumnCount(loan ? 4 : 5);
    MyDBGrid_DebitList->setHorizontalHeaderLabels(
        loan ? QStringList{QStringLiteral("سال"), QStringLiteral("ماه"), QStringLiteral("مبلغ قسط"),
                           QStringLiteral("وضعيت")}
             : QStringList{QStringLiteral("سال"), QStringLiteral("ماه"), QStringLiteral("مبلغ کارفرما"),
                           QStringLiteral("مبلغ کارمند"), QStringLiteral("وضعيت")});
    MyDBGrid_DebitList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MyDBGrid_DebitList->verticalHeader()->hide();
    MyDBGrid_DebitList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_DebitList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(MyDBGrid_DebitList, &QTableWidget::itemChanged, this, [this] { pReadAmounts(); });

    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));

    auto *toolBar = new QToolBar(this);
    auto *ok = toolBar->addAction(QStringLiteral("تائيد"));
    ok->setObjectName(QStringLiteral("AclOk"));
    ok->setShortcut(Qt::Key_F2);
    connect(ok, &QAction::triggered, this, [this] {
        if (AclOkExecute()) accept();
    });
    auto *menu = new QMenu(this);
    const auto add = [this, menu](const char *name, const QString &caption,
                                  void (TFee_ScheduleDialog::*run)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
    };
    if (loan) {
        add("AclShiftDown", QStringLiteral("عدم دريافت قسط در ماه انتخابي"),
            &TFee_ScheduleDialog::AclShiftDownExecute);
        menu->addSeparator();
        add("AclDelDebit", QStringLiteral("حذف آخرين قسط"), &TFee_ScheduleDialog::AclDelDebitExecute);
        menu->addSeparator();
        add("AclAllTurnPay", QStringLiteral("تسويه کلي اقساط"), &TFee_ScheduleDialog::AclAllTurnPayExecute);
    }
    add("AclTurnPay", QStringLiteral("تسويه قسط"), &TFee_ScheduleDialog::AclTurnPayExecute);
    add("AclOffPay", QStringLiteral("لغو تسويه"), &TFee_ScheduleDialog::AclOffPayExecute);
    AclManualDebit = toolBar->addAction(QStringLiteral("تنظيم جدول اقساط بصورت دستي"));
    AclManualDebit->setObjectName(QStringLiteral("AclManualDebit"));
    AclManualDebit->setMenu(menu);
    if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(AclManualDebit)))
        button->setPopupMode(QToolButton::InstantPopup);
    if (!loan) {
        QAction *hide = toolBar->addAction(QStringLiteral("عدم نمایش اقساط پرداخت شده"));
        hide->setObjectName(QStringLiteral("AclHidePaid"));
        connect(hide, &QAction::triggered, this, &TFee_ScheduleDialog::AclHidePaidExecute);
    }
    auto *exit = toolBar->addAction(QStringLiteral("خروج"));
    exit->setObjectName(QStringLiteral("AclExit"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_DebitList, 1);
    layout->addWidget(Label_Sums);
    resize(loan ? 520 : 620, 520);
}

void TFee_ScheduleDialog::pSetRows(const QList<FeeScheduleRow> &rows, bool editable)
{
    vRows = rows;
    vEditable = editable;
    vHidePaid = false;
    AclManualDebit->setEnabled(editable);
    pShowRows();
    pShowSums();
}

void TFee_ScheduleDialog::pSetTotals(qint64 amount, qint64 second)
{
    vTotal = amount;
    vSecond = second;
    pShowSums();
}

QList<FeeScheduleRow> TFee_ScheduleDialog::fRows() const
{
    return vRows;
}

QList<FeeScheduleRow> TFee_ScheduleDialog::fLoanRows(qint64 total, int months, int year, int month)
{
    return fLoanScheduleRows(total, months, year, month);
}

QList<FeeScheduleRow> TFee_ScheduleDialog::fPremiumRows(qint64 master, qint64 employee, const QString &from,
                                                        const QString &to)
{
    return fPremiumScheduleRows(master, employee, from, to);
}

QString TFee_ScheduleDialog::fJson(Kind kind, const QList<FeeScheduleRow> &rows)
{
    QJsonArray array;
    for (const FeeScheduleRow &row : rows) {
        QJsonObject o;
        if (kind == Kind::Loan) {
            o[QStringLiteral("DebitYear")] = row.year;
            o[QStringLiteral("DebitMonth")] = row.month;
            o[QStringLiteral("DebitPrice")] = row.amount;
        } else {
            o[QStringLiteral("Year")] = row.year;
            o[QStringLiteral("Month")] = row.month;
            o[QStringLiteral("MasterPrice")] = row.amount;
            o[QStringLiteral("EmployeePrice")] = row.second;
        }
        o[QStringLiteral("Status")] = row.status;
        array.append(o);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void TFee_ScheduleDialog::pShowRows()
{
    const bool loan = vKind == Kind::Loan;
    const QSignalBlocker block(MyDBGrid_DebitList);
    MyDBGrid_DebitList->setRowCount(0);
    for (int i = 0; i < vRows.size(); ++i) {
        const FeeScheduleRow &row = vRows[i];
        if (vHidePaid && row.status == int(FeeScheduleStatus::Taken)) continue;
        const int r = MyDBGrid_DebitList->rowCount();
        MyDBGrid_DebitList->insertRow(r);
        const bool open = vEditable && row.status == int(FeeScheduleStatus::Due);
        const auto cell = [&](int column, const QString &text, bool amount) {
            auto *item = new QTableWidgetItem(text);
            item->setData(Qt::UserRole, i);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (amount && open) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setBackground(row.status != int(FeeScheduleStatus::Due) ? Settled
                                : amount && open                          ? QColor(Qt::white)
                                                                          : Due);
            MyDBGrid_DebitList->setItem(r, column, item);
        };
        cell(0, QString::number(row.year), false);
        cell(1, fSolarMonthName(row.month), false);
        cell(2, fFormatInt64(row.amount), true);
        if (!loan) cell(3, fFormatInt64(row.second), true);
        const QString status =
            row.status == int(FeeScheduleStatus::Taken)
                ? (loan ? QStringLiteral("تسویه شده") : QStringLiteral("پرداخت شده"))
            : row.status == int(FeeScheduleStatus::Settled)
                ? (loan ? QStringLiteral("تسویه شده(کاربر)") : QStringLiteral("پرداخت شده(کاربر)"))
                : (loan ? QStringLiteral("مانده") : QString());
        cell(loan ? 3 : 4, status, false);
    }
    if (MyDBGrid_DebitList->rowCount()) MyDBGrid_DebitList->selectRow(0);
}

void TFee_ScheduleDialog::pShowSums()
{
    qint64 paid = 0, left = 0;
    for (const FeeScheduleRow &row : std::as_const(vRows))
        (row.status == int(FeeScheduleStatus::Due) ? left : paid) += row.amount + row.second;
    if (vKind == Kind::Loan)
        Label_Sums->setText(
            QStringLiteral("مبلغ باز پرداخت : %1    جمع اقساط پرداخت شده : %2    جمع اقساط باقيمانده : %3")
                .arg(fFormatInt64(vTotal), fFormatInt64(paid), fFormatInt64(left)));
    else
        Label_Sums->setText(QStringLiteral("مبلغ کل : %1    مبلغ پرداختي : %2    مبلغ باقي مانده : %3")
                                .arg(fFormatInt64(vTotal + vSecond), fFormatInt64(paid), fFormatInt64(left)));
}

void TFee_ScheduleDialog::pReadAmounts()
{
    for (int r = 0; r < MyDBGrid_DebitList->rowCount(); ++r) {
        const int i = MyDBGrid_DebitList->item(r, 0)->data(Qt::UserRole).toInt();
        if (vRows[i].status != int(FeeScheduleStatus::Due) || !vEditable) continue;
        vRows[i].amount = fDigits(MyDBGrid_DebitList->item(r, 2)->text());
        if (vKind == Kind::Premium) vRows[i].second = fDigits(MyDBGrid_DebitList->item(r, 3)->text());
    }
}

int TFee_ScheduleDialog::fCurrent() const
{
    const int r = MyDBGrid_DebitList->currentRow();
    if (r < 0 || !MyDBGrid_DebitList->item(r, 0)) return -1;
    return MyDBGrid_DebitList->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFee_ScheduleDialog::AclShiftDownExecute()
{
    const int i = fCurrent();
    if (!vEditable || i < 0 || vRows[i].status != int(FeeScheduleStatus::Due)) {
        pMsgError(QStringLiteral("امکان انتقال قسط این ماه وجود ندارد ."));
        return;
    }
    FeeScheduleRow next = vRows.last();
    next.month = next.month % 12 + 1;
    next.year += next.month == 1 ? 1 : 0;
    next.status = int(FeeScheduleStatus::Due);
    vRows << next;
    // Every amount from the chosen month on moves one month later; the chosen month pays nothing.
    for (int k = int(vRows.size()) - 1; k > i; --k) {
        vRows[k].amount = vRows[k - 1].amount;
        vRows[k].second = vRows[k - 1].second;
    }
    vRows[i].amount = 0;
    vRows[i].second = 0;
    pShowRows();
    MyDBGrid_DebitList->selectRow(i);
}

void TFee_ScheduleDialog::AclDelDebitExecute()
{
    if (!vEditable) return;
    if (vRows.isEmpty()) {
        pMsgError(QStringLiteral("جدول اقساط خالی می باشد ."));
        return;
    }
    if (vRows.last().status != int(FeeScheduleStatus::Due)) {
        pMsgError(QStringLiteral("قسط آخرین ماه تسویه شده است . امکان حذف آن وجود ندارد ."));
        return;
    }
    vRows.removeLast();
    pShowRows();
}

void TFee_ScheduleDialog::AclAllTurnPayExecute()
{
    if (!vEditable) return;
    for (FeeScheduleRow &row : vRows)
        if (row.status != int(FeeScheduleStatus::Taken)) row.status = int(FeeScheduleStatus::Settled);
    pShowRows();
}

void TFee_ScheduleDialog::AclTurnPayExecute()
{
    const int i = fCurrent();
    if (!vEditable || i < 0 || vRows[i].status == int(FeeScheduleStatus::Taken)) return;
    vRows[i].status = int(FeeScheduleStatus::Settled);
    const int r = MyDBGrid_DebitList->currentRow();
    pShowRows();
    MyDBGrid_DebitList->selectRow(r);
}

void TFee_ScheduleDialog::AclOffPayExecute()
{
    const int i = fCurrent();
    if (!vEditable || i < 0 || vRows[i].status == int(FeeScheduleStatus::Taken)) return;
    vRows[i].status = int(FeeScheduleStatus::Due);
    const int r = MyDBGrid_DebitList->currentRow();
    pShowRows();
    MyDBGrid_DebitList->selectRow(r);
}

void TFee_ScheduleDialog::AclHidePaidExecute()
{
    vHidePaid = true;
    pShowRows();
}

bool TFee_ScheduleDialog::fAddsUp() const
{
    qint64 amount = 0, second = 0;
    for (const FeeScheduleRow &row : vRows) {
        amount += row.amount;
        second += row.second;
    }
    return amount == vTotal && second == vSecond;
}

void TFee_ScheduleDialog::reject()
{
    if (vKind == Kind::Loan && !AclOkExecute()) return;
    QDialog::reject();
}

bool TFee_ScheduleDialog::AclOkExecute()
{
    if (!vEditable) return true;
    pReadAmounts();
    qint64 amount = 0, second = 0;
    for (const FeeScheduleRow &row : std::as_const(vRows)) {
        amount += row.amount;
        second += row.second;
    }
    if (vKind == Kind::Loan) {
        if (amount == vTotal) return true;
        pMsgError(QStringLiteral("جمع ستون اقساط ") + fFormatInt64(qAbs(amount - vTotal)) +
                  (amount > vTotal ? QStringLiteral(" ریال بیشتر از مبلغ بازپرداخت می باشد .")
                                   : QStringLiteral(" ریال کمتر از مبلغ بازپرداخت می باشد .")) +
                  QStringLiteral("\n\n    جدول اقساط ماهانه را اصلاح نمائید."));
        return false;
    }
    const auto side = [](const QString &who, qint64 sum, qint64 total) -> QString {
        return QStringLiteral("مبلغ ماهیانه ") + who + QStringLiteral("\"") +
               QString::number(qAbs(sum - total)) + QStringLiteral("\"") +
               (sum < total ? QStringLiteral("کمتر از مبلغ کل می باشد")
                            : QStringLiteral("بیشتر از مبلغ کل می باشد"));
    };
    if (second != vSecond) {
        pMsgError(side(QStringLiteral("کارمند"), second, vSecond));
    } else if (amount != vTotal) {
        pMsgError(side(QStringLiteral("کارفرما"), amount, vTotal));
    } else {
        return true;
    }
    pMsgError(QStringLiteral("جمع مبلغ با مبلغ کل مغایرت دارد."));
    return false;
}
