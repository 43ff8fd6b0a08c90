-- Deletes what a station product row holds for a window's mode: a forecast (p_kind 1) deletes the row
-- unless it holds actual figures, a standard rate (2) clears its standard cost, an actual rate (0) its
-- actual figures. Runs with the caller's rights (the table's: 7178 delete, 7177 change).
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteObjectStation(p_company integer, p_recno integer, p_kind integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_kind = 1 THEN
        DELETE FROM dbo.Tbl_Cos_DefineObjectStation s
         WHERE s.Company = p_company AND s.RecNo = p_recno
           AND coalesce(s.ActualProduction, 0) = 0 AND coalesce(s.ActualCostofProduction, 0) = 0;
    ELSIF p_kind = 2 THEN
        UPDATE dbo.Tbl_Cos_DefineObjectStation s
           SET StandardCostofProduction = 0, TotalStandardCostofProduction = 0
         WHERE s.Company = p_company AND s.RecNo = p_recno;
    ELSIF p_kind = 0 THEN
        UPDATE dbo.Tbl_Cos_DefineObjectStation s
           SET ActualCostofProduction = 0, ActualProduction = 0, TotalActualCostofProduction = 0, FetchData = NULL
         WHERE s.Company = p_company AND s.RecNo = p_recno;
    ELSE
        RAISE EXCEPTION 'unknown station product mode %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteObjectStation(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteObjectStation IS
    'Deletes or clears a station product row by mode. Called by TForm_Cos_ProductInStation.';
