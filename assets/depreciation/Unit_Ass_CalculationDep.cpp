#include "depreciation/Unit_Ass_CalculationDep.h"

#include "depreciation/Unit_Ass_CalculationDepData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "reports/Unit_Ass_CardAsset.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <tuple>

TForm_Ass_CalculationDep::TForm_Ass_CalculationDep(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Ass_CalculationDep"));
    setWindowTitle(QStringLiteral("محاسبه استهلاک"));
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("ماه محاسبه :"), this));
    ComboBox_MonthName = new QComboBox(this);
    top->addWidget(ComboBox_MonthName);
    auto *date = new QLabel(this);
    top->addWidget(date);
    top->addStretch();
    layout->addLayout(top);

    PageControl = new QTabWidget(this);
    auto *groupPage = new QWidget(PageControl);
    auto *groupLayout = new QVBoxLayout(groupPage);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), groupPage));
    Edit_Search = new QLineEdit(groupPage);
    Edit_Search->setMaxLength(50);
    search->addWidget(Edit_Search, 1);
    const auto searchButton = [&](QAction *action) {
        auto *b = new QToolButton(groupPage);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        search->addWidget(b);
    };
    AclBackFind = new QAction(QStringLiteral("قبلي"), this);
    AclFind = new QAction(QStringLiteral("جستجو"), this);
    AclNextFind = new QAction(QStringLiteral("بعدي"), this);
    searchButton(AclBackFind);
    searchButton(AclFind);
    searchButton(AclNextFind);
    groupLayout->addLayout(search);
    Tree_Species = new QTreeWidget(groupPage);
    Tree_Species->setHeaderHidden(true);
    groupLayout->addWidget(Tree_Species, 1);
    PageControl->addTab(groupPage, QStringLiteral("گروه دارايي"));
    auto *plaquePage = new QWidget(PageControl);
    auto *plaqueLayout = new QVBoxLayout(plaquePage);
    auto *plaqueTop = new QHBoxLayout;
    Label_Group = new QLabel(plaquePage);
    plaqueTop->addWidget(Label_Group, 1);
    CheckBox_GroupFilter = new QCheckBox(QStringLiteral("فيلتر گروه دارايي"), plaquePage);
    CheckBox_GroupFilter->setChecked(true);
    plaqueTop->addWidget(CheckBox_GroupFilter);
    plaqueLayout->addLayout(plaqueTop);
    List_Plaque = new QTreeWidget(plaquePage);
    List_Plaque->setRootIsDecorated(false);
    List_Plaque->setHeaderLabels({QStringLiteral("شماره پلاک"), QStringLiteral("عنوان دارايي"),
                                  QStringLiteral("تاريخ آخرين استهلاک")});
    List_Plaque->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List_Plaque->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    List_Plaque->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    List_Plaque->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    List_Plaque->header()->setStretchLastSection(false);
    plaqueLayout->addWidget(List_Plaque);
    PageControl->addTab(plaquePage, QStringLiteral("پلاک دارايي"));
    layout->addWidget(PageControl, 1);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 0);
    ProgressBar->setVisible(false);
    layout->addWidget(ProgressBar);

    auto *buttons = new QHBoxLayout;
    auto button = [&](QAction *action) {
        addAction(action);
        auto *b = new QToolButton(this);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(b);
    };
    AclCalculate = new QAction(QStringLiteral("محاسبه"), this);
    AclClearCalculate = new QAction(QStringLiteral("حذف محاسبات"), this);
    AclStop = new QAction(QStringLiteral("توقف عمليات"), this);
    AclCardAsset = new QAction(QStringLiteral("کارت دارايي"), this);
    AclExportTo = new QAction(QStringLiteral("ارسال به اکسل"), this);
    AclSelectAll = new QAction(QStringLiteral("انتخاب همه"), this);
    AclSelectAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    AclSelectAll->setShortcutContext(Qt::WindowShortcut);
    addAction(AclSelectAll);
    auto *exit = new QAction(QStringLiteral("خروج"), this);
    button(AclCalculate);
    button(AclClearCalculate);
    button(AclStop);
    button(AclCardAsset);
    button(AclExportTo);
    buttons->addStretch();
    button(exit);
    layout->addLayout(buttons);

    vThread = new ProgressQuery(this);
    connect(vThread, &ProgressQuery::finished, this, &TForm_Ass_CalculationDep::pRunEnded);
    connect(AclCalculate, &QAction::triggered, this, [this] { fStartRun(DepRun::Calculate); });
    connect(AclClearCalculate, &QAction::triggered, this, [this] { fStartRun(DepRun::TakeBack); });
    connect(AclStop, &QAction::triggered, this, &TForm_Ass_CalculationDep::pStop);
    connect(exit, &QAction::triggered, this, &TForm_Ass_CalculationDep::reject);
    connect(ComboBox_MonthName, &QComboBox::currentIndexChanged, this, [this, date](int i) {
        date->setText(i >= 0 && i < vMonth.size() ? QStringLiteral("تاريخ محاسبه : ") + vMonth.at(i).last
                                                  : QString());
    });
    connect(Tree_Species, &QTreeWidget::itemDoubleClicked, this, [this] { PageControl->setCurrentIndex(1); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1 && vPlaqueGroup != fPlaqueFilter()) pLoadPlaques();
        AclCardAsset->setEnabled(page == 1 && !fRunning());
    });
    connect(CheckBox_GroupFilter, &QCheckBox::toggled, this, [this] { pLoadPlaques(); });
    connect(AclFind, &QAction::triggered, this, [this] { pFind(0); });
    connect(AclNextFind, &QAction::triggered, this, [this] { pFind(1); });
    connect(AclBackFind, &QAction::triggered, this, [this] { pFind(-1); });
    connect(Edit_Search, &QLineEdit::returnPressed, AclFind, &QAction::trigger);
    connect(AclSelectAll, &QAction::triggered, this, [this] {
        if (PageControl->currentIndex() == 1 && !fRunning()) List_Plaque->selectAll();
    });
    connect(AclCardAsset, &QAction::triggered, this, [this] {
        const QTreeWidgetItem *item = List_Plaque->currentItem();
        if (PageControl->currentIndex() != 1 || !item) return;
        TForm_Ass_CardAsset card(this);
        card.pManagerForm(item->data(0, Qt::UserRole).toInt());
        fShowFormModal(card);
    });
    connect(AclExportTo, &QAction::triggered, this, [this] {
        DataSet table;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            pOpenDepreciationTable(table);
        } catch (const SqlError &e) {
            QApplication::restoreOverrideCursor();
            pMsgSqlError(e);
            return;
        }
        QList<QPair<QString, QString>> columns{
            {QStringLiteral("GroupCode"), QStringLiteral("کد گروه")},
            {QStringLiteral("GroupName"), QStringLiteral("عنوان گروه")},
            {QStringLiteral("Des"), QStringLiteral("نرخ و روش")},
            {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارایی")},
            {QStringLiteral("NoPlaque"), QStringLiteral("پلاک دارایی")},
            {QStringLiteral("NoSecPlaque"), QStringLiteral("پلاک فرعی")},
            {QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")},
            {QStringLiteral("ReceiptDate"), QStringLiteral("تاریخ ورود")},
            {QStringLiteral("ExploitDate"), QStringLiteral("تاریخ بهره برداری")},
            {QStringLiteral("CalculationDate"), QStringLiteral("تاریخ محاسبه استهلاک")},
            {QStringLiteral("Total"), QStringLiteral("قیمت تمام شده")},
            {QStringLiteral("StartDep"), QStringLiteral("استهلاک انباشته ابتدای دوره")}};
        for (int i = 0; i < vMonth.size(); ++i)
            columns.append({QStringLiteral("Month%1").arg(i + 1), vMonth.at(i).name});
        columns.append({QStringLiteral("MonthsDep"), QStringLiteral("استهلاک طی دوره")});
        columns.append({QStringLiteral("EndDep"), QStringLiteral("استهلاک پایان دوره")});
        columns.append({QStringLiteral("PricePaper"), QStringLiteral("ارزش دفتری")});
        TMyDBGrid *grid = fListGrid(&table, columns, this);
        grid->hide();
        for (int i = 10; i < grid->Columns().Count(); ++i)
            grid->Columns().Items(i)->SetSumExport(true);
        QApplication::restoreOverrideCursor();
        pExportList(this, &table, grid, windowTitle(), windowTitle());
        delete grid;
    });

    vMonth = fAssFiscalMonths(Session.FiscalYearStart, Session.FiscalYearEnd);
    int chosen = -1;
    for (int i = 0; i < vMonth.size(); ++i) {
        ComboBox_MonthName->addItem(vMonth.at(i).name);
        if (vMonth.at(i).first <= Session.TodaySolar && Session.TodaySolar <= vMonth.at(i).last) chosen = i;
    }
    ComboBox_MonthName->setCurrentIndex(chosen >= 0 ? chosen : qMin(11, int(vMonth.size()) - 1));
    pLoadTree();
    pLock(false);
}

