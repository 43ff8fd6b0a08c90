#pragma once

// The formula editor of a computed special (or a unit special): the formula is built from buttons and the
// company's specials as operands, one token at a time, and kept as token lines with a description of each
// token. A formula is stored only when the evaluator reads it and it leads back to no special of its own.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QPlainTextEdit;
class TMyDBGrid;

class TForm_Clr_DefineSpecialFormul : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_DefineSpecialFormul(int recNo, const QString &specialFormul,
                                  const QString &specialFormulCaption, QWidget *parent = nullptr);

    // Shows the editor for a special modally; the caller reads its list again afterwards.
    static void ShowForm(int recNo, const QString &specialFormul, const QString &specialFormulCaption,
                         QWidget *parent);

    // Appends a token and its description; digits wait in tempNumber until the next token.
    void AppendText(const QString &param, const QString &des);
    // Removes the last token (pending digits stay pending).
    void pDeleteItem();
    void pDeleteFormul();
    // The double-clicked operand, unless it is computed or a counter.
    void pAddOperand();
    QStringList fTokens() const { return vTokens; }

    DataSet *ADO_Special;
    TMyDBGrid *MyDBGrid_Special;
    QPlainTextEdit *Memo_Formul;
    QPlainTextEdit *Memo_DesFormul;
    QAction *AclAdd;
    QString tempNumber;

protected:
    // The operand list moves; the formula is always open to change.
    void AclSearchExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;

private:
    void pFlushNumber();
    void pShowMemos();

    int vRecNo;
    QString vLatinSpecial;
    QString vSpecialFormulCaption;
    QStringList vTokens;
    QStringList vDescriptions;
};
