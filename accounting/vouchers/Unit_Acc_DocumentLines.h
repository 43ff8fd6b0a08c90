#pragma once

// The lines of the voucher in hand: the session user's staging rows (Tbl_Acc_AccountingDocumentIssueTemp),
// which the voucher save turns into the voucher's lines. Every cell the user changes is written to its row
// at once, and the codes typed are looked up by the server from the row itself (never as SQL text): names,
// keys and tokens of the Moein, detail account, cost centre, project and currency; the branch of a cost
// centre by the cost centre's key; currency amounts from the rate. A line whose Moein changes loses what
// the new Moein does not take.

#include "data/DataSet.h"
#include "text/Money.h"

#include <QWidget>

#include <functional>

// What decides which cells of a line may be typed.
struct VoucherLineState
{
    QString ListFormal; // the Moein's tokens, "{2}{4}"
    bool MoeinKnown = false;
    bool ValutaKnown = false;
    bool DebtorZero = true;
    bool CreditorZero = true;
    bool VDebtorZero = true;
    bool VCreditorZero = true;
    bool IsDetection = false;
};

// The fields of a line that may be typed, for a voucher of that species, with or without branches.
QStringList fEditableLineFields(const VoucherLineState &line, int species, bool branches);
// The same for the current line of a lines dataset (its Moein's tokens in ListFormal, names, amounts);
// without currency columns the currency fields are left out.
QStringList fEditableLineFields(const DataSet &lines, int species, bool branches, bool currency);
// The detail kinds the tokens allow as "1,2" (cost centre, project and currency left out); "0" for none.
QString fListFormal(const QString &tokens);
// The reference column of a detail kind ("RNPersona" for 2); empty for kinds without one.
QString fFormalReference(int kind);

struct VoucherTotals
{
    Money Debtor;
    Money Creditor;
    Money VDebtor;
    Money VCreditor;
};

class QLabel;
class QWidget;
class TMyDBGrid;
class TAcc_DocumentLines;

// The chart a voucher's lines are coded in: the tables the typed codes are looked up in (the budget's
// vouchers keep their lines on the budget chart). Names of the program's own tables, never user text.
struct VoucherChart
{
    QString Moein = QStringLiteral("Tbl_Acc_DefineMoein");
    QString Total = QStringLiteral("Tbl_Acc_DefineTotal");
    QString Group = QStringLiteral("Tbl_Acc_DefineGroup");
    // A row source with CodeFormal, NameFormal, NameFormalEN, StateFormal, RNGroupFormal, Active, RecNo.
    QString Formals = QStringLiteral("View_Acc_ListFormal");
    QString CostCenter = QStringLiteral("Tbl_Acc_DefineCostCenter");
    QString Project = QStringLiteral("Tbl_Acc_DefineProject");
    QString Valuta = QStringLiteral("Tbl_Acc_DefineValuta");
    // The branches of cost centres; empty when the chart's centres have none.
    QString ArmCostCenters = QStringLiteral("Tbl_Acc_ArmCostCenters");
    // The lines' group keys name the accounting chart's detail-account and Moein groups.
    bool GroupPaths = true;
};

class QLineEdit;

// The footer under a voucher's lines: the current line's names and, on the accounting chart, the paths of
// its detail-account, cost-centre, activity and Moein groups in four boxes, each showing its whole text as
// a hint.
class VoucherLineFooter : public QWidget
{
public:
    explicit VoucherLineFooter(QWidget *parent);
    void pShow(const TAcc_DocumentLines &lines);
    QLabel *Label_Names;
    // The boxes' captions and the boxes, in the order detail account, cost centre, activity, Moein.
    QList<QLabel *> Label_Routes;
    QList<QLineEdit *> Edit_Routes;
};

// The grid of a voucher's lines as the current line allows: its columns writable while editing where the
// line takes them, and the footer naming the current line's accounts.
void pShowLineState(TMyDBGrid *grid, VoucherLineFooter *footer, const TAcc_DocumentLines &lines,
                    bool editing);

class QAction;
class QKeySequence;

// The row tools a voucher window gives its lines (new and deleted line, up and down, copies from the line
// above, sides swapped, lines held and pasted), each added through add (the window's own action factory)
// and run on the window's lines and grid as they are when triggered; the moving tools follow ok (editing).
// held keeps the lines held, which a paste writes only while editing() says so.
struct VoucherLineTools
{
    QAction *Insert;
    QAction *Delete;
};
using VoucherActionFactory = std::function<QAction *(const char *, const QString &,
                                                     const std::function<void()> &, const QKeySequence &)>;
VoucherLineTools fAddLineTools(const VoucherActionFactory &add, QAction *ok, TAcc_DocumentLines *const &lines,
                               TMyDBGrid *const &grid, QList<QVariantList> &held,
                               const std::function<bool()> &editing);

