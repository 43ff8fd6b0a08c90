-- The steps of a stored work report besides its save, each under its right for the report's kind
-- (dbo.Fun_Por_ReportRight: daily 4002, project 4004) and the report's row lock: p_step 'Confirm' (a
-- temporary report becomes confirmed), 'Undo' (back to temporary), 'Delete' (a temporary report with its
-- rows), 'Quantities' (on a temporary report: p_drecno null gives every product row its produced quantity
-- as confirmed, a product row's key gives that row p_value). Whatever warehouse documents stand on is refused. Edit and delete of another issuer's report
-- follow the production system's group rights (Tbl_Main_GroupUser, system 3000).
CREATE OR REPLACE FUNCTION dbo.SP_Por_ReportStep(p_company integer, p_recno integer, p_step text,
                                                 p_drecno integer DEFAULT NULL, p_value numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    v_user integer := CASE WHEN Main.Fun_IsInstallationRole() THEN 0 ELSE Main.Fun_SessionUserID(v_company) END;
    v_report Tbl_Por_DailyReport;
BEGIN
    IF p_step NOT IN ('Confirm', 'Undo', 'Delete', 'Quantities') THEN
        RAISE EXCEPTION 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO v_report FROM Tbl_Por_DailyReport r
     WHERE r.Company = v_company AND r.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گزارش کار پیدا نشد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM dbo.Fun_Por_RequireRight(dbo.Fun_Por_ReportRight(v_report.IndexDocument, p_step));
    IF dbo.Fun_Por_ReportHasDocuments(v_company, p_recno) THEN
        RAISE EXCEPTION 'از سند فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_report.Status <> (CASE WHEN p_step = 'Undo' THEN 2 ELSE 1 END) THEN
        RAISE EXCEPTION 'وضعیت گزارش کار در جای دیگر تغییر یافته است' USING ERRCODE = 'check_violation';
    END IF;
    IF p_step = 'Delete' THEN
        IF v_user <> 0 AND v_report.IssuantID IS DISTINCT FROM v_user
           AND NOT EXISTS (SELECT 1 FROM Tbl_Main_GroupUser g
                            WHERE g.Company = v_company AND g.UserID = v_user AND g.UserView = v_report.IssuantID
                              AND g.System = 3000 AND g.AccessDelete = 1) THEN
            RAISE EXCEPTION 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
        DELETE FROM Tbl_Por_DailyReport WHERE Company = v_company AND RecNo = p_recno;
    ELSIF p_step = 'Quantities' THEN
        IF p_drecno IS NULL THEN
            UPDATE Tbl_Por_ProductionObject SET ConfirmedValue = Value
             WHERE Company = v_company AND RefRecNo = p_recno;
        ELSE
            IF coalesce(p_value, 0) <= 0 THEN
                RAISE EXCEPTION 'تعداد تاییدی نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
            END IF;
            UPDATE Tbl_Por_ProductionObject SET ConfirmedValue = p_value
             WHERE Company = v_company AND RefRecNo = p_recno AND DRecNo = p_drecno;
        END IF;
    ELSE
        PERFORM Main.SP_SwitchRule('Por.ReportStatus', true);
        UPDATE Tbl_Por_DailyReport SET Status = CASE WHEN p_step = 'Confirm' THEN 2 ELSE 1 END
         WHERE Company = v_company AND RecNo = p_recno;
        PERFORM Main.SP_SwitchRule('Por.ReportStatus', false);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_ReportStep(integer, integer, text, integer, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_ReportStep(integer, integer, text, integer, numeric) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_ReportStep IS
    'Confirms, takes back, deletes a work report or sets its confirmed quantities. Called by the work report windows.';
