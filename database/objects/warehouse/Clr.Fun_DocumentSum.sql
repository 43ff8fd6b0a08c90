-- The sum of what a warehouse document holds for the other servers to have the same: its number, date,
-- day number, kind and warehouse, and each row's key, item, warehouse, kind and quantity, as an md5 of the
-- text. Its states and prices are left out: pricing changes them here before the other servers hear of it.
CREATE OR REPLACE FUNCTION Clr.Fun_DocumentSum(p_company integer, p_recno integer)
RETURNS varchar LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT md5(concat_ws('|', h.DocumentNo, h.DocumentDate, h.DayNo, h.IndexDocument, h.RNCellar,
                         (SELECT string_agg(concat_ws(':', d.DRecNo, d.RNObject, d.DRNCellar, d.DIndexDocument,
                                                      trim_scale(d.PriValue)), ',' ORDER BY d.DRecNo)
                            FROM Tbl_Clr_DetailDocument d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo)))
      FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_recno
$$;
REVOKE ALL ON FUNCTION Clr.Fun_DocumentSum(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_DocumentSum IS
    'The sum of a warehouse document''s contents that the other servers must hold alike. Called by Clr.Fun_DocumentCheckSum and Rep.SP_RecordDocumentReplica.';
