#pragma once

// Capacities of work centres: for a standard period, each shift a centre works with its people or machines;
// the server writes the day rows of the period's working days and computes the capacity in the same save.

#include "forms/FormBase.h"

#include "data/DataSet.h"
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DetailStation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DetailStation(QWidget *parent = nullptr);
    ~TForm_Main_DetailStation() override;

    DataSet *ADO_Rows;
    TMyDBGrid *MyDBGrid_Rows;
    QLabel *Label_Period;
    TMyEdit *MyEdit_CodeStation;
    TMyEdit *MyEdit_NameStation;
    TMyEdit *MyEdit_ShiftName;
    TMyEdit *MyEdit_ShiftHour;
    TMyEdit *MyEdit_ShiftMin;
    QComboBox *ComboBox_Basis;
    TMyEdit *MyEdit_PeopleNumber;
    TMyEdit *MyEdit_MachineHour;
    TMyEdit *MyEdit_MachineMin;
    TMyEdit *MyEdit_MachineNumber;
    QAction *AclSelectPeriod;
    QAction *AclSelectStation;
    QAction *AclSelectShift;
    QWidget *Panel_Entry;

    // Set by the caller before showing: the station's RecNo as text (empty from the menus), and 0 for the
    // menus and a production centre, 1 for a service or administrative one.
    QString vRefRecNo;
    int cType = 0;
    int vRNPeriod = 0;
    int vRNGroupFormal = 0;
    int vId = 0;
    int vShift = 0;

    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void AclSelectPeriodExecute();
    void AclSelectStationExecute();
    void AclSelectShiftExecute();
    // Takes the period, the station or the shift as a choice in its picker does.
    void pSetPeriod(int recNo);
    void pSetStation(int recNo, int group);
    void pSetShift(int recNo);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    void pRefresh();
    void pBasisChanged();
    int fNumber(const TMyEdit *edit) const;
    bool fStarted = false;
};
