-- Checks vouchers (temporary to checked, the acting user as approver) or unchecks them (checked to
-- temporary, no approver), all in one statement under row locks: any refusal raises its message and
-- changes nothing. p_recnos names the vouchers; with p_run it names one voucher and the run is every
-- voucher of its year up to it in date and daily-number order (checking) or from it on (unchecking),
-- taking only vouchers whose issuer the user may see. The issuer may check his own voucher: the rights
-- 461 and 462 decide. Species 200 is never touched. Returns the number of vouchers changed and the number
-- of the run's vouchers left as they were because their issuer is hidden from the user.
DROP FUNCTION IF EXISTS Acc.SP_CheckDocuments(integer[], boolean, boolean, integer, integer);
CREATE FUNCTION Acc.SP_CheckDocuments(p_recnos integer[], p_checked boolean, p_run boolean DEFAULT false,
                                      p_company integer DEFAULT NULL, p_userid integer DEFAULT NULL,
                                      OUT Changed integer, OUT Hidden integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_from smallint := CASE WHEN p_checked THEN 2 ELSE 3 END;
    v_sel record;
    v_bad record;
    v_run integer[];
BEGIN
    Hidden := 0;
    SELECT * INTO v_actor FROM Acc.Fun_ReviewActor(CASE WHEN p_checked THEN 461 ELSE 462 END, p_company, p_userid);
    -- The approver is recorded: a check needs a user.
    IF p_checked AND v_actor.UserID IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;

    IF p_run THEN
        SELECT h.RecNo, h.FiscalYear, h.DocumentDate, h.DaysNo INTO v_sel
          FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = v_actor.Company AND h.RecNo = p_recnos[1] AND cardinality(p_recnos) = 1
           AND h.CodeDocumentSpecies IS DISTINCT FROM 200;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        SELECT array_agg(r.RecNo) FILTER (WHERE r.Visible), count(*) FILTER (WHERE NOT r.Visible)
          INTO v_run, Hidden
          FROM (SELECT h.RecNo, Acc.Fun_IssuerVisible(h.Company, v_actor.UserID, h.IssuantID, h.RNArm) AS Visible
                  FROM Tbl_Acc_HeadDocumentAccounting h
                 WHERE h.Company = v_actor.Company AND h.FiscalYear = v_sel.FiscalYear
                   AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.DocumentStateNo = v_from
                   AND CASE WHEN p_checked
                            THEN (h.DocumentDate COLLATE "C", h.DaysNo) <= (v_sel.DocumentDate COLLATE "C", v_sel.DaysNo)
                            ELSE (h.DocumentDate COLLATE "C", h.DaysNo) >= (v_sel.DocumentDate COLLATE "C", v_sel.DaysNo)
                       END
                 ORDER BY h.RecNo
                   FOR UPDATE) r;
    ELSE
        PERFORM 1 FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = v_actor.Company AND h.RecNo = ANY (p_recnos)
         ORDER BY h.RecNo
           FOR UPDATE;
        -- Read again after the locks: what another user changed meanwhile counts.
        SELECT r.RecNo, h.DocumentNo, h.DocumentStateNo, h.IssuantID, h.CodeDocumentSpecies INTO v_bad
          FROM unnest(p_recnos) AS r(RecNo)
          LEFT JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = v_actor.Company AND h.RecNo = r.RecNo
         WHERE h.RecNo IS NULL OR h.CodeDocumentSpecies IS NOT DISTINCT FROM 200
            OR h.DocumentStateNo <> v_from
            OR NOT Acc.Fun_IssuerVisible(h.Company, v_actor.UserID, h.IssuantID, h.RNArm)
         ORDER BY h.DocumentNo NULLS FIRST
         LIMIT 1;
        IF FOUND THEN
            IF v_bad.DocumentNo IS NULL OR v_bad.CodeDocumentSpecies IS NOT DISTINCT FROM 200 THEN
                RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
            ELSIF v_bad.DocumentStateNo <> v_from THEN
                RAISE EXCEPTION 'سند شماره % %', v_bad.DocumentNo,
                    CASE WHEN p_checked THEN 'موقت نیست.' ELSE 'بررسی شده نیست.' END
                    USING ERRCODE = 'check_violation';
            ELSE
                RAISE EXCEPTION 'کاربر اجازه دیدن سند شماره % را ندارد.', v_bad.DocumentNo
                    USING ERRCODE = 'insufficient_privilege';
            END IF;
        END IF;
        v_run := p_recnos;
    END IF;

    UPDATE Tbl_Acc_HeadDocumentAccounting h
       SET DocumentStateNo = CASE WHEN p_checked THEN 3 ELSE 2 END,
           SeconderID = CASE WHEN p_checked THEN v_actor.UserID ELSE 0 END
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_run) AND h.DocumentStateNo = v_from;
    GET DIAGNOSTICS Changed = ROW_COUNT;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_CheckDocuments(integer[], boolean, boolean, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_CheckDocuments(integer[], boolean, boolean, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_CheckDocuments IS
    'Checks or unchecks vouchers, or a run of them up to one, in one statement under row locks, and says how many of the run its issuers hide. Called by the checking window and the voucher list.';
