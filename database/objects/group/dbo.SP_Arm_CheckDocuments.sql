-- Checks group-ledger vouchers (temporary to checked, the session's user as checker) or takes the check back
-- (checked to temporary), in one statement under row locks: the voucher (p_doc_company, p_recno) of the
-- window company's group, or with p_run the run up to it (checking) or from it on (taking back) in date and
-- daily-number order over the group's vouchers of its year that the user sees. Rights 461 and 462. Refused,
-- with nothing changed, for a voucher another live session holds in its edit mark (in a run, any of it) and
-- while the year is renumbered. Species 200 is never touched. Returns the number of vouchers changed.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_CheckDocuments(p_company integer, p_doc_company integer, p_recno integer,
                                                     p_checked boolean, p_run boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_from smallint := CASE WHEN p_checked THEN 2 ELSE 3 END;
    v_sel Tbl_Arm_HeadDocumentAccounting;
    v_held record;
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_checked THEN 461 ELSE 462 END);
    v_user := Main.Fun_SessionUserID(p_company);
    v_sel := dbo.Fun_Arm_StepVoucher(p_company, p_doc_company, p_recno, v_from);

    DROP TABLE IF EXISTS pg_temp.Tmp_Arm_CheckRun;
    CREATE TEMP TABLE Tmp_Arm_CheckRun ON COMMIT DROP AS
    SELECT h.Company, h.RecNo, h.DocumentNo, h.BusyPid FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company)) AND h.FiscalYear = v_sel.FiscalYear
       AND h.CodeDocumentSpecies <> 200 AND h.DocumentStateNo = v_from
       AND ((h.Company = v_sel.Company AND h.RecNo = v_sel.RecNo)
            OR (p_run AND dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID)
                AND CASE WHEN p_checked
                         THEN (h.DocumentDate COLLATE "C", h.DaysNo) <= (v_sel.DocumentDate COLLATE "C", v_sel.DaysNo)
                         ELSE (h.DocumentDate COLLATE "C", h.DaysNo) >= (v_sel.DocumentDate COLLATE "C", v_sel.DaysNo)
                    END))
     ORDER BY h.Company, h.RecNo
       FOR UPDATE OF h;

    -- An edit mark of another live session: its window would save over the step.
    SELECT r.DocumentNo, r.BusyPid INTO v_held FROM pg_temp.Tmp_Arm_CheckRun r
     WHERE dbo.Fun_Arm_BusyHeld(r.Company, r.RecNo, r.BusyPid) ORDER BY r.DocumentNo LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'سند شماره %: %', v_held.DocumentNo, dbo.Fun_Arm_BusyHolder(v_held.BusyPid)
            USING ERRCODE = 'lock_not_available';
    END IF;

    UPDATE Tbl_Arm_HeadDocumentAccounting h
       SET DocumentStateNo = CASE WHEN p_checked THEN 3 ELSE 2 END,
           SeconderID = CASE WHEN p_checked THEN v_user END
      FROM pg_temp.Tmp_Arm_CheckRun r
     WHERE h.Company = r.Company AND h.RecNo = r.RecNo AND h.DocumentStateNo = v_from;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_CheckDocuments(integer, integer, integer, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_CheckDocuments(integer, integer, integer, boolean, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_CheckDocuments IS
    'Checks or takes back the check of a group-ledger voucher or a run up to or from it, in one statement. Called by the group checking window.';
