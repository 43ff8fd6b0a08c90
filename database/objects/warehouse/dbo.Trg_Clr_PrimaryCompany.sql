-- The warehouse's master data (items, their barcodes, warehouses, units of measure and inventory kinds) is
-- made and deleted only in the installation's primary company; the other companies edit it and receive it
-- from their head office: a received row carries the sender's key in RefMaster, in a company whose transfer
-- settings name its head office. Every company has the default units (keys 99 to 123), which a new company
-- gets under the administrator's session. Held for every user's role, also inside the functions it calls;
-- the installation's role (set-up, databases brought up from the older system) is not limited.
-- Argument: the row's noun for the messages. A deletion of many barcodes is checked once a statement, over
-- the rows it deleted (transition table clr_primary_old), rather than once a row.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_PrimaryCompany()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Clr, Main, pg_temp AS $$
DECLARE
    v_company integer;
BEGIN
    IF TG_LEVEL = 'STATEMENT' THEN
        IF NOT Main.Fun_IsInstallationRole()
           AND EXISTS (SELECT 1 FROM clr_primary_old o
                        WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineCompany c
                                           WHERE c.CompanyID = o.Company AND c.IsPrimary = 1)) THEN
            RAISE EXCEPTION 'حذف % تنها در شرکت اصلی امکان پذیر است.', TG_ARGV[0] USING ERRCODE = 'insufficient_privilege';
        END IF;
        RETURN NULL;
    END IF;
    v_company := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    IF Main.Fun_IsInstallationRole()
       OR EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineCompany c WHERE c.CompanyID = v_company AND c.IsPrimary = 1) THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF TG_TABLE_NAME = 'tbl_clr_definescruple' AND NEW.RecNo BETWEEN 99 AND 123 THEN
            RETURN NEW;
        END IF;
        IF NEW.RefMaster IS NOT NULL
           AND EXISTS (SELECT 1 FROM Clr.Tbl_TransferData t WHERE t.Company = v_company AND t.IsMaster = 0) THEN
            RETURN NEW;
        END IF;
        RAISE EXCEPTION 'ایجاد % تنها در شرکت اصلی امکان پذیر است.', TG_ARGV[0] USING ERRCODE = 'insufficient_privilege';
    END IF;
    RAISE EXCEPTION 'حذف % تنها در شرکت اصلی امکان پذیر است.', TG_ARGV[0] USING ERRCODE = 'insufficient_privilege';
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineObject_Primary
    BEFORE INSERT OR DELETE ON Tbl_Clr_DefineObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PrimaryCompany('کالا');
CREATE OR REPLACE TRIGGER Trg_Clr_ObjectBarCode_Primary
    BEFORE INSERT ON Tbl_Clr_ObjectBarCode
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PrimaryCompany('بارکد');
CREATE OR REPLACE TRIGGER Trg_Clr_ObjectBarCode_PrimaryDelete
    AFTER DELETE ON Tbl_Clr_ObjectBarCode REFERENCING OLD TABLE AS clr_primary_old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Clr_PrimaryCompany('بارکد');
CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_Primary
    BEFORE INSERT OR DELETE ON Tbl_Clr_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PrimaryCompany('انبار');
CREATE OR REPLACE TRIGGER Trg_Clr_DefineScruple_Primary
    BEFORE INSERT OR DELETE ON Tbl_Clr_DefineScruple
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PrimaryCompany('واحد سنجش');
CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellarKind_Primary
    BEFORE INSERT OR DELETE ON Tbl_Clr_DefineCellarKind
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PrimaryCompany('نوع موجودی');

COMMENT ON FUNCTION dbo.Trg_Clr_PrimaryCompany IS
    'Refuses a user''s new item, barcode, warehouse, unit or inventory kind outside the primary company unless it is received from the company''s head office (RefMaster) or is a default unit, and any deletion of one there. Trigger function of Trg_Clr_DefineObject_Primary, Trg_Clr_ObjectBarCode_Primary, Trg_Clr_ObjectBarCode_PrimaryDelete, Trg_Clr_DefineCellar_Primary, Trg_Clr_DefineScruple_Primary and Trg_Clr_DefineCellarKind_Primary.';
COMMENT ON TRIGGER Trg_Clr_DefineObject_Primary ON Tbl_Clr_DefineObject IS
    'Items are made and deleted in the primary company; the others receive them.';
COMMENT ON TRIGGER Trg_Clr_ObjectBarCode_Primary ON Tbl_Clr_ObjectBarCode IS
    'Barcodes are made in the primary company; the others receive them.';
COMMENT ON TRIGGER Trg_Clr_ObjectBarCode_PrimaryDelete ON Tbl_Clr_ObjectBarCode IS
    'Barcodes are deleted in the primary company alone, checked once a statement.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_Primary ON Tbl_Clr_DefineCellar IS
    'Warehouses are made and deleted in the primary company; the others receive them.';
COMMENT ON TRIGGER Trg_Clr_DefineScruple_Primary ON Tbl_Clr_DefineScruple IS
    'Units are made and deleted in the primary company; the others receive them.';
COMMENT ON TRIGGER Trg_Clr_DefineCellarKind_Primary ON Tbl_Clr_DefineCellarKind IS
    'Inventory kinds are made and deleted in the primary company; the others receive them.';
