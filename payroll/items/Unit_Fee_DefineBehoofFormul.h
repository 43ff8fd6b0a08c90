#pragma once

// The formula window: a salary item's formula (or its ceiling) for an employment type and insurance, in
// dated rows, or the formula of a personnel form's computed item, composed from buttons and a list of
// operands as a token list (one token a line) with a Persian description per token and the merged lines
// the server's monthly calculation reads. Test reads the list with the evaluator the decrees use and names
// the token where it fails; the save goes to a server function that keeps the tokens as text that is never
// run and refuses a ring of items. Digits make one number token; the point is the decimal point of that
// number outside MAX and MIN and separates their arguments inside, so the merged line and the token list say
// the same number. The operands are the pair's items, the system's values and each active savings fund's
// @D, @DM, @DE and @DD + its number, titled by the fund's name. Opened as "TForm_Fee_DefineFormul" by the
// settings window's «فرمول محاسباتي»; an insurance file item's formula offers the salary items alone.

#include "items/Unit_Fee_DefineBehoofFormulData.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class TMyEdit;

class TForm_Fee_DefineBehoofFormul : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineBehoofFormul(const FormulaTarget &target, QWidget *parent = nullptr);

    FormulaTarget Target;
    QListWidget *ListBox_Formul;
    QListWidget *ListBox_DESFormul;
    QPlainTextEdit *Memo_ViewFormul;
    QPlainTextEdit *Memo_ViewDESFormul;
    QTableWidget *MyDBGrid_ListParams;
    QTableWidget *MyDBGrid_ListFormuls;
    TMyEdit *MyEdit_FormulDate;
    QLabel *Label_FormulDate;
    QString tempNumber; // digits typed since the last token

    // Appends a token and its description; digits (and a decimal point after them outside MAX and MIN)
    // wait in tempNumber until the next token closes the number.
    void AppendText(const QString &param, const QString &des);
    // The token list with a pending number closed.
    QStringList fTokens() const;
    QStringList fDescriptions() const;
    // The merged lines: the runs of tokens between " + ", " - ", " * " and " / " joined into one line each.
    static QStringList fMerge(const QStringList &tokens);
    // True when the list reads; shows "correct" or the reason with the token's place.
    bool AclTestFormulExecute(bool quiet = false);
    bool AclOkExecute();
    void AclAddExecute();
    void pClearParam();
    void pClearFormul();
    void AclCopyFormulExecute();
    void AclPasteFormulExecute();
    void AclCeilDefineExecute();
    // The operand at the list's row, as a double click takes it.
    void pTakeOperand(int row);

    static void ShowForm(const FormulaTarget &target, QWidget *owner, const QString &caption = {});

private:
    void pLoad();
    void pShowTexts();
    void pReadOperands();
    QString vFromDate; // the dated row edited; empty for a new one
    bool vInsert = false;
    bool vStoredEmpty = true; // the row shown holds no expression
    QVariant vVersion;        // the version of the record the formula was read at (FeeStoredFormula)
};
