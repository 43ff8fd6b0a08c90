-- True when a later document of a guarantee letter's side keeps the stored document p_recno as it is: a
-- giving or receiving document once any other document of the letter exists; an extension of a given letter
-- once a later extension, return or due, of a received letter once a later cash-in or return; a cash-in or a
-- return of a received letter once any later document of the letter. A return or due of a given letter is
-- never kept.
CREATE OR REPLACE FUNCTION Exr.Fun_WarrantyFollowed(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (
        SELECT 1
          FROM Tbl_Exr_HeadDocument h
          JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Exr_DetailDocument od ON od.Company = d.Company AND od.AggreementNumber = d.AggreementNumber
          JOIN Tbl_Exr_HeadDocument o ON o.Company = od.Company AND o.RecNo = od.RefRecNo
         WHERE h.Company = p_company AND h.RecNo = p_recno AND o.RecNo <> h.RecNo
           AND (o.Accounting = 1 OR o.Established = 1)
           AND o.IndexDocument = ANY (CASE h.IndexDocument
                                          WHEN 220 THEN ARRAY[221, 222, 229] WHEN 221 THEN ARRAY[221, 222, 229]
                                          WHEN 225 THEN ARRAY[226, 227, 228] WHEN 227 THEN ARRAY[226, 228]
                                          WHEN 226 THEN ARRAY[225, 226, 227, 228]
                                          WHEN 228 THEN ARRAY[225, 226, 227, 228] END)
           AND (h.IndexDocument IN (220, 225)
                OR (o.DocumentDate, o.DayNo) > (h.DocumentDate, h.DayNo)))
$$;
GRANT EXECUTE ON FUNCTION Exr.Fun_WarrantyFollowed(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_WarrantyFollowed IS
    'Whether a later document of the letter keeps a guarantee document as it is. Called by Exr.SP_HoldWarranty, Exr.SP_DeleteDocument and the letter windows.';
