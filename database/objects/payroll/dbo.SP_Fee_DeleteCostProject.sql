-- Deletes the time sheets of a month and cost kind, of one person or (p_person null) of everyone, in the
-- caller's transaction. Needs right 728 and the session's own company; a month whose voucher of the kind is
-- issued or being built keeps them. Result: the number of sheets deleted.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteCostProject(p_company integer, p_person varchar, p_year integer,
                                                        p_month integer, p_kind integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer;
BEGIN
    PERFORM dbo.SP_Fee_TimeSheetRequire(p_company, 728, p_year, p_month, p_kind);
    DELETE FROM Tbl_Fee_HeadCostProject h
     WHERE h.Company = p_company AND h.Year = p_year AND h.Month = p_month AND h.IndexKind = p_kind
       AND (p_person IS NULL OR h.PersonelCode = p_person);
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteCostProject(integer, varchar, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteCostProject(integer, varchar, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteCostProject IS
    'Deletes a month''s time sheets of a kind. Called by the time-sheet window.';
