#pragma once

// Employment types: the payroll's classes of employment, with their contract and employment kinds, tax
// method, decree issue method and decree templates. A type in use keeps its title and tax method and is not
// deleted (the server holds it too). The tax (617 the table, 621 the percentage) and work calendar (613)
// windows open when their subsystems register them; the export needs right 30. The window edits the data
// module's list of types.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QAction;
class QComboBox;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_DefineEmployeeType : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineEmployeeType(QWidget *parent = nullptr);
    ~TForm_Fee_DefineEmployeeType() override;

    DataSet *ADO_DefineEmployeeType;
    TMyEdit *MyEdit_EmployeeName;
    QComboBox *ComboBox_Employee;
    QComboBox *ComboBox_Type;
    QComboBox *ComboBox_FiatIssueType;
    QRadioButton *RadioButton_Table;
    QRadioButton *RadioButton_Cent;
    TMyEdit *MyEdit_PathFile;
    TMyEdit *MyEdit_PathFile_Group;
    TMyDBGrid *MyDBGrid_EmployeeType;
    QAction *AclTax;
    QAction *AclWorkCalendar;
    QAction *AclPathFile;
    QAction *AclPathFileGroup;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    int V_EmployeeCode = 0;

    // The first use of the current type (its message), empty when it has none.
    QString fErrorDelete() const;
    void AclTaxExecute();
    void AclWorkCalendarExecute();
    void AclPrintingExecute() override;
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    void AclExportToExecute();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    void pLockActions();
};
