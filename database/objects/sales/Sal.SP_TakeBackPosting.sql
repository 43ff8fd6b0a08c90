-- Takes back a sales voucher of the session's company, in the caller's transaction: the voucher goes
-- through the posting interface's deletion (the sales module's mark 6), and on its success (code 7) the
-- documents the ledger recorded against that voucher lose its reference, only those and only where they
-- still carry it. The documents are locked while this runs. Needs right 3139. Result: the deletion's code
-- and message (null for 7); any other code leaves voucher and documents as they were.
DROP FUNCTION IF EXISTS Sal.SP_TakeBackPosting(integer, varchar, integer);
CREATE FUNCTION Sal.SP_TakeBackPosting(p_company integer, p_fiscalyear varchar, p_advertno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record;
    v_heads integer[];
    v_result record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3139) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT array_agg(s.RNDocument ORDER BY s.RNDocument) INTO v_heads
      FROM Tbl_Acc_HeadDocumentAccounting a
      JOIN Acc.Tbl_PostedDocuments s ON s.Company = a.Company AND s.BuildID = 6 AND s.RefRecNo = a.RecNo
     WHERE a.Company = v_actor.Company AND a.AdvertNo = p_advertno AND a.FiscalYear = p_fiscalyear
       AND a.BuildID = 6;
    IF v_heads IS NULL THEN
        RETURN QUERY SELECT 0, Acc.Fun_TakeBackRefusal(0, NULL, p_advertno);
        RETURN;
    END IF;
    PERFORM 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads)
     ORDER BY h.RecNo FOR UPDATE;

    SELECT * INTO v_result FROM Acc.SP_DeleteDocumentAccounting(v_actor.Company, v_actor.UserID, p_advertno,
                                                                p_fiscalyear, 6) r;
    IF v_result.DAdvertNo <> 7 THEN
        RETURN QUERY SELECT v_result.DAdvertNo, Acc.Fun_TakeBackRefusal(v_result.DAdvertNo, v_result.Message, p_advertno);
        RETURN;
    END IF;
    PERFORM Main.SP_SwitchRule('Sal.TakeBackPosting', true);
    UPDATE Sal.Tbl_HeadDocument h SET AdvertNo = NULL
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads) AND h.AdvertNo = p_advertno;
    PERFORM Main.SP_SwitchRule('Sal.TakeBackPosting', false);
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_TakeBackPosting(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_TakeBackPosting(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_TakeBackPosting IS
    'Takes back a sales voucher and clears its documents'' reference, in the caller''s transaction; the contract is in the file''s head. Called by the sales voucher list.';
