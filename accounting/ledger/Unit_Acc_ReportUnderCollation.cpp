#include "ledger/Unit_Acc_ReportUnderCollation.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_AnalyticalReport.h"
#include "ledger/Unit_Acc_Filter.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

namespace {
constexpr int CollationNoneLevel = 6;

} // namespace

QStringList fCollationLevelCaptions()
{
    return {QStringLiteral("گروه"),   QStringLiteral("کل"),           QStringLiteral("معين"),
            QStringLiteral("تفضيلي"), QStringLiteral("مركز مسئوليت"), QStringLiteral("فعالیت"),
            QStringLiteral("هیچکدام")};
}

QString fCollationLevelError(const QList<int> &indexes, QList<int> *chosen, bool *duplicate)
{
    chosen->clear();
    *duplicate = false;
    bool none = false;
    for (int index : indexes) {
        if (index < 0 || index >= CollationNoneLevel) {
            none = true;
            continue;
        }
        if (chosen->contains(index)) {
            *duplicate = true;
            return QStringLiteral("سطوح انتخاب شده");
        }
        if (none) return QStringLiteral("سطوح به درستي انتخاب نشده است.");
        chosen->append(index);
    }
    if (chosen->isEmpty()) return QStringLiteral("سطوح به درستي انتخاب نشده است.");
    return {};
}

QStringList fCollationCaptions(const TCollationRequest &r)
{
    QStringList captions;
    if (r.yearly) {
        return fAccCollationYears(r.startYear, r.endYear);
    }
    auto caption = [](const QString &date) -> QString {
        return fMonthName(date, QStringLiteral("FA")) + date.left(4);
    };
    if (!r.allMonths && r.startYear != r.endYear) {
        captions << caption(r.startDate);
        if (r.startDate.left(7) != r.endDate.left(7)) captions << caption(r.endDate);
        return captions;
    }
    // Whole months from the start's to the end's, whatever the days; the server takes no more than 240.
    const int first = r.startDate.left(4).toInt() * 12 + r.startDate.mid(5, 2).toInt() - 1;
    const int last = r.endDate.left(4).toInt() * 12 + r.endDate.mid(5, 2).toInt() - 1;
    for (int month = first; month <= last && month - first < 240; ++month)
        captions << caption(QStringLiteral("%1/%2/01")
                                .arg(month / 12, 4, 10, QChar(u'0'))
                                .arg(month % 12 + 1, 2, 10, QChar(u'0')));
    return captions;
}

