#pragma once

// The data layer of the machine window: the company's machines (RowId, Company, NameMachine) as the grid it
// edits. Throws SqlError. The rights are the machine table's own, held by the table's rights on the server.

class DataSet;

// Opens the company's machines in key order, written back to Tbl_Por_DefineMachine.
void pOpenPorMachines(DataSet &machines);
