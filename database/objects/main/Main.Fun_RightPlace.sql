-- Where a right is given, as a sentence a refusal ends with: its path in the rights catalogue from its
-- module down, as the rights window's tree shows it; empty for a right outside the catalogue.
CREATE OR REPLACE FUNCTION Main.Fun_RightPlace(p_right integer)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_path text;
BEGIN
    IF coalesce(p_right, 0) <= 0 THEN
        RETURN '';
    END IF;
    WITH RECURSIVE up(RecNo, acParent, acName, Depth) AS (
        SELECT s.RecNo, s.acParent, s.acName, 0 FROM Main.Tbl_SystemActionForms s WHERE s.RecNo = p_right
        UNION ALL
        SELECT s.RecNo, s.acParent, s.acName, up.Depth + 1
          FROM Main.Tbl_SystemActionForms s JOIN up ON s.RecNo = up.acParent
         WHERE up.RecNo > 0 AND up.Depth < 12)
    SELECT string_agg('«' || btrim(up.acName) || '»', ' → ' ORDER BY up.Depth DESC) INTO v_path FROM up;
    IF coalesce(v_path, '') = '' THEN
        RETURN '';
    END IF;
    RETURN 'این دسترسی در «تنظیمات سیستم» → «تنظيم محدوده دسترسي کاربران» زیر ' || v_path || ' داده می شود.';
END $$;

COMMENT ON FUNCTION Main.Fun_RightPlace IS
    'Where a right is given in the rights window, as a sentence. Called by the client''s refusals (fAccessDenied) and by Sal.SP_SaveDocSellar.';
