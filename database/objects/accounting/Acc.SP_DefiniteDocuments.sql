-- Finalises a checked voucher (p_definite) or takes a final one back to checked, in voucher-number order,
-- all in one transaction under row locks. Finalising N is refused while a voucher below N is a note or
-- temporary, and takes the checked vouchers below N with it; taking N back is refused while a final
-- voucher from N on lies in a summary voucher's range, and takes the final vouchers above N with it. The
-- vouchers taken with it must be vouchers the user may see, and p_cascade says the user agreed to them:
-- without it their presence refuses the call. Species 200 is never touched. Runs of one company wait for
-- each other; a running renumbering refuses. Any refusal raises its message and changes nothing. Returns
-- the number of vouchers changed.
CREATE OR REPLACE FUNCTION Acc.SP_DefiniteDocuments(p_recno integer, p_definite boolean, p_cascade boolean,
                                                    p_company integer DEFAULT NULL, p_userid integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_sel record;
    v_from smallint := CASE WHEN p_definite THEN 3 ELSE 4 END;
    v_others integer[];
    v_count integer;
BEGIN
    SELECT * INTO v_actor FROM Acc.Fun_ReviewActor(CASE WHEN p_definite THEN 464 ELSE 465 END, p_company, p_userid);
    IF NOT dbo.Fun_Acc_ShareRenumberingLock(v_actor.Company) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_acc_definite'));

    SELECT h.RecNo, h.FiscalYear, h.DocumentNo, h.DocumentStateNo, h.IssuantID, h.RNArm INTO v_sel
      FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.CodeDocumentSpecies IS DISTINCT FROM 200
       FOR UPDATE;
    IF NOT FOUND OR NOT Acc.Fun_IssuerVisible(v_actor.Company, v_actor.UserID, v_sel.IssuantID, v_sel.RNArm) THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_sel.DocumentStateNo <> v_from THEN
        RAISE EXCEPTION 'سند شماره % %', v_sel.DocumentNo,
            CASE WHEN p_definite THEN 'بررسی شده نیست.' ELSE 'قطعی نیست.' END USING ERRCODE = 'check_violation';
    END IF;
    -- The vouchers below N (finalising) or from N on (taking back), locked in number order.
    PERFORM 1 FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = v_actor.Company AND h.FiscalYear = v_sel.FiscalYear
       AND h.CodeDocumentSpecies IS DISTINCT FROM 200
       AND CASE WHEN p_definite THEN h.DocumentNo < v_sel.DocumentNo ELSE h.DocumentNo > v_sel.DocumentNo END
     ORDER BY h.DocumentNo
       FOR UPDATE;

    IF p_definite THEN
        IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                    WHERE h.Company = v_actor.Company AND h.FiscalYear = v_sel.FiscalYear
                      AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.DocumentNo < v_sel.DocumentNo
                      AND h.DocumentStateNo < 3) THEN
            RAISE EXCEPTION 'تعداد از اسناد بررسي نشده است.' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF Acc.Fun_FinalInSummary(v_actor.Company, v_sel.FiscalYear, v_sel.DocumentNo) THEN
        RAISE EXCEPTION 'برای اسناد انتخابی سند کل صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;

    SELECT array_agg(h.RecNo) INTO v_others
      FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = v_actor.Company AND h.FiscalYear = v_sel.FiscalYear
       AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.DocumentStateNo = v_from
       AND CASE WHEN p_definite THEN h.DocumentNo < v_sel.DocumentNo ELSE h.DocumentNo > v_sel.DocumentNo END;
    IF v_others IS NOT NULL THEN
        IF NOT p_cascade THEN
            RAISE EXCEPTION '%', CASE WHEN p_definite THEN 'اسناد بررسي شده قبل از اين سند وجود دارد.'
                                      ELSE 'بعد از اين سند ، سند قطعي وجود دارد.' END
                USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                    WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_others)
                      AND NOT Acc.Fun_IssuerVisible(h.Company, v_actor.UserID, h.IssuantID, h.RNArm)) THEN
            RAISE EXCEPTION 'اسناد کاربرانی که دیدن آنها مجاز نیست در این محدوده قرار دارد.'
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;

    UPDATE Tbl_Acc_HeadDocumentAccounting h SET DocumentStateNo = CASE WHEN p_definite THEN 4 ELSE 3 END
     WHERE h.Company = v_actor.Company AND h.DocumentStateNo = v_from
       AND (h.RecNo = v_sel.RecNo OR h.RecNo = ANY (v_others));
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_DefiniteDocuments(integer, boolean, boolean, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_DefiniteDocuments(integer, boolean, boolean, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_DefiniteDocuments IS
    'Finalises a checked voucher with the checked ones below it, or takes a final one back with the final ones above it, in one transaction. Called by the finalising window.';
