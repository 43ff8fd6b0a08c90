#pragma once

// What the two factor windows of a sale document share ("ريز عوامل ريالي" and "ريز عوامل مقداري"): the
// sale window opens one with the document's header values and rows as it holds them in memory and the
// choices made so far; the window shows the document's factors of its kind (amount or quantity) as the
// server values them (fEvaluateSaleFactors), lets the user add or remove an optional factor and change the
// values the factor allows, each change weighed by the server at once, and hands the choices back. Nothing
// is written here: the save writes the factors with the document, valuing them again.
//
// The sale window calls:
//   TForm_Sal_DetailBelong form(this);                 // or TForm_Sal_DetailQtyBelong
//   form.pManagerForm(document, rows, choices, temporary);
//   form.exec();
//   if (form.vChangeBelong) { choices = form.fChoices(); lines = form.fLines(); ... }

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "pricing/Unit_Sal_FactorEvaluation.h"

#include <functional>

class QCheckBox;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class TMyEdit;

class TForm_Sal_DocumentFactors : public TFormBase
{
    Q_OBJECT

public:
    // The document's values, its sold rows, the choices so far (of both kinds: the other kind's are kept
    // as they are) and whether the document is still temporary (else nothing can be changed).
    void pManagerForm(const SaleFactorDocument &document, const QList<SaleFactorRow> &rows,
                      const QList<SaleFactorChoice> &choices, bool temporary);
    QList<SaleFactorChoice> fChoices() const { return vChoices; }
    QList<SaleFactorLine> fLines() const { return vLines; }
    // Set once a change was kept.
    bool vChangeBelong = false;
    // The caller's refusal, told, of a factor added (none when unset).
    std::function<bool()> vAddRefused;

    QTableView *MyDBGrid_ListBelong;
    QTableView *MyDBGrid_Exportation;
    QStandardItemModel *ADO_DefineBelong;
    QStandardItemModel *ADO_Exportation;
    QLabel *Label_Sums;
    QCheckBox *CheckBox_Close;
    QAction *AclSelectBelong;

    // The factor shown (its key), 0 when none.
    int fCurrentBelong() const;
    // Shows the factor of that key and its lines.
    void pSelectBelong(int belong);

protected:
    // effect: 2 amount factors, 1 quantity factors.
    TForm_Sal_DocumentFactors(int effect, QWidget *parent);

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

    // The lines of the current factor into the rows grid; which cells may be typed into while editing.
    virtual void pFillLines(const QList<SaleFactorLine> &lines) = 0;
    // The choices the typed cells of the current factor make (replacing its earlier ones of that kind);
    // false, its message shown, when a cell holds no valid value.
    virtual bool fTypedChoices(int belong, QList<SaleFactorChoice> &choices) = 0;
    // The rights of new, edit and delete (0: none of their own).
    virtual bool fMayChange(const SaleFactorLine &factor, bool edit);

    // Values the choices; on the server's refusal shows it and keeps the earlier ones. On a temporary
    // document what fCompleteChoices adds to them is valued at once.
    bool fEvaluate(const QList<SaleFactorChoice> &choices);
    // What the user adds to the choices the lines now call for (a gift's missing price); false for nothing.
    virtual bool fCompleteChoices(QList<SaleFactorChoice> &choices)
    {
        Q_UNUSED(choices);
        return false;
    }
    // What the user chooses of an optional factor just added (the gifts of a sold row); false for nothing.
    virtual bool fChooseAdded(int belong, QList<SaleFactorChoice> &choices)
    {
        Q_UNUSED(belong);
        Q_UNUSED(choices);
        return false;
    }
    const SaleFactorRow *fRow(int key) const;
    SaleFactorLine fFactor(int belong) const;
    void pRefresh();
    void pLockEditing(bool editing);

    // A grid cell; the key a cell keeps, and the gift a gift's row names.
    static QStandardItem *fCell(const QString &text, bool editable = false);
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int GiftRole = Qt::UserRole + 2;

    int vEffect;
    SaleFactorDocument vDocument;
    QList<SaleFactorRow> vRows;
    QList<SaleFactorChoice> vChoices;
    QList<SaleFactorLine> vLines;
    bool vTemporary = true;
    bool vEditingLines = false;
};
