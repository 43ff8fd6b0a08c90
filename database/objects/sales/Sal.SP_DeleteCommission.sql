-- Deletes a commission calculation of the session's company under right 3161: its hits, its agents and its
-- header in one statement (the agents and hits go with the header), so nothing of it is ever left half
-- deleted. An inactive period keeps its calculations (Trg_Sal_HeadCommission_Period).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteCommission(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3161);
    DELETE FROM Sal.Tbl_HeadCommission WHERE Company = p_company AND RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'محاسبه پورسانت یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteCommission(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteCommission(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteCommission IS
    'Deletes a commission calculation with its agents and hits. Called by the commission list window.';
