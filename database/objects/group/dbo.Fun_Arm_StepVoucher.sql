-- The locked header of the group-ledger voucher a state step starts from, of the window company's group and
-- seen by the session's user, in state p_from, while the year is not being renumbered; raises otherwise.
-- Called by the checking and definitive steps, which have checked their right.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_StepVoucher(p_company integer, p_doc_company integer, p_recno integer,
                                                   p_from integer)
RETURNS Tbl_Arm_HeadDocumentAccounting LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_sel Tbl_Arm_HeadDocumentAccounting;
BEGIN
    IF NOT dbo.Fun_Arm_RenumberingLock(p_company, false) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    SELECT h.* INTO v_sel FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = p_doc_company AND h.RecNo = p_recno AND h.CodeDocumentSpecies <> 200
       AND h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company))
       FOR UPDATE;
    IF NOT FOUND OR NOT dbo.Fun_Arm_DocumentVisible(v_sel.Company, v_sel.RNArm, v_sel.IssuantID) THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_sel.DocumentStateNo <> p_from THEN
        RAISE EXCEPTION 'سند شماره % %', v_sel.DocumentNo,
            CASE p_from WHEN 2 THEN 'موقت نیست.' WHEN 3 THEN 'بررسی شده نیست.' ELSE 'قطعی نیست.' END
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_sel;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_StepVoucher(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_StepVoucher IS
    'The locked group voucher a state step starts from, or raises. Called by dbo.SP_Arm_CheckDocuments and dbo.SP_Arm_DefiniteDocuments.';
