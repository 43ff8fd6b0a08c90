-- Standard descriptions, work shifts, stoppage and activity topics and the voucher-line description
-- templates of the common definitions, with the rights their windows check.
ALTER TABLE Tbl_Main_StandardDes
    ADD COLUMN IF NOT EXISTS DesName text,
    ADD COLUMN IF NOT EXISTS Description varchar(600);

ALTER TABLE Tbl_Main_DefineTopic
    ADD COLUMN IF NOT EXISTS NameTopic varchar(500);

-- The payroll's contract types, as far as shifts name them; payroll adds the rest.
CREATE TABLE IF NOT EXISTS Tbl_Fee_DefineEmployeeType (
    Company integer NOT NULL,
    EmployeeCode integer NOT NULL,
    EmployeeName varchar(100),
    PRIMARY KEY (Company, EmployeeCode)
);

-- A shift lies within one day; its length in minutes is kept with it.
CREATE TABLE IF NOT EXISTS Tbl_Main_DefineShiftWork (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    ShiftName varchar(100) NOT NULL,
    StartTime integer NOT NULL CHECK (StartTime BETWEEN 0 AND 23),
    StartTimeMin integer NOT NULL CHECK (StartTimeMin BETWEEN 0 AND 59),
    EndTime integer NOT NULL CHECK (EndTime BETWEEN 0 AND 23),
    EndTimeMin integer NOT NULL CHECK (EndTimeMin BETWEEN 0 AND 59),
    RENGSHIFT integer NOT NULL,
    RNEmployeeCode integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    CHECK (RENGSHIFT = (EndTime * 60 + EndTimeMin) - (StartTime * 60 + StartTimeMin) AND RENGSHIFT > 0)
);

-- Whether a description template is a list of fixed texts and field names; nothing in it is ever run.
CREATE OR REPLACE FUNCTION Main.Fun_DesTemplateValid(p_tokens jsonb)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT jsonb_typeof(p_tokens) = 'array'
       AND NOT EXISTS (
           SELECT 1 FROM jsonb_array_elements(p_tokens) AS e(token)
            WHERE NOT coalesce(jsonb_typeof(token) = 'object'
                               AND (SELECT count(*) FROM jsonb_object_keys(token)) = 1
                               AND (jsonb_typeof(token -> 'text') = 'string'
                                    OR (jsonb_typeof(token -> 'field') = 'string'
                                        AND token ->> 'field' ~ '^[A-Za-z_][A-Za-z0-9_]*$')), false))
$$;
COMMENT ON FUNCTION Main.Fun_DesTemplateValid IS
    'Whether a description template is a list of fixed texts and field names. Checked by Tbl_Main_DesAccounting.';

CREATE TABLE IF NOT EXISTS Tbl_Main_DesAccounting (
    Company integer NOT NULL,
    RefSystem integer NOT NULL,
    IndexItems integer NOT NULL,
    FADebtor text NOT NULL DEFAULT '',
    ENDebtor jsonb NOT NULL DEFAULT '[]' CHECK (Main.Fun_DesTemplateValid(ENDebtor)),
    FACreditor text NOT NULL DEFAULT '',
    ENCreditor jsonb NOT NULL DEFAULT '[]' CHECK (Main.Fun_DesTemplateValid(ENCreditor)),
    PRIMARY KEY (Company, RefSystem, IndexItems)
);

SELECT Main.SP_AddRights('[[32, 1, "تعريف شرح پیش فرض", null], [34, 32, "ويرايش", 4], [35, 32, "حذف", 4],
                           [7093, 7121, "تعریف شیفت کاری", null], [426, 7093, "اضافه", 5],
                           [433, 7093, "ويرايش", 4], [413, 7093, "حذف", 4],
                           [3635, 3631, "شرح آرتيکل هاي اسناد حسابداري", null], [3636, 3635, "ويرايش", 4]]');

GRANT SELECT ON Tbl_Fee_DefineEmployeeType TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Main_StandardDes, Tbl_Main_DefineTopic, Tbl_Main_DefineShiftWork
    TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE ON Tbl_Main_DesAccounting TO tarvanel_user;
-- The templates' editor right differs by system, so the window checks it; the company still limits the rows.
SELECT Main.SP_ProtectTable('dbo', t, i, u, d)
  FROM (VALUES ('Tbl_Main_StandardDes', 33, 34, 35),
               ('Tbl_Main_DefineShiftWork', 426, 433, 413),
               ('Tbl_Main_DefineTopic', NULL, NULL, NULL),
               ('Tbl_Main_DesAccounting', NULL, NULL, NULL)) AS v(t, i, u, d);
