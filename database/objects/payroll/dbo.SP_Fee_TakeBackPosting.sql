-- Takes back a payroll voucher of the fiscal year, in the caller's transaction: the voucher goes through the
-- posting interface's deletion (the payroll's mark 3), and on its success (code 7) the rows of the payroll
-- documents the ledger recorded against it lose that reference, only where they carry it. Needs right 735
-- and the session's own company. Result: the deletion's code and message (null for 7); any other code leaves
-- the voucher and the rows as they were.
DROP FUNCTION IF EXISTS dbo.SP_Fee_TakeBackPosting(integer, varchar, integer);
CREATE FUNCTION dbo.SP_Fee_TakeBackPosting(p_company integer, p_fiscalyear varchar, p_advertno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_end varchar;
    v_from varchar;
    v_to varchar;
    v_result record;
BEGIN
    PERFORM Clr.SP_RequireRight(735);
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_actor.Company AND y.StartFiscalYear = p_fiscalyear;
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Documents;
    CREATE TEMP TABLE Tmp_Fee_Documents ON COMMIT DROP AS
    SELECT n.DocumentType AS Kind, n.Year, n.Month, n.PayDate, n.BehoofCode, n.FiatValue
      FROM Acc.Fun_PostedSources(v_actor.Company, p_fiscalyear, p_advertno, 3) s
      JOIN Tbl_Fee_PostedDocuments n ON n.Company = v_actor.Company AND n.RecNo = s.RecNo;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Documents) THEN
        RETURN QUERY SELECT 0, Acc.Fun_TakeBackRefusal(0, NULL, p_advertno);
        RETURN;
    END IF;
    SELECT * INTO v_result FROM Acc.SP_TakeBackVoucher(v_actor.Company, v_actor.UserID, p_advertno, p_fiscalyear, 3) t;
    IF v_result.Code <> 7 THEN
        RETURN QUERY SELECT v_result.Code, v_result.Message;
        RETURN;
    END IF;
    -- The voucher's documents' rows read from their span of the fiscal year, as the send read them.
    SELECT min(s.FirstDate), max(s.LastDate) INTO v_from, v_to
      FROM pg_temp.Tmp_Fee_Documents d,
           dbo.Fun_Fee_DocumentDates(p_fiscalyear, v_end, d.Kind, d.Year, d.Month, d.PayDate) s;
    PERFORM dbo.SP_Fee_SetAdvertNo(v_actor.Company, v_from, v_to, p_advertno, 0);
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_TakeBackPosting(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_TakeBackPosting(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_TakeBackPosting IS
    'Takes back a payroll voucher and clears its references, in the caller''s transaction; the contract is in the file''s head. Called by the payroll voucher list.';
