-- The items of an insurance form that make its work period: the start (the form's first date item that
-- leads to a decree), the end (its last date item that does not), neither of them the base date, and the
-- note (its first text item that does not lead to a decree). Null where the form has none.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_WorkPeriodItems(p_company integer, p_form integer)
RETURNS TABLE (StartItem integer, EndItem integer, NoteItem integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH s AS (SELECT (SELECT FeeBaseDate FROM Main.Tbl_SystemManager WHERE Company = p_company) AS base),
    i AS (SELECT i.RefBehoof, i.fOrder, i.ID, i.fLeadToFiat, b.INTypeIndex
            FROM Main.Tbl_FormItems i
            JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
           WHERE i.Company = p_company AND i.RefForm = p_form AND i.RefBehoof IS DISTINCT FROM (SELECT base FROM s))
    SELECT (SELECT RefBehoof FROM i WHERE INTypeIndex = 9 AND fLeadToFiat = 1 ORDER BY fOrder, ID LIMIT 1),
           (SELECT RefBehoof FROM i WHERE INTypeIndex = 9 AND fLeadToFiat = 0 ORDER BY fOrder DESC, ID DESC LIMIT 1),
           (SELECT RefBehoof FROM i WHERE INTypeIndex = 8 AND fLeadToFiat = 0 ORDER BY fOrder, ID LIMIT 1)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_WorkPeriodItems(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_WorkPeriodItems(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_WorkPeriodItems IS
    'The start, end and note items of an insurance form''s work period. Read by the work-period save and the forms frame.';
