-- The stored instalments of a sale document of the session's company, in order, with the average due days;
-- the amounts (and the rate that makes the interest) only for a user with right 3341; none of a document
-- whose process is hidden from the user.
CREATE OR REPLACE FUNCTION Sal.Fun_PayMentRows(p_company integer, p_ref integer)
RETURNS TABLE (RecNo integer, Num integer, Date varchar, SumDay integer, DocumentDate varchar, Rial numeric,
               Interest numeric, PercentPay numeric, SumPrice numeric, PayHead integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_shows boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT p.RecNo, p.Num, p.Date, p.SumDay, p.DocumentDate,
           CASE WHEN v_shows THEN p.Rial END, CASE WHEN v_shows THEN p.Interest END,
           CASE WHEN v_shows THEN p.PercentPay END, CASE WHEN v_shows THEN p.SumPrice END,
           CASE WHEN sum(p.Rial) OVER () = 0 THEN 0
                ELSE round(sum(p.Rial * p.SumDay) OVER () / sum(p.Rial) OVER (), 0)::integer END
      FROM Sal.Tbl_PayMent p
     WHERE p.Company = p_company AND p.RefRecNo = p_ref
       AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = p.Company AND h.RecNo = p.RefRecNo
                      AND coalesce(h.RefProcess <> ALL (Sal.Fun_HiddenProcesses()), true))
     ORDER BY p.Num, p.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PayMentRows(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_PayMentRows(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_PayMentRows IS
    'The stored instalments of a sale document, amounts only with right 3341. Called by the instalments window.';
