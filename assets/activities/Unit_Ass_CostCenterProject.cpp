#include "activities/Unit_Ass_CostCenterProject.h"

#include "activities/Unit_Ass_ActivitiesData.h"
#include "controls/MyDBGrid.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QTableWidget *fActivityGrid(const char *name, QWidget *parent)
{
    auto *grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels({QStringLiteral("کد فعالیت"), QStringLiteral("نام فعالیت")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    return grid;
}

void pFill(QTableWidget *grid, const QList<TForm_Ass_CostCenterProject::Activity> &rows, int current)
{
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(rows.at(i).code));
        grid->setItem(i, 1, new QTableWidgetItem(rows.at(i).name));
    }
    if (!rows.isEmpty()) grid->setCurrentCell(qBound(0, current, int(rows.size()) - 1), 0);
}
} // namespace

TForm_Ass_CostCenterProject::TForm_Ass_CostCenterProject(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_CostCenterProject"));
    setWindowTitle(QStringLiteral(" ارتباط مراکز هزينه با فعالیت ها"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonChanged = 1;
    pSetRight(Verb::Edit, RightCostCenterProjects, QStringLiteral("ويرايش"));
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    AclAddItem =
        fAddAction("AclAddItem", QStringLiteral("افزودن پروژه به ليست"), [this] { AclAddItemExecute(); });
    AclDelItem =
        fAddAction("AclDelItem", QStringLiteral("حذف پروژه از ليست"), [this] { AclDelItemExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    pOpenAssActiveCostCenters(ADO_CostCenter);
    MyDBGrid_CostCenter = fListGrid(&ADO_CostCenter,
                                    {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                                     {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز هزينه")},
                                     {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع مرکز هزينه")}},
                                    this);
    MyDBGrid_CostCenter->setObjectName(QStringLiteral("MyDBGrid_CostCenter"));
    Grid_Chosen = fActivityGrid("Grid_Chosen", this);
    Grid_Available = fActivityGrid("Grid_Available", this);
    auto *add = new QToolButton(this);
    add->setDefaultAction(AclAddItem);
    auto *remove = new QToolButton(this);
    remove->setDefaultAction(AclDelItem);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch();

    const auto column = [](const QString &title, QWidget *grid) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(title));
        box->addWidget(grid);
        return box;
    };
    auto *lists = new QHBoxLayout;
    lists->addLayout(column(QStringLiteral("ليست مراکز هزينه"), MyDBGrid_CostCenter), 3);
    lists->addLayout(column(QStringLiteral("لیست فعالیت های انتخاب شده"), Grid_Chosen), 2);
    lists->addLayout(moves);
    lists->addLayout(column(QStringLiteral("ليست فعالیت های انتخابی"), Grid_Available), 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(lists);
    addBrowseControls({MyDBGrid_CostCenter});
    setDataSet(&ADO_CostCenter);
    resize(1100, 600);
}

TForm_Ass_CostCenterProject::~TForm_Ass_CostCenterProject()
{
    setDataSet(nullptr);
}

int TForm_Ass_CostCenterProject::fCostCenter() const
{
    return ADO_CostCenter.isEmpty() ? 0 : ADO_CostCenter.value(QStringLiteral("RecNo")).toInt();
}

// The current cost centre's links, as stored; browsing again.
void TForm_Ass_CostCenterProject::AclSearchExecute()
{
    pLoadLinks();
    TFormBase::AclSearchExecute();
    pEditState(false);
}

void TForm_Ass_CostCenterProject::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    pEditState(true);
    Grid_Chosen->setFocus();
}

void TForm_Ass_CostCenterProject::pEditState(bool editing)
{
    AclAddItem->setEnabled(editing);
    AclDelItem->setEnabled(editing);
    // While browsing the chosen list is shaded as the read-only lists are.
    QPalette shade = Grid_Chosen->palette();
    shade.setColor(QPalette::Base, palette().color(editing ? QPalette::Base : QPalette::Window));
    Grid_Chosen->setPalette(shade);
}

void TForm_Ass_CostCenterProject::pLoadLinks()
{
    vChosen.clear();
    if (const int center = fCostCenter()) vChosen = fAssCostCenterActivities(center);
    pShowLists();
}

// The available activities are the company's that are not chosen.
void TForm_Ass_CostCenterProject::pShowLists(int availableRow)
{
    QList<int> chosen;
    for (const Activity &a : std::as_const(vChosen))
        chosen << a.project;
    vAvailable = fAssActivitiesBut(chosen);
    pFill(Grid_Chosen, vChosen, Grid_Chosen->currentRow());
    pFill(Grid_Available, vAvailable, availableRow);
}

void TForm_Ass_CostCenterProject::AclAddItemExecute()
{
    const int row = Grid_Available->currentRow();
    if (!fEditing() || row < 0 || row >= vAvailable.size()) return;
    vChosen.append(vAvailable.at(row));
    pShowLists(row);
}

void TForm_Ass_CostCenterProject::AclDelItemExecute()
{
    const int row = Grid_Chosen->currentRow();
    if (!fEditing() || row < 0 || row >= vChosen.size()) return;
    vChosen.removeAt(row);
    pShowLists(Grid_Available->currentRow());
}

// Links no longer chosen go, new ones come with their keys; the server asks right 3640 of each write.
void TForm_Ass_CostCenterProject::pSave()
{
    pAssSaveCostCenterActivities(fCostCenter(), vChosen);
}
