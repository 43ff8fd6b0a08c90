-- Whether a settlement line of the company names the terminal (its POS_Id). The settlement lines' table
-- comes with the settlement; until it exists no terminal is in use.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_POSInUse(p_company integer, p_id integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_lines regclass := coalesce(to_regclass('dbo.tbl_recieveandclearingdetails'),
                                 to_regclass('sal.tbl_recieveandclearingdetails'));
    v_used boolean;
BEGIN
    IF v_lines IS NULL OR p_id IS NULL THEN
        RETURN false;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s d WHERE d.Company = $1 AND d.POS_Id = $2)', v_lines)
       INTO v_used USING p_company, p_id;
    RETURN v_used;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_POSInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_POSInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_POSInUse IS
    'Whether a settlement line (Tbl_RecieveAndClearingDetails.POS_Id) names a card-reader terminal. Called by Sal.Trg_Store_POS_Rules and the terminals window.';
