-- Refuses an older shop sale (when it still exists) whose rows and factors come to less than zero.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_RequireTotal(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal s WHERE s.Company = p_company AND s.RecNo = p_recno)
       AND Sal.Fun_StoreSal_Total(p_company, p_recno) < 0 THEN
        RAISE EXCEPTION '%', 'مبلغ سند منفی می شود.' USING ERRCODE = 'check_violation',
            DETAIL = format('shop sale %s', p_recno);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_RequireTotal(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_StoreSal_RequireTotal IS
    'Refuses an older shop sale whose total is below zero. Called by Sal.Trg_StoreSal_Total and Sal.SP_StoreSal_StoreFactors.';
