-- Takes back a voucher issued for treasury documents, in the caller's transaction: the voucher goes through
-- the posting interface's deletion, and on its success (code 7) the voucher's documents return to the
-- temporary state (3) and its record with its links goes. Needs right 325; the voucher must be one the
-- treasury recorded, so a take-back never clears another module's reference. Result: the deletion's code
-- and message (null for 7); any other code leaves everything as it was.
DROP FUNCTION IF EXISTS Exr.SP_DeleteDocuments(integer, varchar, integer);
CREATE FUNCTION Exr.SP_DeleteDocuments(p_company integer, p_fiscalyear varchar, p_advertno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 325);
    v_batch integer;
    v_result record;
BEGIN
    SELECT b.RecNo INTO v_batch FROM Tbl_Exr_HeadDocuments b
     WHERE b.Company = p_company AND b.FiscalYear = p_fiscalyear AND b.AdvertNo = p_advertno FOR UPDATE;
    IF v_batch IS NULL THEN
        RETURN QUERY SELECT 0, ' سند حسابداری با عطف ' || p_advertno || '  وجود ندارد یا در دسترس کاربر نیست ';
        RETURN;
    END IF;
    SELECT * INTO v_result FROM Acc.SP_DeleteDocumentAccounting(p_company, v_user, p_advertno, p_fiscalyear, 1) r;
    IF v_result.DAdvertNo <> 7 THEN
        RETURN QUERY SELECT v_result.DAdvertNo, v_result.Message;
        RETURN;
    END IF;
    -- The take-back is the posted documents' only way back (the state trigger).
    PERFORM Main.SP_SwitchRule('Exr.Posting', true);
    UPDATE Tbl_Exr_HeadDocument h SET IndexState = 3
      FROM Tbl_Exr_DetailDocuments l
     WHERE l.Company = p_company AND l.RefRecNo = v_batch AND h.Company = p_company AND h.RecNo = l.AdvertRecNo
       AND h.IndexState = 4;
    PERFORM Main.SP_SwitchRule('Exr.Posting', false);
    DELETE FROM Tbl_Exr_HeadDocuments b WHERE b.Company = p_company AND b.RecNo = v_batch;
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteDocuments(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteDocuments(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteDocuments IS
    'Takes back a treasury voucher and returns its documents to the temporary state, in the caller''s transaction; the contract is in the file''s head. Called by TDM_Exr::fTakeBackVoucher.';
