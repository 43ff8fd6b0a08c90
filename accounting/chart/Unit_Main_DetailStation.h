#pragma once

// Capacities of work centres: for a standard period, each shift a centre works with its people or machines;
// the server writes the day rows of the period's working days and computes the capacity in the same save.

#include "forms/FormBase.h"

#include "data/DataSet.h"

#include <QPointer>

class QComboBox;
class QTabWidget;
class TForm_Cos_MonthData;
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
    QTabWidget *PageControl;
    // The stations of the period with capacity rows ("لیست اطلاعات ثبت شده").
    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    QAction *AclMonthData;
    QAction *AclExportTo;
    // The month window of the current capacity row; its OK and delete buttons run these.
    QPointer<TForm_Cos_MonthData> Form_MonthData;
    QAction *AclParam;
    QAction *AclDelParam;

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
    // The day values of the current capacity row, per day, month or period, in its month window.
    void AclMonthDataExecute();
    void AclParamExecute();
    void AclDelParamExecute();
    // After the month window closed: asks whether its changes are kept, and keeps them.
    void pMonthDataClosed();
    // Loads the list's current station into the entry page, as a double click does.
    void pListChosen();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;
    // The rows of the station and period shown now: a station chosen while a new row is typed is the one
    // saved, and its rows are what the grid shows after the save.
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    void pRefresh();
    void pRefreshList();
    // Writes the month window's day values back to the capacity row's day rows and recomputes its capacity.
    void pSaveMonthData();
    // The day fields of the row's basis in the month window: count, time, lost time.
    QStringList fMonthFields() const;
    bool vChanged = false;
    QVariant vDaysVersion; // the row's, read before the day window's days
    void pBasisChanged();
    int fNumber(const TMyEdit *edit) const;
    bool fStarted = false;
};

// The day-and-month window of a station's shift row, shared by the work centres' and the budget stations'
// windows: the columns of its basis (fields: count, time, lost, under their captions) with the useful time;
// the apply of the window's boxes (false, told, when refused; times in the unit of shiftLength); the clear.
void pStationDayColumns(TForm_Cos_MonthData &month, const QStringList &fields, const QStringList &captions,
                        const QString &usefulCaption);
bool fStationApplyDays(TForm_Cos_MonthData &month, const QStringList &fields, double shiftLength);
bool fStationClearDays(TForm_Cos_MonthData &month, const QStringList &fields);
