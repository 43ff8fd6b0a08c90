-- Whether a plaque cost document took a cost line ('Buy': a contractor-cost service purchase row, 'Clr': a
-- warehouse row), so that the line's own module holds it as used. Read by the owner, so that a writer who may
-- not see asset documents is held all the same.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_CostLineTaken(p_company integer, p_source text, p_drecno integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Ass_DetailCostPlaque l
                    WHERE l.Company = p_company AND l.Source = p_source
                      AND coalesce(l.RefRecNoClr, l.RefRecNoSer) = p_drecno)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_CostLineTaken(integer, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_CostLineTaken IS
    'Whether a plaque cost document took the cost line. Called by dbo.Fun_Buy_RowHeldReason, dbo.Fun_Buy_ServiceChangeRefusal, dbo.Fun_Buy_PriceChangeRefusal and dbo.Trg_Buy_HeadDocument_State.';