// The picker of the grid's current column (F7, a cell's pick button) on the lines' chart: Moeins (the
// add-item window moeinPopup beside them), detail accounts of the kinds the line's Moein asks for, centres,
// activities, standard descriptions, currencies, the user's branches; the choice written to the line as if
// typed. Answers the field written, empty when the column has no picker or nothing was chosen.
QString fPickLineCell(QWidget *owner, TAcc_DocumentLines &lines, TMyDBGrid &grid, const QString &moeinPopup);

// The lines grid's columns, in the order the Enter jump walks them (code cells with a pick button), and
// which of the currency, follow-up and branch columns are shown.
void pAddLineColumns(TMyDBGrid *grid);
void pShowLineColumns(TMyDBGrid *grid, bool currency, bool detection, bool branches);
// The fields F5 copies from the line above: every column of the grid's.
const QStringList &fLineColumnFields();
// The hint beside a code cell when Enter stays on it because its list has no such active code.
extern const QString UnknownCodeHint;

// What a voucher window's lines grid does while the voucher is edited, the same in every ledger: Enter
// writes the cell and moves to the next cell the line takes (from the description to its nature's amount
// side; past the last, the next line, a new one after the last) and stays on a code its list lacks; F7
// (pick) and a cell's pick button open the column's picker; and detail accounts sharing a typed code are
// chosen among. Installed on the window's grid over its lines.
class VoucherLineEntry : public QObject
{
    Q_OBJECT

public:
    VoucherLineEntry(QWidget *owner, TAcc_DocumentLines *lines, TMyDBGrid *grid,
                     std::function<bool()> editing, const QString &moeinPopup);
    // The jump from the current cell, as Enter makes it.
    void pManageJump();
    // The current column's picker (F7), then the jump after a standard description.
    void pPick();
    // The chooser among detail accounts of those keys; 0 when none was chosen.
    int fChooseFormal(const QList<int> &keys) const;
    // Enter in from, while editing, moves to the first of to that is not hidden.
    void pJumpOnEnter(QWidget *from, const QList<QWidget *> &to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pRunJump();
    QWidget *vOwner;
    TAcc_DocumentLines *vLines;
    TMyDBGrid *vGrid;
    std::function<bool()> vEditing;
    QString vMoeinPopup;
    QHash<QObject *, QList<QWidget *>> vJumps;
};

class TAcc_DocumentLines : public DataSet
{
    Q_OBJECT

public:
    explicit TAcc_DocumentLines(QObject *parent = nullptr);

    // A cell typed in the grid: written to the row at once, then the field's lookups.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Every cell written goes to the server and reads the lines again: an amount is written when its cell
    // is left, not with each key.
    bool fTakesEachKey() const override { return false; }
    // The same for a value set by code (a pick, a copy).
    void pSetCell(const QString &field, const QVariant &value);

    // Reads the user's rows again, keeping the current one.
    void pRefresh();
    // Runs the staging steps named in operation: "{DelTemp}" empties the user's rows, "{Fetch}" copies the
    // lines of voucher recNo into them with their names.
    static void pDetailDocument(const QString &operation, int recNo);
    // The next line number of the user's rows.
    int fRowNo() const;
    // Appends an empty line (with the header's branch) and makes it current.
    void pAppendLine();
    // A line after the current one; the current line removed; the current line swapped with its neighbour.
    void pInsertLine();
    void pDeleteLine();
    void pMoveLine(int step);
    // Copies a field's group (the Moein with its names, an amount, ...) from the line above.
    void pCopyFromAbove(const QString &field);
    // Copies every column's group from the line above (the amounts as they stand there).
    void pCopyLineFromAbove();
    // Moves the current line's amount (debit or credit, rial or currency) to the other side.
    void pSwapSides(const QString &field);
    // Moves the amounts of each line at those model rows to the other side (rial and currency alike).
    void pSwapSidesOf(const QList<int> &rows);

    // The values a copied line carries (fCopiedColumns' order), from the lines at those model rows (the
    // current line when none), in their order.
    static const QStringList &fCopiedColumns();
    QList<QVariantList> fCopyLines(const QList<int> &rows) const;
    // Writes the copied lines over the current line and those after it, appending lines past the last; the
    // current line is then the last one written.
    void pPasteLines(const QList<QVariantList> &copied);

    QStringList fEditableFields() const;
    VoucherTotals fTotals() const;

    // The staging table the lines live in; the group ledger's voucher keeps its lines in its own.
    QString vStaging = QStringLiteral("Tbl_Acc_AccountingDocumentIssueTemp");
    VoucherChart vChart;
    // Set by the form: the voucher's species, branches in use, currency columns shown, the header's branch.
    int vSpecies = 100;
    bool vBranches = false;
    bool vCurrency = false;
    int vArm = 0;
    // Chooses among detail accounts that share a typed code: gets their RecNos, returns the chosen (0: none).
    std::function<int(const QList<int> &)> vChooseFormal;
    // Codes typed in the four code cells are refused unless they are digits (the group ledger's lines).
    bool vNumericCodes = false;

Q_SIGNALS:
    void linesChanged();

private:
    void pLookup(const QString &field, int autoNumber);
    int fCurrentKey() const;
};
