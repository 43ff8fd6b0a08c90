#pragma once

// Financial ratios: groups of ratios and the ratios of a group, each a formula over the statement
// template's lines for the report year and one for the previous year, composed by picking lines from the
// template tree. "[title]" names a line's amount of the report year, "[سال قبل -title]" its previous-year
// amount; the rest is ordinary arithmetic read by the one evaluator (base/formula), which checks a formula
// when it is saved (its syntax and that every line it names is in the template) and works out the ratios
// of a report. The holding module keeps its ratios in Fin.Tbl_RatioGroups and Fin.Tbl_Ratios, the
// statement designer its own in dbo.Fin_RatioGroups and dbo.Fin_Ratios, with the same windows.

#include "holding/Unit_Fin_HoldingCommon.h"
#include "holding/Unit_Fin_RatiosData.h"

#include "formula/Formula.h"

class QPlainTextEdit;
class QTreeView;
class TMyEdit;
class TreeModel;

// A ratio formula read by the one evaluator: its line references become names (_c1, _p1, ...) whose
// titles and years are given back; nullopt with the error (its position in the text as typed) otherwise.
struct FinRatioFormula
{
    formula::Formula parsed;
    QHash<QString, QPair<QString, bool>> references; // name -> (line title, previous year)
};
std::optional<FinRatioFormula> fFinParseRatio(const QString &text, QString *error);
// The formula's value with the lines' amounts (title -> current, previous); nullopt when a line has no
// amount or the division is by zero.
std::optional<Exact>
fFinEvaluateRatio(const FinRatioFormula &formula,
                  const QHash<QString, QPair<std::optional<Exact>, std::optional<Exact>>> &lines);

// The ratios of a group.
static constexpr int RightRatios = 5060;

class TForm_Fin_RatioGroups : public TForm_Fin_Record
{
    Q_OBJECT

public:
    explicit TForm_Fin_RatioGroups(const FinRatioTables &tables = fFinHoldingRatios(),
                                   QWidget *parent = nullptr);
    static void ShowForm();

    FinRatioTables vTables;
    TMyEdit *MyEdit_Title;
    QAction *AclRatios;

protected:
    void pReadList() override;
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    bool fUsed() const override;
};

class TForm_Fin_Ratios : public TForm_Fin_Record
{
    Q_OBJECT

public:
    TForm_Fin_Ratios(int groupId, const QString &groupTitle,
                     const FinRatioTables &tables = fFinHoldingRatios(), QWidget *parent = nullptr);
    static void ShowForm(int groupId, const QString &groupTitle,
                         const FinRatioTables &tables = fFinHoldingRatios());

    FinRatioTables vTables;
    int localParentID;
    TMyEdit *MyEdit_Title;
    QPlainTextEdit *Memo_Formula;
    QPlainTextEdit *Memo_FormulaPrevYear;
    TMyEdit *MyEdit_FromYear;
    QAction *AclFormula;

protected:
    void pReadList() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pNewRow(DataSet &row) override;
    void pSave() override;
};

class TForm_Fin_FormulaSelect : public QDialog
{
    Q_OBJECT

public:
    TForm_Fin_FormulaSelect(const QString &current, const QString &previous, QWidget *parent = nullptr);

    QPlainTextEdit *Memo_Current;
    QPlainTextEdit *Memo_Previous;
    TreeModel *Model;
    QTreeView *Tree;

    // Appends the node's two references.
    void pPick(const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
