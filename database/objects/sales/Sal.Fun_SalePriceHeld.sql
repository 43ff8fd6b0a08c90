-- What holds a declaration of the session's company from a change or delete: the later sale or later
-- declaration of its items (Sal.Fun_SalePriceLaterUse) with its message, no row when nothing does. The
-- window asks it before entering an edit; the state triggers hold the same rule for every writer.
CREATE OR REPLACE FUNCTION Sal.Fun_SalePriceHeld(p_recno integer, p_company integer DEFAULT NULL)
RETURNS TABLE (Reason integer, Message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := coalesce(p_company, Main.Fun_SessionCompany());
    v_head record;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(v_company);
    SELECT h.* INTO v_head FROM Sal.Tbl_HeadSalePrice h WHERE h.Company = v_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    RETURN QUERY SELECT u.Reason, u.Message
                   FROM Sal.Fun_SalePriceLaterUse(v_head.Company, v_head.RecNo, v_head.StartDate, v_head.RefValuta,
                                                  v_head.RefSaleCenter, v_head.RefSaleMethod, v_head.RefProcess) u;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePriceHeld(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SalePriceHeld(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SalePriceHeld IS
    'The later sale or declaration that holds a declaration, with its message. Called by the declaration window before an edit.';
