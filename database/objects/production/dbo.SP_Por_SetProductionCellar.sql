-- Names a daily report's production warehouse (right 7243): one the user may issue documents in and that
-- holds every product of the report in its places when the company keeps items in places. Refused once a
-- receipt stands on the report.
CREATE OR REPLACE FUNCTION dbo.SP_Por_SetProductionCellar(p_company integer, p_recno integer, p_cellar integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
BEGIN
    PERFORM dbo.Fun_Por_RequireRight(7243);
    PERFORM 1 FROM Tbl_Por_DailyReport d WHERE d.Company = v_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گزارش کار پیدا نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF dbo.Fun_Por_ReportHasDocuments(v_company, p_recno) THEN
        RAISE EXCEPTION 'قبلا برای این اسناد رسید صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') c WHERE c.RecNo = p_cellar) THEN
        RAISE EXCEPTION 'برای انبار انتخابی دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject x WHERE x.Company = v_company)
       AND EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject p
                    WHERE p.Company = v_company AND p.RefRecNo = p_recno
                      AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject x
                                        JOIN Tbl_Clr_PhysicalPlace f ON f.Company = x.Company AND f.RecNo = x.RNPhysical
                                       WHERE x.Company = v_company AND f.RNCellar = p_cellar AND x.RNObject = p.RNObject)) THEN
        RAISE EXCEPTION 'انبار انتخاب شده با محصولات رسید شده مطابقت ندارد .' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('Por.ProductionCellar', true);
    UPDATE Tbl_Por_DailyReport SET RNCellarpro = p_cellar WHERE Company = v_company AND RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('Por.ProductionCellar', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SetProductionCellar(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SetProductionCellar(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SetProductionCellar IS
    'Names the production warehouse of a daily report. Called by the daily report window''s warehouse dialog.';
