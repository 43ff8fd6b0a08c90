-- Deletes summary vouchers of the group ledger (the list's chosen rows) of the session's company, all or
-- none: right 496. Returns the number deleted; a key that is not the company's refuses the call.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_DeleteDocumentTotal(p_company integer, p_recnos integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 496);
    DELETE FROM Tbl_Arm_DocumentTotal t WHERE t.Company = p_company AND t.RecNo = ANY (p_recnos);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    IF v_count <> cardinality(p_recnos) THEN
        RAISE EXCEPTION 'سند کل مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_DeleteDocumentTotal(integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_DeleteDocumentTotal(integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_DeleteDocumentTotal IS
    'Deletes chosen summary vouchers of the group ledger. Called by the group summary voucher list.';