TForm_Acc_ReportUnderCollation::TForm_Acc_ReportUnderCollation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_ReportUnderCollation"));
    setWindowTitle(QStringLiteral("گزارشات مقايسه اي"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);

    auto pair = [this](const QString &title, const QString &a, const QString &b, QRadioButton **first,
                       QRadioButton **second) {
        auto *box = new QGroupBox(title, this);
        auto *row = new QHBoxLayout(box);
        *first = new QRadioButton(a, box);
        *second = new QRadioButton(b, box);
        (*first)->setChecked(true);
        row->addWidget(*first);
        row->addWidget(*second);
        connect(*first, &QRadioButton::toggled, this, [this] { pEnable(); });
        return box;
    };
    QGroupBox *basis = pair(QStringLiteral("مبناي مقايسه"), QStringLiteral("ماهانه"),
                            QStringLiteral("سالانه"), &RadioButton_Month, &RadioButton_Year);
    QGroupBox *amount = pair(QStringLiteral("براساس"), QStringLiteral("مانده"), QStringLiteral("گردش"),
                             &RadioButton_Debris, &RadioButton_Circuit);
    QGroupBox *side = pair(QStringLiteral("ماهيت"), QStringLiteral("بدهکار"), QStringLiteral("بستانکار"),
                           &RadioButton_Debtor, &RadioButton_Creditor);
    QGroupBox *form = pair(QStringLiteral("به صورت"), QStringLiteral("تفکيک"), QStringLiteral("انباشته"),
                           &RadioButton_Part, &RadioButton_Tump);
    QGroupBox *months = pair(QStringLiteral("نوع مقايسه"), QStringLiteral("ماههاي انتخابي"),
                             QStringLiteral("همه ماهها"), &RadioButton_SelectMonth, &RadioButton_AllMonth);

    const QStringList captions = fCollationLevelCaptions();
    auto *nature = new QGroupBox(QStringLiteral("ماهيت گزارش "), this);
    auto *natureGrid = new QGridLayout(nature);
    RadioButton_Simple = new QRadioButton(QStringLiteral("ساده"), nature);
    RadioButton_Analytic = new QRadioButton(QStringLiteral("تحليلي"), nature);
    RadioButton_Simple->setChecked(true);
    connect(RadioButton_Simple, &QRadioButton::toggled, this, [this] { pEnable(); });
    ComboBox_Simple = new QComboBox(nature);
    ComboBox_Simple->setObjectName(QStringLiteral("ComboBox_Simple"));
    ComboBox_Simple->addItems(captions.mid(0, CollationNoneLevel));
    ComboBox_Simple->setCurrentIndex(1);
    natureGrid->addWidget(RadioButton_Simple, 0, 0);
    natureGrid->addWidget(ComboBox_Simple, 0, 1);
    natureGrid->addWidget(RadioButton_Analytic, 1, 0);
    auto *priorities = new QGridLayout;
    ComboBox_Order = fLevelPriorityBoxes(nature, priorities, captions, 6, 2);
    natureGrid->addLayout(priorities, 1, 1);

    auto *vouchers = new QGroupBox(QStringLiteral("با در نظرگرفتن اسناد "), this);
    auto *voucherRow = new QHBoxLayout(vouchers);
    auto check = [vouchers, voucherRow](const char *name, const QString &caption, bool checked) {
        auto *box = new QCheckBox(caption, vouchers);
        box->setObjectName(QLatin1String(name));
        box->setChecked(checked);
        voucherRow->addWidget(box);
        return box;
    };
    CheckBox_DocumentStart = check("CheckBox_DocumentStart", QStringLiteral("افتتاحيه"), true);
    CheckBox_DocumentEnd = check("CheckBox_DocumentEnd", QStringLiteral("اختتاميه"), false);
    CheckBox_CloseAccount = check("CheckBox_CloseAccount", QStringLiteral("بستن حسابها"), false);
    CheckBox_PriceDefunct = check("CheckBox_PriceDefunct", QStringLiteral("قيمت تمام شده"), false);

    vYears = fFiscalYearsModel(this);
    vMonths = fFiscalMonthsModel(this);

    auto *range = new QGroupBox(QStringLiteral("محدوده اسناد "), this);
    auto *rangeGrid = new QGridLayout(range);
    auto edit = [range](const char *name, TEditMode mode) {
        auto *e = new TMyEdit(range);
        e->setObjectName(QLatin1String(name));
        e->SetEditMode(mode);
        return e;
    };
    auto combo = [range](const char *name, DataSet *model) {
        auto *box = new QComboBox(range);
        box->setObjectName(QLatin1String(name));
        box->setModel(model);
        box->setModelColumn(0);
        return box;
    };
    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), range);
    RadioButton_Number = new QRadioButton(QStringLiteral("شماره:"), range);
    RadioButton_Date->setChecked(true);
    connect(RadioButton_Date, &QRadioButton::toggled, this, [this] { pEnable(); });
    MyEdit_StartDate = edit("MyEdit_StartDate", edShamsiDate);
    MyEdit_EndDate = edit("MyEdit_EndDate", edShamsiDate);
    MyEdit_StartNo = edit("MyEdit_StartNo", edDigit);
    MyEdit_EndNo = edit("MyEdit_EndNo", edDigit);
    MyEdit_StartNo->setMaxLength(5);
    MyEdit_EndNo->setMaxLength(5);
    ComboBox_StartFiscal = combo("ComboBox_StartFiscal", vYears);
    ComboBox_EndFiscal = combo("ComboBox_EndFiscal", vYears);
    ComboBox_StartMonth = combo("ComboBox_StartMonth", vMonths);
    ComboBox_EndMonth = combo("ComboBox_EndMonth", vMonths);
    rangeGrid->addWidget(RadioButton_Date, 0, 0);
    rangeGrid->addWidget(MyEdit_StartDate, 0, 1);
    rangeGrid->addWidget(MyEdit_EndDate, 0, 2);
    rangeGrid->addWidget(RadioButton_Number, 1, 0);
    rangeGrid->addWidget(MyEdit_StartNo, 1, 1);
    rangeGrid->addWidget(MyEdit_EndNo, 1, 2);
    rangeGrid->addWidget(new QLabel(QStringLiteral("سال:"), range), 2, 0);
    rangeGrid->addWidget(ComboBox_StartFiscal, 2, 1);
    rangeGrid->addWidget(ComboBox_EndFiscal, 2, 2);
    rangeGrid->addWidget(new QLabel(QStringLiteral("ماه :"), range), 3, 0);
    rangeGrid->addWidget(ComboBox_StartMonth, 3, 1);
    rangeGrid->addWidget(ComboBox_EndMonth, 3, 2);

    // Defaults: the current fiscal year from its first day to today (or its end).
    const int year = ComboBox_StartFiscal->findText(Session.FiscalYearName);
    ComboBox_StartFiscal->setCurrentIndex(year);
    ComboBox_EndFiscal->setCurrentIndex(year);
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(fReportEndDate());
    pPeriod(QStringLiteral("StartDate"));
    pPeriod(QStringLiteral("EndDate"));
    MyEdit_StartNo->setText(fAccCollationFirstNo());
    MyEdit_EndNo->setText(fAccCollationLastNo());
    connect(ComboBox_StartFiscal, &QComboBox::activated, this,
            [this] { pPeriod(QStringLiteral("StartFiscal")); });
    connect(ComboBox_EndFiscal, &QComboBox::activated, this,
            [this] { pPeriod(QStringLiteral("EndFiscal")); });
    connect(ComboBox_StartMonth, &QComboBox::activated, this,
            [this] { pPeriod(QStringLiteral("StartMonth")); });
    connect(ComboBox_EndMonth, &QComboBox::activated, this, [this] { pPeriod(QStringLiteral("EndMonth")); });
    connect(MyEdit_StartDate, &QLineEdit::editingFinished, this,
            [this] { pPeriod(QStringLiteral("StartDate")); });
    connect(MyEdit_EndDate, &QLineEdit::editingFinished, this,
            [this] { pPeriod(QStringLiteral("EndDate")); });

    AclRun = fAddAction("AclRun", QStringLiteral("اجراي گزارش"), [this] { AclRunExecute(); });
    AclHelp = fAddAction(
        "AclHelp", QStringLiteral("راهنما"), [] { pShowHelp(); }, QKeySequence(Qt::Key_F1));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclRun, AclHelp, AclExit});

    auto *top = new QHBoxLayout;
    top->addWidget(basis);
    top->addWidget(amount);
    top->addWidget(side);
    top->addWidget(form);
    auto *middle = new QHBoxLayout;
    middle->addWidget(vouchers);
    middle->addWidget(months);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(nature);
    layout->addLayout(middle);
    layout->addWidget(range);
    layout->addStretch();
    pEnable();
    resize(760, 520);
}

