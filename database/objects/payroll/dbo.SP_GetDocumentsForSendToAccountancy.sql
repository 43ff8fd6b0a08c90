-- The payroll documents of a company's fiscal year (p_start, p_end) for the voucher list, one row a
-- document (dbo.Fun_Fee_PayrollRows): with p_compare '=' those with unposted rows (AdvertNo 0), with '>' one
-- row a document and voucher that holds some of its rows, with the voucher's date, issuer and state. The
-- grouping item is the company's setting; p_member is taken as the caller's view of it and only names the
-- group column. Read as the caller: the voucher list needs right 732.
CREATE OR REPLACE FUNCTION dbo.SP_GetDocumentsForSendToAccountancy(p_company integer, p_start varchar,
                                                                   p_end varchar, p_compare varchar,
                                                                   p_member integer DEFAULT 0)
RETURNS TABLE (RecNo bigint, PayDate varchar, Kind varchar, AdvertNo integer, DocumentDate varchar,
               Issuant varchar, DocumentState varchar, DocumentStateNo integer, KindIndex integer, Year integer,
               Month integer, BehoofCode integer, FiatValue varchar, Persons bigint, Pay numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT row_number() OVER (ORDER BY d.Year, d.Month, d.Kind, d.PayDate, d.BehoofCode, d.FiatValue, d.AdvertNo),
           CASE WHEN d.PayDate = '' THEN d.Year || '/' || lpad(d.Month::text, 2, '0') ELSE d.PayDate END::varchar,
           (ARRAY['فیش حقوقی', 'پرداخت خارج از کارکرد', 'عیدی', 'ذخیره سنوات', 'بازخرید سنوات مازاد بر ذخیره',
                  'ذخیره مرخصی', 'بازخرید مرخصی با اتمام فعالیت', 'بازخرید سنوات با اتمام فعالیت',
                  'بازخرید سنوات با کارکرد ماهانه', 'بازخرید مرخصی با کارکرد ماهانه'])[d.Kind]
           || CASE WHEN d.BehoofCode > 0 THEN ' - ' || coalesce((SELECT b.FarsiBehoof FROM Tbl_Fee_BehoofMaster b
                                                                  WHERE b.Company = p_company
                                                                    AND b.BehoofCode = d.BehoofCode), '') ELSE '' END
           || CASE WHEN d.FiatValue <> '0' THEN ' (' || d.FiatValue || ')' ELSE '' END,
           d.AdvertNo, h.DocumentDate::varchar, u.UserName::varchar,
           CASE h.DocumentStateNo WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسی شده' WHEN 4 THEN 'قطعی' END::varchar,
           coalesce(h.DocumentStateNo, 0)::integer, d.Kind::integer, d.Year::integer, d.Month::integer, d.BehoofCode,
           d.FiatValue, d.Persons, d.Pay
      FROM (SELECT r.Kind, r.Year, r.Month, r.PayDate, r.BehoofCode, r.FiatValue, r.AdvertNo,
                   count(DISTINCT r.PersonelCode) AS Persons, sum(r.Pay) AS Pay
              FROM dbo.Fun_Fee_PayrollRows(p_company, p_start, p_end) r
             WHERE (p_compare = '=' AND r.AdvertNo = 0) OR (p_compare = '>' AND r.AdvertNo > 0)
             GROUP BY r.Kind, r.Year, r.Month, r.PayDate, r.BehoofCode, r.FiatValue, r.AdvertNo) d
      LEFT JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = p_company AND h.FiscalYear = p_start
                                                 AND h.AdvertNo = d.AdvertNo AND d.AdvertNo > 0
      LEFT JOIN Tbl_Main_DefineUser u ON u.UserID = h.IssuantID
     WHERE p_compare IN ('=', '>')
$$;

COMMENT ON FUNCTION dbo.SP_GetDocumentsForSendToAccountancy IS
    'The payroll documents of a fiscal year, unposted or with their vouchers. For the payroll voucher list.';
