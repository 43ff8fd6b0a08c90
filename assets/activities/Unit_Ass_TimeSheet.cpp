#include "activities/Unit_Ass_TimeSheet.h"

#include "activities/Unit_Ass_ActivitiesData.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "depreciation/Unit_Ass_CalculationDepData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Ass_SelectMonth::TForm_Ass_SelectMonth(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Ass_SelectMonth"));
    setWindowTitle(QStringLiteral("ماه موثر"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Month = new QComboBox(this);
    ComboBox_Month->setObjectName(QStringLiteral("ComboBox_Month"));
    // The months of the fiscal year; the current one chosen (the first before the year, the last after it).
    int current = 0;
    const auto months = fAssFiscalMonths(Session.FiscalYearStart, Session.FiscalYearEnd);
    for (int i = 0; i < months.size(); ++i) {
        ComboBox_Month->addItem(months.at(i).name, months.at(i).first.left(7));
        if (Session.TodaySolar >= months.at(i).first) current = i;
    }
    ComboBox_Month->setCurrentIndex(current);
    AclContinue = new QAction(QStringLiteral("ادامه عمليات"), this);
    AclContinue->setObjectName(QStringLiteral("AclContinue"));
    AclContinue->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addAction(AclContinue);
    connect(AclContinue, &QAction::triggered, this, &TForm_Ass_SelectMonth::AclContinueExecute);
    auto *go = new QPushButton(AclContinue->text(), this);
    connect(go, &QPushButton::clicked, AclContinue, &QAction::trigger);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("ماه موثر :"), ComboBox_Month);
    layout->addRow(go);
    resize(320, 100);
}

void TForm_Ass_SelectMonth::AclContinueExecute()
{
    const QString period = ComboBox_Month->currentData().toString();
    if (period.size() < 7) return;
    TForm_Ass_TimeSheet sheet(this);
    sheet.pManagerForm(period.left(4).toInt(), period.mid(5, 2).toInt(), ComboBox_Month->currentText());
    fShowFormModal(sheet);
}

