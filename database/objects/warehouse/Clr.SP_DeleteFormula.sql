-- Deletes an item formula with its components in one statement (right 1052, the formula window's delete
-- right), refused while an automatic document names it.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteFormula(p_recno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(1052);
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('Tbl_Clr_HeadFormulaObject'));
    IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailAutoDocument a WHERE a.Company = v_actor.Company AND a.RefFormula = p_recno) THEN
        RAISE EXCEPTION 'فرمول انتخابی در معرفی اسناد اتوماتیک استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Clr_HeadFormulaObject h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteFormula(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteFormula(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteFormula IS
    'Deletes an item formula unless an automatic document names it. Called by the item formula list.';
