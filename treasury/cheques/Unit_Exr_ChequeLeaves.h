#pragma once

// The leaves of the cheque books, one book at a time: the voiding window (leaves no issue holds, or whose
// cheque came back, voided or restored under right 256 by Exr.SP_InvalidateLeaves) and the cheque book report
// (the leaves of a book by state, Exr.Fun_ChequeBookLeaves, and the book that holds a serial). One window
// laid out for each, and for the voiding of note leaves (right 375, the leaves of a note book by
// Exr.Fun_DraftBookLeaves; a note that is out is neither voided nor released).

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QHash>

class QComboBox;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_ChequeLeaves : public TFormBase
{
    Q_OBJECT

public:
    enum class Mode
    {
        Voiding,
        Report,
        NoteVoiding
    };
    explicit TForm_Exr_ChequeLeaves(Mode mode, QWidget *parent = nullptr);
    ~TForm_Exr_ChequeLeaves() override;

    Mode vMode;
    DataSet *ADO_DefineCheque;
    DataSet *ADO_DetailCheque;
    TMyEdit *MyEdit_NameAccount;
    TMyEdit *MyEdit_Series;
    TMyEdit *MyEdit_Start;
    TMyEdit *MyEdit_End;
    TMyEdit *MyEdit_Search;
    QComboBox *ComboBox_Status;
    QRadioButton *RadioButton_NoPaid;
    QRadioButton *RadioButton_Invalidate;
    TMyDBGrid *MyDBGrid_DetailCheque;
    TMyDBGrid *MyDBGrid_ListCheque;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    // The status group shown (Exr.Fun_ChequeBookLeaves).
    int fStatus() const;
    // The current book's leaves read again in the group shown; ticks not written are dropped.
    void pLeaves();
    // The first book, from the first (true) or the current one, that holds the searched serial becomes
    // current with that leaf alone shown; none: the last book stays, with all its leaves.
    void pSearch(bool fromFirst);
    // Only the leaf of that serial shown (empty: all).
    void pFilter(const QString &serial);
    // Ticks a leaf voided or not (while editing).
    void pToggle();
    // Print (1), preview (2) or design (3).
    void pPrint(int mode);
    void AclExportToExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclUndoExecute() override;
    void pSave() override;
    QVariantList fSavedKey() const override;

private:
    int vRecNo = 0;
    // The voided mark of each leaf as read, by serial.
    QHash<qint64, int> vRead;
};
