-- Whether the session's user holds a sale document right or its twin (Sal.Fun_SaleRightTwins), as
-- Main.Fun_HasRight asks one right.
CREATE OR REPLACE FUNCTION Sal.Fun_HasSaleRight(p_right integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_HasRight(p_right)
        OR EXISTS (SELECT 1 FROM Sal.Fun_SaleRightTwins() t WHERE t.SaleRight = p_right AND Main.Fun_HasRight(t.Twin));
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_HasSaleRight(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_HasSaleRight(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_HasSaleRight IS
    'Whether the session user holds a sale document right or its twin under the sales processes. Called by the sale document checks.';
