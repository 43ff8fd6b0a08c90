-- Refuses a change of a receiver row (on a sending server) or a sender row (on a receiving server) that is
-- in use: a receiver row batches were cut for, a sender row batches were applied from, or a row whose
-- schedule is installed. Called by the rows' trigger for every writer and by the drops of a row's slot and
-- subscription, which cannot be undone and so must not run for a row that stays. A definer, since users
-- do not read the server register; it answers only for the session's company.
CREATE OR REPLACE FUNCTION Rep.SP_RequireServerRowFree(p_receiver boolean, p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_message text;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RETURN;
    END IF;
    IF p_receiver THEN
        SELECT CASE WHEN EXISTS (SELECT 1 FROM Rep.Tbl_BatchReceiver b
                                  WHERE b.Company = r.Company AND b.RefReceiver = r.RecNo)
                    THEN 'برای رکورد انتخابی بچ ایجاد شده است.'
                    WHEN r.InstallJob = 1 THEN 'برای سرور انتخابی زمانبندی نصب شده است.' END
          INTO v_message
          FROM Rep.Tbl_ServerReceiver r WHERE r.Company = p_company AND r.RecNo = p_recno;
    ELSE
        SELECT CASE WHEN EXISTS (SELECT 1 FROM Rep.Tbl_BatchSender b
                                  WHERE b.Company = s.Company AND b.RefSender = s.RecNo)
                    THEN format('از سرور "%s" استفاده شده است.', btrim(d.ServerName, '[]'))
                    WHEN s.InstallJob = 1 THEN 'برای سرور انتخابی زمانبندی نصب شده است.' END
          INTO v_message
          FROM Rep.Tbl_ServerSender s
          LEFT JOIN Rep.Tbl_DefineServer d ON d.Company = s.Company AND d.ServerCode = s.ServerCode
         WHERE s.Company = p_company AND s.RecNo = p_recno;
    END IF;
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'TS003';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_RequireServerRowFree(boolean, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_RequireServerRowFree(boolean, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_RequireServerRowFree IS
    'Refuses a change of a receiver or sender row in use (batches, an installed schedule). Called by Rep.Trg_ServerRow_InUse, Rep.SP_CloseReceiver and Rep.SP_Unsubscribe.';
