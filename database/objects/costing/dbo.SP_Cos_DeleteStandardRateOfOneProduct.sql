-- Deletes a station's rate sheet of a period and kind with its rows: its standard and actual figures go
-- together. Rights: the mode's delete (7421, 7423, 7425, 7427). Nothing kept is no refusal.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteStandardRateOfOneProduct(p_company integer, p_period integer,
                                                                     p_station integer, p_kind integer,
                                                                     p_actual boolean)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع نرخ را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN p_actual THEN 7425 ELSE 7421 END + (p_kind - 1) * 2);
    DELETE FROM dbo.Tbl_Cos_StandardRateOfOneProduct h
     WHERE h.Company = p_company AND h.RNPeriod = p_period AND h.RNStation = p_station AND h.KindIndex = p_kind;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteStandardRateOfOneProduct(integer, integer, integer, integer, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteStandardRateOfOneProduct(integer, integer, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteStandardRateOfOneProduct IS
    'Deletes a station''s rate sheet of a period and kind (rights 7421-7427). Called by TForm_Cos_StandardRateOfOneProduct.';
