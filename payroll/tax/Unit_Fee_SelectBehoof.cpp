#include "tax/Unit_Fee_SelectBehoof.h"

#include "tax/Unit_Fee_SelectBehoofData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Fee_Main.h"
#include "tax/Unit_Fee_TaxCommon.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int MaxItems = 99;

QListWidgetItem *fItem(const QString &code, const QString &text)
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, code);
    return item;
}
} // namespace

TForm_Fee_SelectBehoof::TForm_Fee_SelectBehoof(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_SelectBehoof"));
    setWindowTitle(QStringLiteral("انتخاب عوامل حقوقي جهت نمايش در خلاصه ليست 12 ماهه"));
    setLayoutDirection(Qt::RightToLeft);
    List_Available = new QListWidget(this);
    List_Available->setObjectName(QStringLiteral("List_Available"));
    List_Chosen = new QListWidget(this);
    List_Chosen->setObjectName(QStringLiteral("List_Chosen"));
    connect(List_Available, &QListWidget::itemDoubleClicked, this, [this] { AclSelectOneExecute(); });
    connect(List_Chosen, &QListWidget::itemDoubleClicked, this, [this] { AclDeSelectOneExecute(); });
    RadioButton_Table = new QRadioButton(QStringLiteral("جدول مالياتي"), this);
    RadioButton_Table->setObjectName(QStringLiteral("RadioButton_Table"));
    RadioButton_Percent = new QRadioButton(QStringLiteral("درصد"), this);
    RadioButton_Percent->setObjectName(QStringLiteral("RadioButton_Percent"));
    RadioButton_Table->setChecked(true);
    connect(RadioButton_Table, &QRadioButton::toggled, this, [this] { pReadChoice(); });
    ComboBox_Year = new QComboBox(this);
    ComboBox_Year->setObjectName(QStringLiteral("ComboBox_Year"));
    ComboBox_Year->addItem(Session.FiscalYearStart.left(4));
    if (Session.FiscalYearEnd.left(4) != Session.FiscalYearStart.left(4))
        ComboBox_Year->addItem(Session.FiscalYearEnd.left(4));
    auto *yearLabel = new QLabel(QStringLiteral("سال :"), this);
    yearLabel->setVisible(ComboBox_Year->count() > 1);
    ComboBox_Year->setVisible(ComboBox_Year->count() > 1);
    const auto action = [this](const char *name, const QString &caption, const std::function<void()> &run) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {action("AclSelectOne", QStringLiteral("انتخاب يک عامل"), [this] { AclSelectOneExecute(); }),
         action("AclSelectAll", QStringLiteral("انتخاب تمامي عوامل"), [this] { AclSelectAllExecute(); }),
         action("AclDeSelectOne", QStringLiteral("حذف يک عامل از ليست انتخاب"),
                [this] { AclDeSelectOneExecute(); }),
         action("AclDeSelectAll", QStringLiteral("حذف تمامي عوامل از ليست انتخاب"),
                [this] { List_Chosen->clear(); }),
         action("AclSortUp", QStringLiteral("بالا"), [this] { AclSortExecute(-1); }),
         action("AclSortDown", QStringLiteral("پايين"), [this] { AclSortExecute(1); }),
         action("AclOk", QStringLiteral("ذخیره"), [this] { AclOkExecute(); })});
    ADO_Print = new DataSet(this);
    toolBar->addActions(fTaxPrintActions(
        this, QStringLiteral("Rep_Fee_12Month"), ADO_Print, [this](bool) { return fPrepareList(); }, nullptr,
        [this] { return fPrintContext(); }));
    toolBar->addAction(action("AclExit", QStringLiteral("خروج"), [this] { reject(); }));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    try {
        for (const FeeListItem &item : fFeeTwelveMonthItems())
            List_Available->addItem(fItem(item.item, item.caption));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(QStringLiteral("نوع گزارش"), this));
    kinds->addWidget(RadioButton_Table);
    kinds->addWidget(RadioButton_Percent);
    kinds->addStretch();
    kinds->addWidget(yearLabel);
    kinds->addWidget(ComboBox_Year);
    auto *lists = new QHBoxLayout;
    lists->addWidget(List_Available, 1);
    lists->addWidget(List_Chosen, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(kinds);
    layout->addLayout(lists, 1);
    pReadChoice();
    resize(960, 560);
}

