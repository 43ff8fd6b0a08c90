#include "reports/Unit_Ass_ReportAssetCostPlaque.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "reports/Unit_Ass_ReportsData.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

const QList<AssCostLevel> &fAssCostLevels()
{
    static const QList<AssCostLevel> levels{{"Group", "گروه هزینه"},        {"Object", "هزینه"},
                                            {"CostCenter", "مرکز مسئولیت"}, {"Project", "فعالیت"},
                                            {"Formal", "طرف مقابل"},        {"Plaque", "پلاک"}};
    return levels;
}

TForm_Ass_CircuitAssetCostPlaque::TForm_Ass_CircuitAssetCostPlaque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_CircuitAssetCostPlaque"));
    setWindowTitle(QStringLiteral("گردش اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    MyDBGrid_Circuit = fListGrid(&ADO_Circuit,
                                 {{QStringLiteral("NameOfService"), QStringLiteral("نوع هزینه")},
                                  {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
                                  {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                  {QStringLiteral("CodeObject"), QStringLiteral("کد ")},
                                  {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                  {QStringLiteral("Tot"), QStringLiteral("مبلغ")},
                                  {QStringLiteral("Value"), QStringLiteral("مقدار")}},
                                 this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    // An empty turnover has nothing to print, and says so.
    const QList<QAction *> printing = fListPrintActions(
        this,
        [this](ListPrint kind) {
            if (ADO_Circuit.isEmpty()) {
                if (!fAccessDenied(QStringLiteral("خروجی پرینت"), 31))
                    pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
                return ListPrintChoice{kind, QString(), nullptr, nullptr};
            }
            return ListPrintChoice{kind, QStringLiteral("Rep_Ass_CircuitAssetCostPlaque"), &ADO_Circuit,
                                   nullptr};
        },
        AclPrinting);
    // The export has no title; the activity log names it.
    auto *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        pExportList(this, &ADO_Circuit, MyDBGrid_Circuit, QString(), windowTitle(),
                    QStringLiteral("گزارش اکسل گردش اسناد"));
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(printing);
    toolBar->addActions({exportTo, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Circuit, 1);
    resize(1100, 600);
}

TForm_Ass_CircuitAssetCostPlaque::~TForm_Ass_CircuitAssetCostPlaque() = default;

void TForm_Ass_CircuitAssetCostPlaque::pManagerForm(const QString &start, const QString &end,
                                                    const QString &level,
                                                    const QList<QPair<int, int>> &chosen)
{
    pOpenAssCostCircuit(ADO_Circuit, start, end, level, chosen);
    setProperty("AssPrintMemos", QVariantMap{{QStringLiteral("Memo_StartDate"), start},
                                             {QStringLiteral("Memo_EndDate"), end},
                                             {QStringLiteral("Memo_Des"), windowTitle()}});
}

TForm_Ass_ReportAssetCostPlaque::TForm_Ass_ReportAssetCostPlaque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_ReportAssetCostPlaque"));
    setWindowTitle(QStringLiteral("گزارش هزینه های پلاک"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    Period = fReportPeriod(this);
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    MyDBGrid_Report = fListGrid(&ADO_Report,
                                {{QStringLiteral("NameOfService"), QStringLiteral("نوع هزینه")},
                                 {QStringLiteral("CodeObject"), QStringLiteral("کد")},
                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                 {QStringLiteral("Value"), QStringLiteral("تعداد")},
                                 {QStringLiteral("Tot"), QStringLiteral("مبلغ")}},
                                this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    MyDBGrid_Report->SetOptions(MyDBGrid_Report->Options() | dgMultiSelect);
    Label_Count = new QLabel(this);
    AclFilter = fAddAction("AclFilter", QStringLiteral("اعمال فيلتر"), [this] { pRefresh(); });
    auto *levelBar = new QToolBar(this);
    levelBar->setOrientation(Qt::Vertical);
    auto *drillBar = new QToolBar(this);
    for (int i = 0; i < fAssCostLevels().size(); ++i) {
        const QString caption = QString::fromUtf8(fAssCostLevels().at(i).caption);
        QAction *level =
            fAddAction("AclLevel", QStringLiteral("مرور ") + caption, [this, i] { pShowLevel(i); });
        level->setObjectName(
            QStringLiteral("AclLevel_%1").arg(QString::fromLatin1(fAssCostLevels().at(i).word)));
        QAction *drill = fAddAction("AclDrill", QStringLiteral("ریز ") + caption, [this, i] { pDrill(i); });
        drill->setObjectName(
            QStringLiteral("AclDrill_%1").arg(QString::fromLatin1(fAssCostLevels().at(i).word)));
        drill->setEnabled(false);
        AclLevels << level;
        AclDrills << drill;
        levelBar->addAction(level);
        drillBar->addAction(drill);
    }
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] {
        if (ADO_Report.isEmpty()) return;
        TForm_Ass_CircuitAssetCostPlaque circuit(this);
        circuit.pManagerForm(MyEdit_StartDate->text(), MyEdit_EndDate->text(), vTypeReport, fChosenRows());
        fShowFormModal(circuit);
    });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        pExportList(this, &ADO_Report, MyDBGrid_Report, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle());
    });
    // An empty report prints nothing.
    const QList<QAction *> printing = fListPrintActions(
        this,
        [this](ListPrint kind) {
            return ListPrintChoice{kind, QStringLiteral("Rep_Ass_ReportAssetCostPlaque"),
                                   ADO_Report.isEmpty() ? nullptr : &ADO_Report, nullptr};
        },
        AclPrinting);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(printing);
    toolBar->addActions({AclExportTo, AclCircuit, AclExit});
    auto *periodBox = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    auto *periodLayout = new QHBoxLayout(periodBox);
    periodLayout->addLayout(Period->fLayout(periodBox));
    periodLayout->addWidget(new QToolBar(periodBox));
    static_cast<QToolBar *>(periodLayout->itemAt(1)->widget())->addAction(AclFilter);
    auto *grid = new QVBoxLayout;
    grid->addWidget(drillBar);
    grid->addWidget(MyDBGrid_Report, 1);
    grid->addWidget(Label_Count);
    auto *body = new QHBoxLayout;
    body->addWidget(levelBar);
    body->addLayout(grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(periodBox);
    layout->addLayout(body, 1);
    pOpenAssCostPlaque(ADO_Report, QString(), QString(), QString(), QString(), {});
    Label_Count->setText(QStringLiteral(" از  0"));
    resize(1200, 640);
}

TForm_Ass_ReportAssetCostPlaque::~TForm_Ass_ReportAssetCostPlaque() = default;

void TForm_Ass_ReportAssetCostPlaque::pShowLevel(int level)
{
    vTypeReport = QString::fromLatin1(fAssCostLevels().at(level).word);
    vAccountType.clear();
    vCaption = QString::fromUtf8(fAssCostLevels().at(level).caption);
    vChosen.clear();
    for (int i = 0; i < AclDrills.size(); ++i)
        AclDrills.at(i)->setEnabled(i != level);
    pSetTitles();
    pRefresh();
}

// Each drill-down is filtered by the rows chosen at the level shown just before it.
void TForm_Ass_ReportAssetCostPlaque::pDrill(int level)
{
    if (vTypeReport.isEmpty()) {
        pShowLevel(level);
        return;
    }
    vChosen = fChosenRows();
    vAccountType = vTypeReport;
    vTypeReport = QString::fromLatin1(fAssCostLevels().at(level).word);
    vCaption = QString::fromUtf8(fAssCostLevels().at(level).caption);
    AclDrills.at(level)->setEnabled(false);
    pSetTitles();
    pRefresh();
}

QList<QPair<int, int>> TForm_Ass_ReportAssetCostPlaque::fChosenRows() const
{
    QList<QPair<int, int>> chosen;
    if (ADO_Report.isEmpty()) return chosen;
    QList<int> rows;
    if (const QItemSelectionModel *selection = MyDBGrid_Report->selectionModel())
        for (const QModelIndex &index : selection->selectedRows())
            rows << index.row();
    if (rows.size() < 2) rows = {ADO_Report.recNo() - 1};
    for (int row : std::as_const(rows)) {
        const QVariant key = ADO_Report.valueAt(row, QStringLiteral("Recno"));
        const QVariant kind = ADO_Report.valueAt(row, QStringLiteral("KindOfService"));
        if (!key.isNull() && !kind.isNull()) chosen.append({kind.toInt(), key.toInt()});
    }
    return chosen;
}

void TForm_Ass_ReportAssetCostPlaque::pSetTitles()
{
    const TDBGridColumns &columns = MyDBGrid_Report->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn *column = columns.Items(i);
        if (column->FieldName().compare(QStringLiteral("CodeObject"), Qt::CaseInsensitive) == 0)
            column->Title().SetCaption(QStringLiteral("کد ") + vCaption);
        if (column->FieldName().compare(QStringLiteral("NameObject"), Qt::CaseInsensitive) == 0)
            column->Title().SetCaption(QStringLiteral("عنوان ") + vCaption);
    }
}

// Before any level is chosen the result is empty.
void TForm_Ass_ReportAssetCostPlaque::pRefresh()
{
    pOpenAssCostPlaque(ADO_Report, MyEdit_StartDate->text(), MyEdit_EndDate->text(), vTypeReport,
                       vAccountType, vChosen);
    Label_Count->setText(QStringLiteral(" از  ") + QString::number(ADO_Report.recordCount()));
    setProperty("AssPrintMemos", QVariantMap{{QStringLiteral("Memo_StartDate"), MyEdit_StartDate->text()},
                                             {QStringLiteral("Memo_EndDate"), MyEdit_EndDate->text()},
                                             {QStringLiteral("Memo_Des"), vCaption}});
}
