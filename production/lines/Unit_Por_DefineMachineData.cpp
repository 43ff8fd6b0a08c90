#include "lines/Unit_Por_DefineMachineData.h"

#include "data/DataSet.h"
#include "data/Session.h"

void pOpenPorMachines(DataSet &machines)
{
    machines.setSql(
        QStringLiteral(
            "SELECT RowId, Company, NameMachine FROM Tbl_Por_DefineMachine WHERE Company = ? ORDER BY RowId"),
        {Session.CompanyCode});
    machines.setUniqueTable(QStringLiteral("Tbl_Por_DefineMachine"));
    machines.open();
}
