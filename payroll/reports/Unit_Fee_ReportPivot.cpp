#include "reports/Unit_Fee_ReportPivot.h"
#include "controls/MyEdit.h"
#include "reports/Unit_Fee_ReportList.h"
#include "reports/Unit_Fee_ReportListData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>

namespace {
// A list of names to filter by, the first entry empty (no restriction).
QComboBox *fNames(QWidget *parent, const char *name, const FeeListRead &read)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString());
    try {
        for (const FeeListEntry &entry : read())
            box->addItem(entry.name);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    box->setMinimumWidth(110);
    return box;
}

FeeListRead fGroups(FormalGroupType type)
{
    return [type] { return fFeeFormalGroupNames(type); };
}
} // namespace

TForm_Fee_ReportPivot::TForm_Fee_ReportPivot(QWidget *parent)
    : TForm_Main_Pivot(FirstReport + 6, QStringLiteral("گزارش تحليلي"), parent)
{
    setObjectName(QStringLiteral("Form_Fee_ReportPivot"));
    ComboBox_Area = new QComboBox(this);
    ComboBox_Area->setObjectName(QStringLiteral("ComboBox_Area"));
    ComboBox_Area->setMinimumWidth(150);
    try {
        for (const FeeListEntry &area : fFeePivotAreas(FirstReport, FirstReport + 10))
            ComboBox_Area->addItem(area.name, area.key);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    ComboBox_Area->setCurrentIndex(qMax(0, ComboBox_Area->findData(FirstReport + 6)));
    connect(ComboBox_Area, &QComboBox::currentIndexChanged, this, [this] {
        if (ComboBox_Area->currentIndex() >= 0) pSetReport(ComboBox_Area->currentData().toInt());
        pEnablePanel();
    });
    ToolBar_Main->insertWidget(ToolBar_Main->actions().value(0), ComboBox_Area);
    ToolBar_Main->insertWidget(ToolBar_Main->actions().value(0), new QLabel(QStringLiteral("موضوع:"), this));
    // The same areas as a list of the ticked fields, row by row.
    AclReportList = new QAction(QStringLiteral("گزارش لیستی"), this);
    AclReportList->setObjectName(QStringLiteral("AclReportList"));
    ToolBar_Main->addAction(AclReportList);
    connect(AclReportList, &QAction::triggered, this, [this] {
        TForm_Fee_ReportList list(this);
        list.setWindowState(Qt::WindowMaximized);
        fShowFormModal(list);
    });

    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("Panel_Filter"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    MyEdit_PersonelCode = new QLineEdit(panel);
    MyEdit_PersonelCode->setObjectName(QStringLiteral("MyEdit_PersonelCode"));
    MyEdit_PersonelCode->setMaximumWidth(110);
    ComboBox_CostCenter = fNames(panel, "ComboBox_CostCenter", fFeeCostCenters);
    ComboBox_GroupFormal = fNames(panel, "ComboBox_GroupFormal", fGroups(FormalGroupType::DetailAccount));
    ComboBox_GroupCost = fNames(panel, "ComboBox_GroupCost", fGroups(FormalGroupType::CostCenter));
    ComboBox_Project = fNames(panel, "ComboBox_Project", fFeeProjects);
    ComboBox_GroupProject = fNames(panel, "ComboBox_GroupProject", fGroups(FormalGroupType::Project));
    ComboBox_Employee = fNames(panel, "ComboBox_Employee", fFeeEmployeeTypeEntries);
    ComboBox_Insurance = fNames(panel, "ComboBox_Insurance", fFeeInsuranceEntries);
    const QList<std::pair<QString, QWidget *>> cells{
        {QStringLiteral("کد پرسنلي:"), MyEdit_PersonelCode},
        {QStringLiteral("مرکز مسئوليت:"), ComboBox_CostCenter},
        {QStringLiteral("گروه تفصیلی"), ComboBox_GroupFormal},
        {QStringLiteral("گروه مرکز مسئوليت:"), ComboBox_GroupCost},
        {QStringLiteral("فعالیت:"), ComboBox_Project},
        {QStringLiteral("گروه فعالیت:"), ComboBox_GroupProject},
        {QStringLiteral("نوع استخدام:"), ComboBox_Employee},
        {QStringLiteral("نوع بيمه:"), ComboBox_Insurance}};
    for (int i = 0; i < cells.size(); ++i) {
        grid->addWidget(new QLabel(cells[i].first, panel), i / 4, (i % 4) * 2);
        grid->addWidget(cells[i].second, i / 4, (i % 4) * 2 + 1);
    }
    QGroupBox *persons = fPersonsShown(panel, RadioGroup_Persons);
    RadioGroup_Persons->button(2)->setChecked(true);
    grid->addWidget(persons, 0, 8, 2, 1);
    grid->setColumnStretch(10, 1);
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) box->insertWidget(1, panel);
    // The tool bar's "اعمال فيلتر" (F5) sums with the panel's restrictions.
    if (auto *apply = findChild<QAction *>(QStringLiteral("AclApplicatorFilter"))) {
        QObject::disconnect(apply, &QAction::triggered, nullptr, nullptr);
        connect(apply, &QAction::triggered, this, [this] { AclApplyFilterExecute(); });
    }
    pEnablePanel();
}

QList<std::pair<QWidget *, QString>> TForm_Fee_ReportPivot::fPanelFields() const
{
    return {{MyEdit_PersonelCode, QStringLiteral("PersonelCode")},
            {ComboBox_CostCenter, QStringLiteral("NameCostCenter")},
            {ComboBox_GroupFormal, QStringLiteral("GfName")},
            {ComboBox_GroupCost, QStringLiteral("GcfName")},
            {ComboBox_Project, QStringLiteral("NameProject")},
            {ComboBox_GroupProject, QStringLiteral("GpfName")},
            {ComboBox_Employee, QStringLiteral("EmployeeName")},
            {ComboBox_Insurance, QStringLiteral("NameInsurance")},
            {RadioGroup_Persons->button(0)->parentWidget(), QStringLiteral("ActiveName")}};
}

QString TForm_Fee_ReportPivot::fPanelValue(QWidget *control) const
{
    if (control == MyEdit_PersonelCode) return MyEdit_PersonelCode->text().trimmed();
    if (auto *box = qobject_cast<QComboBox *>(control)) return box->currentText();
    switch (RadioGroup_Persons->checkedId()) {
    case 0:
        return QStringLiteral("فعال");
    case 1:
        return QStringLiteral("غیرفعال");
    default:
        return {};
    }
}

// A control whose field the area lacks restricts nothing there, and is shown so.
void TForm_Fee_ReportPivot::pEnablePanel()
{
    QSet<QString> names;
    for (const PivotField &field : Model->fields())
        if (!field.figure) names.insert(field.name.toLower());
    for (const auto &[control, field] : fPanelFields())
        control->setEnabled(names.contains(field.toLower()));
}

bool TForm_Fee_ReportPivot::AclApplyFilterExecute()
{
    for (const auto &[control, field] : fPanelFields()) {
        const QString value = control->isEnabled() ? fPanelValue(control) : QString();
        pSetFilter(field, value.isEmpty() ? QStringList() : QStringList{value});
    }
    const PivotLayout layout = fLayoutShown();
    if (layout.values.isEmpty()) {
        pMsgError(QStringLiteral("هیچ مقداری برای جمع انتخاب نشده است"));
        return false;
    }
    Model->setLayout(layout);
    try {
        Model->pRefresh(MyEdit_StartDate->text(), MyEdit_EndDate->text());
    } catch (const SqlError &) {
        // The server's reason is in its log; the user gets the report's own message and an empty grid.
        Model->pClear();
        pMsgError(QStringLiteral("خطایی در عملیات گزارش گیری رخ داده است!"));
        return false;
    }
    pMsgInfo(QStringLiteral("گزارش مورد نظر ایجاد شد"));
    return true;
}
