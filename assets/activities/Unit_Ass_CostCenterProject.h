#pragma once

// The activities each active cost centre's assets can work for ("ارتباط مراکز هزينه با فعالیت ها"): the
// time sheet offers a cost centre's linked activities. The links of the current cost centre are edited in
// memory (chosen and available lists) and saved in one transaction; the server holds the right (3640) and
// one link per pair.

#include "activities/Unit_Ass_ActivitiesData.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>

class QTableWidget;
class TMyDBGrid;

class TForm_Ass_CostCenterProject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_CostCenterProject(QWidget *parent = nullptr);
    ~TForm_Ass_CostCenterProject() override;

    using Activity = AssActivity;

    DataSet ADO_CostCenter;
    TMyDBGrid *MyDBGrid_CostCenter;
    QTableWidget *Grid_Chosen;
    QTableWidget *Grid_Available;
    QAction *AclAddItem;
    QAction *AclDelItem;

    const QList<Activity> &fChosen() const { return vChosen; }
    void AclAddItemExecute();
    void AclDelItemExecute();

protected:
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void pSave() override;

private:
    int fCostCenter() const;
    void pLoadLinks();
    void pShowLists(int availableRow = 0);
    void pEditState(bool editing);

    QList<Activity> vChosen;
    QList<Activity> vAvailable;
};
