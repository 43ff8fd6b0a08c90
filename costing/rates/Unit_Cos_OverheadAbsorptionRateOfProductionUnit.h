#pragma once

// The overhead absorption rates of the stations a period's station allocations gave a share: each
// station's costing driver is chosen, the server computes and keeps its standard or actual rates (form
// code 15, rights 7428-7431); the list page sets what each giver gave each station beside its rate.
// While editing, a driver is given to every line or the current one and the rates follow; the server takes
// only the drivers from the lines. The list page's pivot is built here, the givers' names being only column
// titles.

#include "common/Unit_Cos_StationLines.h"

class QLabel;
class QTabWidget;
class QTableWidget;

class TForm_Cos_OverheadAbsorptionRateOfProductionUnit : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_OverheadAbsorptionRateOfProductionUnit(QWidget *parent = nullptr);

    void pManageForm(bool actual);
    // Gives the chosen driver to every line, or to the current one only; the rates follow at once.
    void pApplyPortion(bool allLines);
    // The pivot of the list page: a row per receiving station, a column per giving station.
    void pReadSharesList();

    bool vActual = false;
    int RNPortion = 0;
    QLabel *Edit_Portion;
    QTabWidget *PageControl1;
    QTableWidget *MyDBGrid_List;

protected:
    void pPrepareFetch(CosFetch &fetch) override;
    void pSaveLines() override;
    void pAfterReload() override;
    void AclDeleteExecute() override;
};
