#include "depreciation/Unit_Ass_CalculationDep.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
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
    Tree_Species = new QTreeWidget(PageControl);
    Tree_Species->setHeaderHidden(true);
    PageControl->addTab(Tree_Species, QStringLiteral("گروه دارايي"));
    auto *plaquePage = new QWidget(PageControl);
    auto *plaqueLayout = new QVBoxLayout(plaquePage);
    Label_Group = new QLabel(plaquePage);
    plaqueLayout->addWidget(Label_Group);
    List_Plaque = new QListWidget(plaquePage);
    List_Plaque->setSelectionMode(QAbstractItemView::ExtendedSelection);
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
    auto *exit = new QAction(QStringLiteral("خروج"), this);
    button(AclCalculate);
    button(AclClearCalculate);
    button(AclStop);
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
        if (page == 1 && vPlaqueGroup != fCurrentCode()) pLoadPlaques();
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
    vPlaqueGroup = fCurrentCode();
    Label_Group->setText(Tree_Species->currentItem() ? Tree_Species->currentItem()->text(0) : QString());
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT v.DRecNo, v.NoPlaque, v.NameAsset, (SELECT max(c.Date) FROM Tbl_Ass_CalcThread t "
                "JOIN "
                "Tbl_Ass_CalcAsset c ON c.Company = t.Company AND c.RNThread = t.RecNo WHERE t.Company = "
                "v.Company AND t.RefAsset = v.DRecNo AND c.IndexKind = 11) FROM View_Ass_TableAsset v "
                "JOIN Tbl_Ass_SpeciesAsset s ON s.Company = v.Company AND s.RecNo = v.RNGroup "
                "JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep "
                "WHERE v.Company = ? AND v.IsExploit = 1 AND r.StyleDep <> 3 AND s.Code LIKE ? || '%' "
                "AND v.Ranking = (SELECT max(m.Ranking) FROM Tbl_Ass_AssetModify m WHERE m.Company = "
                "v.Company AND m.RefRecNo = v.DRecNo) ORDER BY v.NoPlaque"),
            {Session.CompanyCode, vPlaqueGroup});
        while (q.next()) {
            auto *item =
                new QListWidgetItem(q.value(1).toString() + QStringLiteral("  ") + q.value(2).toString() +
                                        QStringLiteral("  ") + q.value(3).toString(),
                                    List_Plaque);
            item->setData(Qt::UserRole, q.value(0).toInt());
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (List_Plaque->count()) List_Plaque->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

QList<int> TForm_Ass_CalculationDep::fChosenAssets() const
{
    QList<int> assets;
    for (const QListWidgetItem *item : List_Plaque->selectedItems())
        assets << item->data(Qt::UserRole).toInt();
    if (assets.size() <= 1 && List_Plaque->currentItem()) {
        assets = {List_Plaque->currentItem()->data(Qt::UserRole).toInt()};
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
