-- Weighbridges of a company with the settings of their indicator's serial port (positions in the fixed
-- lists the definition window offers; 0 keeps the port's default). Written by the definition window
-- under the rights 1327-1329; reads are the company's own.
CREATE TABLE IF NOT EXISTS Clr.Tbl_DefineBascule (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    BasculeName varchar(50) NOT NULL CHECK (btrim(BasculeName) <> ''),
    IndexType integer NOT NULL CHECK (IndexType IN (1, 2)),
    PortName varchar(100) NOT NULL CHECK (btrim(PortName) <> ''),
    IndexUnit integer NOT NULL DEFAULT 1 CHECK (IndexUnit IN (1, 2)),
    IsActive smallint NOT NULL DEFAULT 1 CHECK (IsActive IN (0, 1)),
    BaudRate integer NOT NULL DEFAULT 0 CHECK (BaudRate BETWEEN 0 AND 26),
    DataBits integer NOT NULL DEFAULT 0 CHECK (DataBits BETWEEN 0 AND 5),
    StopBits integer NOT NULL DEFAULT 0 CHECK (StopBits BETWEEN 0 AND 3),
    Parity integer NOT NULL DEFAULT 0 CHECK (Parity BETWEEN 0 AND 5),
    PRIMARY KEY (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineBascule_Name ON Clr.Tbl_DefineBascule (Company, BasculeName);

GRANT SELECT, INSERT, UPDATE, DELETE ON Clr.Tbl_DefineBascule TO tarvanel_user;
SELECT Main.SP_ProtectTable('Clr', 'Tbl_DefineBascule', 1327, 1328, 1329, 'Company', true);
SELECT Main.SP_AddRights('[[1327, 1326, "اضافه", 5], [1328, 1326, "ويرايش", 4], [1329, 1326, "حذف", 4]]');
