#include "reserves/Unit_Fee_PayExitAutomatic.h"

#include "reserves/Unit_Fee_PayExitAutomaticData.h"

#include "data/Unit_Sql.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace FeePayExitAutomatic {

QString fCheck(const Parameters &p)
{
    const Money limit = *Money::fromText(QStringLiteral("10000"));
    const Money one = *Money::fromText(QStringLiteral("1"));
    if (p.payable.isNegative() || limit < p.payable) return QStringLiteral("تعداد روزهای حکم معتبر نیست.");
    if (!(p.payable < one) && !p.itemsChosen) return QStringLiteral("آیتمهای حکم را انتخاب کنید.");
    // A share of the decree needs the days or hours it is for: no division by an empty base.
    if (!(p.payable < one) && !(Money() < p.base))
        return QStringLiteral("مبنای روز/ساعت محاسبه را وارد کنید.");
    if (limit < p.base) return QStringLiteral("مبنای روز/ساعت محاسبه معتبر نیست.");
    if (!p.maximum.isZero() && p.maximum < p.minimum)
        return QStringLiteral("مبلغ حداقل نمی تواند بزرگتر از حداکثر باشد");
    return {};
}

std::optional<Money> fAmount(const Parameters &p, const Money &itemsSum, const Money &tideTotal)
{
    if (!fCheck(p).isEmpty()) return std::nullopt;
    const Money one = *Money::fromText(QStringLiteral("1"));
    Exact total = Exact(p.fixed);
    if (!(p.payable < one)) total = total + Exact(itemsSum) * Exact(p.payable) / Exact(p.base);
    if (Money() < p.countDays) {
        Money days = tideTotal;
        if (Money() < p.maxDays && p.maxDays < tideTotal) days = p.maxDays;
        total = total * Exact(days) / Exact(p.countDays);
    }
    if (Money() < p.minimum && Exact(p.minimum) > total) total = Exact(p.minimum);
    if (Money() < p.maximum && Exact(p.maximum) < total) total = Exact(p.maximum);
    return fRoundHalfEven(total);
}

} // namespace FeePayExitAutomatic

TForm_Fee_PayExitAutomatic::TForm_Fee_PayExitAutomatic(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_PayExitAutomatic"));
    setWindowTitle(QStringLiteral("پارامترهاي محاسباتي"));
    setLayoutDirection(Qt::RightToLeft);
    const auto box = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edit));
        edit->setLayoutDirection(Qt::LeftToRight);
        return edit;
    };
    MyEdit_FixPrice = box("MyEdit_FixPrice");
    MyEdit_CountCalc = box("MyEdit_CountCalc");
    MyEdit_DayFiat = box("MyEdit_DayFiat");
    MyEdit_CountDays = box("MyEdit_CountDays");
    MyEdit_MaxDays = box("MyEdit_MaxDays");
    MyEdit_MinPrice = box("MyEdit_MinPrice");
    MyEdit_MaxPrice = box("MyEdit_MaxPrice");
    CheckListBox_ListFiat = new QListWidget(this);
    CheckListBox_ListFiat->setObjectName(QStringLiteral("CheckListBox_ListFiat"));
    connect(CheckListBox_ListFiat, &QListWidget::itemChanged, this, [this] {
        if (!m_filling) Q_EMIT AclAutomatic();
    });
    ToolButton_Undo = new QToolButton(this);
    ToolButton_Undo->setObjectName(QStringLiteral("ToolButton_Undo"));
    ToolButton_Undo->setText(QStringLiteral("ثبت محاسبه"));
    connect(ToolButton_Undo, &QToolButton::clicked, this, [this] {
        const QString why = FeePayExitAutomatic::fCheck(fParameters());
        if (!why.isEmpty()) return pMsgError(why);
        Q_EMIT AclAutomatic();
        accept();
    });
    auto *exit = new QToolButton(this);
    exit->setText(QStringLiteral("خروج"));
    exit->setShortcut(Qt::Key_Escape);
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);

    auto *bar = new QHBoxLayout;
    bar->addWidget(ToolButton_Undo);
    bar->addWidget(exit);
    bar->addStretch(1);
    auto *fixed = new QFormLayout;
    fixed->addRow(QStringLiteral("مبلغ ثابت :"), MyEdit_FixPrice);
    auto *decree = new QGroupBox(QStringLiteral("براساس حکم"), this);
    auto *decreeRows = new QFormLayout(decree);
    decreeRows->addRow(QStringLiteral("مبناي روز/ساعت محاسبه :"), MyEdit_CountCalc);
    decreeRows->addRow(QStringLiteral("تعداد روز/ساعت قابل پرداخت :"), MyEdit_DayFiat);
    decreeRows->addRow(new QLabel(QStringLiteral("ليست آيتمهاي حکم"), decree));
    decreeRows->addRow(CheckListBox_ListFiat);
    auto *days = new QGroupBox(QStringLiteral("شرط تعداد روزهاي کارکرد"), this);
    auto *dayRows = new QFormLayout(days);
    dayRows->addRow(QStringLiteral("مبناي تعداد روزهاي محاسبه :"), MyEdit_CountDays);
    dayRows->addRow(QStringLiteral("حداکثر روزهاي کارکرد:"), MyEdit_MaxDays);
    auto *amounts = new QGroupBox(QStringLiteral("شرايط مبالغ"), this);
    auto *amountRows = new QFormLayout(amounts);
    amountRows->addRow(QStringLiteral("حداقل مبلغ :"), MyEdit_MinPrice);
    amountRows->addRow(QStringLiteral("حداکثر مبلغ :"), MyEdit_MaxPrice);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(fixed);
    layout->addWidget(decree, 1);
    layout->addWidget(days);
    layout->addWidget(amounts);
    resize(460, 560);
}

