-- Voids (p_invalidate true) or restores the leaves p_serials of cheque book p_book (right 256), in the
-- caller's transaction. Only a leaf that no cheque issue holds, or whose cheque was returned, changes: each
-- leaf is locked first, so an issue of it in another session is waited for and then refused here.
-- p_issue 233: the leaves of note book p_book instead (right 375), a note's leaf changing only while its
-- latest step is a return (236) or it was never issued.
-- Result: the number of leaves changed.
DROP FUNCTION IF EXISTS Exr.SP_InvalidateLeaves(integer, integer, bigint[], boolean);
CREATE FUNCTION Exr.SP_InvalidateLeaves(p_company integer, p_book integer, p_serials bigint[],
                                        p_invalidate boolean, p_issue integer DEFAULT 203)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_note boolean := p_issue = 233;
    v_user integer := Exr.Fun_ActingUser(p_company, CASE WHEN p_issue = 233 THEN 375 ELSE 256 END);
    v_book Tbl_Exr_DefineCheque%ROWTYPE;
    v_serial bigint;
    v_count integer;
BEGIN
    IF v_note THEN
        SELECT b.Company, b.RecNo, b.Series INTO v_book.Company, v_book.RecNo, v_book.Series
          FROM Tbl_Exr_DefineDraft b WHERE b.Company = p_company AND b.RecNo = p_book;
    ELSE
        SELECT * INTO v_book FROM Tbl_Exr_DefineCheque b WHERE b.Company = p_company AND b.RecNo = p_book;
    END IF;
    IF v_book.RecNo IS NULL THEN
        RAISE EXCEPTION '%', (CASE WHEN v_note THEN 'دسته سفته مورد نظر یافت نشد' ELSE 'دسته چک مورد نظر یافت نشد' END)
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_user <> 0 AND NOT v_note AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_book.RNAccountBank) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The same instrument locks the treasury save takes, then the leaves in one order.
    PERFORM pg_advisory_xact_lock(hashtext('exr.instrument:' || p_company), k.Key)
       FROM (SELECT DISTINCT hashtext('S' || v_book.Series || '/' || s) AS Key FROM unnest(p_serials) s ORDER BY 1) k;
    IF v_note THEN
        PERFORM 1 FROM Tbl_Exr_DetailDraft l
         WHERE l.Company = p_company AND l.RefRecNo = p_book AND l.Serial = ANY (p_serials) ORDER BY l.DRecNo FOR UPDATE;
    ELSE
        PERFORM 1 FROM Tbl_Exr_DetailCheque l
         WHERE l.Company = p_company AND l.RefRecNo = p_book AND l.Serial = ANY (p_serials) ORDER BY l.DRecNo FOR UPDATE;
    END IF;
    SELECT s INTO v_serial FROM unnest(p_serials) s
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailCheque l WHERE NOT v_note AND l.Company = p_company
                          AND l.RefRecNo = p_book AND l.Serial = s
                       UNION ALL
                       SELECT 1 FROM Tbl_Exr_DetailDraft l WHERE v_note AND l.Company = p_company
                          AND l.RefRecNo = p_book AND l.Serial = s)
        OR EXISTS (SELECT 1 FROM Exr.Fun_IssuedCheques(p_company, 0, p_issue) c
                    WHERE c.Series = v_book.Series AND c.Serial = s AND c.Pos <> p_issue + 3)
     LIMIT 1;
    IF v_serial IS NOT NULL THEN
        RAISE EXCEPTION '%', ((CASE WHEN v_note THEN 'سفته' ELSE 'چک' END) || ' با شماره سریال " ' || v_serial
                              || ' " در عملیات بعدی استفاده شده است.') USING ERRCODE = 'check_violation';
    END IF;
    IF v_note THEN
        UPDATE Tbl_Exr_DetailDraft l SET Invalidate = CASE WHEN p_invalidate THEN 1 ELSE 0 END
         WHERE l.Company = p_company AND l.RefRecNo = p_book AND l.Serial = ANY (p_serials)
           AND l.Invalidate <> CASE WHEN p_invalidate THEN 1 ELSE 0 END;
    ELSE
        UPDATE Tbl_Exr_DetailCheque l SET Invalidate = CASE WHEN p_invalidate THEN 1 ELSE 0 END
         WHERE l.Company = p_company AND l.RefRecNo = p_book AND l.Serial = ANY (p_serials)
           AND l.Invalidate <> CASE WHEN p_invalidate THEN 1 ELSE 0 END;
    END IF;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_InvalidateLeaves(integer, integer, bigint[], boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_InvalidateLeaves(integer, integer, bigint[], boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_InvalidateLeaves IS
    'Voids or restores cheque or note leaves no issue holds. Called by the leaf voiding windows.';
