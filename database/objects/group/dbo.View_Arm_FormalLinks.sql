-- The standard-coding link of every detail account of every kind, by the account's key (one series over
-- the kinds): the head company's account a member's account stands for.
CREATE OR REPLACE VIEW dbo.View_Arm_FormalLinks WITH (security_invoker = true) AS
SELECT RecNo, Company, 1 AS StateFormal, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineOther
UNION ALL SELECT RecNo, Company, 2, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefinePersona
UNION ALL SELECT RecNo, Company, 3, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineCompany
UNION ALL SELECT RecNo, Company, 4, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineCostCenter
UNION ALL SELECT RecNo, Company, 5, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineProject
UNION ALL SELECT RecNo, Company, 6, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineCredibility
UNION ALL SELECT RecNo, Company, 7, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineAccountBank
UNION ALL SELECT RecNo, Company, 8, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineValuta
UNION ALL SELECT RecNo, Company, 9, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Clr_DefineCellar
UNION ALL SELECT RecNo, Company, 10, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineAsset
UNION ALL SELECT RecNo, Company, 11, RefMasterCompany, RefMasterKey FROM dbo.Tbl_Acc_DefineCash
UNION ALL SELECT RecNo, Company, 12, RefMasterCompany, RefMasterKey FROM Sal.Tbl_GroupObject
UNION ALL SELECT RecNo, Company, 13, RefMasterCompany, RefMasterKey FROM Sal.Tbl_GroupCustomer;

GRANT SELECT ON dbo.View_Arm_FormalLinks TO tarvanel_user;
