-- Swaps the daily numbers of two note or temporary vouchers of one date (the relocation window's moves),
-- with that window's right (466). Returns the number of vouchers changed: 2, or 0 when the two are not
-- such a pair.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_SwapDaysNo(p_company integer, p_source integer, p_target integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 466);
    PERFORM 1 FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo IN (p_source, p_target) ORDER BY h.RecNo FOR UPDATE;
    UPDATE Tbl_Acc_HeadDocumentAccounting h SET DaysNo = o.DaysNo
      FROM Tbl_Acc_HeadDocumentAccounting o
     WHERE h.Company = p_company AND o.Company = h.Company AND h.RecNo IN (p_source, p_target)
       AND o.RecNo IN (p_source, p_target) AND o.RecNo <> h.RecNo AND o.DocumentDate = h.DocumentDate
       AND h.DocumentStateNo IN (1, 2) AND o.DocumentStateNo IN (1, 2);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    IF v_count <> 2 THEN
        RAISE EXCEPTION 'شماره سند مقصد نامعتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_SwapDaysNo(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SwapDaysNo(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SwapDaysNo IS
    'Swaps the daily numbers of two note or temporary vouchers of one date. Called by the relocation window.';
