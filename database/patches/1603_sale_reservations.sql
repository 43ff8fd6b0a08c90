-- The stock card lists what sale documents hold in reserve of an item: the sale documents' form, process and
-- reserve flag, their rows' warehouse, main-unit quantity, status and serial, and the processes that name
-- their reserving form and the row status it reserves from. The sales module owns these tables and writes
-- them; until it does, users' roles only read their company's rows.
ALTER TABLE Sal.Tbl_HeadDocument
    ADD COLUMN IF NOT EXISTS RefForm integer,
    ADD COLUMN IF NOT EXISTS RefProcess integer,
    ADD COLUMN IF NOT EXISTS Reserve smallint;
ALTER TABLE Sal.Tbl_DetailDocument
    ADD COLUMN IF NOT EXISTS RNCellar integer,
    ADD COLUMN IF NOT EXISTS PriQty numeric(19,4),
    ADD COLUMN IF NOT EXISTS DIndexStatus smallint,
    ADD COLUMN IF NOT EXISTS SerialObject varchar(1000);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Object ON Sal.Tbl_DetailDocument (Company, RNObject);

CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineProcess (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_DefineProcess
    ADD COLUMN IF NOT EXISTS ProcessCode varchar(20),
    ADD COLUMN IF NOT EXISTS ProcessName varchar(100),
    ADD COLUMN IF NOT EXISTS IsActive smallint,
    ADD COLUMN IF NOT EXISTS RefFormRsv integer,
    ADD COLUMN IF NOT EXISTS ReserveStatus integer;

GRANT SELECT ON Sal.Tbl_DefineProcess TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DefineProcess FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineProcess', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE Sal.Tbl_DefineProcess IS
    'Sale processes; read-only to users'' roles. The stock card''s reserved stock reads the reserving form (RefFormRsv) and the row status it reserves from (ReserveStatus) (Clr.Fun_CardexReserved).';
