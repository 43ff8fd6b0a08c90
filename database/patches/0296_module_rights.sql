-- The rights a module's patch adds are kept apart as well: the catalogue is rewritten from the program's
-- data file by the upgrade sets, and rows that file does not hold would otherwise be lost with it.
CREATE TABLE Main.Tbl_ModuleRights (
    RecNo integer PRIMARY KEY,
    acParent integer NOT NULL,
    acName varchar(200) NOT NULL,
    acType smallint
);

CREATE OR REPLACE FUNCTION Main.SP_AddRights(p_rights jsonb) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    CREATE TEMP TABLE Tmp_AddRights ON COMMIT DROP AS
    SELECT (r ->> 0)::integer AS RecNo, (r ->> 1)::integer AS acParent, (r ->> 2)::varchar(200) AS acName,
           (r ->> 3)::smallint AS acType
      FROM jsonb_array_elements(p_rights) AS r;
    INSERT INTO Main.Tbl_ModuleRights (RecNo, acParent, acName, acType)
    SELECT RecNo, acParent, acName, acType FROM Tmp_AddRights
    ON CONFLICT (RecNo) DO NOTHING;
    INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName, acType)
    SELECT RecNo, acParent, acName, acType FROM Tmp_AddRights
    ON CONFLICT (RecNo) DO NOTHING;
    INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
    SELECT u.Company, u.UserID, r.RecNo
      FROM Tbl_Main_DefineUser u CROSS JOIN Tmp_AddRights r
     WHERE u.UserName = 'ادمين تاروانل'
    ON CONFLICT DO NOTHING;
    DROP TABLE Tmp_AddRights;
END $$;
REVOKE ALL ON FUNCTION Main.SP_AddRights(jsonb) FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_AddRights IS
    'Adds rights to the catalogue ([RecNo, parent, name, kind] rows), keeps them among the modules'' rights and grants them to each company''s first administrator.';
