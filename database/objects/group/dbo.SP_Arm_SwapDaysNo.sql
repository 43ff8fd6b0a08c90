-- Exchanges the daily numbers of two note or temporary group-ledger vouchers of one date, both of the direct
-- member companies of p_company (the relocation window's list), under the numbering lock of the group's
-- year, so that no save takes a daily number of that date meanwhile. The window's right (11026). A voucher
-- with itself changes nothing. Refused, with nothing changed, when either has left the list (checked,
-- deleted, another company) or the dates differ; returns the number of vouchers changed.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_SwapDaysNo(p_company integer, p_source_company integer, p_source integer,
                                                 p_target_company integer, p_target integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_members integer[] := (dbo.Fun_Arm_GroupCompanies(p_company))[2:];
    v_source Tbl_Arm_HeadDocumentAccounting;
    v_target Tbl_Arm_HeadDocumentAccounting;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 11026);
    IF NOT dbo.Fun_Arm_RenumberingLock(p_company, false) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    PERFORM 1 FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE (h.Company = p_source_company AND h.RecNo = p_source) OR (h.Company = p_target_company AND h.RecNo = p_target)
     ORDER BY h.Company, h.RecNo FOR UPDATE;
    SELECT h.* INTO v_source FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = p_source_company AND h.RecNo = p_source AND h.Company = ANY (v_members)
       AND h.DocumentStateNo IN (1, 2) AND h.CodeDocumentSpecies <> 200
       AND dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'شماره سند مبدا نامعتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT h.* INTO v_target FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = p_target_company AND h.RecNo = p_target AND h.Company = ANY (v_members)
       AND h.DocumentStateNo IN (1, 2) AND h.CodeDocumentSpecies <> 200
       AND dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'شماره سند مقصد نامعتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_source.DocumentDate <> v_target.DocumentDate THEN
        RAISE EXCEPTION '%', 'تاریخ سند مبدا "' || v_source.DocumentDate || '" و تاریخ سند مقصد "'
                             || v_target.DocumentDate || '" می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_source.Company = v_target.Company AND v_source.RecNo = v_target.RecNo THEN
        RETURN 0;
    END IF;
    -- The daily numbers of the date are the numbering's: its lock, as a save that takes one.
    PERFORM Main.SP_LockNumberSeries(dbo.Fun_Arm_TreeRoot(p_company), 'Tbl_Arm_HeadDocumentAccounting.DocumentNo',
                                     v_source.FiscalYear);
    UPDATE Tbl_Arm_HeadDocumentAccounting h
       SET DaysNo = CASE WHEN h.Company = v_source.Company AND h.RecNo = v_source.RecNo THEN v_target.DaysNo
                         ELSE v_source.DaysNo END
     WHERE (h.Company = v_source.Company AND h.RecNo = v_source.RecNo)
        OR (h.Company = v_target.Company AND h.RecNo = v_target.RecNo);
    RETURN 2;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SwapDaysNo(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SwapDaysNo(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SwapDaysNo IS
    'Exchanges the daily numbers of two note or temporary member vouchers of one date under the numbering lock. Called by the group relocation window.';
