-- The next automatic number of a per-row special of an item: one above the highest whole-number value of the
-- special among the item's stored sets and every user's scratch sets (an unsaved document's numbers are not
-- offered again). A proposal only: the number is taken when a set is written (Clr.Trg_DetailTempSpecialValue_AutoInc).
-- The company is the session's (the installation's role names it); the group is not needed to count.
CREATE OR REPLACE FUNCTION Clr.Fun_GetNextNumberForIntAutoIncSpecial(p_company integer, p_rnobject integer,
                                                                    p_rnspecial integer, p_rngroup integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH c AS (SELECT CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END
                      AS Company)
    SELECT (coalesce(max(n.Value), 0) + 1)::text
      FROM (SELECT v.SpecialValue::numeric AS Value
              FROM c JOIN Clr.Tbl_DetailDocumentSpecial d ON d.Company = c.Company AND d.RNObject = p_rnobject
              JOIN Clr.Tbl_DetailDocumentSpecialAndValue v
                ON v.Company = d.Company AND v.refRecNo = d.RecNo AND v.SpecialID = p_rnspecial
             WHERE v.SpecialValue ~ '^[0-9]{1,18}$'
            UNION ALL
            SELECT v.SpecialValue::numeric
              FROM c JOIN Clr.Tbl_DetailTempSpecial t ON t.Company = c.Company AND t.RNObject = p_rnobject
              JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber AND v.SpecialID = p_rnspecial
             WHERE v.SpecialValue ~ '^[0-9]{1,18}$') n
$$;
REVOKE ALL ON FUNCTION Clr.Fun_GetNextNumberForIntAutoIncSpecial(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_GetNextNumberForIntAutoIncSpecial(integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_GetNextNumberForIntAutoIncSpecial IS
    'The next automatic number of an item''s per-row special, as text. Called by fNextSpecialNumber and Clr.Trg_DetailTempSpecialValue_AutoInc.';