TForm_Ass_TimeSheet::TForm_Ass_TimeSheet(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_TimeSheet"));
    setWindowTitle(QStringLiteral("تايم شيت"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("DRecNo")};
    vBalloonNew = vBalloonChanged = 1;
    pSetRight(Verb::Edit, RightEditTimeSheet, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteTimeSheet, QStringLiteral("حذف"));
    AclNew->setVisible(false);
    AclSaveNext = fAddAction(
        "AclSaveNext", QStringLiteral("پرسنل بعدي"), [this] { pSaveAndMove(true); },
        QKeySequence(Qt::Key_PageDown));
    AclSavePrior = fAddAction(
        "AclSavePrior", QStringLiteral("پرسنل قبلي"), [this] { pSaveAndMove(false); },
        QKeySequence(Qt::Key_PageUp));
    AclDeleteAll = fAddAction("AclDeleteAll", QStringLiteral("حذف همه"), [this] { pDeleteAll(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclSavePrior, AclSaveNext, AclDelete, AclDeleteAll,
                         AclFirst, AclBack, AclNext, AclLast, AclExit});

    MyDBGrid_Plaque = fListGrid(&ADO_Plaque,
                                {{QStringLiteral("NameGroup"), QStringLiteral("گروه دارايي")},
                                 {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                                 {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارايي")}},
                                this);
    MyDBGrid_Plaque->setObjectName(QStringLiteral("MyDBGrid_Plaque"));
    Label_Basis = new QLabel(this);
    Label_Hour = new QLabel(this);
    Label_Qty = new QLabel(this);
    auto *capacity = new QFormLayout;
    capacity->addRow(QStringLiteral("مبناي تخصيص :"), Label_Basis);
    capacity->addRow(QStringLiteral("زمان فعاليت سالانه :"), Label_Hour);
    capacity->addRow(QStringLiteral("ظرفيت توليد سالانه :"), Label_Qty);
    Grid_Lines = new QTableWidget(0, 5, this);
    Grid_Lines->setObjectName(QStringLiteral("Grid_Lines"));
    Grid_Lines->verticalHeader()->hide();
    Grid_Lines->horizontalHeader()->setStretchLastSection(true);
    Grid_Lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    CheckBox_AllCostCenter = new QCheckBox(QStringLiteral("همه مراکز هزينه"), this);
    CheckBox_AllCostCenter->setObjectName(QStringLiteral("CheckBox_AllCostCenter"));
    connect(CheckBox_AllCostCenter, &QCheckBox::toggled, this, [this] {
        pTakeGrid();
        pShowLines();
    });
    auto *right = new QVBoxLayout;
    right->addLayout(capacity);
    right->addWidget(new QLabel(QStringLiteral("ليست پروژه هاي مرتبط با مراکز هزينه"), this));
    right->addWidget(CheckBox_AllCostCenter);
    right->addWidget(Grid_Lines, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_Plaque, 2);
    body->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body);
    addBrowseControls({MyDBGrid_Plaque});
    // Every link of the company's cost centres and activities is a line of each plaque.
    vLines = fAssTimeSheetLinks();
    resize(1200, 620);
}

TForm_Ass_TimeSheet::~TForm_Ass_TimeSheet()
{
    setDataSet(nullptr);
}

// The assets with a capacity and with depreciation rows of the month.
void TForm_Ass_TimeSheet::pManagerForm(int year, int month, const QString &monthName)
{
    vYear = year;
    vMonth = month;
    vMonthName = monthName;
    setWindowTitle(QStringLiteral("تايم شيت ( %1 ماه / %2 )").arg(monthName).arg(year));
    pOpenAssTimeSheetPlaques(ADO_Plaque, year, month);
    setDataSet(&ADO_Plaque);
}

int TForm_Ass_TimeSheet::fAsset() const
{
    return ADO_Plaque.isEmpty() ? 0 : ADO_Plaque.value(QStringLiteral("DRecNo")).toInt();
}

void TForm_Ass_TimeSheet::AclFetchExecute()
{
    vAssetCostCenter = ADO_Plaque.value(QStringLiteral("RNCostCenter")).toInt();
    const AssCapacity cap = fAssCapacity(fAsset());
    const bool found = cap.recNo != 0;
    vTimeBasis = !found || cap.base == CapacityBase::Time;
    Label_Basis->setText(vTimeBasis ? QStringLiteral("زمان") : QStringLiteral("مقدار"));
    Label_Hour->setText(found && vTimeBasis ? cap.hour.toString() + QStringLiteral(" ساعت") : QString());
    Label_Qty->setText(found && !vTimeBasis ? cap.qty.toString() + u' ' + cap.unitName
                                            : QStringLiteral("واحد سنجش"));
    for (Line &line : vLines)
        line.value.clear();
    for (const AssTimeSheetValue &stored : fAssTimeSheetValues(fAsset(), vYear, vMonth))
        for (Line &line : vLines)
            if (line.costCenter == stored.costCenter && line.project == stored.project)
                line.value =
                    vTimeBasis ? fFormatThousands(stored.value) : fFormatNumber(fRoundTo(-3, stored.value));
}

void TForm_Ass_TimeSheet::AclSearchExecute()
{
    if (ADO_Plaque.isEmpty())
        for (Line &line : vLines)
            line.value.clear();
    TFormBase::AclSearchExecute();
    pShowLines();
    const bool any = !ADO_Plaque.isEmpty() && fAssTimeSheetAny(vYear, vMonth);
    bool own = false;
    for (const Line &line : std::as_const(vLines))
        own = own || !line.value.isEmpty();
    AclDelete->setEnabled(own);
    AclDeleteAll->setEnabled(any);
    AclSaveNext->setEnabled(false);
    AclSavePrior->setEnabled(false);
}

// The plaque's own cost centre's lines and those with a value, or every line.
void TForm_Ass_TimeSheet::pShowLines()
{
    const bool editing = fEditing();
    Grid_Lines->setHorizontalHeaderLabels(
        {QStringLiteral("کد مرکز هزينه"), QStringLiteral("مرکز هزينه"), QStringLiteral("کد فعالیت"),
         QStringLiteral("فعالیت"),
         vTimeBasis ? QStringLiteral("زمان فعالیت") : QStringLiteral("ظرفیت تولید")});
    vShown.clear();
    for (int i = 0; i < vLines.size(); ++i)
        if (CheckBox_AllCostCenter->isChecked() || vLines.at(i).costCenter == vAssetCostCenter ||
            fStrToNumber(vLines.at(i).value) > 0)
            vShown << i;
    Grid_Lines->setRowCount(int(vShown.size()));
    for (int r = 0; r < vShown.size(); ++r) {
        const Line &line = vLines.at(vShown.at(r));
        const QStringList cells{line.codeCostCenter, line.nameCostCenter, line.codeProject, line.nameProject,
                                line.value};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == 4 && editing) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (c == 4 && !editing) item->setBackground(QColor(242, 244, 223));
            Grid_Lines->setItem(r, c, item);
        }
    }
    Grid_Lines->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers
                                        : QAbstractItemView::NoEditTriggers);
}

// The typed values back into the lines.
void TForm_Ass_TimeSheet::pTakeGrid()
{
    if (!fEditing()) return;
    for (int r = 0; r < vShown.size() && r < Grid_Lines->rowCount(); ++r)
        if (QTableWidgetItem *item = Grid_Lines->item(r, 4))
            vLines[vShown.at(r)].value = item->text().trimmed();
}

bool TForm_Ass_TimeSheet::fPosted()
{
    const QString posted = fAssMonthPosted(vYear, vMonth);
    if (posted.isEmpty()) return false;
    pMsgError(posted);
    return true;
}

void TForm_Ass_TimeSheet::AclEditExecute()
{
    if (ADO_Plaque.isEmpty() || fVerbDenied(Verb::Edit) || fPosted()) return;
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    AclSaveNext->setEnabled(true);
    AclSavePrior->setEnabled(true);
    AclDelete->setEnabled(false);
    AclDeleteAll->setEnabled(false);
    pShowLines();
    Grid_Lines->setFocus();
    if (Grid_Lines->rowCount()) Grid_Lines->setCurrentCell(0, 4);
}

bool TForm_Ass_TimeSheet::fErrorInsert()
{
    pTakeGrid();
    Money sum;
    for (const Line &line : std::as_const(vLines))
        sum += fStrToMoney(line.value);
    if (sum > Money()) return false;
    pMsgEnter(vTimeBasis ? QStringLiteral("زمان فعالیت") : QStringLiteral("ظرفیت تولید"));
    return true;
}

void TForm_Ass_TimeSheet::pSave()
{
    pAssSaveTimeSheet(fAsset(), vYear, vMonth, vLines, fEditVersion());
}

// A refused save moves on all the same, and the next plaque shows its own stored values.
void TForm_Ass_TimeSheet::pSaveAndMove(bool next)
{
    if (!fEditing()) return;
    AclOkExecute();
    if (fEditing()) AclUndoExecute();
    if (ADO_Plaque.isEmpty()) return;
    if (next) {
        if (ADO_Plaque.recNo() >= ADO_Plaque.recordCount())
            ADO_Plaque.first();
        else
            ADO_Plaque.next();
    } else {
        if (ADO_Plaque.recNo() <= 1)
            ADO_Plaque.last();
        else
            ADO_Plaque.prior();
    }
    AclEditExecute();
}

void TForm_Ass_TimeSheet::AclDeleteExecute()
{
    if (ADO_Plaque.isEmpty() || fVerbDenied(Verb::Delete) || fPosted()) return;
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] { pAssDeleteTimeSheet(fAsset(), vYear, vMonth); })) return;
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Ass_TimeSheet::pDeleteAll()
{
    if (fVerbDenied(Verb::Delete) || fPosted()) return;
    if (fMsgYesNo(QStringLiteral("آآیا تایم شیتهای تمام داراییها حذف شود؟")) != mrYes) return;
    if (!fInTransaction([this] { pAssDeleteTimeSheet(0, vYear, vMonth); })) return;
    AclSearchExecute();
    pBalloonStatus(8);
}
