-- Rows by their key first, for the sales triggers' lookups of a row by its company and key: those find the
-- row by the key alone (the company checked on what the key finds), so that a company the statistics have
-- not seen (a new company's first import, or rows written since the last analyse) cannot plan a lookup as a
-- read of the company's rows through another index that begins with the company, once a row.
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineAccountBank_Key ON Tbl_Acc_DefineAccountBank (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCash_Key ON Tbl_Acc_DefineCash (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCompany_Key ON Tbl_Acc_DefineCompany (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCostCenter_Key ON Tbl_Acc_DefineCostCenter (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineEmployee_Key ON Tbl_Acc_DefineEmployee (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefinePersona_Key ON Tbl_Acc_DefinePersona (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineProject_Key ON Tbl_Acc_DefineProject (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineValuta_Key ON Tbl_Acc_DefineValuta (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineCellar_Key ON Tbl_Clr_DefineCellar (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineCellarKind_Key ON Tbl_Clr_DefineCellarKind (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_ObjectBarCode_Key ON Tbl_Clr_ObjectBarCode (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_SetupDocuments_Key ON Tbl_Clr_SetupDocuments (IndexKind, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineBelong_Key ON Sal.Tbl_DefineBelong (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineCommission_Key ON Sal.Tbl_DefineCommission (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineCustomer_Key ON Sal.Tbl_DefineCustomer (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineDeliverySite_Key ON Sal.Tbl_DefineDeliverySite (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineForm_Key ON Sal.Tbl_DefineForm (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineGroupBelong_Key ON Sal.Tbl_DefineGroupBelong (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineProcess_Key ON Sal.Tbl_DefineProcess (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineSaleCenter_Key ON Sal.Tbl_DefineSaleCenter (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineSaleMethod_Key ON Sal.Tbl_DefineSaleMethod (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineSeller_Key ON Sal.Tbl_DefineSeller (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineService_Key ON Sal.Tbl_DefineService (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DetailClause_Key ON Sal.Tbl_DetailClause (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DetailCommission_Key ON Sal.Tbl_DetailCommission (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Key ON Sal.Tbl_DetailDocument (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocumentSpecial_Key ON Clr.Tbl_DetailDocumentSpecial (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DetailSalePrice_Key ON Sal.Tbl_DetailSalePrice (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DetailTreaty_Key ON Sal.Tbl_DetailTreaty (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_GroupCustomer_Key ON Sal.Tbl_GroupCustomer (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_GroupObject_Key ON Sal.Tbl_GroupObject (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_GroupService_Key ON Sal.Tbl_GroupService (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_HeadClause_Key ON Sal.Tbl_HeadClause (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_HeadCommission_Key ON Sal.Tbl_HeadCommission (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Key ON Sal.Tbl_HeadDocument (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_InvoiceSettlement_Key ON Sal.Tbl_InvoiceSettlement (RefSalDoc, Company);
CREATE INDEX IF NOT EXISTS Tbl_Main_DefineUser_Key ON Tbl_Main_DefineUser (UserID, Company);
CREATE INDEX IF NOT EXISTS Tbl_StoreSal_CellarDocument_Key ON Sal.Tbl_StoreSal_CellarDocument (RefCellarDocument, Company);
