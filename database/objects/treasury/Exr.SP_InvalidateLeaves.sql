-- Voids (p_invalidate true) or restores the leaves p_serials of cheque book p_book (right 256), in the
-- caller's transaction. Only a leaf that no cheque issue holds, or whose cheque was returned, changes: each
-- leaf is locked first, so an issue of it in another session is waited for and then refused here.
-- Result: the number of leaves changed.
CREATE OR REPLACE FUNCTION Exr.SP_InvalidateLeaves(p_company integer, p_book integer, p_serials bigint[],
                                                   p_invalidate boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 256);
    v_book Tbl_Exr_DefineCheque%ROWTYPE;
    v_serial bigint;
    v_count integer;
BEGIN
    SELECT * INTO v_book FROM Tbl_Exr_DefineCheque b WHERE b.Company = p_company AND b.RecNo = p_book;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دسته چک مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_book.RNAccountBank) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The same instrument locks the treasury save takes, then the leaves in one order.
    PERFORM pg_advisory_xact_lock(hashtext('exr.instrument:' || p_company), k.Key)
       FROM (SELECT DISTINCT hashtext('S' || v_book.Series || '/' || s) AS Key FROM unnest(p_serials) s ORDER BY 1) k;
    PERFORM 1 FROM Tbl_Exr_DetailCheque l
     WHERE l.Company = p_company AND l.RefRecNo = p_book AND l.Serial = ANY (p_serials) ORDER BY l.DRecNo FOR UPDATE;
    SELECT s INTO v_serial FROM unnest(p_serials) s
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailCheque l WHERE l.Company = p_company AND l.RefRecNo = p_book
                          AND l.Serial = s)
        OR EXISTS (SELECT 1 FROM Exr.Fun_IssuedCheques(p_company, 0) c
                    WHERE c.Series = v_book.Series AND c.Serial = s AND c.Pos <> 206)
     LIMIT 1;
    IF v_serial IS NOT NULL THEN
        RAISE EXCEPTION '%', 'چک با شماره سریال " ' || v_serial || ' " در عملیات بعدی استفاده شده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Exr_DetailCheque l SET Invalidate = CASE WHEN p_invalidate THEN 1 ELSE 0 END
     WHERE l.Company = p_company AND l.RefRecNo = p_book AND l.Serial = ANY (p_serials)
       AND l.Invalidate <> CASE WHEN p_invalidate THEN 1 ELSE 0 END;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_InvalidateLeaves(integer, integer, bigint[], boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_InvalidateLeaves(integer, integer, bigint[], boolean) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_InvalidateLeaves IS
    'Voids or restores cheque leaves no issue holds. Called by TForm_Exr_InvalidateCheque.';
