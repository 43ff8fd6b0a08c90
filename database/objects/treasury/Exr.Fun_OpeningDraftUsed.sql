-- Why an opening note document may no longer change, null when it may: an issued note (233) a due date,
-- a guarantee made ordinary or a return (234-236) took, or whose leaf was voided; a received note (237)
-- any later step took (238-245) but its own opening hand-over.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningDraftUsed(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE
           WHEN EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument o
                          JOIN Tbl_Exr_DetailDocument d ON d.Company = o.Company AND d.Series = o.Series
                                                        AND d.Serial = o.Serial
                          JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
                         WHERE o.Company = p_company AND o.RefRecNo = p_recno AND d.RefRecNo <> p_recno
                           AND k.IndexDocument = ANY (CASE h.IndexDocument WHEN 233 THEN '{234,235,236}'::integer[]
                                                      ELSE '{238,239,240,241,242,243,244,245}' END)
                           AND NOT (k.Established = 1 AND k.IndexDocument = 238 AND d.AdvertRecNo = o.DRecNo))
           THEN 'سفته در عملیات بعدی استفاده شده است.'
           WHEN h.IndexDocument = 233
                AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument o
                              JOIN Tbl_Exr_DefineDraft b ON b.Company = o.Company AND b.Series = o.Series
                              JOIN Tbl_Exr_DetailDraft v ON v.Company = b.Company AND v.RefRecNo = b.RecNo
                                                        AND v.Serial = o.Serial
                             WHERE o.Company = p_company AND o.RefRecNo = p_recno AND v.Invalidate = 1)
           THEN 'سفته ابطال شده است.'
           END
      FROM Tbl_Exr_HeadDocument h
     WHERE h.Company = p_company AND h.RecNo = p_recno;
$$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningDraftUsed(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningDraftUsed IS
    'Why an opening note may no longer change. Called by Exr.SP_SaveOpening, Exr.SP_DeleteOpening and Exr.Fun_OpeningDrafts.';
