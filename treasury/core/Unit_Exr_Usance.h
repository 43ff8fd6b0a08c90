#pragma once

// The instrument list of the follow-up windows: the cheques, notes or guarantee letters that may take the
// calling window's step (due date, hand-over, collection, return, conversion, extension, cashing), in one
// grid with navigation, print and export; for the due date of issued cheques (kind 1) and the hand-over of
// received cheques (kind 5) also a multi-select picker that puts the chosen cheques into the calling
// window's lines. Which instruments qualify stays with the calling window: for received cheques (kinds 4 to
// 7) it names the step's typed server list, for the other kinds it gives the list's FROM and WHERE, each with
// their bound values.

#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

#include <QVariantList>

class DataSet;
class TMyDBGrid;
class QToolBar;

// The calling window's side of the list.
class TExrUsanceSource
{
public:
    virtual ~TExrUsanceSource() = default;
    // The FROM and WHERE of the kind's instruments over the aliases its select part names (T1 to T5, LF),
    // and their bound values; for the guarantee-letter kinds (10 to 14) the whole select; for the received
    // cheques (4 to 7) the call of the step's typed list of Exr.Typ_ChequeCandidate rows, as
    // "Exr.Fun_HandOverCheques(?, ?::varchar, ?, ?::integer)".
    virtual SqlStatement fUsanceQuery(int kind) const = 0;
    // Kinds 1 and 4 to 7: whether the window may take instruments now (its save action enabled).
    virtual bool fUsanceSaveEnabled() const { return false; }
    // Kind 5: whether the receiver of the hand-over is set.
    virtual bool fUsanceReceiverSet() const { return true; }
    // Kind 1: the bank account the window's cheques are of, empty until the first is taken.
    virtual QString fUsanceAccountName() const { return {}; }
    virtual void pUsanceSetAccountName(const QString &name) { Q_UNUSED(name) }
    // Whether the instrument is among the window's lines already; puts one in (the list's fields by their
    // lower-case names) and completes its line.
    virtual bool fUsanceHasLine(const QVariant &serial, const QVariant &series) const = 0;
    virtual void pUsanceAddLine(const QVariantMap &instrument) = 0;
};

class TForm_Exr_Usance : public TFormBase
{
    Q_OBJECT

public:
    TForm_Exr_Usance(TExrUsanceSource *source, QWidget *parent = nullptr);

    // Caption, query and columns of the kind; any other kind leaves the window as it was.
    void pManagerForm(int kind);
    int vKind = 0;

    DataSet *ADO_Usance;
    TMyDBGrid *MyDBGrid_Usance = nullptr;
    QToolBar *ToolBar_Ok;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    // Kinds 1 and 5: the selected rows (or the current one) into the calling window's lines, then closes.
    void AclOkExecute() override;
    // The report of the kind over the list (none for the note kinds): 1 print, 2 preview, 3 design.
    void pPrint(int mode);
    void AclExportToExecute();

protected:
    // Reads the list again and sets whether the window may take instruments.
    void showEvent(QShowEvent *event) override;
    // The list has no fields to fill: moving in it leaves the actions as they are.
    void AclSearchExecute() override {}

private:
    // Whether the list hands the chosen instruments to its window.
    bool fPicks() const;
    void pTake(const QVariantMap &row);
    TExrUsanceSource *vSource;
    QString vTemplate;
};