void TForm_Fee_PayExitAutomatic::CADO_FiatItem(int employee, int insurance)
{
    m_employee = employee;
    m_insurance = insurance;
    m_filling = true;
    CheckListBox_ListFiat->clear();
    try {
        for (const FeeDecreeItem &decreeItem : fFeeAutomaticDecreeItems(employee, insurance)) {
            auto *item = new QListWidgetItem(decreeItem.name, CheckListBox_ListFiat);
            item->setData(Qt::UserRole, decreeItem.code);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    m_filling = false;
}

namespace {
Money fBoxMoney(const QLineEdit *edit)
{
    return Money::fromText(edit->text().remove(u',').trimmed()).value_or(Money());
}

QList<int> fTicked(const QListWidget *list)
{
    QList<int> codes;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) codes << list->item(i)->data(Qt::UserRole).toInt();
    return codes;
}
} // namespace

FeePayExitAutomatic::Parameters TForm_Fee_PayExitAutomatic::fParameters() const
{
    FeePayExitAutomatic::Parameters p;
    p.fixed = fBoxMoney(MyEdit_FixPrice);
    p.base = fBoxMoney(MyEdit_CountCalc);
    p.payable = fBoxMoney(MyEdit_DayFiat);
    p.countDays = fBoxMoney(MyEdit_CountDays);
    p.maxDays = fBoxMoney(MyEdit_MaxDays);
    p.minimum = fBoxMoney(MyEdit_MinPrice);
    p.maximum = fBoxMoney(MyEdit_MaxPrice);
    p.itemsChosen = !fTicked(CheckListBox_ListFiat).isEmpty();
    return p;
}

std::optional<QHash<QString, Money>> TForm_Fee_PayExitAutomatic::fAmounts(const QStringList &persons)
{
    const FeePayExitAutomatic::Parameters p = fParameters();
    if (const QString why = FeePayExitAutomatic::fCheck(p); !why.isEmpty()) {
        pMsgError(why);
        return std::nullopt;
    }
    QStringList items;
    for (int code : fTicked(CheckListBox_ListFiat))
        items << QStringLiteral("P%1").arg(code);
    QHash<QString, Money> amounts;
    try {
        for (const FeeAutomaticBase &base : fFeeAutomaticBases(m_employee, m_insurance, items, persons)) {
            const auto amount = FeePayExitAutomatic::fAmount(p, base.share, base.days);
            if (amount) amounts.insert(base.person, *amount);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return std::nullopt;
    }
    return amounts;
}

QJsonObject TForm_Fee_PayExitAutomatic::AclSaveExecute() const
{
    QString list;
    for (int code : fTicked(CheckListBox_ListFiat))
        list += QStringLiteral("{%1}").arg(code);
    const auto digits = [](const QLineEdit *edit) { return edit->text().remove(u',').trimmed(); };
    return {{QStringLiteral("FixPrice"), digits(MyEdit_FixPrice)},
            {QStringLiteral("DayFiat"), digits(MyEdit_DayFiat)},
            {QStringLiteral("CountCalc"), digits(MyEdit_CountCalc)},
            {QStringLiteral("MinPrice"), digits(MyEdit_MinPrice)},
            {QStringLiteral("MaxPrice"), digits(MyEdit_MaxPrice)},
            {QStringLiteral("CountDays"), digits(MyEdit_CountDays)},
            {QStringLiteral("MaxDays"), digits(MyEdit_MaxDays)},
            {QStringLiteral("ListFiat"), list}};
}

void TForm_Fee_PayExitAutomatic::AclClearExecute()
{
    for (QLineEdit *edit : {MyEdit_FixPrice, MyEdit_CountCalc, MyEdit_DayFiat, MyEdit_CountDays,
                            MyEdit_MaxDays, MyEdit_MinPrice, MyEdit_MaxPrice})
        edit->clear();
    m_filling = true;
    for (int i = 0; i < CheckListBox_ListFiat->count(); ++i)
        CheckListBox_ListFiat->item(i)->setCheckState(Qt::Unchecked);
    m_filling = false;
}

void TForm_Fee_PayExitAutomatic::pSetEditable(bool editable)
{
    for (QLineEdit *edit : {MyEdit_FixPrice, MyEdit_CountCalc, MyEdit_DayFiat, MyEdit_CountDays,
                            MyEdit_MaxDays, MyEdit_MinPrice, MyEdit_MaxPrice})
        edit->setReadOnly(!editable);
    CheckListBox_ListFiat->setEnabled(editable);
}
