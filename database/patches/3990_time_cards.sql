-- Time-card templates: how the files of a time-attendance system map onto the monthly work record. One row
-- per field of a template; the template's title and separated flag are repeated on each of its rows.
CREATE TABLE Tbl_Fee_SetupTimeCard (
    RecNo integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    IndexSoftware smallint NOT NULL DEFAULT 1 CHECK (IndexSoftware = 1),
    TemplateNo smallint NOT NULL CHECK (TemplateNo BETWEEN 0 AND 255),
    TemplateName varchar(100) NOT NULL DEFAULT '',
    IsSaparator boolean NOT NULL DEFAULT false,
    Saparator varchar(1) NOT NULL DEFAULT '',
    Priority integer NOT NULL CHECK (Priority > 0),
    IsActive boolean NOT NULL DEFAULT false,
    Caption varchar(100) NOT NULL,
    FieldName varchar(30) NOT NULL,
    IndexInType smallint NOT NULL CHECK (IndexInType IN (0, 1, 2)),
    Start integer CHECK (Start > 0),
    Length integer CHECK (Length > 0),
    ExcelColumnNo integer CHECK (ExcelColumnNo > 0),
    UNIQUE (Company, IndexSoftware, TemplateNo, FieldName)
);
GRANT SELECT ON Tbl_Fee_SetupTimeCard TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_SetupTimeCard FROM tarvanel_user, PUBLIC;
-- Written only through dbo.SP_Fee_SaveTimeCardTemplate, by users with the templates' right.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_SetupTimeCard', 642, 642, 642, 'Company');
COMMENT ON TABLE Tbl_Fee_SetupTimeCard IS
    'Time-card templates, one row per field. Written by dbo.SP_Fee_SaveTimeCardTemplate (right 642).';
