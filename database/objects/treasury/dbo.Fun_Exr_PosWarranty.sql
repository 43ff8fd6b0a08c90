-- The position of a guarantee letter: the kind of its latest document on the side ('PW' or 'RW'), document
-- p_recno left out; null when it has none.
CREATE OR REPLACE FUNCTION dbo.Fun_Exr_PosWarranty(p_company integer, p_number varchar, p_recno integer,
                                                   p_side text)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.IndexDocument
      FROM Tbl_Exr_HeadDocument h
      JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
     WHERE h.Company = p_company AND d.AggreementNumber = p_number AND h.RecNo <> coalesce(p_recno, 0)
       AND (h.Accounting = 1 OR h.Established = 1)
       AND h.IndexDocument = ANY (CASE p_side WHEN 'PW' THEN ARRAY[220, 221, 222, 229]
                                              ELSE ARRAY[225, 226, 227, 228] END)
     ORDER BY h.DocumentDate DESC, h.DayNo DESC, h.RecNo DESC
     LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Exr_PosWarranty(integer, varchar, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Exr_PosWarranty IS
    'The kind of the latest document of a guarantee letter on its side. Called by the treasury lists.';
