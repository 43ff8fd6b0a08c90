-- Rewrites the form and rights catalogues from the program's data files, which the runner has put into the
-- temporary tables Tmp_FormSystems and Tmp_SystemActionForms (LineNo keeps the files' order), with the rights
-- the modules' patches added. Runs in one
-- transaction: a number that stands twice in a file keeps its first row and costs nothing else.

DELETE FROM Tbl_Main_FormSystems;
INSERT INTO Tbl_Main_FormSystems (Id, Code, Name, Caption, Parent)
SELECT Id, Code, Name, Caption, Parent FROM Tmp_FormSystems ORDER BY LineNo
ON CONFLICT (Id) DO NOTHING;

DO $$
DECLARE
    had_asset_costs constant boolean := EXISTS (SELECT 1 FROM Main.Tbl_SystemActionForms WHERE RecNo = 3650);
BEGIN
    DELETE FROM Main.Tbl_SystemActionForms;
    INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName, acType, acFormID, acObjectType)
    SELECT RecNo, acParent, acName, acType, acFormID, acObjectType FROM Tmp_SystemActionForms ORDER BY LineNo
    ON CONFLICT (RecNo) DO NOTHING;
    -- The rights the modules' patches added stay.
    INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName, acType)
    SELECT RecNo, acParent, acName, acType FROM Main.Tbl_ModuleRights
    ON CONFLICT (RecNo) DO NOTHING;

    -- One module root per system.
    INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName)
    SELECT -CodeSystem, 0, NameSystem FROM Tbl_Main_TableSystems WHERE CodeSystem > 0
    ON CONFLICT (RecNo) DO NOTHING;

    -- Named after the sales module's word for a seller, taken from the first company's settings.
    UPDATE Main.Tbl_SystemActionForms
       SET acName = coalesce('معرفی ' || (SELECT coalesce(SalTitleSeller, '') FROM Main.Tbl_SystemManager
                                            ORDER BY Company LIMIT 1), '')
     WHERE RecNo = 3001;

    -- A database that had the fixed-asset cost entry keeps it under the fixed-asset module.
    IF had_asset_costs
       AND NOT EXISTS (SELECT 1 FROM Main.Tbl_SystemActionForms WHERE RecNo = 3650 AND acParent = -7) THEN
        WITH RECURSIVE below (RecNo) AS (
            SELECT RecNo FROM Main.Tbl_SystemActionForms WHERE acParent = 3651 AND RecNo <> 3651
            UNION
            SELECT a.RecNo FROM Main.Tbl_SystemActionForms a JOIN below b ON a.acParent = b.RecNo
        )
        DELETE FROM Main.Tbl_SystemActionForms
         WHERE RecNo IN (3650, 3651) OR RecNo IN (SELECT RecNo FROM below);
        INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName) VALUES
            (3650, -7, 'ثبت هزینه های دارایی'),
            (3651, 3650, 'اختصاص هزینه به پلاک'),
            (3652, 3651, 'اضافه'),
            (3653, 3651, 'ويرايش'),
            (3654, 3651, 'حذف');
    END IF;

    -- Kinds of action from the names; the edit word counts in both spellings of its ye.
    UPDATE Main.Tbl_SystemActionForms SET acType = 4 WHERE acType IS NULL AND acName LIKE '%حذف%';
    UPDATE Main.Tbl_SystemActionForms SET acType = 4
     WHERE acType IS NULL AND (acName LIKE '%ويرايش%' OR acName LIKE '%ویرایش%');
    UPDATE Main.Tbl_SystemActionForms SET acType = 5 WHERE acType IS NULL AND acName LIKE '%اضافه%';
    UPDATE Main.Tbl_SystemActionForms SET acObjectType = 1
     WHERE acObjectType IS NULL AND coalesce(acFormID, '') <> '';
    -- Any other leaf under a form is another action of that form.
    UPDATE Main.Tbl_SystemActionForms a SET acType = 3
      FROM Main.Tbl_SystemActionForms p
     WHERE p.RecNo = a.acParent AND p.RecNo <> a.RecNo AND coalesce(p.acFormID, '') <> ''
       AND a.acType IS NULL AND a.acObjectType IS DISTINCT FROM 1
       AND a.acName NOT IN ('اضافه', 'ويرايش', 'ویرایش', 'حذف')
       AND NOT EXISTS (SELECT 1 FROM Main.Tbl_SystemActionForms c WHERE c.acParent = a.RecNo AND c.RecNo <> a.RecNo);
    -- Actions belong to their form.
    UPDATE Main.Tbl_SystemActionForms a SET acFormID = p.acFormID
      FROM Main.Tbl_SystemActionForms p
     WHERE p.RecNo = a.acParent AND a.acType > 0 AND coalesce(a.acFormID, '') = '';
END $$;
