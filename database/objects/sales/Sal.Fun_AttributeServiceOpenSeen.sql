-- Sal.Fun_AttributeServiceOpen for the warehouse rows the session's user may see: the session's company,
-- warehouses where the user views documents. What sale rows took is counted whoever wrote them.
CREATE OR REPLACE FUNCTION Sal.Fun_AttributeServiceOpenSeen(p_rows integer[])
RETURNS TABLE (DRecNo integer, RefService integer, OpenQty numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    RETURN QUERY
    SELECT o.DRecNo, o.RefService, o.OpenQty
      FROM Sal.Fun_AttributeServiceOpen(
               v_company,
               ARRAY(SELECT w.DRecNo FROM Tbl_Clr_DetailDocument w
                       JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
                      WHERE w.Company = v_company AND w.DRecNo = ANY (p_rows)
                        AND coalesce(w.DRNCellar, wh.RNCellar) IN (
                                SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) u))) o;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_AttributeServiceOpenSeen(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_AttributeServiceOpenSeen(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_AttributeServiceOpenSeen IS
    'Open service quantities of the warehouse rows the session''s user may see. Called by Sal.Fun_AttributeServiceRows.';
