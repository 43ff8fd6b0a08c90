#pragma once

// The activities a station performs in a standard period: unit, standard time of one unit, forecast
// quantity and total time, beside the station's capacity, edited in the window's working lines (form code
// 18) and saved by the server (rights 402 new, 403 change, 404 delete held by the table).
// The activities the station's technical sheet names come as empty lines; «واحد سنجش» gives the current
// activity its unit while editing; the station's capacities and what the activities' times use of them are
// shown in hours.

#include "common/Unit_Cos_StationLines.h"

class QLabel;

class TForm_Cos_ProjectInStation : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_ProjectInStation(QWidget *parent = nullptr);

    // Adds an empty line for each chosen activity.
    void pAddActivities(const QList<int> &activities);
    // After a line is written: its total time is its unit time times its quantity.
    void pFollowTimes();

    QLabel *Label_Capacity;
    // «واحد سنجش»: while editing, the unit the current activity is measured in, from the company's units.
    QAction *AclUnit;
    void pSetUnit(int unit);

protected:
    void AclNewExecute() override;
    void pSaveLines() override;
    void pBeforeSave() override;
    void pAfterReload() override;
};
