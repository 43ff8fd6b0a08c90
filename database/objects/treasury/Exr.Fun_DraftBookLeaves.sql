-- The leaves of note book p_book in a status group p_status: 0 all, 1 issued, 2 not issued, 6 voided.
-- Locked: the leaf's note is out (its latest step among the issued notes' is not a return, 236), so a
-- voiding may neither void nor release it (Exr.SP_InvalidateLeaves). Needs the voiding window's right (374)
-- or its edit right (375).
CREATE OR REPLACE FUNCTION Exr.Fun_DraftBookLeaves(p_company integer, p_book integer, p_status integer)
RETURNS TABLE (Serial bigint, Series varchar, RecNo integer, Status varchar, Paid smallint, Invalidate smallint,
               Locked boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
BEGIN
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                    WHERE a.Company = p_company AND a.UserID = v_user AND a.StateIndex IN (374, 375)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT l.Serial, b.Series, b.RecNo,
           (CASE WHEN l.Paid = 1 THEN 'صادر شده' WHEN l.Invalidate = 1 THEN 'ابطال شده' ELSE 'مانده' END)::varchar,
           l.Paid, l.Invalidate,
           coalesce((SELECT c.Pos <> 236 FROM Exr.Fun_IssuedCheques(p_company, 0, 233) c
                      WHERE c.Series = b.Series AND c.Serial = l.Serial LIMIT 1), false)
      FROM Tbl_Exr_DefineDraft b
      JOIN Tbl_Exr_DetailDraft l ON l.Company = b.Company AND l.RefRecNo = b.RecNo
     WHERE b.Company = p_company AND b.RecNo = p_book
       AND CASE coalesce(p_status, 0) WHEN 1 THEN l.Paid = 1 WHEN 2 THEN l.Paid = 0 WHEN 6 THEN l.Invalidate = 1
                                      ELSE true END
     ORDER BY l.Serial;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_DraftBookLeaves(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_DraftBookLeaves(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_DraftBookLeaves IS
    'The leaves of a note book in a status group. Called by the note leaf voiding window.';