void TForm_Acc_ReportUnderCollation::pEnable()
{
    const bool monthly = RadioButton_Month->isChecked();
    if (!monthly) RadioButton_Part->setChecked(true);
    RadioButton_Tump->setEnabled(monthly);
    ComboBox_Simple->setEnabled(RadioButton_Simple->isChecked());
    for (QComboBox *combo : ComboBox_Order)
        combo->setEnabled(RadioButton_Analytic->isChecked());
    RadioButton_Debtor->setEnabled(RadioButton_Circuit->isChecked());
    RadioButton_Creditor->setEnabled(RadioButton_Circuit->isChecked());
    const bool twoYears = ComboBox_StartFiscal->currentIndex() != ComboBox_EndFiscal->currentIndex();
    RadioButton_SelectMonth->setEnabled(monthly && twoYears);
    RadioButton_AllMonth->setEnabled(monthly && twoYears);
    MyEdit_StartDate->setEnabled(RadioButton_Date->isChecked());
    MyEdit_EndDate->setEnabled(RadioButton_Date->isChecked());
    MyEdit_StartNo->setEnabled(RadioButton_Number->isChecked());
    MyEdit_EndNo->setEnabled(RadioButton_Number->isChecked());
}

void TForm_Acc_ReportUnderCollation::pPeriod(const QString &kind)
{
    pFiscalPeriod(kind, ComboBox_StartFiscal, ComboBox_EndFiscal, ComboBox_StartMonth, ComboBox_EndMonth,
                  MyEdit_StartDate, MyEdit_EndDate);
    pEnable();
}

