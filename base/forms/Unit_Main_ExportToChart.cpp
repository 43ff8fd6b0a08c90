#include "forms/Unit_Main_ExportToChart.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridFilter.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_PreviewChart.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

namespace {
QToolButton *fButton(const QString &text, QWidget *parent, const std::function<void()> &click)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    QObject::connect(button, &QToolButton::clicked, parent, click);
    return button;
}
} // namespace

TForm_Main_ExportToChart::TForm_Main_ExportToChart(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("رسم نمودار"));
    setLayoutDirection(Qt::RightToLeft);
    ListBox_AllItems = new QListWidget(this);
    ListBox_SelectSeries = new QListWidget(this);
    ListBox_SelectCategory = new QListWidget(this);
    Label_Series = new QLabel(QStringLiteral("فيلد انتخاب شده براي سرفصل"), this);
    Label_Category = new QLabel(QStringLiteral("فيلدهاي انتخاب شده براي مقادير عددي"), this);
    MyEdit_Title = new TMyEdit(this);
    auto *separator = new QCheckBox(QStringLiteral("جداکننده :"), this);
    separator->setChecked(true);
    auto *separators = new QComboBox(this);
    separators->addItem(QStringLiteral(", (Comma)"));

    AclPreview = new QAction(QStringLiteral("انتقال به نمودار"), this);
    AclPreview->setToolTip(AclPreview->text());
    connect(AclPreview, &QAction::triggered, this, &TForm_Main_ExportToChart::AclPreviewExecute);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setShortcut(Qt::Key_Escape);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    AclHelp = new QAction(QStringLiteral("راهنما"), this);
    AclHelp->setShortcut(Qt::Key_F1);
    connect(AclHelp, &QAction::triggered, this, [] { pShowHelp(); });
    addActions({AclPreview, AclExit, AclHelp});

    auto *seriesButtons = new QVBoxLayout;
    seriesButtons->addWidget(fButton(QStringLiteral(">"), this, [this] { pAddSeries(); }));
    seriesButtons->addWidget(fButton(QStringLiteral("<"), this, [this] { pReturnSeries(); }));
    auto *valueButtons = new QVBoxLayout;
    valueButtons->addWidget(fButton(QStringLiteral(">"), this, [this] { pAddValue(); }));
    valueButtons->addWidget(fButton(QStringLiteral(">>"), this, [this] { pAddAllValues(); }));
    valueButtons->addWidget(fButton(QStringLiteral("<"), this, [this] { pReturnValue(); }));
    valueButtons->addWidget(fButton(QStringLiteral("<<"), this, [this] { pReturnAllValues(); }));
    valueButtons->addWidget(fButton(QStringLiteral("▲"), this, [this] { pValueUp(); }));
    valueButtons->addWidget(fButton(QStringLiteral("▼"), this, [this] { pValueDown(); }));
    auto *preview = new QToolButton(this);
    preview->setDefaultAction(AclPreview);

    auto *grid = new QGridLayout(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("عنوان :"), this));
    titleRow->addWidget(MyEdit_Title, 1);
    titleRow->addWidget(separator);
    titleRow->addWidget(separators);
    grid->addLayout(titleRow, 0, 0, 1, 3);
    grid->addWidget(ListBox_AllItems, 1, 0, 4, 1);
    grid->addLayout(seriesButtons, 1, 1);
    grid->addWidget(Label_Series, 1, 2);
    grid->addWidget(ListBox_SelectSeries, 2, 2);
    grid->addLayout(valueButtons, 3, 1);
    grid->addWidget(Label_Category, 3, 2);
    grid->addWidget(ListBox_SelectCategory, 4, 2);
    grid->addWidget(preview, 5, 2, Qt::AlignLeft);

    for (QListWidget *list : {ListBox_AllItems, ListBox_SelectSeries, ListBox_SelectCategory})
        list->viewport()->installEventFilter(this);
    connect(ListBox_AllItems, &QListWidget::itemDoubleClicked, this, [this] {
        if (vTarget) pMove(ListBox_AllItems, vTarget, false);
    });
    connect(ListBox_SelectSeries, &QListWidget::itemDoubleClicked, this, [this] { pReturnSeries(); });
    connect(ListBox_SelectCategory, &QListWidget::itemDoubleClicked, this, [this] { pReturnValue(); });
}

TForm_Main_ExportToChart::~TForm_Main_ExportToChart() = default;

void TForm_Main_ExportToChart::AddFieldToLisBox(const QString &TempSQL, const QVariantList &values,
                                                DataSet *query, TMyDBGrid *grid, const QString &Title,
                                                const FilterClause &filter)
{
    MyEdit_Title->setText(Title);
    vRows = std::make_unique<DataSet>();
    QVariantList bound = values;
    QString sql = TempSQL;
    if (!filter.isEmpty()) {
        sql += QLatin1String("\n And ") + filter.sql;
        bound << filter.values;
    }
    vRows->setSql(sql, bound);
    vRows->open();
    if (query) vRows->setSort(query->sort());
    pApplyGridFilter(grid);

    ListBox_AllItems->clear();
    ListBox_SelectSeries->clear();
    ListBox_SelectCategory->clear();
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        const TColumn *column = grid->Columns().Items(i);
        if (!column->Visible() && !column->ReadOnly()) continue;
        const QString caption =
            column->CaptionMerge().isEmpty()
                ? column->Title().Caption()
                : column->CaptionMerge() + QLatin1Char('(') + column->Title().Caption() + QLatin1Char(')');
        auto *item = new QListWidgetItem(caption, ListBox_AllItems);
        item->setData(Qt::UserRole, column->FieldName());
    }
}

