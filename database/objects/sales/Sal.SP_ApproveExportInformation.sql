-- Gives or withdraws one of the two approvals of an export record of the session's company: 1 the sales
-- manager's (right 3257), 2 the finance manager's (right 3258). The approval records the session's own
-- user and the server's time; withdrawing clears both.
CREATE OR REPLACE FUNCTION Sal.SP_ApproveExportInformation(p_company integer, p_id integer, p_kind integer,
                                                           p_approve boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_on boolean := coalesce(p_approve, false);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'unknown approval %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Sal.SP_RequireSaleRight(p_company, CASE p_kind WHEN 1 THEN 3257 ELSE 3258 END);
    v_user := Main.Fun_SessionUserID(p_company);
    IF v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر جاری یافت نشد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_kind = 1 THEN
        UPDATE Sal.Tbl_ExportInformations
           SET Status1 = v_on, IssuantId1 = CASE WHEN v_on THEN v_user END,
               IssuantDate1 = CASE WHEN v_on THEN now() END
         WHERE Company = p_company AND ID = p_id;
    ELSE
        UPDATE Sal.Tbl_ExportInformations
           SET Status2 = v_on, IssuantId2 = CASE WHEN v_on THEN v_user END,
               IssuantDate2 = CASE WHEN v_on THEN now() END
         WHERE Company = p_company AND ID = p_id;
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اطلاعات صادرات انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ApproveExportInformation(integer, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ApproveExportInformation(integer, integer, integer, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_ApproveExportInformation IS
    'Gives or withdraws the sales manager''s (1, right 3257) or finance manager''s (2, right 3258) approval of an export record, with the session user and time. Called by TForm_Sal_ExportInformations (sales/export).';