// The other form of the period, from the vouchers of the company that count.
void TForm_Acc_ReportUnderCollation::pDerivePeriod()
{
    const QVariant startYear =
        vYears->valueAt(ComboBox_StartFiscal->currentIndex(), QStringLiteral("StartFiscalYear"));
    const QVariant endYear =
        vYears->valueAt(ComboBox_EndFiscal->currentIndex(), QStringLiteral("StartFiscalYear"));
    if (RadioButton_Date->isChecked()) {
        const QString first = fAccCollationNoFrom(startYear, MyEdit_StartDate->text());
        const QString last = fAccCollationNoTo(endYear, MyEdit_EndDate->text());
        MyEdit_StartNo->setText(first.isEmpty() ? QStringLiteral("0") : first);
        MyEdit_EndNo->setText(last.isEmpty() ? QStringLiteral("0") : last);
    } else {
        MyEdit_StartDate->setText(fAccCollationDateFrom(startYear, MyEdit_StartNo->text().toInt()));
        MyEdit_EndDate->setText(fAccCollationDateTo(endYear, MyEdit_EndNo->text().toInt()));
    }
}

TCollationRequest TForm_Acc_ReportUnderCollation::fRequest() const
{
    TCollationRequest r;
    r.yearly = RadioButton_Year->isChecked();
    if (RadioButton_Simple->isChecked()) {
        r.levels = {ComboBox_Simple->currentIndex()};
    } else {
        for (QComboBox *combo : ComboBox_Order) {
            if (combo->currentIndex() >= CollationNoneLevel) break;
            r.levels << combo->currentIndex();
        }
    }
    r.startYear =
        vYears->valueAt(ComboBox_StartFiscal->currentIndex(), QStringLiteral("StartFiscalYear")).toString();
    r.endYear =
        vYears->valueAt(ComboBox_EndFiscal->currentIndex(), QStringLiteral("StartFiscalYear")).toString();
    r.startDate = MyEdit_StartDate->text();
    r.endDate = MyEdit_EndDate->text();
    r.allMonths = RadioButton_AllMonth->isChecked();
    r.cumulative = RadioButton_Tump->isChecked();
    r.turnover = RadioButton_Circuit->isChecked();
    r.debtor = RadioButton_Debtor->isChecked();
    r.openings = CheckBox_DocumentStart->isChecked();
    r.closings = CheckBox_DocumentEnd->isChecked();
    r.closeAccount = CheckBox_CloseAccount->isChecked();
    return r;
}

QStringList TForm_Acc_ReportUnderCollation::fLevelCaptions() const
{
    const QStringList captions = fCollationLevelCaptions();
    QStringList chosen;
    for (int level : fRequest().levels)
        chosen << captions.at(level);
    return chosen;
}

void TForm_Acc_ReportUnderCollation::AclRunExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        pDerivePeriod();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (RadioButton_Analytic->isChecked()) {
        QList<int> indexes, chosen;
        for (QComboBox *combo : ComboBox_Order)
            indexes << combo->currentIndex();
        bool duplicate = false;
        const QString error = fCollationLevelError(indexes, &chosen, &duplicate);
        if (duplicate) {
            pMsgDuplicate(error);
            return;
        }
        if (!error.isEmpty()) {
            pMsgError(error);
            return;
        }
    }
    TForm_Acc_Filter filter(this, fLevelCaptions());
    fShowFormModal(filter);
}

void pRegisterReportUnderCollation()
{
    Registry::pRegisterFormClass<TForm_Acc_ReportUnderCollation>("TForm_Acc_ReportUnderCollation");
}
