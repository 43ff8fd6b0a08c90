-- The treasury documents in one voucher of the treasury (its batch RecNo): their reference numbers and
-- their document numbers, each as a text in the documents' order.
CREATE OR REPLACE FUNCTION dbo.Fun_Exr_FindAdvertNo(p_company integer, p_recno integer)
RETURNS TABLE (MyAdverts text, MyDocuments text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT string_agg(h.AdvertNo::text, '، ' ORDER BY h.DocumentDate, h.DayNo),
           string_agg(h.DocumentNo::text, '، ' ORDER BY h.DocumentDate, h.DayNo)
      FROM Tbl_Exr_DetailDocuments l
      JOIN Tbl_Exr_HeadDocument h ON h.Company = l.Company AND h.RecNo = l.AdvertRecNo
     WHERE l.Company = p_company AND l.RefRecNo = p_recno
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Exr_FindAdvertNo(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Exr_FindAdvertNo IS
    'The reference and document numbers of the treasury documents in one treasury voucher. Called by TForm_Exr_Documents.';
