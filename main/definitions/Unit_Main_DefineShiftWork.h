#pragma once

// Work shifts: a named daily period within one day, its length in minutes kept with it, optionally tied to
// a contract type of the payroll. A shift a work-centre capacity uses is neither changed nor deleted.

#include "forms/FormBase.h"

class DataSet;
class QAction;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DefineShiftWork : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineShiftWork(QWidget *parent = nullptr);
    ~TForm_Main_DefineShiftWork() override;

    // The company's shifts with their contract type's name and the times as time values.
    DataSet *ADO_ShiftWork;
    TMyEdit *MyEdit_ShiftName;
    TMyEdit *MyEdit_StartTime;
    TMyEdit *MyEdit_StartTimeMin;
    TMyEdit *MyEdit_EndTime;
    TMyEdit *MyEdit_EndTimeMin;
    TMyEdit *MyEdit_Employee;
    TMyDBGrid *MyDBGrid_ShiftWork;
    QAction *AclSelectEmployee;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    int vRecNo = 0;
    int vEmployee = 0;

    void AclSelectEmployeeExecute();
    void AclPrintingExecute() override;
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    void AclExportToExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;
};
