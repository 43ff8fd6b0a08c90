-- Rows by their key first, for the lookups of a row by its company and key that the triggers of the other
-- modules' tables make (accounting, assets, budget, purchasing, payroll, warehouse and the rest): those find
-- the row by the key alone (the company checked on what the key finds), so that a company the statistics
-- have not seen cannot plan a lookup as a read of the company's rows through another index that begins with
-- the company, once a row. (The personnel's index by company and code is named Tbl_Fee_DefinePersonel_Key.)
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineMoein_Key ON Tbl_Acc_DefineMoein (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DetailDocumentAccounting_Key ON Tbl_Acc_DetailDocumentAccounting (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_HeadDocumentAccounting_Key ON Tbl_Acc_HeadDocumentAccounting (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Arm_HeadDocumentAccounting_Key ON Tbl_Arm_HeadDocumentAccounting (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Ass_DefineEdict_Key ON Tbl_Ass_DefineEdict (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Ass_DetailAsset_Key ON Tbl_Ass_DetailAsset (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Ass_PlaceCostCenter_Key ON Tbl_Ass_PlaceCostCenter (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_BudgetMoeinAccount_Key ON Tbl_Bud_BudgetMoeinAccount (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineGroup_Key ON Tbl_Bud_DefineGroup (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineGroupMoein_Key ON Tbl_Bud_DefineGroupMoein (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineTotal_Key ON Tbl_Bud_DefineTotal (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_FormalKey_Key ON Tbl_Bud_FormalKey (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_HeadDocumentAccounting_Key ON Tbl_Bud_HeadDocumentAccounting (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DefineTreaty_Key ON Tbl_Buy_DefineTreaty (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailDocument_Key ON Tbl_Buy_DetailDocument (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailOrderBuy_Key ON Tbl_Buy_DetailOrderBuy (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailPrice_Key ON Tbl_Buy_DetailPrice (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailTreaty_Key ON Tbl_Buy_DetailTreaty (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Buy_HeadDocument_Key ON Tbl_Buy_HeadDocument (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Buy_HeadOrderBuy_Key ON Tbl_Buy_HeadOrderBuy (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineGroupObject_Key ON Tbl_Clr_DefineGroupObject (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_PhysicalPlace_Key ON Tbl_Clr_PhysicalPlace (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_Key ON Tbl_Exr_HeadDocument (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Fee_BehoofMaster_Key ON Tbl_Fee_BehoofMaster (BehoofCode, Company);
CREATE INDEX IF NOT EXISTS Tbl_Fee_DefineEmployeeType_Key ON Tbl_Fee_DefineEmployeeType (EmployeeCode, Company);
CREATE INDEX IF NOT EXISTS Tbl_Fee_DefineInsurance_Key ON Tbl_Fee_DefineInsurance (CodeInsurance, Company);
CREATE INDEX IF NOT EXISTS Tbl_Fee_DefineLoan_Key ON Tbl_Fee_DefineLoan (CodeLoan, Company);
CREATE INDEX IF NOT EXISTS Tbl_Fee_DefinePersonel_CodeFirst ON Tbl_Fee_DefinePersonel (PersonelCode, Company);
CREATE INDEX IF NOT EXISTS Tbl_HeadOrderBuy_Key ON Clr.Tbl_HeadOrderBuy (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Loan_Organization_Key ON Tbl_Loan_Organization (Parent, Company);
CREATE INDEX IF NOT EXISTS Tbl_Main_DefineArm_Key ON Tbl_Main_DefineArm (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Main_DefineShiftWork_Key ON Tbl_Main_DefineShiftWork (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Por_DetailRequest_Key ON Tbl_Por_DetailRequest (DRecNo, Company);
