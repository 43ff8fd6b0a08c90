-- Deletes a voucher of the accounting windows with its lines, their analysis rows, its attachments and, for
-- a voucher issued from a received one, that received copy, in the caller's transaction. The right comes from the voucher itself: a voucher a close-account run issued
-- needs that window's delete right (489 profit and loss, 505 Moein conversion), any other the voucher
-- entry's (457); a voucher another user issued needs the group right to delete that user's vouchers. The
-- voucher's own rules (state, closed year, posted vouchers) are the integrity triggers'. Returns 1 when the
-- voucher was deleted, 0 when there is none.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_DeleteDocument(p_company integer, p_userid integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_voucher record;
    v_refusal text;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    SELECT h.RecNo, h.IssuantID,
           (SELECT CASE c.IndexType WHEN 1 THEN 489 ELSE 505 END FROM Tbl_Acc_CloseAccount c
             WHERE c.Company = h.Company AND c.RefAccounting = h.RecNo LIMIT 1) AS CloseRight
      INTO v_voucher
      FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno
       FOR UPDATE;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, coalesce(v_voucher.CloseRight, 457));
    IF v_voucher.RecNo IS NULL THEN
        RETURN 0;
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND v_voucher.IssuantID IS DISTINCT FROM p_userid
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_GroupUser g
                        WHERE g.Company = p_company AND g.UserID = p_userid AND g.UserView = v_voucher.IssuantID
                          AND g.System = 1000 AND g.AccessDelete = 1) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_refusal := dbo.Fun_Acc_TransferredRefusal(p_company, p_recno);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Acc.Tbl_AttachFileDocument a WHERE a.Company = p_company AND a.RefDocument = p_recno;
    DELETE FROM Tbl_Acc_Temp_HeadDocumentAccounting t
     WHERE t.Company = p_company AND t.Ledger = 0 AND t.RefAccounting = p_recno;
    DELETE FROM Tbl_Acc_Decomposition x USING Tbl_Acc_DetailDocumentAccounting d
     WHERE x.Company = p_company AND d.Company = p_company AND d.RefRecNo = p_recno AND x.DRecNo = d.DRecNo;
    DELETE FROM Tbl_Acc_CashCircuit x USING Tbl_Acc_DetailDocumentAccounting d
     WHERE x.Company = p_company AND d.Company = p_company AND d.RefRecNo = p_recno AND x.DRecNo = d.DRecNo;
    DELETE FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    DELETE FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = p_recno;
    RETURN 1;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_DeleteDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_DeleteDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_DeleteDocument IS
    'Deletes a voucher with its lines, analyses, attachments and received copy, with the right the voucher needs. Called by the voucher entry and the close-account window.';
