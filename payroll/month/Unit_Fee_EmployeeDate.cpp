#include "month/Unit_Fee_EmployeeDate.h"

#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

TPayrollPeriod &PayrollPeriod()
{
    static TPayrollPeriod period;
    return period;
}

void pSetPayrollMonth(const QString &yearMonth, const QString &name)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{4})/([0-9]{2})$"));
    const QRegularExpressionMatch m = shape.match(yearMonth);
    if (!m.hasMatch()) return;
    TPayrollPeriod &period = PayrollPeriod();
    period.YearMonth = yearMonth;
    period.Year = m.captured(1).toInt();
    period.Month = m.captured(2).toInt();
    period.MonthName = name;
}

void pSetPayrollEmployeeType(int code, const QString &name)
{
    PayrollPeriod().EmployeeType = code;
    PayrollPeriod().EmployeeTypeName = name;
}

TEmployeeDateMode fEmployeeDateMode(int mode)
{
    switch (mode) {
    case 0:
        return {QStringLiteral("TForm_Fee_BuyVacation"), QStringLiteral(" محاسبه ذخیره مرخصی ")};
    case 1:
        return {QStringLiteral("TForm_Fee_BuyVacation"), QStringLiteral(" بازخرید مرخصی ")};
    case 2:
        return {QStringLiteral("TForm_Fee_BuyYears"), QStringLiteral(" محاسبه ذخیره سنوات ")};
    case 3:
        return {QStringLiteral("TForm_Fee_BuyYears"), QStringLiteral("  بازخرید سنوات ")};
    case 4:
        return {QStringLiteral("TForm_Fee_BuyTide"), QStringLiteral(" عیدی ")};
    case 7:
        return {QStringLiteral("TForm_Fee_PersonelMonthFee"), QStringLiteral("فیش حقوقی")};
    case 8:
        return {QStringLiteral("TForm_Fee_TimeSheetType"), QString()};
    case 13:
        return {QStringLiteral("TForm_Fee_PayExitMonth"), QString()};
    case 14:
        return {QStringLiteral("TForm_Fee_DifferenceMonthFee"), QStringLiteral("فیش متمم")};
    default:
        return {};
    }
}

namespace {
QComboBox *fList(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    box->setMaxVisibleItems(12);
    return box;
}

QWidget *fPanel(QWidget *parent, const char *name, const QString &caption, QComboBox *box)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(panel);
    row->addWidget(new QLabel(caption, panel));
    row->addWidget(box, 1);
    return panel;
}
} // namespace

