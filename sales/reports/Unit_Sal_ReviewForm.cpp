#include "reports/Unit_Sal_ReviewForm.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Sal_SaleReviewData.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QToolBar>

TSal_ReviewForm::TSal_ReviewForm(QWidget *parent) : TFormBase(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    ADO_Report = new DataSet(this);
}

void TSal_ReviewForm::pCreateReviewParts()
{
    Label_Warning = new TPeriodWarning(this, TPeriodWarning::blBlank);
    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setWordWrap(true);
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    Label_Sums->setWordWrap(true);
    MyDBGrid_Perusal = new TMyDBGrid(this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    MyDBGrid_Perusal->SetDataSource(ADO_Report);
    MyDBGrid_Perusal->SetReadOnly(true);
    MyDBGrid_Perusal->SetOptions(MyDBGrid_Perusal->Options() | dgRowSelect | dgMultiSelect);
    MyDBGrid_Perusal->SetShowFilterBar(true);
}

void TSal_ReviewForm::pAddReviewColumn(const char *field, const char *caption, bool number)
{
    TColumn *column = MyDBGrid_Perusal->Columns().Add();
    column->SetFieldName(QLatin1String(field));
    column->Title().SetCaption(QString::fromUtf8(caption));
    if (number) column->SetUseSaparator(true);
}

void TSal_ReviewForm::pLayOutReview(QToolBar *tools, QWidget *options, QToolBar *viewBar, QToolBar *detailBar,
                                    QWidget *counter)
{
    auto *middle = new QHBoxLayout;
    // A vertical view bar stands beside the grid, a horizontal one over the drill bar.
    const bool beside = viewBar->orientation() == Qt::Vertical;
    if (beside) middle->addWidget(viewBar);
    auto *grid = new QVBoxLayout;
    if (!beside) grid->addWidget(viewBar);
    grid->addWidget(detailBar);
    grid->addWidget(Label_Des);
    grid->addWidget(MyDBGrid_Perusal, 1);
    if (counter) {
        auto *footer = new QHBoxLayout;
        footer->addWidget(Label_Sums, 1);
        footer->addWidget(counter);
        grid->addLayout(footer);
    } else {
        grid->addWidget(Label_Sums);
    }
    middle->addLayout(grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(options);
    layout->addWidget(Label_Warning);
    layout->addLayout(middle, 1);
}

void TSal_ReviewForm::pStart(const QString &level)
{
    for (QAction *action : std::as_const(vDetailActions))
        action->setEnabled(true);
    if (QAction *detail = vDetailActions.value(level)) detail->setEnabled(false);
    vStack = {level};
    vPaths = {SaleReviewPath{}};
    vDes.clear();
    vBackRows.clear();
}

void TSal_ReviewForm::pView(const QString &level)
{
    pStart(level);
    pFetch();
}

SaleReviewPath TSal_ReviewForm::fChosen() const
{
    const QStringList keys = MyDBGrid_Perusal->fChosenValues(QStringLiteral("RecNo"));
    const QStringList kinds = MyDBGrid_Perusal->fChosenValues(QStringLiteral("KindOfService"));
    SaleReviewPath chosen;
    for (int i = 0; i < keys.size(); ++i)
        chosen << SaleReviewChoice{fCurrentLevel(), keys.at(i).toInt(), kinds.value(i).toInt()};
    return chosen;
}

QString TSal_ReviewForm::fRowText() const
{
    return fLevelLabel(fCurrentLevel()) + u':' + ADO_Report->asString(QStringLiteral("Code")) +
           QStringLiteral(" - ") + ADO_Report->asString(QStringLiteral("Name")) + u'/';
}

void TSal_ReviewForm::pDetail(const QString &level)
{
    if (vStack.isEmpty() || !ADO_Report->isOpen() || ADO_Report->isEmpty()) return;
    // The chosen rows take the place of the level's earlier choices: they were shown under them.
    const SaleReviewPath path = fWithoutLevel(fPath(), fCurrentLevel()) + fChosen();
    vDes << fRowText();
    vBackRows << qMakePair(ADO_Report->asString(QStringLiteral("RecNo")).toInt(),
                           ADO_Report->asString(QStringLiteral("KindOfService")).toInt());
    vStack << level;
    vPaths << path;
    if (QAction *detail = vDetailActions.value(level)) detail->setEnabled(false);
    pFetch();
}

void TSal_ReviewForm::pBack()
{
    if (vStack.size() < 2) return;
    const QString left = vStack.takeLast();
    vPaths.removeLast();
    vDes.removeLast();
    if (!vStack.contains(left))
        if (QAction *detail = vDetailActions.value(left)) detail->setEnabled(true);
    pFetch();
    if (!vBackRows.isEmpty()) {
        const QPair<int, int> row = vBackRows.takeLast();
        ADO_Report->locate({QStringLiteral("RecNo"), QStringLiteral("KindOfService")},
                           {row.first, row.second});
    }
}

void TSal_ReviewForm::pWarning(bool on)
{
    if (on)
        Label_Warning->pStart();
    else
        Label_Warning->pStop();
}

QString TSal_ReviewForm::fOpenReview(bool quiet)
{
    pWarning(false);
    QVariantList values;
    const QString sql = fReviewSql(values);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ADO_Report->close();
    ADO_Report->setSql(sql, values);
    QString refusal;
    try {
        ADO_Report->open();
    } catch (const SqlError &e) {
        refusal = e.text;
        QApplication::restoreOverrideCursor();
        if (!quiet) pMsgServerRefusal(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    AclBackDetail->setEnabled(vStack.size() > 1);
    return refusal;
}

void TSal_ReviewForm::pChart(const QString &sheet)
{
    if (vStack.isEmpty() || !ADO_Report->isOpen()) return;
    QVariantList values;
    const QString sql = fSalReviewChartSource(fReviewSql(values));
    TForm_Main_ExportToChart chart(this);
    try {
        chart.AddFieldToLisBox(sql, values, ADO_Report, MyDBGrid_Perusal, sheet);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    fShowFormModal(chart);
}
