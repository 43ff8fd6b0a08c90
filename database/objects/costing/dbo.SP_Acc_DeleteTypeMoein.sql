-- Deletes a cost-factor type under the table's delete right (512), unless it is in use.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_DeleteTypeMoein(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF dbo.Fun_Acc_TypeMoeinInUse(p_company, p_recno) THEN
        RAISE EXCEPTION 'اين رکورد قابل تغییر یا حذف  نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM dbo.Tbl_Acc_DefineTypeMoein t WHERE t.Company = p_company AND t.RecNo = p_recno;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_DeleteTypeMoein(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_DeleteTypeMoein IS
    'Deletes a cost-factor type not in use (right 512). Called by TForm_Acc_DefineTypeMoein.';
