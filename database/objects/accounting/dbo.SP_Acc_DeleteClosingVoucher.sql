-- Removes a year's closing voucher (SystemDocument 2) with its lines, their analysis rows and its
-- attachments, in the caller's transaction: the one way a closing voucher goes, and only while it is
-- neither checked nor final, no other live user holds its edit mark and the next year has no opening
-- voucher of its branch (the header trigger refuses that for every writer). Needs the right to delete
-- vouchers. Raises its refusal; returns the voucher's reference number.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_DeleteClosingVoucher(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_voucher record;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 457);
    SELECT h.RecNo, h.AdvertNo, h.isBusy, h.BusyPid INTO v_voucher FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno AND h.SystemDocument = 2
       AND h.CodeDocumentSpecies IS DISTINCT FROM 200
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند اختتامیه یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF dbo.Fun_Acc_MarkHeldElsewhere(p_company, v_voucher.BusyPid) THEN
        RAISE EXCEPTION '%', 'این سند در حال ویرایش توسط کاربر '
                             || coalesce((SELECT u.UserName FROM Tbl_Main_DefineUser u
                                           WHERE u.Company = p_company AND u.UserID = v_voucher.isBusy), '')
                             || ' می باشد'
            USING ERRCODE = 'lock_not_available';
    END IF;
    PERFORM Main.SP_SwitchRule('yearend', true);
    DELETE FROM Tbl_Acc_Decomposition x USING Tbl_Acc_DetailDocumentAccounting d
     WHERE x.Company = p_company AND d.Company = p_company AND d.RefRecNo = p_recno AND x.DRecNo = d.DRecNo;
    DELETE FROM Tbl_Acc_CashCircuit x USING Tbl_Acc_DetailDocumentAccounting d
     WHERE x.Company = p_company AND d.Company = p_company AND d.RefRecNo = p_recno AND x.DRecNo = d.DRecNo;
    DELETE FROM Acc.Tbl_AttachFileDocument a WHERE a.Company = p_company AND a.RefDocument = p_recno;
    DELETE FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    DELETE FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('yearend', false);
    RETURN v_voucher.AdvertNo;
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_DeleteClosingVoucher(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_DeleteClosingVoucher(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_DeleteClosingVoucher IS
    'Removes a closing voucher that is not checked, final or under the next year''s opening voucher; the one writer that may. Called by the voucher window.';