TwelveMonthTax TForm_Fee_SelectBehoof::fTaxKind() const
{
    return RadioButton_Table->isChecked() ? TwelveMonthTax::Table : TwelveMonthTax::Percent;
}

void TForm_Fee_SelectBehoof::pReadChoice()
{
    List_Chosen->clear();
    try {
        for (const FeeListItem &item : fFeeTwelveMonthChosen(fTaxKind()))
            List_Chosen->addItem(fItem(item.item, item.caption));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

QStringList TForm_Fee_SelectBehoof::fChosenItems() const
{
    QStringList items;
    for (int i = 0; i < List_Chosen->count(); ++i)
        items << List_Chosen->item(i)->data(Qt::UserRole).toString();
    return items;
}

bool TForm_Fee_SelectBehoof::fAdd(int row, bool quiet)
{
    const QListWidgetItem *item = List_Available->item(row);
    if (!item) return false;
    if (List_Chosen->count() >= MaxItems) {
        if (!quiet) pMsgInfo(QStringLiteral("تعداد عامل ها برای نمایش تکمیل می باشد ."));
        return false;
    }
    if (fChosenItems().contains(item->data(Qt::UserRole).toString())) {
        if (!quiet) pMsgError(QStringLiteral("این عامل در لیست موجود می باشد ."));
        return true;
    }
    List_Chosen->addItem(
        fItem(item->data(Qt::UserRole).toString(), item->text().section(QStringLiteral(" ("), 0, 0)));
    return true;
}

void TForm_Fee_SelectBehoof::AclSelectOneExecute()
{
    fAdd(List_Available->currentRow(), false);
}

void TForm_Fee_SelectBehoof::AclSelectAllExecute()
{
    for (int row = 0; row < List_Available->count(); ++row)
        if (!fAdd(row, true)) break;
}

void TForm_Fee_SelectBehoof::AclDeSelectOneExecute()
{
    delete List_Chosen->takeItem(List_Chosen->currentRow());
}

void TForm_Fee_SelectBehoof::AclSortExecute(int step)
{
    const int row = List_Chosen->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= List_Chosen->count()) return;
    List_Chosen->insertItem(target, List_Chosen->takeItem(row));
    List_Chosen->setCurrentRow(target);
}

bool TForm_Fee_SelectBehoof::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), RightTwelveMonthChoice)) return false;
    const QStringList items = fChosenItems();
    bool done = false;
    try {
        pSaveFeeTwelveMonthChosen(fTaxKind(), items);
        done = true;
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    if (done) pBalloonStatus(1);
    return done;
}

bool TForm_Fee_SelectBehoof::fPrepareList()
{
    const QStringList items = fChosenItems();
    if (items.isEmpty()) {
        pMsgError(QStringLiteral("در لیست هیچ عاملی برای گزارشگیری انتخاب نشده است ."));
        return false;
    }
    const QString year = ComboBox_Year->currentText();
    const QString title =
        QStringLiteral("سال ") + year + QStringLiteral(" - ") +
        (fTaxKind() == TwelveMonthTax::Table ? QStringLiteral("جدول مالياتي") : QStringLiteral("درصد"));
    return fOpenTaxPrint(
        [&] { pOpenFeeTwelveMonthList(*ADO_Print, year.toInt(), fTaxKind(), items, title); });
}

QVariantMap TForm_Fee_SelectBehoof::fPrintContext() const
{
    QVariantList items;
    for (int i = 0; i < List_Chosen->count(); ++i)
        items << fFeePrintItem(List_Chosen->item(i)->text(),
                               List_Chosen->item(i)->data(Qt::UserRole).toString(), 0);
    return {{QStringLiteral("Items"), items}, {QStringLiteral("Year"), ComboBox_Year->currentText()}};
}
