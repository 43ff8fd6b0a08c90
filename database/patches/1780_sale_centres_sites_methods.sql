-- Sale centres with their warehouses, delivery sites and sale methods with their ledger links. Users write
-- them directly under their rights; the codes and titles are unique per company by index, and a centre,
-- site or method that sale documents, their rows, factor conditions or price declarations name keeps its
-- code and names and stays (Sal.Trg_Sal_MasterInUse). A centre's warehouses and a method's ledger links go
-- with it in the deleting statement.

-- The owning servers' titles and the source server, as the sale-centre lists read them.
ALTER TABLE Rep.Tbl_DefineServer
    ADD COLUMN IF NOT EXISTS ServerDes varchar(100),
    ADD COLUMN IF NOT EXISTS ServerSource smallint NOT NULL DEFAULT 0;

ALTER TABLE Sal.Tbl_DefineSaleCenter
    ADD COLUMN IF NOT EXISTS SaleCenterCode varchar(30),
    ADD COLUMN IF NOT EXISTS IsActive smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS ServerCodeOwner smallint;
ALTER TABLE Sal.Tbl_DefineSaleCenter
    ALTER COLUMN RecNo SET NOT NULL,
    ALTER COLUMN RefFormal SET NOT NULL,
    ALTER COLUMN SaleCenterCode SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint
                    WHERE conrelid = 'sal.tbl_definesalecenter'::regclass AND contype = 'p') THEN
        ALTER TABLE Sal.Tbl_DefineSaleCenter ADD PRIMARY KEY (Company, RecNo);
    END IF;
END $$;

ALTER TABLE Sal.Tbl_DefineDeliverySite
    ALTER COLUMN SiteCode SET NOT NULL,
    ALTER COLUMN SiteName SET NOT NULL;
ALTER TABLE Sal.Tbl_DefineSaleMethod
    ALTER COLUMN MethodCode SET NOT NULL,
    ALTER COLUMN MethodName SET NOT NULL;

-- Codes are digits, titles are not blank; each is its company's once. A centre is one revenue cost centre,
-- and its title is that cost centre's.
ALTER TABLE Sal.Tbl_DefineSaleCenter DROP CONSTRAINT IF EXISTS Tbl_DefineSaleCenter_CodeDigits;
ALTER TABLE Sal.Tbl_DefineSaleCenter ADD CONSTRAINT Tbl_DefineSaleCenter_CodeDigits
    CHECK (SaleCenterCode ~ '^[0-9]+$');
ALTER TABLE Sal.Tbl_DefineDeliverySite DROP CONSTRAINT IF EXISTS Tbl_DefineDeliverySite_Values;
ALTER TABLE Sal.Tbl_DefineDeliverySite ADD CONSTRAINT Tbl_DefineDeliverySite_Values
    CHECK (SiteCode ~ '^[0-9]+$' AND btrim(SiteName) <> '');
