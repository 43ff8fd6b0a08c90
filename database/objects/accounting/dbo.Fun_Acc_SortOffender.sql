-- What keeps a fiscal year's vouchers from being renumbered: a note or temporary voucher (species 200 aside)
-- dated on or before the last checked or final voucher, only those up to p_date counting when a date is
-- given. Returns the offender dated on that last date when there is one (OnLimitDate true), else the first
-- offender; no row when renumbering may run.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_SortOffender(p_company integer, p_fiscalyear varchar, p_date varchar)
RETURNS TABLE (DocumentNo integer, AdvertNo integer, DocumentDate varchar, OnLimitDate boolean)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH l AS (
        SELECT max(h.DocumentDate) AS LimitDate
          FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo IN (3, 4)
           AND (nullif(p_date, '') IS NULL OR h.DocumentDate <= p_date))
    SELECT h.DocumentNo, h.AdvertNo, h.DocumentDate::varchar, h.DocumentDate = l.LimitDate
      FROM Tbl_Acc_HeadDocumentAccounting h, l
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo IN (1, 2)
       AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.DocumentDate <= l.LimitDate
     ORDER BY h.DocumentDate = l.LimitDate DESC, h.DocumentDate, h.DocumentNo
     LIMIT 1
$$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_SortOffender(integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_SortOffender IS
    'The note or temporary voucher that keeps a fiscal year from being renumbered; none when it may be. Read by renumbering.';
