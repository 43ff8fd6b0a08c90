#include "depreciation/Unit_Ass_CalculationDep.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "reports/Unit_Ass_CardAsset.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// The assets as the server's integer array; none (the group page) as NULL.
QVariant fAssetArray(const QList<int> &assets)
{
    if (assets.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    QStringList keys;
    for (int a : assets)
        keys << QString::number(a);
    return QString(QStringLiteral("{") + keys.join(u',') + QStringLiteral("}"));
}
} // namespace

QList<AssMonth> fAssFiscalMonths(const QString &fiscalStart, const QString &fiscalEnd)
{
    QList<AssMonth> months;
    if (!fValidSolarDate(fiscalStart) || !fValidSolarDate(fiscalEnd)) return months;
    for (QString date = fiscalStart; date <= fiscalEnd && months.size() < 12;) {
        months.append(
            {date, fMonthEdge(date, QStringLiteral("End")), fMonthName(date, QStringLiteral("FA"))});
        // Later months start on their first day, whatever day the fiscal year began on.
        date = fDateAdd(date.left(8) + QStringLiteral("01"), QStringLiteral("Month"), QStringLiteral("+"), 1);
    }
    return months;
}

QList<AssDepFinding> fAssDepreciationFindings(const AssMonth &month, int type, const QString &code,
                                              const QList<int> &assets)
{
    QList<AssDepFinding> findings;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT ErrorNo, NoPlaque, DesError FROM "
                                            "dbo.SP_Ass_CheckBeforCalculationDepreciation(?, ?, ?, ?, "
                                            "?::integer[])"),
                             {month.first, month.last, type, code, fAssetArray(assets)});
    while (q.next())
        findings.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return findings;
}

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
    connect(AclCalculate, &QAction::triggered, this, [this] { fStartRun(1); });
    connect(AclClearCalculate, &QAction::triggered, this, [this] { fStartRun(2); });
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
    // The depreciation report's figures for every plaque of the fiscal year, with the asset's own dates,
    // secondary plaque and place; the book value is the cost less the depreciation at the period's end.
    table.setSql(
        QStringLiteral(
            "SELECT s.Code AS GroupCode, r.NameGroup AS GroupName, r.NameValueDep AS Des, r.NameAsset, "
            "r.NoPlaque, st.NoSecPlaque, p.Name AS NamePlace, d.ReceiptDate, d.ExploitDate, "
            "d.CalculationDate, "
            "r.Total, r.StartMonth AS StartDep, r.Month1, r.Month2, r.Month3, r.Month4, r.Month5, r.Month6, "
            "r.Month7, r.Month8, r.Month9, r.Month10, r.Month11, r.Month12, r.SumMonth AS MonthsDep, "
            "r.EndMonth AS EndDep, r.Total - r.EndMonth AS PricePaper "
            "FROM dbo.Fun_Ass_ReportMonth(?, ?, ?, 1, 12, 1, 2, 0) r "
            "JOIN Tbl_Ass_DetailAsset d ON d.Company = ? AND d.DRecNo = r.RefAsset "
            "LEFT JOIN Tbl_Ass_SpeciesAsset s ON s.Company = d.Company AND s.RecNo = r.RNGroup "
            "LEFT JOIN LATERAL (SELECT m.NoSecPlaque, m.RNPlace FROM Tbl_Ass_AssetModify m WHERE m.Company = "
            "d.Company AND m.RefRecNo = d.DRecNo ORDER BY m.Ranking DESC LIMIT 1) st ON true "
            "LEFT JOIN Tbl_Ass_PlaceAsset p ON p.Company = d.Company AND p.RecNo = st.RNPlace "
            "WHERE left(coalesce(s.Code, ''), length(coalesce(?, ''))) = coalesce(?, '') ORDER BY s.Code, "
            "r.NoPlaque"),
        {Session.CompanyCode, Session.FiscalYearStart, Session.FiscalYearEnd, Session.CompanyCode,
         fPlaqueFilter(), fPlaqueFilter()});
    table.open();
}

