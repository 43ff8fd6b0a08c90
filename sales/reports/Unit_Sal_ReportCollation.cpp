#include "reports/Unit_Sal_ReportCollation.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Sal_Filter.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>

namespace {
// A radio group of two captions, the second chosen, as the window starts.
QGroupBox *fPair(QWidget *parent, const QString &title, const char *name, const QString &first,
                 const QString &second, QRadioButton **buttons)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(box);
    buttons[0] = new QRadioButton(first, box);
    buttons[1] = new QRadioButton(second, box);
    for (int i = 0; i < 2; ++i) {
        buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        row->addWidget(buttons[i]);
    }
    buttons[1]->setChecked(true);
    return box;
}

QString fNumberOrZero(const QString &value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("0") : value;
}
} // namespace

TForm_Sal_ReportCollation::TForm_Sal_ReportCollation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_ReportCollation"));
    setWindowTitle(QStringLiteral("گزارش مقايسه اي فروش"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    AclPrinting->setEnabled(false);
    AclPrinting->setVisible(false);

    // The period.
    auto *range = new QGroupBox(QStringLiteral("      محدوده تاريخي گزارش "), this);
    vPeriod = new TFiscalPeriod(range, Session.FiscalYearStart, fReportEndDate());
    auto *rangeLayout = new QVBoxLayout(range);
    QGridLayout *periodGrid = vPeriod->fLayout(range);
    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), range);
    RadioButton_Date->setObjectName(QStringLiteral("RadioButton_Date"));
    RadioButton_Number = new QRadioButton(QStringLiteral("شماره:"), range);
    RadioButton_Number->setObjectName(QStringLiteral("RadioButton_Number"));
    RadioButton_Date->setChecked(true);
    auto number = [range](const char *name) {
        auto *edit = new TMyEdit(range);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditMode(edDigit);
        edit->setMaxLength(5);
        return edit;
    };
    MyEdit_StartNo = number("MyEdit_StartNo");
    MyEdit_EndNo = number("MyEdit_EndNo");
    auto *modes = new QHBoxLayout;
    modes->addWidget(RadioButton_Date);
    modes->addWidget(RadioButton_Number);
    modes->addWidget(new QLabel(QStringLiteral("از شماره :"), range));
    modes->addWidget(MyEdit_StartNo);
    modes->addWidget(new QLabel(QStringLiteral("تا شماره :"), range));
    modes->addWidget(MyEdit_EndNo);
    modes->addStretch();
    rangeLayout->addLayout(periodGrid);
    rangeLayout->addLayout(modes);
    connect(RadioButton_Date, &QRadioButton::toggled, this, [this] { pEnable(); });

    // The priorities.
    auto list = [this](const char *name) {
        auto *widget = new QListWidget(this);
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    CDS_Right = list("CDS_Right");
    CDS_Left = list("CDS_Left");
    const QStringList names = SaleCollation::fItemNames();
    for (int item = 1; item <= names.size(); ++item) {
        auto *row = new QListWidgetItem(names.at(item - 1), CDS_Right);
        row->setData(Qt::UserRole, item);
    }
    CDS_Right->setCurrentRow(0);
    auto move = [this](const char *name, const QString &caption, const std::function<void()> &execute) {
        QAction *action = fAddAction(name, caption, execute);
        return action;
    };
    ToolButton_Add =
        move("ToolButton_Add", QStringLiteral("<"), [this] { pTransData(CDS_Left, CDS_Right, false); });
    ToolButton6 =
        move("ToolButton6", QStringLiteral("<<"), [this] { pTransData(CDS_Left, CDS_Right, true); });
    ToolButton5 =
        move("ToolButton5", QStringLiteral(">"), [this] { pTransData(CDS_Right, CDS_Left, false); });
    ToolButton10 =
        move("ToolButton10", QStringLiteral(">>"), [this] { pTransData(CDS_Right, CDS_Left, true); });
    ToolButton_MoveUp = move("ToolButton_MoveUp", QStringLiteral("بالا"), [this] { pMoveColumn(-1); });
    ToolButton_MoveDown = move("ToolButton_MoveDown", QStringLiteral("پايين"), [this] { pMoveColumn(1); });
    ToolButton_Add->setToolTip(QStringLiteral("انتخاب"));
    ToolButton6->setToolTip(QStringLiteral("انتخاب همه"));
    ToolButton5->setToolTip(QStringLiteral("حذف"));
    ToolButton10->setToolTip(QStringLiteral("حذف همه"));
    connect(CDS_Right, &QListWidget::itemDoubleClicked, this,
            [this] { pTransData(CDS_Left, CDS_Right, false); });
    connect(CDS_Left, &QListWidget::itemDoubleClicked, this,
            [this] { pTransData(CDS_Right, CDS_Left, false); });
    auto *moves = new QToolBar(this);
    moves->setOrientation(Qt::Vertical);
    moves->addActions(
        {ToolButton_Add, ToolButton6, ToolButton5, ToolButton10, ToolButton_MoveUp, ToolButton_MoveDown});
    // As tall as its buttons: a shorter bar hides the last behind its overflow button.
    moves->setMinimumHeight(moves->sizeHint().height());
    auto side = [this](const QString &title, QListWidget *widget) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(new QLabel(QStringLiteral("عنوان"), box));
        layout->addWidget(widget);
        return box;
    };
    auto *priorities = new QHBoxLayout;
    priorities->addWidget(side(QStringLiteral("اولويت هاي انتخاب نشده"), CDS_Right), 1);
    priorities->addWidget(moves);
    priorities->addWidget(side(QStringLiteral("اولويت هاي انتخاب شده"), CDS_Left), 1);

    // The options.
    auto *options = new QHBoxLayout;
    options->addWidget(fPair(this, QStringLiteral(" مبناي مقايسه "), "RadioGroup_BaseCompare",
                             QStringLiteral("سالانه"), QStringLiteral("ماهانه"), RadioGroup_BaseCompare));
    options->addWidget(fPair(this, QStringLiteral(" نوع مقايسه "), "RadioGroup_KindCompare",
                             QStringLiteral("ماه هاي انتخابي"), QStringLiteral("همه ماه ها"),
                             RadioGroup_KindCompare));
    options->addWidget(fPair(this, QStringLiteral(" به صورت "), "RadioGroup_Aggregation",
                             QStringLiteral("تجمعي"), QStringLiteral("تفکيک"), RadioGroup_Aggregation));
    options->addWidget(fPair(this, QStringLiteral(" براساس "), "RadioGroup_Measure", QStringLiteral("مبلغ"),
                             QStringLiteral("مقدار"), RadioGroup_Measure));
    // Amounts only for those who may see them; the server holds it too.
    const bool amounts = fShowsSaleAmounts();
    RadioGroup_Measure[0]->setEnabled(amounts);
    (amounts ? RadioGroup_Measure[0] : RadioGroup_Measure[1])->setChecked(true);

    Acl_RunReport =
        fAddAction("Acl_RunReport", QStringLiteral("اجراي گزارش"), [this] { Acl_RunReportExecute(); });
    Acl_RunReport->setToolTip(QStringLiteral("اجراي گزارش"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({Acl_RunReport, AclExit});
    connect(CDS_Left, &QListWidget::currentRowChanged, this, [this] { pEnable(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(range);
    layout->addLayout(priorities, 1);
    layout->addLayout(options);
    pEnable();
    resize(820, 600);
}

void TForm_Sal_ReportCollation::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // The current fiscal year's first and last document numbers.
    try {
        MyEdit_StartNo->setText(fNumberOrZero(SaleCollation::fFirstNumber(Session.FiscalYearStart)));
        MyEdit_EndNo->setText(fNumberOrZero(SaleCollation::fLastNumber(Session.FiscalYearStart)));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_ReportCollation::pEnable()
{
    const bool byDate = RadioButton_Date->isChecked();
    vPeriod->MyEdit_StartDate->setEnabled(byDate);
    vPeriod->MyEdit_EndDate->setEnabled(byDate);
    MyEdit_StartNo->setEnabled(!byDate);
    MyEdit_EndNo->setEnabled(!byDate);
    ToolButton_MoveUp->setEnabled(CDS_Left->count() > 0);
    ToolButton_MoveDown->setEnabled(CDS_Left->count() > 0);
}

QList<int> TForm_Sal_ReportCollation::fPriority() const
{
    QList<int> items;
    for (int row = 0; row < CDS_Left->count(); ++row)
        items << CDS_Left->item(row)->data(Qt::UserRole).toInt();
    return items;
}

void TForm_Sal_ReportCollation::pTransData(QListWidget *to, QListWidget *from, bool all)
{
    if (from->count() == 0) return;
    QList<QListWidgetItem *> rows;
    if (all) {
        while (from->count() > 0)
            rows << from->takeItem(0);
    } else {
        rows << from->takeItem(qMax(0, from->currentRow()));
    }
    for (QListWidgetItem *row : rows) {
        int place = to->count();
        // The not-chosen list keeps the items' number order.
        if (to == CDS_Right)
            for (place = 0; place < to->count(); ++place)
                if (to->item(place)->data(Qt::UserRole).toInt() > row->data(Qt::UserRole).toInt()) break;
        to->insertItem(place, row);
        to->setCurrentItem(row);
    }
    pEnable();
}

void TForm_Sal_ReportCollation::pMoveColumn(int direction)
{
    const int row = CDS_Left->currentRow();
    if (row < 0) return;
    const int target = row + direction;
    if (target < 0 || target >= CDS_Left->count()) return;
    QListWidgetItem *item = CDS_Left->takeItem(row);
    CDS_Left->insertItem(target, item);
    CDS_Left->setCurrentRow(target);
}

QString TForm_Sal_ReportCollation::fYearStart(int index) const
{
    auto *years = qobject_cast<DataSet *>(vPeriod->ComboBox_StartFiscal->model());
    return years && index >= 0 ? years->valueAt(index, QStringLiteral("StartFiscalYear")).toString()
                               : QString();
}

TSaleCollationRequest TForm_Sal_ReportCollation::fRequest() const
{
    TSaleCollationRequest r;
    r.priority = fPriority();
    r.startDate = vPeriod->fStart();
    r.endDate = vPeriod->fEnd();
    r.startYear = fYearStart(vPeriod->ComboBox_StartFiscal->currentIndex());
    r.endYear = fYearStart(vPeriod->ComboBox_EndFiscal->currentIndex());
    r.yearly = RadioGroup_BaseCompare[0]->isChecked();
    r.selectedMonths = RadioGroup_KindCompare[0]->isChecked();
    r.cumulative = RadioGroup_Aggregation[0]->isChecked();
    r.quantity = RadioGroup_Measure[1]->isChecked();
    return r;
}

// Dates and numbers of the documents of the start fiscal year.
void TForm_Sal_ReportCollation::pDerivePeriod()
{
    const QVariant year = fYearStart(vPeriod->ComboBox_StartFiscal->currentIndex());
    if (RadioButton_Date->isChecked()) {
        MyEdit_StartNo->setText(fNumberOrZero(SaleCollation::fFirstNumberFrom(year, vPeriod->fStart())));
        MyEdit_EndNo->setText(fNumberOrZero(SaleCollation::fLastNumberTo(year, vPeriod->fEnd())));
    } else {
        const QString start = SaleCollation::fDateFromNumber(year, MyEdit_StartNo->text().toInt());
        const QString end = SaleCollation::fDateToNumber(year, MyEdit_EndNo->text().toInt());
        if (!start.isEmpty()) vPeriod->MyEdit_StartDate->setText(start);
        if (!end.isEmpty()) vPeriod->MyEdit_EndDate->setText(end);
    }
}

std::unique_ptr<TForm_Sal_Filter> TForm_Sal_ReportCollation::fNewFilter()
{
    const QList<int> priority = fPriority();
    if (priority.isEmpty()) {
        pMsgEnter(QStringLiteral("اولویت ها"));
        return nullptr;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        pDerivePeriod();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return nullptr;
    }
    QApplication::restoreOverrideCursor();
    auto filter = std::make_unique<TForm_Sal_Filter>(this, this);
    filter->pSetItems(priority);
    filter->vStartDate = vPeriod->fStart();
    filter->vEndDate = vPeriod->fEnd();
    return filter;
}

void TForm_Sal_ReportCollation::Acl_RunReportExecute()
{
    if (std::unique_ptr<TForm_Sal_Filter> filter = fNewFilter()) fShowFormModal(*filter);
}

void pRegisterSalComparativeForms()
{
    Registry::pRegisterFormClass<TForm_Sal_ReportCollation>("TForm_Sal_ReportCollation");
}
