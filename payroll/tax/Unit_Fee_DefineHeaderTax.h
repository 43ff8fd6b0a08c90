#pragma once

// The tax tables of an employment type ("جدول مالياتي شرکتهاي دولتي وخصوصي") with their brackets, kept in
// the bracket window ("جدول مالياتي", TForm_Fee_EnterTax) in the order entered and saved with the table in
// one transaction. A new table takes the company's next code on the server; a table a payslip was
// calculated with neither changes nor goes, its brackets neither (dbo.Trg_Fee_HeaderTax_Rules,
// dbo.Trg_Fee_DetailTax_Rules). «معافيتهاي مالياتي» opens the table's exemptions.

#include "forms/FormBase.h"

#include <QDialog>

class DataSet;
class QCheckBox;
class QTableWidget;
class TMyDBGrid;
class TMyEdit;
class TForm_Fee_DefineHeaderTax;

class TForm_Fee_EnterTax : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_EnterTax(TForm_Fee_DefineHeaderTax *header);

    QTableWidget *Grid_Tax;
    QAction *AclAddRow;
    QAction *AclDeleteRow;
    DataSet *ADO_Print; // the shown table's saved brackets for "Rep_Fee_TaxTable"

    // The brackets of the table into the grid, amounts recomputed.
    void AclFetch(int codeTax);
    void AclClear();
    // The rows not wholly empty: bound, state rate, private rate as typed.
    QList<QStringList> fRows() const;
    // Every row's amounts from its bound, its rates and the bound before it.
    void pCompute();
    void pSetEditing(bool editing);

private:
    void pAddRow(const QStringList &values);
    bool vComputing = false;
};

class TForm_Fee_DefineHeaderTax : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineHeaderTax(QWidget *parent = nullptr);
    ~TForm_Fee_DefineHeaderTax() override;

    DataSet *ADO_DefineTax;
    TMyDBGrid *MyDBGrid_ListTax;
    TMyEdit *MyEdit_Topic;
    TMyEdit *MyEdit_Year;
    QCheckBox *CheckBox_AllYears;
    TForm_Fee_EnterTax *Form_EnterTax;
    QAction *AclEnterTableTax;
    QAction *AclTaxAbility;
    int vEmployeeCode = 0;
    QString vEmployeeName;
    int vCodeTax = 0;

    void pReadTables();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;
};
