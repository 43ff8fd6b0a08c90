-- The order of an asset change or exit among the company's changes and exits of its effective date, under
-- that date's lock of the saving transaction; the document being saved again (p_export, p_change) does
-- not count. Internal to the asset save functions (no grant).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_NextDayNo(p_company integer, p_date text, p_export integer, p_change integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_dayno integer;
BEGIN
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_ass_dayno|' || p_date));
    SELECT coalesce(max(x.DayNo), 0) + 1 INTO v_dayno FROM (
        SELECT e.DayNo FROM Tbl_Ass_HeadExport e
         WHERE e.Company = p_company AND e.OperativeDate = p_date AND e.RecNo <> coalesce(p_export, 0)
        UNION ALL
        SELECT m.DayNo FROM Tbl_Ass_HeadModify m
         WHERE m.Company = p_company AND m.OperativeDate = p_date AND m.RecNo <> coalesce(p_change, 0)) x;
    RETURN v_dayno;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_NextDayNo(integer, text, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_NextDayNo IS
    'The order of an asset change or exit on its effective date. Internal to the asset save functions.';
