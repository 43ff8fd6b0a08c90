#include "holding/Unit_Fin_Reporting.h"

#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "holding/Unit_Fin_HoldingCommon.h"
#include "holding/Unit_Fin_Ratios.h"
#include "holding/Unit_Fin_ReportingData.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include <functional>

namespace {
QListWidget *fCheckList(QWidget *parent, const IdNames &read, const IdNames &first = {})
{
    auto *list = new QListWidget(parent);
    list->setMaximumHeight(110);
    const IdNames rows = first + read;
    for (const auto &[key, title] : rows) {
        auto *item = new QListWidgetItem(title, list);
        item->setData(Qt::UserRole, key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

// The template's nodes from the roots (no parent) down with their level, 1 for a root; a root shows its
// summary title when that is the one it prints.
const TreeSource TemplateLevels{
    "(WITH RECURSIVE n AS (SELECT t.RecNo, 0 AS RefParent, CASE WHEN t.SummaryTitleVisible = 1 AND "
    "t.SummaryType = 1 THEN t.SummaryTitle ELSE t.Title END AS Title, 1 AS lvl, t.isNote, t.isNegative, "
    "t.ListOrder FROM Fin.Tbl_ReportTemplate t WHERE COALESCE(t.RefParent, 0) = 0 UNION ALL SELECT c.RecNo, "
    "c.RefParent, c.Title, n.lvl + 1, c.isNote, c.isNegative, c.ListOrder FROM Fin.Tbl_ReportTemplate c "
    "JOIN n ON c.RefParent = n.RecNo) SELECT * FROM n)",
    "RecNo",
    "Title",
    "RefParent",
    {},
    "",
    "ListOrder",
    false};
} // namespace

TForm_Fin_Reporting::TForm_Fin_Reporting(bool isRatioReport, QWidget *parent)
    : TFormBase(parent), vRatio(isRatioReport)
{
    setObjectName(QStringLiteral("Form_Fin_Reporting"));
    setWindowTitle(isRatioReport ? QStringLiteral("گزارش نسبتهای مالی") : QStringLiteral("گزارش صورت مالي"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    SpinBox_Year = new QSpinBox(this);
    SpinBox_Year->setObjectName(QStringLiteral("SpinBox_Year"));
    SpinBox_Year->setRange(1300, 9999);
    SpinBox_Year->setValue(
        Session.FiscalYearName.left(4).toInt() >= 1300 ? Session.FiscalYearName.left(4).toInt() : 1400);
    ComboBox_Root = new QComboBox(this);
    ComboBox_Root->setObjectName(QStringLiteral("ComboBox_Root"));
    for (const IdName &root : fFinTemplateRoots())
        ComboBox_Root->addItem(root.name, root.key);
    CheckList_RatioGroups = fCheckList(this, fFinRatioGroups(), {{0, QStringLiteral("تمامی نسبت ها")}});
    CheckList_RatioGroups->setObjectName(QStringLiteral("CheckList_RatioGroups"));
    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_Period->addItems({QStringLiteral("سه ماهه"), QStringLiteral("شش ماهه"),
                               QStringLiteral("نه ماهه"), QStringLiteral("سالانه")});
    ComboBox_Period->setCurrentIndex(int(PeriodType::Year));
    ComboBox_Base = new QComboBox(this);
    ComboBox_Base->setObjectName(QStringLiteral("ComboBox_Base"));
    ComboBox_Base->addItems(
        {QStringLiteral("ريالي"), QStringLiteral("ميليون ريالي"), QStringLiteral("ميليارد ريالي")});
    ComboBox_Base->setCurrentIndex(int(BaseType::MillionRial));
    ComboBox_Level = new QComboBox(this);
    ComboBox_Level->setObjectName(QStringLiteral("ComboBox_Level"));
    const QStringList ordinals{
        QStringLiteral("اول"),     QStringLiteral("دوم"),     QStringLiteral("سوم"),
        QStringLiteral("چهارم"),   QStringLiteral("پنجم"),    QStringLiteral("ششم"),
        QStringLiteral("هفتم"),    QStringLiteral("هشتم"),    QStringLiteral("نهم"),
        QStringLiteral("دهم"),     QStringLiteral("یازدهم"),  QStringLiteral("دوازدهم"),
        QStringLiteral("سیزدهم"),  QStringLiteral("چهاردهم"), QStringLiteral("پانزدهم"),
        QStringLiteral("شانزدهم"), QStringLiteral("هفدهم"),   QStringLiteral("هجدهم"),
        QStringLiteral("نوزدهم"),  QStringLiteral("بيستم")};
    for (const QString &o : ordinals)
        ComboBox_Level->addItem(QStringLiteral("سطح ") + o);
    ComboBox_Level->setCurrentIndex(3);
    Radio_Specific = new QRadioButton(QStringLiteral("بر اساس شرکتها/گروه هاي خاص"), this);
    Radio_All = new QRadioButton(QStringLiteral("بر اساس تمامي شرکتها"), this);
    Radio_Specific->setChecked(true);
    ComboBox_Scope = new QComboBox(this);
    ComboBox_Scope->setObjectName(QStringLiteral("ComboBox_Scope"));
    ComboBox_Scope->addItems({QStringLiteral("شرکت"), QStringLiteral("گروه"), QStringLiteral("شرکت اصلي")});
    CheckList_Companies = fCheckList(this, fFinSubsidiaries());
    CheckList_Companies->setObjectName(QStringLiteral("CheckList_Companies"));
    CheckList_Groups = fCheckList(this, fFinCompanyGroups());
    CheckList_Groups->setObjectName(QStringLiteral("CheckList_Groups"));
    CheckBox_ByGroup = new QCheckBox(QStringLiteral("به تفکيک گروه"), this);
    CheckBox_ByGroup->setChecked(true);
    ComboBox_Parent = new QComboBox(this);
    ComboBox_Parent->setObjectName(QStringLiteral("ComboBox_Parent"));
    for (const IdName &parent : fFinMainCompaniesAsHolding())
        ComboBox_Parent->addItem(parent.name, parent.key);
    ComboBox_Arrangement = new QComboBox(this);
    ComboBox_Arrangement->addItems(
        {QStringLiteral("نمايش شرکتها در ستون اول"), QStringLiteral("نمايش گروه ها در ستون اول")});
    CheckBox_WithParent = new QCheckBox(QStringLiteral("بهمراه شرکت اصلي"), this);
    CheckBox_WithParent->setObjectName(QStringLiteral("CheckBox_WithParent"));
    CheckBox_SpecialExcel = new QCheckBox(QStringLiteral("گزارش خاص اکسل"), this);
    CheckBox_SpecialExcel->setObjectName(QStringLiteral("CheckBox_SpecialExcel"));
    CheckBox_SpecialExcel->setVisible(isRatioReport);

    auto *choices = new QFormLayout;
    choices->addRow(QStringLiteral("سال :"), SpinBox_Year);
    if (vRatio) {
        choices->addRow(QStringLiteral("نوع گزارش :"), CheckList_RatioGroups);
        ComboBox_Root->hide();
        ComboBox_Level->hide();
        CheckBox_WithParent->hide();
        ComboBox_Level->setCurrentIndex(10 < ComboBox_Level->count() ? 10 : 0);
        choices->addRow(QString(), CheckBox_SpecialExcel);
    } else {
        choices->addRow(QStringLiteral("نوع گزارش :"), ComboBox_Root);
        choices->addRow(QStringLiteral("سطح گزارش :"), ComboBox_Level);
        CheckList_RatioGroups->hide();
    }
    choices->addRow(QStringLiteral("طول دوره :"), ComboBox_Period);
    choices->addRow(QStringLiteral("مبناي گزارش :"), ComboBox_Base);
    auto *scope = new QGroupBox(this);
    auto *scopeLayout = new QFormLayout(scope);
    scopeLayout->addRow(Radio_Specific, ComboBox_Scope);
    scopeLayout->addRow(QStringLiteral("شرکت"), CheckList_Companies);
    scopeLayout->addRow(QStringLiteral("گروه"), CheckList_Groups);
    scopeLayout->addRow(QString(), CheckBox_ByGroup);
    scopeLayout->addRow(QStringLiteral("شرکت اصلي"), ComboBox_Parent);
    scopeLayout->addRow(Radio_All, ComboBox_Arrangement);
    scopeLayout->addRow(QString(), CheckBox_WithParent);

    Model = new PivotModel(vRatio ? 4802 : 4801, this);
    // A sum of ratios means nothing: the ratio pivot shows each company's ratios alone.
    Model->setTotalsShown(!vRatio);
    Grid_Pivot = new QTableView(this);
    Grid_Pivot->setObjectName(QStringLiteral("Grid_Pivot"));
    Grid_Pivot->setModel(Model);
    Grid_Pivot->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    CheckBox_Assign = new QCheckBox(QStringLiteral("انتساب"), this);
    CheckBox_Assign->setObjectName(QStringLiteral("CheckBox_Assign"));
    CheckBox_Assign->setChecked(true);
    Model_Template = new TreeModel(this);
    Tree_Template = fTreeView(Model_Template, QStringLiteral("Tree_Template"), this);
    Label_Node = new QLabel(this);
    Label_Node->setObjectName(QStringLiteral("Label_Node"));
    try {
        Model_Template->pOpen(TemplateLevels);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Tree_Template->expandAll();
    // Down to the fourth level, the one first offered; the ratio report keeps that.
    pFilterTree(5);

    auto *bar = new QToolBar(this);
    QAction *run = fAddAction("AclRun", QStringLiteral("اخذ گزارش"), [this] {
        const QString word = QStringLiteral("اخذ گزارش");
        if (vRatio ? fAccessDenied(word, RightRatioReport) : fAccessDenied(word, RightStatementReport))
            return;
        if (fOpenReport()) pPrintReport(2);
    });
    QAction *design = fAddAction("AclDesignReport", QStringLiteral("طراحي گزارش"), [this] {
        const QString word = QStringLiteral("ویرایش گزارش");
        if (vRatio ? fAccessDenied(word, RightRatioReportLayout)
                   : fAccessDenied(word, RightStatementReportLayout))
            return;
        if (fOpenReport()) pPrintReport(3);
    });
    QAction *excel = fAddAction("AclExportReport", QStringLiteral("خروجي به اکسل"), [this] {
        if (!fOpenReport()) return;
        if (!fExcelExportAllowed(this, QStringLiteral("گزارش صورت مالی"))) return;
        auto *export_ = new TForm_Main_ExportTo(this);
        export_->setAttribute(Qt::WA_DeleteOnClose);
        export_->AddFieldToLisBox(&ADO_Result, QStringLiteral("گزارش صورت مالی"),
                                  QStringLiteral("گزارش صورت مالی"));
        export_->show();
    });
    bar->addActions({run, design, excel, AclExit});
    auto *pivotBar = new QToolBar(this);
    QAction *rebuild = fAddAction("AclRebuild", QStringLiteral("ساخت مجدد"), [this] { pRebuild(); });
    QAction *load = fAddAction("AclLoadLayout", QStringLiteral("فراخواني قالب"), [this] { fLoadLayout(); });
    QAction *pivotExcel =
        fAddAction("AclExportPivot", QStringLiteral("خروجي به اکسل"), [this] { pExportPivot(this, Model); });
    pivotBar->addActions({rebuild, load, pivotExcel});
    pivotBar->addWidget(CheckBox_Assign);
    auto *tree = new QVBoxLayout;
    tree->addWidget(Tree_Template, 1);
    tree->addWidget(Label_Node);
    auto *top = new QHBoxLayout;
    top->addLayout(choices, 1);
    top->addWidget(scope, 1);
    top->addLayout(tree, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(top);
    layout->addWidget(pivotBar);
    layout->addWidget(Grid_Pivot, 1);
    for (QRadioButton *radio : {Radio_Specific, Radio_All})
        connect(radio, &QRadioButton::toggled, this, [this] { pEnableScope(); });
    connect(ComboBox_Scope, &QComboBox::currentIndexChanged, this, [this] { pEnableScope(); });
    connect(ComboBox_Level, &QComboBox::currentIndexChanged, this,
            [this](int index) { pFilterTree(index + 2); });
    connect(Tree_Template->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &node) {
                Label_Node->setText(QStringLiteral(" سطح ") +
                                    Model_Template->fValue(node, QStringLiteral("lvl")).toString() +
                                    QStringLiteral(". نود انتخابی: ") + u'"' +
                                    Model_Template->fValue(node, QStringLiteral("Title")).toString() + u'"');
            });
    pEnableScope();
    resize(1100, 700);
}

void TForm_Fin_Reporting::ShowForm(bool isRatioReport)
{
    TForm_Fin_Reporting form(isRatioReport);
    fShowFormModal(form);
}

void TForm_Fin_Reporting::pEnableScope()
{
    const bool specific = Radio_Specific->isChecked();
    ComboBox_Scope->setEnabled(specific);
    ComboBox_Arrangement->setEnabled(!specific);
    CheckList_Companies->setEnabled(specific && ComboBox_Scope->currentIndex() == 0);
    CheckList_Groups->setEnabled(specific && ComboBox_Scope->currentIndex() == 1);
    CheckBox_ByGroup->setEnabled(specific && ComboBox_Scope->currentIndex() == 1);
    ComboBox_Parent->setEnabled(specific && ComboBox_Scope->currentIndex() == 2);
}

void TForm_Fin_Reporting::pFilterTree(int fromLevel)
{
    // A hidden node hides its branch; a branch shown again is walked again.
    const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < Model_Template->rowCount(parent); ++row) {
            const QModelIndex node = Model_Template->index(row, 0, parent);
            const bool hidden = Model_Template->fValue(node, QStringLiteral("lvl")).toInt() >= fromLevel;
            Tree_Template->setRowHidden(row, parent, hidden);
            if (!hidden) walk(node);
        }
    };
    walk({});
}

QList<int> TForm_Fin_Reporting::fTicked(const QListWidget *list) const
{
    QList<int> keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) keys << list->item(i)->data(Qt::UserRole).toInt();
    return keys;
}

void TForm_Fin_Reporting::pTick(QListWidget *list, int key, bool ticked)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == key)
            list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TForm_Fin_Reporting::fByGroup() const
{
    return Radio_Specific->isChecked()
               ? (ComboBox_Scope->currentIndex() == 1 && CheckBox_ByGroup->isChecked())
               : ComboBox_Arrangement->currentIndex() == 1;
}

PivotLayout TForm_Fin_Reporting::fDefaultLayout() const
{
    const QString company = fByGroup() ? QStringLiteral("GroupName") : QStringLiteral("CompanyName");
    if (!vRatio)
        return {
            {QStringLiteral("LineCode"), QStringLiteral("LineTitle")}, {company}, {QStringLiteral("Value")}};
    // By group each company's ratios stay apart under its group.
    QStringList rows{company};
    if (fByGroup()) rows << QStringLiteral("CompanyName");
    return {rows, {QStringLiteral("Ratio")}, {QStringLiteral("Value")}};
}

QString TForm_Fin_Reporting::fReportName() const
{
    if (!vRatio) {
        const int root = ComboBox_Root->currentData().toInt();
        const QString order = fFinTemplateListOrder(root);
        return QStringLiteral("Rep_Fin_CompanyReport%1_%2")
            .arg(order)
            .arg(ComboBox_Level->currentIndex() + 1);
    }
    QStringList positions;
    for (int i = 0; i < CheckList_RatioGroups->count(); ++i)
        if (CheckList_RatioGroups->item(i)->checkState() == Qt::Checked) positions << QString::number(i);
    if (positions.contains(QStringLiteral("0"))) positions = {QStringLiteral("0")};
    return QStringLiteral("Rep_Fin_RatioReport") + positions.join(u'_');
}

QString TForm_Fin_Reporting::fTemplateName() const
{
    // The special ratio template has its own name; the layout keeps the choices' name.
    const QString own = fReportName() + (vRatio && CheckBox_SpecialExcel->isChecked() ? u"_" : u"");
    ReportEngine probe;
    if (probe.loadTemplate(own)) return own;
    return vRatio ? QStringLiteral("Rep_Fin_RatioReport") : QStringLiteral("Rep_Fin_CompanyReport");
}

void TForm_Fin_Reporting::pPrintReport(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    const QVariant data = QVariant::fromValue(static_cast<const DataSet *>(&ADO_Result));
    if (mode == 3) {
        QString caption = QStringLiteral("گزارش صورت مالی");
        if (vRatio) {
            QString titles;
            for (int i = 0; i < CheckList_RatioGroups->count(); ++i)
                if (CheckList_RatioGroups->item(i)->checkState() == Qt::Checked)
                    titles +=
                        (i == 0 ? QStringLiteral("تمامی نسبتها") : CheckList_RatioGroups->item(i)->text()) +
                        u' ';
            if (CheckList_RatioGroups->item(0)->checkState() == Qt::Checked)
                titles = QStringLiteral("تمامی نسبتها");
            caption = QStringLiteral(" گزارش نسبتهای مالی ") + u'"' + titles + u'"';
        }
        Registry::fCallHook(QStringLiteral("pReportDesignQuery"), {fTemplateName(), caption, data});
        return;
    }
    Registry::fCallHook(mode == 1 ? QStringLiteral("pReportPrintQuery")
                                  : QStringLiteral("pReportPreviewQuery"),
                        {fTemplateName(), data});
}

void TForm_Fin_Reporting::pRebuild()
{
    // Companies as rows and the figures as data, or the report's own arrangement unticked.
    PivotLayout layout = fDefaultLayout();
    if (!CheckBox_Assign->isChecked()) layout = {{}, {}, {QStringLiteral("Value")}};
    Model->setLayout(layout);
    if (ADO_Result.isOpen()) {
        try {
            Model->pRefresh(QString(), QString());
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
}

bool TForm_Fin_Reporting::fLoadLayout()
{
    try {
        if (!Model->fLoadLayout(fReportName())) return false;
        if (ADO_Result.isOpen()) Model->pRefresh(QString(), QString());
    } catch (const SqlError &) {
        // A layout that cannot be read is passed over: the pivot keeps the layout it shows.
        return false;
    }
    return true;
}

void TForm_Fin_Reporting::pStoreLayout()
{
    if (Model->layout().values.isEmpty() || !ADO_Result.isOpen()) return;
    try {
        Model->pSaveLayout(fReportName());
    } catch (const SqlError &) {
        // Not kept: the next window lays the pivot out afresh.
    }
}

void TForm_Fin_Reporting::closeEvent(QCloseEvent *event)
{
    TFormBase::closeEvent(event);
    if (event->isAccepted()) pStoreLayout();
}

bool TForm_Fin_Reporting::fOpenReport()
{
    Model->pClear();
    const QList<int> ratioGroups = fTicked(CheckList_RatioGroups);
    if (vRatio && ratioGroups.isEmpty()) {
        pMsgError(QStringLiteral("هیچ نسبتی انتخاب نشده است"));
        return false;
    }
    QList<int> companies{-1}, groups{-1};
    const bool specific = Radio_Specific->isChecked();
    if (specific && ComboBox_Scope->currentIndex() == 0) {
        companies = fTicked(CheckList_Companies);
        if (companies.isEmpty()) {
            pMsgError(QStringLiteral("هیچ شرکتی انتخاب نشده است"));
            return false;
        }
    } else if (specific && ComboBox_Scope->currentIndex() == 2) {
        companies = {ComboBox_Parent->currentData().toInt()};
    } else if (specific && ComboBox_Scope->currentIndex() == 1) {
        groups = fTicked(CheckList_Groups);
        if (groups.isEmpty()) {
            pMsgError(QStringLiteral("هیچ گروهی انتخاب نشده است"));
            return false;
        }
    }
    const bool byGroup = fByGroup();
    const bool withParent = !vRatio && CheckBox_WithParent->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const FinReportingChoice choice{.root = ComboBox_Root->currentData().toInt(),
                                        .maxLevel = ComboBox_Level->currentIndex(),
                                        .year = SpinBox_Year->value(),
                                        .period = PeriodType(ComboBox_Period->currentIndex()),
                                        .base = BaseType(ComboBox_Base->currentIndex()),
                                        .companies = companies,
                                        .groups = groups,
                                        .ratioGroups = ratioGroups,
                                        .byGroup = byGroup,
                                        .withParent = withParent};
        const SqlStatement rows = vRatio ? fFinRatioRows(choice) : fFinStatementRows(choice);
        ADO_Result.setSql(rows.sql, rows.values);
        ADO_Result.close();
        ADO_Result.open();
        if (Model->layout().values.isEmpty()) Model->setLayout(fDefaultLayout());
        Model->pRefresh(QString(), QString());
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return true;
    }
    QApplication::restoreOverrideCursor();
    Grid_Pivot->resizeColumnsToContents();
    return true;
}
