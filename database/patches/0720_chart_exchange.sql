-- Sending the chart and the detail accounts from a head-office server to its branches as transfer files.

-- The counterpart of each company's transfer settings. No password column: the password of the counterpart
-- comes from the PostgreSQL password file of the user's machine or is typed, never from a table.
ALTER TABLE Clr.Tbl_TransferData
    ADD COLUMN IF NOT EXISTS ServerName varchar(128),
    ADD COLUMN IF NOT EXISTS UserName varchar(128),
    ADD COLUMN IF NOT EXISTS DataBaseName varchar(128),
    ADD COLUMN IF NOT EXISTS RefCompany integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer;
GRANT USAGE ON SCHEMA Rep TO tarvanel_user;
GRANT SELECT ON Clr.Tbl_TransferData, Rep.Tbl_DefineServer TO tarvanel_user;

-- RegistryKey marks a row sent from this server; RefMaster names the row a received one came from.
ALTER TABLE Tbl_Acc_DefineTotal ADD COLUMN IF NOT EXISTS RegistryKey integer;
ALTER TABLE Tbl_Acc_DefineMoein ADD COLUMN IF NOT EXISTS RegistryKey integer;
ALTER TABLE Tbl_Acc_DefinePersona
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Tbl_Acc_DefineCostCenter ADD COLUMN IF NOT EXISTS RegistryKey integer;
ALTER TABLE Tbl_Acc_DefineProject ADD COLUMN IF NOT EXISTS RegistryKey integer;
ALTER TABLE Tbl_Acc_DefineGroup ADD COLUMN IF NOT EXISTS RefMaster integer;

-- A received row is found by the key it has on the sender.
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineGroup_RefMaster ON Tbl_Acc_DefineGroup (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineTotal_RefMaster ON Tbl_Acc_DefineTotal (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineMoein_RefMaster ON Tbl_Acc_DefineMoein (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefinePersona_RefMaster ON Tbl_Acc_DefinePersona (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCostCenter_RefMaster ON Tbl_Acc_DefineCostCenter (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineProject_RefMaster ON Tbl_Acc_DefineProject (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineOther_RefMaster ON Tbl_Acc_DefineOther (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCompany_RefMaster ON Tbl_Acc_DefineCompany (Company, RefMaster);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCredibility_RefMaster ON Tbl_Acc_DefineCredibility (Company, RefMaster);