TForm_Fee_EmployeeDate::TForm_Fee_EmployeeDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_EmployeeDate"));
    setWindowTitle(QStringLiteral(" انتخاب نوع استخدامي / ماه موثر"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Employee = new DataSet(this);
    pSetFeeEmployeeTypeList(*ADO_Employee);
    AclContinue = new QAction(QStringLiteral("ادامه"), this);
    AclContinue->setObjectName(QStringLiteral("AclContinue"));
    AclContinue->setToolTip(QStringLiteral("ادامه عمليات"));
    AclContinue->setShortcut(Qt::CTRL | Qt::Key_N);
    connect(AclContinue, &QAction::triggered, this, &TForm_Fee_EmployeeDate::AclContinueExecute);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
    AclHelp = new QAction(QStringLiteral("راهنما"), this);
    AclHelp->setObjectName(QStringLiteral("AclHelp"));
    AclHelp->setShortcut(Qt::Key_F1);
    ComboBox_Year = fList(this, "ComboBox_Year");
    ComboBox_EmployeeName = fList(this, "ComboBox_EmployeeName");
    ComboBox_EmployeeCode = fList(this, "ComboBox_EmployeeCode");
    ComboBox_EmployeeCode->hide();
    ComboBox_MonthName = fList(this, "ComboBox_MonthName");
    ComboBox_MonthNo = fList(this, "ComboBox_MonthNo");
    ComboBox_MonthNo->hide();
    Panel_Year = fPanel(this, "Panel_Year", QStringLiteral("سال :"), ComboBox_Year);
    Panel_Employee = fPanel(this, "Panel_Employee", QStringLiteral("نوع استخدامي :"), ComboBox_EmployeeName);
    Panel_Date = fPanel(this, "Panel_Date", QStringLiteral("ماه موثر :"), ComboBox_MonthName);
    auto *bar = new QToolBar(this);
    bar->addActions({AclContinue, AclExit, AclHelp});
    auto *panels = new QHBoxLayout;
    panels->addWidget(Panel_Year);
    panels->addWidget(Panel_Employee);
    panels->addWidget(Panel_Date);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(panels);
    try {
        ADO_Employee->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

TForm_Fee_EmployeeDate::~TForm_Fee_EmployeeDate() = default;

void TForm_Fee_EmployeeDate::ConfigCombo_Employee()
{
    ComboBox_EmployeeName->clear();
    ComboBox_EmployeeCode->clear();
    for (int row = 1; row <= ADO_Employee->recordCount(); ++row) {
        ADO_Employee->setRecNo(row);
        ComboBox_EmployeeName->addItem(ADO_Employee->value(QStringLiteral("EmployeeName")).toString());
        ComboBox_EmployeeCode->addItem(ADO_Employee->value(QStringLiteral("EmployeeCode")).toString());
    }
    ComboBox_EmployeeName->setCurrentIndex(ComboBox_EmployeeName->count() > 0 ? 0 : -1);
}

void TForm_Fee_EmployeeDate::ConfigCombo_Year()
{
    ComboBox_Year->clear();
    const QString start = Session.FiscalYearStart.left(4), end = Session.FiscalYearEnd.left(4);
    if (!start.isEmpty()) ComboBox_Year->addItem(start);
    if (!end.isEmpty() && end != start) ComboBox_Year->addItem(end);
    ComboBox_Year->setCurrentIndex(ComboBox_Year->count() > 0 ? 0 : -1);
}

void TForm_Fee_EmployeeDate::FormShow(int tag, bool pDate, bool pEmployee, bool pYear)
{
    vTag = tag;
    Panel_Date->setVisible(pDate);
    Panel_Employee->setVisible(pEmployee);
    Panel_Year->setVisible(pYear);
    if (pDate) pFiscalMonths(ComboBox_MonthName, ComboBox_MonthNo);
    if (pEmployee) ConfigCombo_Employee();
    if (pYear) ConfigCombo_Year();
    QString caption = QStringLiteral("انتخاب");
    if (pDate) caption += QStringLiteral(" ماه موثر");
    if (pYear) caption += QStringLiteral(" سال موثر");
    setWindowTitle(caption);
    adjustSize();
    fShowFormModal(*this);
}

bool TForm_Fee_EmployeeDate::CheckValue()
{
    if (Panel_Employee->isVisibleTo(this) && ComboBox_EmployeeName->currentText().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("نوع استخدامی را انتخاب کنید !"));
        ComboBox_EmployeeName->setFocus();
        return false;
    }
    if (Panel_Date->isVisibleTo(this) && ComboBox_MonthName->currentText().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("ماه موثر را انتخاب کنید !"));
        ComboBox_MonthName->setFocus();
        return false;
    }
    if (Panel_Employee->isVisibleTo(this)) {
        ComboBox_EmployeeCode->setCurrentIndex(ComboBox_EmployeeName->currentIndex());
        pSetPayrollEmployeeType(ComboBox_EmployeeCode->currentText().toInt(),
                                ComboBox_EmployeeName->currentText());
    }
    if (Panel_Date->isVisibleTo(this)) {
        ComboBox_MonthNo->setCurrentIndex(ComboBox_MonthName->currentIndex());
        pSetPayrollMonth(ComboBox_MonthNo->currentText(), ComboBox_MonthName->currentText());
    }
    if (Panel_Year->isVisibleTo(this)) PayrollPeriod().Year = ComboBox_Year->currentText().toInt();
    if (vTag == 8 && !fColumnExists(QStringLiteral("Tbl_Fee_MonthFee"))) {
        pMsgError(QStringLiteral("در سیستم هیچگونه عاملی (عوامل حقوقی ,مرخصی ,وام) تعریف نشده است !"));
        return false;
    }
    return true;
}

bool TForm_Fee_EmployeeDate::FormShowActiv(int activ)
{
    const TEmployeeDateMode mode = fEmployeeDateMode(activ);
    if (mode.formClass.isEmpty() || !Registry::fHasForm(mode.formClass)) return false;
    const RegisteredForm made = Registry::fCreateForm(mode.formClass, parentWidget());
    std::unique_ptr<QWidget> form(made.form);
    auto *dialog = qobject_cast<QDialog *>(form.get());
    if (!dialog) return false;
    if (!mode.caption.isEmpty()) dialog->setWindowTitle(mode.caption);
    dialog->setProperty("Tag", activ); // the reserve and buy-back windows read their mode from it
    if (activ != 8 && activ != 13) dialog->move(x() + 1, y() + 20);
    fShowFormModal(*dialog);
    return true;
}

void TForm_Fee_EmployeeDate::AclContinueExecute()
{
    if (!CheckValue()) return;
    FormShowActiv(vTag);
}

void pShowEmployeeDate(int mode, bool pDate, bool pEmployee, bool pYear)
{
    TForm_Fee_EmployeeDate hub(QApplication::activeWindow());
    if (mode == 8)
        hub.FormShow(mode, pDate, pEmployee, pYear);
    else
        hub.FormShowActiv(mode);
}
