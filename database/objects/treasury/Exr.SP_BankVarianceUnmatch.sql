-- Undoes the pairing of one item of the user's work area: every item of both sides with its pairing number
-- becomes open again; an open item changes nothing.
CREATE OR REPLACE FUNCTION Exr.SP_BankVarianceUnmatch(p_company integer, p_item integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_VarianceWorker(p_company);
    v_relation integer;
BEGIN
    SELECT t.Relation INTO v_relation FROM Exr.Tbl_VarianceWorkItem t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.AutoNumber = p_item;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد انتخابی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_relation <> 0 THEN
        UPDATE Exr.Tbl_VarianceWorkItem t SET Relation = 0
         WHERE t.Company = p_company AND t.UserID = v_user AND t.Relation = v_relation;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_BankVarianceUnmatch(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_BankVarianceUnmatch(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_BankVarianceUnmatch IS
    'Opens the items of one pairing again. Called by TForm_Exr_BankVariance.';
