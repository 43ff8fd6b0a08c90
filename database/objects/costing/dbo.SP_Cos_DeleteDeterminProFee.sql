-- Deletes a station's material cost determination with its products (right 7462).
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteDeterminProFee(p_company integer, p_recno integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7462);
    DELETE FROM dbo.Tbl_Cos_HeadDeterminProFee h WHERE h.Company = p_company AND h.RecNo = p_recno;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteDeterminProFee(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteDeterminProFee(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteDeterminProFee IS
    'Deletes a station''s material cost determination (right 7462). Called by TForm_Cos_DeterminProFee.';
