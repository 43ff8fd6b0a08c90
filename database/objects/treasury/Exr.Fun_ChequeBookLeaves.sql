-- The leaves of cheque book p_book in a status group p_status: 0 all, 1 issued, 2 remaining (neither issued
-- nor voided), 3 issued current-dated (due on the issue date), 4 issued with a term, 5 issued as a guarantee
-- (undated), 6 voided, 7 those a voiding may touch (held by no issue, or their cheque returned). Groups 3 to 5
-- count the issue lines of leaves not voided. Status: the leaf's state.
DROP FUNCTION IF EXISTS Exr.Fun_ChequeBookLeaves(integer, integer, integer);
CREATE FUNCTION Exr.Fun_ChequeBookLeaves(p_company integer, p_book integer, p_status integer)
RETURNS TABLE (Serial bigint, Series varchar, RecNo integer, Status varchar, Paid smallint, Invalidate smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT l.Serial, l.Series, l.RecNo,
           (CASE WHEN l.Paid = 1 THEN 'صادر شده' WHEN l.Invalidate = 1 THEN 'ابطال شده' ELSE 'مانده' END)::varchar,
           l.Paid, l.Invalidate
      FROM View_Exr_DefineCheque l
     WHERE l.Company = p_company AND l.RecNo = p_book AND coalesce(p_status, 0) IN (0, 1, 2, 6, 7)
       AND CASE coalesce(p_status, 0) WHEN 1 THEN l.Paid = 1 WHEN 2 THEN l.Paid = 0 AND l.Invalidate = 0
                                      WHEN 6 THEN l.Invalidate = 1
                                      WHEN 7 THEN NOT EXISTS (
                                          SELECT 1 FROM Tbl_Exr_DetailDocument d
                                            JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                                           WHERE d.Company = l.Company AND d.Series = l.Series AND d.Serial = l.Serial
                                             AND h.IndexDocument BETWEEN 203 AND 206
                                             AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument r
                                                               JOIN Tbl_Exr_HeadDocument rh ON rh.Company = r.Company
                                                                AND rh.RecNo = r.RefRecNo AND rh.IndexDocument = 206
                                                              WHERE r.Company = l.Company AND r.Series = l.Series
                                                                AND r.Serial = l.Serial))
                                      ELSE true END
    UNION ALL
    SELECT l.Serial, l.Series, l.RecNo,
           (CASE p_status WHEN 3 THEN 'چکهاي صادره روز' WHEN 4 THEN 'چکهاي صادره مدت داره'
                          ELSE 'چکهاي صادره تضميني' END)::varchar,
           l.Paid, l.Invalidate
      FROM View_Exr_DefineCheque l
      JOIN Tbl_Exr_DetailDocument d ON d.Company = l.Company AND d.Series = l.Series AND d.Serial = l.Serial
      JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.IndexDocument = 203
     WHERE l.Company = p_company AND l.RecNo = p_book AND p_status IN (3, 4, 5) AND l.Paid = 1
       AND l.Invalidate = 0
       AND CASE p_status WHEN 3 THEN btrim(coalesce(d.Date, ''), ' /') <> '' AND d.Date = h.DocumentDate
                         WHEN 4 THEN btrim(coalesce(d.Date, ''), ' /') <> '' AND d.Date <> h.DocumentDate
                         ELSE btrim(coalesce(d.Date, ''), ' /') = '' END
     ORDER BY 1
$$;
GRANT EXECUTE ON FUNCTION Exr.Fun_ChequeBookLeaves(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_ChequeBookLeaves IS
    'The leaves of a cheque book in a status group. Called by the cheque book report and the leaf voiding window.';
