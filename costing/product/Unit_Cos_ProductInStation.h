#pragma once

// The products or revenue services a station makes in a standard period, in six modes (forecast
// quantities, standard and actual material rates, each for products or services): edited in the window's
// working lines (form code 2) and saved by the server, which computes the standard time, material cost and
// need from the product tree, checks the station's capacity and holds the rights (7176 new, 7177 change,
// 7178 delete, 7403 recompute).
// Each mode titles its window and columns as its own (product or service, forecast or rates); the rate
// columns show only in the rate modes, the company's own share of the production in the actual products mode.
// The actual modes' «ورود اطلاعات» chooses «زیر سیستم ها» or «سیستم ها جانبی» (FetchData); a figure nobody
// typed comes from the period's documents (dbo.Fun_Cos_GetActualInformation). The window shows the station's
// labour and machine time and what is left unabsorbed (dbo.Fun_Cos_StationTimes). The copy from an earlier
// period (dbo.SP_Cos_CopyDataPeriod kind 4) is offered in the standard modes; the station list shows the
// stations with lines of the period. The item picker offers, in the actual modes, only what the station
// received or issued in the period (a forecast comes before the period's documents), and a semi-finished
// group (a head of the master-semi definitions) brings its members.

#include "common/Unit_Cos_StationLines.h"

class QGroupBox;
class QLabel;
class QRadioButton;

class TForm_Cos_ProductInStation : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_ProductInStation(QWidget *parent = nullptr);

    // vFTag 1 products, 2 services; vKind 1 forecast quantities, 2 standard rates, 0 actual rates.
    void pManagerForm(int vFTag, int vKind, bool vActual);
    // Adds the chosen items with their methods as new lines; a chosen semi-finished group (kindofproduct 2)
    // brings each of its members not listed yet.
    void pAddItems(const QList<QVariantMap> &items);
    // Copies the station's lines of an earlier period into the open one; false after the message.
    bool fCopyPeriod(int fromPeriod);
    // The current line's quantity in the item's main (false) or second (true) unit.
    void pSetUnit(bool second);
    // The stations with lines of this kind in the period.
    void pReadStations();
    // Recomputes the station's standard figures from the current trees and rates; true when done.
    bool fRecompute();
    void pOpeningRates();

    int vFormTag = 1;
    int vFormKind = 1;
    bool vActual = false;
    int vRNGroupFormal = 0;
    int vRecNo = 0;
    QString vCaption;
    QAction *AclRefresh;
    QAction *AclOpeningRates;
    QAction *AclCopyPeriod;
    QAction *AclUnit;
    DataSet ADO_List;
    TMyDBGrid *MyDBGrid_List;
    // The station's capacity (minutes) and what its lines leave of it unabsorbed (dbo.Fun_Cos_StationTimes).
    QLabel *Label_LabourTime;
    QLabel *Label_MachineTime;
    QLabel *Label_LabourUnabsorbed;
    QLabel *Label_MachineUnabsorbed;
    // The actual modes' «ورود اطلاعات»: the lines' figures from the subsystems or entered by hand.
    QGroupBox *GroupBox_Entry;
    QRadioButton *RadioButton_System;
    QRadioButton *RadioButton_NoSystem;
    void pShowTimes();

protected:
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void pSaveLines() override;
    void pPrepareFetch(CosFetch &fetch) override;
    void pAfterReload() override;
};
