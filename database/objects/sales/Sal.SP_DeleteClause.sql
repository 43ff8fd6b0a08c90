-- Deletes a condition of a sale factor of the session's company with its items and tiers, under right
-- 3121; refused while a sale document dated inside its dates carries the factor (Trg_Sal_Clause_InUse).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteClause(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3121);
    DELETE FROM Sal.Tbl_HeadClause WHERE Company = p_company AND RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'شرط انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteClause(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteClause(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteClause IS
    'Deletes a sale factor''s condition with its items and tiers under right 3121. Called by the conditions window.';
