-- The rights of p_rights, and the catalogue rights above each (the menu group and the kind a window sits
-- under, which hide it as well), that the session's user lacks, each named with where it is given
-- (Main.Fun_RightPlace), the rights above first; empty when the user holds them all or is the
-- installation role.
CREATE OR REPLACE FUNCTION Clr.Fun_RightsLacking(p_rights integer[])
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_text text;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN '';
    END IF;
    WITH RECURSIVE up(RecNo, acParent, Depth) AS (
        SELECT s.RecNo, s.acParent, 0 FROM Main.Tbl_SystemActionForms s WHERE s.RecNo = ANY (p_rights)
        UNION
        SELECT s.RecNo, s.acParent, up.Depth + 1
          FROM Main.Tbl_SystemActionForms s JOIN up ON s.RecNo = up.acParent
         WHERE up.acParent > 0 AND up.Depth < 12),
    lacking AS (
        SELECT DISTINCT u.RecNo FROM up u WHERE u.RecNo > 0 AND NOT Main.Fun_HasRight(u.RecNo))
    SELECT string_agg('«' || btrim(s.acName) || '»: ' || Main.Fun_RightPlace(l.RecNo), ' '
                      ORDER BY length(Main.Fun_RightPlace(l.RecNo)), l.RecNo)
      INTO v_text
      FROM lacking l JOIN Main.Tbl_SystemActionForms s ON s.RecNo = l.RecNo;
    RETURN coalesce(v_text, '');
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_RightsLacking(integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_RightsLacking IS
    'The rights of a list and the catalogue rights above them that the session user lacks, each with where it is given; used by the sale delivery''s refusal (Sal.SP_SaveDocSellar).';
