#pragma once

// The base data of a budget station for a standard period: the shifts it works, each on the manpower or the
// machine basis, saved by the server with a day row per working day and the period's capacity in hours
// (dbo.SP_Bud_SaveStationSpecification, right 426), and the days reworked per day, month or period in the
// shared day-and-month window (dbo.SP_Bud_SaveStationDays).

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "forms/Unit_Cos_MonthData.h"

#include <QPointer>

// New, change and delete of a station's shifts: the station data's right, held by the tables too.
static constexpr int RightStationData = 426;

class QComboBox;
class QLabel;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Bud_DetailStation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_DetailStation(QWidget *parent = nullptr);
    ~TForm_Bud_DetailStation() override;

    void pSetPeriod(int period, const QString &name);
    void pSetStation(int station, const QString &name, int group);
    void pSetShift(int shift);
    // The day window of the current saved row; its apply and clear; after it closed, the write-back.
    void pOpenDays();
    bool fApplyDays();
    void pClearDays();
    void pDaysClosed();
    TForm_Cos_MonthData *fDayWindow() const { return vMonth; }
    // The list tab "لیست اطلاعات ثبت شده": the stations with shifts saved for the period
    // (dbo.SP_Bud_StationInformationList), read when the tab is shown; the current one chosen (a double
    // click, while browsing) opens its shifts on the entry tab.
    void pListStations();
    void pChooseListedStation();

    DataSet *ADO_Rows;
    TMyDBGrid *MyDBGrid_Rows;
    DataSet *ADO_Stations;
    TMyDBGrid *MyDBGrid_Stations;
    QTabWidget *PageControl;
    QLabel *Label_Period, *Label_Caption, *Label_Station;
    TMyEdit *MyEdit_ShiftName, *MyEdit_ShiftHours, *MyEdit_PeopleNumber, *MyEdit_MachineHours,
        *MyEdit_MachineNumber;
    QComboBox *ComboBox_Basis;
    QAction *AclSelectPeriod, *AclSelectStation, *AclSelectShift, *AclMonthData;

protected:
    void showEvent(QShowEvent *event) override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pRefresh();
    void pBasisChanged();
    QStringList fDayFields() const;
    int vPeriod = 0;
    int vStation = 0;
    int vGroup = 0;
    int vShift = 0;
    int vId = 0;
    bool vOpened = false;
    bool vDaysChanged = false;
    QVariant vDaysVersion; // the row's, read before the day window's days
    QPointer<TForm_Cos_MonthData> vMonth;
};
