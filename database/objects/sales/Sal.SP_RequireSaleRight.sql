-- Raises insufficient_privilege unless the caller may act on the company with a sale document right or
-- its twin under the sales processes (Sal.Fun_SaleRightTwins), as Main.Fun_RequireRight for one right.
CREATE OR REPLACE FUNCTION Sal.SP_RequireSaleRight(p_company integer, p_right integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineAccessUser a
                     JOIN Sal.Fun_SaleRightTwins() t ON t.Twin = a.StateIndex AND t.SaleRight = p_right
                    WHERE a.Company = p_company AND a.UserID = Main.Fun_SessionUserID(p_company)) THEN
        PERFORM Main.Fun_RequireRight(p_company, p_right);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RequireSaleRight(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_RequireSaleRight(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_RequireSaleRight IS
    'Raises insufficient_privilege unless the caller holds a sale document right or its twin in the company. Called by the sale functions that write under such a right.';
