-- The asset documents of a fiscal year that become vouchers of code 113 (p_new 1: those no voucher holds
-- yet) or have become one (p_new 0, with the voucher's number, date and state): a month of depreciation
-- (kind 1, RecNo = year * 100 + month; issued months once per voucher), acquisitions 3501-3504, exits
-- 3521-3524, internal transfers 3542 and price changes 3543. Read as the user: row security keeps it to
-- the session's company.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SQLDocument(p_company integer, p_start varchar, p_end varchar, p_new integer)
RETURNS TABLE (RecNo integer, IndexDocument integer, Year integer, Month integer, Date varchar, NameDocument varchar,
               DocumentNo integer, AdvertNo integer, DocumentDate varchar, DocumentState varchar,
               DocumentStateNo integer, IndexStatus integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH src AS (
        SELECT (c.Year * 100 + c.Month)::integer AS RecNo, 1 AS IndexDocument, c.Year, c.Month, max(c.Date)::varchar AS Date,
               NULL::integer AS DocumentNo, c.AdvertNo, NULL::integer AS IndexStatus
          FROM Tbl_Ass_CalcAsset c
         WHERE c.Company = p_company AND c.IndexKind = 11 AND c.DepStock <> 0
           AND c.Date COLLATE "C" BETWEEN p_start AND p_end
           AND (c.AdvertNo > 0) = (p_new = 0)
         GROUP BY c.Year, c.Month, c.AdvertNo
        UNION ALL
        SELECT h.RecNo, h.IndexDocument, NULL, NULL, h.DocumentDate, h.DocumentNo, h.AdvertNo, NULL
          FROM Tbl_Ass_HeadAsset h
         WHERE h.Company = p_company AND h.IndexDocument BETWEEN 3501 AND 3504 AND h.FiscalYear = p_start
           AND (h.AdvertNo > 0) = (p_new = 0)
        UNION ALL
        SELECT h.RecNo, h.IndexDocument, NULL, NULL, h.DocumentDate, h.DocumentNo, h.AdvertNo, NULL
          FROM Tbl_Ass_HeadExport h
         WHERE h.Company = p_company AND h.IndexDocument BETWEEN 3521 AND 3524 AND h.FiscalYear = p_start
           AND (h.AdvertNo > 0) = (p_new = 0)
        UNION ALL
        SELECT h.RecNo, h.IndexDocument, NULL, NULL, h.DocumentDate, h.DocumentNo, h.AdvertNo, h.IndexStatus
          FROM Tbl_Ass_HeadModify h
         WHERE h.Company = p_company AND h.IndexDocument IN (3542, 3543) AND h.FiscalYear = p_start
           AND (h.AdvertNo > 0) = (p_new = 0))
    SELECT s.RecNo, s.IndexDocument, s.Year, s.Month, s.Date,
           dbo.Fun_Ass_DocumentName(p_company, s.IndexDocument),
           s.DocumentNo, s.AdvertNo, v.DocumentDate::varchar,
           CASE v.DocumentStateNo WHEN 1 THEN 'یادداشت' WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسی شده'
                                  WHEN 4 THEN 'قطعی' END::varchar,
           v.DocumentStateNo::integer, s.IndexStatus::integer
      FROM src s
      LEFT JOIN Tbl_Acc_HeadDocumentAccounting v ON s.AdvertNo > 0 AND v.Company = p_company
                                               AND v.FiscalYear = p_start AND v.AdvertNo = s.AdvertNo
     ORDER BY s.Date, s.IndexDocument, s.RecNo;
$$;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SQLDocument(integer, varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SQLDocument IS
    'The asset documents and months that can be posted, or were posted, in a fiscal year. Called by the asset vouchers window.';
