-- Why a price change may no longer be changed or deleted, null when nothing holds it: a later change or
-- exit of its asset, depreciation calculated from its effective date on, or its voucher issued.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_PriceChangeHeld(p_company integer, p_change integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM Tbl_Ass_DetailModify x2 JOIN Tbl_Ass_HeadModify m2 ON m2.Company = x2.Company AND m2.RecNo = x2.RefRecNo
                      WHERE x2.Company = x.Company AND x2.RNAsset = x.RNAsset AND m2.RecNo <> m.RecNo
                        AND (m2.OperativeDate, coalesce(m2.DayNo, 0)) > (m.OperativeDate, coalesce(m.DayNo, 0)))
          OR EXISTS (SELECT 1 FROM Tbl_Ass_DetailExport x2 JOIN Tbl_Ass_HeadExport e2 ON e2.Company = x2.Company AND e2.RecNo = x2.RefRecNo
                      WHERE x2.Company = x.Company AND x2.RNAsset = x.RNAsset
                        AND (e2.OperativeDate, coalesce(e2.DayNo, 0)) > (m.OperativeDate, coalesce(m.DayNo, 0)))
            THEN format('برای دارایی "%s" جلوتر تغییر دارایی ثبت شده.', d.NameAsset)
        WHEN EXISTS (SELECT 1 FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_CalcAsset c ON c.Company = t.Company AND c.RNThread = t.RecNo
                      WHERE t.Company = x.Company AND t.RefAsset = x.RNAsset AND c.Ranking > 1 AND c.Date >= m.OperativeDate)
            THEN format('برای دارایی "%s" استهلاک محاسبه شده است.', d.NameAsset)
        WHEN m.AdvertNo >= 1 THEN format('برای دارایی "%s" سند حسابداری صادر شده است.', d.NameAsset)
        END
      FROM Tbl_Ass_HeadModify m
      JOIN Tbl_Ass_DetailModify x ON x.Company = m.Company AND x.RefRecNo = m.RecNo
      JOIN Tbl_Ass_DetailAsset d ON d.Company = x.Company AND d.DRecNo = x.RNAsset
     WHERE m.Company = p_company AND m.RecNo = p_change
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_PriceChangeHeld(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_PriceChangeHeld IS
    'Why an asset price change may not change (a later operation, depreciation from its date on, voucher issued), null when free. Called by the price-change save and delete.';
