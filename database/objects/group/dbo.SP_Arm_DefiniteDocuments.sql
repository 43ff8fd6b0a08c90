-- Makes a checked group-ledger voucher definitive (p_definite) or takes a definitive one back to checked, in
-- voucher-number order over the group's numbering scope and year, in one transaction under row locks:
-- making N definitive is refused while a voucher numbered below N is a note or temporary, and takes the
-- checked vouchers below N with it; taking N back is refused while a definitive voucher from N on lies in a
-- summary voucher's period, and takes the definitive vouchers above N with it. p_cascade says the user
-- agreed to the vouchers taken with it: without it their presence refuses the call. Rights 464 and 465; one
-- run of a group at a time, refused while the year is renumbered. Species 200 is never touched. Any refusal
-- raises its message and changes nothing. Returns the number of vouchers changed.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_DefiniteDocuments(p_company integer, p_doc_company integer, p_recno integer,
                                                        p_definite boolean, p_cascade boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from smallint := CASE WHEN p_definite THEN 3 ELSE 4 END;
    v_scope integer[] := dbo.Fun_Arm_NumberScope(p_company);
    v_sel Tbl_Arm_HeadDocumentAccounting;
    v_others integer;
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_definite THEN 464 ELSE 465 END);
    PERFORM pg_advisory_xact_lock(dbo.Fun_Arm_TreeRoot(p_company), hashtext('tbl_arm_definite'));

    v_sel := dbo.Fun_Arm_StepVoucher(p_company, p_doc_company, p_recno, v_from);
    -- The vouchers below N (making definitive) or above it (taking back), whatever the user sees of them.
    PERFORM 1 FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = ANY (v_scope) AND h.FiscalYear = v_sel.FiscalYear AND h.CodeDocumentSpecies <> 200
       AND CASE WHEN p_definite THEN h.DocumentNo < v_sel.DocumentNo ELSE h.DocumentNo > v_sel.DocumentNo END
     ORDER BY h.Company, h.RecNo
       FOR UPDATE;

    IF p_definite THEN
        IF EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
                    WHERE h.Company = ANY (v_scope) AND h.FiscalYear = v_sel.FiscalYear
                      AND h.CodeDocumentSpecies <> 200 AND h.DocumentNo < v_sel.DocumentNo
                      AND h.DocumentStateNo < 3) THEN
            RAISE EXCEPTION 'تعداد از اسناد بررسي نشده است.' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF dbo.Fun_Arm_DefiniteInSummary(p_company, v_sel.FiscalYear, v_sel.DocumentNo) THEN
        RAISE EXCEPTION 'برای اسناد انتخابی سند کل صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT count(*) INTO v_others FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = ANY (v_scope) AND h.FiscalYear = v_sel.FiscalYear AND h.CodeDocumentSpecies <> 200
       AND h.DocumentStateNo = v_from
       AND CASE WHEN p_definite THEN h.DocumentNo < v_sel.DocumentNo ELSE h.DocumentNo > v_sel.DocumentNo END;
    IF v_others > 0 AND NOT p_cascade THEN
        RAISE EXCEPTION '%', CASE WHEN p_definite THEN 'اسناد قبل از اين سند قطعي شود؟'
                                  ELSE 'بعد از اين سند ، سند قطعي وجود دارد.' END
            USING ERRCODE = 'check_violation';
    END IF;

    UPDATE Tbl_Arm_HeadDocumentAccounting h SET DocumentStateNo = CASE WHEN p_definite THEN 4 ELSE 3 END
     WHERE h.Company = ANY (v_scope) AND h.FiscalYear = v_sel.FiscalYear AND h.CodeDocumentSpecies <> 200
       AND h.DocumentStateNo = v_from
       AND ((h.Company = v_sel.Company AND h.RecNo = v_sel.RecNo)
            OR CASE WHEN p_definite THEN h.DocumentNo < v_sel.DocumentNo ELSE h.DocumentNo > v_sel.DocumentNo END);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_DefiniteDocuments(integer, integer, integer, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_DefiniteDocuments(integer, integer, integer, boolean, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_DefiniteDocuments IS
    'Makes a checked group voucher definitive with the checked ones below it, or takes a definitive one back with those above it, in one transaction. Called by the group definitive window.';
