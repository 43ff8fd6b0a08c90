-- Frees the edit marks this session holds, and the user's marks whose session ended: of one voucher, or of
-- all the user's vouchers of the company (p_recno null). Another live session's mark stays, the same
-- user's included.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_ReleaseVoucher(p_company integer, p_userid integer, p_recno integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE Tbl_Acc_HeadDocumentAccounting h SET isBusy = 0, BusyPid = NULL
     WHERE h.Company = p_company AND h.isBusy = p_userid AND (p_recno IS NULL OR h.RecNo = p_recno)
       AND NOT dbo.Fun_Acc_MarkHeldElsewhere(h.Company, h.BusyPid);
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_ReleaseVoucher(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_ReleaseVoucher(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_ReleaseVoucher IS
    'Frees the session''s edit marks (and its user''s left by ended sessions) of one voucher or of the company. Called by the voucher entry.';