void TForm_Ass_CalculationDep::pLoadTree()
{
    Tree_Species->clear();
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT s.RecNo, s.Child, s.Code, s.Name FROM Tbl_Ass_SpeciesAsset s LEFT JOIN "
                           "Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep "
                           "WHERE s.Company = ? AND coalesce(r.StyleDep, 0) <> 3 ORDER BY s.Code"),
            {Session.CompanyCode});
        QHash<int, QTreeWidgetItem *> items;
        while (q.next()) {
            QTreeWidgetItem *parent = items.value(q.value(1).toInt());
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_Species);
            item->setText(0, q.value(3).toString());
            item->setData(0, Qt::UserRole, q.value(2).toString());
            items.insert(q.value(0).toInt(), item);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (Tree_Species->topLevelItemCount()) Tree_Species->setCurrentItem(Tree_Species->topLevelItem(0));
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
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT v.DRecNo, v.NoPlaque, v.NameAsset, (SELECT max(c.Date) FROM Tbl_Ass_CalcThread t "
                "JOIN "
                "Tbl_Ass_CalcAsset c ON c.Company = t.Company AND c.RNThread = t.RecNo WHERE t.Company = "
                "v.Company AND t.RefAsset = v.DRecNo AND c.IndexKind = 11) FROM View_Ass_TableAsset v "
                "JOIN Tbl_Ass_SpeciesAsset s ON s.Company = v.Company AND s.RecNo = v.RNGroup "
                "JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep "
                "WHERE v.Company = ? AND v.IsExploit = 1 AND r.StyleDep <> 3 AND s.Code LIKE coalesce(?, '') "
                "|| '%' "
                "AND v.Ranking = (SELECT max(m.Ranking) FROM Tbl_Ass_AssetModify m WHERE m.Company = "
                "v.Company AND m.RefRecNo = v.DRecNo) ORDER BY v.NoPlaque"),
            {Session.CompanyCode, vPlaqueGroup});
        while (q.next()) {
            auto *item = new QTreeWidgetItem(
                List_Plaque, {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
            item->setData(0, Qt::UserRole, q.value(0).toInt());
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

bool TForm_Ass_CalculationDep::fStartRun(int mode)
{
    if (fRunning()) return false;
    if (fAccessDenied(mode == 1 ? QStringLiteral("محاسبه استهلاک") : QStringLiteral("لغو محاسبه"), 3627))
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
        findings = fAssDepreciationFindings(month, mode, fCurrentCode(), assets);
    } catch (const SqlError &) {
        return false;
    }
    if (!findings.isEmpty()) {
        if (ScriptedResponder::active()) {
            ShownDialog d;
            d.kind = QStringLiteral("FindingsList");
            d.caption = QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است");
            QStringList lines;
            for (const AssDepFinding &f : findings)
                lines << QString::number(f.errorNo) + u' ' + f.plaque + u' ' + f.text;
            d.text = lines.join(u'\n');
            ScriptedResponder::respond(d, QStringLiteral("Ok"));
            return false;
        }
        QDialog list(this);
        list.setWindowTitle(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"));
        list.setLayoutDirection(Qt::RightToLeft);
        auto *grid = new QTableWidget(int(findings.size()), 3, &list);
        grid->setHorizontalHeaderLabels(
            {QStringLiteral("شماره خطا"), QStringLiteral("شماره پلاک"), QStringLiteral("شرح خطا")});
        for (int i = 0; i < findings.size(); ++i) {
            grid->setItem(i, 0, new QTableWidgetItem(QString::number(findings.at(i).errorNo)));
            grid->setItem(i, 1, new QTableWidgetItem(findings.at(i).plaque));
            grid->setItem(i, 2, new QTableWidgetItem(findings.at(i).text));
        }
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setObjectName(QStringLiteral("Grid_Findings"));
        (new QVBoxLayout(&list))->addWidget(grid);
        list.resize(600, 360);
        list.exec();
        return false;
    }
    pLock(true);
    vThread->start(
        QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation(?, ?, ?, ?, ?::integer[])"),
        {month.first, month.last, mode, plaques ? QString() : fCurrentCode(), fAssetArray(assets)});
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