// The grid's filter strip, as its columns hold it, narrows the chart's rows the same way in memory.
void TForm_Main_ExportToChart::pApplyGridFilter(const TMyDBGrid *grid)
{
    std::vector<FilterCondition> conditions;
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        const TColumn *column = grid->Columns().Items(i);
        const int index = vRows->fieldIndex(column->FieldName());
        if (column->EmptyFilter() || index < 0) continue;
        const DataSet::FieldKind kind = vRows->fieldKind(index);
        FilterField field{column->FieldName(), index,
                          kind == DataSet::FieldKind::Integer || kind == DataSet::FieldKind::Number,
                          grid->CodeField().contains(column->FieldName(), Qt::CaseInsensitive),
                          column->UseFilterSaparator()};
        FilterCondition condition = FilterCondition::parse(field, column->FilterValue());
        if (!condition.isEmpty()) conditions.push_back(std::move(condition));
    }
    if (!conditions.empty()) vRows->setFilter(fRowFilter(std::move(conditions)));
}

QStringList TForm_Main_ExportToChart::fCategories() const
{
    QStringList captions;
    for (int i = 0; i < ListBox_SelectCategory->count(); ++i)
        captions << ListBox_SelectCategory->item(i)->text();
    return captions;
}

QList<ChartSeries> TForm_Main_ExportToChart::fSeries() const
{
    QList<ChartSeries> series;
    if (!vRows) return series;
    for (int row = 0; row < vRows->recordCount(); ++row) {
        ChartSeries s;
        QStringList names;
        for (int i = 0; i < ListBox_SelectSeries->count(); ++i)
            names << vRows->valueAt(row, ListBox_SelectSeries->item(i)->data(Qt::UserRole).toString())
                         .toString();
        s.caption = names.join(QLatin1Char('_'));
        for (int i = 0; i < ListBox_SelectCategory->count(); ++i)
            s.values << vRows->valueAt(row, ListBox_SelectCategory->item(i)->data(Qt::UserRole).toString())
                            .toDouble();
        series << s;
    }
    return series;
}

void TForm_Main_ExportToChart::AclPreviewExecute()
{
    if (!vRows) return;
    if (vRows->recordCount() > MaxRows) {
        pMsgError(QStringLiteral("تعداد ستونهای  نمودار شما بیشتر از 256 است."));
        return;
    }
    pScreenCursor(Qt::WaitCursor);
    Form_Main_PreviewChar = std::make_unique<TForm_Main_PreviewChar>(fCategories(), fSeries(), this);
    pScreenCursor(Qt::ArrowCursor);
    if (!ScriptedResponder::active()) {
        Form_Main_PreviewChar->exec();
        return;
    }
    ShownDialog shown;
    shown.kind = QStringLiteral("Form");
    shown.caption = Form_Main_PreviewChar->windowTitle();
    ScriptedResponder::note(shown);
}

void TForm_Main_ExportToChart::pMove(QListWidget *from, QListWidget *to, bool all)
{
    if (all)
        while (from->count() > 0)
            to->addItem(from->takeItem(0));
    else if (from->currentRow() >= 0)
        to->addItem(from->takeItem(from->currentRow()));
}

void TForm_Main_ExportToChart::pAddSeries()
{
    pMove(ListBox_AllItems, ListBox_SelectSeries, false);
}

void TForm_Main_ExportToChart::pReturnSeries()
{
    pMove(ListBox_SelectSeries, ListBox_AllItems, false);
}

void TForm_Main_ExportToChart::pAddValue()
{
    pMove(ListBox_AllItems, ListBox_SelectCategory, false);
}

void TForm_Main_ExportToChart::pAddAllValues()
{
    pMove(ListBox_AllItems, ListBox_SelectCategory, true);
}

void TForm_Main_ExportToChart::pReturnValue()
{
    pMove(ListBox_SelectCategory, ListBox_AllItems, false);
}

void TForm_Main_ExportToChart::pReturnAllValues()
{
    pMove(ListBox_SelectCategory, ListBox_AllItems, true);
}

void TForm_Main_ExportToChart::pValueUp()
{
    pMoveListItem(ListBox_SelectCategory, QStringLiteral("Up"));
}

void TForm_Main_ExportToChart::pValueDown()
{
    pMoveListItem(ListBox_SelectCategory, QStringLiteral("Down"));
}

void TForm_Main_ExportToChart::pMarkTarget(QListWidget *list)
{
    vTarget = list;
    Label_Series->setStyleSheet(list == ListBox_SelectSeries ? QStringLiteral("color: red")
                                                             : QStringLiteral("color: black"));
    Label_Category->setStyleSheet(list == ListBox_SelectCategory ? QStringLiteral("color: red")
                                                                 : QStringLiteral("color: black"));
}

bool TForm_Main_ExportToChart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ListBox_SelectSeries->viewport()) pMarkTarget(ListBox_SelectSeries);
        if (watched == ListBox_SelectCategory->viewport()) pMarkTarget(ListBox_SelectCategory);
    }
    return QDialog::eventFilter(watched, event);
}
