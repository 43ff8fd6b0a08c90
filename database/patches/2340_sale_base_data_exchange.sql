-- Sales base data between a head-office server and its branches as transfer files: sale centres, delivery
-- sites, sale methods, sellers, customers with their addresses, service groups, services with their groups, factor groups and factors. RegistryKey marks a row
-- sent from this server; RefMaster names the head-office row a received one came from, once per company,
-- so a file received twice lands on the rows of the first time.
ALTER TABLE Sal.Tbl_DefineSaleCenter
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_DefineDeliverySite
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_DefineSaleMethod
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_DefineSeller
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_DefineCustomer
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_InfoCustomer
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_DefineService
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_GroupService
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_GroupServiceDetail
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_DefineGroupBelong
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
ALTER TABLE Sal.Tbl_DefineBelong
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefMaster integer;

CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSaleCenter_RefMaster
    ON Sal.Tbl_DefineSaleCenter (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineDeliverySite_RefMaster
    ON Sal.Tbl_DefineDeliverySite (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSaleMethod_RefMaster
    ON Sal.Tbl_DefineSaleMethod (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSeller_RefMaster
    ON Sal.Tbl_DefineSeller (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineCustomer_RefMaster
    ON Sal.Tbl_DefineCustomer (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_InfoCustomer_RefMaster
    ON Sal.Tbl_InfoCustomer (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineService_RefMaster
    ON Sal.Tbl_DefineService (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupService_RefMaster
    ON Sal.Tbl_GroupService (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_GroupServiceDetail_RefMaster
    ON Sal.Tbl_GroupServiceDetail (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineGroupBelong_RefMaster
    ON Sal.Tbl_DefineGroupBelong (Company, RefMaster) WHERE RefMaster IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineBelong_RefMaster
    ON Sal.Tbl_DefineBelong (Company, RefMaster) WHERE RefMaster IS NOT NULL;

-- Sending reads the rows and stamps them; receiving writes only through Sal.SP_ReceiveBaseData.
SELECT Main.SP_AddRights('[[3370, 3034, "انتقال اطلاعات پايه فروش", null],
                           [3371, 3370, "ارسال اطلاعات", 4], [3372, 3370, "دريافت اطلاعات", 4]]'::jsonb);
