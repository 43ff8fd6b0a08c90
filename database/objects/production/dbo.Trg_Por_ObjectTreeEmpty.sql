-- A breakdown header without output items does not remain, whoever deletes its last one. As the deleting
-- user, so the header's removal needs the same right.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ObjectTreeEmpty() RETURNS trigger
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM dbo.Tbl_Por_ObjectTree h
     USING (SELECT DISTINCT Company, RefRecNo FROM old_rows) o
     WHERE h.Company = o.Company AND h.RecNo = o.RefRecNo
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Por_DetailObjectTree d
                        WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ObjectTreeEmpty() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Por_ObjectTreeEmpty ON dbo.Tbl_Por_DetailObjectTree;
CREATE TRIGGER Trg_Por_ObjectTreeEmpty AFTER DELETE ON dbo.Tbl_Por_DetailObjectTree
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Por_ObjectTreeEmpty();

COMMENT ON FUNCTION dbo.Fun_Por_ObjectTreeEmpty IS
    'Removes the material breakdown headers the deleted output items left empty. Called by Trg_Por_ObjectTreeEmpty.';
COMMENT ON TRIGGER Trg_Por_ObjectTreeEmpty ON dbo.Tbl_Por_DetailObjectTree IS
    'A breakdown header does not remain without output items (dbo.Fun_Por_ObjectTreeEmpty).';
