#pragma once

// What the sales and the purchase review windows share: the levels drilled through, with the path of chosen
// rows in force at each and the row drilled from; the warning that the range has changed; the review grid,
// its description and sums lines, and the window's frame around them.

#include "controls/Unit_PeriodWarning.h"
#include "forms/FormBase.h"
#include "reports/Unit_Sal_ReportTools.h"

#include <QMap>
#include <QPair>
#include <QStringList>

class QLabel;
class QToolBar;
class TMyDBGrid;

class TSal_ReviewForm : public TFormBase
{
    Q_OBJECT

public:
    explicit TSal_ReviewForm(QWidget *parent = nullptr);

    // Starts the review at a level (no path, no filters) and reads it.
    void pView(const QString &level);
    // Drills from the chosen rows of the current level into another level.
    void pDetail(const QString &level);
    void pBack();
    virtual void pFetch() = 0;
    // The chosen rows of the current level as path entries: every selected row when two or more are, else
    // the current one.
    virtual SaleReviewPath fChosen() const;
    QString fCurrentLevel() const { return vStack.value(vStack.size() - 1); }
    SaleReviewPath fPath() const { return vPaths.value(vPaths.size() - 1); }
    // The current row as a step of the description: "level:code - name/".
    QString fRowText() const;
    void pWarning(bool on);

    QStringList vStack;
    QList<SaleReviewPath> vPaths;     // the path in force at each level of the stack
    QStringList vDes;                 // one description per drill
    QList<QPair<int, int>> vBackRows; // the row drilled from at each step: key and kind

    TPeriodWarning *Label_Warning = nullptr;
    QLabel *Label_Des = nullptr;
    QLabel *Label_Sums = nullptr;
    TMyDBGrid *MyDBGrid_Perusal = nullptr;
    DataSet *ADO_Report;
    QMap<QString, QAction *> vViewActions;
    QMap<QString, QAction *> vDetailActions;
    QAction *AclBackDetail = nullptr;
    QAction *AclApplicatorFilter = nullptr;
    QAction *AclCircuit = nullptr;
    QAction *AclPrintPreview = nullptr;
    QAction *AclPrintSetup = nullptr;
    QAction *AclExportTo = nullptr;
    QAction *AclExportToChar = nullptr;

protected:
    // The review statement at the current level and path, with its values.
    virtual QString fReviewSql(QVariantList &values) const = 0;
    virtual QString fLevelLabel(const QString &level) const = 0;
    // The stack at a level alone, its drill action off and the others on.
    void pStart(const QString &level);
    // The warning, description and sums lines and the grid, read-only on the review's rows, whole rows
    // chosen, several at once, with its filter bar.
    void pCreateReviewParts();
    void pAddReviewColumn(const char *field, const char *caption, bool number);
    // The window's frame: the tool bar, the range, the warning, the view bar beside the grid (a horizontal
    // one over the drill bar), the description, the grid and the sums (with a counter beside them where
    // there is one).
    void pLayOutReview(QToolBar *tools, QWidget *options, QToolBar *viewBar, QToolBar *detailBar,
                       QWidget *counter = nullptr);
    // Reads the review at the current level and path; a refusal is shown unless quiet, and returned.
    QString fOpenReview(bool quiet);
    // The review's rows in the chart window, on a sheet of this name.
    void pChart(const QString &sheet);
};