ALTER TABLE Sal.Tbl_DefineSaleMethod DROP CONSTRAINT IF EXISTS Tbl_DefineSaleMethod_Values;
ALTER TABLE Sal.Tbl_DefineSaleMethod ADD CONSTRAINT Tbl_DefineSaleMethod_Values
    CHECK (MethodCode ~ '^[0-9]+$' AND btrim(MethodName) <> '');
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSaleCenter_Code ON Sal.Tbl_DefineSaleCenter (Company, SaleCenterCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSaleCenter_Formal ON Sal.Tbl_DefineSaleCenter (Company, RefFormal);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineDeliverySite_Code ON Sal.Tbl_DefineDeliverySite (Company, SiteCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineDeliverySite_Name ON Sal.Tbl_DefineDeliverySite (Company, SiteName);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSaleMethod_Code ON Sal.Tbl_DefineSaleMethod (Company, MethodCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSaleMethod_Name ON Sal.Tbl_DefineSaleMethod (Company, MethodName);

-- A centre's cost centre stays while the centre does.
ALTER TABLE Sal.Tbl_DefineSaleCenter DROP CONSTRAINT IF EXISTS FK_Tbl_DefineSaleCenter_Tbl_Acc_DefineCostCenter;
ALTER TABLE Sal.Tbl_DefineSaleCenter ADD CONSTRAINT FK_Tbl_DefineSaleCenter_Tbl_Acc_DefineCostCenter
    FOREIGN KEY (Company, RefFormal) REFERENCES dbo.Tbl_Acc_DefineCostCenter (Company, RecNo);

-- The warehouses a centre sells from: each warehouse of the company at most one centre's; they go with
-- their centre.
CREATE TABLE IF NOT EXISTS Sal.Tbl_CellarOfSaleCenter (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefSaleCenter integer NOT NULL,
    RefCellar integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_CellarOfSaleCenter_Tbl_DefineSaleCenter FOREIGN KEY (Company, RefSaleCenter)
        REFERENCES Sal.Tbl_DefineSaleCenter (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT FK_Tbl_CellarOfSaleCenter_Tbl_Clr_DefineCellar FOREIGN KEY (Company, RefCellar)
        REFERENCES dbo.Tbl_Clr_DefineCellar (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_CellarOfSaleCenter_Cellar ON Sal.Tbl_CellarOfSaleCenter (Company, RefCellar);
CREATE INDEX IF NOT EXISTS Tbl_CellarOfSaleCenter_Center ON Sal.Tbl_CellarOfSaleCenter (Company, RefSaleCenter);

-- The ledger accounts of each sale method; they go with their method.
CREATE TABLE IF NOT EXISTS Sal.Tbl_SelectSaleMethod (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefSaleMethod integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_SelectSaleMethod_Tbl_DefineSaleMethod FOREIGN KEY (Company, RefSaleMethod)
        REFERENCES Sal.Tbl_DefineSaleMethod (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_SelectSaleMethod_Method ON Sal.Tbl_SelectSaleMethod (Company, RefSaleMethod);

-- Price declarations are made per sale method.
ALTER TABLE Sal.Tbl_HeadSalePrice ADD COLUMN IF NOT EXISTS RefSaleMethod integer;
CREATE INDEX IF NOT EXISTS Tbl_HeadSalePrice_Method ON Sal.Tbl_HeadSalePrice (Company, RefSaleMethod);

-- What the use checks probe.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_SaleCenter ON Sal.Tbl_HeadDocument (Company, RefSaleCenter);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_SaleMethod ON Sal.Tbl_HeadDocument (Company, RefSaleMethod);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_DeliverySite ON Sal.Tbl_HeadDocument (Company, RefDeliverySite);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_SaleCenter ON Sal.Tbl_DetailDocument (Company, DRefSaleCenter);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_SaleMethod ON Sal.Tbl_DetailDocument (Company, DRefSaleMethod);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_DeliverySite ON Sal.Tbl_DetailDocument (Company, DRefDeliverySite);

SELECT Main.SP_AddRights('[[3036, 3035, "اضافه", 5], [3037, 3035, "ويرايش", 4], [3038, 3035, "حذف", 4],
                          [3039, 3035, "اطلاعات تکميلي", 4],
                          [3044, 3043, "اضافه", 5], [3045, 3043, "ويرايش", 4], [3046, 3043, "حذف", 4],
                          [3048, 3047, "ايجاد", 5], [3049, 3047, "ويرايش", 4], [3050, 3047, "حذف", 4]]');

-- Written by users under these rights, each company its own rows, for reads too. The ledger links are
-- written by the sales accounting; users only read them here.
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_DefineSaleCenter, Sal.Tbl_CellarOfSaleCenter,
    Sal.Tbl_DefineDeliverySite, Sal.Tbl_DefineSaleMethod TO tarvanel_user;
GRANT SELECT ON Sal.Tbl_SelectSaleMethod, Rep.Tbl_DefineServer TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_DefineSaleCenter, Sal.Tbl_CellarOfSaleCenter, Sal.Tbl_DefineDeliverySite,
    Sal.Tbl_DefineSaleMethod FROM tarvanel_user, PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_SelectSaleMethod FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineSaleCenter', 3036, 3037, 3038, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_CellarOfSaleCenter', 3036, 3037, 3038, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineDeliverySite', 3044, 3045, 3046, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineSaleMethod', 3048, 3049, 3050, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_SelectSaleMethod', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Sal.Tbl_DefineSaleCenter IS
    'Sale centres: revenue cost centres with a sale-centre code. Written by users with rights 3036-3038; one in use keeps its code, cost centre and server (Sal.Trg_Sal_MasterInUse). The goods requests of sale documents read them (Clr.SP_SaveRqstForSale).';
COMMENT ON TABLE Sal.Tbl_CellarOfSaleCenter IS
    'Warehouses of sale centres, each warehouse one centre''s; deleted with their centre. Rules in Sal.Trg_Sal_CellarOfSaleCenter_Rules.';
COMMENT ON TABLE Sal.Tbl_DefineDeliverySite IS
    'Delivery sites of the company; written by users with rights 3044-3046, one in use keeps its code and names (Sal.Trg_Sal_MasterInUse).';
COMMENT ON TABLE Sal.Tbl_DefineSaleMethod IS
    'Sale methods of the company; written by users with rights 3048-3050, one in use keeps its code and names (Sal.Trg_Sal_MasterInUse).';
COMMENT ON TABLE Sal.Tbl_SelectSaleMethod IS
    'Ledger accounts per sale method; read-only to users'' roles, deleted with their method.';
