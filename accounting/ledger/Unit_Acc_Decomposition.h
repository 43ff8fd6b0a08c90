#pragma once

// The balance decomposition: the lines behind accounts of the account review, with the relations that
// match debit lines against credit lines (manual, automatic, removal), what each line has matched and what
// is still open, totals of a selection, print and Excel. The lines come from dbo.SP_Acc_Decomposition into
// the user's rows; the relations are the company's and are read with the rows (View_Acc_TempDecomposition).

#include "data/Unit_Sql.h"
#include "forms/FormBase.h"
#include "text/Money.h"

#include <QVariantMap>

class DataSet;
class QCheckBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;

// Whose lines an analysis lists: the server function that fills the user's rows from a review's request
// (called as fCircuitCall calls it), the hook that shows a line's voucher ({fiscal year, DocumentNo, Row,
// company}) and whether the lines take the accounting ledger's relations.
struct TDecompositionLedger
{
    QString function;
    QString voucherHook;
    bool relations = true;
};
// The accounting ledger's: dbo.SP_Acc_Decomposition, its voucher window, its relations.
const TDecompositionLedger &fAccDecompositionLedger();

class TForm_Acc_Decomposition : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_Decomposition(QWidget *parent = nullptr,
                                     const TDecompositionLedger &ledger = fAccDecompositionLedger());
    ~TForm_Acc_Decomposition() override;

    // The review's request as the turnover takes it (TForm_Acc_AccountCircuit::pShowTurnover): replaces
    // the user's rows with the lines of its accounts and shows them; false when the server refused.
    bool pShowDecomposition(const QVariantMap &request);
    // Reads the user's rows of the chosen view (all, matched, open) under the filter, keeping the row.
    void CADO_TempDecomposition();
    // Totals of the selected rows' debit and credit (the current row when fewer than two are selected).
    QPair<Money, Money> fSumRecord() const;
    void pSumRecord();

    void AclAddRelationExecute();
    void AclAutoRelationExecute();
    void AclDelRelationExecute();
    void AclDelAllRelationExecute();
    void AclFilterExecute();
    void AclShowDocumentExecute();
    void AcExportToExecute();
    // print 1, preview 2, design 3
    void pPrint(int mode);

    QLabel *Label_Des;
    QLabel *Label_SumDebtor;
    QLabel *Label_SumCreditor;
    QRadioButton *RadioButton_AllRecord;
    QRadioButton *RadioButton_Relation;
    QRadioButton *RadioButton_NoRelation;
    QCheckBox *CheckBox_Date;
    QCheckBox *CheckBox_Des;
    QCheckBox *CheckBox_DateDetection;
    QCheckBox *CheckBox_NoDetection;
    QList<QLabel *> Label_Names;
    TMyDBGrid *MyDBGrid_Decomposition;
    DataSet *ADO_TempDecomposition;
    DataSet *ADO_Print;
    QAction *AclAddRelation;
    QAction *AclAutoRelation;
    QAction *AclDelRelation;
    QAction *AclDelAllRelation;
    QAction *AclFilter;
    QAction *AclShowDocument;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AcExportTo;

protected:
    void AclPrintingExecute() override;

private:
    // The record numbers of the selected lines in selection order, or the current line's.
    QList<int> fChosenLines() const;
    int fView() const;
    // Runs a statement (worker: on a connection of its own under the progress window); false, the error
    // shown, when it failed. result takes the first value.
    bool fRun(const SqlStatement &run, QVariant *result = nullptr, bool worker = false);
    void pFooter();
    void pCodeColumns();

    TDecompositionLedger vLedger;
    QVariantMap vRequest;
    QString vFilterSql;
    QVariantList vFilterValues;
};

void pRegisterDecomposition();
