#pragma once

// The data layer of costing's cost drivers (TForm_Cos_Portion): the company's drivers, posted to
// Tbl_Cos_DefinePortion by key, whose rights trigger holds 555 new, 556 edit, 557 delete and whose
// dbo.Trg_Cos_DefaultPortion keeps a driver supplied with the system. Throws SqlError.

class DataSet;

// The company's drivers in code order (Id, Name_Portion, IsDefault), editable.
void pOpenCosPortions(DataSet &list);