TForm_Ass_CalculationDep::~TForm_Ass_CalculationDep() = default;

void TForm_Ass_CalculationDep::pFind(int step)
{
    if (step == 0 || vFound.isEmpty()) {
        vFound.clear();
        vFoundAt = -1;
        const QString text = Edit_Search->text().trimmed();
        for (QTreeWidgetItemIterator it(Tree_Species); *it; ++it)
            if (text.isEmpty() || (*it)->text(0).contains(text, Qt::CaseInsensitive)) vFound << *it;
        if (vFound.isEmpty()) return;
        vFoundAt = 0;
    } else {
        vFoundAt = int((vFoundAt + step + vFound.size()) % vFound.size());
    }
    Tree_Species->setCurrentItem(vFound.at(vFoundAt));
    Tree_Species->scrollToItem(vFound.at(vFoundAt));
}

QString TForm_Ass_CalculationDep::fPlaqueFilter() const
{
    return CheckBox_GroupFilter->isChecked() ? fCurrentCode() : QString();
}

void TForm_Ass_CalculationDep::pOpenDepreciationTable(DataSet &table) const
{
    pOpenAssDepreciationTable(table, fPlaqueFilter());
}

void TForm_Ass_CalculationDep::pLoadTree()
{
    Tree_Species->clear();
    // The run over every group: an empty code is the prefix of all.
    auto *all = new QTreeWidgetItem(Tree_Species, {QStringLiteral("همه گروه ها")});
    all->setData(0, Qt::UserRole, QString());
    try {
        QHash<int, QTreeWidgetItem *> items;
        for (const AssDepGroup &g : fAssDepreciationGroups()) {
            auto *item = new QTreeWidgetItem(items.value(g.parent, all));
            item->setText(0, g.name);
            item->setData(0, Qt::UserRole, g.code);
            items.insert(g.recNo, item);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    all->setExpanded(true);
    Tree_Species->setCurrentItem(all);
}

QString TForm_Ass_CalculationDep::fCurrentCode() const
{
    const QTreeWidgetItem *item = Tree_Species->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TForm_Ass_CalculationDep::pLoadPlaques()
{
    List_Plaque->clear();
    vPlaqueGroup = fPlaqueFilter();
    Label_Group->setText(!CheckBox_GroupFilter->isChecked() ? QStringLiteral("همه گروه ها")
                         : Tree_Species->currentItem()      ? Tree_Species->currentItem()->text(0)
                                                            : QString());
    try {
        for (const AssDepPlaque &p : fAssDepreciationPlaques(vPlaqueGroup)) {
            auto *item = new QTreeWidgetItem(List_Plaque, {p.plaque, p.name, p.lastDepreciation});
            item->setData(0, Qt::UserRole, p.asset);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (List_Plaque->topLevelItemCount())
        List_Plaque->setCurrentItem(List_Plaque->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

QList<int> TForm_Ass_CalculationDep::fChosenAssets() const
{
    QList<int> assets;
    for (const QTreeWidgetItem *item : List_Plaque->selectedItems())
        assets << item->data(0, Qt::UserRole).toInt();
    if (assets.size() <= 1 && List_Plaque->currentItem()) {
        assets = {List_Plaque->currentItem()->data(0, Qt::UserRole).toInt()};
    }
    return assets;
}

bool TForm_Ass_CalculationDep::fRunning() const
{
    return vThread->isRunning();
}

bool TForm_Ass_CalculationDep::fStartRun(DepRun run)
{
    if (fRunning()) return false;
    if (fAccessDenied(run == DepRun::Calculate ? QStringLiteral("محاسبه استهلاک")
                                               : QStringLiteral("لغو محاسبه"),
                      RightDepreciationRun))
        return false;
    const int index = ComboBox_MonthName->currentIndex();
    if (index < 0 || index >= vMonth.size()) return false;
    const AssMonth month = vMonth.at(index);
    const bool plaques = PageControl->currentIndex() == 1;
    const QList<int> assets = plaques ? fChosenAssets() : QList<int>();
    if (plaques && assets.isEmpty()) {
        pMsgSelect(QStringLiteral("پلاک دارايي"));
        return false;
    }
    QList<AssDepFinding> findings;
    try {
        findings = fAssDepreciationFindings(month, run, fCurrentCode(), assets);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    if (!findings.isEmpty()) {
        // The findings in a list of their own: the number, the plaque and the reason.
        const SqlStatement check = fAssDepreciationCheck(month, run, fCurrentCode(), assets);
        TForm_MultiList list(this);
        list.ColumnClear();
        for (const auto &[field, caption, width] :
             {std::tuple{"ErrorNo", "شماره خطا", "70"}, std::tuple{"NoPlaque", "شماره پلاک", "120"},
              std::tuple{"DesError", "شرح خطا", "320"}})
            list.ColumnAdd(QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(width),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QString::fromLatin1(width));
        list.FormInit(check.sql, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"), QString(),
                      check.values, false, 0, 0, false, true);
        list.ConfigForm(560);
        fShowFormModal(list);
        return false;
    }
    pLock(true);
    const SqlStatement statement = fAssDepreciationRun(month, run, fCurrentCode(), assets);
    vThread->start(statement.sql, statement.values);
    return true;
}

void TForm_Ass_CalculationDep::pStop()
{
    if (fRunning()) vThread->cancel();
}

void TForm_Ass_CalculationDep::pRunEnded(bool ok)
{
    pLock(false);
    if (ok)
        pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد."));
    else if (vThread->cancelled())
        pMsgError(QStringLiteral("عملیات محاسبه لغو شد."));
    else
        pMsgSqlError(vThread->lastError());
    if (PageControl->currentIndex() == 1) pLoadPlaques();
    Q_EMIT runEnded(ok);
}

void TForm_Ass_CalculationDep::pLock(bool running)
{
    ComboBox_MonthName->setEnabled(!running);
    PageControl->setEnabled(!running);
    AclCalculate->setEnabled(!running);
    AclClearCalculate->setEnabled(!running);
    AclStop->setEnabled(running);
    AclSelectAll->setEnabled(!running);
    Edit_Search->setReadOnly(running);
    AclCardAsset->setEnabled(!running && PageControl->currentIndex() == 1);
    ProgressBar->setVisible(running);
}

void TForm_Ass_CalculationDep::reject()
{
    if (fRunning()) {
        pMsgError(QStringLiteral("برنامه در حال محاسبه استهلاک می باشد"));
        return;
    }
    QDialog::reject();
}

void pRegisterAssCalculationDepForms()
{
    Registry::pRegisterFormClass<TForm_Ass_CalculationDep>("TForm_Ass_CalculationDep");
}
