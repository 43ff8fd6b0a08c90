-- Deletes a sales forecast row with its days and their instalments, unless it is in use
-- (dbo.Fun_Bud_SalObjectInUse). Runs with the caller's rights (404, held by the tables).
CREATE OR REPLACE FUNCTION dbo.SP_Bud_DeleteSalObject(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_bad text := dbo.Fun_Bud_SalObjectInUse(p_company, p_recno);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF v_bad IS NOT NULL THEN
        RAISE EXCEPTION '%', v_bad USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM dbo.Tbl_Bud_RecoveryInstallMents i WHERE i.Company = p_company AND i.RecNoSale = p_recno;
    DELETE FROM dbo.Tbl_Bud_SalObject s WHERE s.Company = p_company AND s.RecNo = p_recno;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_DeleteSalObject(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_DeleteSalObject IS
    'Deletes a sales forecast row with its days and instalments. Called by TForm_Bud_SalObject.';
