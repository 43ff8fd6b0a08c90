-- The user-defined personnel forms: their items (Main.Tbl_FormItems), the codings their coding items choose
-- from (Main.Tbl_Codings), the stored records (Main.Tbl_FormsObjectData, one row per item of a record) and
-- the work periods the insurance form keeps (Tbl_Fee_EffectiveDate). Users read their company's rows; the
-- records and periods are written only by dbo.SP_Fee_SaveFormRecord and dbo.SP_Fee_DeleteFormRecord.

SELECT Main.SP_AddRights('[[692, 663, "سوابق پرسنلي", null], [693, 692, "اضافه", 5], [694, 692, "ويرايش", 4],
                           [695, 692, "حذف", 4]]'::jsonb);

CREATE TABLE IF NOT EXISTS Main.Tbl_Codings (ID integer PRIMARY KEY);
ALTER TABLE Main.Tbl_Codings
    ADD COLUMN IF NOT EXISTS Company integer NOT NULL,
    ADD COLUMN IF NOT EXISTS cType integer NOT NULL,
    ADD COLUMN IF NOT EXISTS cCode integer,
    ADD COLUMN IF NOT EXISTS cTitle varchar(200);
CREATE INDEX IF NOT EXISTS Tbl_Codings_Type ON Main.Tbl_Codings (Company, cType, cCode);

-- The items of a form, each a salary item placed on it, in fOrder; a computed item keeps its formula as
-- tokens (FormulList, one a line), their descriptions and the merged lines the server reads.
CREATE TABLE Main.Tbl_FormItems (
    ID integer PRIMARY KEY,
    Company integer NOT NULL,
    RefForm integer NOT NULL REFERENCES Main.Tbl_CodingTypes ON DELETE CASCADE,
    RefBehoof integer NOT NULL,
    fOrder integer NOT NULL DEFAULT 0,
    fLeadToFiat smallint NOT NULL DEFAULT 0 CHECK (fLeadToFiat IN (0, 1)),
    fIndicator smallint NOT NULL DEFAULT 0 CHECK (fIndicator IN (0, 1)),
    fMandatory smallint NOT NULL DEFAULT 0 CHECK (fMandatory IN (0, 1)),
    RefParent integer,
    FormulList text,
    FormulDesList text,
    FormulMerge text,
    UNIQUE (Company, RefForm, RefBehoof),
    FOREIGN KEY (Company, RefBehoof) REFERENCES Tbl_Fee_BehoofMaster (Company, BehoofCode)
);

-- A record is the rows of one (Company, RefForm, RecGroup); RecGroup comes from the key counter of this
-- table, so two records saved at once never share one. Data is text of any length (a packed picture).
CREATE TABLE Main.Tbl_FormsObjectData (
    ID bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    RefForm integer NOT NULL,
    RefBehoof integer NOT NULL,
    RefRecNo varchar(20),
    RecGroup integer NOT NULL,
    Data text,
    UNIQUE (Company, RecGroup, RefBehoof)
);
CREATE INDEX Tbl_FormsObjectData_Person ON Main.Tbl_FormsObjectData (Company, RefRecNo, RefBehoof);
CREATE INDEX Tbl_FormsObjectData_Form ON Main.Tbl_FormsObjectData (Company, RefForm, RecGroup);

-- The work periods of a person, numbered from 1; EDate the empty date "    /  /  " while the period runs.
CREATE TABLE Tbl_Fee_EffectiveDate (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    CodeOrder integer NOT NULL CHECK (CodeOrder > 0),
    SDate varchar(10) NOT NULL,
    EDate varchar(10) NOT NULL DEFAULT '    /  /  ',
    ActionType integer NOT NULL DEFAULT 0,
    RecGroup integer, -- the insurance form's record of the period
    PRIMARY KEY (Company, PersonelCode, CodeOrder),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE
);

GRANT SELECT ON Main.Tbl_Codings, Main.Tbl_FormItems, Main.Tbl_FormsObjectData, Tbl_Fee_EffectiveDate
    TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Main.Tbl_Codings, Main.Tbl_FormItems, Main.Tbl_FormsObjectData,
    Tbl_Fee_EffectiveDate FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Main', 'Tbl_FormsObjectData', 693, 694, 695, 'Company');
-- Closed to users' writes (revoked above): only the definer save and delete functions write them, each under
-- its own rights (codings 761/762/764, form items 766-768), so the catalogue names none.
SELECT Main.SP_ProtectTable('Main', 'Tbl_FormItems', NULL, NULL, NULL, 'Company');
SELECT Main.SP_ProtectTable('Main', 'Tbl_Codings', NULL, NULL, NULL, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_EffectiveDate', NULL, NULL, NULL, 'Company');
